/*
 * Lets the user move record names from a schema's list into a second list and turns that second
 * list into extracted COBOL text. Form_Load fills the first list from the schema grid's rows that
 * are not hidden, then picks the records tied to the current row of an active Tables window. The
 * two move buttons edit the second list, whose order becomes the order of the picks. Continue
 * joins each name with its report line through Picks, runs idms::ExtractRecords and stores the
 * result before it closes the dialog; after a failure the dialog stays open with its picks.
 */
#include "mapper/import/frm_idms_rec_select.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "mapper/import/import_dialogs.h"
#include "mapper/import/line_source.h"
#include "mapper/import/reference_window.h"
#include "mapper/import/schema_window.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/hidden_list_windows.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/shell_help.h"
#include "mapper/shell/status_display.h"
#include "platform/cobparser/cobparser_loader.h"

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string Utf8(const QListWidgetItem* item) { return item->text().toStdString(); }

}  // namespace

// The schema window is held by reference and read again on Continue, so it must outlive the
// dialog. Form_Load runs last because it writes into the widgets made here.
frmIDMSRecSelect::frmIDMSRecSelect(const SchemaWindow& schema, QWidget* parent) : QDialog(parent), schema_(schema) {
  setObjectName(QStringLiteral("frmIDMSRecSelect"));
  setProperty("helpContext", static_cast<qlonglong>(kHelpContext));
  lstSchema_ = new QListWidget(this);
  lstSchema_->setObjectName(QStringLiteral("lstSchema"));
  lstSelected_ = new QListWidget(this);
  lstSelected_->setObjectName(QStringLiteral("lstSelected"));
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setBuddy(lstSchema_);
  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setBuddy(lstSelected_);
  auto button = [this](const char* name, const char* accessible) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    if (accessible != nullptr) b->setAccessibleName(QString::fromLatin1(accessible));
    // In a QDialog a push button is auto-default unless told otherwise, and would take the Enter
    // key while it has the focus. With that off, Enter goes to Continue, the one default button.
    b->setAutoDefault(false);
    return b;
  };
  cmdSelect_ = button("cmdSelect", "Add the record to the selected records");
  cmdDeselect_ = button("cmdDeselect", "Remove the record from the selected records");
  cmdContinue_ = button("cmdContinue", nullptr);
  cmdCancel_ = button("cmdCancel", nullptr);
  cmdContinue_->setDefault(true);

  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  moves->addWidget(cmdSelect_);
  moves->addWidget(cmdDeselect_);
  moves->addStretch(1);
  auto* lists = new QGridLayout;
  lists->addWidget(label1_, 0, 0);
  lists->addWidget(label2_, 0, 2);
  lists->addWidget(lstSchema_, 1, 0);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(lstSelected_, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdContinue_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);
  setTabOrder(lstSchema_, cmdSelect_);
  setTabOrder(cmdSelect_, cmdDeselect_);
  setTabOrder(cmdDeselect_, lstSelected_);
  setTabOrder(lstSelected_, cmdContinue_);
  setTabOrder(cmdContinue_, cmdCancel_);

  connect(cmdSelect_, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdDeselect_, &QPushButton::clicked, this, [this] { cmdDeselect_Click(); });
  connect(cmdContinue_, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [] { glbl_ShowHelpContext(kHelpContext); });

  Form_Load();
}

void frmIDMSRecSelect::Form_Load() {
  glbl_ApplyFont(this);
  setWindowTitle(QStringLiteral("Import - IDMS Record Select"));
  label1_->setText(QStringLiteral("Schema Records"));
  label2_->setText(QStringLiteral("Selected Records for Import"));
  cmdSelect_->setText(QStringLiteral("-->"));
  cmdDeselect_->setText(QStringLiteral("<--"));
  cmdContinue_->setText(QStringLiteral("Continue"));
  cmdCancel_->setText(QStringLiteral("Cancel"));

  // The records the subschema keeps, in byte order (the program's UTF-8
  // sorts as the report's Latin-1 bytes do).
  const grid::GridModel& records = schema_.RecordsGrid();
  std::vector<std::string> names;
  for (int row = 1; row <= records.MaxRows(); ++row) {
    if (!records.RowHidden(row)) names.push_back(records.cell(row, schema_recs_col::kRecordName));
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) lstSchema_->addItem(Text(name));

  // The preselection looks its names up in lstSchema, so that list must be filled by now.
  PreselectFromTablesRow();
  // No record is current at the start, so cmdSelect does nothing until the user picks one.
  lstSchema_->setCurrentRow(-1);
  lstSchema_->clearSelection();
}

// The table the import goes into picks its own record, then the records of
// its path in path order.
void frmIDMSRecSelect::PreselectFromTablesRow() {
  ListWindow* list = ActiveListWindow();
  // The null test comes first, so g_ListWindowInfo is not indexed when there is no active list
  // window. In each of these cases the dialog simply opens with nothing picked.
  if (list == nullptr || g_ListWindowInfo[g_ActiveWindow].Kind != kKindTables || list->Grid() == nullptr) return;
  grid::GridModel& tables = *list->Grid();
  const int col = tables.Col();
  const std::string record = tables.cell(tables.Row(), lists::tables_col::kPathName);
  if (!record.empty()) lcl_PreselectRecord(record);
  const std::unique_ptr<grid::GridModel> sets = glbl_LoadHiddenSets();
  for (int row = 1; row <= sets->MaxRows(); ++row) lcl_PreselectRecord(sets->cell(row, lists::sets_col::kRecName));
  // The column read before the hidden sets were loaded is set again, so the Tables list ends on
  // the column it started with.
  tables.SetCol(col);
}

// Compares whole names byte for byte and stops at the first match. A name that lstSchema lacks,
// such as a record on a hidden row of the schema grid, is dropped without a message.
void frmIDMSRecSelect::lcl_PreselectRecord(const std::string& name) {
  for (int i = 0; i < lstSchema_->count(); ++i) {
    if (Utf8(lstSchema_->item(i)) == name) {
      lstSelected_->addItem(Text(name));
      return;
    }
  }
}

void frmIDMSRecSelect::cmdSelect_Click() {
  const QListWidgetItem* item = lstSchema_->currentItem();
  // An item can stay current after its selection is cleared, so both are tested. The name also
  // stays in lstSchema: selecting copies it, and deselecting need not put it back.
  if (item != nullptr && item->isSelected()) lstSelected_->addItem(item->text());
}

void frmIDMSRecSelect::cmdDeselect_Click() {
  QListWidgetItem* item = lstSelected_->currentItem();
  // takeItem hands the item over to the caller, so it must be deleted here.
  if (item != nullptr && item->isSelected()) delete lstSelected_->takeItem(lstSelected_->row(item));
}

// Each picked record with the report line the schema window holds for it.
std::vector<idms::RecordPick> frmIDMSRecSelect::Picks() const {
  const grid::GridModel& records = schema_.RecordsGrid();
  std::vector<idms::RecordPick> picks;
  for (int i = 0; i < lstSelected_->count(); ++i) {
    const std::string name = Utf8(lstSelected_->item(i));
    // The pick carries the name in Latin-1, while the grid below is compared with the UTF-8 form.
    // The line stays 0 when no row has the name, and atoi also gives 0 for a cell that does not
    // start with a number.
    idms::RecordPick pick{Utf8ToLatin1(name), 0};
    for (int row = 1; row <= records.MaxRows(); ++row) {
      if (records.cell(row, schema_recs_col::kRecordName) != name) continue;
      pick.line = std::atoi(records.cell(row, schema_recs_col::kLineNumber).c_str());
      break;
    }
    picks.push_back(std::move(pick));
  }
  return picks;
}

void frmIDMSRecSelect::cmdContinue_Click() {
  if (lstSelected_->count() == 0) {
    ShowImportBox("(E0022) No Records Selected for Import", "Selection Error");
    return;
  }
  const std::string& path = schema_.SchemaFile();
  idms::Extraction extraction;
  {
    BusyCursorScope busy;
    try {
      // A factory instead of one open reader: each call makes a new TextFileLines on the report,
      // so the extraction decides when to open it.
      const auto open = [&path] { return std::make_unique<TextFileLines>(path); };
      extraction = idms::ExtractRecords(Picks(), open, [](const std::string& name) {
        // The extraction reports names in Latin-1, as Picks gave them, so they are turned back
        // into UTF-8 for display.
        glbl_ShowStatusText("Extracting record " + Latin1ToUtf8(name) + " from schema");
      });
    } catch (const TextReadError&) {
      // The status text is cleared on each way out of this block; otherwise the name of the last
      // record would stay on display behind the message.
      glbl_ShowStatusText("");
      ShowFileReadError(path);
      return;
    } catch (const cobparser::LoadError& error) {
      glbl_ShowStatusText("");
      ShowLibraryError(error);
      return;
    }
    glbl_ShowStatusText("");
  }
  // This failure comes back as a value, not as an exception. The whole extraction is dropped, with
  // any records that went well, and extraction_ stays as it was.
  if (extraction.failedRecord) {
    ShowImportBox("The bit elements of record " + Latin1ToUtf8(*extraction.failedRecord) +
                      " cannot be imported: the length of the FILLER that takes their place cannot be computed "
                      "from the schema report.",
                  "Record Extraction Error");
    return;
  }
  // Stored before accept, so that a caller who sees the dialog accepted finds the extraction
  // there.
  extraction_ = std::move(extraction);
  accept();
}

void frmIDMSRecSelect::cmdCancel_Click() { reject(); }
