/*
 * Runs the dialog that creates or changes one index, using the Indexes grid as its record buffer
 * and two small grid models for the table's columns and the chosen members. The constructor builds
 * and wires the widgets and then runs the load step, which copies the parent table's columns first
 * and lays a stored index over them when a row is being updated. Include and Exclude change just
 * the member grid, whose row order is the order of the index columns. cmdOK_Click checks the
 * input, gathers it into an IndexSave and accepts the dialog only once the save has succeeded.
 */
#include "mapper/editors/frm_index.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <unordered_map>
#include <utility>
#include <vector>

#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/index_save.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/record_array_rows.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/sql_literals.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_commands.h"
#include "mapper/shell/list_registry.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_view.h"

namespace col = lists::indexes_col;

namespace {

// grdColumns and grdInclude: a column's Key (hidden) and its name.
constexpr int kMemberKey = 1;
constexpr int kMemberName = 2;

constexpr char kIndexNameIsNull[] = "(V0046) Index Name is Null";
constexpr char kIndexHasNoColumns[] = "(V0047) Index contains no Column definitions";
constexpr char kIndexNameNotUnique[] = "(V0048) Index Name must be Unique";

// Row 0 holds the headings. The key column is hidden but must be filled, because the save takes
// the member ids from it and the load step matches stored members by it.
void SetUpColumnList(grid::GridModel& g) {
  g.SetMaxCols(2);
  g.SetColWidth(0, 3);
  g.SetRowHeight(0, 14);
  g.SetColHidden(kMemberKey, true);
  g.SetColWidth(kMemberName, 25);
  g.setCell(0, kMemberName, "Column Name");
  g.SetColumnCellType(kMemberName, grid::CellType::StaticText);
}

// The grid's current row, shown as its active cell; 0 for none.
void MakeCurrent(grid::GridModel& g, int row) {
  // Row 0 is set as well, which is how an empty grid ends up with no current row; Include and
  // Exclude answer that with a beep. No cell is activated then, since row 0 is the heading.
  g.SetRow(row);
  g.SetCol(kMemberName);
  if (row >= 1) g.SetAction(grid::kActionActiveCell);
}

// After the append the new row is the last, so MaxRows() is its number: with two members present,
// the third lands in row 3.
void AppendMember(grid::GridModel& g, const std::string& key, const std::string& name) {
  lists::AppendGridRow(g);
  g.setCell(g.MaxRows(), kMemberKey, key);
  g.setCell(g.MaxRows(), kMemberName, name);
}

}  // namespace

frmIndex::frmIndex(grid::GridModel& grid, int repository, int windowIndex, QWidget* parent)
    : EditorDialog(grid, repository, "frmIndex", parent),
      windowIndex_(windowIndex),
      grdColumns_(std::make_unique<grid::GridModel>()),
      grdInclude_(std::make_unique<grid::GridModel>()) {
  txtName_ = new EditorTextBox(this);
  cboOwner_ = new OwnerComboBox(this);
  chkUnique_ = new QCheckBox(this);
  frmDatabaseSpecific_ = new QGroupBox(this);
  optDD_ = new QRadioButton(frmDatabaseSpecific_);
  optDS_ = new QRadioButton(frmDatabaseSpecific_);
  lblDDDSName_ = new QLabel(frmDatabaseSpecific_);
  txtDDDSName_ = new EditorTextBox(frmDatabaseSpecific_);
  optDD_->setObjectName(QStringLiteral("optDD"));
  optDS_->setObjectName(QStringLiteral("optDS"));
  lblDDDSName_->setObjectName(QStringLiteral("lblDDDSName"));
  txtDDDSName_->setObjectName(QStringLiteral("txtDDDSName"));
  lblDDDSName_->setBuddy(txtDDDSName_);
  auto* specific = new QGridLayout(frmDatabaseSpecific_);
  specific->addWidget(optDD_, 0, 0);
  specific->addWidget(optDS_, 0, 1);
  specific->addWidget(lblDDDSName_, 1, 0);
  specific->addWidget(txtDDDSName_, 1, 1);
  txtRemarks_ = new RemarksBox(this);

  lblName_ = AddField("lblName", txtName_, "txtName", Qt::AlignLeft);
  lblOwner_ = AddField("lblOwner", cboOwner_, "cboOwner", Qt::AlignLeft);
  AddWideField(chkUnique_, "chkUnique");
  AddWideField(frmDatabaseSpecific_, "frmDatabaseSpecific");
  AddWideField(MakeColumnsPanel(), "pnlColumns");
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");

  // textEdited, clicked and activated are raised by the user's actions and not by setText,
  // setChecked or setCurrentIndex, so these can be connected before the load step without its
  // values counting as changes.
  connect(txtName_, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(txtDDDSName_, &QLineEdit::textEdited, this, [this] { txtDDDSName_Edited(); });
  connect(chkUnique_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  // ownerTag_ is the combo index the load step left, so picking that same owner again does not
  // enable OK.
  connect(cboOwner_, &QComboBox::activated, this, [this](int index) {
    if (index != ownerTag_) EnableOK();
  });
  connect(optDD_, &QRadioButton::clicked, this, [this] { ChooseDDDS(optDD_); });
  connect(optDS_, &QRadioButton::clicked, this, [this] { ChooseDDDS(optDS_); });

  Form_Load();
  // The load step's own text is no change.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
}

// Left to Qt, the views would be deleted as children in the QWidget base destructor, which runs
// after the unique_ptr members have already freed the models.
frmIndex::~frmIndex() {
  // The views detach from their models when they go; they must go first.
  delete grdColumnsView_;
  delete grdIncludeView_;
}

QWidget* frmIndex::MakeColumnsPanel() {
  auto* panel = new QWidget(this);
  lblInclude_ = new QLabel(panel);
  lblInclude_->setObjectName(QStringLiteral("lblInclude"));
  // The view gets a bare pointer to a model the dialog owns. The constructor's initializer list
  // creates both models, so they exist by the time this panel is built.
  grdIncludeView_ = new grid::GridView(grdInclude_.get(), panel);
  grdIncludeView_->setObjectName(QStringLiteral("grdInclude"));
  lblInclude_->setBuddy(grdIncludeView_);
  cmdInclude_ = new QPushButton(QStringLiteral("<-"), panel);
  cmdInclude_->setObjectName(QStringLiteral("cmdInclude"));
  cmdInclude_->setAccessibleName(QStringLiteral("Include"));
  cmdInclude_->setToolTip(QStringLiteral("Include"));
  cmdExclude_ = new QPushButton(QStringLiteral("->"), panel);
  cmdExclude_->setObjectName(QStringLiteral("cmdExclude"));
  cmdExclude_->setAccessibleName(QStringLiteral("Exclude"));
  cmdExclude_->setToolTip(QStringLiteral("Exclude"));
  grdColumnsView_ = new grid::GridView(grdColumns_.get(), panel);
  grdColumnsView_->setObjectName(QStringLiteral("grdColumns"));
  grdColumnsView_->setAccessibleName(QStringLiteral("Columns"));
  grdIncludeView_->setAccessibleName(QStringLiteral("Included Columns"));
  // Tab goes on to the next field; the arrow keys move within a grid.
  for (grid::GridView* view : {grdIncludeView_, grdColumnsView_}) view->setTabKeyNavigation(false);
  // Push buttons in a QDialog are auto-default, so Enter could trigger whichever of these has the
  // focus; switching that off keeps Enter from moving columns.
  for (QPushButton* button : {cmdInclude_, cmdExclude_}) button->setAutoDefault(false);

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdInclude_);
  buttons->addWidget(cmdExclude_);
  buttons->addStretch();
  auto* layout = new QGridLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lblInclude_, 0, 0);
  layout->addWidget(grdIncludeView_, 1, 0);
  layout->addLayout(buttons, 1, 1);
  layout->addWidget(grdColumnsView_, 1, 2);

  connect(cmdInclude_, &QPushButton::clicked, this, [this] { cmdInclude_Click(); });
  connect(cmdExclude_, &QPushButton::clicked, this, [this] { cmdExclude_Click(); });
  // A click or a cursor move makes the row current; a double click on a row
  // includes or excludes it.
  auto wire = [](grid::GridView* view, std::function<void()> onDoubleClick) {
    grid::GridModel& g = *view->gridModel();
    // Row 0 is the heading, so a click there leaves the current row as it was.
    view->events().Click = [&g](int, int row) {
      if (row >= 1) g.SetRow(row);
    };
    view->events().LeaveCell = [&g](int, int, int, int newRow, bool&) {
      if (newRow >= 1) g.SetRow(newRow);
    };
    view->events().DblClick = [&g, onDoubleClick](int, int row) {
      if (row < 1) return;
      g.SetRow(row);
      onDoubleClick();
    };
  };
  // The actions are crossed: a double click among the table's columns includes, one among the
  // members excludes. Both handlers work on the model's current row, which is why the double click
  // sets it before calling them.
  wire(grdColumnsView_, [this] { cmdInclude_Click(); });
  wire(grdIncludeView_, [this] { cmdExclude_Click(); });
  return panel;
}

// The order matters. The catalog type must be known before the widths are computed, the owners
// must be listed before one can be selected, and the table's columns must be in place before the
// index row, because member names are looked up among them.
void frmIndex::Form_Load() {
  glbl_ApplyFont(this);
  lblName_->setText(Res(2258));
  lblOwner_->setText(Res(2277));
  optDS_->setText(Res(2272));
  optDD_->setText(Res(2273));
  chkUnique_->setText(QStringLiteral("Index is Unique"));
  lblInclude_->setText(QStringLiteral("Included Columns"));
  lblRemarks_->setText(Res(2267));
  SetButtonCaptions();
  SetCatalogTypeVariant();
  txtName_->SetTypedLimit(kNameLimit);
  txtDDDSName_->SetKeyFilter(KeyFilter::UpperNoBlank);
  const int charWidth = editors::CharWidth(txtName_);
  txtName_->setMinimumWidth(charWidth * kNameLimit + 16);
  // A dataset name gets room for half its limit, 44 / 2 = 22 characters plus 16 pixels, and longer
  // ones scroll; the HSK prefix gets its full 7.
  txtDDDSName_->setMinimumWidth(charWidth * (ksrf_ ? kDSNameLimit / 2 : kPCBPrefixLimit) + 16);

  cboOwner_->LoadOwners(repository_);
  ownerTag_ = -1;
  SetUpColumnList(*grdColumns_);
  SetUpColumnList(*grdInclude_);
  grdColumnsView_->applyLayout();
  grdIncludeView_->applyLayout();
  LoadTableColumns();

  const int row = grid_.Row();
  // With row 0 the fields stay blank and the table's owner stays proposed; an existing index
  // replaces the proposal with its own owner.
  if (row >= 1) LoadIndexRow(row);
  MakeCurrent(*grdColumns_, grdColumns_->MaxRows() >= 1 ? 1 : 0);
  MakeCurrent(*grdInclude_, grdInclude_->MaxRows() >= 1 ? 1 : 0);
  EndLoad();
}

// Any catalog type other than KSRF is treated as HSK. One text box serves both: as the DD or DS
// name it starts with the limit 44, as the PCB prefix with 7, and the two options are shown for
// KSRF alone.
void frmIndex::SetCatalogTypeVariant() {
  ksrf_ = glbl_GetCatalogType(windowIndex_) == "KSRF";
  frmDatabaseSpecific_->setTitle(Res(ksrf_ ? 2415 : 2416));
  lblDDDSName_->setText(Res(ksrf_ ? 2258 : 2335));
  optDD_->setVisible(ksrf_);
  optDS_->setVisible(ksrf_);
  txtDDDSName_->SetTypedLimit(ksrf_ ? kDSNameLimit : kPCBPrefixLimit);
  helpContext_ = ksrf_ ? kHelpContextKSRF : kHelpContextHSK;
  SetHelpContext(helpContext_);
}

void frmIndex::LoadTableColumns() {
  namespace tables_col = lists::tables_col;
  namespace columns_col = lists::columns_col;
  // Slots count from 1. On this or the next early return the column grid stays empty and no owner
  // is proposed.
  if (windowIndex_ < 1 || windowIndex_ > glbl_ListWindowSlotCount()) return;
  // Taken as a copy, so the parent's index and key stay as read while a window is opened and
  // closed below.
  const ListWindowInfo info = g_ListWindowInfo[windowIndex_];
  grid::GridModel* tables = glbl_ListWindowGrid(info.ParentIndex);
  const int row = glbl_ParentTablesRow(windowIndex_);
  if (tables == nullptr || row == 0) return;
  const int tablesRow = tables->Row();
  const int tablesCol = tables->Col();
  cboOwner_->SelectOwnerById(tables->cell(row, tables_col::kOwnerID));
  ownerTag_ = cboOwner_->currentIndex();

  // The columns as the table's Columns window holds them (its order, saved or
  // not), or as a twin opened for this and closed again reads them.
  const int openBefore = glbl_FindListWindow(kKindColumns, repository_, info.ParentKey);
  const int active = g_ActiveWindow;
  // The opener takes no arguments, so the table is passed through shared state: the active window
  // and the current row of its grid. Both are put back afterwards, along with the column, so the
  // user's place in the Tables window does not move.
  tables->SetRow(row);
  g_ActiveWindow = info.ParentIndex;
  g_OpenHidden = -1;
  glbl_OpenColumnsWindow();
  g_OpenHidden = 0;
  g_ActiveWindow = active;
  tables->SetRow(tablesRow);
  tables->SetCol(tablesCol);
  // Looked up again, because a twin opened just now had no slot when openBefore was read.
  const int columnsIndex = glbl_FindListWindow(kKindColumns, repository_, info.ParentKey);
  grid::GridModel* columns = glbl_ListWindowGrid(columnsIndex);
  if (columns == nullptr) return;

  // Marker rows of record arrays are no columns an index can hold.
  const std::vector<int> rows = editors::NonMarkerRows(*columns, 1, columns->MaxRows());
  // The kept rows close up: if rows 2 and 4 of six are markers, rows 1, 3, 5 and 6 become rows 1
  // to 4 here.
  grdColumns_->SetMaxRows(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    grdColumns_->setCell(static_cast<int>(i) + 1, kMemberKey, columns->cell(rows[i], columns_col::kKey));
    grdColumns_->setCell(static_cast<int>(i) + 1, kMemberName, columns->cell(rows[i], columns_col::kColumnName));
  }
  // A window that was open beforehand is left alone; only the hidden one opened here is closed.
  // This has to come last, since the loop above still reads its grid.
  if (openBefore == 0 && g_ListWindowInfo[columnsIndex].Hidden == -1) g_ListWindows[columnsIndex]->CloseWindow();
}

void frmIndex::LoadIndexRow(int row) {
  txtName_->setText(QString::fromStdString(grid_.cell(row, col::kIndexName)));
  cboOwner_->SelectOwnerById(grid_.cell(row, col::kOwnerID));
  ownerTag_ = cboOwner_->currentIndex();
  chkUnique_->setChecked(grid_.cell(row, col::kIndexUnique) == "Y");
  if (ksrf_) {
    const std::string name = grid_.cell(row, col::kDDDSName);
    txtDDDSName_->setText(QString::fromStdString(name));
    // An empty name leaves both options unchecked and loadedDDDS_ null, whatever the DD/DS cell
    // holds, so choosing either one then counts as a change.
    if (!name.empty()) {
      loadedDDDS_ = grid_.cell(row, col::kDDDS) == "DD" ? optDD_ : optDS_;
      loadedDDDS_->setChecked(true);
      txtDDDSName_->SetTypedLimit(loadedDDDS_ == optDD_ ? kDDNameLimit : kDSNameLimit);
    }
  } else {
    txtDDDSName_->setText(QString::fromStdString(grid_.cell(row, col::kPCBPrefix)));
  }

  std::vector<std::string> memberIds;
  db::DbError error;
  if (!editors::ReadIndexMemberIds(repository_, grid_.cell(row, col::kKey), &memberIds, &error)) {
    // Saving without the stored members would drop them: OK stays refused.
    membersUnread_ = error;
    editors::ShowSaveError(error);
  }
  std::unordered_map<std::string, int> rowOfKey;
  // Filled from the bottom up, so if a key occurred twice the topmost row would win.
  for (int r = grdColumns_->MaxRows(); r >= 1; --r) rowOfKey[grdColumns_->cell(r, kMemberKey)] = r;
  for (const std::string& id : memberIds) {
    const auto found = rowOfKey.find(id);
    if (found == rowOfKey.end()) continue;  // a column no longer there, or a marker row
    AppendMember(*grdInclude_, id, grdColumns_->cell(found->second, kMemberName));
  }
  txtRemarks_->SetStoredText(grid_.cell(row, col::kRemarks));
}

// Going back to the loaded option does not enable OK by itself, but it does not take back what an
// earlier change enabled either.
void frmIndex::ChooseDDDS(QRadioButton* option) {
  option->setChecked(true);
  txtDDDSName_->SetTypedLimit(option == optDD_ ? kDDNameLimit : kDSNameLimit);
  if (option != loadedDDDS_) EnableOK();
}

void frmIndex::txtDDDSName_Edited() {
  // The first character of a name typed before DD or DS is chosen makes it a
  // dataset name.
  if (ksrf_ && !optDD_->isChecked() && !optDS_->isChecked() && !txtDDDSName_->text().isEmpty()) {
    // setChecked raises no clicked signal, so ChooseDDDS does not run and the limit has to be set
    // here.
    optDS_->setChecked(true);
    txtDDDSName_->SetTypedLimit(kDSNameLimit);
  }
  EnableOK();
}

void frmIndex::cmdInclude_Click() {
  grid::GridModel& columns = *grdColumns_;
  grid::GridModel& include = *grdInclude_;
  const int chosen = columns.Row();
  if (chosen < 1 || chosen > columns.MaxRows()) {
    dlg::Dialogs().Beep();
    return;
  }
  // A column included again moves to the end of the index.
  const std::string& name = columns.cell(chosen, kMemberName);
  // The match is by name. Removing the old row before appending keeps each column in the index
  // once: including A again in A, B, C gives B, C, A.
  for (int r = 1; r <= include.MaxRows(); ++r) {
    if (include.cell(r, kMemberName) == name) {
      lists::DeleteGridRow(include, r);
      break;
    }
  }
  AppendMember(include, columns.cell(chosen, kMemberKey), name);
  MakeCurrent(include, include.MaxRows());
  EnableOK();
}

void frmIndex::cmdExclude_Click() {
  grid::GridModel& include = *grdInclude_;
  int row = include.Row();
  if (row < 1 || row > include.MaxRows()) {
    dlg::Dialogs().Beep();
    return;
  }
  lists::DeleteGridRow(include, row);
  // The row below moves up and becomes current. After the last row was removed, the one above
  // takes over: excluding row 3 of 3 gives row 2, and excluding the sole row gives 0.
  if (row > include.MaxRows()) row = include.MaxRows();
  MakeCurrent(include, row);
  EnableOK();
}

void frmIndex::cmdOK_Click() {
  glbl_BeginWait();
  if (membersUnread_) {
    glbl_EndWait();
    return editors::ShowSaveError(membersUnread_);
  }
  // Checked and stored without outer blanks: "  IX1" is the name IX1.
  const std::string name = repo::TrimBlanks(txtName_->text().toStdString());
  if (name.empty()) return editors::ShowValidationError(txtName_, kIndexNameIsNull);
  const int row = grid_.Row();
  // The comparison is exact. An unchanged name skips the count, which would find the index itself,
  // while OLDIX retyped as oldix goes through it.
  if (row < 1 || name != grid_.cell(row, col::kIndexName)) {
    // The name goes into the count as a literal; a quote is refused before.
    if (name.find('\'') != std::string::npos) return editors::ShowValidationError(txtName_, kIndexNameNotUnique);
    bool taken = false;
    db::DbError error;
    if (!editors::IndexNameTaken(repository_, name, &taken, &error)) {
      glbl_EndWait();
      return editors::ShowSaveError(error);
    }
    if (taken) return editors::ShowValidationError(txtName_, kIndexNameNotUnique);
  }
  if (grdInclude_->MaxRows() < 1) return editors::ShowValidationError(txtName_, kIndexHasNoColumns);

  editors::IndexSave save;
  save.repository = repository_;
  save.name = name;
  for (int r = 1; r <= grdInclude_->MaxRows(); ++r) save.memberColumnIds.push_back(grdInclude_->cell(r, kMemberKey));
  const bool create = row < 1;
  // With neither option chosen the value is DD. It is written only for KSRF, so for HSK it has no
  // effect.
  const std::string ddds = optDS_->isChecked() ? "DS" : "DD";
  const std::string dddsName = txtDDDSName_->text().toStdString();
  const std::string remarks = txtRemarks_->StoredText();
  // The row is taken from the grid when the callback runs, not from the variable row, which is 0
  // on a create. The captured locals are held by reference, so the callback is valid only until
  // this method returns.
  save.fillRow = [&](grid::GridModel& g) {
    const int r = g.Row();
    g.setCell(r, col::kIndexName, name);
    // The grid's tag holds the key of the table the indexes belong to; an update leaves the stored
    // table key as it is.
    if (create) g.setCell(r, col::kTableKey, g.Tag());
    editors::WriteOwnerColumns(g, col::kOwnerName, col::kOwnerID, *cboOwner_);
    g.setCell(r, col::kIndexUnique, chkUnique_->isChecked() ? "Y" : "N");
    if (ksrf_) {
      g.setCell(r, col::kDDDS, ddds);
      g.setCell(r, col::kDDDSName, dddsName);
    } else {
      g.setCell(r, col::kPCBPrefix, dddsName);
    }
    g.setCell(r, col::kRemarks, remarks);
  };
  db::DbError error;
  const bool saved = editors::SaveIndexWithMembers(grid_, save, &error);
  glbl_EndWait();
  // On failure the dialog stays open with its input, so the user can correct it or cancel.
  if (!saved) return editors::ShowSaveError(error);
  accept();
}

void frmIndex::reject() { QDialog::reject(); }
