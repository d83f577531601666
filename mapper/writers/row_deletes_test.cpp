/*
 * Tests of the row deletes and of the index count, run on a small repository with two catalogs. A
 * test puts a key into a one-row grid, calls the delete and compares the statements, the remaining
 * rows, the grid's cursor and the error. Failures are provoked by making the engine refuse a
 * chosen statement, both with and without a transaction already open. Message boxes go to a
 * scripted dialog service, so the refusal to delete an owner can be checked without a user.
 */
#include "mapper/writers/row_deletes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace writers {
namespace {

using testing::FakeRegistry;
using testing::TestRepository;
using Deleter = std::function<int16_t(int, grid::GridModel&, db::DbError*)>;

// One data row with the key in keyCol; Col parked on column 1.
void KeyRow(grid::GridModel& g, int keyCol, const std::string& key) {
  // Column 1 is the key column of none of the grids used here, so a Col still or again at 1 shows
  // that it was put back, and any other value that it was left on the key.
  g.SetMaxCols(lists::kListGridCols);
  g.SetMaxRows(1);
  g.setCell(1, keyCol, key);
  g.SetRow(1);
  g.SetCol(1);
}

// Two catalogs, each with tables that own columns, path steps, indexes and
// index members; owner 7 is used by table 11, owner 8 by index 61 only, owner 9
// by nothing.
void SeedCatalogs(TestRepository& r) {
  // The keys show where a row belongs: columns 111 and 112, path step 311 and index 411 are of
  // table 11, while 21, 211, 321, 421 and 531 make up catalog 2. OwnerID 0 has no Owner row and
  // means that no owner is set.
  r.Seed("INSERT INTO DBase (DBaseID, DBaseName) VALUES (1, 'ONE'), (2, 'TWO')");
  r.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (7, 'SEVEN'), (8, 'EIGHT'), (9, 'NINE')");
  r.Seed("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID) VALUES (11, 1, 'A', 7), (12, 1, 'B', 0), "
         "(21, 2, 'C', 0)");
  r.Seed("INSERT INTO Columns (Key, TableNo_29, SeqNo) VALUES (111, 11, 1), (112, 11, 2), (121, 12, 1), "
         "(211, 21, 1)");
  r.Seed("INSERT INTO Sets (Key, Sequence, TableNo_30) VALUES (311, 1, 11), (312, 1, 12), (321, 1, 21)");
  r.Seed("INSERT INTO Indexes (Key, TableKey, OwnerID, IndexName) VALUES (411, 11, 0, 'IA'), (412, 12, 8, 'IB'), "
         "(421, 21, 0, 'IC')");
  r.Seed("INSERT INTO IndexColumns (Key, IndexKey, TableKey, SeqNo, ColumnID) VALUES (511, 411, 11, 1, 111), "
         "(512, 411, 11, 2, 112), (521, 412, 12, 1, 121), (531, 421, 21, 1, 211)");
}

// Everything the repository holds, table by table, as "table:key".
std::vector<std::string> Contents(TestRepository& r) {
  // Lists keys only, in a fixed order, so two snapshots can be compared directly. It shows rows
  // that have gone or appeared, not changed values within a row.
  std::vector<std::string> out;
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"DBase", "DBaseID"}, {"Owner", "OwnerID"}, {"Tables", "TableNo"}, {"Columns", "Key"},
      {"Sets", "Key"},      {"Indexes", "Key"},   {"IndexColumns", "Key"}};
  for (const auto& [table, key] : keys) {
    for (const std::string& row : r.Rows("SELECT " + key + " FROM " + table + " ORDER BY " + key)) {
      out.push_back(table + ":" + row);
    }
  }
  return out;
}

class RowDeletesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cache is global and would otherwise carry entries over from earlier tests.
    ResetOwnerCache();
    SeedCatalogs(repo_);
    dlg::SetDialogService(&dialogs_);
  }
  // dialogs_ is a member and dies with the fixture, so the service must not keep pointing to it.
  void TearDown() override { dlg::SetDialogService(nullptr); }

  TestRepository repo_;
  dlg::ScriptedDialogs dialogs_;
};

TEST_F(RowDeletesTest, StatementTextsAndCursor) {
  struct Case {
    const char* name;
    Deleter deleter;
    int keyCol;
    std::string key;
    bool putsColBack;
    std::vector<std::string> expected;
  };
  // The cases run one after the other on the same repository. By the time column 111 is deleted,
  // the case before it has already removed all columns of table 11; the delete still succeeds,
  // because statements that match no row are accepted.
  const std::vector<Case> cases = {
      {"catalog", glbl_DeleteCatalogRow, lists::catalogs_col::kDBaseID, "2", false,
       {"DELETE FROM IndexColumns WHERE TableKey IN ( SELECT TableNo FROM Tables WHERE DBaseID = 2 )",
        "DELETE FROM Indexes WHERE TableKey IN ( SELECT TableNo FROM Tables WHERE DBaseID = 2 )",
        "DELETE FROM Columns WHERE TableNo_29 IN ( SELECT TableNo FROM Tables WHERE DBaseID = 2 )",
        "DELETE FROM Sets WHERE TableNo_30 IN ( SELECT TableNo FROM Tables WHERE DBaseID = 2 )",
        "DELETE FROM Tables WHERE DBaseID = 2", "DELETE FROM DBase WHERE DBaseID = 2"}},
      {"table", glbl_DeleteTableRow, lists::tables_col::kTableNo, "12", false,
       {"DELETE FROM Columns WHERE TableNo_29 = 12", "DELETE FROM Sets WHERE TableNo_30 = 12",
        "DELETE FROM IndexColumns WHERE IndexKey IN (SELECT Key FROM Indexes WHERE TableKey = 12)",
        "DELETE FROM Indexes WHERE TableKey = 12", "DELETE FROM Tables WHERE TableNo = 12"}},
      {"table columns", glbl_DeleteTableColumns, lists::tables_col::kTableNo, "11", true,
       {"DELETE FROM IndexColumns WHERE TableKey = 11", "DELETE FROM Columns WHERE TableNo_29 = 11"}},
      {"column", glbl_DeleteColumnRow, lists::columns_col::kKey, "111", false,
       {"DELETE FROM IndexColumns WHERE ColumnID = 111", "DELETE FROM Columns WHERE Key = 111"}},
      {"index", glbl_DeleteIndexRow, lists::indexes_col::kKey, "411", false,
       {"DELETE FROM IndexColumns WHERE IndexKey = 411", "DELETE FROM Indexes WHERE Key = 411"}},
      {"set", glbl_DeleteSetRow, lists::sets_col::kKey, "311", true, {"DELETE FROM Sets WHERE Key = 311"}},
      {"owner", glbl_DeleteOwnerRow, lists::owners_col::kOwnerID, "9", false, {"DELETE FROM Owner WHERE OwnerID = 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid::GridModel g;
    KeyRow(g, c.keyCol, c.key);
    repo_.db().clearStatements();
    db::DbError error;
    EXPECT_EQ(c.deleter(repo_.number(), g, &error), kDone) << error.message;
    EXPECT_EQ(error.number, 0);
    // Compares texts and order. For the owner only the DELETE is expected: the reference counts
    // and the cache reload are queries and do not appear in this list.
    EXPECT_EQ(repo_.db().statements(), c.expected);
    EXPECT_EQ(g.Col(), c.putsColBack ? 1 : c.keyCol);
    EXPECT_EQ(g.Row(), 1);
    // A depth of 0 shows that no transaction was left open.
    EXPECT_EQ(repo_.db().TransactionDepth(), 0);
  }
}

TEST_F(RowDeletesTest, CatalogCascadeRemovesAllItOwnsAndNothingElse) {
  grid::GridModel g;
  KeyRow(g, lists::catalogs_col::kDBaseID, "1");
  ASSERT_EQ(glbl_DeleteCatalogRow(repo_.number(), g), kDone);
  // Everything of tables 11 and 12 is gone, including index 412 and its member 521. All three
  // owners stay, even 7 and 8, which are no longer used.
  EXPECT_EQ(Contents(repo_), (std::vector<std::string>{"DBase:2", "Owner:7", "Owner:8", "Owner:9", "Tables:21",
                                                       "Columns:211", "Sets:321", "Indexes:421",
                                                       "IndexColumns:531"}));
}

TEST_F(RowDeletesTest, TableCascadeKeepsOwnerWhichCanThenGo) {
  grid::GridModel t;
  KeyRow(t, lists::tables_col::kTableNo, "11");
  ASSERT_EQ(glbl_DeleteTableRow(repo_.number(), t), kDone);
  EXPECT_EQ(repo_.Rows("SELECT TableNo FROM Tables ORDER BY TableNo"), (std::vector<std::string>{"12", "21"}));
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM Columns WHERE TableNo_29 = 11"), "0");
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM Sets WHERE TableNo_30 = 11"), "0");
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM Indexes WHERE TableKey = 11"), "0");
  // 411 was the index of table 11. Its members must be looked for by index key, as the index row
  // itself no longer exists.
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM IndexColumns WHERE IndexKey = 411"), "0");
  // Members 521 and 531 belong to tables 12 and 21 and remain.
  EXPECT_EQ(repo_.Count("IndexColumns"), 2);
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM Owner WHERE OwnerID = 7"), "1");

  grid::GridModel o;
  KeyRow(o, lists::owners_col::kOwnerID, "7");
  // Table 11 was the only user of owner 7, so the delete that would have been refused before now
  // goes through, without a message.
  EXPECT_EQ(glbl_DeleteOwnerRow(repo_.number(), o), kDone);
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM Owner WHERE OwnerID = 7"), "0");
  EXPECT_TRUE(dialogs_.boxes().empty());
}

TEST_F(RowDeletesTest, TableColumnsGoIndexesStay) {
  grid::GridModel t;
  KeyRow(t, lists::tables_col::kTableNo, "11");
  ASSERT_EQ(glbl_DeleteTableColumns(repo_.number(), t), kDone);
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM Columns WHERE TableNo_29 = 11"), "0");
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM IndexColumns WHERE TableKey = 11"), "0");
  // Index 411 outlives its members 511 and 512.
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM Indexes WHERE TableKey = 11"), "1");
  EXPECT_EQ(repo_.Value("SELECT COUNT(*) FROM Tables WHERE TableNo = 11"), "1");
  // Columns 121 and 211 of the other tables are left.
  EXPECT_EQ(repo_.Count("Columns"), 2);
}

// A statement refused part way through a delete leaves everything in place,
// ends the transaction and tells the caller; also inside a caller's own
// transaction, which stays open.
TEST_F(RowDeletesTest, FailureLeavesEverything) {
  struct Case {
    const char* name;
    Deleter deleter;
    int keyCol;
    std::string key;
    std::string refuse;
  };
  // Each refused text matches one step of its delete, so the steps before it have really run and
  // must be undone. In the first case four deletes succeed before "DELETE FROM Tables" is refused.
  // "DELETE FROM Columns" does not match the statement on IndexColumns, where the table name
  // starts differently.
  const std::vector<Case> cases = {
      {"catalog, tables refused", glbl_DeleteCatalogRow, lists::catalogs_col::kDBaseID, "1", "DELETE FROM Tables"},
      {"catalog, last step refused", glbl_DeleteCatalogRow, lists::catalogs_col::kDBaseID, "1", "DELETE FROM DBase"},
      {"table, indexes refused", glbl_DeleteTableRow, lists::tables_col::kTableNo, "11", "DELETE FROM Indexes"},
      {"table columns, columns refused", glbl_DeleteTableColumns, lists::tables_col::kTableNo, "11",
       "DELETE FROM Columns"},
      {"column, column refused", glbl_DeleteColumnRow, lists::columns_col::kKey, "111", "DELETE FROM Columns"},
      {"index, index refused", glbl_DeleteIndexRow, lists::indexes_col::kKey, "411", "DELETE FROM Indexes"},
  };
  // One snapshot serves all twelve runs, six cases with and six without an outer transaction,
  // because each run must leave the repository exactly as it found it.
  const std::vector<std::string> before = Contents(repo_);
  for (bool callerTransaction : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (callerTransaction ? " (in a caller's transaction)" : ""));
      if (callerTransaction) {
        ASSERT_TRUE(repo_.db().BeginTrans(nullptr));
      }
      grid::GridModel g;
      KeyRow(g, c.keyCol, c.key);
      repo_.db().refuseContaining(c.refuse);
      db::DbError error;
      EXPECT_EQ(c.deleter(repo_.number(), g, &error), kNotDone);
      EXPECT_NE(error.number, 0);
      // Only the savepoint of the delete may be rolled back; the transaction the test opened has
      // to be still there at depth 1.
      EXPECT_EQ(repo_.db().TransactionDepth(), callerTransaction ? 1 : 0);
      EXPECT_EQ(Contents(repo_), before);
      if (callerTransaction) {
        // Committing the outer transaction must not bring back any part of the failed delete,
        // which the comparison after it confirms.
        ASSERT_TRUE(repo_.db().CommitTrans(nullptr));
      }
      EXPECT_EQ(Contents(repo_), before);
    }
  }
}

TEST_F(RowDeletesTest, KeyThatIsNoNumberDeletesNothing) {
  const std::vector<std::string> before = Contents(repo_);
  // Text after the number, an empty cell, a stray bracket and a hexadecimal form: each must be
  // turned down before it can become part of a statement.
  for (const std::string key : {"1 OR 1=1", "", "1)", "0x1"}) {
    SCOPED_TRACE("key '" + key + "'");
    grid::GridModel g;
    KeyRow(g, lists::catalogs_col::kDBaseID, key);
    repo_.db().clearStatements();
    db::DbError error;
    EXPECT_EQ(glbl_DeleteCatalogRow(repo_.number(), g, &error), kNotDone);
    EXPECT_NE(error.number, 0);
    EXPECT_TRUE(repo_.db().statements().empty());
  }
  EXPECT_EQ(Contents(repo_), before);
}

// An owner that a table or only an index refers to is refused with the same
// message; the refusal is no failure (error cleared) and keeps the cache.
TEST_F(RowDeletesTest, OwnerInUseIsRefused) {
  // Fills the cache with the three owners, so that the size check at the end can tell an untouched
  // cache from an empty one.
  ASSERT_TRUE(glbl_LoadOwnerList(repo_.number()));
  // One scripted answer for each of the two boxes the loop brings up.
  dialogs_.AnswerBox(dlg::Answer::OK).AnswerBox(dlg::Answer::OK);
  // Owner 7 is found by the count on Tables; owner 8 gets past it with 0 and is found through
  // index 412.
  for (const std::string id : {"7", "8"}) {
    SCOPED_TRACE("owner " + id);
    grid::GridModel g;
    KeyRow(g, lists::owners_col::kOwnerID, id);
    repo_.db().clearStatements();
    // Starts with an old error in place, to show that the call clears it and does not merely leave
    // it alone.
    db::DbError error{db::kErrGeneric, "stale"};
    EXPECT_EQ(glbl_DeleteOwnerRow(repo_.number(), g, &error), kNotDone);
    EXPECT_EQ(error.number, 0);
    EXPECT_TRUE(repo_.db().statements().empty());
    ASSERT_FALSE(dialogs_.boxes().empty());
    const dlg::ShownBox& box = dialogs_.boxes().back();
    EXPECT_EQ(box.text, "(V0030) Owner is currently referenced by existing Tables");
    EXPECT_EQ(box.title, "Validation Error");
    EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
    EXPECT_EQ(box.buttons, dlg::Buttons::OK);
  }
  EXPECT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(dialogs_.beeps(), 2);
  // Neither refused owner was deleted, and the cache still matches the table.
  EXPECT_EQ(repo_.Count("Owner"), 3);
  EXPECT_EQ(OwnerEntriesOf(repo_.number()).size(), 3u);
}

TEST_F(RowDeletesTest, DeletedOwnerLeavesTheCache) {
  ASSERT_TRUE(glbl_LoadOwnerList(repo_.number()));
  grid::GridModel g;
  KeyRow(g, lists::owners_col::kOwnerID, "9");
  ASSERT_EQ(glbl_DeleteOwnerRow(repo_.number(), g), kDone);
  // Owner 9 has gone from the cache without an explicit load by the test: the delete did it. Owner
  // 7 was loaded again along with the others.
  EXPECT_EQ(OwnerNameOf(repo_.number(), 9), "");
  EXPECT_EQ(OwnerNameOf(repo_.number(), 7), "SEVEN");
}

TEST_F(RowDeletesTest, CountTableIndexes) {
  // Gives table 11 a second index next to 411, so its count of 2 differs from the 1 of table 21
  // and a count for the wrong row would show.
  repo_.Seed("INSERT INTO Indexes (Key, TableKey, IndexName) VALUES (413, 11, 'IX')");
  grid::GridModel tables, columns, owners;
  tables.SetMaxCols(lists::kListGridCols);
  tables.SetMaxRows(2);
  tables.setCell(1, lists::tables_col::kTableNo, "11");
  tables.setCell(2, lists::tables_col::kTableNo, "21");
  tables.SetRow(1);
  tables.SetCol(1);
  FakeRegistry registry;
  // The last argument of Add is the slot of the parent window. The Columns window points to the
  // Tables window, and its own grid stays empty, since the table number is read from the parent's
  // grid.
  const int catalogsSlot = registry.Add(kKindDataCatalogs, repo_.number(), nullptr);
  const int tablesSlot = registry.Add(kKindTables, repo_.number(), &tables, catalogsSlot);
  const int columnsSlot = registry.Add(kKindColumns, repo_.number(), &columns, tablesSlot);
  const int ownersSlot = registry.Add(kKindOwners, repo_.number(), &owners, catalogsSlot);

  // Must come before the registry is put in place on the next line.
  EXPECT_EQ(glbl_CountTableIndexes(), -1);  // no registry at all
  ScopedListWindowRegistry scoped(registry);
  struct Case {
    const char* name;
    int active;
    int tablesRow;
    int expected;
  };
  const std::vector<Case> cases = {
      {"no active list window", 0, 1, -1},
      {"Tables window", tablesSlot, 1, 2},
      {"Tables window, other row", tablesSlot, 2, 1},
      {"Columns window, through its Tables window", columnsSlot, 1, 2},
      {"Columns window whose Tables window has no current row", columnsSlot, 0, -1},
      {"Owners window", ownersSlot, 1, -1},
      {"Data Catalogs window", catalogsSlot, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry.active = c.active;
    // Row 0 means no current row. In that case the Columns window does find its Tables window, but
    // there is no table to count for.
    tables.SetRow(c.tablesRow);
    db::DbError error;
    EXPECT_EQ(glbl_CountTableIndexes(&error), c.expected);
    // Having nothing to count is no failure, so the -1 cases in this table leave the error empty
    // as well.
    EXPECT_EQ(error.number, 0);
    EXPECT_EQ(tables.Col(), 1);
    EXPECT_EQ(tables.Row(), c.tablesRow);
  }
  // A selected row whose key is no number gives no count.
  registry.active = tablesSlot;
  tables.SetRow(1);
  tables.setCell(1, lists::tables_col::kTableNo, "11 OR 1=1");
  db::DbError error;
  EXPECT_EQ(glbl_CountTableIndexes(&error), -1);
  // Here the -1 does come with an error, which is how a caller tells a count that failed from a
  // window that does not apply.
  EXPECT_NE(error.number, 0);
}

}  // namespace
}  // namespace writers
