#pragma once
// Fill the Tables, Columns, Indexes and Sets grids from query results. Each
// filler consumes the result it is given: the snapshot is closed on return.
// Row and Col are left at the last cell written.
#include <functional>
#include <memory>
#include <string>

#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_model.h"

namespace lists {

// Owner name of an OwnerID in the active repository's owner cache; "" when no
// entry matches. Called once per row, so it should be a direct look-up.
using OwnerLookup = std::function<std::string(long long ownerId)>;

void glbl_FillTablesGrid(grid::GridModel& grid, std::unique_ptr<db::Snapshot> rs,
                         const OwnerLookup& owners);
void glbl_FillColumnsGrid(grid::GridModel& grid, std::unique_ptr<db::Snapshot> rs);
void glbl_FillIndexesGrid(grid::GridModel& grid, std::unique_ptr<db::Snapshot> rs,
                          const OwnerLookup& owners);

// Queries the Sets rows of the table in the table grid's current row (its key
// in column 2) and fills the sets grid, row numbers in column 0. The table
// grid's Col is left at 2. A key that is not a number, or a query the database
// refuses, leaves the sets grid empty and returns false (error set).
bool glbl_FillSetsGrid(grid::GridModel& tableGrid, grid::GridModel& setsGrid, db::Database& database,
                       db::DbError* error);
// The same for the table whose key is given.
bool FillSetsGridOfTable(const std::string& tableKey, grid::GridModel& setsGrid, db::Database& database,
                         db::DbError* error);

// Width of the row-number column for a grid of maxRows rows: 3, 4 above 99, 5 above 999.
int RowNumberWidth(int maxRows);
// Applies that width to column 0 of the grid.
void glbl_SetRowNumberWidth(grid::GridModel& grid);

}  // namespace lists
