#pragma once
// Deletes: each removes the repository row whose key is in the grid's current
// row, with every row that depends on it. The choice of rows, the questions to
// the user and the removal of grid rows belong to the callers.
//
// Keys are checked as whole numbers before any statement is built. Each
// procedure runs its statements in one transaction (a savepoint inside a
// caller's transaction) that is rolled back on any failure, so a delete is all
// or nothing. Statements that match no row are normal.
//
// The grid's Col is moved to the key column; glbl_DeleteSetRow and
// glbl_DeleteTableColumns put the previous Col back, the others leave it on the
// key column. Row is not changed.
//
// Results and errors: see write_result.h.
#include <cstdint>
#include <optional>
#include <string>

#include "mapper/writers/write_result.h"
#include "platform/grid/grid_model.h"

// Data Catalogs grid, DBaseID in column 3: the catalog, its tables and their
// columns, path steps, indexes and index members.
int16_t glbl_DeleteCatalogRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
// Tables grid, TableNo in column 2: the table, its columns, path steps, indexes
// and index members. Its owner stays.
int16_t glbl_DeleteTableRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
// Tables grid, TableNo in column 2: every column and index member of the table;
// the indexes themselves stay.
int16_t glbl_DeleteTableColumns(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
// Columns grid, Key in column 2: the column and its index memberships.
int16_t glbl_DeleteColumnRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
// Indexes grid, Key in column 2: the index and its members.
int16_t glbl_DeleteIndexRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
// Sets grid, Key in column 4.
int16_t glbl_DeleteSetRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);
// Owners grid, OwnerID in column 2. An owner that a table or an index refers to
// is refused: a beep, "(V0030) Owner is currently referenced by existing
// Tables", kNotDone with the error cleared, nothing deleted and the cache
// untouched. A deleted owner's repository reloads its owner cache.
int16_t glbl_DeleteOwnerRow(int repository, grid::GridModel& grid, db::DbError* error = nullptr);

// The number of indexes of the table selected in the active Tables window, or
// in the Tables window behind the active Columns window, counted in that
// window's repository. -1 when there is no such window or its grid has no
// current row, and when the count cannot be taken (error set). The Tables
// grid's Col is put back.
int16_t glbl_CountTableIndexes(db::DbError* error = nullptr);

namespace writers {
// The number of indexes of the table whose key (a whole number already
// checked) is tableNo; nothing when the count cannot be taken (error set).
std::optional<long long> CountIndexesOfTable(db::Database& database, const std::string& tableNo, db::DbError& error);
}  // namespace writers
