/*
 * Routes the frame's row commands to the editors and the delete command, then installs the import
 * commands; main calls it before the frame exists, so the hooks are already set.
 */
#include "mapper/app/program_commands.h"

#include "mapper/editors/row_commands.h"
#include "mapper/import/import_command.h"
#include "mapper/shell/delete_command.h"
#include "mapper/shell/row_command_hooks.h"

void InstallProgramCommands() {
  RowCommandHooks hooks;
  hooks.create = [] { mnuInsertRow_Click(); };
  hooks.createRecordArray = [] { mnuCreateRepeatingGroup_Click(); };
  hooks.rowDoubleClick = [](int windowIndex, int col, int row) { glbl_ListRowDblClick(windowIndex, col, row); };
  hooks.deleteSelectedRows = [] { DeleteSelectedListRows(); };
  SetRowCommandHooks(std::move(hooks));
  InstallImportCommands();
}
