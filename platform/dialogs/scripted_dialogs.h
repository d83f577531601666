#pragma once
// A dialog service for tests: answers come from a script, and every box, file
// dialog, beep and busy-cursor change is recorded so that a test can check the
// texts, titles, icons and buttons the user would have seen.
//
// A box or dialog shown with no scripted answer left (or with an answer of the
// wrong kind) never waits: it fails the running test with the box's text, is
// recorded in errors(), and is answered as if the user had pressed Esc.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialogs/dialog_service.h"

namespace dlg {

struct ShownBox {
  std::string text;
  std::string title;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::OK;
  Answer answer = Answer::OK;   // what the script (or the fallback) answered
  bool busyCursorShown = false; // the busy cursor was up while the box was shown
  int beepsBefore = 0;          // beeps sounded before the box was shown
};

struct ShownFileDialog {
  bool save = false;
  FileDialogRequest request;
  std::optional<std::string> answer;
  bool busyCursorShown = false;  // the busy cursor was up while the dialog was shown
};

class ScriptedDialogs : public DialogService {
 public:
  // Script, in the order the questions will come.
  ScriptedDialogs& AnswerBox(Answer answer);
  ScriptedDialogs& ChooseFile(std::string path);
  ScriptedDialogs& CancelFile();
  // Called by every ProcessEvents, e.g. to act as the user during a long loop.
  void OnProcessEvents(std::function<void()> handler) { onProcessEvents_ = std::move(handler); }

  Answer MessageBox(const std::string& text, const std::string& title, Icon icon,
                    Buttons buttons) override;
  std::optional<std::string> OpenFileName(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileName(const FileDialogRequest& request) override;
  void Beep() override { ++beeps_; }
  void SetBusyCursor(bool busy) override;
  void ProcessEvents() override;

  const std::vector<ShownBox>& boxes() const { return boxes_; }
  const std::vector<ShownFileDialog>& fileDialogs() const { return fileDialogs_; }
  int beeps() const { return beeps_; }
  bool busyCursorShown() const { return busy_; }
  int busyCursorChanges() const { return busyChanges_; }  // off->on and on->off switches
  int processEventsCalls() const { return processEventsCalls_; }
  std::size_t unusedAnswers() const { return script_.size(); }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct FileChoice {
    std::optional<std::string> path;
  };
  using Step = std::variant<Answer, FileChoice>;

  std::optional<std::string> FileDialog(bool save, const FileDialogRequest& request);
  void Unscripted(const std::string& what);

  std::deque<Step> script_;
  std::vector<ShownBox> boxes_;
  std::vector<ShownFileDialog> fileDialogs_;
  std::vector<std::string> errors_;
  std::function<void()> onProcessEvents_;
  int beeps_ = 0;
  bool busy_ = false;
  int busyChanges_ = 0;
  int processEventsCalls_ = 0;
};

// Readable names for failure messages.
const char* ToString(Icon icon);
const char* ToString(Buttons buttons);
const char* ToString(Answer answer);

}  // namespace dlg
