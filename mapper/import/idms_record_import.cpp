#include "mapper/import/idms_record_import.h"

#include <QDir>
#include <QTemporaryFile>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <vector>

#include "mapper/import/copybook_import.h"
#include "mapper/import/frm_idms_rec_select.h"
#include "mapper/import/frm_import_cobol.h"
#include "mapper/import/import_dialogs.h"
#include "mapper/import/schema_window.h"
#include "mapper/import/text_file.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/status_display.h"

namespace {

namespace schema_col {
inline constexpr int kRecordName = 1;
inline constexpr int kFirstRow = 2;  // the grdFile row where the record's lines begin
}  // namespace schema_col

// One record's lines in grdFile: rows first to last, none when last < first.
struct RecordRows {
  std::string name;
  int first = 1;
  int last = 0;
};

std::vector<RecordRows> Records(const grid::GridModel& schema, const grid::GridModel& file) {
  std::vector<RecordRows> records;
  for (int row = 1; row <= schema.MaxRows(); ++row) {
    const int first = std::atoi(schema.cell(row, schema_col::kFirstRow).c_str());
    const int next =
        row < schema.MaxRows() ? std::atoi(schema.cell(row + 1, schema_col::kFirstRow).c_str()) : file.MaxRows() + 1;
    records.push_back({schema.cell(row, schema_col::kRecordName), first, next - 1});
  }
  return records;
}

// The record's lines, as the report's bytes, in a file of their own that is
// removed when it goes.
std::unique_ptr<QTemporaryFile> Spool(const grid::GridModel& file, const RecordRows& record, QString* error) {
  const QString pattern = QDir(QDir::tempPath()).filePath(QStringLiteral("qmr-record-XXXXXX.fd"));
  auto spool = std::make_unique<QTemporaryFile>(pattern);
  if (!spool->open()) {
    *error = spool->errorString();
    return nullptr;
  }
  std::string bytes;
  for (int row = record.first; row <= record.last; ++row) bytes += Utf8ToLatin1(file.cell(row, 1)) + "\n";
  if (spool->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !spool->flush()) {
    *error = spool->errorString();
    return nullptr;
  }
  spool->close();
  return spool;
}

// Imports each record in turn into the dialog's table, the first record with
// lines by the dialog's choices, every later one appended from its own
// offset 0. The loop stops at the first import that fails. -1 when all went.
int ImportRecords(frmImportCobol& dialog, const CopybookImportChoices& chosen) {
  // The dialog has made its table's list window the active one; each import
  // leaves the Columns window active instead.
  const int window = g_ActiveWindow;
  const int repository = g_ActiveRepository;
  bool first = true;
  for (const RecordRows& record : Records(dialog.grdSchema(), dialog.grdFile())) {
    if (record.last < record.first) continue;  // the report has no such record
    glbl_ShowStatusText("Spooling record " + record.name);
    QString error;
    const std::unique_ptr<QTemporaryFile> spool = Spool(dialog.grdFile(), record, &error);
    if (spool == nullptr) {
      glbl_ShowStatusText("");
      ShowImportBox("Record " + record.name + " cannot be written for the import: " + error.toStdString(),
                    "File error");
      return 0;
    }
    g_ActiveWindow = window;
    g_ActiveRepository = repository;
    const int result = FD_ImportCopybook(spool->fileName().toStdString(), first ? chosen.replace : 0,
                                         first ? chosen.offsetOption : 0, record.name, chosen.selectedLevel,
                                         chosen.selectedName, first ? 0 : -1, chosen.groupItems, chosen.occursMode);
    first = false;
    if (result != -1) return result;
  }
  return -1;
}

// The copybook dialog with the records' lines under the report's path, and
// where each record begins.
void HandOverToCopybookImport(const std::string& reportPath, const idms::Extraction& extraction) {
  frmImportCobol dialog(dynamic_cast<QWidget*>(g_MainForm));
  dialog.SetFile(reportPath);
  grid::GridModel& file = dialog.grdFile();
  file.SetColWidth(1, frmImportCobol::kLineWidth);
  file.SetMaxRows(static_cast<int>(extraction.lines.size()));
  for (int row = 1; row <= file.MaxRows(); ++row)
    file.setCell(row, 1, Latin1ToUtf8(extraction.lines[static_cast<std::size_t>(row - 1)]));
  grid::GridModel& schema = dialog.grdSchema();
  schema.SetMaxRows(static_cast<int>(extraction.records.size()));
  for (int row = 1; row <= schema.MaxRows(); ++row) {
    const idms::ExtractedRecord& record = extraction.records[static_cast<std::size_t>(row - 1)];
    schema.setCell(row, schema_col::kRecordName, Latin1ToUtf8(record.name));
    schema.setCell(row, schema_col::kFirstRow, std::to_string(record.firstRow));
  }
  // The record names come from the schema: no Rec Name to type.
  dialog.ShowSourceNameFields();
  file.SetRow(1);
  file.SetCol(1);
  file.SetAction(grid::kActionActiveCell);
  dialog.SetRecordImporter([&dialog](const CopybookImportChoices& chosen) { return ImportRecords(dialog, chosen); });
  dialog.ShowModal();
}

}  // namespace

void lcl_ImportSchemaRecords() {
  const SchemaWindow* schema = glbl_LoadedSchema();
  if (schema == nullptr) return;
  const std::string reportPath = schema->SchemaFile();
  frmIDMSRecSelect select(*schema, dynamic_cast<QWidget*>(g_MainForm));
  if (select.exec() != QDialog::Accepted || !select.extraction()) return;
  HandOverToCopybookImport(reportPath, *select.extraction());
}
