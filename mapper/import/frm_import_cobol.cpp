/*
 * Gathers the choices for a copybook import and runs the import, again if need be. BuildControls
 * makes the widgets, then Form_Load fills them and remembers the list window active at that
 * moment; that window's grid supplies the tables, and its current row is the target. ShowModal
 * shows the dialog, takes the choices that cmdImport_Click left in chosen_ once CheckChoices
 * passed them, and calls an importer. A result of -1 ends the loop; any other shows the dialog
 * again with its widgets unchanged. The heading cell of grdFile must hold the path before Import
 * is pressed, since the choices take it from there.
 */
#include "mapper/import/frm_import_cobol.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "mapper/editors/editor_text_box.h"
#include "mapper/import/copybook_import.h"
#include "mapper/import/copybook_line.h"
#include "mapper/import/dbd_window.h"
#include "mapper/import/import_command.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/catalog_types.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/shell_help.h"
#include "mapper/shell/shell_images.h"
#include "mapper/shell/status_display.h"
#include "mapper/writers/row_deletes.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_view.h"

namespace {

namespace cat = repo::catalog;
namespace tables_col = lists::tables_col;

constexpr int kCornerPicture = 39;
constexpr int kCornerPressedPicture = 40;
constexpr int kSegNameLabel = 2259;     // "Seg Name:"
constexpr int kValidationTitle = 2004;  // "Validation Error"
// Nine typed digits give at most 999999999, which still fits a 32-bit int, so WholeOffset can
// convert them without overflow.
constexpr int kOffsetLimit = 9;         // characters of txtOffset
constexpr double kInitialLineWidth = 54;

constexpr char kSegmentNameIsNull[] = "(V0031) Segment Name is Null";
constexpr char kRecordNameIsNull[] = "(V0032) Record Name is Null";
constexpr char kInvalidLine[] =
    "(V0033) The line number for Import is Invalid. The selected line is not a valid Cobol data item.";
constexpr char kIndexWarning[] =
    "(W0018) Deleting columns for the Import will also remove all Columns from defined Indexes. Are you sure "
    "you wish to Continue?";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The catalog types whose import needs a segment name. ShowSourceNameFields and CheckChoices both
// ask this, so the field that is shown is also the one that is checked.
bool NamesSegment(const std::string& type) { return type == cat::kHSK || type == cat::kRBKNep || type == cat::kS2K; }

// The field gets the focus before the message box opens, so the user is back in it when the box
// closes. A null field is for a failure that belongs to no single entry field.
void ShowInvalid(QWidget* field, const char* text) {
  if (field != nullptr) field->setFocus();
  dlg::Dialogs().MessageBox(text, res::LoadResString(kValidationTitle), dlg::Icon::Exclamation, dlg::Buttons::OK);
}

// The whole-number part of the typed offset: "12.5" is 12, "." is 0.
int WholeOffset(const QString& text) {
  const QString whole = text.section(QLatin1Char('.'), 0, 0);
  return whole.isEmpty() ? 0 : whole.toInt();
}

// Hands back the same pointer with its own type, so a widget can be made, named and stored in one
// expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

// Both grids start without rows. BuildControls gives the view a pointer to grdFile_, and Form_Load
// needs the widgets, so the order of the two calls matters.
frmImportCobol::frmImportCobol(QWidget* parent) : QDialog(parent), grdFile_(0, 1), grdSchema_(0, 2) {
  setObjectName(QStringLiteral("frmImportCobol"));
  setModal(true);
  BuildControls();
  Form_Load();
}

// Left to Qt, the view would be deleted as a child in the base class destructor, which runs after
// the member grids are gone.
frmImportCobol::~frmImportCobol() {
  // The view detaches from grdFile when it goes; it must go first.
  delete view_;
  view_ = nullptr;
}

void frmImportCobol::BuildControls() {
  lblTables_ = Named(new QLabel(this), "lblTables");
  cboTables_ = Named(new QComboBox(this), "cboTables");
  lblTables_->setBuddy(cboTables_);

  frmOptions_ = Named(new QGroupBox(this), "frmOptions");
  chkGroup_ = Named(new QCheckBox(frmOptions_), "chkGroup");
  chkSelected_ = Named(new QCheckBox(frmOptions_), "chkSelected");
  frmOCCURS_ = Named(new QGroupBox(frmOptions_), "frmOCCURS");
  optCreateGroup_ = Named(new QRadioButton(frmOCCURS_), "optCreateGroup");
  optExpand_ = Named(new QRadioButton(frmOCCURS_), "optExpand");
  optMapFirst_ = Named(new QRadioButton(frmOCCURS_), "optMapFirst");
  auto* occurs = new QVBoxLayout(frmOCCURS_);
  occurs->addWidget(optCreateGroup_);
  occurs->addWidget(optExpand_);
  occurs->addWidget(optMapFirst_);

  frmExistingColumns_ = Named(new QGroupBox(frmOptions_), "frmExistingColumns");
  chkAppend_ = Named(new QCheckBox(frmExistingColumns_), "chkAppend");
  chkCalculate_ = Named(new QCheckBox(frmExistingColumns_), "chkCalculate");
  lblUseOffset_ = Named(new QLabel(frmExistingColumns_), "lblUseOffset");
  txtOffset_ = Named(new EditorTextBox(frmExistingColumns_), "txtOffset");
  lblUseOffset_->setBuddy(txtOffset_);
  auto* existing = new QGridLayout(frmExistingColumns_);
  existing->addWidget(chkAppend_, 0, 0, 1, 2);
  existing->addWidget(chkCalculate_, 1, 0, 1, 2);
  existing->addWidget(lblUseOffset_, 2, 0);
  existing->addWidget(txtOffset_, 2, 1);

  pnlOther_ = Named(new QGroupBox(frmOptions_), "pnlOther");
  lblReqFld1_ = Named(new QLabel(pnlOther_), "lblReqFld1");
  txtReqFld1_ = Named(new QLineEdit(pnlOther_), "txtReqFld1");
  cboSegName_ = Named(new QComboBox(pnlOther_), "cboSegName");
  cboSegName_->setEditable(true);
  // A typed segment name counts for the import but is not added to the list.
  cboSegName_->setInsertPolicy(QComboBox::NoInsert);
  cboSegName_->hide();
  auto* other = new QHBoxLayout(pnlOther_);
  other->addWidget(lblReqFld1_);
  other->addWidget(txtReqFld1_, 1);
  other->addWidget(cboSegName_, 1);

  auto* options = new QGridLayout(frmOptions_);
  options->addWidget(chkGroup_, 0, 0);
  options->addWidget(chkSelected_, 1, 0);
  options->addWidget(frmOCCURS_, 2, 0);
  options->addWidget(frmExistingColumns_, 0, 1, 3, 1);
  options->addWidget(pnlOther_, 3, 0, 1, 2);

  view_ = Named(new grid::GridView(&grdFile_, this), "grdFile");
  view_->setAccessibleName(QStringLiteral("Copybook lines"));
  view_->setPictureProvider(ToolbarStripCell);
  // The search may find no button, so each use of corner_ is guarded by a null test.
  corner_ = view_->findChild<QAbstractButton*>();
  if (corner_ != nullptr) corner_->setAccessibleName(QStringLiteral("Show the lines alone or with the options"));

  cmdImport_ = Named(new QPushButton(this), "cmdImport");
  cmdImport_->setDefault(true);
  cmdCancel_ = Named(new QPushButton(this), "cmdCancel");

  auto* target = new QHBoxLayout;
  target->addWidget(lblTables_);
  target->addWidget(cboTables_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdImport_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(target);
  layout->addWidget(frmOptions_);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  // Kept because the full view sets the margins to zero and ToggleFullView has to put these back.
  normalMargins_ = layout->contentsMargins();

  setTabOrder(cboTables_, chkGroup_);
  setTabOrder(chkGroup_, chkSelected_);
  setTabOrder(chkSelected_, optCreateGroup_);
  setTabOrder(optCreateGroup_, optExpand_);
  setTabOrder(optExpand_, optMapFirst_);
  setTabOrder(optMapFirst_, chkAppend_);
  setTabOrder(chkAppend_, chkCalculate_);
  setTabOrder(chkCalculate_, txtOffset_);
  setTabOrder(txtOffset_, txtReqFld1_);
  setTabOrder(txtReqFld1_, cboSegName_);
  setTabOrder(cboSegName_, view_);
  setTabOrder(view_, cmdImport_);
  setTabOrder(cmdImport_, cmdCancel_);

  // activated and clicked are sent for user actions, not for setCurrentIndex or setChecked.
  // Form_Load can therefore preset the widgets without running these handlers, and has to set the
  // state of chkCalculate_ itself.
  connect(cboTables_, &QComboBox::activated, this, [this](int index) { cboTables_Click(index); });
  connect(chkAppend_, &QCheckBox::clicked, this, [this] { chkAppend_Click(); });
  connect(cmdImport_, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // The corner cell works as a button: pressed while the pointer holds it
  // down inside, a click toggles the view.
  if (corner_ != nullptr) {
    connect(corner_, &QAbstractButton::pressed, this, [this] { grdFile_.SetCellPicture(0, 0, kCornerPressedPicture); });
    connect(corner_, &QAbstractButton::released, this, [this] { grdFile_.SetCellPicture(0, 0, kCornerPicture); });
  }
  view_->events().Click = [this](int col, int row) {
    if (col == 0 && row == 0) ToggleFullView();
  };
  setProperty("helpContext", static_cast<qlonglong>(kHelpContext));
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [] { glbl_ShowHelpContext(kHelpContext); });
}

void frmImportCobol::Form_Load() {
  glbl_ApplyFont(this);
  setWindowTitle(QStringLiteral("Import COBOL Copybook"));
  lblTables_->setText(QStringLiteral("Import into Table:"));
  frmOptions_->setTitle(QStringLiteral("Import Options"));
  chkGroup_->setText(QStringLiteral("Import Group Level Data Items"));
  chkSelected_->setText(QStringLiteral("Import Selected Structure Only"));
  frmOCCURS_->setTitle(QStringLiteral("Expand OCCURS Clauses"));
  optCreateGroup_->setText(QStringLiteral("Create Record Array"));
  optExpand_->setText(QStringLiteral("Expand each occurrence"));
  optMapFirst_->setText(QStringLiteral("Map first occurrence only"));
  frmExistingColumns_->setTitle(QStringLiteral("Existing Columns"));
  chkAppend_->setText(QStringLiteral("Append to Existing Columns"));
  chkCalculate_->setText(QStringLiteral("Calculate Starting Offset"));
  lblUseOffset_->setText(QStringLiteral("Use Offset:"));
  pnlOther_->setTitle(QStringLiteral("Other Options"));
  cmdImport_->setText(QStringLiteral("Import"));
  cmdCancel_->setText(QStringLiteral("Cancel"));
  txtOffset_->SetKeyFilter(KeyFilter::DigitsPoint);
  txtOffset_->SetTypedLimit(kOffsetLimit);

  // sourceGrid and catalogType go through this index, so it must be set before they are first used
  // below. The dialog stays with this window even if another list becomes active later.
  m_SourceWindowIndex = g_ActiveWindow;
  grdFile_.SetColWidth(0, 3);
  grdFile_.SetRowHeight(0, 14);
  grdFile_.SetCellType(0, 0, grid::CellType::Picture);
  grdFile_.SetCellPicture(0, 0, kCornerPicture);
  grdFile_.SetRow(1);
  grdFile_.SetCol(1);
  grdFile_.SetAction(grid::kActionActiveCell);
  // A line of a copybook whole beside its number, and a dozen lines.
  view_->setMinimumSize(view_->pixelsForWidth(kInitialLineWidth + 3) + view_->verticalScrollBar()->sizeHint().width() +
                            2 * view_->frameWidth(),
                        view_->pixelsForHeight(14 + 12 * grid::GridModel::kDefaultRowHeight));

  if (grid::GridModel* tables = sourceGrid()) {
    // The list, the choice and the import agree on one row.
    if (tables->Row() < 1 && tables->MaxRows() >= 1) {
      tables->SetRow(1);
      tables->SetCol(tables_col::kTableName);
      tables->SetAction(grid::kActionActiveCell);
    }
    // Each grid row gives one entry, in row order, so entry i belongs to row i + 1.
    // cboTables_Click relies on this: the third entry has index 2 and selects row 3.
    for (int r = 1; r <= tables->MaxRows(); ++r) cboTables_->addItem(Q(tables->cell(r, tables_col::kTableName)));
    cboTables_->setCurrentIndex(tables->Row() - 1);
  }

  chkGroup_->setChecked(true);
  chkSelected_->setChecked(false);
  optCreateGroup_->setChecked(true);
  chkAppend_->setChecked(g_ImportIntoColumns != 0);
  chkCalculate_->setChecked(false);
  chkCalculate_->setEnabled(g_ImportIntoColumns != 0);
  ShowSourceNameFields();
  cboTables_->setFocus();
}

grid::GridModel* frmImportCobol::sourceGrid() const { return glbl_ListWindowGrid(m_SourceWindowIndex); }

std::string frmImportCobol::catalogType() const { return glbl_GetCatalogType(m_SourceWindowIndex); }

void frmImportCobol::ShowSourceNameFields() {
  const grid::GridModel* tables = sourceGrid();
  const std::string type = catalogType();
  const std::string leaf = tables != nullptr ? tables->cell(tables->Row(), tables_col::kLeafSegment) : std::string();
  // An IDMS import asks for a record name only while grdSchema_ is empty; once it has rows, the
  // names come from there. That is why this method has to run again after the rows are filled in.
  const bool byName = NamesSegment(type) || (type == cat::kIDMS && grdSchema_.MaxRows() == 0);
  pnlOther_->setVisible(byName);
  // Back to the plain text field first, since an earlier run may have switched to the combo box.
  txtReqFld1_->setVisible(true);
  cboSegName_->setVisible(false);
  lblReqFld1_->setBuddy(txtReqFld1_);
  if (!byName) return;
  lblReqFld1_->setText(NamesSegment(type) ? Q(res::LoadResString(kSegNameLabel)) : QStringLiteral("Rec Name:"));
  txtReqFld1_->setText(Q(leaf));
  // The path can be listed only from a loaded DBD; without one the name is typed into txtReqFld1_.
  if ((type == cat::kHSK || type == cat::kRBKNep) && glbl_LoadedDbd() != nullptr) {
    txtReqFld1_->setVisible(false);
    cboSegName_->setVisible(true);
    lblReqFld1_->setBuddy(cboSegName_);
    ListSegmentPath(leaf);
  }
}

// Climbs from the leaf to its root by searching upwards for each parent. With rows 1 ROOT (parent
// 0), 2 A (parent ROOT), 3 B (parent A) and 4 C (parent A), the leaf C starts at row 4, passes B,
// stops at A, then reaches ROOT at row 1. The list becomes ROOT, A, C.
void frmImportCobol::ListSegmentPath(const std::string& leaf) {
  cboSegName_->clear();
  QStringList path{Q(leaf)};
  const grid::GridModel& segments = glbl_LoadedDbd()->grdDBD();
  int row = dbd::SegmentRow(segments, leaf);
  // Each step moves up at least one row, so that no parent link can loop.
  while (row > 1) {
    const std::string parent = segments.cell(row, dbd::segments_col::kParent);
    if (parent == "0") break;  // a root
    path.prepend(Q(parent));
    // A parent that is not found above runs the search down to row 1, which also ends the outer
    // loop. Its name is already in the path by then.
    do {
      --row;
    } while (row > 1 && segments.cell(row, dbd::segments_col::kName) != parent);
  }
  cboSegName_->addItems(path);
  // Filling an empty combo box makes its first entry current, here the top of the path, so the
  // leaf is put into the edit field afterwards.
  cboSegName_->setEditText(Q(leaf));
}

void frmImportCobol::SetFile(const std::string& path) {
  grdFile_.SetMaxRows(0);
  grdFile_.SetColWidth(1, kInitialLineWidth);
  // The heading is more than a caption: CheckChoices reads the path of the import from this cell.
  grdFile_.setCell(0, 1, path);
  grdFile_.SetColumnLock(1, true);
}

// Goes by the active cell's row, not by a marked range, and parses the line afresh on each call,
// so nothing has to be kept in step when the user moves.
int frmImportCobol::lcl_GetItemLevel() const {
  return copybook::AnalyseCopybookLine(grdFile_.cell(grdFile_.ActiveRow(), 1)).level;
}

std::string frmImportCobol::lcl_GetItemName() const {
  return copybook::AnalyseCopybookLine(grdFile_.cell(grdFile_.ActiveRow(), 1)).name;
}

void frmImportCobol::cboTables_Click(int index) {
  grid::GridModel* tables = sourceGrid();
  if (tables == nullptr || index < 0 || index >= tables->MaxRows()) return;
  // The entry's own row: tables of one name in two owners stay apart.
  tables->SetRow(index + 1);
  // The choice is kept nowhere else: the current row of the Tables grid is the target.
  tables->SetCol(tables_col::kTableName);
  tables->SetAction(grid::kActionActiveCell);
}

void frmImportCobol::chkAppend_Click() { chkCalculate_->setEnabled(chkAppend_->isChecked()); }

void frmImportCobol::ToggleFullView() {
  // Read before the layout changes. A click on the corner may already have made row 0 active, in
  // which case row 1 is used below.
  const int row = grdFile_.ActiveRow();
  fullView_ = !fullView_;
  for (QWidget* w : {static_cast<QWidget*>(lblTables_), static_cast<QWidget*>(cboTables_),
                     static_cast<QWidget*>(frmOptions_), static_cast<QWidget*>(cmdImport_),
                     static_cast<QWidget*>(cmdCancel_)})
    w->setVisible(!fullView_);
  layout()->setContentsMargins(fullView_ ? QMargins() : normalMargins_);
  grdFile_.SetColWidth(1, fullView_ ? kFullViewLineWidth : kLineWidth);
  // The active cell must not stay in the heading row or the number column, because lcl_GetItemName
  // and lcl_GetItemLevel read the line at the active row.
  if (grdFile_.ActiveRow() == 0 || grdFile_.ActiveCol() == 0) {
    grdFile_.SetRow(row >= 1 ? row : 1);
    grdFile_.SetCol(1);
    grdFile_.SetAction(grid::kActionActiveCell);
  }
}

void frmImportCobol::MakeSourceActive() const {
  // Valid slots run from 1 to the slot count. For any other index both globals keep their values.
  if (m_SourceWindowIndex < 1 || m_SourceWindowIndex > glbl_ListWindowSlotCount()) return;
  g_ActiveWindow = m_SourceWindowIndex;
  g_ActiveRepository = g_ListWindowInfo[m_SourceWindowIndex].RepositoryNo;
}

// Checks run in the order name, indexes, selected line, and the first one that fails ends the
// method. No widget's value is changed on the way, so the user can correct one entry and press
// Import again.
std::optional<CopybookImportChoices> frmImportCobol::CheckChoices() {
  CopybookImportChoices c;
  const std::string type = catalogType();
  if (NamesSegment(type)) {
    // isHidden tells whether the combo box itself was hidden by ShowSourceNameFields. isVisible
    // would also be false while an enclosing widget is hidden, as frmOptions_ is in the full view.
    const bool fromList = !cboSegName_->isHidden();
    QWidget* field = fromList ? static_cast<QWidget*>(cboSegName_) : txtReqFld1_;
    c.sourceName = (fromList ? cboSegName_->currentText() : txtReqFld1_->text()).toStdString();
    if (c.sourceName.empty()) {
      ShowInvalid(field, kSegmentNameIsNull);
      return std::nullopt;
    }
  } else if (type == cat::kIDMS && grdSchema_.MaxRows() == 0) {
    c.sourceName = txtReqFld1_->text().toStdString();
    if (c.sourceName.empty()) {
      ShowInvalid(txtReqFld1_, kRecordNameIsNull);
      return std::nullopt;
    }
  }
  // The indexes are counted only when the columns are to be replaced, and the question is asked
  // only when there are some. Any answer but Yes stops the import without a further message.
  if (!chkAppend_->isChecked() && glbl_CountTableIndexes() > 0 &&
      dlg::Dialogs().MessageBox(kIndexWarning, "Index Warning", dlg::Icon::Question, dlg::Buttons::YesNo) !=
          dlg::Answer::Yes)
    return std::nullopt;
  if (chkSelected_->isChecked()) {
    c.selectedName = lcl_GetItemName();
    if (!c.selectedName.empty()) c.selectedLevel = lcl_GetItemLevel();
    // Level 0 must not get through: in the choices it stands for the whole copybook, so a line
    // without a level would import everything instead of one structure.
    if (c.selectedName.empty() || c.selectedLevel == 0) {
      ShowInvalid(nullptr, kInvalidLine);
      return std::nullopt;
    }
  }
  // The flags use -1 for yes and 0 for no, so appending gives replace = 0.
  c.replace = chkAppend_->isChecked() ? 0 : -1;
  c.groupItems = chkGroup_->isChecked() ? -1 : 0;
  // 0 creates a record array, 1 expands each occurrence and 2 maps the first occurrence only.
  c.occursMode = optCreateGroup_->isChecked() ? 0 : optExpand_->isChecked() ? 1 : 2;
  // Calculating wins over a typed offset. Otherwise "12.5" gives 12, and an empty field leaves the
  // default of -1, which differs from a typed 0.
  if (chkCalculate_->isChecked()) c.offsetOption = -2;
  else if (!txtOffset_->text().isEmpty()) c.offsetOption = WholeOffset(txtOffset_->text());
  c.path = grdFile_.cell(0, 1);
  return c;
}

// accept only closes the dialog; the import itself runs in ShowModal once exec has returned. When
// a check fails, chosen_ is empty and the dialog stays open.
void frmImportCobol::cmdImport_Click() {
  MakeSourceActive();
  chosen_ = CheckChoices();
  if (chosen_) accept();
}

void frmImportCobol::cmdCancel_Click() {
  chosen_.reset();
  reject();
}

void frmImportCobol::ShowModal() {
  for (;;) {
    // Choices of an earlier round must go first. Escape closes a QDialog through reject without
    // passing cmdCancel_Click, and old choices would then start the import again.
    chosen_.reset();
    exec();
    if (!chosen_) return;
    glbl_BeginWait();
    // The cast gives null when g_MainForm is null or is no widget, and the activation is then
    // skipped.
    if (auto* frame = dynamic_cast<QWidget*>(g_MainForm)) frame->activateWindow();
    // Lets pending events run, so that windows the closed dialog covered can repaint before the
    // import starts.
    dlg::Dialogs().ProcessEvents();
    // Repeated after the events, which may have changed the active window. FD_ImportCopybook is
    // given neither window nor table, so the globals have to point at the source window.
    MakeSourceActive();
    const CopybookImportChoices& c = *chosen_;
    // The record importer needs both rows in grdSchema_ and a function that was set; if either is
    // missing, the file is imported as one copybook.
    const int result = grdSchema_.MaxRows() > 0 && recordImporter_
                           ? recordImporter_(c)
                           : FD_ImportCopybook(c.path, c.replace, c.offsetOption, c.sourceName, c.selectedLevel,
                                               c.selectedName, 0, c.groupItems, c.occursMode);
    glbl_EndWait();
    if (result == -1) {
      glbl_ShowStatusText("Import complete");
      return;
    }
    // Reached when the import did not complete: the status text is cleared and the loop shows the
    // dialog again.
    glbl_ShowStatusText("");
  }
}
