/*
 * Places a record's row in a list grid, gives a new row its key, fills and writes it, and takes it
 * all back when a step fails. Both save functions keep one order: snapshot in RecordBufferUndo,
 * placement reported through NotePlacedAt, key, then FillAndWriteRow. The grid's current row
 * carries the record between these steps, and Row 0 on entry means create.
 */
#include "mapper/editors/list_row_save.h"

#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/next_key.h"

namespace editors {

namespace {

// Fills the current row from the dialog and writes it; a failed write puts the
// grid back as it was before the save began.
template <class RowSave>
bool FillAndWriteRow(grid::GridModel& grid, const RowSave& save, bool create, RecordBufferUndo& undo,
                     db::DbError& err) {
  const int row = grid.Row();
  save.fillRow(grid);
  // fillRow is the editor's code and may move the current row, from which the writer takes its
  // record.
  grid.SetRow(row);
  const bool written = create ? save.insertRow(grid, &err) : save.updateRow(grid, &err);
  if (!written) {
    // A writer may fail without setting an error; the caller still gets a message.
    if (!err) err = {db::kErrGeneric, "The row was not written."};
    undo.Restore();
    return false;
  }
  grid.SetRow(row);
  return true;
}

}  // namespace

RecordBufferUndo::RecordBufferUndo(grid::GridModel& grid)
    : grid_(grid), row_(grid.Row()), row2_(grid.Row2()), col_(grid.Col()) {
  if (row_ >= 1) {
    cells_.reserve(static_cast<size_t>(grid.MaxCols()));
    for (int col = 1; col <= grid.MaxCols(); ++col) cells_.push_back(grid.cell(row_, col));
  }
}

void RecordBufferUndo::Restore() {
  // Nothing to move if no placement was noted or the row kept its number; then the cells alone go
  // back.
  if (placedRow_ >= 1 && placedRow_ != row_) {
    lists::DeleteGridRow(grid_, placedRow_);
    if (row_ >= 1) {
      // The updated row goes back to where it stood.
      if (row_ > grid_.MaxRows()) {
        // The row was the last one: with four rows and row_ 4, three remain after the delete, so
        // it is appended.
        lists::AppendGridRow(grid_);
      } else {
        grid_.SetRow(row_);
        grid_.SetMaxRows(grid_.MaxRows() + 1);
        grid_.SetAction(grid::kActionInsertRow);
      }
    }
  }
  if (row_ >= 1) {
    for (int col = 1; col <= static_cast<int>(cells_.size()); ++col) {
      grid_.setCell(row_, col, cells_[static_cast<size_t>(col - 1)]);
    }
    grid_.SetRow(row_);
    grid_.SetCol(1);
    grid_.SetAction(grid::kActionActiveCell);
  }
  // Comes last, because the steps above move Row and Col.
  grid_.SetRow(row_);
  grid_.SetRow2(row2_);
  grid_.SetCol(col_);
}

bool SaveSortedListRow(grid::GridModel& grid, const std::string& name, const SortedRowSave& save,
                       db::DbError* error) {
  db::DbError local;
  db::DbError& err = error ? *error : local;
  err = {};
  const bool create = grid.Row() == 0;
  RecordBufferUndo undo(grid);

  if (create) {
    lists::glbl_InsertSortedGridRow(grid, 1, name);
    grid.SetCol(1);
    grid.SetAction(grid::kActionActiveCell);
    // Noted before the key is drawn, so that Restore can remove the row if no key comes.
    undo.NotePlacedAt(grid.Row());
    const std::string key = glbl_NextKey(save.repository, save.keyTable, kUseOwnTransaction, &err);
    if (key.empty()) {
      undo.Restore();
      return false;
    }
    grid.setCell(grid.Row(), save.keyCol, key);
  } else if (name != grid.cell(grid.Row(), 1)) {
    // The names are compared exactly, so a change of letter case alone also comes through here.
    lists::MoveRowToSortedPlace(grid, name);
    undo.NotePlacedAt(grid.Row());
  }

  if (!FillAndWriteRow(grid, save, create, undo, err)) return false;
  grid.SetCol(1);
  return true;
}

bool SaveColumnListRow(grid::GridModel& grid, const ColumnRowSave& save, db::DbError* error) {
  namespace col = lists::columns_col;
  db::DbError local;
  db::DbError& err = error ? *error : local;
  err = {};
  const bool create = grid.Row() == 0;
  RecordBufferUndo undo(grid);

  if (create) {
    lists::AppendGridRow(grid);
    grid.SetCol(col::kColumnName);
    grid.SetAction(grid::kActionActiveCell);
    undo.NotePlacedAt(grid.Row());
    const std::string key = glbl_NextKey(save.repository, "Columns", kUseOwnTransaction, &err);
    if (key.empty()) {
      undo.Restore();
      return false;
    }
    grid.setCell(grid.Row(), col::kKey, key);
  }

  // Set after the snapshot, so a failed update gets its old SeqNo back.
  grid.setCell(grid.Row(), col::kSeqNo, std::to_string(grid.Row()));
  if (!FillAndWriteRow(grid, save, create, undo, err)) return false;
  grid.SetCol(col::kColumnName);
  lists::glbl_SetRowNumberWidth(grid);
  return true;
}

}  // namespace editors
