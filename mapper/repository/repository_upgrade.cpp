#include "mapper/repository/repository_upgrade.h"

#include <algorithm>

#include "mapper/repository/repository_check.h"
#include "mapper/repository/repository_schema.h"
#include "platform/dbengine/jet_dialect.h"

namespace repo {
namespace {

// Older files hold the catalog type in a text of 10 characters or fewer.
constexpr int kOldCatalogTypeWidth = 10;

// The indexes older files keep on DBase's catalog type.
constexpr const char* kOldCatalogTypeIndexes[] = {"DBType", "Node_Name_DBType"};

int NumberOf(const db::DbError& error) { return error.number != db::kErrNone ? error.number : db::kErrGeneric; }

// Each step returns 0, or the number of the database error that stopped it.
int Run(db::Database& database, const std::string& sql) {
  db::DbError error;
  return database.Execute(sql, &error) ? db::kErrNone : NumberOf(error);
}

int AddColumnWhenMissing(db::Database& database, const std::string& table, const std::string& column,
                         const std::string& jetType) {
  if (HasColumn(database, table, column)) return db::kErrNone;
  return Run(database, "ALTER TABLE " + table + " ADD COLUMN " + column + " " + jetType);
}

bool SameName(const std::string& a, const std::string& b) { return db::CompareNoCase(a, b) == 0; }

bool Includes(const db::IndexInfo& index, const std::string& column) {
  return std::any_of(index.columns.begin(), index.columns.end(),
                     [&](const std::string& c) { return SameName(c, column); });
}

// The old indexes where the file has them, then any other index still on the
// column (under a name of its own), since no column can be dropped while an
// index includes it.
int DropIndexesOnCatalogType(db::Database& database) {
  for (const char* old : kOldCatalogTypeIndexes) {
    const auto indexes = database.TableIndexes(dbase::kTable);
    const bool present =
        std::any_of(indexes.begin(), indexes.end(), [&](const db::IndexInfo& i) { return SameName(i.name, old); });
    if (!present) continue;
    if (const int result = Run(database, std::string("DROP INDEX ") + old + " ON DBase")) return result;
  }
  for (const db::IndexInfo& index : database.TableIndexes(dbase::kTable)) {
    if (!Includes(index, dbase::kDBType)) continue;
    if (const int result = Run(database, "DROP INDEX " + db::QuoteIdentifier(index.name) + " ON DBase")) return result;
  }
  return db::kErrNone;
}

// A DBType of 10 characters or fewer is widened to 14 through a copy column.
// A declaration without a width holds more and is left alone.
int WidenCatalogType(db::Database& database) {
  const int width = database.TextColumnWidth(dbase::kTable, dbase::kDBType);
  if (width < 0 || width > kOldCatalogTypeWidth) return db::kErrNone;
  if (int result = AddColumnWhenMissing(database, dbase::kTable, "DBType2", "Text(14)")) return result;
  if (int result = Run(database, "UPDATE DBase Set DBType2 = DBType")) return result;
  if (int result = DropIndexesOnCatalogType(database)) return result;
  for (const char* sql : {"ALTER TABLE DBase DROP COLUMN DBType", "ALTER TABLE DBase ADD COLUMN DBType Text(14)",
                          "UPDATE DBase Set DBType = DBType2", "ALTER TABLE DBase DROP COLUMN DBType2"}) {
    if (int result = Run(database, sql)) return result;
  }
  return db::kErrNone;
}

const db::TableDef& CurrentForm(const std::string& table) {
  const auto& form = CurrentFormTables();
  return *std::find_if(form.begin(), form.end(), [&](const db::TableDef& t) { return t.name == table; });
}

int CreateFromCurrentForm(db::Database& database, const std::string& table) {
  db::DbError error;
  return database.CreateTable(CurrentForm(table), &error) ? db::kErrNone : NumberOf(error);
}

// The 6-table form gains Y2K, the two index tables and their counters.
int AddIndexTables(db::Database& database) {
  if (!HasColumn(database, dbase::kTable, dbase::kY2K)) {
    db::DbError error;
    if (!database.AddField(dbase::kTable, {dbase::kY2K, db::FieldType::Text, 1}, &error)) return NumberOf(error);
  }
  if (int result = CreateFromCurrentForm(database, indexes::kTable)) return result;
  if (int result = CreateFromCurrentForm(database, indexcolumns::kTable)) return result;
  if (int result = Run(database, "INSERT INTO KeyValues (TableName, KeyValue) VALUES ('Indexes', 0)")) return result;
  return Run(database, "INSERT INTO KeyValues (TableName, KeyValue) VALUES ('IndexColumns', 0)");
}

// The current form indexes the columns statements look rows up by (row keys and
// the keys of parent rows); older files lack those indexes, and without them a
// large file renumbers and deletes slowly. A column that some index already
// leads with is left as it is, and so is a file that lacks the column; unique
// indexes are never added to existing rows.
int AddLookupIndexes(db::Database& database) {
  for (const db::TableDef& table : CurrentFormTables()) {
    const std::vector<db::IndexInfo> present = database.TableIndexes(table.name);
    if (const db::DbError error = database.LastError()) return NumberOf(error);
    for (const db::IndexDef& lookup : table.indexes) {
      if (lookup.primary || lookup.unique) continue;
      const bool covered = std::any_of(present.begin(), present.end(), [&](const db::IndexInfo& i) {
        return SameName(i.name, lookup.name) || (!i.columns.empty() && SameName(i.columns.front(), lookup.field));
      });
      if (covered || !HasColumn(database, table.name, lookup.field)) continue;
      db::DbError error;
      if (!database.CreateIndex(table.name, lookup, &error)) return NumberOf(error);
    }
  }
  return db::kErrNone;
}

}  // namespace

int UpgradeRepository(db::Database& database, int formCount) {
  if (int result = AddColumnWhenMissing(database, tables::kTable, tables::kRefOnly, "Text(1)")) return result;
  if (int result = AddColumnWhenMissing(database, tables::kTable, tables::kRecExitName, "Text(8)")) return result;
  if (int result = AddColumnWhenMissing(database, tables::kTable, tables::kRecExitMaxLth, "Text(6)")) return result;
  if (int result = AddColumnWhenMissing(database, columns::kTable, columns::kOccursDependCol, "Number")) return result;
  if (int result = WidenCatalogType(database)) return result;
  if (formCount == kSixTableFormCount) {
    if (int result = AddIndexTables(database)) return result;
  }
  return AddLookupIndexes(database);
}

}  // namespace repo
