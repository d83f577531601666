#include "mapper/shell/shell_messages.h"

#include "platform/dialogs/dialog_service.h"

void ShowDatabaseError(const db::DbError& error) {
  dlg::Dialogs().MessageBox(error.message, "Database Error", dlg::Icon::None, dlg::Buttons::OK);
}
