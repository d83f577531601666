/*
 * Edits one table entry whose segments may be picked from a loaded DBD. The catalog type selects a
 * variant, which decides the rows shown, the help topic and whether a DBD is consulted at all.
 * Loading settles that last question once, in consultsDbd_, and from then on the same flag picks
 * between text box and list for showing, loading, checking and saving the segments. OK checks the
 * fields and then lets FillRow write them to the grid row that the shared save provides.
 */
#include "mapper/editors/frm_table_hsk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "mapper/editors/dbd_reference.h"
#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/hsk_fields.h"
#include "mapper/editors/list_combo_box.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/import/dbd_grids.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/writers/row_writers.h"

namespace col = lists::tables_col;

// What differs between catalog types. consultsDbd only permits the use of a DBD; the dialog's
// consultsDbd_ tells whether one was in fact found.
struct frmTableHSK::Variant {
  const char* type;
  long helpContext;
  bool psb;          // the PSB, JOIN PSB and PCB prefix rows
  bool indexRoot;    // the index root row
  bool consultsDbd;  // segments chosen from a loaded DBD
};

namespace {

constexpr char kDbdNameIsNull[] = "(V0010) DBD Name is Null";
constexpr char kDbNameIsNull[] = "(V0011) DB Name is Null";
constexpr char kLeafSegmentIsNull[] = "(V0012) Leaf Segment Name is Null";
constexpr int kDbdNameLabel = 2279;  // "DBD Name:"
constexpr int kDbNameLabel = 2278;   // "DB Name:"

// The last entry serves every type not listed.
const frmTableHSK::Variant kVariants[] = {
    {"HSK", 1036, true, true, true},
    {"RB/K NEP", 1060, false, true, true},
    {"S2K", 1042, false, false, false},
};

// Matches the type exactly, case included: "RB/K NEP" gives help context 1060 with the PSB rows
// hidden, while "hsk" matches nothing and gets the S2K entry. The fallback index is fixed, so a
// new entry placed before S2K has to change it too. The table is static, so the returned reference
// stays valid.
const frmTableHSK::Variant& VariantOf(const std::string& type) {
  for (const auto& v : kVariants) {
    if (type == v.type) return v;
  }
  return kVariants[2];
}

}  // namespace

// variant_ is set in the initializer list because Form_Load reads it, and BuildFields runs first
// because Form_Load uses its widgets.
frmTableHSK::frmTableHSK(grid::GridModel& grid, int repository, const std::string& catalogType, QWidget* parent)
    : EditorDialog(grid, repository, "frmTableHSK", parent), variant_(VariantOf(catalogType)) {
  BuildFields();
  Form_Load();
  // Connected after the load, so that only the user's changes count.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
}

void frmTableHSK::BuildFields() {
  txtName_ = new EditorTextBox(this);
  cboOwner_ = new OwnerComboBox(this);
  txtDBDName_ = new EditorTextBox(this);
  txtRootSeg_ = new EditorTextBox(this);
  cboRootSeg_ = new ListComboBox(this);
  txtLeafSeg_ = new EditorTextBox(this);
  cboLeafSeg_ = new QComboBox(this);
  txtPSBName_ = new EditorTextBox(this);
  txtJOINPSBName_ = new EditorTextBox(this);
  txtPCBPrefix_ = new EditorTextBox(this);
  chkRefOnly_ = new QCheckBox(this);
  txtRemarks_ = new RemarksBox(this);
  // These four sit inside shared panels, and AddField is given only the panel's name, so they are
  // named by hand.
  txtRootSeg_->setObjectName(QStringLiteral("txtRootSeg"));
  cboRootSeg_->setObjectName(QStringLiteral("cboRootSeg"));
  txtLeafSeg_->setObjectName(QStringLiteral("txtLeafSeg"));
  cboLeafSeg_->setObjectName(QStringLiteral("cboLeafSeg"));

  lblName_ = AddField("lblName", txtName_, "txtName", Qt::AlignLeft);
  lblOwner_ = AddField("lblOwner", cboOwner_, "cboOwner", Qt::AlignLeft);
  lblDBDBDName_ = AddField("lblDBDBDName", txtDBDName_, "txtDBDName", Qt::AlignLeft);
  // Text box and list share one place on the form; ShowSegmentLists shows one of the two.
  lblRootSeg_ = AddField("lblRootSeg", editors::SharedPlace(this, txtRootSeg_, cboRootSeg_), "pnlRootSeg");
  lblLeafSeg_ = AddField("lblLeafSeg", editors::SharedPlace(this, txtLeafSeg_, cboLeafSeg_), "pnlLeafSeg");
  lblPSBName_ = AddField("lblPSBName", txtPSBName_, "txtPSBName", Qt::AlignLeft);
  lblJOINPSBName_ = AddField("lblJOINPSBName", txtJOINPSBName_, "txtJOINPSBName", Qt::AlignLeft);
  lblPCBPrefix_ = AddField("lblPCBPrefix", txtPCBPrefix_, "txtPCBPrefix", Qt::AlignLeft);
  AddWideField(chkRefOnly_, "chkRefOnly");
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");

  // Both widgets of each pair are listed, since Qt passes over hidden ones when tabbing.
  SetFieldTabOrder({txtName_, cboOwner_, txtDBDName_, txtRootSeg_, cboRootSeg_, txtLeafSeg_, cboLeafSeg_,
                    txtPSBName_, txtJOINPSBName_, txtPCBPrefix_, chkRefOnly_, txtRemarks_});

  for (EditorTextBox* box :
       {txtName_, txtDBDName_, txtRootSeg_, txtLeafSeg_, txtPSBName_, txtJOINPSBName_, txtPCBPrefix_})
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(chkRefOnly_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  // activated also fires when the user picks the entry already chosen. The tag holds the loaded
  // index, so only a different pick enables OK; a tag of -1 makes any real pick count.
  connect(cboOwner_, &QComboBox::activated, this, [this](int index) {
    if (index != cboOwnerTag_) EnableOK();
  });
  connect(cboRootSeg_, &QComboBox::activated, this, [this](int index) {
    if (index != cboRootSegTag_) EnableOK();
  });
  connect(cboLeafSeg_, &QComboBox::activated, this, [this](int index) { cboLeafSeg_Click(index); });
}

void frmTableHSK::Form_Load() {
  glbl_ApplyFont(this);
  const Variant& v = variant_;
  lblName_->setText(Res(2258));
  lblOwner_->setText(Res(2277));
  lblDBDBDName_->setText(Res(kDbdNameLabel));
  lblRootSeg_->setText(Res(2428));
  lblLeafSeg_->setText(Res(2280));
  lblPSBName_->setText(Res(2429));
  lblJOINPSBName_->setText(Res(2430));
  lblPCBPrefix_->setText(Res(2335));
  lblRemarks_->setText(Res(2267));
  chkRefOnly_->setText(Res(2339));
  SetButtonCaptions();
  SetHelpContext(v.helpContext);

  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  for (EditorTextBox* box : {txtDBDName_, txtRootSeg_, txtLeafSeg_, txtPSBName_, txtJOINPSBName_, txtPCBPrefix_})
    box->SetKeyFilter(KeyFilter::UpperNoBlank);
  for (EditorTextBox* box : {txtRootSeg_, txtPSBName_, txtJOINPSBName_}) box->SetTypedLimit(kSegmentLimit);
  txtPCBPrefix_->SetTypedLimit(kPCBPrefixLimit);

  const int m = editors::CharWidth(this);
  // Integer arithmetic runs left to right, so the product is formed before the division by 3 and
  // little is lost to rounding.
  txtName_->setMinimumWidth(m * kNameLimit * 2 / 3 + 16);
  cboOwner_->setMinimumWidth(m * 8 + 40);
  for (QWidget* w : std::initializer_list<QWidget*>{txtDBDName_, txtRootSeg_, txtLeafSeg_, txtPSBName_,
                                                    txtJOINPSBName_, txtPCBPrefix_})
    w->setMinimumWidth(m * kSegmentLimit + 16);
  for (QComboBox* list : {static_cast<QComboBox*>(cboRootSeg_), cboLeafSeg_}) list->setMinimumWidth(m * 8 + 40);
  txtRemarks_->setMinimumWidth(m * kNameLimit);
  txtRemarks_->setFixedHeight(QFontMetrics(txtRemarks_->font()).lineSpacing() * 4 + 12);

  // The owners must be in the list before LoadRow selects one by its ID.
  cboOwner_->LoadOwners(repository_);
  cboOwnerTag_ = -1;

  // The rows a type never shows take no room.
  for (QWidget* w : std::initializer_list<QWidget*>{lblPSBName_, txtPSBName_, lblJOINPSBName_, txtJOINPSBName_,
                                                    lblPCBPrefix_, txtPCBPrefix_})
    w->setVisible(v.psb);
  lblRootSeg_->setVisible(v.indexRoot);
  // The parent is the shared panel, so hiding it removes the text box and the list together.
  txtRootSeg_->parentWidget()->setVisible(v.indexRoot);

  dbd_ = new editors::DbdReference(this);
  const int row = grid_.Row();
  // A type without DBD use sets the reference aside. An existing row has its stored DBD name
  // checked first, which can affect what Consulted returns; a new row has no name to check.
  if (!v.consultsDbd) {
    dbd_->SetAside();
  } else if (row >= 1) {
    dbd_->CheckTableDbdName(grid_.cell(row, col::kDBDBDName));
  }
  // Null means no DBD is in use, and the segments are then typed by hand.
  const DbdWindow* dbd = dbd_->Consulted();
  consultsDbd_ = dbd != nullptr;
  ShowSegmentLists(consultsDbd_);
  if (dbd != nullptr) {
    // For a new row this is the starting DBD name; for an existing one LoadRow replaces it with
    // the stored name.
    txtDBDName_->setText(QString::fromStdString(dbd->DbdName()));
    std::vector<std::string> segments;
    const grid::GridModel& grdDBD = dbd->grdDBD();
    for (int r = 1; r <= grdDBD.MaxRows(); ++r) segments.push_back(grdDBD.cell(r, dbd::segments_col::kName));
    editors::FillNames(cboRootSeg_, segments);
    editors::FillNames(cboLeafSeg_, segments);
  }
  cboRootSegTag_ = -1;
  cboLeafSegTag_ = -1;

  // Runs after the lists are filled, because the stored segments are looked up in them.
  if (row >= 1) LoadRow(row);
  adjustSize();
  EndLoad();
}

// Swaps the text boxes and the lists as a set. The buddy moves along, so a label's shortcut key
// reaches the widget on view.
void frmTableHSK::ShowSegmentLists(bool lists) {
  txtRootSeg_->setVisible(!lists);
  cboRootSeg_->setVisible(lists);
  txtLeafSeg_->setVisible(!lists);
  cboLeafSeg_->setVisible(lists);
  lblRootSeg_->setBuddy(lists ? static_cast<QWidget*>(cboRootSeg_) : txtRootSeg_);
  lblLeafSeg_->setBuddy(lists ? static_cast<QWidget*>(cboLeafSeg_) : txtLeafSeg_);
}

// Fills the fields from a stored row and records the loaded list indexes as tags. Several columns
// hold something other than their names suggest: the root segment is in kFileName, the PSB name in
// kSchemaName, the JOIN PSB name in kSubschema and the PCB prefix in kRecType. FillRow must use
// the same pairs.
void frmTableHSK::LoadRow(int row) {
  auto text = [&](int column) { return QString::fromStdString(grid_.cell(row, column)); };
  txtName_->setText(text(col::kTableName));
  cboOwner_->SelectOwnerById(grid_.cell(row, col::kOwnerID));
  cboOwnerTag_ = cboOwner_->currentIndex();
  txtDBDName_->setText(text(col::kDBDBDName));
  if (consultsDbd_) {
    // A stored segment the DBD does not list joins the list, so a save keeps it.
    cboRootSegTag_ = editors::ChooseStoredName(cboRootSeg_, grid_.cell(row, col::kFileName));
    cboLeafSegTag_ = editors::ChooseStoredName(cboLeafSeg_, grid_.cell(row, col::kLeafSegment));
  }
  // Shown or not, these load, so a save writes back what the type hides.
  txtRootSeg_->setText(text(col::kFileName));
  txtLeafSeg_->setText(text(col::kLeafSegment));
  txtPSBName_->setText(text(col::kSchemaName));
  txtJOINPSBName_->setText(text(col::kSubschema));
  txtPCBPrefix_->setText(text(col::kRecType));
  txtRemarks_->SetStoredText(grid_.cell(row, col::kTableRemarks));
  // Any value other than exactly "Y", an empty cell included, loads as unchecked and is saved as
  // "N".
  chkRefOnly_->setChecked(grid_.cell(row, col::kRefOnly) == "Y");
}

// The two steps are independent: picking the loaded segment again does not count as a change, yet
// it still supplies a name if the name box has been emptied.
void frmTableHSK::cboLeafSeg_Click(int index) {
  if (index != cboLeafSegTag_) EnableOK();
  if (index < 0 || !txtName_->text().isEmpty()) return;
  // The segment names the new table, under the name's own rules.
  QString name = FilterInsertedText(cboLeafSeg_->itemText(index), KeyFilter::NoBlank, nullptr);
  // setText is not held to the typed limit or the key filter, so both rules are applied by hand
  // here. It does not fire textEdited either, hence the EnableOK below.
  name.truncate(kNameLimit);
  txtName_->setText(name);
  EnableOK();
}

// Reads the widget that LoadRow filled for this mode. With the root row hidden and no DBD in use,
// the text box still holds the stored value, so a save keeps it.
QString frmTableHSK::RootSegment() const {
  return consultsDbd_ ? cboRootSeg_->currentText() : txtRootSeg_->text();
}

QString frmTableHSK::LeafSegment() const {
  return consultsDbd_ ? cboLeafSeg_->currentText() : txtLeafSeg_->text();
}

// Checks run in a fixed order, name, DBD name, leaf segment, uniqueness, and the first failure
// shows its message and ends the attempt. Nothing is written to the grid before all four pass.
void frmTableHSK::cmdOK_Click() {
  glbl_BeginWait();
  const std::string name = txtName_->text().toStdString();
  if (name.empty()) return editors::ShowValidationError(txtName_, editors::kTableNameIsNull);
  if (txtDBDName_->text().isEmpty()) {
    // The caption in force chooses the wording, so the message names the field as the user sees
    // it.
    const bool database = lblDBDBDName_->text() == Res(kDbNameLabel);
    return editors::ShowValidationError(txtDBDName_, database ? kDbNameIsNull : kDbdNameIsNull);
  }
  if (LeafSegment().isEmpty()) {
    // Names the widget on view, as the hidden one of the pair could not take the focus.
    QWidget* leaf = consultsDbd_ ? static_cast<QWidget*>(cboLeafSeg_) : txtLeafSeg_;
    return editors::ShowValidationError(leaf, kLeafSegmentIsNull);
  }
  if (!NameIsUnique(col::kTableName, name)) return editors::ShowValidationError(txtName_, editors::kTableNameNotUnique);

  // The mode is read before the save starts. FillRow gets it as a flag because it uses g.Row() as
  // the row to write, which cannot also signal a create.
  const bool create = grid_.Row() == 0;
  SaveSortedRow(
      name, "Tables", col::kTableNo, [&](grid::GridModel& g) { FillRow(g, create); }, glbl_InsertTableRow,
      glbl_UpdateTableRow);
}

// Writes every field to the current row of the grid it is given, hidden ones included, so values
// the type does not show survive an update.
void frmTableHSK::FillRow(grid::GridModel& g, bool create) const {
  const int row = g.Row();
  auto put = [&](int column, const QString& text) { g.setCell(row, column, text.toStdString()); };
  // A new row takes its database ID from the grid's Tag; an updated row keeps the one it has.
  if (create) g.setCell(row, col::kDBaseID, g.Tag());
  put(col::kTableName, txtName_->text());
  // The owner's name and ID are written together from one list choice, so the two columns agree.
  editors::WriteOwnerColumns(g, col::kOwnerName, col::kOwnerID, *cboOwner_);
  put(col::kDBDBDName, txtDBDName_->text());
  put(col::kFileName, RootSegment());
  put(col::kLeafSegment, LeafSegment());
  put(col::kRecType, txtPCBPrefix_->text());
  put(col::kSchemaName, txtPSBName_->text());
  put(col::kSubschema, txtJOINPSBName_->text());
  g.setCell(row, col::kTableRemarks, txtRemarks_->StoredText());
  g.setCell(row, col::kRefOnly, chkRefOnly_->isChecked() ? "Y" : "N");
}
