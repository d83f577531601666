/*
 * Deletes repository rows together with the rows that depend on them, and counts a table's
 * indexes. Most deletes pass a key column and a function that builds their statements to
 * DeleteRows, which reads and checks the key from the grid's current row and runs the list as one
 * transaction. The order within each list matters wherever a statement finds its rows through a
 * table that a later one empties. Deleting an owner goes its own way, because it first counts
 * references and afterwards reloads the owner cache.
 */
#include "mapper/writers/row_deletes.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/repository_lifecycle.h"
#include "mapper/repository/sql_literals.h"
#include "mapper/resources/string_table.h"
#include "mapper/writers/list_window_hook.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/statement_runner.h"

namespace writers {
namespace {

using namespace detail;

enum : int { kValidationErrorTitle = 2004 };
constexpr char kOwnerInUse[] = "(V0030) Owner is currently referenced by existing Tables";

// The key of the current row's cell in keyCol, checked as a whole number; the
// grid's Col is left on keyCol. "" (error set) when the cell holds no number.
std::string KeyOf(grid::GridModel& grid, int keyCol, db::DbError& error) {
  grid.SetCol(keyCol);
  try {
    return glbl_SqlKey(grid.Text());
  } catch (const repo::NotANumber& e) {
    SetNotANumber(e.text(), error);
    return {};
  }
}

// The frame of the deletes: database, key, statements in one transaction.
// keepCol: put the grid's previous Col back afterwards.
template <typename Statements>
int16_t DeleteRows(int repository, grid::GridModel& grid, db::DbError* errorArg, int keyCol, bool keepCol,
                   Statements statements) {
  ErrorSlot slot(errorArg);
  db::DbError& error = slot.get();
  db::Database* database = DatabaseOf(repository, error);
  if (!database) return kNotDone;
  const int previousCol = grid.Col();
  const std::string key = KeyOf(grid, keyCol, error);
  // The key check comes first, so with an unusable key the statements are not even built.
  // MayMatchNone lets a table without indexes or path steps be deleted like any other.
  bool ok = !key.empty() && RunAll(*database, statements(key), RowRule::MayMatchNone, error);
  // Runs after a failure too. The earlier return for a missing database needs no such step, as Col
  // has not been moved by then.
  if (keepCol) grid.SetCol(previousCol);
  return Result(ok);
}

// COUNT(*) of a query; nullopt (error set) when it cannot be read.
std::optional<long long> Count(db::Database& database, const std::string& sql, db::DbError& error) {
  auto rs = database.OpenSnapshot(sql, &error);
  if (!rs) return std::nullopt;
  rs->MoveFirst();
  // An empty result, a NULL and a text that is no number all end as nullopt, so that a caller
  // cannot mistake them for a count of 0.
  const auto count = rs->EndOfFile() ? std::nullopt : lists::ParseKey(rs->Field(0).value_or(""));
  if (!count) error = {db::kErrGeneric, "No count from: " + sql};
  return count;
}

}  // namespace

// tableNo goes into the SQL as it is, so the caller must have passed it through the key check
// first.
std::optional<long long> CountIndexesOfTable(db::Database& database, const std::string& tableNo, db::DbError& error) {
  return Count(database, "SELECT COUNT(*) FROM Indexes WHERE TableKey = " + tableNo, error);
}

}  // namespace writers

using writers::DeleteRows;

// The first four statements find their rows through Tables, so Tables may only be emptied after
// them, and the catalog row goes last. For catalog 2 the shared part reads " IN ( SELECT TableNo
// FROM Tables WHERE DBaseID = 2 )".
int16_t glbl_DeleteCatalogRow(int repository, grid::GridModel& grid, db::DbError* error) {
  return DeleteRows(repository, grid, error, lists::catalogs_col::kDBaseID, false, [](const std::string& id) {
    const std::string tablesOf = " IN ( SELECT TableNo FROM Tables WHERE DBaseID = " + id + " )";
    return std::vector<std::string>{
        "DELETE FROM IndexColumns WHERE TableKey" + tablesOf,
        "DELETE FROM Indexes WHERE TableKey" + tablesOf,
        "DELETE FROM Columns WHERE TableNo_29" + tablesOf,
        "DELETE FROM Sets WHERE TableNo_30" + tablesOf,
        "DELETE FROM Tables WHERE DBaseID = " + id,
        "DELETE FROM DBase WHERE DBaseID = " + id,
    };
  });
}

// Index members are found through the Indexes rows of the table, so they must go before those
// rows; the other way round the subquery would be empty and the members would stay behind.
int16_t glbl_DeleteTableRow(int repository, grid::GridModel& grid, db::DbError* error) {
  return DeleteRows(repository, grid, error, lists::tables_col::kTableNo, false, [](const std::string& n) {
    return std::vector<std::string>{
        "DELETE FROM Columns WHERE TableNo_29 = " + n,
        "DELETE FROM Sets WHERE TableNo_30 = " + n,
        "DELETE FROM IndexColumns WHERE IndexKey IN (SELECT Key FROM Indexes WHERE TableKey = " + n + ")",
        "DELETE FROM Indexes WHERE TableKey = " + n,
        "DELETE FROM Tables WHERE TableNo = " + n,
    };
  });
}

// Index members are selected by TableKey here, not through Indexes, because the indexes remain and
// merely lose their members.
int16_t glbl_DeleteTableColumns(int repository, grid::GridModel& grid, db::DbError* error) {
  return DeleteRows(repository, grid, error, lists::tables_col::kTableNo, true, [](const std::string& n) {
    return std::vector<std::string>{
        "DELETE FROM IndexColumns WHERE TableKey = " + n,
        "DELETE FROM Columns WHERE TableNo_29 = " + n,
    };
  });
}

// The column is taken out of every index that contains it; an index may be left with fewer members
// or none.
int16_t glbl_DeleteColumnRow(int repository, grid::GridModel& grid, db::DbError* error) {
  return DeleteRows(repository, grid, error, lists::columns_col::kKey, false, [](const std::string& key) {
    return std::vector<std::string>{
        "DELETE FROM IndexColumns WHERE ColumnID = " + key,
        "DELETE FROM Columns WHERE Key = " + key,
    };
  });
}

int16_t glbl_DeleteIndexRow(int repository, grid::GridModel& grid, db::DbError* error) {
  return DeleteRows(repository, grid, error, lists::indexes_col::kKey, false, [](const std::string& key) {
    return std::vector<std::string>{
        "DELETE FROM IndexColumns WHERE IndexKey = " + key,
        "DELETE FROM Indexes WHERE Key = " + key,
    };
  });
}

int16_t glbl_DeleteSetRow(int repository, grid::GridModel& grid, db::DbError* error) {
  return DeleteRows(repository, grid, error, lists::sets_col::kKey, true, [](const std::string& key) {
    return std::vector<std::string>{"DELETE FROM Sets WHERE Key = " + key};
  });
}

// Refuses while a table or an index still uses the owner, otherwise deletes it and refreshes the
// cache. Once the database is found, Col ends on the key column whatever the outcome.
int16_t glbl_DeleteOwnerRow(int repository, grid::GridModel& grid, db::DbError* errorArg) {
  using namespace writers::detail;
  ErrorSlot slot(errorArg);
  db::DbError& error = slot.get();
  db::Database* database = DatabaseOf(repository, error);
  if (!database) return writers::kNotDone;
  const std::string id = writers::KeyOf(grid, lists::owners_col::kOwnerID, error);
  if (id.empty()) return writers::kNotDone;
  // An owner that tables or indexes refer to stays; the message speaks of tables in both cases.
  for (const char* table : {"Tables", "Indexes"}) {
    const auto count = writers::Count(*database, std::string("SELECT COUNT(*) FROM ") + table + " WHERE OwnerID = " + id, error);
    // A count that cannot be read stops the delete; going on would treat "unknown" as "not
    // referenced".
    if (!count) return writers::kNotDone;
    // An owner used by one index only passes the first round with 0 and is caught in the second.
    // No error is set here, since the user has already been told by the message.
    if (*count > 0) {
      repo::ShowMessage({writers::kOwnerInUse, res::LoadResString(writers::kValidationErrorTitle),
                         dlg::Icon::Exclamation, /*beep=*/true});
      return writers::kNotDone;
    }
  }
  if (!Run(*database, "DELETE FROM Owner WHERE OwnerID = " + id, RowRule::MayMatchNone, error)) {
    return writers::kNotDone;
  }
  // Loading again, rather than clearing one entry, frees the repository's entries and fills them
  // anew in name order.
  glbl_LoadOwnerList(repository);
  return writers::kDone;
}

// Works on the active window instead of a grid passed in, and takes the repository from that
// window as well.
int16_t glbl_CountTableIndexes(db::DbError* errorArg) {
  using namespace writers::detail;
  ErrorSlot slot(errorArg);
  db::DbError& error = slot.get();
  const writers::ListWindowRegistryView* registry = writers::ListWindowRegistry();
  writers::RegisteredListWindow window = writers::ActiveListWindow();
  // From a Columns window the look-up moves to its parent slot. The test on the next line then
  // covers both routes: whatever is found must be a Tables window with a grid.
  if (window.kind == kKindColumns && registry) window = registry->Slot(window.parentIndex);
  if (window.kind != kKindTables || !window.grid) return -1;
  grid::GridModel& tables = *window.grid;
  if (tables.Row() < 1) return -1;

  const int previousCol = tables.Col();
  const std::string tableNo = writers::KeyOf(tables, lists::tables_col::kTableNo, error);
  // Put back before the key is examined, so the cursor is also restored when the cell holds no
  // number.
  tables.SetCol(previousCol);
  if (tableNo.empty()) return -1;
  db::Database* database = DatabaseOf(window.repositoryNo, error);
  if (!database) return -1;
  const auto count = writers::CountIndexesOfTable(*database, tableNo, error);
  if (!count) return -1;
  // Capped at 32767: a plain cast would turn 40000 into -25536, which a caller could take for the
  // negative "no count" result.
  return static_cast<int16_t>(std::min<long long>(*count, std::numeric_limits<int16_t>::max()));
}
