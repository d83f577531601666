/*
 * Builds small repository files with chosen tables, columns and counter rows, opens them, and
 * compares the check's result with 0, 3343 or a database error. The helpers take a form by value
 * and hand back a changed copy, so a case states just what differs from a full form. Two further
 * tests cover table names in another case and a counter query that cannot run.
 */
#include "mapper/repository/repository_check.h"

#include <gtest/gtest.h>

#include "mapper/repository/test_fixtures.h"
#include "platform/dbengine/test_support.h"

namespace {

using db::testing::TempDir;
using repo::testing::BuildRepositoryFile;
using repo::testing::EightTableForm;
using repo::testing::FileForm;
using repo::testing::SixTableForm;

FileForm Without(FileForm form, const std::string& table) {
  form.tables.erase(table);
  return form;
}

FileForm WithoutCounter(FileForm form, const std::string& row) {
  form.counterRows.erase(row);
  return form;
}

FileForm WithCounter(FileForm form, const std::string& row) {
  form.counterRows.insert(row);
  return form;
}

TEST(CheckRepository, FormsAcceptedAndRefused) {
  // Still six known tables, but Indexes stands in for Columns, so the count stops at 6 without a
  // look at the counter rows.
  FileForm swapped = Without(SixTableForm(), "Columns");
  swapped.tables.insert("Indexes");
  FileForm sixLackingY2K = SixTableForm();
  // Tables and counter rows are counted, not columns, so these gaps leave the count at 11.
  sixLackingY2K.dropColumns = {"DBase.Y2K", "Tables.RefOnly", "Columns.OccursDependCol"};
  // The refused cases count, in order, 7, 8 + 6 = 14 twice, 6 + 4 = 10, 6 + 6 = 12, 6 and 0.
  struct Case {
    const char* what;
    FileForm form;
    int result;
  } cases[] = {
      {"8-table form", EightTableForm(), 0},
      {"6-table form", SixTableForm(), 0},
      {"6-table form of an earlier version", sixLackingY2K, 0},
      {"7 known tables", Without(EightTableForm(), "IndexColumns"), 3343},
      {"8 tables, a counter row missing", WithoutCounter(EightTableForm(), "Sets"), 3343},
      {"8 tables, the last counter row missing", WithoutCounter(EightTableForm(), "IndexColumns"), 3343},
      {"6 tables, a counter row missing", WithoutCounter(SixTableForm(), "DBase"), 3343},
      {"6 tables with an Indexes counter", WithCounter(SixTableForm(), "Indexes"), 3343},
      {"6 tables but Indexes for Columns", swapped, 3343},
      {"no repository table", FileForm{}, 3343},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.File("r.mdb");
    BuildRepositoryFile(path, c.form);
    db::DbError error;
    auto database = db::OpenDatabase(path, &error);
    ASSERT_TRUE(database) << error.message;
    EXPECT_EQ(glbl_CheckRepository(*database), c.result) << c.what;
    // Refused files return before BeginTrans and accepted ones are committed, so no transaction
    // may be left open.
    EXPECT_EQ(database->TransactionDepth(), 0) << c.what;
  }
}

TEST(CheckRepository, NamesAreExactAndCounterRowsMustHoldRows) {
  TempDir dir;
  const std::string path = dir.File("case.mdb");
  db::testing::MakeSqliteFile(
      path,
      "CREATE TABLE keyvalues (TableName TEXT, KeyValue INTEGER); CREATE TABLE DBase (a); CREATE TABLE Owner (a);"
      "CREATE TABLE Tables (a); CREATE TABLE Sets (a); CREATE TABLE Columns (a);"
      "INSERT INTO keyvalues VALUES ('DBase',0),('Columns',0),('Owner',0),('Sets',0),('Tables',0);");
  db::DbError error;
  auto database = db::OpenDatabase(path, &error);
  ASSERT_TRUE(database);
  // DBase, Owner, Tables, Sets and Columns match; keyvalues does not, and 5 is returned before its
  // rows are read.
  EXPECT_EQ(repo::CountRepositoryForm(*database), 5);
  EXPECT_EQ(glbl_CheckRepository(*database), 3343);
}

TEST(CheckRepository, DatabaseErrorEndsTheCheckWithItsNumber) {
  TempDir dir;
  const std::string path = dir.File("broken.mdb");
  // KeyValues without the TableName column: the counter query fails.
  FileForm form = EightTableForm();
  // Without that column a counter row could not name its table, so none are asked for.
  form.counterRows.clear();
  form.dropColumns = {"KeyValues.TableName"};
  BuildRepositoryFile(path, form);
  db::DbError error;
  auto database = db::OpenDatabase(path, &error);
  ASSERT_TRUE(database);
  // All eight tables are there, so the count goes on to the query. Its error comes back negative
  // and glbl_CheckRepository turns the sign again.
  EXPECT_EQ(glbl_CheckRepository(*database), db::kErrGeneric);
}

}  // namespace
