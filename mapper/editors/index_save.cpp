/*
 * Answers whether an index name is in use, reads the member columns of an index, and stores an
 * index row with its members in one transaction. SaveIndexWithMembers hands SaveSortedListRow two
 * writers, each a chain of row, members and commit that ends at the first refusal. A false result
 * from the chain makes SaveSortedListRow restore the grid, and without the commit the statements
 * already run do not last.
 */
#include "mapper/editors/index_save.h"

#include "mapper/editors/list_row_save.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/next_key.h"
#include "mapper/repository/sql_literals.h"
#include "mapper/writers/repository_transaction.h"
#include "mapper/writers/row_writers.h"
#include "mapper/writers/statement_runner.h"

namespace editors {
namespace {

namespace col = lists::indexes_col;
using writers::detail::DatabaseOf;

// The members of the index in the grid's current row, in index order; an
// update first removes the old ones. Every value is a key: one that is no
// whole number stops the save before its statement is built.
bool StoreMembers(db::Database& database, int repository, const grid::GridModel& indexes, bool replace,
                  const std::vector<std::string>& columnIds, db::DbError& error) {
  // SaveSortedListRow has placed the row and set its key by now, so the key cell is filled for a
  // new index as well.
  const int row = indexes.Row();
  try {
    const std::string indexKey = glbl_SqlKey(indexes.cell(row, col::kKey));
    if (replace && !database.Execute("DELETE FROM IndexColumns WHERE IndexKey = " + indexKey, &error)) return false;
    // The values all members share. With index key 7, table key 3, member key 40 and column 12
    // first in the list, the statement ends in VALUES( 40, 7, 3, 1, 12, 'A').
    const std::string prefix = ", " + indexKey + ", " + glbl_SqlKey(indexes.cell(row, col::kTableKey)) + ", ";
    for (size_t i = 0; i < columnIds.size(); ++i) {
      // Checked before a key is drawn, so a bad column key ends the save without asking the
      // counter.
      const std::string columnId = glbl_SqlKey(columnIds[i]);
      const std::string key = glbl_NextKey(repository, "IndexColumns", kUseOwnTransaction, &error);
      if (key.empty()) return false;
      const std::string sql = "INSERT INTO IndexColumns(Key,IndexKey,TableKey,SeqNo,ColumnID,AscDesc) VALUES( " +
                              key + prefix + std::to_string(i + 1) + ", " + columnId + ", 'A')";
      if (!database.Execute(sql, &error)) return false;
    }
  } catch (const repo::NotANumber& e) {
    // The DELETE and some INSERTs may have run already; the message holds because the caller then
    // skips the commit.
    error = {db::kErrGeneric, "'" + e.text() + "' is not a whole number; nothing was written."};
    return false;
  }
  return true;
}

}  // namespace

// The result tells whether the question could be answered, and taken holds the answer. Since taken
// is false after a failure too, look at the result first.
bool IndexNameTaken(int repository, const std::string& name, bool* taken, db::DbError* errorArg) {
  db::DbError local;
  db::DbError& error = errorArg ? *errorArg : local;
  error = {};
  *taken = false;
  db::Database* database = DatabaseOf(repository, error);
  if (database == nullptr) return false;
  auto rs = database->OpenSnapshot("SELECT COUNT(*) FROM Indexes WHERE IndexName = " + glbl_SqlStr(name), &error);
  if (!rs) return false;
  rs->MoveFirst();
  const std::string count = rs->EndOfFile() ? std::string() : rs->Field(0).value_or(std::string());
  *taken = !count.empty() && count != "0";
  return true;
}

bool ReadIndexMemberIds(int repository, const std::string& indexKey, std::vector<std::string>* columnIds,
                        db::DbError* errorArg) {
  db::DbError local;
  db::DbError& error = errorArg ? *errorArg : local;
  error = {};
  columnIds->clear();
  db::Database* database = DatabaseOf(repository, error);
  if (database == nullptr) return false;
  std::string key;
  try {
    key = glbl_SqlKey(indexKey);
  } catch (const repo::NotANumber&) {
    return true;  // a row without a usable key has no members to find
  }
  auto rs = database->OpenSnapshot("SELECT ColumnId FROM IndexColumns WHERE IndexKey = " + key + " ORDER BY SeqNo",
                                   &error);
  if (!rs) return false;
  // A NULL ColumnId stays in the list as an empty string, so positions still match the rows.
  for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext()) columnIds->push_back(rs->Field(0).value_or(std::string()));
  return true;
}

bool SaveIndexWithMembers(grid::GridModel& indexes, const IndexSave& save, db::DbError* errorArg) {
  db::DbError local;
  db::DbError& error = errorArg ? *errorArg : local;
  error = {};
  // Started before the grid is touched, so a repository that refuses the transaction needs no
  // undo.
  writers::RepositoryTransaction transaction(save.repository, &error);
  if (!transaction.started()) return false;
  db::Database& database = *transaction.database();
  const int repository = save.repository;

  // The commit is the writers' last step, so that a refused commit, like any
  // refused statement, puts the grid back as well.
  SortedRowSave row;
  row.repository = repository;
  row.keyTable = "Indexes";
  row.keyCol = col::kKey;
  row.fillRow = save.fillRow;
  // SaveSortedListRow passes its writers a pointer that is not null, even when its own caller gave
  // none, so e can be dereferenced.
  row.insertRow = [&](grid::GridModel& g, db::DbError* e) {
    return glbl_InsertIndexRow(repository, g, e) == writers::kDone &&
           StoreMembers(database, repository, g, false, save.memberColumnIds, *e) && transaction.Commit(e);
  };
  row.updateRow = [&](grid::GridModel& g, db::DbError* e) {
    return glbl_UpdateIndexRow(repository, g, e) == writers::kDone &&
           StoreMembers(database, repository, g, true, save.memberColumnIds, *e) && transaction.Commit(e);
  };
  return SaveSortedListRow(indexes, save.name, row, &error);
}

}  // namespace editors
