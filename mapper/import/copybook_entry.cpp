#include "mapper/import/copybook_entry.h"

#include "mapper/import/import_dialogs.h"
#include "mapper/shell/busy_cursor.h"

int lcl_LoadCopybookFile(const std::string& /*path*/) {
  glbl_EndWait();
  ShowImportBox("Importing COBOL copybooks is not available yet.", "Import External File",
                dlg::Icon::Information);
  return 1;
}
