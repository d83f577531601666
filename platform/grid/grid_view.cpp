#include "platform/grid/grid_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

#include "platform/grid/grid_cell_editor.h"
#include "platform/grid/grid_table_model.h"

namespace grid {

namespace {
const char kDragFormat[] = "application/x-qmr-grid-rows";
const char kEditEnded[] = "qmrEditEnded";  // a combo-box cell editor has been closed
constexpr int kCellMargin = 6;  // pixels around the text of a cell

GridView::DragStarter& InstalledDragStarter() {
  static GridView::DragStarter starter;
  return starter;
}
}  // namespace

// Creates the cell editors: each routes its keys through the view's handlers
// and takes the maximum edit length the grid has when editing begins.
class GridItemDelegate : public QStyledItemDelegate {
 public:
  explicit GridItemDelegate(GridView* view) : QStyledItemDelegate(view), view_(view) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* editor = new GridCellEditor(parent);
    editor->setFrame(false);
    RouteKeys(editor);
    const int row = GridTableModel::gridRow(index), col = GridTableModel::gridCol(index);
    if (!view_->model_ || view_->model_->cellType(row, col) != CellType::ComboBox) return editor;
    // A combo-box cell: the list's entries, and any typed text, through the
    // same filtered line editor. Picking an entry ends the edit.
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setLineEdit(editor);
    combo->setCompleter(nullptr);
    const QString list = QString::fromStdString(view_->model_->TypeComboBoxList(row, col));
    if (!list.isEmpty()) combo->addItems(list.split(QLatin1Char('\t')));
    auto* self = const_cast<GridItemDelegate*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] { self->endComboEdit(combo); });
    return combo;
  }

  // Return and Enter in a combo-box cell end the edit as in a plain cell; left
  // to the combo box, they would go on to the dialog's default button.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* combo = qobject_cast<QComboBox*>(object);
    if (combo != nullptr && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        endComboEdit(combo);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

  // Stores the combo's text and closes it, once.
  void endComboEdit(QComboBox* combo) {
    if (combo->property(kEditEnded).toBool()) return;
    combo->setProperty(kEditEnded, true);
    emit commitData(combo);
    emit closeEditor(combo, QAbstractItemDelegate::SubmitModelCache);
  }

  void RouteKeys(GridCellEditor* editor) const {
    GridView* view = view_;
    editor->setKeyPressFilter([view](int& key) {
      if (view->events_.KeyPress) view->events_.KeyPress(key);
    });
    editor->setKeyHandlers(
        [view](int& code, int shift) {
          if (view->events_.KeyDown && !view->forwardingKey_) view->events_.KeyDown(code, shift);
        },
        [view](int& code, int shift) {
          if (view->events_.KeyUp) view->events_.KeyUp(code, shift);
        });
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      model->setData(index, combo->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
      combo->setEditText(index.data(Qt::EditRole).toString());
      editor = combo->lineEdit();
    } else {
      QStyledItemDelegate::setEditorData(editor, index);
    }
    auto* line = qobject_cast<GridCellEditor*>(editor);
    if (!line || !view_->model_) return;
    const int limit = view_->model_->MaxEditLength();
    // A stored text longer than the limit is kept whole; it can only shrink.
    line->setMaxLength(limit > 0 ? std::max<int>(limit, static_cast<int>(line->text().size()))
                                 : 32767);
  }

 private:
  GridView* view_;
};

GridView::GridView(GridModel* model, QWidget* parent)
    : QTableView(parent), model_(model), table_(new GridTableModel(model, this)) {
  setModel(table_);
  setItemDelegate(new GridItemDelegate(this));
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  setSelectionBehavior(SelectRows);
  // Moves without a button pressed reach the MouseMove handler too.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setAcceptDrops(true);
  setDragDropMode(DropOnly);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  // Rows are selected from the row headings; a heading click selects nothing.
  disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, &QTableView::selectColumn);
  disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (events_.Click) events_.Click(GridTableModel::gridCol(index), GridTableModel::gridRow(index));
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (events_.DblClick) events_.DblClick(GridTableModel::gridCol(index), GridTableModel::gridRow(index));
  });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (events_.Click) events_.Click(section + 1, 0);
  });
  connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
    if (events_.DblClick) events_.DblClick(section + 1, 0);
  });
  connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (events_.Click) events_.Click(0, section + 1);
  });
  connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
    if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)) anchorRow_ = section;
    mirrorSelection();
  });
  connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
    if (events_.DblClick) events_.DblClick(0, section + 1);
  });
  connect(table_, &GridTableModel::userEdited, this, [this](int row, int col, bool changed) {
    if (row == editRow_ && col == editCol_) editChanged_ = editChanged_ || changed;
  });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { mirrorSelection(); });
  connect(table_, &QAbstractItemModel::modelReset, this, [this] { restoreFromModel(); });

  corner_ = findChild<QAbstractButton*>();
  if (corner_) {
    corner_->installEventFilter(this);
    connect(corner_, &QAbstractButton::clicked, this, [this] {
      if (events_.Click) events_.Click(0, 0);
    });
  }

  // The focus going to a control outside the grid leaves the cell for "no
  // cell" (-1, -1); a window losing the focus is no such move.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (!model_ || !events_.LeaveCell || now == nullptr || !holdsWidget(old) || holdsWidget(now)) return;
    bool cancel = false;
    events_.LeaveCell(model_->ActiveCol(), model_->ActiveRow(), -1, -1, cancel);
  });

  if (model_) model_->addObserver(this);
  applySelectionMode();
  restoreFromModel();  // a grid filled before its view shows its cursor and block
}

bool GridView::holdsWidget(const QWidget* widget) const {
  // Parent by parent, across the cell editors' pop-up lists.
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w == this) return true;
  }
  return false;
}

GridView::~GridView() {
  // The focus moves while the widget is taken down; the view is gone by then.
  disconnect(focusWatch_);
  if (model_) model_->removeObserver(this);
}

void GridView::setPictureProvider(std::function<QPixmap(int)> provider) {
  table_->setPictureProvider(std::move(provider));
  if (corner_) corner_->update();
  viewport()->update();
}

// --- Units and layout -------------------------------------------------------------

// One character unit is the mean advance of the 52 Latin letters, the rule by
// which the desktop this program comes from measured the "characters" of its
// controls; the font's own average character width leans on lower-case
// letters and blanks and is narrower. The lists give their date-and-time
// columns ("07/27/1998 02:05:09 PM", 22 characters of mostly digits) 19 units,
// which held such a stamp there; since digits are wide in many fonts here, the
// unit is never less than a nineteenth of a morning or an afternoon stamp, so
// the column shows either whole in any font. The cell padding comes on top.
double GridView::characterUnit() const {
  static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Morning and afternoon: "AM" and "PM" differ in width in most fonts.
  static const QString kDateTimeStamps[] = {QStringLiteral("07/27/1998 02:05:09 AM"),
                                            QStringLiteral("07/27/1998 02:05:09 PM")};
  constexpr double kDateTimeColumnUnits = 19;
  const QFontMetricsF metrics(font());
  double unit = metrics.horizontalAdvance(kLetters) / kLetters.size();
  for (const QString& stamp : kDateTimeStamps)
    unit = std::max(unit, metrics.horizontalAdvance(stamp) / kDateTimeColumnUnits);
  return unit;
}

int GridView::pixelsForWidth(double chars) const {
  if (chars <= 0) return 0;
  // Rounded up, plus what the style keeps free beside a cell's text and the
  // grid line the cell gives up: a text measured to fit the units is never
  // cut by a pixel.
  const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int padding = std::max(kCellMargin, 2 * textMargin) + (showGrid() ? 1 : 0);
  return static_cast<int>(std::ceil(chars * characterUnit() - 1e-9)) + padding;
}

int GridView::pixelsForHeight(double height) const {
  if (height <= 0) return 0;
  const double plainRow = fontMetrics().height() + kCellMargin;
  return static_cast<int>(std::lround(height * plainRow / GridModel::kDefaultRowHeight));
}

void GridView::applyLayout() {
  if (!model_) return;
  for (int c = 0; c <= model_->MaxCols(); ++c) applyColumn(c);
  verticalHeader()->setDefaultSectionSize(pixelsForHeight(GridModel::kDefaultRowHeight));
  applyRow(0);
  for (int r = 1; r <= model_->MaxRows(); ++r) {
    if (model_->RowHeight(r) != GridModel::kDefaultRowHeight || model_->RowHidden(r) != isRowHidden(r - 1)) {
      applyRow(r);
    }
  }
}

void GridView::restoreFromModel() {
  if (!model_) return;
  applyLayout();
  gridActiveCellChanged(model_->ActiveRow(), model_->ActiveCol());
  gridSelectionChanged();
}

void GridView::keepCursorAndBlock() {
  if (!model_ || table_->changingStructure()) return;  // a reset restores them when it ends
  showActiveCell(model_->ActiveRow(), model_->ActiveCol());
  gridSelectionChanged();
}

void GridView::applyColumn(int col) {
  if (!model_ || col < 0 || col > model_->MaxCols()) return;
  const bool hidden = model_->ColHidden(col) || model_->ColWidth(col) <= 0;
  if (col == 0) {
    verticalHeader()->setVisible(!hidden);
    if (!hidden) verticalHeader()->setFixedWidth(pixelsForWidth(model_->ColWidth(0)));
    return;
  }
  setColumnHidden(col - 1, hidden);
  if (!hidden) setColumnWidth(col - 1, pixelsForWidth(model_->ColWidth(col)));
}

void GridView::applyRow(int row) {
  if (!model_ || row < 0 || row > model_->MaxRows()) return;
  if (row == 0) {
    horizontalHeader()->setFixedHeight(pixelsForHeight(model_->RowHeight(0)));
    return;
  }
  setRowHeight(row - 1, pixelsForHeight(model_->RowHeight(row)));
  if (model_->RowHidden(row) != isRowHidden(row - 1)) setRowHidden(row - 1, model_->RowHidden(row));
}

void GridView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) applyLayout();
}

// --- Editing ------------------------------------------------------------------------

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!model_ || !index.isValid() || state() == EditingState) {
    return QTableView::edit(index, trigger, event);
  }
  const int row = GridTableModel::gridRow(index), col = GridTableModel::gridCol(index);
  if (!model_->IsCellEditable(row, col) || !(editTriggers() & trigger)) {
    return QTableView::edit(index, trigger, event);
  }
  // The handler runs before the editor exists, so the limit it sets applies.
  editRow_ = row;
  editCol_ = col;
  editChanged_ = false;
  model_->noteEditing(true);
  if (events_.EditMode) events_.EditMode(col, row, kEditModeEnter, false);
  const bool started = QTableView::edit(index, trigger, event);
  if (!started) model_->noteEditing(false);
  return started;
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  if (!model_ || !model_->IsEditing()) return;
  model_->noteEditing(false);
  const int row = editRow_, col = editCol_;
  const bool changed = editChanged_;
  editChanged_ = false;
  if (events_.EditMode) events_.EditMode(col, row, kEditModeLeave, changed);
  if (changed && events_.Change) events_.Change(col, row);
}

// --- Cursor and selection -------------------------------------------------------------

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!model_ || programmatic_ || table_->changingStructure() || !current.isValid()) return;
  const int row = GridTableModel::gridRow(current), col = GridTableModel::gridCol(current);
  const int oldRow = model_->ActiveRow(), oldCol = model_->ActiveCol();
  if (events_.LeaveCell && (row != oldRow || col != oldCol)) {
    bool cancel = false;
    events_.LeaveCell(oldCol, oldRow, col, row, cancel);
    if (cancel && oldRow >= 1 && oldCol >= 1) {
      programmatic_ = true;
      selectionModel()->setCurrentIndex(table_->indexOf(oldRow, oldCol), QItemSelectionModel::NoUpdate);
      programmatic_ = false;
      return;
    }
  }
  model_->noteActiveCell(row, col);
}

QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
  if (!model_ || !model_->RowBlockSelection()) return QItemSelectionModel::NoUpdate;
  // A click or a plain key move in the cells only moves the cursor; blocks of
  // rows come from the row headings, a drag across rows or Shift with a move.
  if (event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
    const auto* input = static_cast<const QInputEvent*>(event);
    if (!(input->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
      return QItemSelectionModel::Clear;
    }
  }
  return QTableView::selectionCommand(index, event);
}

void GridView::applySelectionMode() {
  const bool rows = model_ && model_->RowBlockSelection();
  setSelectionMode(rows ? ContiguousSelection : NoSelection);
}

void GridView::mirrorSelection() {
  if (!model_ || programmatic_ || table_->changingStructure()) return;
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) {
    model_->noteNoSelection();
    return;
  }
  int first = rows.front().row(), last = first;
  for (const QModelIndex& index : rows) {
    first = std::min(first, index.row());
    last = std::max(last, index.row());
  }
  // The block runs from the row where the user began it; selected upwards,
  // it starts at its lower end.
  if (anchorRow_ == last && last > first) {
    model_->noteSelection(last + 1, first + 1);
  } else {
    model_->noteSelection(first + 1, last + 1);
  }
}

void GridView::gridActiveCellChanged(int row, int col) {
  showActiveCell(row, col);
  if (row >= 1 && col >= 1) scrollTo(table_->indexOf(row, col));
}

void GridView::showActiveCell(int row, int col) {
  if (row < 1 || col < 1) return;
  programmatic_ = true;
  selectionModel()->setCurrentIndex(table_->indexOf(row, col), QItemSelectionModel::NoUpdate);
  programmatic_ = false;
}

void GridView::gridSelectionChanged() {
  if (!model_) return;
  applySelectionMode();
  programmatic_ = true;
  selectionModel()->clearSelection();
  if (model_->IsBlockSelected()) {
    const int first = std::min(model_->SelBlockRow(), model_->SelBlockRow2());
    const int last = std::max(model_->SelBlockRow(), model_->SelBlockRow2());
    const QItemSelection block(table_->index(first - 1, 0),
                               table_->index(last - 1, std::max(table_->columnCount() - 1, 0)));
    selectionModel()->select(block, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  programmatic_ = false;
}

void GridView::gridModelDestroyed() {
  model_ = nullptr;
}

// --- Keys -------------------------------------------------------------------------------

void GridView::keyPressEvent(QKeyEvent* event) {
  if (events_.KeyDown) {
    int code = event->key();
    events_.KeyDown(code, static_cast<int>(event->modifiers()));
    if (code == 0) {
      event->accept();
      return;
    }
  }
  // Typing into a cell that cannot be edited still reports the characters.
  const QModelIndex current = currentIndex();
  const bool editable = model_ && current.isValid() &&
                        model_->IsCellEditable(GridTableModel::gridRow(current),
                                               GridTableModel::gridCol(current));
  if (!editable && events_.KeyPress && !event->text().isEmpty()) {
    for (QChar ch : event->text()) {
      int key = ch.unicode();
      events_.KeyPress(key);
    }
  }
  forwardingKey_ = true;
  QTableView::keyPressEvent(event);
  forwardingKey_ = false;
  if (!(event->modifiers() & Qt::ShiftModifier) && currentIndex().isValid()) {
    anchorRow_ = currentIndex().row();
  }
}

void GridView::keyReleaseEvent(QKeyEvent* event) {
  if (events_.KeyUp) {
    int code = event->key();
    events_.KeyUp(code, static_cast<int>(event->modifiers()));
  }
  QTableView::keyReleaseEvent(event);
}

// --- Mouse and drag and drop ---------------------------------------------------------------

void GridView::mousePressEvent(QMouseEvent* event) {
  if (dragMode_ == DragMode::Automatic && event->button() == Qt::LeftButton) {
    startDrag();
    event->accept();
    return;
  }
  if (!(event->modifiers() & Qt::ShiftModifier)) {
    anchorRow_ = indexAt(event->position().toPoint()).row();
  }
  QTableView::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  if (events_.MouseMove) {
    const QPoint p = event->position().toPoint();
    events_.MouseMove(static_cast<int>(event->buttons()), static_cast<int>(event->modifiers()), p.x(), p.y());
  }
  QTableView::mouseMoveEvent(event);
}

void GridView::setDragStarter(DragStarter starter) { InstalledDragStarter() = std::move(starter); }

void GridView::startDrag() {
  if (const DragStarter& starter = InstalledDragStarter()) {
    starter(this, dragIcon_);
    return;
  }
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(kDragFormat, QByteArray());
  drag->setMimeData(mime);
  if (!dragIcon_.isNull()) {
    // The icon is the pointer while the drag runs, its tip the hot spot.
    drag->setPixmap(dragIcon_);
    drag->setHotSpot(QPoint(0, 0));
  }
  drag->exec(Qt::CopyAction);
}

void GridView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(kDragFormat) && qobject_cast<GridView*>(event->source())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void GridView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasFormat(kDragFormat) && qobject_cast<GridView*>(event->source())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void GridView::dropEvent(QDropEvent* event) {
  auto* source = qobject_cast<GridView*>(event->source());
  if (!event->mimeData()->hasFormat(kDragFormat) || !source) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  const QPoint p = event->position().toPoint();
  if (events_.DragDrop) events_.DragDrop(source, p.x(), p.y());
}

// --- Corner picture -----------------------------------------------------------------------

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    paintCorner(corner_);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void GridView::paintCorner(QAbstractButton* corner) {
  QPainter painter(corner);
  painter.fillRect(corner->rect(), corner->palette().button());
  painter.setPen(corner->palette().mid().color());
  painter.drawRect(corner->rect().adjusted(0, 0, -1, -1));
  if (!model_ || model_->cellType(0, 0) != CellType::Picture) {
    const QString text = QString::fromStdString(model_ ? model_->cell(0, 0) : std::string());
    painter.setPen(corner->palette().buttonText().color());
    painter.drawText(corner->rect(), Qt::AlignCenter, text);
    return;
  }
  QPixmap pixmap = table_->picture(model_->CellPicture(0, 0));
  if (pixmap.isNull()) return;
  // Centred, aspect kept, shrunk to fit but never stretched.
  const QSize room = corner->rect().size() - QSize(2, 2);
  if (pixmap.width() > room.width() || pixmap.height() > room.height()) {
    pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  const QPoint at((corner->width() - pixmap.width()) / 2, (corner->height() - pixmap.height()) / 2);
  painter.drawPixmap(at, pixmap);
}

}  // namespace grid
