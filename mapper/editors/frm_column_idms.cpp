/*
 * Builds a dialog that edits one row of a Columns grid, fills it from that row and writes it back
 * on OK. The constructor creates the widgets, connects their change signals to EnableOK and ends
 * with Form_Load, which sets the input limits, fills the two lists and copies in the current row.
 * The records on offer come partly from the parent Tables list and partly from the database, so
 * both the list window registry and the repository must be open. On OK the required fields are
 * checked first, and the cell writes then go to SaveColumnRow as a callback.
 */
#include "mapper/editors/frm_column_idms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "mapper/datatypes/data_types.h"
#include "mapper/editors/column_fields.h"
#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_registry.h"

namespace col = lists::columns_col;

namespace {

// Also reached when a stored record is no longer on offer, because the load then leaves the combo
// without a selection.
constexpr char kRecRefNameNull[] = "(V0019) Rec Ref Name is Null";
constexpr char kElementNameNull[] = "(V0020) Element Name is Null";

// The record of the table in the Tables list the Columns list in grid was
// opened from; empty when there is none.
std::string RecordOfTableBehind(const grid::GridModel& columnsGrid) {
  for (int slot = 1; slot <= glbl_ListWindowSlotCount(); ++slot) {
    // The window is found by the address of its grid, not by table number, so the caller must pass
    // the very model that the list window holds.
    if (g_ListWindowInfo[slot].Kind != kKindColumns || glbl_ListWindowGrid(slot) != &columnsGrid) continue;
    const int row = glbl_ParentTablesRow(slot);
    // Row 0 means no parent row is known. The empty string returned still becomes the first entry
    // in RecRefNamesOf.
    if (row == 0) return {};
    return glbl_ListWindowGrid(g_ListWindowInfo[slot].ParentIndex)->cell(row, lists::tables_col::kPathName);
  }
  return {};
}

// The records a column of the Columns grid's table (its Tag) may refer to:
// the table's record, from the Tables list the Columns list was opened from,
// then the target record of each of the table's path steps in Sequence order,
// repeats kept. The table's own rows are read, whichever Tables row is current.
std::vector<std::string> RecRefNamesOf(const grid::GridModel& columnsGrid, int repository) {
  const std::string& tableNo = columnsGrid.Tag();
  std::vector<std::string> names{RecordOfTableBehind(columnsGrid)};
  db::Database* database = repo::RepositoryDatabase(repository);
  // Without a database the path cannot be read, so the table's own record is the one entry
  // offered.
  if (database == nullptr) return names;
  // The path of this very table, whichever row of the Tables list is current.
  grid::GridModel sets(0, lists::kHiddenGridCols);
  db::DbError error;
  lists::FillSetsGridOfTable(tableNo, sets, *database, &error);
  for (int row = 1; row <= sets.MaxRows(); ++row) names.push_back(sets.cell(row, lists::sets_col::kRecName));
  return names;
}

}  // namespace

// Form_Load uses the widgets and exitRule_ without null checks, so it has to stay the last step
// here.
frmColumnIDMS::frmColumnIDMS(grid::GridModel& grid, int repository, QWidget* parent)
    : EditorDialog(grid, repository, "frmColumnIDMS", parent) {
  txtName_ = new EditorTextBox(this);
  cboRecRefName_ = new QComboBox(this);
  txtElementName_ = new EditorTextBox(this);
  AddField("lblName", txtName_, "txtName", Qt::AlignLeft)->setText(Res(2258));
  AddField("lblRecRefName", cboRecRefName_, "cboRecRefName", Qt::AlignLeft)->setText(QStringLiteral("Rec Ref Name:"));
  AddField("lblElementName", txtElementName_, "txtElementName")->setText(QStringLiteral("Element Name:"));

  auto* frame = new QGroupBox(Res(2264), this);
  auto* usage = new QGridLayout(frame);
  cboSQLDatatype_ = new QComboBox(frame);
  cboSQLDatatype_->setEditable(true);
  cboSQLDatatype_->setInsertPolicy(QComboBox::NoInsert);
  txtNullis_ = new EditorTextBox(frame);
  txtConversionExit_ = new EditorTextBox(frame);
  chkExitActive_ = new QCheckBox(Res(2268), frame);
  chkExitActive_->setObjectName(QStringLiteral("chkExitActive"));
  const struct {
    const char* labelName;
    QString caption;
    QWidget* field;
    const char* fieldName;
  } usageFields[] = {{"lblDatatype", Res(2263), cboSQLDatatype_, "cboSQLDatatype"},
                     {"lblNullIs", Res(2265), txtNullis_, "txtNullis"},
                     {"lblConversionExit", Res(2266), txtConversionExit_, "txtConversionExit"}};
  // The row number advances on the field, not on the label, so both share a line: the three pairs
  // take rows 0 to 2 and the check box lands in row 3 under the fields.
  int usageRow = 0;
  for (const auto& f : usageFields) {
    auto* label = new QLabel(f.caption, frame);
    label->setObjectName(QString::fromLatin1(f.labelName));
    f.field->setObjectName(QString::fromLatin1(f.fieldName));
    label->setBuddy(f.field);
    usage->addWidget(label, usageRow, 0);
    usage->addWidget(f.field, usageRow++, 1);
  }
  usage->addWidget(chkExitActive_, usageRow, 1);
  AddWideField(frame, "frmSQLUsage");
  txtRemarks_ = new RemarksBox(this);
  AddField("lblRemarks", txtRemarks_, "txtRemarks")->setText(Res(2267));

  exitRule_ = new editors::ConversionExitRule(txtConversionExit_, chkExitActive_);
  for (EditorTextBox* box : {txtName_, txtElementName_, txtNullis_, txtConversionExit_}) {
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  }
  connect(cboSQLDatatype_, &QComboBox::activated, this, [this] { EnableOK(); });
  connect(cboSQLDatatype_->lineEdit(), &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(chkExitActive_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  // textChanged also fires for changes made by code, so filling the remarks in Form_Load can reach
  // EnableOK. The textEdited and activated signals above do not react to setText or
  // setCurrentIndex.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
  connect(cboRecRefName_, &QComboBox::activated, this, [this](int index) {
    // Picking the entry loaded from the row is no change. On a create recRefTag_ is -1, so
    // whichever record is picked enables OK.
    if (index != recRefTag_) EnableOK();
  });
  SetHelpContext(kHelpContext);
  Form_Load();
}

void frmColumnIDMS::Form_Load() {
  glbl_ApplyFont(this);
  SetButtonCaptions();
  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  txtElementName_->SetTypedLimit(kElementLimit);
  txtElementName_->SetKeyFilter(KeyFilter::UpperNoBlank);
  txtNullis_->SetTypedLimit(kNullIsLimit);
  txtConversionExit_->SetTypedLimit(kExitLimit);
  txtConversionExit_->SetKeyFilter(KeyFilter::UpperNoBlank);
  // Measured after glbl_ApplyFont so that the widths fit the font in use. With 8 pixels a
  // character, the name box gets 18 * 8 + 16 = 160.
  const int charWidth = editors::CharWidth(txtName_);
  txtName_->setMinimumWidth(charWidth * kNameLimit + 16);
  cboRecRefName_->setMinimumWidth(charWidth * kNameLimit + 16);
  txtElementName_->setMinimumWidth(charWidth * 24);

  for (const std::string& type : g_SqlTypes()) cboSQLDatatype_->addItem(QString::fromStdString(type));
  // Qt selects the first item added to an empty combo, so the selection is taken back. Otherwise a
  // create would start with a type, and below with a record, that nobody chose.
  cboSQLDatatype_->setCurrentIndex(-1);
  for (const std::string& name : RecRefNamesOf(grid_, repository_))
    cboRecRefName_->addItem(QString::fromStdString(name));
  cboRecRefName_->setCurrentIndex(-1);

  const int row = grid_.Row();
  if (row >= 1) {
    auto text = [&](int c) { return QString::fromStdString(grid_.cell(row, c)); };
    txtName_->setText(text(col::kColumnName));
    // The match is exact and case-sensitive and takes the first entry when a record is repeated. A
    // record that is not found gives -1, which shows an empty combo.
    recRefTag_ = cboRecRefName_->findText(text(col::kRecRefName), Qt::MatchExactly | Qt::MatchCaseSensitive);
    cboRecRefName_->setCurrentIndex(recRefTag_);
    txtElementName_->setText(text(col::kElementName));
    cboSQLDatatype_->setCurrentIndex(-1);
    // Set as free text because the stored type, such as CHAR(4), need not be one of the listed
    // types.
    cboSQLDatatype_->setEditText(text(col::kSQLDataType));
    txtNullis_->setText(text(col::kNullIs));
    exitRule_->Load(grid_.cell(row, col::kExitProc), grid_.cell(row, col::kWithConversion));
    txtRemarks_->SetStoredText(grid_.cell(row, col::kRemarks));
  }
  // Must follow the filling of the fields: the remarks may already have called EnableOK, and a
  // freshly loaded row is expected to show OK disabled.
  EndLoad();
}

void frmColumnIDMS::cmdOK_Click() {
  glbl_BeginWait();
  const std::string name = txtName_->text().toStdString();
  const std::string record = cboRecRefName_->currentText().toStdString();
  const std::string element = txtElementName_->text().toStdString();
  // The checks stop at the first failure, in the order name, record, element, and nothing has been
  // written to the grid by then. The remaining fields may be empty.
  if (name.empty()) return editors::ShowValidationError(txtName_, editors::kColumnNameIsNull);
  if (record.empty()) return editors::ShowValidationError(cboRecRefName_, kRecRefNameNull);
  if (element.empty()) return editors::ShowValidationError(txtElementName_, kElementNameNull);

  const std::string sqlType = cboSQLDatatype_->currentText().toStdString();
  const std::string nullIs = txtNullis_->text().toStdString();
  const std::string exitName = txtConversionExit_->text().toStdString();
  const std::string withConversion = exitRule_->WithConversion();
  const std::string remarks = txtRemarks_->StoredText();
  SaveColumnRow([&](grid::GridModel& g) {
    // The row is read inside the callback because on a create the grid's Row is still 0 when the
    // dialog opens, while the new column ends up in a row of its own.
    const int r = g.Row();
    g.setCell(r, col::kColumnName, name);
    g.setCell(r, col::kRecRefName, record);
    g.setCell(r, col::kElementName, element);
    g.setCell(r, col::kSQLDataType, sqlType);
    g.setCell(r, col::kNullIs, nullIs);
    g.setCell(r, col::kExitProc, exitName);
    g.setCell(r, col::kWithConversion, withConversion);
    g.setCell(r, col::kRemarks, remarks);
  });
}
