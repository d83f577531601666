/*
 * Provides the common frame of the editor dialogs: a grid of labelled fields above OK and Cancel,
 * the tab order, F1 help, and the saving of a grid row. A derived editor adds its fields, loads
 * them and ends with EndLoad; on OK it calls one of the save methods, which write the row and pass
 * the result to FinishSave. That method closes the dialog on success and keeps it open on failure.
 * Each way of cancelling goes through reject, which puts the grid's current row back where needed.
 */
#include "mapper/editors/editor_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>
#include <vector>

#include "mapper/editors/editor_messages.h"
#include "mapper/editors/list_row_save.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/shell_help.h"
#include "mapper/writers/row_writers.h"

namespace editors {
// Measures the letter M in the widget's present font, so a font set later makes the result out of
// date.
int CharWidth(const QWidget* widget) { return QFontMetrics(widget->font()).horizontalAdvance(QLatin1Char('M')); }
}  // namespace editors

// The buttons have no text until SetButtonCaptions is called, and the field grid starts empty.
EditorDialog::EditorDialog(grid::GridModel& grid, int repository, const char* formName, QWidget* parent)
    : QDialog(parent), grid_(grid), repository_(repository) {
  setObjectName(QString::fromLatin1(formName));
  setModal(true);
  fields_ = new QGridLayout;
  cmdOK_ = new QPushButton(this);
  cmdCancel_ = new QPushButton(this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  // Enter then acts as OK, unless another button has the focus or OK is disabled.
  cmdOK_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QGridLayout(this);
  layout->addLayout(fields_, 0, 0);
  layout->addLayout(buttons, 1, 0);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

QString EditorDialog::Res(int id) { return QString::fromStdString(res::LoadResString(id)); }

// The field goes into the layout before PlaceInTabOrder runs, because Qt can only order widgets
// that share a window.
QLabel* EditorDialog::AddField(const char* labelName, QWidget* field, const char* fieldName, Qt::Alignment alignment) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(labelName));
  field->setObjectName(QString::fromLatin1(fieldName));
  // A mnemonic letter in the label's text now moves the focus to the field.
  label->setBuddy(field);
  fields_->addWidget(label, fieldRows_, 0);
  fields_->addWidget(field, fieldRows_, 1, alignment);
  ++fieldRows_;
  PlaceInTabOrder(field);
  return label;
}

// Call this once per dialog: a second F1 shortcut would make the key ambiguous, and Qt does not
// emit activated for an ambiguous key.
void EditorDialog::SetHelpContext(long context) {
  setProperty("helpContext", static_cast<qlonglong>(context));
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [context] { glbl_ShowHelpContext(context); });
}

// The field spans both columns. A frame should hold its inner fields before it comes here, since
// those added later are not found for the tab order.
void EditorDialog::AddWideField(QWidget* field, const char* fieldName) {
  field->setObjectName(QString::fromLatin1(fieldName));
  fields_->addWidget(field, fieldRows_, 0, 1, 2);
  ++fieldRows_;
  PlaceInTabOrder(field);
}

void EditorDialog::PlaceInTabOrder(QWidget* field) {
  // The fields come first in the tab order, in their rows, then OK and
  // Cancel: the first field has the focus when the dialog opens. A field
  // that holds others (a frame, a panel) brings its own, in their order; the
  // inner parts of a stop (the text part of a combo box) are no stops, nor is
  // what stands in a window of its own (the list of a combo box).
  std::vector<QWidget*> stops;
  auto isStop = [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
  // The field itself goes in first, so that the ancestor test below rules out the inner parts of a
  // combo box. A plain frame is no stop, and its children then count.
  if (isStop(field)) stops.push_back(field);
  for (QWidget* child : field->findChildren<QWidget*>()) {
    const bool inner = std::any_of(stops.begin(), stops.end(), [&](QWidget* s) { return s->isAncestorOf(child); });
    if (isStop(child) && !inner && child->window() == field->window()) stops.push_back(child);
  }
  for (QWidget* stop : stops) {
    if (lastTabStop_ != nullptr) setTabOrder(lastTabStop_, stop);
    lastTabStop_ = stop;
  }
  // OK and Cancel are hooked on again after each field. With A added the order is A, OK, Cancel;
  // adding B makes it A, B, OK, Cancel.
  if (lastTabStop_ != nullptr) setTabOrder(lastTabStop_, cmdOK_);
  setTabOrder(cmdOK_, cmdCancel_);
}

// Names and links the two widgets but places neither; the caller adds both to a layout.
QLabel* EditorDialog::FrameLabel(QWidget* frame, const char* labelName, QWidget* field, const char* fieldName) {
  auto* label = new QLabel(frame);
  label->setObjectName(QString::fromLatin1(labelName));
  field->setObjectName(QString::fromLatin1(fieldName));
  label->setBuddy(field);
  return label;
}

// The layout must already be set on its frame, as the label takes its parent from there. The row
// counter belongs to the caller and moves on by one. The tab order is not touched.
QLabel* EditorDialog::AddFrameRow(QGridLayout* frame, int& row, const char* labelName, QWidget* field,
                                  const char* fieldName) {
  QLabel* label = FrameLabel(frame->parentWidget(), labelName, field, fieldName);
  frame->addWidget(label, row, 0);
  frame->addWidget(field, row, 1, Qt::AlignLeft);
  ++row;
  return label;
}

// Replaces the order built up by PlaceInTabOrder. Call it after the last field is added, because a
// later AddField would chain from lastTabStop_ and not from this list.
void EditorDialog::SetFieldTabOrder(const std::vector<QWidget*>& fields) {
  QWidget* previous = nullptr;
  for (QWidget* field : fields) {
    if (previous != nullptr) setTabOrder(previous, field);
    previous = field;
  }
  if (previous != nullptr) setTabOrder(previous, cmdOK_);
  setTabOrder(cmdOK_, cmdCancel_);
  // The first field has the focus when the dialog opens.
  if (!fields.empty()) fields.front()->setFocus();
}

// Makes Tab stop at the chosen button of the pair, or at the first when neither is chosen. The
// other one still takes the focus by a click. Both buttons must live equally long, since each
// signal reads the two of them.
void EditorDialog::TabToChosenOption(QRadioButton* first, QRadioButton* second) {
  auto follow = [first, second] {
    const bool neither = !first->isChecked() && !second->isChecked();
    first->setFocusPolicy(neither || first->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    second->setFocusPolicy(second->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  // Sets the starting state, as toggled is not emitted for a choice made earlier.
  follow();
  QObject::connect(first, &QRadioButton::toggled, first, follow);
  QObject::connect(second, &QRadioButton::toggled, second, follow);
}

void EditorDialog::SetButtonCaptions() {
  cmdOK_->setText(Res(2253));
  cmdCancel_->setText(Res(2254));
}

void EditorDialog::EnableOK() { cmdOK_->setEnabled(true); }

// Call this after the fields are filled: it undoes any EnableOK set off by the loading, so OK
// waits for a real change.
void EditorDialog::EndLoad() {
  cmdOK_->setEnabled(false);
  glbl_EndWait();
}

bool EditorDialog::NameIsUnique(int nameCol, const std::string& name) const {
  const int row = grid_.Row();
  // An unchanged name is accepted without a search, which would otherwise find the row being
  // edited. Row 0 is excluded and always goes to the full search.
  if (row >= 1 && name == grid_.cell(row, nameCol)) return true;
  return lists::glbl_IsValueUniqueInColumn(grid_, nameCol, name);
}

// Folds two row writers into the single callback of the overload below; only kDone counts as
// success.
void EditorDialog::SaveSortedRow(const std::string& name, const char* keyTable, int keyCol,
                                 const std::function<void(grid::GridModel&)>& fillRow, RowWriter insertRow,
                                 RowWriter updateRow) {
  SaveSortedRow(name, keyTable, keyCol, fillRow, [this, insertRow, updateRow](grid::GridModel& g, bool create,
                                                                              db::DbError* e) {
    return (create ? insertRow : updateRow)(repository_, g, e) == writers::kDone;
  });
}

void EditorDialog::SaveSortedRow(const std::string& name, const char* keyTable, int keyCol,
                                 const std::function<void(grid::GridModel&)>& fillRow,
                                 const PlacedRowWriter& writeRow) {
  editors::SortedRowSave save;
  save.repository = repository_;
  save.keyTable = keyTable;
  save.keyCol = keyCol;
  save.fillRow = fillRow;
  // The save routine wants separate insert and update callbacks, so the one writer is wrapped
  // twice with the create flag fixed. Each wrapper holds its own copy of it.
  save.insertRow = [writeRow](grid::GridModel& g, db::DbError* e) { return writeRow(g, true, e); };
  save.updateRow = [writeRow](grid::GridModel& g, db::DbError* e) { return writeRow(g, false, e); };
  FinishSave(editors::SaveSortedListRow(grid_, name, save, &lastSaveError_));
}

// Needs no name or key column, unlike the sorted save, and always uses the column writers.
void EditorDialog::SaveColumnRow(const std::function<void(grid::GridModel&)>& fillRow) {
  editors::ColumnRowSave save;
  save.repository = repository_;
  save.fillRow = fillRow;
  save.insertRow = [this](grid::GridModel& g, db::DbError* e) {
    return glbl_InsertColumnRow(repository_, g, e) == writers::kDone;
  };
  save.updateRow = [this](grid::GridModel& g, db::DbError* e) {
    return glbl_UpdateColumnRow(repository_, g, e) == writers::kDone;
  };
  FinishSave(editors::SaveColumnListRow(grid_, save, &lastSaveError_));
}

// The wait ends on both paths and before the error box appears. After a failure the dialog keeps
// the user's input, so OK can be tried again.
void EditorDialog::FinishSave(bool saved) {
  glbl_EndWait();
  if (!saved) {
    editors::ShowSaveError(lastSaveError_);
    return;
  }
  accept();
}

// Takes the same path as Escape and the window's close button, which Qt also sends to reject.
void EditorDialog::cmdCancel_Click() { reject(); }

void EditorDialog::reject() {
  // The row is put back once, even if reject is called again.
  if (!cancelled_) {
    cancelled_ = true;
    // A grid left on row 0 returns to the row held in Row2; any other current row stays as it is.
    if (grid_.Row() == 0) grid_.SetRow(grid_.Row2());
  }
  QDialog::reject();
}
