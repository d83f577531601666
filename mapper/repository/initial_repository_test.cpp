// The template repository the build writes into the program folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>

#include "mapper/repository/next_key.h"
#include "mapper/repository/repository_check.h"
#include "mapper/repository/repository_schema.h"
#include "platform/dbengine/test_support.h"

namespace {

using db::testing::ReadBytes;
using db::testing::TempDir;
using db::testing::WriteBytes;

// Each test works on its own copy of the template, so the rows it inserts and the keys it draws
// never reach the built file or another test.
class InitialRepository : public ::testing::Test {
 protected:
  void SetUp() override {
    // QMR_PROGRAM_DIR must be set in the test environment, since a std::string cannot be built
    // from the null that getenv returns for an unknown variable.
    const std::string built = std::string(std::getenv("QMR_PROGRAM_DIR")) + "/initial.idb";
    const std::string bytes = ReadBytes(built);
    ASSERT_FALSE(bytes.empty()) << built << " was not built";
    path_ = dir_.File("copy.mdb");
    WriteBytes(path_, bytes);
  }

  // Declared types by column, from SQLite itself.
  std::map<std::string, std::string> DeclaredTypes(const std::string& table) {
    std::map<std::string, std::string> types;
    sqlite3* h = nullptr;
    // Goes past the database engine to see the declarations as they stand in the file; read-only,
    // so looking cannot change it.
    sqlite3_open_v2(path_.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
      // In the rows of table_info, column 1 is the name and column 2 the declared type. SQLite's
      // text pointers last only until the next step, so both are copied into strings here.
      types[reinterpret_cast<const char*>(sqlite3_column_text(s, 1))] =
          reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    }
    // The statement has to be finalized before the connection can really close; close_v2 would
    // otherwise keep it alive in the background.
    sqlite3_finalize(s);
    sqlite3_close_v2(h);
    return types;
  }

  TempDir dir_;
  std::string path_;
};

TEST_F(InitialRepository, IsAnEightTableRepositoryWithCountersAtZero) {
  db::DbError error;
  auto database = db::OpenDatabase(path_, &error);
  ASSERT_TRUE(database) << error.message;
  EXPECT_EQ(repo::CountRepositoryForm(*database), kEightTableFormCount);
  EXPECT_EQ(glbl_CheckRepository(*database), 0);
  auto rs = database->OpenSnapshot("SELECT TableName, KeyValue FROM KeyValues", &error);
  ASSERT_TRUE(rs);
  std::map<std::string, std::string> counters;
  for (; !rs->EndOfFile(); rs->MoveNext()) counters[rs->Text("TableName")] = rs->Text("KeyValue");
  // Comparing the whole map catches a surplus or missing counter as well as a wrong value.
  EXPECT_EQ(counters, (std::map<std::string, std::string>{{"DBase", "0"}, {"Owner", "0"}, {"Tables", "0"},
                                                           {"Sets", "0"}, {"Columns", "0"}, {"Indexes", "0"},
                                                           {"IndexColumns", "0"}}));
  // With its counter at 0, a table's first key is 1. This comes after the check of the counters,
  // which expects them untouched.
  EXPECT_EQ(repo::NextKey(*database, "Owner", kUseOwnTransaction, &error), "1");
}

TEST_F(InitialRepository, PhysicalOrderOfTheTablesWrittenWithoutColumnList) {
  db::DbError error;
  auto database = db::OpenDatabase(path_, &error);
  ASSERT_TRUE(database);
  // An INSERT without a column list assigns its values by position. If a column moved, such a
  // statement could still succeed and put values under the wrong names, so the exact order is
  // pinned here.
  EXPECT_EQ(database->ColumnNames("Owner"),
            (std::vector<std::string>{"OwnerID", "TimeCreated", "OwnerName", "OwnerDesc", "DateCreated",
                                      "TimeLastUpdated", "DateLastUpdated"}));
  EXPECT_EQ(database->ColumnNames("Sets"),
            (std::vector<std::string>{"Key", "Sequence", "TableNo_30", "RecName", "SetName", "Alias"}));
  // The names and remarks look like numbers on purpose. In a column with numeric affinity SQLite
  // would store '007' as 7 and '00123' as 123, and the reads below would show it.
  ASSERT_TRUE(database->Execute(
      "INSERT INTO Owner VALUES( 1, '02:05:09 PM', '007', '00123', '07/27/1998', '02:05:09 PM', '07/27/1998')",
      &error))
      << error.message;
  ASSERT_TRUE(database->Execute("INSERT INTO Sets VALUES( 1, 2, 3, 'EMP', 'DEPT-EMP', '0042')", &error));
  auto rs = database->OpenSnapshot("SELECT * FROM Owner", &error);
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Field("OwnerName"), "007");
  EXPECT_EQ(rs->Field("OwnerDesc"), "00123");
  rs = database->OpenSnapshot("SELECT * FROM Sets", &error);
  EXPECT_EQ(rs->Field("SetName"), "DEPT-EMP");
  EXPECT_EQ(rs->Field("Alias"), "0042");
}

TEST_F(InitialRepository, ColumnTypesAndWidths) {
  db::DbError error;
  {
    // The inner block closes the engine's database before DeclaredTypes opens the same file
    // directly through SQLite.
    auto database = db::OpenDatabase(path_, &error);
    ASSERT_TRUE(database);
    // A width of -1 is what the engine reports for a text column declared without one, here the
    // long Remarks.
    struct Width {
      const char* table;
      const char* column;
      int width;
    } widths[] = {{"DBase", "DBType", 14},        {"DBase", "Y2K", 1},          {"Tables", "RefOnly", 1},
                  {"Tables", "RecExitName", 8},   {"Tables", "RecExitMaxLth", 6}, {"Indexes", "IndexName", 30},
                  {"Indexes", "IndexUnique", 1},  {"Indexes", "DDDS", 2},       {"Indexes", "DDDSName", 44},
                  {"Indexes", "PCBPrefix", 8},    {"IndexColumns", "AscDesc", 1}, {"Indexes", "Remarks", -1}};
    for (const Width& w : widths) {
      EXPECT_EQ(database->TextColumnWidth(w.table, w.column), w.width) << w.table << "." << w.column;
    }
    // Every text column has a width except the long text.
    for (const db::TableDef& table : repo::CurrentFormTables()) {
      for (const db::FieldDef& field : table.fields) {
        if (field.type == db::FieldType::Text) {
          EXPECT_GT(database->TextColumnWidth(table.name, field.name), 0) << table.name << "." << field.name;
        }
      }
    }
    // Remarks and other texts keep leading zeros.
    ASSERT_TRUE(database->Execute(
        "INSERT INTO Indexes (Key, TableKey, IndexName, Remarks) VALUES (1, 1, 'IX', '00123')", &error));
    // Offset and Length show how numbers read back: a whole number must come out as "4", without a
    // decimal part, and 2.5 must keep its fraction.
    ASSERT_TRUE(database->Execute(
        "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, Remarks, NullIs) "
        "VALUES (1, 1, 1, 'C', 4, 2.5, '00123', '0')",
        &error));
    auto rs = database->OpenSnapshot("SELECT Remarks FROM Indexes", &error);
    EXPECT_EQ(rs->Field(0), "00123");
    rs = database->OpenSnapshot("SELECT * FROM Columns", &error);
    EXPECT_EQ(rs->Field("Remarks"), "00123");
    EXPECT_EQ(rs->Field("Offset"), "4");
    EXPECT_EQ(rs->Field("Length"), "2.5");
  }
  // The lookups use at(), which throws for a missing column, so an absent column fails the test
  // instead of comparing as an empty type.
  const auto keys = DeclaredTypes("Columns");
  for (const char* key : {"Key", "TableNo_29", "SeqNo"}) EXPECT_EQ(keys.at(key), "INTEGER") << key;
  EXPECT_EQ(DeclaredTypes("KeyValues").at("KeyValue"), "INTEGER");
  EXPECT_EQ(DeclaredTypes("Indexes").at("Remarks"), "TEXT");
  // SQLite does not enforce the length in a declared type, so the 14 is only a statement of the
  // intended width, and the declaration has to carry it exactly.
  EXPECT_EQ(DeclaredTypes("DBase").at("DBType"), "Text(14)");
}

}  // namespace

// Statements find rows by their key and by their parent's key; without an index
// each such statement scans its whole table (renumbering a long Columns list
// would scan it once per row).
TEST_F(InitialRepository, LookupColumnsAreIndexed) {
  // Pairs of a table and a column that must lead an index: the table's own key, or a key that
  // points to another table's row.
  const std::pair<const char*, const char*> lookups[] = {
      {"DBase", "DBaseID"},     {"Owner", "OwnerID"},          {"Tables", "TableNo"},
      {"Tables", "DBaseID"},    {"Sets", "Key"},               {"Sets", "TableNo_30"},
      {"Columns", "Key"},       {"Columns", "TableNo_29"},     {"Indexes", "Key"},
      {"Indexes", "TableKey"},  {"IndexColumns", "Key"},       {"IndexColumns", "IndexKey"},
      {"IndexColumns", "TableKey"}, {"IndexColumns", "ColumnID"}};
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  for (const auto& [table, column] : lookups) {
    sqlite3_stmt* s = nullptr;
    // Counts the indexes whose first column (seqno 0) is the one asked for, since an index
    // normally helps a lookup only through its leading column. An index on TableNo_29 and SeqNo
    // would count for TableNo_29 but not for SeqNo. An INTEGER PRIMARY KEY that is merely the
    // rowid has no entry in index_list and would count as 0.
    const std::string sql = std::string("SELECT COUNT(*) FROM pragma_index_list('") + table +
                            "') AS l WHERE (SELECT name FROM pragma_index_info(l.name) WHERE seqno = 0) = '" +
                            column + "'";
    ASSERT_EQ(sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    // COUNT(*) returns one row even when nothing matches, so a missing index shows up in the value
    // below and not as a missing row.
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_GE(sqlite3_column_int(s, 0), 1) << table << "." << column << " has no index";
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(h);
}
