#pragma once
// The row writers: each builds one statement from the current row (Row) of a
// grid laid out as in mapper/lists/grid_layouts.h and runs it on an open
// repository. They decide nothing about validity; the callers validate and put
// the row's keys into the row (glbl_NextKey) before the call.
//
// Values enter a statement as text (glbl_SqlStr: trimmed, null when empty,
// quotes doubled), as numbers (glbl_SqlNum: NULL when empty) or as keys
// (glbl_SqlKey, unquoted). Keys and numbers are checked as whole numbers
// before the statement is built: a cell holding anything else fails the call
// and nothing is run.
//
// Each procedure keeps the grid's Row and puts its Col back before it returns,
// also when it fails. Rows that are stamped get the current date and time
// ("mm/dd/yyyy" and "hh:mm:ss AM/PM") in the statement, and after a successful
// statement the same texts, date blank time, in their date cells.
//
// Results and errors: see write_result.h. No procedure opens a transaction of
// its own except glbl_RenumberColumns; a caller that needs several writes to
// succeed together brackets them itself.
#include <cstdint>
#include <ctime>
#include <functional>

#include "mapper/writers/write_result.h"
#include "platform/grid/grid_model.h"

// Data Catalogs grid: INSERT stamps columns 5 (created) and 6 (updated);
// UPDATE stamps column 6.
int16_t glbl_InsertCatalogRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
int16_t glbl_UpdateCatalogRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);

// Owners grid: INSERT stamps columns 4 and 5, UPDATE column 5; both reload the
// repository's owner cache afterwards. After an UPDATE the owner-name column of
// the repository's open Tables and Indexes grids shows the owner's new name.
int16_t glbl_InsertOwnerRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
int16_t glbl_UpdateOwnerRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);

// Tables grid. RefOnly is stored 'Y' only when column 18 is exactly "Y".
int16_t glbl_InsertTableRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
int16_t glbl_UpdateTableRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);

// Sets grid of the IDMS table editor. The owning table's number is column 2 of
// the current row of the active list window's grid (a Tables window), whose Col
// is left at 2; when the active list window is no Tables window the insert fails.
int16_t glbl_InsertSetRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
int16_t glbl_UpdateSetRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);

// Columns grid, whose Tag holds the owning table's TableNo. Record-array marker
// rows are written by the same procedures.
int16_t glbl_InsertColumnRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
int16_t glbl_UpdateColumnRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
// ColumnName alone (the in-place rename of the Columns list).
int16_t glbl_UpdateColumnName(int repository, grid::GridModel& grid, db::DbError* error = nullptr);

// A row laid out like the Indexes grid.
int16_t glbl_InsertIndexRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
int16_t glbl_UpdateIndexRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);

// Makes the stored SeqNo of every row of a Columns grid follow the row order:
// one UPDATE per row whose column 3 (read as a number) differs from its row
// number, all in one transaction; column 3 then holds the row number. A failure
// rolls every statement back and leaves column 3 as it was. Row and Col are
// kept. A grid already in order runs no statement.
int16_t glbl_RenumberColumns(int repository, grid::GridModel& grid, db::DbError* error = nullptr);

namespace writers {

// The moment rows are stamped with: the local time, unless a test fixes it.
using StampClock = std::function<std::tm()>;
void SetStampClockForTesting(StampClock clock);  // an empty clock: the local time again

}  // namespace writers
