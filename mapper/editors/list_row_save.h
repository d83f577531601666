#pragma once
// The OK step of the editors: place the record buffer's row (at the name's
// sorted place in the lists sorted by name, at the end of a Columns list),
// give a new row its key, write the fields into the row and hand it to a row
// writer. Plain C++ on the grid, so the placement and its undo are testable
// without windows.
#include <functional>
#include <string>
#include <vector>

#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_model.h"

namespace editors {

// Remembers the grid as it was before the OK step touched it, so that a failed
// save leaves no half-placed row behind.
class RecordBufferUndo {
 public:
  explicit RecordBufferUndo(grid::GridModel& grid);
  // The row now holding the record (after a placement).
  void NotePlacedAt(int row) { placedRow_ = row; }
  // Puts the grid back: a new row goes, a moved row returns to its old place
  // with its old cells, Row and Col are as they were.
  void Restore();

 private:
  grid::GridModel& grid_;
  int row_, row2_, col_;
  std::vector<std::string> cells_;  // columns 1..MaxCols of the updated row
  int placedRow_ = 0;
};

struct SortedRowSave {
  int repository = 0;
  const char* keyTable = "";  // KeyValues name of the new row's key
  int keyCol = 0;             // column of the row key
  // Writes the editor's fields into the current row.
  std::function<void(grid::GridModel&)> fillRow;
  // The row writers for create and update mode.
  std::function<bool(grid::GridModel&, db::DbError*)> insertRow;
  std::function<bool(grid::GridModel&, db::DbError*)> updateRow;
};

// Runs the placement and the write for the current row of grid: Row 0 creates
// a row, Row 1 or more updates that row (moved when name differs from its
// column 1). On success Row is the written row and Col 1. On failure the grid
// is as it was and error holds the engine's message.
bool SaveSortedListRow(grid::GridModel& grid, const std::string& name, const SortedRowSave& save,
                       db::DbError* error);

// The OK step of the column editors on a Columns grid (ordered by SeqNo):
// Row 0 appends a row with a new "Columns" key; in both modes SeqNo takes the
// row number. On success Row is the written row and the row-number column is
// as wide as the rows need. On failure the grid is as it was (no appended
// row) and error holds the engine's message.
struct ColumnRowSave {
  int repository = 0;
  std::function<void(grid::GridModel&)> fillRow;
  std::function<bool(grid::GridModel&, db::DbError*)> insertRow;
  std::function<bool(grid::GridModel&, db::DbError*)> updateRow;
};
bool SaveColumnListRow(grid::GridModel& grid, const ColumnRowSave& save, db::DbError* error);

}  // namespace editors
