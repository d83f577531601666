/*
 * Looks up a repository's open database and runs SQL on it, one statement alone or several in a
 * transaction. RunAll sends each statement through Run, so the row rule also holds inside a
 * transaction, and the first failure ends the group.
 */
#include "mapper/writers/statement_runner.h"

#include "mapper/repository/open_repositories.h"

namespace writers::detail {

db::Database* DatabaseOf(int repository, db::DbError& error) {
  db::Database* database = repo::RepositoryDatabase(repository);
  if (!database) error = {db::kErrGeneric, "Repository " + std::to_string(repository) + " is not open."};
  return database;
}

bool Run(db::Database& database, const std::string& sql, RowRule rule, db::DbError& error) {
  long changed = 0;
  if (!database.Execute(sql, &error, &changed)) return false;
  // An UPDATE whose WHERE matches nothing is no error to the engine; it just reports 0 changed
  // rows, and this check turns that into a failure.
  if (rule == RowRule::MustChange && changed == 0) {
    error = {db::kErrGeneric, "The statement changed no row: " + sql};
    return false;
  }
  return true;
}

bool RunAll(db::Database& database, const std::vector<std::string>& statements, RowRule rule,
            db::DbError& error) {
  if (!database.BeginTrans(&error)) return false;
  for (const std::string& sql : statements) {
    if (!Run(database, sql, rule, error)) {
      // The engine may already have ended the transaction on its own failure.
      if (database.TransactionDepth() > 0) database.Rollback(nullptr);
      return false;
    }
  }
  if (database.CommitTrans(&error)) return true;
  // The rollback gets no error slot, so the caller sees the commit's own error.
  if (database.TransactionDepth() > 0) database.Rollback(nullptr);
  return false;
}

void SetNotANumber(const std::string& text, db::DbError& error) {
  error = {db::kErrGeneric, "'" + text + "' is not a whole number; nothing was written."};
}

}  // namespace writers::detail
