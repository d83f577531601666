/*
 * Stores the grid as rows of per-cell vectors that stay short until something is written, beside
 * one vector per column property. Readers treat a missing entry as blank or fall back to the
 * column default, and setters grow the row's vector to the full column count. Changes of size trim
 * the storage and clamp the cursors. Observers are told last, so they can read the model in its
 * new state. Row insert and delete keep the row count, so callers pair them with SetMaxRows.
 */
#include "platform/grid/grid_model.h"

#include <algorithm>

namespace grid {

namespace {
// Readers return a const reference, so the blank result needs an object that outlives the call.
const std::string kEmpty;
}

GridModel::GridModel(int maxRows, int maxCols) {
  // Row 0 is added by hand because SetMaxRows(0) returns early when maxRows_ is already 0. From
  // here on rows_ holds maxRows_ + 1 entries.
  rows_.push_back(RowData{});
  SetMaxCols(maxCols);
  SetMaxRows(maxRows);
}

GridModel::~GridModel() {
  notify([](GridObserver* o) { o->gridModelDestroyed(); });
}

// --- Dimensions --------------------------------------------------------------

void GridModel::SetMaxRows(int rows) {
  rows = std::max(rows, 0);
  if (rows == maxRows_) return;
  const int old = maxRows_;
  while (rows_.size() < static_cast<size_t>(rows) + 1) rows_.push_back(RowData{});
  while (rows_.size() > static_cast<size_t>(rows) + 1) rows_.pop_back();
  maxRows_ = rows;
  // Clamped before the notification, so an observer asking for the active cell or selection gets
  // rows that still exist.
  clampCursors();
  // Going from 3 to 5 rows reports gridRowsInserted(4, 2); going back from 5 to 3 reports
  // gridRowsRemoved(4, 2).
  if (rows > old) {
    notify([&](GridObserver* o) { o->gridRowsInserted(old + 1, rows - old); });
  } else {
    notify([&](GridObserver* o) { o->gridRowsRemoved(rows + 1, old - rows); });
  }
}

void GridModel::SetMaxCols(int cols) {
  cols = std::max(cols, 0);
  // The empty() test lets the constructor's call with 0 columns through, so that column 0 gets its
  // defaults.
  if (cols == maxCols_ && !colWidths_.empty()) return;
  const int old = maxCols_;
  const size_t n = static_cast<size_t>(cols) + 1;
  colWidths_.resize(n, kDefaultColWidth);
  colHidden_.resize(n, false);
  colLock_.resize(n, false);
  colType_.resize(n, CellType::Edit);
  // Only shrinking touches the rows: without it, values of removed columns would reappear when the
  // grid widens again. When it grows, a short vector already reads as blank or default.
  if (cols < old) {
    rows_.forEach([n](RowData& r) {
      if (r.cells.size() > n) r.cells.resize(n);
      if (r.lock.size() > n) r.lock.resize(n);
      if (r.type.size() > n) r.type.resize(n);
      if (r.picture.size() > n) r.picture.resize(n);
      if (r.comboList.size() > n) r.comboList.resize(n);
    });
  }
  maxCols_ = cols;
  clampCursors();
  if (cols > old) {
    notify([&](GridObserver* o) { o->gridColumnsInserted(old + 1, cols - old); });
  } else if (cols < old) {
    notify([&](GridObserver* o) { o->gridColumnsRemoved(cols + 1, old - cols); });
  }
}

void GridModel::clampCursors() {
  activeRow_ = std::min(activeRow_, maxRows_);
  activeCol_ = std::min(activeCol_, maxCols_);
  // A selection is dropped only when both ends lie beyond the last row. With 5 rows left, 3..8
  // becomes 3..5, while 7..8 is cleared. The smaller end is tested because the two may be stored
  // in either order.
  if (blockSelected_ && std::min(selRow_, selRow2_) > maxRows_) {
    blockSelected_ = false;
    selRow_ = selRow2_ = 0;
  } else if (blockSelected_) {
    selRow_ = std::min(selRow_, maxRows_);
    selRow2_ = std::min(selRow2_, maxRows_);
  }
}

bool GridModel::inGrid(int row, int col) const {
  return row >= 0 && row <= maxRows_ && col >= 0 && col <= maxCols_;
}

// --- Cells -------------------------------------------------------------------

const std::string& GridModel::cell(int row, int col) const {
  if (!inGrid(row, col)) return kEmpty;
  const RowData& r = rowData(row);
  if (static_cast<size_t>(col) >= r.cells.size()) return kEmpty;
  return r.cells[static_cast<size_t>(col)];
}

void GridModel::setCell(int row, int col, const std::string& text) {
  if (!inGrid(row, col)) return;
  RowData& r = rowData(row);
  if (static_cast<size_t>(col) >= r.cells.size()) {
    if (text.empty()) return;  // an unwritten cell is "" already
    // Grows to the full width at once, so filling a row cell by cell resizes it once.
    r.cells.resize(static_cast<size_t>(maxCols_) + 1);
  }
  std::string& c = r.cells[static_cast<size_t>(col)];
  // Writing the same text again does not disturb the observers.
  if (c == text) return;
  c = text;
  notify([&](GridObserver* o) { o->gridCellChanged(row, col); });
}

// --- Actions -----------------------------------------------------------------

void GridModel::SetAction(int action) {
  switch (action) {
    case kActionActiveCell:
      // The addressing cursor may point anywhere, so it is clamped into the grid here, whereas the
      // row actions below ignore a row outside 1..maxRows_. That also keeps the heading row from
      // being deleted.
      activeRow_ = std::clamp(row_, 0, maxRows_);
      activeCol_ = std::clamp(col_, 0, maxCols_);
      notify([&](GridObserver* o) { o->gridActiveCellChanged(activeRow_, activeCol_); });
      break;
    case kActionDeleteRow:
      if (row_ >= 1 && row_ <= maxRows_) deleteRowAt(row_);
      break;
    case kActionInsertRow:
      if (row_ >= 1 && row_ <= maxRows_) insertRowAt(row_);
      break;
    default:
      break;
  }
}

// A spreadsheet keeps its row count through insert and delete: inserting pushes
// the last row out, deleting leaves a blank last row. The caller adjusts MaxRows.
// The rows are in place before the observers hear of the change: a view that
// moves its cursor meanwhile reads cells up to MaxRows.
void GridModel::insertRowAt(int row) {
  // Dropping the last row first keeps the size at maxRows_ + 1 and leaves every row from 1 to
  // maxRows_ a valid insert position. With 5 rows and row 2, old row 5 goes and rows 2..4 become
  // 3..5.
  rows_.pop_back();
  rows_.insert(static_cast<size_t>(row), RowData{});
  // The two messages describe the change as steps to apply in this order: the last row goes, then
  // a row appears, and the count ends where it began.
  notify([&](GridObserver* o) { o->gridRowsRemoved(maxRows_, 1); });
  notify([&](GridObserver* o) { o->gridRowsInserted(row, 1); });
}

void GridModel::deleteRowAt(int row) {
  // The mirror of insertRowAt: with 5 rows and row 2, rows 3..5 move up to 2..4 and a blank row 5
  // is added, reported as removed(2, 1), then inserted(5, 1).
  rows_.erase(static_cast<size_t>(row));
  rows_.push_back(RowData{});
  notify([&](GridObserver* o) { o->gridRowsRemoved(row, 1); });
  notify([&](GridObserver* o) { o->gridRowsInserted(maxRows_, 1); });
}

// --- Visible cursor and selection ---------------------------------------------

void GridModel::noteActiveCell(int row, int col) {
  activeRow_ = std::clamp(row, 0, maxRows_);
  activeCol_ = std::clamp(col, 0, maxCols_);
}

void GridModel::SetRowBlockSelection(bool allowed) {
  rowBlockSelection_ = allowed;
  notify([](GridObserver* o) { o->gridSelectionChanged(); });
}

void GridModel::SetSelection(int row, int row2) {
  noteSelection(row, row2);
  notify([](GridObserver* o) { o->gridSelectionChanged(); });
}

void GridModel::ClearSelection() {
  noteNoSelection();
  notify([](GridObserver* o) { o->gridSelectionChanged(); });
}

void GridModel::noteSelection(int row, int row2) {
  // The upper bound is at least 1 because std::clamp needs low <= high, which an empty grid would
  // break. There both ends become 1 but blockSelected_ stays false. The order given is kept, so
  // (5, 2) is stored as 5 and 2.
  selRow_ = std::clamp(row, 1, std::max(maxRows_, 1));
  selRow2_ = std::clamp(row2, 1, std::max(maxRows_, 1));
  blockSelected_ = maxRows_ > 0;
}

void GridModel::noteNoSelection() {
  blockSelected_ = false;
  selRow_ = selRow2_ = 0;
}

// --- Layout --------------------------------------------------------------------

bool GridModel::ColHidden(int col) const {
  return col >= 0 && col <= maxCols_ && colHidden_[static_cast<size_t>(col)];
}

void GridModel::SetColHidden(int col, bool hidden) {
  if (col < 0 || col > maxCols_) return;
  colHidden_[static_cast<size_t>(col)] = hidden;
  notify([&](GridObserver* o) { o->gridColumnLayoutChanged(col); });
}

double GridModel::ColWidth(int col) const {
  if (col < 0 || col > maxCols_) return 0;
  return colWidths_[static_cast<size_t>(col)];
}

void GridModel::SetColWidth(int col, double widthInChars) {
  if (col < 0 || col > maxCols_) return;
  colWidths_[static_cast<size_t>(col)] = std::max(widthInChars, 0.0);
  notify([&](GridObserver* o) { o->gridColumnLayoutChanged(col); });
}

double GridModel::RowHeight(int row) const {
  if (row < 0 || row > maxRows_) return 0;
  const double h = rowData(row).height;
  // A negative height marks a row that was never given one. SetRowHeight raises negative values to
  // 0, so it cannot restore this mark.
  return h < 0 ? kDefaultRowHeight : h;
}

void GridModel::SetRowHeight(int row, double height) {
  if (row < 0 || row > maxRows_) return;
  rowData(row).height = std::max(height, 0.0);
  notify([&](GridObserver* o) { o->gridRowLayoutChanged(row); });
}

bool GridModel::RowHidden(int row) const { return row >= 1 && row <= maxRows_ && rowData(row).hidden; }

void GridModel::SetRowHidden(int row, bool hidden) {
  if (row < 1 || row > maxRows_ || rowData(row).hidden == hidden) return;
  rowData(row).hidden = hidden;
  notify([&](GridObserver* o) { o->gridRowLayoutChanged(row); });
}

// --- Cell properties -----------------------------------------------------------

bool GridModel::Lock(int row, int col) const {
  if (!inGrid(row, col)) return false;
  const RowData& r = rowData(row);
  // The cell's own entry wins over the column. With column 3 locked and cell (2, 3) set to false,
  // Lock(2, 3) is false while Lock(4, 3) is true.
  if (static_cast<size_t>(col) < r.lock.size() && r.lock[static_cast<size_t>(col)] != kUnset) {
    return r.lock[static_cast<size_t>(col)] != 0;
  }
  return colLock_[static_cast<size_t>(col)];
}

// Neither checks the range nor notifies; SetLock does both. New entries are filled with kUnset so
// that the row's other cells go on following their columns.
void GridModel::setCellLock(int row, int col, bool locked) {
  RowData& r = rowData(row);
  if (r.lock.size() <= static_cast<size_t>(col)) {
    r.lock.resize(static_cast<size_t>(maxCols_) + 1, kUnset);
  }
  r.lock[static_cast<size_t>(col)] = locked ? 1 : 0;
}

void GridModel::SetColumnLock(int col, bool locked) {
  if (col < 0 || col > maxCols_) return;
  colLock_[static_cast<size_t>(col)] = locked;
  // Erases the cells' own entries, which would otherwise hide the new column value. Rows with a
  // shorter vector have nothing to erase, and a later SetLock on one cell can differ from the
  // column again.
  rows_.forEach([col](RowData& r) {
    if (static_cast<size_t>(col) < r.lock.size()) r.lock[static_cast<size_t>(col)] = kUnset;
  });
  notify([&](GridObserver* o) { o->gridColumnLayoutChanged(col); });
}

void GridModel::SetLock(int row, int col, bool locked) {
  // All rows means changing the column defaults, which rows added later also read. One row with
  // all columns writes an entry per cell instead and sends a single message with kAllCols as the
  // column.
  if (row == kAllRows) {
    if (col == kAllCols) {
      for (int c = 0; c <= maxCols_; ++c) SetColumnLock(c, locked);
    } else {
      SetColumnLock(col, locked);
    }
    return;
  }
  if (row < 0 || row > maxRows_) return;
  if (col == kAllCols) {
    for (int c = 0; c <= maxCols_; ++c) setCellLock(row, c, locked);
    notify([&](GridObserver* o) { o->gridCellChanged(row, kAllCols); });
    return;
  }
  if (col < 0 || col > maxCols_) return;
  setCellLock(row, col, locked);
  notify([&](GridObserver* o) { o->gridCellChanged(row, col); });
}

CellType GridModel::cellType(int row, int col) const {
  if (!inGrid(row, col)) return CellType::Edit;
  const RowData& r = rowData(row);
  // Resolved as in Lock: the cell's own entry first, then the column default.
  if (static_cast<size_t>(col) < r.type.size() && r.type[static_cast<size_t>(col)] != kUnset) {
    return static_cast<CellType>(r.type[static_cast<size_t>(col)]);
  }
  return colType_[static_cast<size_t>(col)];
}

void GridModel::setCellType(int row, int col, CellType type) {
  RowData& r = rowData(row);
  if (r.type.size() <= static_cast<size_t>(col)) {
    r.type.resize(static_cast<size_t>(maxCols_) + 1, kUnset);
  }
  // The CellType values run from 1 to 9, so they fit int8_t and cannot be mistaken for kUnset.
  r.type[static_cast<size_t>(col)] = static_cast<int8_t>(type);
}

void GridModel::SetColumnCellType(int col, CellType type) {
  if (col < 0 || col > maxCols_) return;
  colType_[static_cast<size_t>(col)] = type;
  // As in SetColumnLock, the cells' own types are reset so that the column's type shows in every
  // row.
  rows_.forEach([col](RowData& r) {
    if (static_cast<size_t>(col) < r.type.size()) r.type[static_cast<size_t>(col)] = kUnset;
  });
  notify([&](GridObserver* o) { o->gridColumnLayoutChanged(col); });
}

void GridModel::SetCellType(int row, int col, CellType type) {
  if (row == kAllRows) {
    if (col == kAllCols) {
      for (int c = 0; c <= maxCols_; ++c) SetColumnCellType(c, type);
    } else {
      SetColumnCellType(col, type);
    }
    return;
  }
  if (row < 0 || row > maxRows_) return;
  if (col == kAllCols) {
    for (int c = 0; c <= maxCols_; ++c) setCellType(row, c, type);
    notify([&](GridObserver* o) { o->gridCellChanged(row, kAllCols); });
    return;
  }
  if (col < 0 || col > maxCols_) return;
  setCellType(row, col, type);
  notify([&](GridObserver* o) { o->gridCellChanged(row, col); });
}

const std::string& GridModel::TypeComboBoxList(int row, int col) const {
  if (!inGrid(row, col)) return kEmpty;
  const RowData& r = rowData(row);
  if (static_cast<size_t>(col) >= r.comboList.size()) return kEmpty;
  return r.comboList[static_cast<size_t>(col)];
}

void GridModel::SetTypeComboBoxList(int row, int col, const std::string& list) {
  if (!inGrid(row, col)) return;
  RowData& r = rowData(row);
  if (r.comboList.size() <= static_cast<size_t>(col)) {
    // A missing entry already reads as "", so clearing it needs no storage.
    if (list.empty()) return;
    r.comboList.resize(static_cast<size_t>(maxCols_) + 1);
  }
  r.comboList[static_cast<size_t>(col)] = list;
  notify([&](GridObserver* o) { o->gridCellChanged(row, col); });
}

bool GridModel::IsCellEditable(int row, int col) const {
  if (row < 1 || row > maxRows_ || col < 1 || col > maxCols_) return false;
  // Type and lock are read through their fallbacks, so a column default alone can make a cell
  // read-only.
  const CellType type = cellType(row, col);
  return !Lock(row, col) && (type == CellType::Edit || type == CellType::ComboBox);
}

int GridModel::CellPicture(int row, int col) const {
  if (!inGrid(row, col)) return -1;
  const RowData& r = rowData(row);
  if (static_cast<size_t>(col) >= r.picture.size()) return -1;
  return r.picture[static_cast<size_t>(col)];
}

void GridModel::SetCellPicture(int row, int col, int imageNumber) {
  if (!inGrid(row, col)) return;
  RowData& r = rowData(row);
  if (r.picture.size() <= static_cast<size_t>(col)) {
    // Pictures have no column default, so the new entries are filled with -1; a plain resize would
    // give the neighbours image 0.
    r.picture.resize(static_cast<size_t>(maxCols_) + 1, -1);
  }
  r.picture[static_cast<size_t>(col)] = imageNumber;
  notify([&](GridObserver* o) { o->gridCellChanged(row, col); });
}

// --- Observers -------------------------------------------------------------------

void GridModel::addObserver(GridObserver* observer) {
  // Null and repeated registrations are ignored, so an observer hears each change once and a
  // single removeObserver call ends it.
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void GridModel::removeObserver(GridObserver* observer) {
  // Removing an unknown observer does nothing. notify() walks a copy of this list, so a removal
  // made during it counts from the next notify() call.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace grid
