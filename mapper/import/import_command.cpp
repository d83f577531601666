#include "mapper/import/import_command.h"

#include "mapper/edition.h"
#include "mapper/import/copybook_entry.h"
#include "mapper/import/detect_file_type.h"
#include "mapper/import/file_kind.h"
#include "mapper/import/idms_record_import.h"
#include "mapper/import/import_dialogs.h"
#include "mapper/import/load_dbd_command.h"
#include "mapper/import/load_schema_command.h"
#include "mapper/import/reference_window.h"
#include "mapper/import/schema_entry.h"
#include "mapper/import/schema_window.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/import_command_hooks.h"
#include "mapper/shell/list_registry.h"
#include "platform/cobparser/cobparser_loader.h"
#include "platform/grid/grid_model.h"

int g_ImportIntoColumns = 0;

namespace {

constexpr char kDialogTitle[] = "Import File";
constexpr char kDialogFilter[] = "COBOL Copybooks (*.fd)|*.fd|All Files (*.*)|*.*";
constexpr char kSubschemaTitle[] = "Load IDMS Subschema File";
constexpr char kSubschemaFilter[] = "IDMS Subschemas (*.sub)|*.sub|All Files (*.*)|*.*";

CopybookImporter& Importer() {
  static CopybookImporter importer;
  return importer;
}

// On a Columns window the import goes into the listed table: its Tables
// window comes forward with the table's row current. False when the command
// ends here.
bool MakeListedTableCurrent() {
  const grid::GridModel* columns = glbl_ActiveListGrid(kKindColumns);
  if (columns == nullptr) return false;
  ListWindow* tablesWindow = g_ListWindowOpeners[g_ActiveWindow];
  if (tablesWindow == nullptr) return false;
  const std::string tableKey = columns->Tag();
  tablesWindow->BringForward();
  dlg::Dialogs().ProcessEvents();
  grid::GridModel* tables = glbl_ActiveListGrid(kKindTables);
  if (tables == nullptr) return false;
  for (int row = 1; row <= tables->MaxRows(); ++row) {
    if (tables->cell(row, lists::tables_col::kTableNo) != tableKey) continue;
    tables->SetRow(row);
    tables->SetCol(lists::tables_col::kTableName);
    tables->SetAction(grid::kActionActiveCell);
    dlg::Dialogs().ProcessEvents();
    g_ImportIntoColumns = -1;
    return true;
  }
  return false;
}

bool ImportTargetReady() {
  if (const grid::GridModel* tables = glbl_ActiveListGrid(kKindTables)) return tables->MaxRows() >= 1;
  return MakeListedTableCurrent();
}

void Refuse(int kind) {
  switch (kind) {
    case kFileUnknown:
      ShowImportBox("(E0012) Unrecognized file type", "File error");
      break;
    case kFileUseStatements:
      // The command never runs on a Data Catalogs window.
      ShowImportBox("(E0017) USE Statement files can only be imported when a Data Catalog list is selected.",
                    "Invalid Request");
      break;
    default:
      ShowImportBox("(E0018) Unsupported file type", "File error");
      break;
  }
}

// After a schema in the full edition: a subschema is asked for until one is
// loaded or the dialog is cancelled.
void LoadSubschema() {
  for (;;) {
    const std::optional<std::string> path = EditionOpenFileName(kSubschemaTitle, kSubschemaFilter);
    if (!path) return;
    if (glbl_DetectFileType(*path) != kFileSubschemaReport) {
      ShowImportBox("(E0016) Invalid Subschema file", "File error");
    } else if (lcl_LoadSubschemaFile(*path) == 0) {
      ShowSubschemaLoaded(*path);
      return;
    }
  }
}

// A schema report: loaded (or loaded already), a subschema offered while it
// has none, then the records to import are picked. False when the schema
// could not be loaded.
bool ImportFromSchema(const std::string& path) {
  if (lcl_LoadSchemaFile(path) != 0) return false;
  if (const SchemaWindow* schema = glbl_LoadedSchema(); schema != nullptr && schema->SubschemaName().empty()) {
    if (AskLoadSubschema(path)) LoadSubschema();
    if (ListWindow* list = ActiveListWindow()) list->BringForward();
  }
  glbl_EndWait();
  lcl_ImportSchemaRecords();
  return true;
}

// One chosen file; true when the command ends with it.
bool ImportChosenFile(const std::string& path) {
  glbl_BeginWait();
  const int kind = glbl_DetectFileType(path);
  // The copybook import ends the wait itself.
  if (kind == kFileCopybook) return (Importer() ? Importer()(path) : lcl_LoadCopybookFile(path)) == 0;
  if (edition::kFull && kind == kFileSchemaReport) {
    if (ImportFromSchema(path)) return true;
    glbl_EndWait();
    return false;
  }
  glbl_EndWait();
  Refuse(kind);
  return false;
}

// The loaded schema's report when the administrator takes it (I0002).
std::optional<std::string> LoadedSchemaTaken() {
  if constexpr (!edition::kFull) return std::nullopt;
  const SchemaWindow* schema = glbl_LoadedSchema();
  if (schema == nullptr) return std::nullopt;
  const std::string path = schema->SchemaFile();
  if (ShowImportBox("(I0002) Would you like to import from the loaded schema " + path + "?", "Import from Schema",
                    dlg::Icon::Question, dlg::Buttons::YesNo) != dlg::Answer::Yes)
    return std::nullopt;
  return path;
}

}  // namespace

void mnuImport_Click() {
  g_ImportIntoColumns = 0;
  if (!ImportTargetReady()) return;
  const int depth = g_WaitDepth;
  try {
    std::optional<std::string> path = LoadedSchemaTaken();
    for (;;) {
      if (!path) path = EditionOpenFileName(kDialogTitle, kDialogFilter);
      if (!path || ImportChosenFile(*path)) return;
      path.reset();
    }
  } catch (const cobparser::LoadError& error) {
    while (g_WaitDepth > depth) glbl_EndWait();
    ShowLibraryError(error);
  }
}

void SetCopybookImporter(CopybookImporter importer) { Importer() = std::move(importer); }

void InstallImportCommands() {
  ImportCommandHooks hooks;
  hooks.importFile = [] { mnuImport_Click(); };
  hooks.loadDbd = [] { mnuDBD_Click(); };
  if constexpr (edition::kFull) hooks.loadSchema = [] { mnuSchema_Click(); };
  SetImportCommandHooks(std::move(hooks));
}
