#include "mapper/import/idms_record_import.h"

#include <QWidget>

#include "mapper/import/frm_idms_rec_select.h"
#include "mapper/import/import_dialogs.h"
#include "mapper/import/schema_window.h"
#include "mapper/shell/status_display.h"

namespace {

void HandOverToCopybookImport(const std::string& /*reportPath*/, const idms::Extraction& /*extraction*/) {
  ShowImportBox("Importing COBOL copybooks is not available yet.", "Import External File", dlg::Icon::Information);
}

}  // namespace

void lcl_ImportSchemaRecords() {
  const SchemaWindow* schema = glbl_LoadedSchema();
  if (schema == nullptr) return;
  frmIDMSRecSelect select(*schema, dynamic_cast<QWidget*>(g_MainForm));
  if (select.exec() != QDialog::Accepted || !select.extraction()) return;
  HandOverToCopybookImport(schema->SchemaFile(), *select.extraction());
}
