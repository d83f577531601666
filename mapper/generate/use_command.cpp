/*
 * Saves the script in a local file first, whatever the target, and reports each outcome through
 * the dialog service. FileOutput receives the generator's bytes, and closing it is part of
 * writing, since buffered bytes can still fail there. A failure removes the partial file and ends
 * the run before anything is sent on or asked. The wait hooks nest, so each path must pair them,
 * and they are released before a message box opens.
 */
#include "mapper/generate/use_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dialogs/dialog_service.h"
#include "platform/textviewer/text_viewer.h"

namespace {

const char kCompleteQuestion[] = "USE Generation is complete, would you like to view the generated script?";
const char kCompleteTitle[] = "Data Catalog USE Generation Results";
const char kErrorTitle[] = "USE Generation Error";

// An empty std::function throws when called, so unset hooks are skipped.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The script file, created (or emptied) when opened.
class FileOutput : public UseOutput {
 public:
  // Mode "wb" empties an existing file at once and keeps line ends as given. errno is read before
  // another call can change it.
  explicit FileOutput(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) openError_ = std::strerror(errno);
  }
  ~FileOutput() override { Close(nullptr); }
  bool opened() const { return file_ != nullptr; }
  const std::string& openError() const { return openError_; }

  bool Write(std::string_view bytes, std::string* message) override {
    // Needs an open file. A short count is a failure: 100 of 120 bytes accepted returns false.
    if (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    if (message) *message = std::strerror(errno);
    return false;
  }
  // Flushes and closes; false with the reason when the last bytes could not be written.
  bool Close(std::string* message) {
    if (!file_) return true;
    // fclose writes out what stdio still buffers, so a full disk may show only here. The pointer
    // is invalid afterwards even on failure, hence the reset, which also makes a second Close
    // harmless.
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok && message) *message = std::strerror(errno);
    return ok;
  }

 private:
  std::FILE* file_ = nullptr;
  std::string openError_;
};

void ShowError(const std::string& text) {
  dlg::Dialogs().MessageBox(text, kErrorTitle, dlg::Icon::None, dlg::Buttons::OK);
}

std::string WriteErrorText(const std::string& path, const std::string& message) {
  return "(E0026) An error occurred when writing " + path + ": " + message;
}

}  // namespace

std::optional<UseSaveTarget> StandardUseSaveDialog::Ask(const std::string& title, const std::string& filter) {
  dlg::FileDialogRequest request;
  request.title = title;
  request.filter = dlg::FileFilterFromPairs(filter);
  request.mustExist = false;
  request.confirmOverwrite = true;
  std::optional<std::string> path = dlg::Dialogs().SaveFileName(request);
  // An empty path counts as a cancel.
  if (!path || path->empty()) return std::nullopt;
  return UseSaveTarget{*path, false};
}

bool RunGenerateUseCommand(const UseCatalog& catalog, UseSource& source, UseSaveDialog& saveDialog,
                           const UseCommandHooks& hooks) {
  // The busy cursor shows while the dialog is prepared, not while it is open.
  Call(hooks.beginWait);
  const std::string title = kUseSaveTitle;
  const std::string filter = kUseSaveFilter;
  Call(hooks.endWait);
  const std::optional<UseSaveTarget> target = saveDialog.Ask(title, filter);
  if (!target) return false;
  const std::string& path = target->path;

  Call(hooks.beginWait);
  UseRunHooks run;
  run.showStatus = hooks.showStatus;
  // Runs in the middle of generation, so the cursor raised for the run is lowered for the box and
  // raised again.
  run.columnCapExceeded = [&hooks](const std::string& tableName) {
    dlg::Dialogs().Beep();
    Call(hooks.endWait);
    dlg::Dialogs().MessageBox(ColumnCapMessage(tableName), "Column Count Exceeded", dlg::Icon::Exclamation,
                              dlg::Buttons::OK);
    Call(hooks.beginWait);
  };

  std::string failure;
  {
    FileOutput file(path);
    if (!file.opened()) {
      failure = WriteErrorText(path, file.openError());
    } else {
      UseRunError error;
      std::string closeError;
      // Close is tried only after a complete generation; its failure is reported like a failed
      // write.
      if (!glbl_GenerateUseScript(catalog, source, file, run, &error)) {
        failure = error.kind == UseRunError::Kind::Read
                      ? "(E0027) An error occurred when reading the repository " + error.path + ": " + error.message
                      : WriteErrorText(path, error.message);
      } else if (!file.Close(&closeError)) {
        failure = WriteErrorText(path, closeError);
      }
      if (!failure.empty()) {
        // A script cut short must not be taken for a whole one.
        file.Close(nullptr);
        // Reached only if the file was opened, so a path that could not be opened is left alone.
        std::remove(path.c_str());
      }
    }
  }
  if (!failure.empty()) {
    Call(hooks.endWait);
    ShowError(failure);
    return false;
  }

  // The file is already closed here, so the whole script is on disk to be sent.
  if (target->remote) saveDialog.PutFile(path);
  Call(hooks.endWait);

  const dlg::Answer answer =
      dlg::Dialogs().MessageBox(kCompleteQuestion, kCompleteTitle, dlg::Icon::Question, dlg::Buttons::YesNo);
  if (answer == dlg::Answer::Yes) {
    std::string why;
    // A viewer that fails to start does not change the result: the script is written.
    if (!textviewer::ShowTextFile(path, &why)) {
      const std::string program = textviewer::kOpener;
      dlg::Dialogs().MessageBox("(E0011) An error occurred when trying to start " + program, program + " Failure",
                                dlg::Icon::None, dlg::Buttons::OK);
    }
  }
  return true;
}
