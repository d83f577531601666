/*
 * Shows one file or dataset definition from the tables grid as a form and writes the user's
 * changes back to that grid. The table type picks a Variant, whose flags decide which captions,
 * limits and rows the form uses. BuildFields must run before Form_Load, which fills in captions
 * and limits and loads the grid's current row if there is one. Input handlers enable OK and keep
 * the name limit and the catalog field in step with the DS / DD choice. On OK, cmdOK_Click checks
 * the fields in turn and hands FillRow to SaveSortedRow as the callback that writes the row.
 */
#include "mapper/editors/frm_table_ksrf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/file_names.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/writers/row_writers.h"

namespace col = lists::tables_col;

// What sets one table type apart from the others on the form. kVariants fills the fields by
// position, so keep the order here and there the same: two swapped flags would still compile.
struct frmTableKSRF::Variant {
  const char* type;
  long helpContext;
  bool options;       // the DS / DD option buttons
  bool nep;           // NEP captions; a DD name of 7 characters
  bool catalog;       // the catalog field (the LRECL field for SEQUENTIAL NEP)
  bool lrecl;         // the catalog field is the LRECL: 5 digits
  bool recordFormat;  // RECFM and BLKSIZE
  bool recordExit;    // the record exit frame
  int datasetFrameCaption;
};

namespace {

// A literal text, while the messages below are numbers; ShowValidationError is called with either.
constexpr char kDatasetNameIsNull[] = "(V0014) Dataset Name is Null";
constexpr int kCatalogIsNull = 2360;
constexpr int kLreclIsNull = 2361;
constexpr int kBlksizeIsNull = 2362;
constexpr int kRecfmIsNull = 2363;
constexpr int kRecExitMaxLthIsNull = 2374;

constexpr int kDatasetCaption = 2281;  // "Dataset"
constexpr int kFileCaption = 2208;     // "File"

// The first entry serves every type not listed.
const frmTableKSRF::Variant kVariants[] = {
    {"KSRF", 1045, true, false, false, false, false, false, kDatasetCaption},
    {"SEQUENTIAL", 1047, true, false, false, false, false, false, kDatasetCaption},
    {"RMS", 1048, false, false, false, false, false, false, kFileCaption},
    {"KSRF NEP", 1064, true, true, true, false, false, true, kDatasetCaption},
    {"SEQUENTIAL NEP", 1062, true, true, true, true, true, false, kDatasetCaption},
};

// The match is exact and case-sensitive. An unlisted type gets the KSRF entry: DS and DD options,
// but no catalog, record format or record exit. The reference points into a static array, so it
// stays valid after the call.
const frmTableKSRF::Variant& VariantOf(const std::string& type) {
  for (const auto& v : kVariants) {
    if (type == v.type) return v;
  }
  return kVariants[0];
}

// These texts are both the list entries and the stored values. LoadRow looks them up exactly, and
// cmdOK_Click compares against FB and VB, so a changed spelling must be changed there too.
const char* const kRecordFormats[] = {"F", "V", "FB", "VB"};

}  // namespace

frmTableKSRF::frmTableKSRF(grid::GridModel& grid, int repository, const std::string& catalogType, QWidget* parent)
    : EditorDialog(grid, repository, "frmTableKSRF", parent), variant_(VariantOf(catalogType)) {
  BuildFields();
  Form_Load();
  // Connected after the load, so that only the user's changes count.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
}

// Creates every widget whatever the type, and Form_Load then hides the rows the type lacks.
// LoadRow and FillRow can therefore use all the fields without testing for null.
void frmTableKSRF::BuildFields() {
  txtName_ = new EditorTextBox(this);
  cboOwner_ = new OwnerComboBox(this);
  lblName_ = AddField("lblName", txtName_, "txtName", Qt::AlignLeft);
  lblOwner_ = AddField("lblOwner", cboOwner_, "cboOwner", Qt::AlignLeft);

  frmDataset_ = new QGroupBox(this);
  // Sharing frmDataset_ as parent makes the two buttons exclude each other, so checking one in
  // code clears the other.
  optDS_ = new QRadioButton(frmDataset_);
  optDD_ = new QRadioButton(frmDataset_);
  optDS_->setObjectName(QStringLiteral("optDS"));
  optDD_->setObjectName(QStringLiteral("optDD"));
  TabToChosenOption(optDS_, optDD_);
  txtDDDSName_ = new EditorTextBox(frmDataset_);
  lblDDDSName_ = FrameLabel(frmDataset_, "lblDDDSName", txtDDDSName_, "txtDDDSName");
  txtCatalog_ = new EditorTextBox(frmDataset_);
  lblCatalog_ = FrameLabel(frmDataset_, "lblCatalog", txtCatalog_, "txtCatalog");
  cboRECFM_ = new QComboBox(frmDataset_);
  lblRECFM_ = FrameLabel(frmDataset_, "lblRECFM", cboRECFM_, "cboRECFM");
  txtBLKSIZE_ = new EditorTextBox(frmDataset_);
  lblBLKSIZE_ = FrameLabel(frmDataset_, "lblBLKSIZE", txtBLKSIZE_, "txtBLKSIZE");
  auto* dataset = new QGridLayout(frmDataset_);
  auto* options = new QHBoxLayout;
  options->addWidget(optDS_);
  options->addWidget(optDD_);
  options->addStretch();
  dataset->addLayout(options, 0, 1, 1, 3);
  dataset->addWidget(lblDDDSName_, 1, 0);
  dataset->addWidget(txtDDDSName_, 1, 1, 1, 3);
  dataset->addWidget(lblCatalog_, 2, 0);
  dataset->addWidget(txtCatalog_, 2, 1, 1, 3);
  dataset->addWidget(lblRECFM_, 3, 0);
  dataset->addWidget(cboRECFM_, 3, 1);
  dataset->addWidget(lblBLKSIZE_, 3, 2);
  dataset->addWidget(txtBLKSIZE_, 3, 3);
  AddWideField(frmDataset_, "frmDataset");

  frmRecExit_ = new QGroupBox(this);
  txtRecExitName_ = new EditorTextBox(frmRecExit_);
  lblRecExitName_ = FrameLabel(frmRecExit_, "lblRecExitName", txtRecExitName_, "txtRecExitName");
  txtRecExitMaxLth_ = new EditorTextBox(frmRecExit_);
  lblRecExitMaxLth_ = FrameLabel(frmRecExit_, "lblRecExitMaxLth", txtRecExitMaxLth_, "txtRecExitMaxLth");
  auto* recExit = new QGridLayout(frmRecExit_);
  recExit->addWidget(lblRecExitName_, 0, 0);
  recExit->addWidget(txtRecExitName_, 0, 1);
  recExit->addWidget(lblRecExitMaxLth_, 0, 2);
  recExit->addWidget(txtRecExitMaxLth_, 0, 3);
  AddWideField(frmRecExit_, "frmRecExit");

  chkRefOnly_ = new QCheckBox(this);
  AddWideField(chkRefOnly_, "chkRefOnly");
  txtRemarks_ = new RemarksBox(this);
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");

  SetFieldTabOrder({txtName_, cboOwner_, optDS_, optDD_, txtDDDSName_, txtCatalog_, cboRECFM_, txtBLKSIZE_,
                    txtRecExitName_, txtRecExitMaxLth_, chkRefOnly_, txtRemarks_});

  // Qt emits textEdited for user input but not for setText, so filling the boxes in LoadRow does
  // not count as a change.
  for (EditorTextBox* box : {txtName_, txtDDDSName_, txtCatalog_, txtBLKSIZE_, txtRecExitName_, txtRecExitMaxLth_})
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(txtDDDSName_, &QLineEdit::textEdited, this, [this] { txtDDDSName_Edited(); });
  connect(chkRefOnly_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  // Qt emits clicked for the user's click but not for setChecked, so code that checks an option
  // must call its handler itself.
  connect(optDS_, &QRadioButton::clicked, this, [this] { optDS_Click(); });
  connect(optDD_, &QRadioButton::clicked, this, [this] { optDD_Click(); });
  // Qt emits activated even when the user picks the current entry again. Comparing with the loaded
  // index keeps such a pick from enabling OK; with the tag at -1, as for a new row, any entry
  // picked counts.
  connect(cboOwner_, &QComboBox::activated, this, [this](int index) {
    if (index != cboOwnerTag_) EnableOK();
  });
  connect(cboRECFM_, &QComboBox::activated, this, [this](int index) {
    if (index != cboRECFMTag_) EnableOK();
  });
}

void frmTableKSRF::Form_Load() {
  glbl_ApplyFont(this);
  const Variant& v = variant_;
  lblName_->setText(Res(2258));
  lblOwner_->setText(Res(2277));
  lblDDDSName_->setText(Res(2258));
  lblRemarks_->setText(Res(2267));
  chkRefOnly_->setText(Res(2339));
  frmDataset_->setTitle(Res(v.datasetFrameCaption));
  optDS_->setText(Res(v.nep ? 2355 : 2272));
  optDD_->setText(Res(v.nep ? 2356 : 2273));
  lblCatalog_->setText(Res(v.lrecl ? 2357 : 2354));
  lblRECFM_->setText(Res(2359));
  lblBLKSIZE_->setText(Res(2358));
  frmRecExit_->setTitle(Res(2371));
  lblRecExitName_->setText(Res(2372));
  lblRecExitMaxLth_->setText(Res(2373));
  SetButtonCaptions();
  SetHelpContext(v.helpContext);

  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  // The first input chooses DS when neither option is chosen, so a DS name's
  // limit holds until then.
  txtDDDSName_->SetTypedLimit(editors::kDatasetNameLimit);
  txtDDDSName_->SetKeyFilter(KeyFilter::UpperNoBlank);
  // One box serves two purposes: a five-digit record length for SEQUENTIAL NEP, an upper-case
  // catalog name otherwise.
  txtCatalog_->SetTypedLimit(v.lrecl ? kLreclLimit : editors::kDatasetNameLimit);
  txtCatalog_->SetKeyFilter(v.lrecl ? KeyFilter::Digits : KeyFilter::UpperNoBlank);
  txtBLKSIZE_->SetTypedLimit(kLreclLimit);
  txtBLKSIZE_->SetKeyFilter(KeyFilter::Digits);
  txtRecExitName_->SetTypedLimit(kRecExitNameLimit);
  txtRecExitName_->SetKeyFilter(KeyFilter::UpperNoBlank);
  txtRecExitMaxLth_->SetTypedLimit(kLreclLimit);
  txtRecExitMaxLth_->SetKeyFilter(KeyFilter::Digits);

  // Widths scale with the font. The name boxes get room for two thirds of their limit, multiplied
  // before dividing so that the integer division loses little. A digit box at a character width of
  // 8 may grow to 8 * 5 + 16 = 56 pixels.
  const int m = editors::CharWidth(this);
  txtName_->setMinimumWidth(m * kNameLimit * 2 / 3 + 16);
  cboOwner_->setMinimumWidth(m * 8 + 40);
  txtDDDSName_->setMinimumWidth(m * editors::kDatasetNameLimit * 2 / 3 + 16);
  txtRemarks_->setMinimumWidth(m * editors::kDatasetNameLimit * 2 / 3);
  txtRemarks_->setFixedHeight(QFontMetrics(txtRemarks_->font()).lineSpacing() * 4 + 12);
  for (EditorTextBox* digits : {txtBLKSIZE_, txtRecExitMaxLth_}) digits->setMaximumWidth(m * kLreclLimit + 16);

  // The rows a type never shows take no room.
  optDS_->setVisible(v.options);
  optDD_->setVisible(v.options);
  lblCatalog_->setVisible(v.catalog);
  txtCatalog_->setVisible(v.catalog);
  for (QWidget* w : {static_cast<QWidget*>(lblRECFM_), static_cast<QWidget*>(cboRECFM_),
                     static_cast<QWidget*>(lblBLKSIZE_), static_cast<QWidget*>(txtBLKSIZE_)})
    w->setVisible(v.recordFormat);
  frmRecExit_->setVisible(v.recordExit);
  if (v.recordFormat) {
    for (const char* format : kRecordFormats) cboRECFM_->addItem(QString::fromLatin1(format));
    // Adding the first item to an empty combo box selects it. Clearing that makes the user choose,
    // and lets cmdOK_Click recognize a missing format by the index -1.
    cboRECFM_->setCurrentIndex(-1);
  }
  if (v.lrecl) {
    // SEQUENTIAL NEP files are named by DD only.
    optDS_->setEnabled(false);
    optDD_->setChecked(true);
    optDD_Click();
  }

  // The owners must be in the list before LoadRow selects one by ID. The tags are reset first as
  // well, because LoadRow replaces them with the loaded indexes.
  cboOwner_->LoadOwners(repository_);
  cboOwnerTag_ = -1;
  cboRECFMTag_ = -1;
  // Rows count from 1; at row 0 the fields stay empty for a new table.
  if (grid_.Row() >= 1) LoadRow(grid_.Row());
  adjustSize();
  EndLoad();
}

// Fills the fields from a stored row and records the loaded choices in the tags, against which the
// handlers compare later picks.
void frmTableKSRF::LoadRow(int row) {
  txtName_->setText(QString::fromStdString(grid_.cell(row, col::kTableName)));
  cboOwner_->SelectOwnerById(grid_.cell(row, col::kOwnerID));
  cboOwnerTag_ = cboOwner_->currentIndex();
  // Any value other than DD, an empty one included, loads as DS.
  if (grid_.cell(row, col::kNameType) == "DD") {
    optDD_->setChecked(true);
    optDD_Click();
    // From here on, a click on the option that was loaded no longer enables OK by itself.
    optDDTag_ = true;
  } else {
    optDS_->setChecked(true);
    optDS_Click();
    optDSTag_ = true;
  }
  txtDDDSName_->setText(QString::fromStdString(grid_.cell(row, col::kDDDSName)));
  txtRecExitName_->setText(QString::fromStdString(grid_.cell(row, col::kRecExitName)));
  txtRecExitMaxLth_->setText(QString::fromStdString(grid_.cell(row, col::kRecExitMaxLth)));
  txtRemarks_->SetStoredText(grid_.cell(row, col::kTableRemarks));
  chkRefOnly_->setChecked(grid_.cell(row, col::kRefOnly) == "Y");
  // The path, schema and file name columns hold the catalog or LRECL, the BLKSIZE and the RECFM
  // here. The first two are loaded even when their boxes are hidden, so FillRow has their values
  // to write back.
  txtCatalog_->setText(QString::fromStdString(grid_.cell(row, col::kPathName)));
  txtBLKSIZE_->setText(QString::fromStdString(grid_.cell(row, col::kSchemaName)));
  if (variant_.recordFormat) {
    // A stored format outside the list loads as no choice.
    cboRECFM_->setCurrentIndex(cboRECFM_->findText(QString::fromStdString(grid_.cell(row, col::kFileName)),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive));
    // For a stored format that was not found this is -1, so the user's first pick enables OK.
    cboRECFMTag_ = cboRECFM_->currentIndex();
  }
}

// Runs for a click and also when code chooses DS, so the name limit and the catalog field follow
// the option either way.
void frmTableKSRF::optDS_Click() {
  if (!optDSTag_) EnableOK();
  txtDDDSName_->SetTypedLimit(editors::kDatasetNameLimit);
  SetCatalogEnabled(true);
}

void frmTableKSRF::optDD_Click() {
  if (!optDDTag_) EnableOK();
  // In kVariants the catalog flag is set for just the two NEP types, so it selects the shorter NEP
  // limit here. The limit applies to the DS / DD name box, not to the catalog.
  txtDDDSName_->SetTypedLimit(variant_.catalog ? editors::kNepDDNameLimit : editors::kDDNameLimit);
  // A KSRF NEP file named by DD has no catalog.
  SetCatalogEnabled(false);
}

void frmTableKSRF::SetCatalogEnabled(bool enabled) {
  // Only the KSRF NEP catalog follows the options; the LRECL is always asked.
  if (!variant_.catalog || variant_.lrecl) return;
  lblCatalog_->setEnabled(enabled);
  txtCatalog_->setEnabled(enabled);
}

void frmTableKSRF::txtDDDSName_Edited() {
  // Typed, pasted or dropped alike: the first input names a dataset.
  if (optDS_->isChecked() || optDD_->isChecked() || txtDDDSName_->text().isEmpty()) return;
  optDS_->setChecked(true);
  optDS_Click();
}

// Stops at the first check that fails and saves nothing in that case. The uniqueness check comes
// last, after the fields have been checked for missing values.
void frmTableKSRF::cmdOK_Click() {
  glbl_BeginWait();
  const Variant& v = variant_;
  const std::string name = txtName_->text().toStdString();
  if (name.empty()) return editors::ShowValidationError(txtName_, editors::kTableNameIsNull);
  if (txtDDDSName_->text().isEmpty()) return editors::ShowValidationError(txtDDDSName_, kDatasetNameIsNull);
  // A disabled catalog is not asked for, which lets a KSRF NEP file named by DD pass. The LRECL
  // box is never disabled, so SEQUENTIAL NEP has to fill it.
  if (v.catalog && txtCatalog_->isEnabled() && txtCatalog_->text().isEmpty())
    return editors::ShowValidationError(txtCatalog_, v.lrecl ? kLreclIsNull : kCatalogIsNull);
  if (v.recordFormat) {
    if (cboRECFM_->currentIndex() < 0) return editors::ShowValidationError(cboRECFM_, kRecfmIsNull);
    const QString format = cboRECFM_->currentText();
    // Only the blocked formats need a block size: FB with an empty BLKSIZE is refused, while F
    // with an empty one passes.
    if ((format == QLatin1String("FB") || format == QLatin1String("VB")) && txtBLKSIZE_->text().isEmpty())
      return editors::ShowValidationError(txtBLKSIZE_, kBlksizeIsNull);
  }
  // The maximum length is required only together with an exit name; both may stay empty.
  if (v.recordExit && !txtRecExitName_->text().isEmpty() && txtRecExitMaxLth_->text().isEmpty())
    return editors::ShowValidationError(txtRecExitMaxLth_, kRecExitMaxLthIsNull);
  if (!NameIsUnique(col::kTableName, name)) return editors::ShowValidationError(txtName_, editors::kTableNameNotUnique);

  // Read before the save, so it tells whether the form was opened for a new table even if the
  // current row changes afterwards.
  const bool create = grid_.Row() == 0;
  SaveSortedRow(
      name, "Tables", col::kTableNo, [&](grid::GridModel& g) { FillRow(g, create); }, glbl_InsertTableRow,
      glbl_UpdateTableRow);
}

// Writes to the current row of the grid it is handed, not to grid_. LoadRow reads the same
// columns, so a field added to one belongs in the other.
void frmTableKSRF::FillRow(grid::GridModel& g, bool create) const {
  const int row = g.Row();
  auto put = [&](int column, const QString& text) { g.setCell(row, column, text.toStdString()); };
  // A new row takes its database ID from the grid's tag; an existing row keeps the one it has.
  if (create) g.setCell(row, col::kDBaseID, g.Tag());
  put(col::kTableName, txtName_->text());
  editors::WriteOwnerColumns(g, col::kOwnerName, col::kOwnerID, *cboOwner_);
  // One option is checked by now: cmdOK_Click insists on a name, and entering one chooses DS if
  // nothing was chosen. DD therefore means that DD was really selected.
  g.setCell(row, col::kNameType, optDS_->isChecked() ? "DS" : "DD");
  put(col::kDDDSName, txtDDDSName_->text());
  g.setCell(row, col::kTableRemarks, txtRemarks_->StoredText());
  g.setCell(row, col::kRefOnly, chkRefOnly_->isChecked() ? "Y" : "N");
  // A stored catalog longer than the field is cut to it when saved.
  g.setCell(row, col::kPathName, lists::glbl_TruncateName(txtCatalog_->text().toStdString(), txtCatalog_->typedLimit()));
  put(col::kSchemaName, txtBLKSIZE_->text());
  // With no format chosen the current text is empty, and so is the stored value.
  put(col::kFileName, cboRECFM_->currentText());
  put(col::kRecExitName, txtRecExitName_->text());
  put(col::kRecExitMaxLth, txtRecExitMaxLth_->text());
}
