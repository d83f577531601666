/*
 * Edits one column of an HSK or RB/K NEP table in the current grid row, or a new column when that
 * row is 0. The constructor builds the widgets, and Form_Load sets limits, fills the lists and
 * loads the row. Segment and field names sit in text boxes or, when a DBD can be consulted, in
 * lists; consultsDbd_ says which, and SegmentName and FieldName read the right one. OK checks the
 * input and hands FillRow to SaveColumnRow, which copies the widgets back into the grid.
 */
#include "mapper/editors/frm_column_hsk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include "mapper/datatypes/data_types.h"
#include "mapper/editors/column_fields.h"
#include "mapper/editors/dbd_reference.h"
#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/hsk_fields.h"
#include "mapper/editors/hsk_segment_path.h"
#include "mapper/editors/list_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/editors/sql_type_controls.h"
#include "mapper/editors/sql_usage_frame.h"
#include "mapper/import/dbd_grids.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_registry.h"

namespace col = lists::columns_col;

// What differs by catalog type. For HSK, the field name and PCB prefix appear together, and only
// when one of them is stored; for the other entry, the field name is always shown and the prefix
// never.
struct frmColumnHSK::Variant {
  const char* type;
  long helpContext;
  bool pcbPrefix;       // the PCB prefix row, shown with the field-name row
  bool fieldRowAlways;  // else shown only for a stored field name or PCB prefix
};

namespace {

// The last entry serves every type not listed.
const frmColumnHSK::Variant kVariants[] = {
    {"HSK", 1035, true, false},
    {"RB/K NEP", 1061, false, true},
};

const frmColumnHSK::Variant& VariantOf(const std::string& type) {
  return type == kVariants[0].type ? kVariants[0] : kVariants[1];
}

// An editable list of segment or field names: what the user types, pastes or
// drops is raised, a blank is refused and at most 8 characters are taken,
// with a beep for what is dropped; a chosen or loaded name is never cut.
QComboBox* NameList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  auto* edit = new EditorTextBox(list);
  edit->SetKeyFilter(KeyFilter::UpperNoBlank);
  edit->SetTypedLimit(frmColumnHSK::kSegmentLimit);
  edit->SetBeepAtLimit(true);
  // The list takes ownership of the edit and becomes editable through it, so the filter and limit
  // above apply to whatever is entered in the list.
  list->setLineEdit(edit);
  // Otherwise pressing Enter would add the typed name to the entries.
  list->setInsertPolicy(QComboBox::NoInsert);
  // Comes after setLineEdit, which brings Qt's default completer with it; that would fill in names
  // the user did not type.
  list->setCompleter(nullptr);
  return list;
}

// Chooses the entry of a stored name and shows the name as stored, listed or
// not; returns the entry's index (-1 for none).
int LoadName(QComboBox* list, const QString& name) {
  // findText gives -1 for a name not listed, which clears the choice. The text is set last because
  // choosing an entry replaces it, so an unlisted name is still shown while -1 is returned.
  list->setCurrentIndex(list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
  const int index = list->currentIndex();
  list->setEditText(name);
  return index;
}

}  // namespace

namespace editors {

// Finds the row of the parent Tables window that the Columns window belongs to; without one, all
// three names stay empty. The cells fill the struct by position, so their order must follow its
// members.
HskColumnTable TableOfColumnsWindow(int columnsWindow) {
  namespace tables_col = lists::tables_col;
  const int row = glbl_ParentTablesRow(columnsWindow);
  if (row == 0) return {};
  const grid::GridModel* tables = glbl_ListWindowGrid(g_ListWindowInfo[columnsWindow].ParentIndex);
  return {tables->cell(row, tables_col::kLeafSegment), tables->cell(row, tables_col::kFileName),
          tables->cell(row, tables_col::kDBDBDName)};
}

}  // namespace editors

frmColumnHSK::frmColumnHSK(grid::GridModel& grid, int repository, const std::string& catalogType,
                           const editors::HskColumnTable& table, QWidget* parent)
    : EditorDialog(grid, repository, "frmColumnHSK", parent), variant_(VariantOf(catalogType)) {
  BuildFields();
  Form_Load(table);
  // Connected only after loading, because textChanged also fires for text set by the program and
  // would enable OK on an untouched column.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
}

void frmColumnHSK::BuildFields() {
  txtName_ = new EditorTextBox(this);
  lblName_ = AddField("lblName", txtName_, "txtName", Qt::AlignLeft);

  frmDatamap_ = new QGroupBox(this);
  auto* datamap = new QGridLayout(frmDatamap_);
  int row = 0;
  txtSegName_ = new EditorTextBox(frmDatamap_);
  txtSegName_->setObjectName(QStringLiteral("txtSegName"));
  cboSegName_ = NameList(frmDatamap_, "cboSegName");
  // The text box and the list share one place in the layout; ShowNameLists later shows one of the
  // two.
  lblSegName_ = AddFrameRow(datamap, row, "lblSegName",
                            editors::SharedPlace(frmDatamap_, txtSegName_, cboSegName_), "pnlSegName");
  txtFldName_ = new EditorTextBox(frmDatamap_);
  txtFldName_->setObjectName(QStringLiteral("txtFldName"));
  cboFldName_ = NameList(frmDatamap_, "cboFldName");
  lblFldName_ = AddFrameRow(datamap, row, "lblFldName",
                            editors::SharedPlace(frmDatamap_, txtFldName_, cboFldName_), "pnlFldName");
  txtPCBPrefix_ = new EditorTextBox(frmDatamap_);
  lblPCBPrefix_ = AddFrameRow(datamap, row, "lblPCBPrefix", txtPCBPrefix_, "txtPCBPrefix");
  txtOffset_ = new EditorTextBox(frmDatamap_);
  lblOffset_ = AddFrameRow(datamap, row, "lblOffset", txtOffset_, "txtOffset");
  txtLength_ = new EditorTextBox(frmDatamap_);
  lblLength_ = AddFrameRow(datamap, row, "lblLength", txtLength_, "txtLength");
  cboDatatype_ = new ListComboBox(frmDatamap_);
  lblDatatype_ = AddFrameRow(datamap, row, "lblDatatype", cboDatatype_, "cboDatatype");
  AddWideField(frmDatamap_, "frmDatamap");

  frmSQLUsage_ = new editors::SqlUsageFrame(this);
  AddWideField(frmSQLUsage_, "frmSQLUsage");

  txtRemarks_ = new RemarksBox(this);
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");

  // Names both widgets of each shared place. Qt passes over hidden ones when tabbing, so one order
  // serves both modes.
  SetFieldTabOrder({txtName_, txtSegName_, cboSegName_, txtFldName_, cboFldName_, txtPCBPrefix_, txtOffset_,
                    txtLength_, cboDatatype_, cboSQLDatatype(), txtNullis(), txtConversionExit(), chkExitActive(),
                    txtRemarks_});

  // textEdited fires for the user's edits only, so LoadRow can set these boxes without enabling
  // OK.
  for (QLineEdit* box : {static_cast<QLineEdit*>(txtName_), static_cast<QLineEdit*>(txtSegName_),
                         static_cast<QLineEdit*>(txtFldName_), static_cast<QLineEdit*>(txtPCBPrefix_),
                         static_cast<QLineEdit*>(txtOffset_), static_cast<QLineEdit*>(txtLength_),
                         cboSegName_->lineEdit(), cboFldName_->lineEdit()})
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(frmSQLUsage_, &editors::SqlUsageFrame::changed, this, [this] { EnableOK(); });
  connect(cboSegName_, &QComboBox::activated, this, [this](int index) {
    // The tag is the entry the row was loaded with: with 2 loaded, picking 2 again changes
    // nothing, while picking 0 enables OK. For a new column it is -1, so any pick counts.
    if (index != cboSegNameTag_) EnableOK();
  });
  connect(cboFldName_, &QComboBox::activated, this, [this](int index) {
    if (index != cboFldNameTag_) EnableOK();
  });
  // Typed, chosen or loaded alike: the field list follows the segment, the
  // PCB prefix the field name.
  connect(cboSegName_, &QComboBox::editTextChanged, this, [this] { lcl_FillFieldNamesFromDbd(); });
  connect(cboFldName_, &QComboBox::editTextChanged, this, [this] { lcl_EnablePCBPrefix(); });
  connect(txtFldName_, &QLineEdit::textChanged, this, [this] { lcl_EnablePCBPrefix(); });
  connect(cboDatatype_, &QComboBox::activated, this, [this](int index) { cboDatatype_Click(index); });
}

QGroupBox* frmColumnHSK::frmSQLUsage() const { return frmSQLUsage_; }
QComboBox* frmColumnHSK::cboSQLDatatype() const { return frmSQLUsage_->cboSQLDatatype(); }
EditorTextBox* frmColumnHSK::txtNullis() const { return frmSQLUsage_->txtNullis(); }
EditorTextBox* frmColumnHSK::txtConversionExit() const { return frmSQLUsage_->txtConversionExit(); }
QCheckBox* frmColumnHSK::chkExitActive() const { return frmSQLUsage_->chkExitActive(); }

// The order matters: the type lists and the DBD names must be in place, and the field-name rows
// shown or hidden, before LoadRow puts the stored values in.
void frmColumnHSK::Form_Load(const editors::HskColumnTable& table) {
  glbl_ApplyFont(this);
  const Variant& v = variant_;
  lblName_->setText(Res(2258));
  lblSegName_->setText(Res(2259));
  lblFldName_->setText(Res(2269));
  lblPCBPrefix_->setText(Res(2335));
  lblOffset_->setText(Res(2261));
  lblLength_->setText(Res(2262));
  lblDatatype_->setText(Res(2263));
  lblRemarks_->setText(Res(2267));
  frmDatamap_->setTitle(Res(2329));
  SetButtonCaptions();
  SetHelpContext(v.helpContext);

  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  for (EditorTextBox* box : {txtSegName_, txtFldName_}) {
    box->SetTypedLimit(kSegmentLimit);
    box->SetKeyFilter(KeyFilter::UpperNoBlank);
  }
  txtPCBPrefix_->SetTypedLimit(kPCBPrefixLimit);
  txtPCBPrefix_->SetKeyFilter(KeyFilter::UpperNoBlank);
  txtOffset_->SetKeyFilter(KeyFilter::DigitsPoint);
  txtLength_->SetKeyFilter(KeyFilter::DigitsPoint);

  const int m = editors::CharWidth(this);
  txtName_->setMinimumWidth(m * kNameLimit * 2 / 3 + 16);
  for (EditorTextBox* box : {txtSegName_, txtFldName_, txtPCBPrefix_}) box->setMinimumWidth(m * kSegmentLimit + 16);
  for (QComboBox* list : {cboSegName_, cboFldName_}) list->setMinimumWidth(m * kSegmentLimit + 40);
  for (EditorTextBox* number : {txtOffset_, txtLength_}) number->setMinimumWidth(m * 6 + 16);
  txtRemarks_->setMinimumWidth(m * kNameLimit);
  txtRemarks_->setFixedHeight(QFontMetrics(txtRemarks_->font()).lineSpacing() * 4 + 12);

  editors::FillNativeTypeList(cboDatatype_, g_NativeTypes());
  // Stays -1 for a new column, so that any type picked there counts as a change.
  cboDatatypeTag_ = -1;
  frmSQLUsage_->Prepare(SqlTypesForEditor(true));

  dbd_ = new editors::DbdReference(this);
  const int row = grid_.Row();
  // The table's DBD name is checked for stored columns only; a new column goes straight on to
  // whatever DBD is there.
  if (row >= 1) dbd_->CheckTableDbdName(table.dbdName);
  const DbdWindow* dbd = dbd_->Consulted();
  // Must be set before the segment list is filled, since lcl_FillFieldNamesFromDbd returns at once
  // while this is false.
  consultsDbd_ = dbd != nullptr;
  ShowNameLists(consultsDbd_);
  if (dbd != nullptr) {
    const std::vector<std::string> path = editors::HskSegmentPath(dbd->grdDBD(), table.leafSegment, table.indexRoot);
    editors::FillNames(cboSegName_, path);
    // With a single segment on the path there is nothing to choose. Selecting it also changes the
    // list's text, which in turn fills the field list.
    if (path.size() == 1) cboSegName_->setCurrentIndex(0);
  }
  cboSegNameTag_ = -1;
  cboFldNameTag_ = -1;

  // Either cell is enough: a stored PCB prefix without a field name still brings up the rows, so
  // that it is not hidden from the user.
  const bool storedFieldRow = row >= 1 && !(grid_.cell(row, col::kFieldName).empty() &&
                                             grid_.cell(row, col::kRecRefName).empty());
  ShowFieldNameRows(v.fieldRowAlways || storedFieldRow);
  // A new column may not trigger any of the text signals, so the prefix gets its first state here.
  lcl_EnablePCBPrefix();
  if (row >= 1) LoadRow(row);
  // Runs after the rows are settled, so the dialog shrinks to those that remain.
  adjustSize();
  EndLoad();
}

void frmColumnHSK::ShowNameLists(bool lists) {
  txtSegName_->setVisible(!lists);
  cboSegName_->setVisible(lists);
  txtFldName_->setVisible(!lists);
  cboFldName_->setVisible(lists);
  // The label's shortcut must lead to the widget that is visible.
  lblSegName_->setBuddy(lists ? static_cast<QWidget*>(cboSegName_) : txtSegName_);
  lblFldName_->setBuddy(lists ? static_cast<QWidget*>(cboFldName_) : txtFldName_);
}

void frmColumnHSK::ShowFieldNameRows(bool shown) {
  // Hidden rows take no room: the frames and the remarks close up.
  lblFldName_->setVisible(shown);
  // Hides the holder of the text box and the list rather than either of them, which leaves the
  // choice made by ShowNameLists intact.
  txtFldName_->parentWidget()->setVisible(shown);
  lblPCBPrefix_->setVisible(shown && variant_.pcbPrefix);
  txtPCBPrefix_->setVisible(shown && variant_.pcbPrefix);
}

// Loads the segment before the field name, because each change of the segment's text refills the
// field list.
void frmColumnHSK::LoadRow(int row) {
  auto text = [&](int column) { return QString::fromStdString(grid_.cell(row, column)); };
  txtName_->setText(text(col::kColumnName));
  if (consultsDbd_) {
    // The stored name stays in the list's text even off the path.
    cboSegNameTag_ = LoadName(cboSegName_, text(col::kSegName));
  } else {
    txtSegName_->setText(text(col::kSegName));
  }
  // The dialog is not on screen yet, so isVisible would be false for everything; isVisibleTo asks
  // whether the row will appear with it. When the row is hidden for a stored column, both cells
  // are empty and nothing is left unloaded.
  if (txtFldName_->parentWidget()->isVisibleTo(this)) {
    if (consultsDbd_) {
      cboFldNameTag_ = LoadName(cboFldName_, text(col::kFieldName));
    } else {
      txtFldName_->setText(text(col::kFieldName));
    }
    txtPCBPrefix_->setText(text(col::kRecRefName));
  }
  txtOffset_->setText(text(col::kOffset));
  txtLength_->setText(text(col::kLength));
  // A stored code the list does not offer joins it, so a save keeps it.
  cboDatatypeTag_ = editors::SelectNativeTypeCode(cboDatatype_, grid_.cell(row, col::kNativeDataType));
  frmSQLUsage_->LoadRow(grid_, row);
  txtRemarks_->SetStoredText(grid_.cell(row, col::kRemarks));
}

// The default SQL type follows only once OK is enabled. Picking the loaded type again in an
// untouched row therefore keeps its stored SQL type, while the same pick after another edit sets
// the default.
void frmColumnHSK::cboDatatype_Click(int index) {
  if (index != cboDatatypeTag_) EnableOK();
  if (cmdOK()->isEnabled()) glbl_SetDefaultSqlDatatype(this);
}

// Runs on each change of the segment's text, so while a name is half typed or not in the DBD, the
// segment row is 0 and the list is emptied.
void frmColumnHSK::lcl_FillFieldNamesFromDbd() {
  if (!consultsDbd_) return;
  std::vector<std::string> fields;
  const DbdWindow* dbd = dbd_->Consulted();
  if (const int segment = dbd == nullptr ? 0 : dbd::SegmentRow(dbd->grdDBD(), cboSegName_->currentText().toStdString())) {
    const grid::GridModel& list = dbd->grdFlds(segment);
    for (int r = 1; r <= list.MaxRows(); ++r) fields.push_back(list.cell(r, dbd::fields_col::kName));
  }
  editors::FillNames(cboFldName_, fields);
}

// A PCB prefix can be entered only along with a field name; clearing the name disables the box.
void frmColumnHSK::lcl_EnablePCBPrefix() {
  const bool named = !FieldName().isEmpty();
  lblPCBPrefix_->setEnabled(named);
  txtPCBPrefix_->setEnabled(named);
}

QString frmColumnHSK::SegmentName() const {
  return consultsDbd_ ? cboSegName_->currentText() : txtSegName_->text();
}

QString frmColumnHSK::FieldName() const {
  return consultsDbd_ ? cboFldName_->currentText() : txtFldName_->text();
}

// Stops at the first failed check, in the order of the fields, with the grid still untouched.
// Offset and length may be left empty, but the column and segment names may not.
void frmColumnHSK::cmdOK_Click() {
  glbl_BeginWait();
  const std::string offset = txtOffset_->text().toStdString();
  const std::string length = txtLength_->text().toStdString();
  if (txtName_->text().isEmpty()) return editors::ShowValidationError(txtName_, editors::kColumnNameIsNull);
  if (SegmentName().isEmpty()) {
    // The focus must go to the widget in use, as the other one is hidden.
    QWidget* segment = consultsDbd_ ? static_cast<QWidget*>(cboSegName_) : txtSegName_;
    return editors::ShowValidationError(segment, editors::kSegmentNameIsNull);
  }
  // The key filter admits digits and points one at a time, so text such as 1.2.3 can be typed;
  // only here is the text judged as a whole.
  if (!offset.empty() && !editors::IsUnsignedDecimalText(offset))
    return editors::ShowValidationError(txtOffset_, editors::kOffsetNotANumber);
  if (!length.empty() && !editors::IsUnsignedDecimalText(length))
    return editors::ShowValidationError(txtLength_, editors::kLengthNotANumber);

  // FillRow asks the grid for its current row when it is called, so a new column needs no row
  // number at this point.
  SaveColumnRow([this](grid::GridModel& g) { FillRow(g); });
}

// Writes back the cells LoadRow reads. With the field-name rows hidden, their widgets are empty
// and so are the cells they write.
void frmColumnHSK::FillRow(grid::GridModel& g) const {
  const int row = g.Row();
  auto put = [&](int column, const QString& text) { g.setCell(row, column, text.toStdString()); };
  put(col::kColumnName, txtName_->text());
  put(col::kSegName, SegmentName());
  put(col::kFieldName, FieldName());
  put(col::kRecRefName, txtPCBPrefix_->text());
  put(col::kOffset, txtOffset_->text());
  put(col::kLength, txtLength_->text());
  // Stores the code of the chosen entry and not the text the list displays for it.
  g.setCell(row, col::kNativeDataType, editors::ChosenNativeTypeCode(cboDatatype_));
  frmSQLUsage_->FillRow(g, row);
  g.setCell(row, col::kRemarks, txtRemarks_->StoredText());
}
