/*
 * Hands out row keys by raising a table's counter in KeyValues and reading it back. glbl_NextKey
 * turns a repository number into its open database and passes the request to NextKey, which checks
 * the table name, opens a transaction if asked to, and leaves the two statements to RaiseAndRead.
 * An empty string means failure at each level, with the reason in the error object.
 */
#include "mapper/repository/next_key.h"

#include "mapper/repository/open_repositories.h"
#include "mapper/repository/repository_schema.h"
#include "mapper/repository/sql_literals.h"

namespace repo {
namespace {

// The two statements; "" and error set on failure.
std::string RaiseAndRead(db::Database& database, const std::string& tableName, db::DbError* error) {
  if (!database.Execute("Update KeyValues Set KeyValue = KeyValue + 1 where TableName = '" + tableName + "'", error)) {
    return {};
  }
  auto rs = database.OpenSnapshot("Select KeyValue from KeyValues where TableName = '" + tableName + "'", error);
  if (!rs) return {};
  rs->MoveFirst();
  // An UPDATE that matches no row is not an error in itself, so a missing counter row first shows
  // up here as an empty snapshot.
  if (rs->EndOfFile()) {
    *error = {db::kErrNoCurrentRecord, "No current record: KeyValues has no row for '" + tableName + "'."};
    return {};
  }
  const std::string key = rs->Text(keyvalues::kKeyValue);
  if (!IsNumberText(key, NumberKind::Whole)) {
    *error = {db::kErrGeneric, "The key counter of '" + tableName + "' holds '" + key + "', which is not a number."};
    return {};
  }
  return key;
}

}  // namespace

std::string NextKey(db::Database& database, const std::string& tableName, int useTransaction, db::DbError* error) {
  db::DbError local;
  // A caller may pass a null error; the local object then takes its place, so the code below can
  // write to err unconditionally.
  db::DbError& err = error ? *error : local;
  err = {};
  // The name goes into the statement as text: only the seven known names may.
  if (!IsKeyedTableName(tableName)) {
    err = {db::kErrGeneric, "'" + tableName + "' is not a keyed table."};
    return {};
  }
  const bool own = useTransaction == kUseOwnTransaction;
  if (own && !database.BeginTrans(&err)) return {};
  std::string key = RaiseAndRead(database, tableName, &err);
  if (own) {
    if (key.empty()) {
      // Rollback gets no error object, so err keeps the failure that led here.
      database.Rollback(nullptr);
    } else if (!database.CommitTrans(&err)) {
      // A key whose commit failed was never stored as used, so it is cleared rather than handed
      // out.
      database.Rollback(nullptr);
      key.clear();
    }
  }
  return key;
}

}  // namespace repo

std::string glbl_NextKey(int repository, const std::string& tableName, int useTransaction, db::DbError* error) {
  db::Database* database = repo::RepositoryDatabase(repository);
  if (!database) {
    if (error) *error = {db::kErrGeneric, "Repository " + std::to_string(repository) + " is not open."};
    return {};
  }
  return repo::NextKey(*database, tableName, useTransaction, error);
}
