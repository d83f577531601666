/*
 * Builds the dialog's controls, fills them from the grid's current row, checks the input and
 * stores the result. The constructor runs building and loading in that order, and loading first
 * settles which schema, if any, the dialog uses, because the record control, the move tools and
 * the choices in the path cells depend on it. User edits reach EnableOK through the connected
 * signals, while edits in the path grid also go to path_, which does the work on the steps. A step
 * just added stays pending until something is typed in it, and leaving its row, a tool click or OK
 * drops it. OK validates in a fixed order and then hands SaveSortedRow two functions, one that
 * fills the grid row and one that writes steps and row in one transaction.
 */
#include "mapper/editors/frm_table_idms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "mapper/editors/column_fields.h"
#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/schema_reference.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/shell_images.h"
#include "mapper/writers/repository_transaction.h"
#include "mapper/writers/row_writers.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_view.h"

namespace col = lists::tables_col;
namespace path_col = editors::idms::path_col;

namespace {

// Shown by cmdOK_Click for the first check that fails. The tests compare these texts letter for
// letter, so a changed wording has to be changed there too.
constexpr char kSchemaNull[] = "(V0007) Schema Name is Null";
constexpr char kSubschemaNull[] = "(V0008) Subschema Name is Null";
constexpr char kVersionNull[] = "(V0009) Version Number is Null";
constexpr char kVersionInvalid[] = "(V0049) Version Number is not a valid number";
constexpr char kRecordNull[] = "(V0015) Record Name is Null";
constexpr char kSetNameNull[] = "(V0028) Set Name is Null";
constexpr char kSetRecordNull[] = "(V0029) Set Record Name Name is Null";

constexpr char kSchemaMismatch[] =
    "(W0004) Table Schema name does not match the loaded schema.\n\nLoaded Schema information WILL NOT be used!";
constexpr char kSchemaMismatchTitle[] = "Schema Mismatch";

// Up images of the path tools in the tool-bar strip; the pressed image is the next cell.
constexpr int kToolCells[] = {15, 18, 21, 24};
// Indexed by the Tool enum, as kToolCells is, so the entries of both arrays must keep the order
// add, delete, up, down. Each text serves as tooltip and as accessible name.
const char* const kToolNames[] = {"Add a step", "Delete the step", "Move the step up", "Move the step down"};

// The upper-case, blank-refusing text part of the record combo box.
QComboBox* NewRecordCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  // Return in the text part would otherwise add the typed record to the list of schema records.
  combo->setInsertPolicy(QComboBox::NoInsert);
  auto* text = new EditorTextBox(combo);
  text->SetKeyFilter(KeyFilter::UpperNoBlank);
  combo->setLineEdit(text);
  // Qt gives an editable combo box a default completer together with its line edit, so it is
  // removed after setLineEdit. With it, typing a record would be completed to a similar one from
  // the list.
  combo->setCompleter(nullptr);
  return combo;
}

}  // namespace

frmTableIDMS::frmTableIDMS(grid::GridModel& grid, int repository, QWidget* parent)
    : EditorDialog(grid, repository, "frmTableIDMS", parent) {
  // The controls come first because loading writes into them.
  BuildControls();
  Form_Load();
}

// Creates both record controls whatever the schema, since that is not known yet; Form_Load shows
// one of them and hides the other.
void frmTableIDMS::BuildControls() {
  txtName_ = new EditorTextBox(this);
  cboOwner_ = new OwnerComboBox(this);
  txtSchema_ = new EditorTextBox(this);
  txtSubschema_ = new EditorTextBox(this);
  txtVersion_ = new EditorTextBox(this);
  AddField("lblName", txtName_, "txtName", Qt::AlignLeft)->setText(Res(2258));
  AddField("lblOwner", cboOwner_, "cboOwner", Qt::AlignLeft)->setText(Res(2277));
  AddField("lblSchemaName", txtSchema_, "txtSchema", Qt::AlignLeft)->setText(QStringLiteral("Schema Name:"));
  AddField("lblSubschemaName", txtSubschema_, "txtSubschema", Qt::AlignLeft)
      ->setText(QStringLiteral("Subschema Name:"));
  AddField("lblSchemaVersion", txtVersion_, "txtVersion", Qt::AlignLeft)->setText(QStringLiteral("Schema Version:"));

  frmPath_ = new QGroupBox(QStringLiteral("Path Information"), this);
  auto* path = new QGridLayout(frmPath_);
  lblRecordName_ = new QLabel(QStringLiteral("Record Name:"), frmPath_);
  lblRecordName_->setObjectName(QStringLiteral("lblRecordName"));
  pnlRecord_ = new QWidget(frmPath_);
  pnlRecord_->setObjectName(QStringLiteral("pnlRecord"));
  txtRecord_ = new EditorTextBox(pnlRecord_);
  txtRecord_->setObjectName(QStringLiteral("txtRecord"));
  (new QHBoxLayout(pnlRecord_))->addWidget(txtRecord_);
  pnlRecord_->layout()->setContentsMargins(0, 0, 0, 0);
  cboRecord_ = NewRecordCombo(frmPath_);
  cboRecord_->setObjectName(QStringLiteral("cboRecord"));
  auto* lblAlias = new QLabel(QStringLiteral("Alias Name:"), frmPath_);
  lblAlias->setObjectName(QStringLiteral("lblAliasName"));
  txtAlias_ = new EditorTextBox(frmPath_);
  txtAlias_->setObjectName(QStringLiteral("txtAlias"));
  lblAlias->setBuddy(txtAlias_);
  auto* lblAddlRecs = new QLabel(QStringLiteral("Add'l Recs"), frmPath_);
  lblAddlRecs->setObjectName(QStringLiteral("lblAddlRecs"));
  grdSets_ = new grid::GridView(&pathGrid_, frmPath_);
  grdSets_->setObjectName(QStringLiteral("grdSets"));
  grdSets_->setAccessibleName(QStringLiteral("Add'l Recs"));
  lblAddlRecs->setBuddy(grdSets_);
  auto* tools = new QHBoxLayout;
  tools->setSpacing(0);
  for (int i = 0; i < 4; ++i) {
    auto* tool = new QToolButton(frmPath_);
    tool->setObjectName(QStringLiteral("picTool%1").arg(i));
    tool->setAccessibleName(QString::fromLatin1(kToolNames[i]));
    tool->setToolTip(QString::fromLatin1(kToolNames[i]));
    // A tool button takes focus by Tab alone by default. With click focus a mouse press pulls the
    // focus out of the path grid, which is what eventFilter and grdSets_LeaveCell watch for.
    tool->setFocusPolicy(Qt::StrongFocus);
    tool->setAutoRaise(true);
    const QPixmap up = ToolbarStripCell(kToolCells[i]);
    // The pressed image follows its up image in the strip: the delete tool has cell 18 for up and
    // 19 for pressed.
    const QPixmap down = ToolbarStripCell(kToolCells[i] + 1);
    tool->setIcon(up);
    tool->setIconSize(up.size());
    connect(tool, &QToolButton::pressed, tool, [tool, down] { tool->setIcon(down); });
    connect(tool, &QToolButton::released, tool, [tool, up] { tool->setIcon(up); });
    connect(tool, &QToolButton::clicked, this, [this, i] { picTool_Click(i); });
    tool->installEventFilter(this);
    tools->addWidget(tool);
    picTool_[static_cast<size_t>(i)] = tool;
  }
  tools->addStretch();
  path->addWidget(lblRecordName_, 0, 0);
  path->addWidget(pnlRecord_, 0, 1);
  // Shares cell (0, 1) with pnlRecord_; this works because Form_Load leaves just one of the two
  // visible.
  path->addWidget(cboRecord_, 0, 1);
  path->addWidget(lblAlias, 1, 0);
  path->addWidget(txtAlias_, 1, 1);
  path->addWidget(lblAddlRecs, 2, 0);
  path->addLayout(tools, 2, 1);
  path->addWidget(grdSets_, 3, 0, 1, 2);
  AddWideField(frmPath_, "frmPath");

  txtRemarks_ = new RemarksBox(this);
  AddField("lblRemarks", txtRemarks_, "txtRemarks")->setText(Res(2267));
  chkRefOnly_ = new QCheckBox(Res(2339), this);
  AddWideField(chkRefOnly_, "chkRefOnly");
  SetTabOrder(false);

  for (EditorTextBox* box : {txtName_, txtSchema_, txtSubschema_, txtVersion_, txtRecord_, txtAlias_}) {
    // textEdited reports the user's typing but not setText, so filling these fields during the
    // load does not enable OK.
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  }
  // Unlike textEdited, textChanged also fires when code sets the text.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
  connect(chkRefOnly_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  connect(cboOwner_, &QComboBox::activated, this, [this](int index) {
    // Picking the owner that was loaded is no change. For a new table ownerTag_ is still -1, so
    // picking a listed owner enables OK.
    if (index != ownerTag_) EnableOK();
  });
  connect(cboRecord_, &QComboBox::activated, this, [this](int index) { cboRecord_Picked(index); });
  connect(cboRecord_->lineEdit(), &QLineEdit::textEdited, this, [this] { EnableOK(); });
  // A typed record names the table once the user is done typing it.
  connect(cboRecord_->lineEdit(), &QLineEdit::editingFinished, this, [this] { NameTableAfterRecord(); });

  grid::GridEvents& events = grdSets_->events();
  // The grid reports column before row, while CellChanged takes the row first. It also gets the
  // table's record, as the record the path starts from.
  events.Change = [this](int col, int row) {
    EnableOK();
    path_.CellChanged(row, col, TableRecord());
  };
  events.LeaveCell = [this](int, int row, int, int newRow, bool&) { grdSets_LeaveCell(row, newRow); };
  events.KeyPress = [](int& key) {
    // Shifts a to z by the distance between the cases, so 'a' (97) becomes 'A' (65); other keys
    // pass unchanged.
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  };
  SetHelpContext(kHelpContext);
}

// Chains neighbouring pairs from front to back, which Qt needs for a consistent order. The list
// holds the hidden controls too, so one chain fits both record controls.
void frmTableIDMS::SetTabOrder(bool recordFirst) {
  std::vector<QWidget*> order = {txtName_, cboOwner_, txtSchema_, txtSubschema_, txtVersion_, txtRecord_, txtAlias_,
                                 grdSets_, picTool_[0], picTool_[1], picTool_[2], picTool_[3], txtRemarks_,
                                 chkRefOnly_, cmdOK(), cmdCancel()};
  // Position 5 lies between txtVersion_ and txtRecord_, the place the record has in the layout;
  // begin() puts it ahead of the table name.
  order.insert(recordFirst ? order.begin() : order.begin() + 5, cboRecord_);
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmTableIDMS::PutRecordFirstInTabOrder() { SetTabOrder(true); }

void frmTableIDMS::Form_Load() {
  glbl_ApplyFont(this);
  SetButtonCaptions();
  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  for (EditorTextBox* box : {txtSchema_, txtSubschema_, txtRecord_, txtAlias_}) {
    box->SetKeyFilter(KeyFilter::UpperNoBlank);
  }
  txtVersion_->SetKeyFilter(KeyFilter::DigitsPoint);
  const int charWidth = editors::CharWidth(txtName_);
  // Width for 18 characters plus 16 pixels of margin: at 8 pixels a character that is 18 * 8 + 16
  // = 160. The short fields below get room for 10, which would be 96.
  txtName_->setMinimumWidth(charWidth * kNameLimit + 16);
  QWidget* const shortFields[] = {cboOwner_, txtSchema_, txtSubschema_, txtVersion_};
  for (QWidget* field : shortFields) field->setMinimumWidth(charWidth * 10 + 16);
  cboOwner_->LoadOwners(repository_);
  path_.SetUpGrid();

  schema_ = glbl_LoadedSchemaReference();
  const int row = grid_.Row();
  // A new table has no stored schema name to compare, so it takes the loaded schema as it is. The
  // comparison is exact: a loaded "empschm" does not match a stored "EMPSCHM".
  if (row >= 1 && schema_ != nullptr && grid_.cell(row, col::kSchemaName) != schema_->SchemaName()) {
    dlg::Dialogs().MessageBox(kSchemaMismatch, kSchemaMismatchTitle, dlg::Icon::None, dlg::Buttons::OK);
    // Clears the global flag for the life of the dialog; the mismatch test expects it to be set
    // again after Cancel.
    schemaFlag_.SetAside();
    schema_ = nullptr;
  }
  // path_ was constructed without a schema. It must learn the outcome of the mismatch check before
  // LoadRow asks it for the choices of the stored steps.
  path_.SetSchema(schema_);

  const bool withSchema = schema_ != nullptr;
  picTool_[kMoveUp]->setVisible(!withSchema);
  picTool_[kMoveDown]->setVisible(!withSchema);
  pnlRecord_->setVisible(!withSchema);
  txtRecord_->setVisible(!withSchema);
  cboRecord_->setVisible(withSchema);
  lblRecordName_->setBuddy(withSchema ? static_cast<QWidget*>(cboRecord_) : txtRecord_);
  if (withSchema) {
    const grid::GridModel& records = schema_->RecordsGrid();
    for (int r = 1; r <= records.MaxRows(); ++r) {
      // Hidden rows are records the schema does not offer, so they stay out of the list; a table
      // stored with such a record still shows it through LoadRow.
      if (records.RowHidden(r)) continue;
      cboRecord_->addItem(QString::fromStdString(records.cell(r, schema_recs_col::kRecordName)));
    }
    // Adding the first entry to an empty combo box makes it current, so the choice is cleared to
    // let the dialog open without a record.
    cboRecord_->setCurrentIndex(-1);
  }

  // A new table starts with the schema's three identifying values, or empty without a schema; name
  // and record are left to the user.
  if (row < 1) {
    if (withSchema) {
      txtSchema_->setText(QString::fromStdString(schema_->SchemaName()));
      txtSubschema_->setText(QString::fromStdString(schema_->SubschemaName()));
      txtVersion_->setText(QString::fromStdString(schema_->SchemaVersion()));
    }
  } else {
    LoadRow(row);
  }
  // Comes last in both modes, once the fields are filled. The tests expect OK to be disabled and
  // the wait depth to be 0 when the constructor returns.
  EndLoad();
}

// Needs schema_ settled and the record list filled, since it looks the stored record up in that
// list.
void frmTableIDMS::LoadRow(int row) {
  auto text = [&](int c) { return QString::fromStdString(grid_.cell(row, c)); };
  txtName_->setText(text(col::kTableName));
  cboOwner_->SelectOwnerById(grid_.cell(row, col::kOwnerID));
  // Remembered so that picking the same owner again does not count as a change; it is -1 when the
  // stored owner is not in the list.
  ownerTag_ = cboOwner_->currentIndex();
  txtSchema_->setText(text(col::kSchemaName));
  txtSubschema_->setText(text(col::kSubschema));
  txtVersion_->setText(text(col::kVersionNo));
  if (schema_ != nullptr) {
    recordTag_ = cboRecord_->findText(text(col::kPathName), Qt::MatchExactly | Qt::MatchCaseSensitive);
    cboRecord_->setCurrentIndex(recordTag_);
    // A record the schema does not hold stays as stored.
    if (recordTag_ < 0) cboRecord_->setEditText(text(col::kPathName));
  } else {
    txtRecord_->setText(text(col::kPathName));
  }
  txtAlias_->setText(text(col::kAlias));
  txtRemarks_->SetStoredText(grid_.cell(row, col::kTableRemarks));
  chkRefOnly_->setChecked(grid_.cell(row, col::kRefOnly) == "Y");

  if (db::Database* database = repo::RepositoryDatabase(repository_)) {
    db::DbError error;
    lists::glbl_FillSetsGrid(grid_, pathGrid_, *database, &error);
    // Sets the row back after the fill has worked with this grid, because cmdOK_Click reads Row()
    // to tell an update from a creation.
    grid_.SetRow(row);
  }
  if (pathGrid_.MaxRows() >= 1) {
    // The choices follow from the record the path starts at, so the record field has to be filled
    // before this call.
    path_.FillAllChoices(TableRecord());
    pathGrid_.SetRow(1);
    pathGrid_.SetCol(path_col::kSetName);
    pathGrid_.SetAction(grid::kActionActiveCell);
  }
}

std::string frmTableIDMS::TableRecord() const {
  return (schema_ != nullptr ? cboRecord_->currentText() : txtRecord_->text()).toStdString();
}

// The focus moves to the name just when this pick has filled it, so that the user can adjust the
// proposal. With a name already there, the focus stays where it is.
void frmTableIDMS::cboRecord_Picked(int index) {
  if (index != recordTag_) EnableOK();
  if (NameTableAfterRecord()) txtName_->setFocus();
}

// Returns whether it set the name. A name already present is kept: picking "EMP-REC" for an
// unnamed table gives "EMP_REC", and a later pick leaves that alone.
bool frmTableIDMS::NameTableAfterRecord() {
  const std::string record = cboRecord_->currentText().toStdString();
  if (!txtName_->text().isEmpty() || record.empty()) return false;
  txtName_->setText(QString::fromStdString(lists::glbl_HyphensToUnderscores(record)));
  return true;
}

void frmTableIDMS::grdSets_LeaveCell(int row, int newRow) {
  // Moving between cells of one row keeps a pending step, so its cells can be reached.
  // RemovePendingStep returns false when nothing was pending, and then no click has to be skipped.
  if (newRow == row || !path_.RemovePendingStep()) return;
  // The focus went to a tool by a press of the mouse: that tool's click
  // belongs to the leaving and does nothing more.
  if (newRow == -1 && toolTookMouseFocus_) skipToolClick_ = true;
}

// Just observes the tools to keep the two click flags up to date; the events still go on to the
// base class.
bool frmTableIDMS::eventFilter(QObject* watched, QEvent* event) {
  auto* tool = qobject_cast<QToolButton*>(watched);
  if (tool == nullptr) return EditorDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      // Focus gained by the keyboard does not count, because a later key press on the tool is an
      // action of its own and must not be skipped.
      toolTookMouseFocus_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
      break;
    case QEvent::FocusOut:
      toolTookMouseFocus_ = false;
      break;
    case QEvent::MouseMove:
      // Pressed and dragged off the tool: no click comes, nothing is skipped.
      if (tool->isDown() && !tool->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        skipToolClick_ = false;
      break;
    default:
      break;
  }
  return EditorDialog::eventFilter(watched, event);
}

// Handles a tool click after the grid may already have reacted to losing the focus. Adding is
// dealt with first because it is meaningful even when the leave has just removed a pending step.
void frmTableIDMS::picTool_Click(int index) {
  if (index == kAddStep) {
    skipToolClick_ = false;
    // OK is not enabled here: a pending step is no change yet, and the grid's Change event enables
    // OK once something is typed.
    path_.AddStep(TableRecord());
    grdSets_->setFocus();
    return;
  }
  // The leave has already removed the pending step. Without this stop, a click on the delete tool
  // meant for the pending step would go on to delete a stored one.
  if (skipToolClick_) {
    skipToolClick_ = false;
    return;
  }
  // A pending step is given up by any other tool, which then does nothing.
  if (path_.RemovePendingStep()) return;
  // No step is current, for instance after the last one was deleted.
  if (pathGrid_.ActiveRow() < 1) return;
  bool changed = false;
  switch (index) {
    case kDeleteStep:
      changed = path_.DeleteStep();
      if (changed && pathGrid_.ActiveRow() >= 1) grdSets_->setFocus();
      break;
    case kMoveUp: changed = path_.MoveUp(); break;
    case kMoveDown: changed = path_.MoveDown(); break;
    default: break;
  }
  // A tool that did nothing, such as moving up the first step, leaves OK as it was.
  if (changed) EnableOK();
}

void frmTableIDMS::cmdOK_Click() {
  glbl_BeginWait();
  // Dropped before the checks, so an added step in which nothing was typed is neither reported as
  // incomplete nor stored.
  path_.RemovePendingStep();
  const std::string name = txtName_->text().toStdString();
  const std::string version = txtVersion_->text().toStdString();
  QWidget* recordField = schema_ != nullptr ? static_cast<QWidget*>(cboRecord_) : txtRecord_;
  const std::string record = TableRecord();
  // The checks run in the order of the fields, and the first failure ends the method with the
  // focus on its field. Uniqueness and the path come after the empty fields.
  if (name.empty()) return editors::ShowValidationError(txtName_, editors::kTableNameIsNull);
  if (txtSchema_->text().isEmpty()) return editors::ShowValidationError(txtSchema_, kSchemaNull);
  if (txtSubschema_->text().isEmpty()) return editors::ShowValidationError(txtSubschema_, kSubschemaNull);
  if (version.empty()) return editors::ShowValidationError(txtVersion_, kVersionNull);
  // The key filter lets digits and points through in whatever arrangement, so "." and "1.2.3" are
  // caught here.
  if (!editors::IsUnsignedDecimalText(version)) return editors::ShowValidationError(txtVersion_, kVersionInvalid);
  if (record.empty()) return editors::ShowValidationError(recordField, kRecordNull);
  if (!NameIsUnique(col::kTableName, name)) return editors::ShowValidationError(txtName_, editors::kTableNameNotUnique);
  if (const editors::idms::PathCell cell = path_.FirstIncompleteCell(); cell.row >= 1) {
    // Makes the incomplete cell the active one before the message, so the user finds the cell when
    // the focus goes to the grid.
    pathGrid_.SetRow(cell.row);
    pathGrid_.SetCol(cell.col);
    pathGrid_.SetAction(grid::kActionActiveCell);
    return editors::ShowValidationError(grdSets_, cell.col == path_col::kSetName ? kSetNameNull : kSetRecordNull);
  }

  const std::string schemaName = txtSchema_->text().toStdString();
  const std::string subschema = txtSubschema_->text().toStdString();
  const std::string alias = txtAlias_->text().toStdString();
  const std::string remarks = txtRemarks_->StoredText();
  const bool refOnly = chkRefOnly_->isChecked();
  const std::string dbaseId = grid_.Tag();
  // Taken before SaveSortedRow works on the grid, since Row() tells the mode just as long as
  // nothing has moved it.
  const bool creating = grid_.Row() == 0;
  SaveSortedRow(
      name, "Tables", col::kTableNo,
      [&](grid::GridModel& g) {
        const int r = g.Row();
        // An update leaves the catalog id alone, as it does the other columns not set here.
        if (creating) g.setCell(r, col::kDBaseID, dbaseId);
        g.setCell(r, col::kTableName, name);
        editors::WriteOwnerColumns(g, col::kOwnerName, col::kOwnerID, *cboOwner_);
        g.setCell(r, col::kSchemaName, schemaName);
        g.setCell(r, col::kSubschema, subschema);
        g.setCell(r, col::kVersionNo, version);
        g.setCell(r, col::kPathName, record);
        g.setCell(r, col::kAlias, alias);
        g.setCell(r, col::kTableRemarks, remarks);
        g.setCell(r, col::kRefOnly, refOnly ? "Y" : "N");
      },
      [this](grid::GridModel& g, bool create, db::DbError* error) {
        // The steps and the table row stand or fall together; a failure
        // leaves the path as it was before OK, so that OK can be tried again.
        writers::RepositoryTransaction transaction(repository_, error);
        if (!transaction.started()) return false;
        // Taken before WriteSteps touches the path, so that a failed save can bring back the rows
        // together with their marks and hidden state.
        const editors::idms::PathState before = path_.Save();
        bool saved = path_.WriteSteps(repository_, error);
        const int row = g.Row();
        if (saved) {
          g.SetRow(row);
          saved = (create ? glbl_InsertTableRow : glbl_UpdateTableRow)(repository_, g, error) == writers::kDone;
        }
        // Commit runs only if the steps and the table row were both written; otherwise the
        // transaction ends uncommitted.
        saved = saved && transaction.Commit(error);
        if (!saved) path_.Restore(before);  // the transaction rolls back as it ends
        return saved;
      });
}

