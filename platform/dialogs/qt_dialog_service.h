#pragma once
// The program's dialog service: Qt message boxes (always plain text, so a file
// name can never be read as markup), Qt file dialogs, the system beep and the
// application-wide override cursor for the busy state.
#include "platform/dialogs/dialog_service.h"

namespace dlg {

class QtDialogService : public DialogService {
 public:
  ~QtDialogService() override;
  Answer MessageBox(const std::string& text, const std::string& title, Icon icon,
                    Buttons buttons) override;
  std::optional<std::string> OpenFileName(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileName(const FileDialogRequest& request) override;
  void Beep() override;
  void SetBusyCursor(bool busy) override;
  void ProcessEvents() override;

  bool busyCursorShown() const { return busy_; }

 private:
  bool busy_ = false;  // whether our override cursor is on the application's stack
};

}  // namespace dlg
