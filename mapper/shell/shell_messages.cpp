/*
 * Both procedures put up a message through dlg::Dialogs(): one shows the engine's text unchanged,
 * the other reads the column limit at each call.
 */
#include "mapper/shell/shell_messages.h"

#include <string>

#include "mapper/datatypes/data_types.h"
#include "mapper/resources/string_table.h"
#include "platform/dialogs/dialog_service.h"

void ShowDatabaseError(const db::DbError& error) {
  dlg::Dialogs().MessageBox(error.message, "Database Error", dlg::Icon::None, dlg::Buttons::OK);
}

// The number is joined to strings 2332 and 2333 without separators, so blanks around it must come
// from those strings.
void glbl_ShowColumnLimit() {
  dlg::Dialogs().MessageBox(res::LoadResString(2332) + std::to_string(glbl_GetMaxColumnCount()) +
                                res::LoadResString(2333),
                            res::LoadResString(2334), dlg::Icon::Exclamation, dlg::Buttons::OK);
}
