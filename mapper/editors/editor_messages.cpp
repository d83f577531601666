/*
 * Turns failures into boxes: a message number becomes its string-table text and goes to the text
 * overload, which moves the focus, lowers the busy cursor, beeps and shows the box.
 */
#include "mapper/editors/editor_messages.h"

#include <QWidget>

#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/shell_messages.h"
#include "platform/dialogs/dialog_service.h"

namespace editors {

void ShowValidationError(QWidget* offending, int messageId) {
  ShowValidationError(offending, res::LoadResString(messageId));
}

void ShowValidationError(QWidget* offending, const std::string& text, BeepAt beep) {
  if (offending != nullptr) offending->setFocus();
  // Comes before the box, which must not appear under a busy cursor.
  glbl_EndWait();
  if (beep == BeepAt::BeforeBox) dlg::Dialogs().Beep();
  dlg::Dialogs().MessageBox(text, res::LoadResString(kValidationTitle), dlg::Icon::Exclamation, dlg::Buttons::OK);
  if (beep == BeepAt::AfterBox) dlg::Dialogs().Beep();
}

void ShowSaveError(const db::DbError& error) { ShowDatabaseError(error); }

}  // namespace editors
