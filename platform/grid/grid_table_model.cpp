/*
 * Answers item views from a GridModel and turns the grid's notifications into Qt model signals.
 * Texts, pictures and editability are read live from the grid, while the row and column counts are
 * copies that, once set at construction, change only between Qt's begin and end calls. Cell
 * changes gather in pending ranges until a queued or direct flush emits them. Inserts and removals
 * flush those ranges first and then go out one by one, until a long run is folded into a single
 * reset that the next flush closes.
 */
#include "platform/grid/grid_table_model.h"

#include <QMetaObject>

#include <algorithm>

namespace grid {

GridTableModel::GridTableModel(GridModel* model, QObject* parent)
    : QAbstractTableModel(parent), model_(model) {
  if (model_) {
    // The insert and remove handlers adjust these counts by difference, so they must start from
    // the grid's present size.
    rows_ = model_->MaxRows();
    cols_ = model_->MaxCols();
    model_->addObserver(this);
  }
}

GridTableModel::~GridTableModel() {
  // Null once the grid has announced its own destruction; there is then no observer list left to
  // leave.
  if (model_) model_->removeObserver(this);
}

QPixmap GridTableModel::picture(int imageNumber) const {
  if (imageNumber < 0 || !pictures_) return QPixmap();
  return pictures_(imageNumber);
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
  // The copied count, not MaxRows(): the grid has already changed when it notifies, but Qt needs
  // the old count until the begin call has returned. Cells have no children, hence 0 under a valid
  // parent.
  return parent.isValid() ? 0 : rows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!model_ || !index.isValid()) return QVariant();
  const int r = gridRow(index), c = gridCol(index);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
      return QString::fromStdString(model_->cell(r, c));
    case Qt::DecorationRole:
      if (model_->cellType(r, c) == CellType::Picture) return picture(model_->CellPicture(r, c));
      return QVariant();
    default:
      return QVariant();
  }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!model_) return QVariant();
  // Horizontal section 2 reads grid cell (0, 3), vertical section 2 reads (3, 0).
  const int r = orientation == Qt::Horizontal ? 0 : section + 1;
  const int c = orientation == Qt::Horizontal ? section + 1 : 0;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
      const std::string& text = model_->cell(r, c);
      // Row headings show their row number unless the program wrote one.
      if (text.empty() && orientation == Qt::Vertical) return QString::number(r);
      return QString::fromStdString(text);
    }
    case Qt::DecorationRole:
      if (model_->cellType(r, c) == CellType::Picture) return picture(model_->CellPicture(r, c));
      return QVariant();
    default:
      return QAbstractTableModel::headerData(section, orientation, role);
  }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  if (!model_ || !index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (model_->IsCellEditable(gridRow(index), gridCol(index))) f |= Qt::ItemIsEditable;
  return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!model_ || !index.isValid() || role != Qt::EditRole) return false;
  const int r = gridRow(index), c = gridCol(index);
  if (!model_->IsCellEditable(r, c)) return false;
  const std::string text = value.toString().toStdString();
  // Compared before the write, which would make both texts equal.
  const bool changed = text != model_->cell(r, c);
  model_->setCell(r, c, text);
  // Flushed at once so that views have the new text before userEdited handlers run. The signal
  // goes out for an unchanged text too, with changed false.
  flushPendingChanges();
  emit userEdited(r, c, changed);
  return true;
}

// --- Changes from the grid model ------------------------------------------------

void GridTableModel::gridReset() {
  if (resetting_) return;  // the open reset reloads everything anyway
  changing_ = true;
  beginResetModel();
  rows_ = model_->MaxRows();
  cols_ = model_->MaxCols();
  pending_ = QRect();
  pendingHeadFirst_ = pendingRowHeadFirst_ = -1;
  endResetModel();
  changing_ = false;
}

void GridTableModel::gridCellChanged(int row, int col) {
  if (resetting_) return;  // the reset shows every cell anew
  if (row == 0 && col >= 1) {
    pendingHeadFirst_ = pendingHeadFirst_ < 0 ? col - 1 : std::min(pendingHeadFirst_, col - 1);
    pendingHeadLast_ = std::max(pendingHeadLast_, col - 1);
  } else if (col == 0 && row >= 1) {
    pendingRowHeadFirst_ = pendingRowHeadFirst_ < 0 ? row - 1 : std::min(pendingRowHeadFirst_, row - 1);
    pendingRowHeadLast_ = std::max(pendingRowHeadLast_, row - 1);
  } else if (row >= 1) {
    // col -1: a property of every cell of the row changed.
    const QRect cellRect = col == kAllCols ? QRect(0, row - 1, std::max(cols_, 1), 1)
                                           : QRect(col - 1, row - 1, 1, 1);
    // The batch is one bounding rectangle: changes in (1, 1) and (5, 3) are reported as all 15
    // cells of rows 1 to 5, columns 1 to 3.
    pending_ = pending_.isNull() ? cellRect : pending_.united(cellRect);
  } else {
    // The corner cell (0, 0) belongs to neither heading and has no Qt index to report.
    return;
  }
  if (!flushQueued_) {
    flushQueued_ = true;
    QMetaObject::invokeMethod(this, &GridTableModel::flushPendingChanges, Qt::QueuedConnection);
  }
}

void GridTableModel::flushPendingChanges() {
  flushQueued_ = false;
  if (resetting_) {
    resetting_ = false;
    // The counts must be current before endResetModel(), because views ask for them while it runs.
    rows_ = model_ ? model_->MaxRows() : 0;
    cols_ = model_ ? model_->MaxCols() : 0;
    pending_ = QRect();
    pendingHeadFirst_ = pendingHeadLast_ = pendingRowHeadFirst_ = pendingRowHeadLast_ = -1;
    // Takes over from resetting_, so changingStructure() stays true while the views react.
    changing_ = true;
    endResetModel();
    changing_ = false;
    return;
  }
  if (!pending_.isNull()) {
    const QRect r = pending_.intersected(QRect(0, 0, cols_, rows_));
    // Cleared before emitting: a slot that changes cells starts a new batch, which is not wiped
    // afterwards.
    pending_ = QRect();
    if (!r.isEmpty()) emit dataChanged(index(r.top(), r.left()), index(r.bottom(), r.right()));
  }
  if (pendingHeadFirst_ >= 0) {
    const int first = pendingHeadFirst_, last = std::min(pendingHeadLast_, cols_ - 1);
    pendingHeadFirst_ = pendingHeadLast_ = -1;
    if (first <= last) emit headerDataChanged(Qt::Horizontal, first, last);
  }
  if (pendingRowHeadFirst_ >= 0) {
    const int first = pendingRowHeadFirst_, last = std::min(pendingRowHeadLast_, rows_ - 1);
    pendingRowHeadFirst_ = pendingRowHeadLast_ = -1;
    if (first <= last) emit headerDataChanged(Qt::Vertical, first, last);
  }
}

template <typename Notify>
void GridTableModel::structuralChange(Notify&& notify) {
  if (resetting_) return;
  if (!turnEndQueued_) {
    turnEndQueued_ = true;
    QMetaObject::invokeMethod(this, &GridTableModel::endTurn, Qt::QueuedConnection);
  }
  // Changes 1 to 32 of a turn are passed on singly; the 33rd opens the reset.
  if (++structuralChanges_ > kStructuralChangesBeforeReset) {
    // The views hear nothing more until the loop is over; then they reload.
    flushPendingChanges();
    beginResetModel();
    resetting_ = true;
    if (!flushQueued_) {
      flushQueued_ = true;
      QMetaObject::invokeMethod(this, &GridTableModel::flushPendingChanges, Qt::QueuedConnection);
    }
    return;
  }
  // Pending ranges use the row and column numbers from before this change, so they must go out
  // before the counts move.
  flushPendingChanges();
  changing_ = true;
  notify();
  changing_ = false;
}

void GridTableModel::endTurn() {
  turnEndQueued_ = false;
  // Only the end of the turn clears the count; if a flush closes the reset earlier, the next
  // insert or removal opens another.
  structuralChanges_ = 0;
}

void GridTableModel::gridRowsInserted(int row, int count) {
  structuralChange([&] {
    // Qt wants zero-based first and last positions, both inclusive: row 3, count 2 gives 2 and 3.
    beginInsertRows(QModelIndex(), row - 1, row - 1 + count - 1);
    rows_ += count;
    endInsertRows();
  });
}

void GridTableModel::gridRowsRemoved(int row, int count) {
  structuralChange([&] {
    beginRemoveRows(QModelIndex(), row - 1, row - 1 + count - 1);
    rows_ -= count;
    endRemoveRows();
  });
}

void GridTableModel::gridColumnsInserted(int col, int count) {
  structuralChange([&] {
    beginInsertColumns(QModelIndex(), col - 1, col - 1 + count - 1);
    cols_ += count;
    endInsertColumns();
  });
}

void GridTableModel::gridColumnsRemoved(int col, int count) {
  structuralChange([&] {
    beginRemoveColumns(QModelIndex(), col - 1, col - 1 + count - 1);
    cols_ -= count;
    endRemoveColumns();
  });
}

void GridTableModel::gridModelDestroyed() {
  // A reset already open is closed here instead of being begun twice. A flush still queued then
  // finds zero counts, which clip its ranges to nothing.
  if (!resetting_) beginResetModel();
  resetting_ = false;
  model_ = nullptr;
  rows_ = cols_ = 0;
  endResetModel();
}

}  // namespace grid
