/*
 * Decides whether an opened database is a repository by one number, the known tables found plus
 * the counter rows found, and upgrades it when that number fits. CountRepositoryForm only reads,
 * and reports a database error as a negative number. glbl_CheckRepository turns the sign back,
 * refuses other counts, and runs UpgradeRepository inside a transaction that it commits or rolls
 * back itself.
 */
#include "mapper/repository/repository_check.h"

#include <algorithm>

#include "mapper/repository/repository_schema.h"
#include "mapper/repository/repository_upgrade.h"

namespace repo {
namespace {

constexpr int kSixTableForm = 6;
constexpr int kEightTableForm = 8;

// Names in the check are exact: "keyvalues" is no KeyValues.
bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

int CountRepositoryForm(db::Database& database) {
  const std::vector<std::string> names = database.TableNames();
  if (const db::DbError error = database.LastError()) return -error.number;

  int count = 0;
  for (const std::string& known : RepositoryTableNames()) count += Has(names, known) ? 1 : 0;
  // Six tables are the 6-table form only when they are its six: a file lacking
  // Columns but holding Indexes is no repository.
  if (count == kSixTableForm && (Has(names, indexes::kTable) || Has(names, indexcolumns::kTable))) return count;
  // Other counts end here, before KeyValues is queried, since that table may be the absent one: 7
  // tables give 7, which is neither 11 nor 15.
  if (count != kSixTableForm && count != kEightTableForm) return count;

  for (const std::string& keyed : KeyedTableNames()) {
    db::DbError error;
    auto rs = database.OpenSnapshot("SELECT COUNT(*) FROM KeyValues WHERE TableName = '" + keyed + "'", &error);
    if (!rs) return -error.number;
    const std::string rows = rs->Field(0).value_or("0");
    // A keyed table adds one however many rows it has, so a full 8-table file reaches 8 + 7 = 15
    // and a 6-table file 6 + 5 = 11.
    if (rows != "0" && !rows.empty() && rows[0] != '-') ++count;
  }
  return count;
}

}  // namespace repo

int glbl_CheckRepository(db::Database& database) {
  const int count = repo::CountRepositoryForm(database);
  if (count < 0) return -count;
  if (count != kSixTableFormCount && count != kEightTableFormCount) return db::kErrNotDatabase;

  db::DbError error;
  if (!database.BeginTrans(&error)) return error.number;
  const int result = repo::UpgradeRepository(database, count);
  if (result != db::kErrNone) {
    database.Rollback(nullptr);
    return result;
  }
  if (!database.CommitTrans(&error)) {
    database.Rollback(nullptr);
    return error.number;
  }
  return db::kErrNone;
}
