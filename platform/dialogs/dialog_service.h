#pragma once
// Every modal question the program asks goes through one service: message boxes,
// file dialogs, the beep, the busy cursor and letting pending window events run.
// The program installs the Qt implementation; tests install ScriptedDialogs.
#include <optional>
#include <string>

namespace dlg {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { OK, Cancel, Yes, No, Retry };

struct FileDialogRequest {
  std::string title;
  std::string filter;        // "Repositories (*.mdb);;All files (*)"
  std::string initialDir;
  std::string fileName;      // proposed file name
  bool mustExist = true;     // open dialog: the file must exist
  bool confirmOverwrite = true;  // save dialog
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual Answer MessageBox(const std::string& text, const std::string& title, Icon icon,
                            Buttons buttons) = 0;
  // nullopt when the user cancels.
  virtual std::optional<std::string> OpenFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileName(const FileDialogRequest& request) = 0;
  virtual void Beep() = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // Lets pending window events run (painting, timers, posted events) without
  // letting the user close a window meanwhile: the caller may be filling or
  // walking it. Keys and clicks wait until the caller is done.
  virtual void ProcessEvents() = 0;
};

// The service in use; a Qt one in the program, a scripted one in tests.
DialogService& Dialogs();
void SetDialogService(DialogService* service);  // nullptr: back to the default

// Installs a service for the lifetime of a scope and puts the previous one back.
class ScopedDialogService {
 public:
  explicit ScopedDialogService(DialogService& service);
  ~ScopedDialogService();
  ScopedDialogService(const ScopedDialogService&) = delete;
  ScopedDialogService& operator=(const ScopedDialogService&) = delete;

 private:
  DialogService* previous_;
};

// Turns a filter of description|pattern pairs ("Databases (*.mdb)|*.mdb|All Files
// (*.*)|*.*") into the form the file dialogs take ("Databases (*.mdb);;All Files (*)").
// "*.*" becomes "*" so that files without an extension are listed too.
std::string FileFilterFromPairs(const std::string& pairs);

}  // namespace dlg
