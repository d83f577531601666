/*
 * Builds repository files for tests from a FileForm, which is plain data: a test takes one of the
 * ready forms, edits its sets and passes it to the builder. Tables are created before counter
 * rows, because the rows go into one of those tables.
 */
#include "mapper/repository/test_fixtures.h"

#include <gtest/gtest.h>

#include "mapper/repository/repository_schema.h"
#include "platform/dbengine/db_engine.h"
#include "platform/dbengine/test_support.h"

namespace repo::testing {

FileForm EightTableForm() {
  FileForm form;
  for (const auto& name : RepositoryTableNames()) form.tables.insert(name);
  for (const auto& name : KeyedTableNames()) form.counterRows.insert(name);
  return form;
}

FileForm SixTableForm() {
  FileForm form = EightTableForm();
  // A table and its counter row are separate entries, so both must be erased.
  form.tables.erase(indexes::kTable);
  form.tables.erase(indexcolumns::kTable);
  form.counterRows.erase(indexes::kTable);
  form.counterRows.erase(indexcolumns::kTable);
  return form;
}

void BuildRepositoryFile(const std::string& path, const FileForm& form) {
  db::DbError error;
  auto database = db::CreateDatabase(path, &error);
  // A failed ASSERT returns from this function only; the calling test runs on unless it checks for
  // the failure.
  ASSERT_TRUE(database) << error.message;
  // An empty file would be no database; this table keeps even a file with no
  // repository table a database.
  ASSERT_TRUE(database->Execute("CREATE TABLE Other (a INTEGER)", &error)) << error.message;
  // Each definition is a copy, so columns can be erased from it for this file alone.
  for (db::TableDef table : CurrentFormTables()) {
    if (!form.tables.count(table.name)) continue;
    std::erase_if(table.fields, [&](const db::FieldDef& f) { return form.dropColumns.count(table.name + "." + f.name); });
    ASSERT_TRUE(database->CreateTable(table, &error)) << table.name << ": " << error.message;
  }
  // Without the KeyValues table the inserts below would fail, so any counterRows are ignored.
  if (!form.tables.count(keyvalues::kTable)) return;
  for (const std::string& row : form.counterRows) {
    ASSERT_TRUE(database->Execute("INSERT INTO KeyValues VALUES ('" + row + "', 0)", &error)) << error.message;
  }
}

void RunSql(const std::string& path, const std::string& script) {
  db::testing::MakeSqliteFile(path, script);
}

std::tm Moment(int year, int month, int day, int hour, int minute, int second) {
  std::tm when{};
  // tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2. Fields not set
  // here stay 0.
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  return when;
}

}  // namespace repo::testing
