// The fillers and the sorted insert against a repository file read through the
// database engine: what the grid does must match what a re-read of the list shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/test_fixtures.h"
#include "platform/dbengine/db_engine.h"
#include "platform/dbengine/test_support.h"

namespace lists {
namespace {

using grid::GridModel;

// Gives each test its own repository file in a fresh temporary directory. The order of the members
// matters: path is built from dir, and since members are destroyed in reverse order, the database
// goes before the directory that holds its file.
struct RepositoryFile : ::testing::Test {
  db::testing::TempDir dir;
  std::string path = dir.File("lists.mdb");
  std::unique_ptr<db::Database> database;

  void SetUp() override {
    repo::testing::BuildRepositoryFile(path, repo::testing::EightTableForm());
    db::DbError error;
    database = db::OpenDatabase(path, &error);
    // A fatal failure in SetUp keeps the test body from running, so the tests use database without
    // checking it for null.
    ASSERT_TRUE(database) << error.message;
  }
  // ASSERT_TRUE returns only from this helper. A failing statement marks the test as failed, but
  // the calling test goes on with its next line.
  void run(const std::string& sql) {
    db::DbError error;
    ASSERT_TRUE(database->Execute(sql, &error)) << sql << ": " << error.message;
  }
  // The name is pasted between quotes as it is, so it must not contain an apostrophe. DBaseID is
  // fixed at 1, the catalog that the tests read back with TablesQuery(1).
  void addTable(int no, const std::string& name, int ownerId) {
    run("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly) VALUES (" + std::to_string(no) +
        ", 1, '" + name + "', " + std::to_string(ownerId) + ", 'N')");
  }
  std::unique_ptr<db::Snapshot> query(const std::string& sql) {
    db::DbError error;
    auto rs = database->OpenSnapshot(sql, &error);
    // EXPECT rather than ASSERT, because the fatal form can only be used in a function returning
    // void.
    EXPECT_TRUE(rs) << sql << ": " << error.message;
    return rs;
  }
  std::vector<std::string> names(const GridModel& g) {
    std::vector<std::string> out;
    for (int r = 1; r <= g.MaxRows(); ++r) out.push_back(g.cell(r, tables_col::kTableName));
    return out;
  }
};

TEST_F(RepositoryFile, ARowInsertedIntoTheGridStandsWhereARereadPutsIt) {
  // Mixed case and underscores make the order depend on how names are compared. The underscore
  // (0x5F) sorts after "S" (0x53) but before "s" (0x73), so ORDER_LINES and ORDERS change places
  // depending on whether case is folded up or down.
  const std::vector<std::string> stored = {"ORDERS", "order_lines", "Order_Hist", "ORDERX", "_WORK", "zeta", "Alpha"};
  for (size_t i = 0; i < stored.size(); ++i) addTable(static_cast<int>(i) + 1, stored[i], 0);

  GridModel g(0, kListGridCols);
  glbl_FillTablesGrid(g, query(TablesQuery(1)), nullptr);
  ASSERT_EQ(g.MaxRows(), static_cast<int>(stored.size()));

  // New tables as the table editor adds them: a sorted grid row, then the row in the file.
  int no = 100;
  for (const char* name : {"ORDER_LINES2", "orderz", "ALPHA_1", "Order", "__A"}) {
    // SetText takes neither row nor column, so it relies on the insert having left the name cell
    // of the new row current. Nothing may move the grid's position between the two calls.
    glbl_InsertSortedGridRow(g, tables_col::kTableName, name);
    g.SetText(name);
    addTable(++no, name, 0);
  }
  GridModel reread(0, kListGridCols);
  glbl_FillTablesGrid(reread, query(TablesQuery(1)), nullptr);
  // Twelve names are compared in order, seven stored and five inserted. One row placed differently
  // from the database's own sort makes the lists differ.
  EXPECT_EQ(names(g), names(reread));
  for (const std::string& name : names(reread)) {
    EXPECT_FALSE(glbl_IsValueUniqueInColumn(g, tables_col::kTableName, name));
  }
}

TEST_F(RepositoryFile, StoredValuesReachTheirCellsNullAsEmpty) {
  // Without a column list the values go in by physical position, so the time stands before the
  // owner's name here.
  run("INSERT INTO Owner VALUES (4, '10:00:00 AM', 'DBA', 'remarks', '01/02/2003', '10:00:00 AM', '01/02/2003')");
  // PathName is left out and RecExitMaxLth is given as NULL; both must show as empty cells. The
  // remarks '00123' show whether a text that looks like a number keeps its zeros.
  run("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, VersionNo, TableRemarks, RefOnly, RecExitMaxLth)"
      " VALUES (7, 1, 'CUSTOMER', 4, 12, '00123', 'Y', NULL)");
  run("INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, Remarks) VALUES (9, 7, 1, 'ID', 0, 4, '')");
  run("INSERT INTO Indexes (Key, TableKey, OwnerID, IndexName, IndexUnique) VALUES (3, 7, 4, 'CUST_IX', 'Y')");

  GridModel tables(0, kListGridCols);
  // The owner name is handed over with trailing blanks and expected without them, so the trimming
  // has to happen on the way into the cell.
  glbl_FillTablesGrid(tables, query(TablesQuery(1)), [](long long id) { return id == 4 ? std::string("DBA   ") : ""; });
  ASSERT_EQ(tables.MaxRows(), 1);
  EXPECT_EQ(tables.cell(1, tables_col::kTableNo), "7");
  EXPECT_EQ(tables.cell(1, tables_col::kOwnerID), "4");
  EXPECT_EQ(tables.cell(1, tables_col::kOwnerName), "DBA");
  EXPECT_EQ(tables.cell(1, tables_col::kVersionNo), "12");
  EXPECT_EQ(tables.cell(1, tables_col::kTableRemarks), "00123");
  EXPECT_EQ(tables.cell(1, tables_col::kRecExitMaxLth), "");
  EXPECT_EQ(tables.cell(1, tables_col::kPathName), "");

  GridModel columns(0, kListGridCols);
  glbl_FillColumnsGrid(columns, query(ColumnsQuery(7)));
  ASSERT_EQ(columns.MaxRows(), 1);
  EXPECT_EQ(columns.cell(1, columns_col::kColumnName), "ID");
  EXPECT_EQ(columns.cell(1, columns_col::kOffset), "0");
  EXPECT_EQ(columns.cell(1, columns_col::kLength), "4");
  EXPECT_EQ(columns.cell(1, columns_col::kOccursDependCol), "");

  GridModel indexes(0, kListGridCols);
  glbl_FillIndexesGrid(indexes, query(IndexesQuery(7)), [](long long) { return std::string("DBA"); });
  ASSERT_EQ(indexes.MaxRows(), 1);
  EXPECT_EQ(indexes.cell(1, indexes_col::kIndexName), "CUST_IX");
  EXPECT_EQ(indexes.cell(1, indexes_col::kTableKey), "7");
  EXPECT_EQ(indexes.cell(1, indexes_col::kOwnerName), "DBA");
  EXPECT_EQ(indexes.cell(1, indexes_col::kIndexUnique), "Y");

  // The sets go in with Sequence 2 first and 1 second, under rising keys 5 and 6. SET-A in row 1
  // therefore proves that Sequence decides the order, not the key or the order of insertion.
  run("INSERT INTO Sets VALUES (5, 2, 7, 'REC-B', 'SET-B', 'B')");
  run("INSERT INTO Sets VALUES (6, 1, 7, 'REC-A', 'SET-A', NULL)");
  GridModel sets(0, kHiddenGridCols);
  // The sets filler gets no table number, only the Tables grid, so the CUSTOMER row is made
  // current first.
  tables.SetRow(1);
  db::DbError error;
  ASSERT_TRUE(glbl_FillSetsGrid(tables, sets, *database, &error)) << error.message;
  ASSERT_EQ(sets.MaxRows(), 2);
  EXPECT_EQ(sets.cell(1, sets_col::kSetName), "SET-A");
  EXPECT_EQ(sets.cell(2, sets_col::kRecName), "REC-B");
  EXPECT_EQ(sets.cell(2, sets_col::kRowNumber), "2");
}

}  // namespace
}  // namespace lists
