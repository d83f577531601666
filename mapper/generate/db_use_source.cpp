/*
 * Supplies the script generator with rows from a repository database. Tables, Columns and Indexes
 * share Give, which checks the key, asks for an open window's grid and only then runs a query;
 * Sets and IndexMembers go straight to the database. A failure comes back as an empty GridRef or
 * false, with the details in the optional SourceError. The database is held by reference and must
 * outlive this object.
 */
#include "mapper/generate/db_use_source.h"

#include <memory>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"

std::string IndexMembersQuery(long long indexKey) {
  // The order by SeqNo matters, because IndexMembers hands the columns on in the order they are
  // read.
  return "SELECT ColumnID, AscDesc FROM IndexColumns WHERE IndexKey = " + std::to_string(indexKey) +
         " ORDER BY SeqNo";
}

DbUseSource::DbUseSource(db::Database& database, lists::OwnerLookup owners, OpenListGrid openGrid)
    : database_(database), owners_(std::move(owners)), openGrid_(std::move(openGrid)) {}

// Returns false so that a bool caller can return the call itself; callers that give a GridRef
// ignore the result. A null error is allowed.
bool DbUseSource::Fail(const std::string& message, SourceError* error) const {
  if (error) {
    error->message = message;
    error->path = database_.Path();
  }
  return false;
}

GridRef DbUseSource::Give(List list, const std::string& keyText, SourceError* error) {
  // Keys come from hidden grid cells; anything but a number never reaches a statement.
  const auto key = lists::ParseKey(keyText);
  if (!key) {
    Fail("Invalid row key \"" + keyText + "\"", error);
    return GridRef();
  }
  // The enum's numbers are the kinds the callback expects, 3 for Columns for example, so they must
  // not be renumbered. An empty callback or a nullptr answer leads on to the query.
  if (openGrid_)
    if (const grid::GridModel* shown = openGrid_(static_cast<int>(list), *key)) return GridRef::Borrowed(*shown);

  std::string sql;
  switch (list) {
    case List::Tables: sql = lists::TablesQuery(*key); break;
    case List::Columns: sql = lists::ColumnsQuery(*key); break;
    case List::Indexes: sql = lists::IndexesQuery(*key); break;
  }
  db::DbError dbError;
  std::unique_ptr<db::Snapshot> rs = database_.OpenSnapshot(sql, &dbError);
  if (!rs) {
    Fail(dbError.message, error);
    return GridRef();
  }
  // Starts without rows; the filler is handed the snapshot and adds them.
  auto twin = std::make_unique<grid::GridModel>(0, lists::kHiddenGridCols);
  switch (list) {
    case List::Tables: lists::glbl_FillTablesGrid(*twin, std::move(rs), owners_); break;
    case List::Columns: lists::glbl_FillColumnsGrid(*twin, std::move(rs)); break;
    case List::Indexes: lists::glbl_FillIndexesGrid(*twin, std::move(rs), owners_); break;
  }
  return GridRef::Owned(std::move(twin));
}

GridRef DbUseSource::Tables(const std::string& dbaseId, SourceError* error) {
  return Give(List::Tables, dbaseId, error);
}
GridRef DbUseSource::Columns(const std::string& tableNo, SourceError* error) {
  return Give(List::Columns, tableNo, error);
}
GridRef DbUseSource::Indexes(const std::string& tableNo, SourceError* error) {
  return Give(List::Indexes, tableNo, error);
}

GridRef DbUseSource::Sets(const std::string& tableNo, SourceError* error) {
  auto sets = std::make_unique<grid::GridModel>(0, lists::kHiddenGridCols);
  db::DbError dbError;
  if (!lists::FillSetsGridOfTable(tableNo, *sets, database_, &dbError)) {
    Fail(dbError.message, error);
    return GridRef();
  }
  return GridRef::Owned(std::move(sets));
}

bool DbUseSource::IndexMembers(const std::string& indexKey, std::vector<std::string>* columnIds,
                               SourceError* error) {
  const auto key = lists::ParseKey(indexKey);
  if (!key) return Fail("Invalid row key \"" + indexKey + "\"", error);
  db::DbError dbError;
  std::unique_ptr<db::Snapshot> rs = database_.OpenSnapshot(IndexMembersQuery(*key), &dbError);
  if (!rs) return Fail(dbError.message, error);
  // Appends without clearing, so the caller should pass an empty vector. On a bad key or a failed
  // query the vector is left untouched.
  for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext()) columnIds->push_back(rs->Text("ColumnID"));
  return true;
}
