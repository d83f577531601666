/*
 * Edits one row of a Columns grid in a dialog whose lists, captions and visible rows follow the
 * catalog type. The type is turned once into a row of kVariants, and later code asks that row's
 * flags, not the type's name. The constructor builds the widgets and then loads them, and loading_
 * holds back the SQL type signal meanwhile. After that, signal handlers enable OK and keep
 * dependent fields in step. OK checks the fields in a fixed order and passes FillRow to
 * SaveColumnRow, which writes them back. The choice made at load about the index list also decides
 * which cell takes the record length flag.
 */
#include "mapper/editors/frm_column_ksrf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

#include "mapper/datatypes/data_types.h"
#include "mapper/editors/column_fields.h"
#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/file_names.h"
#include "mapper/editors/list_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/editors/sql_type_controls.h"
#include "mapper/editors/sql_usage_frame.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"

namespace col = lists::columns_col;

struct frmColumnKSRF::Variant {
  enum class IndexList { Never, WhenTyped, Always };
  const char* type;
  long helpContext;
  int datamapCaption;
  IndexList indexList;  // WhenTyped: on update, when the column has an index type
  bool flagBox;         // chkUseRecLth
  bool rms;             // its own native types, SQL types without GRAPHIC, FOR BIT DATA
  bool nep;             // NEP option captions; a secondary names its catalog; DD of 7
  bool unsignedPacked;  // "Unsigned Packed Decimal" offered
};

namespace {

using IndexList = frmColumnKSRF::Variant::IndexList;

constexpr char kOffsetIsNull[] = "(V0022) Offset is Null";
constexpr char kDDNameIsNull[] = "(V0024) DD Name is Null";
constexpr char kDatasetNameIsNull[] = "(V0025) Dataset Name is Null";
constexpr int kCatalogIsNull = 2360;
// The mark shares the kIndexType cell with "P" and "S", so reading that cell must tell three
// values apart.
constexpr char kFlagged[] = "U";

// The first entry serves every type not listed.
const frmColumnKSRF::Variant kVariants[] = {
    {"KSRF", 1044, 2328, IndexList::WhenTyped, true, false, false, true},
    {"SEQUENTIAL", 1046, 2330, IndexList::Never, true, false, false, false},
    {"RMS", 1049, 2331, IndexList::Never, true, true, false, false},
    {"KSRF NEP", 1065, 2328, IndexList::Always, false, false, true, false},
    {"SEQUENTIAL NEP", 1063, 2328, IndexList::Never, false, false, false, false},
};

// The whole name is compared, case included, so "KSRF NEP" does not stop at "KSRF". The result
// refers to a static array, which lets the dialog keep a reference for its lifetime.
const frmColumnKSRF::Variant& VariantOf(const std::string& type) {
  for (const auto& v : kVariants) {
    if (type == v.type) return v;
  }
  return kVariants[0];
}

std::vector<NativeType> OfferedNativeTypes(const frmColumnKSRF::Variant& v) {
  if (v.rms) return {{"Character", "C"}, {"Floating Point", "FP"}, {"Integer", "I"}, {"Packed Decimal", "P"}};
  std::vector<NativeType> offered;
  for (const NativeType& type : g_NativeTypes()) {
    if (v.unsignedPacked || type.code != "UP") offered.push_back(type);
  }
  return offered;
}

// REAL is appended after the shared list, so it stands last in the RMS list and out of
// alphabetical order.
std::vector<std::string> OfferedSqlTypes(const frmColumnKSRF::Variant& v) {
  std::vector<std::string> offered = SqlTypesForEditor(!v.rms);
  if (v.rms) offered.push_back("REAL");
  return offered;
}

}  // namespace

frmColumnKSRF::frmColumnKSRF(grid::GridModel& grid, int repository, const std::string& catalogType, QWidget* parent)
    : EditorDialog(grid, repository, "frmColumnKSRF", parent), variant_(VariantOf(catalogType)) {
  BuildFields();
  Form_Load();
  loading_ = false;
  // textChanged also fires for text set by code. Connected before the load, it would report the
  // stored remarks as a change.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
}

QGroupBox* frmColumnKSRF::frmSQLUsage() const { return frmSQLUsage_; }
QComboBox* frmColumnKSRF::cboSQLDatatype() const { return frmSQLUsage_->cboSQLDatatype(); }
EditorTextBox* frmColumnKSRF::txtNullis() const { return frmSQLUsage_->txtNullis(); }
EditorTextBox* frmColumnKSRF::txtConversionExit() const { return frmSQLUsage_->txtConversionExit(); }
QCheckBox* frmColumnKSRF::chkExitActive() const { return frmSQLUsage_->chkExitActive(); }

// Creates every widget for every catalog type, including those the type hides. LoadRow and FillRow
// can therefore use all the pointers without a null check.
void frmColumnKSRF::BuildFields() {
  txtName_ = new EditorTextBox(this);
  lblName_ = AddField("lblName", txtName_, "txtName", Qt::AlignLeft);

  frmDatamap_ = new QGroupBox(this);
  auto* datamap = new QGridLayout(frmDatamap_);
  int row = 0;
  txtOffset_ = new EditorTextBox(frmDatamap_);
  lblOffset_ = AddFrameRow(datamap, row, "lblOffset", txtOffset_, "txtOffset");
  txtLength_ = new EditorTextBox(frmDatamap_);
  lblLength_ = AddFrameRow(datamap, row, "lblLength", txtLength_, "txtLength");
  cboDatatype_ = new ListComboBox(frmDatamap_);
  lblDatatype_ = AddFrameRow(datamap, row, "lblDatatype", cboDatatype_, "cboDatatype");
  cboIndex_ = new ListComboBox(frmDatamap_);
  lblIndex_ = AddFrameRow(datamap, row, "lblIndex", cboIndex_, "cboIndex");
  optDS_ = new QRadioButton(frmDatamap_);
  optDD_ = new QRadioButton(frmDatamap_);
  optDS_->setObjectName(QStringLiteral("optDS"));
  optDD_->setObjectName(QStringLiteral("optDD"));
  TabToChosenOption(optDS_, optDD_);
  auto* options = new QHBoxLayout;
  options->addWidget(optDS_);
  options->addWidget(optDD_);
  options->addStretch();
  // The two buttons share one grid row that is laid out by hand, so the row counter has to be
  // advanced here for the name below them.
  datamap->addLayout(options, row++, 1);
  txtDSName_ = new EditorTextBox(frmDatamap_);
  lblDSName_ = AddFrameRow(datamap, row, "lblDSName", txtDSName_, "txtDSName");
  txtCatalog_ = new EditorTextBox(frmDatamap_);
  lblCatalog_ = AddFrameRow(datamap, row, "lblCatalog", txtCatalog_, "txtCatalog");
  AddWideField(frmDatamap_, "frmDatamap");

  // The box must exist before the frame, whose constructor takes it. The dialog still sets its
  // caption, visibility and state itself.
  chkUseRecLth_ = new QCheckBox(this);
  chkUseRecLth_->setObjectName(QStringLiteral("chkUseRecLth"));
  frmSQLUsage_ = new editors::SqlUsageFrame(this, chkUseRecLth_);
  AddWideField(frmSQLUsage_, "frmSQLUsage");

  txtRemarks_ = new RemarksBox(this);
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");

  SetFieldTabOrder({txtName_, txtOffset_, txtLength_, cboDatatype_, cboIndex_, optDS_, optDD_, txtDSName_,
                    txtCatalog_, cboSQLDatatype(), chkUseRecLth_, txtNullis(), txtConversionExit(), chkExitActive(),
                    txtRemarks_});

  // textEdited fires for the user's edits but not for setText, so filling the boxes in LoadRow
  // does not count as a change.
  for (EditorTextBox* box : {txtName_, txtOffset_, txtLength_, txtDSName_, txtCatalog_})
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(txtOffset_, &QLineEdit::textEdited, this, [this] { lcl_EnableUseRecLength(); });
  connect(chkUseRecLth_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  connect(frmSQLUsage_, &editors::SqlUsageFrame::changed, this, [this] { EnableOK(); });
  // activated fires even when the current entry is chosen again, which is why both list handlers
  // compare the index with the one noted at load.
  connect(cboDatatype_, &QComboBox::activated, this, [this](int index) { cboDatatype_Click(index); });
  connect(cboIndex_, &QComboBox::activated, this, [this](int index) { cboIndex_Click(index); });
  connect(optDS_, &QRadioButton::clicked, this, [this] { optDS_Click(); });
  connect(optDD_, &QRadioButton::clicked, this, [this] { optDD_Click(); });
  // Typed, chosen or set from the native type alike.
  connect(cboSQLDatatype(), &QComboBox::currentTextChanged, this, [this] {
    // During the load the rule waits for the last line of LoadRow, when the offset and the SQL
    // type are both in place.
    if (!loading_) lcl_EnableUseRecLength();
  });
}

void frmColumnKSRF::Form_Load() {
  glbl_ApplyFont(this);
  const Variant& v = variant_;
  lblName_->setText(Res(2258));
  lblOffset_->setText(Res(2261));
  lblLength_->setText(Res(2262));
  lblDatatype_->setText(Res(2263));
  lblIndex_->setText(Res(2271));
  optDS_->setText(Res(v.nep ? 2355 : 2272));
  optDD_->setText(Res(v.nep ? 2356 : 2273));
  lblDSName_->setText(Res(2275));
  lblCatalog_->setText(Res(2354));
  chkUseRecLth_->setText(v.rms ? QStringLiteral("FOR BIT DATA") : Res(2276));
  lblRemarks_->setText(Res(2267));
  frmDatamap_->setTitle(Res(v.datamapCaption));
  SetButtonCaptions();
  SetHelpContext(v.helpContext);

  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  txtOffset_->SetKeyFilter(KeyFilter::DigitsPoint);
  txtLength_->SetKeyFilter(KeyFilter::DigitsPoint);
  txtDSName_->SetTypedLimit(editors::kDatasetNameLimit);
  txtDSName_->SetKeyFilter(KeyFilter::UpperNoBlank);
  txtCatalog_->SetTypedLimit(editors::kDatasetNameLimit);
  txtCatalog_->SetKeyFilter(KeyFilter::UpperNoBlank);

  const int m = editors::CharWidth(this);
  // The box shows about two thirds of the limit and scrolls for the rest. With m = 9 that is 9 *
  // 18 * 2 / 3 + 16 = 124 pixels; multiplying first keeps the integer division from losing width.
  txtName_->setMinimumWidth(m * kNameLimit * 2 / 3 + 16);
  for (EditorTextBox* number : {txtOffset_, txtLength_}) number->setMinimumWidth(m * 6 + 16);
  txtDSName_->setMinimumWidth(m * editors::kDatasetNameLimit * 2 / 3 + 16);
  txtCatalog_->setMinimumWidth(m * editors::kDatasetNameLimit * 2 / 3 + 16);
  txtRemarks_->setMinimumWidth(m * editors::kDatasetNameLimit * 2 / 3);
  txtRemarks_->setFixedHeight(QFontMetrics(txtRemarks_->font()).lineSpacing() * 4 + 12);

  frmSQLUsage_->Prepare(OfferedSqlTypes(v));
  editors::FillNativeTypeList(cboDatatype_, OfferedNativeTypes(v));
  cboDatatypeTag_ = -1;

  const int row = grid_.Row();
  // Settled once per opening and not changed when the user clears the index type, because FillRow
  // uses it to place the flag. A stored "U" counts as non-empty, so such a KSRF column shows the
  // list as well. The row test comes first so that no cell is read when creating.
  indexShown_ = v.indexList == IndexList::Always ||
                (v.indexList == IndexList::WhenTyped && row >= 1 && !grid_.cell(row, col::kIndexType).empty());
  if (indexShown_) {
    // The order must match kNoIndex, kPrimary and kSecondary, since the code compares list
    // positions. Adding the first item to an empty combo box selects it, hence the reset to -1
    // afterwards.
    for (const char* entry : {"(None)", "Primary", "Secondary"}) cboIndex_->addItem(QString::fromLatin1(entry));
    cboIndex_->setCurrentIndex(-1);
    cboIndexTag_ = -1;
  }
  // Rows a dialog never shows take no room; the secondary's rows keep theirs
  // while hidden, so the dialog does not jump as the index type changes.
  lblIndex_->setVisible(indexShown_);
  cboIndex_->setVisible(indexShown_);
  for (QWidget* w : std::initializer_list<QWidget*>{optDS_, optDD_, lblDSName_, txtDSName_, lblCatalog_, txtCatalog_}) {
    QSizePolicy policy = w->sizePolicy();
    // With KSRF and an index list, the options and the name keep their room but the catalog does
    // not. With KSRF NEP all six widgets keep it, and with the other types none does.
    policy.setRetainSizeWhenHidden(indexShown_ && (v.nep || (w != lblCatalog_ && w != txtCatalog_)));
    w->setSizePolicy(policy);
  }
  ShowSecondaryRows(false);
  chkUseRecLth_->setVisible(v.flagBox);

  // Row 0 loads nothing: the fields stay empty and the flag box stays enabled, which agrees with
  // its rule for an empty offset and SQL type.
  if (row >= 1) LoadRow(row);
  adjustSize();
  EndLoad();
}

void frmColumnKSRF::LoadRow(int row) {
  auto text = [&](int column) { return QString::fromStdString(grid_.cell(row, column)); };
  txtName_->setText(text(col::kColumnName));
  txtOffset_->setText(text(col::kOffset));
  txtLength_->setText(text(col::kLength));
  // A stored code this list does not offer joins it, so a save keeps it.
  cboDatatypeTag_ = editors::SelectNativeTypeCode(cboDatatype_, grid_.cell(row, col::kNativeDataType));

  const std::string indexType = grid_.cell(row, col::kIndexType);
  if (indexShown_) {
    if (indexType == "P") cboIndex_->setCurrentIndex(kPrimary);
    // Checking a button by code emits no clicked signal, so ApplyOption is called by hand. If the
    // cell holds neither "DS" nor "DD", no button is checked and the dataset label and limit from
    // Form_Load remain.
    if (indexType == "S") {
      cboIndex_->setCurrentIndex(kSecondary);
      ShowSecondaryRows(true);
      const std::string dd = grid_.cell(row, col::kDDDS);
      if (dd == "DS") {
        optDS_->setChecked(true);
        ApplyOption(true);
      } else if (dd == "DD") {
        optDD_->setChecked(true);
        ApplyOption(false);
      }
    }
    cboIndexTag_ = cboIndex_->currentIndex();
  }
  const bool flagIn12 = grid_.cell(row, col::kRecRefName) == kFlagged;
  const bool flagIn15 = indexType == kFlagged;
  // Each kind of index list reads the flag from where its own saves put it. A KSRF column may have
  // been saved with or without the list, so both cells count; "U" in the index cell alone is
  // enough.
  if (variant_.indexList == IndexList::WhenTyped) {
    chkUseRecLth_->setChecked(flagIn12 || flagIn15);
  } else if (variant_.indexList == IndexList::Always) {
    chkUseRecLth_->setChecked(flagIn12);
  } else {
    chkUseRecLth_->setChecked(flagIn15);
  }

  // Shown or not, these load, so a save writes back what it does not show.
  txtDSName_->setText(text(col::kDDDSName));
  txtCatalog_->setText(text(col::kFieldName));
  frmSQLUsage_->LoadRow(grid_, row);
  txtRemarks_->SetStoredText(grid_.cell(row, col::kRemarks));
  // Must follow the offset and the SQL type. A flagged SEQUENTIAL column with offset 10 opens with
  // the box unchecked and disabled.
  lcl_EnableUseRecLength();
}

// Changes visibility only. The option, name and catalog keep their contents while hidden, and
// FillRow still writes them.
void frmColumnKSRF::ShowSecondaryRows(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{optDS_, optDD_, lblDSName_, txtDSName_}) w->setVisible(shown);
  lblCatalog_->setVisible(shown && variant_.nep);
  txtCatalog_->setVisible(shown && variant_.nep);
}

bool frmColumnKSRF::SecondaryChosen() const { return indexShown_ && cboIndex_->currentIndex() == kSecondary; }

void frmColumnKSRF::cboIndex_Click(int index) {
  if (index != cboIndexTag_) EnableOK();
  const bool secondary = index == kSecondary;
  ShowSecondaryRows(secondary);
  if (!secondary) return;
  // On the first choice of Secondary the dataset option is taken, so that a secondary is saved
  // with an option. An option checked earlier stays. The extra EnableOK covers a stored secondary
  // without an option, where the list index itself has not changed.
  if (!optDS_->isChecked() && !optDD_->isChecked()) {
    optDS_->setChecked(true);
    EnableOK();
  }
  ApplyOption(optDS_->isChecked());
}

void frmColumnKSRF::cboDatatype_Click(int index) {
  if (index != cboDatatypeTag_) EnableOK();
  // EnableOK has to run first, because its result is tested here. Choosing the loaded type again
  // in an untouched dialog leaves OK disabled and so keeps the stored SQL type.
  if (cmdOK()->isEnabled()) glbl_SetDefaultSqlDatatype(this);
}

void frmColumnKSRF::optDS_Click() {
  EnableOK();
  ApplyOption(true);
}

void frmColumnKSRF::optDD_Click() {
  EnableOK();
  ApplyOption(false);
}

void frmColumnKSRF::ApplyOption(bool dataset) {
  lblDSName_->setText(Res(dataset ? 2275 : 2274));
  txtDSName_->SetTypedLimit(dataset ? editors::kDatasetNameLimit : (variant_.nep ? editors::kNepDDNameLimit : editors::kDDNameLimit));
  // A KSRF NEP alternate index named by DD has no catalog.
  if (variant_.nep) {
    lblCatalog_->setEnabled(dataset);
    txtCatalog_->setEnabled(dataset);
  }
}

void frmColumnKSRF::lcl_EnableUseRecLength() {
  // Types without the box leave early, so a flag loaded into the hidden box survives to the save.
  if (!variant_.flagBox) return;
  bool allowed = true;
  if (!variant_.rms) {
    const QString offset = txtOffset_->text();
    const QString sqlType = cboSQLDatatype()->currentText();
    // The offset is compared as text, so "00" or "0.0" does not pass. The type match is
    // case-sensitive and finds the word anywhere: "LONG VARCHAR" passes, "varchar(8)" does not.
    allowed = (offset.isEmpty() || offset == QLatin1String("0")) &&
              (sqlType.isEmpty() || sqlType.contains(QLatin1String("VARCHAR")) ||
               sqlType.contains(QLatin1String("VARGRAPHIC")));
  }
  // The earlier state is not remembered. Going from offset 0 to 10 and back enables the box again
  // but leaves it unchecked.
  if (!allowed) chkUseRecLth_->setChecked(false);
  chkUseRecLth_->setEnabled(allowed);
}

// The first failing check ends the attempt, from top to bottom of the dialog. After the wait
// begins, every path leaves through ShowValidationError or SaveColumnRow, so a new check should do
// the same.
void frmColumnKSRF::cmdOK_Click() {
  glbl_BeginWait();
  const std::string offset = txtOffset_->text().toStdString();
  const std::string length = txtLength_->text().toStdString();
  if (txtName_->text().isEmpty()) return editors::ShowValidationError(txtName_, editors::kColumnNameIsNull);
  if (offset.empty()) return editors::ShowValidationError(txtOffset_, kOffsetIsNull);
  // The key filter admits digits and points one by one, so "." and "1.2.3" can be typed and are
  // refused only here.
  if (!editors::IsUnsignedDecimalText(offset))
    return editors::ShowValidationError(txtOffset_, editors::kOffsetNotANumber);
  if (length.empty()) return editors::ShowValidationError(txtLength_, editors::kLengthIsNull);
  if (!editors::IsUnsignedDecimalText(length))
    return editors::ShowValidationError(txtLength_, editors::kLengthNotANumber);
  if (SecondaryChosen() && txtDSName_->text().isEmpty()) {
    if (optDD_->isChecked()) return editors::ShowValidationError(txtDSName_, kDDNameIsNull);
    return editors::ShowValidationError(txtDSName_, kDatasetNameIsNull, editors::BeepAt::AfterBox);
  }
  if (SecondaryChosen() && variant_.nep && txtCatalog_->isEnabled() && txtCatalog_->text().isEmpty())
    return editors::ShowValidationError(txtCatalog_, kCatalogIsNull);

  SaveColumnRow([this](grid::GridModel& g) { FillRow(g); });
}

// Takes the row from the grid it is given, so SaveColumnRow decides which row is filled.
void frmColumnKSRF::FillRow(grid::GridModel& g) const {
  const int row = g.Row();
  auto put = [&](int column, const QString& text) { g.setCell(row, column, text.toStdString()); };
  put(col::kColumnName, txtName_->text());
  put(col::kOffset, txtOffset_->text());
  put(col::kLength, txtLength_->text());
  g.setCell(row, col::kNativeDataType, editors::ChosenNativeTypeCode(cboDatatype_));
  // The flag goes to column 12 beside an index type, else to column 15.
  const char* flag = chkUseRecLth_->isChecked() ? kFlagged : "";
  // With the list shown, both cells are rewritten. A column that held "U" as its index type and
  // gets no index choice ends with an empty index cell and "U" in kRecRefName.
  if (indexShown_) {
    const int index = cboIndex_->currentIndex();
    g.setCell(row, col::kIndexType, index == kPrimary ? "P" : index == kSecondary ? "S" : "");
    g.setCell(row, col::kRecRefName, flag);
  } else {
    g.setCell(row, col::kIndexType, flag);
    g.setCell(row, col::kRecRefName, "");
  }
  // With neither button checked the cell is not written, so a primary column keeps the "DD" it was
  // stored with.
  if (optDS_->isChecked()) {
    g.setCell(row, col::kDDDS, "DS");
  } else if (optDD_->isChecked()) {
    g.setCell(row, col::kDDDS, "DD");
  }
  put(col::kDDDSName, txtDSName_->text());
  g.setCell(row, col::kFieldName, lists::glbl_TruncateName(txtCatalog_->text().toStdString(), editors::kDatasetNameLimit));
  frmSQLUsage_->FillRow(g, row);
  g.setCell(row, col::kRemarks, txtRemarks_->StoredText());
}
