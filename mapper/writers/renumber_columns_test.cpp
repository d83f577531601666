/*
 * Tests of glbl_RenumberColumns, which makes each column's SeqNo equal to its row in the grid. The
 * tests store columns with chosen SeqNos, list them in a different order and then compare three
 * things: the statements run, the stored values and the grid. The failure cases check that file
 * and grid both keep their old numbers, since the grid's SeqNo cells decide which rows the next
 * run writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/writers/row_writers.h"
#include "mapper/writers/test_repository.h"

namespace writers {
namespace {

using lists::columns_col::kKey;
using lists::columns_col::kSeqNo;

class RenumberColumnsTest : public ::testing::Test {
 protected:

  // Stores the columns (key, stored SeqNo) of table 11 and lists them in the
  // grid in the order given, column 3 holding the stored SeqNo.
  void Load(const std::vector<std::pair<int, std::string>>& rows) {
    // An empty seqNo is stored as NULL and shown as an empty cell, the state of a column that was
    // never numbered.
    grid_.SetMaxCols(lists::kListGridCols);
    grid_.SetMaxRows(static_cast<int>(rows.size()));
    grid_.SetTag("11");
    int r = 0;
    for (const auto& [key, seqNo] : rows) {
      ++r;
      repo_.Seed("INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName) VALUES (" + std::to_string(key) +
                 ", 11, " + (seqNo.empty() ? "NULL" : seqNo) + ", 'C" + std::to_string(key) + "')");
      grid_.setCell(r, kKey, std::to_string(key));
      grid_.setCell(r, kSeqNo, seqNo);
    }
    // Row 2, column 1 is a place the renumbering does not end on by itself, so finding the cursor
    // there afterwards shows that it was put back.
    grid_.SetRow(2);
    grid_.SetCol(1);
    // Drops whatever was recorded so far, so that the tests see just the statements of the
    // renumbering.
    repo_.db().clearStatements();
  }

  std::vector<std::string> GridSeqNos() const {
    std::vector<std::string> out;
    for (int r = 1; r <= grid_.MaxRows(); ++r) out.push_back(grid_.cell(r, kSeqNo));
    return out;
  }

  testing::TestRepository repo_;
  grid::GridModel grid_;
};

TEST_F(RenumberColumnsTest, RowsInOrderRunNoStatement) {
  // The blank in " 3" does not matter: the cell is compared as a number, so row 3 counts as in
  // order.
  Load({{31, "1"}, {32, "2"}, {33, " 3"}});
  EXPECT_EQ(glbl_RenumberColumns(repo_.number(), grid_), kDone);
  EXPECT_TRUE(repo_.db().statements().empty());
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.Col(), 1);
}

TEST_F(RenumberColumnsTest, MovedRowsTakeTheirRowNumbers) {
  // 33 was moved above 32; 34 has no SeqNo at all.
  Load({{31, "1"}, {33, "3"}, {32, "2"}, {34, ""}});
  db::DbError error;
  ASSERT_EQ(glbl_RenumberColumns(repo_.number(), grid_, &error), kDone) << error.message;
  // Row 1 already holds 1 and gets no statement; the empty cell of row 4 is no number and so
  // always counts as out of order.
  EXPECT_EQ(repo_.db().statements(), (std::vector<std::string>{
                                         "UPDATE COLUMNS SET SeqNo = 2 WHERE Key = 33",
                                         "UPDATE COLUMNS SET SeqNo = 3 WHERE Key = 32",
                                         "UPDATE COLUMNS SET SeqNo = 4 WHERE Key = 34",
                                     }));
  EXPECT_EQ(repo_.Rows("SELECT Key FROM Columns ORDER BY SeqNo"),
            (std::vector<std::string>{"31", "33", "32", "34"}));
  EXPECT_EQ(GridSeqNos(), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.Col(), 1);
  EXPECT_EQ(repo_.db().TransactionDepth(), 0);
}

// A failure part way rolls every renumbering back and leaves the grid telling
// what the file holds, so that the next renumbering tries again.
TEST_F(RenumberColumnsTest, FailureLeavesFileAndGrid) {
  struct Case {
    const char* name;
    std::string refuse;
    std::string deleteFirst;  // a row gone from the file: its UPDATE changes nothing
  };
  // Two ways to fail at the same statement: the engine refuses it, or it runs but matches no row,
  // which RowRule::MustChange turns into a failure.
  const std::vector<Case> cases = {
      {"statement refused", "WHERE Key = 32", ""},
      {"row no longer stored", "", "DELETE FROM Columns WHERE Key = 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestRepository fresh;
    grid::GridModel g;
    g.SetMaxCols(lists::kListGridCols);
    g.SetMaxRows(3);
    const std::vector<std::pair<int, int>> stored = {{31, 1}, {33, 3}, {32, 2}};
    for (int r = 1; r <= 3; ++r) {
      const auto [key, seqNo] = stored[static_cast<std::size_t>(r - 1)];
      fresh.Seed("INSERT INTO Columns (Key, TableNo_29, SeqNo) VALUES (" + std::to_string(key) + ", 11, " +
                 std::to_string(seqNo) + ")");
      g.setCell(r, kKey, std::to_string(key));
      g.setCell(r, kSeqNo, std::to_string(seqNo));
    }
    if (!c.deleteFirst.empty()) fresh.Seed(c.deleteFirst);
    fresh.db().refuseContaining(c.refuse);
    db::DbError error;
    EXPECT_EQ(glbl_RenumberColumns(fresh.number(), g, &error), kNotDone);
    EXPECT_NE(error.number, 0);
    EXPECT_EQ(fresh.db().TransactionDepth(), 0);
    // The UPDATE of key 33 to SeqNo 2 comes first and succeeds; only the one for key 32 fails.
    // Reading 3 here therefore proves that the first was rolled back.
    EXPECT_EQ(fresh.Value("SELECT SeqNo FROM Columns WHERE Key = 33"), "3");
    // The cells must still differ from their row numbers, otherwise the next renumbering would
    // skip these rows.
    EXPECT_EQ(g.cell(2, kSeqNo), "3");
    EXPECT_EQ(g.cell(3, kSeqNo), "2");
  }
}

TEST_F(RenumberColumnsTest, KeyThatIsNoNumberRunsNothing) {
  Load({{31, "1"}, {33, "3"}, {32, "2"}});
  // The bad key is in row 3, after a valid statement for row 2 has been built. Nothing may run
  // even so, because all statements are built before the first is executed.
  grid_.setCell(3, kKey, "32 OR 1=1");
  db::DbError error;
  EXPECT_EQ(glbl_RenumberColumns(repo_.number(), grid_, &error), kNotDone);
  EXPECT_NE(error.number, 0);
  EXPECT_TRUE(repo_.db().statements().empty());
  EXPECT_EQ(grid_.cell(2, kSeqNo), "3");
}

}  // namespace
}  // namespace writers
