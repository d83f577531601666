/*
 * Answers dialog calls from a queue of prepared steps and records what was shown. Tests fill the
 * queue through chained calls, and each box or file dialog takes the front step if its kind fits.
 * A missing, wrong or unoffered step goes to Unscripted, which logs it and fails the test, while
 * the call still returns what Esc would give. Calls are recorded on the failing paths too.
 */
#include "platform/dialogs/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace dlg {
namespace {

// Tells whether a box with these buttons could really return the answer, so a script cannot give
// Yes to an OK box.
bool Offers(Buttons buttons, Answer answer) {
  switch (buttons) {
    case Buttons::OK: return answer == Answer::OK;
    case Buttons::OKCancel: return answer == Answer::OK || answer == Answer::Cancel;
    case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
      return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    case Buttons::RetryCancel: return answer == Answer::Retry || answer == Answer::Cancel;
  }
  return false;
}

// The answer a box gives when closed with Esc (or its only button).
Answer EscapeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::OK: return Answer::OK;
    case Buttons::YesNo: return Answer::No;
    // The three sets left all contain Cancel.
    default: return Answer::Cancel;
  }
}

}  // namespace

const char* ToString(Icon icon) {
  switch (icon) {
    case Icon::None: return "None";
    case Icon::Critical: return "Critical";
    case Icon::Question: return "Question";
    case Icon::Exclamation: return "Exclamation";
    case Icon::Information: return "Information";
  }
  return "?";
}

const char* ToString(Buttons buttons) {
  switch (buttons) {
    case Buttons::OK: return "OK";
    case Buttons::OKCancel: return "OKCancel";
    case Buttons::YesNo: return "YesNo";
    case Buttons::YesNoCancel: return "YesNoCancel";
    case Buttons::RetryCancel: return "RetryCancel";
  }
  return "?";
}

const char* ToString(Answer answer) {
  switch (answer) {
    case Answer::OK: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Retry: return "Retry";
  }
  return "?";
}

ScriptedDialogs& ScriptedDialogs::AnswerBox(Answer answer) {
  script_.emplace_back(answer);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ChooseFile(std::string path) {
  script_.emplace_back(FileChoice{std::move(path)});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::CancelFile() {
  // An empty path is a step of its own meaning "the user cancels", unlike an empty queue, which is
  // an error.
  script_.emplace_back(FileChoice{std::nullopt});
  return *this;
}

void ScriptedDialogs::Unscripted(const std::string& what) {
  errors_.push_back(what);
  // ADD_FAILURE does not leave the function, so the caller goes on to record the dialog and return
  // its fallback.
  ADD_FAILURE() << "ScriptedDialogs: " << what;
}

Answer ScriptedDialogs::MessageBox(const std::string& text, const std::string& title, Icon icon,
                                   Buttons buttons) {
  // Starts with the Esc answer, which stays unless a scripted one is accepted below. The busy flag
  // and beep count are captured as they stand at this moment.
  ShownBox box{text, title, icon, buttons, EscapeAnswer(buttons), busy_, beeps_};
  const std::string shown = std::string("message box \"") + text + "\" titled \"" + title +
                            "\" (" + ToString(icon) + ", " + ToString(buttons) + ")";
  if (script_.empty()) {
    Unscripted("no scripted answer left for " + shown);
  } else if (!std::holds_alternative<Answer>(script_.front())) {
    Unscripted("a file dialog was scripted next, but the program showed " + shown);
    // The unsuitable step is used up as well, so the next question is matched against the step
    // after it.
    script_.pop_front();
  } else {
    const Answer answer = std::get<Answer>(script_.front());
    // Removed before the check, so a refused answer is not offered again. Yes scripted for an OK
    // box logs an error, returns OK and leaves the queue one shorter.
    script_.pop_front();
    if (Offers(buttons, answer)) {
      box.answer = answer;
    } else {
      Unscripted(std::string("scripted answer ") + ToString(answer) + " is not offered by " +
                 shown);
    }
  }
  boxes_.push_back(box);
  return box.answer;
}

std::optional<std::string> ScriptedDialogs::FileDialog(bool save,
                                                       const FileDialogRequest& request) {
  // The answer starts as nullopt, so the error paths below look like a cancelled dialog.
  ShownFileDialog shown{save, request, std::nullopt, busy_};
  const std::string what =
      std::string(save ? "save" : "open") + " dialog titled \"" + request.title + "\"";
  if (script_.empty()) {
    Unscripted("no scripted answer left for the " + what);
  } else if (!std::holds_alternative<FileChoice>(script_.front())) {
    Unscripted("a message box answer was scripted next, but the program showed the " + what);
    script_.pop_front();
  } else {
    // May be nullopt itself, after CancelFile; that is a valid answer and logs no error.
    shown.answer = std::get<FileChoice>(script_.front()).path;
    script_.pop_front();
  }
  fileDialogs_.push_back(shown);
  return shown.answer;
}

std::optional<std::string> ScriptedDialogs::OpenFileName(const FileDialogRequest& request) {
  return FileDialog(false, request);
}

std::optional<std::string> ScriptedDialogs::SaveFileName(const FileDialogRequest& request) {
  return FileDialog(true, request);
}

void ScriptedDialogs::SetBusyCursor(bool busy) {
  // Counts real switches: on, on, off adds 2.
  if (busy != busy_) ++busyChanges_;
  busy_ = busy;
}

void ScriptedDialogs::ProcessEvents() {
  // Counted before the handler runs, so a handler that reads the count sees the current call
  // included.
  ++processEventsCalls_;
  if (onProcessEvents_) onProcessEvents_();
}

}  // namespace dlg
