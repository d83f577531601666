#include "mapper/import/schema_entry.h"

#include "mapper/import/import_dialogs.h"

int lcl_LoadSchemaFile(const std::string& /*path*/) {
  ShowImportBox("Loading IDMS schema reports is not available yet.", "Import External File",
                dlg::Icon::Information);
  return 1;
}
