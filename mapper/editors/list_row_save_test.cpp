/*
 * Exercises placement, key, write and undo of the two list saves on plain grids, without windows.
 * Each fixture's Save builds the save description, and its Write stands in for the row writers: it
 * logs the row it was handed and, with refuse_ set, fails with "disk full". Keys are drawn from a
 * test repository, while the records themselves stay in the grid. A test sets Row to 0 for a
 * create or to a row number for an update, saves, then compares grid and log.
 */
#include "mapper/editors/list_row_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/writers/test_repository.h"

namespace {

namespace col = lists::owners_col;
namespace cc = lists::columns_col;

// An Owners grid with the given names in rows 1..n, keys "10", "11", ...
void FillOwners(grid::GridModel& grid, const std::vector<std::string>& names) {
  grid.SetMaxCols(lists::kOwnersGridCols);
  grid.SetMaxRows(static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    grid.setCell(row, col::kOwnerName, names[i]);
    // Keys start at 10 so that a row that kept its key can be told from a new one, which gets key
    // 1 in these tests.
    grid.setCell(row, col::kOwnerID, std::to_string(10 + i));
    grid.setCell(row, col::kOwnerDesc, "desc " + names[i]);
  }
}

std::vector<std::string> Column(const grid::GridModel& grid, int c) {
  std::vector<std::string> out;
  for (int row = 1; row <= grid.MaxRows(); ++row) out.push_back(grid.cell(row, c));
  return out;
}

class ListRowSaveTest : public testing::Test {
 protected:
  // The remarks are copied into the lambda, but name_ is read when fillRow runs. A test must
  // therefore set name_ before saving and pass the same name to SaveSortedListRow, which places
  // the row by its argument.
  editors::SortedRowSave Save(const std::string& remarks) {
    editors::SortedRowSave save;
    save.repository = repo_.number();
    save.keyTable = "Owner";
    save.keyCol = col::kOwnerID;
    save.fillRow = [remarks, this](grid::GridModel& g) {
      g.setCell(g.Row(), col::kOwnerName, name_);
      g.setCell(g.Row(), col::kOwnerDesc, remarks);
    };
    save.insertRow = [this](grid::GridModel& g, db::DbError* e) { return Write("insert", g, e); };
    save.updateRow = [this](grid::GridModel& g, db::DbError* e) { return Write("update", g, e); };
    return save;
  }

  // Logs before it refuses, so written_ also shows calls that failed, with the row and name the
  // writer saw.
  bool Write(const std::string& what, grid::GridModel& g, db::DbError* e) {
    written_.push_back(what + " row " + std::to_string(g.Row()) + " " + g.cell(g.Row(), col::kOwnerName));
    if (refuse_) *e = {db::kErrGeneric, "disk full"};
    return !refuse_;
  }

  writers::testing::TestRepository repo_;
  grid::GridModel grid_;
  std::string name_;
  bool refuse_ = false;
  std::vector<std::string> written_;
};

TEST_F(ListRowSaveTest, CreateOpensTheRowAtItsSortedPlaceWithANewKey) {
  FillOwners(grid_, {"ALPHA", "beta", "GAMMA"});
  grid_.SetRow2(3);
  grid_.SetRow(0);
  name_ = "BETA";  // equal names: the new row goes after the existing one
  db::DbError error;
  ASSERT_TRUE(editors::SaveSortedListRow(grid_, name_, Save("new"), &error)) << error.message;
  EXPECT_EQ(Column(grid_, col::kOwnerName), (std::vector<std::string>{"ALPHA", "beta", "BETA", "GAMMA"}));
  // The key comes from the Owner counter in KeyValues, not from the grid, so the 10 to 12 of the
  // rows present play no part.
  EXPECT_EQ(grid_.cell(3, col::kOwnerID), "1");
  EXPECT_EQ(grid_.cell(3, col::kOwnerDesc), "new");
  EXPECT_EQ(grid_.Row(), 3);
  EXPECT_EQ(grid_.ActiveRow(), 3);
  EXPECT_EQ(written_, (std::vector<std::string>{"insert row 3 BETA"}));
  EXPECT_EQ(repo_.Value("SELECT KeyValue FROM KeyValues WHERE TableName = 'Owner'"), "1");
}

TEST_F(ListRowSaveTest, UpdateMovesARenamedRowBothWays) {
  struct Case {
    int row;
    const char* newName;
    std::vector<std::string> names;
    int newRow;
  };
  const Case cases[] = {
      {5, "B2", {"A", "B", "B2", "C", "D", "F"}, 3},
      {2, "E", {"A", "C", "D", "E", "E", "F"}, 5},
      {3, "Cx", {"A", "B", "Cx", "D", "E", "F"}, 3},  // stays in place
  };
  // Row 5 (E) renamed to B2 lands between B and C, in row 3. Row 2 (B) renamed to E goes behind
  // the E already there, in row 5; its key 11 tells it from the old E with key 14.
  for (const Case& c : cases) {
    // A fresh grid for each case, so the moves do not add up.
    grid::GridModel grid;
    FillOwners(grid, {"A", "B", "C", "D", "E", "F"});
    const std::string key = grid.cell(c.row, col::kOwnerID);
    grid.SetRow(c.row);
    name_ = c.newName;
    written_.clear();
    // Passing nullptr also covers the optional error argument.
    ASSERT_TRUE(editors::SaveSortedListRow(grid, name_, Save("changed"), nullptr));
    EXPECT_EQ(Column(grid, col::kOwnerName), c.names) << c.newName;
    EXPECT_EQ(grid.Row(), c.newRow) << c.newName;
    EXPECT_EQ(grid.cell(c.newRow, col::kOwnerID), key) << c.newName;
    EXPECT_EQ(written_.size(), 1u);
  }
}

TEST_F(ListRowSaveTest, AFailedWriteLeavesTheGridAsItWas) {
  // Create: the opened row goes again, Row is 0 and Row2 the previous row.
  FillOwners(grid_, {"ALPHA", "GAMMA"});
  // Row2 and Col get values the save would not leave by chance, so the checks below show that both
  // were put back.
  grid_.SetRow2(2);
  grid_.SetRow(0);
  grid_.SetCol(4);
  name_ = "BETA";
  refuse_ = true;
  db::DbError error;
  EXPECT_FALSE(editors::SaveSortedListRow(grid_, name_, Save("x"), &error));
  EXPECT_EQ(error.message, "disk full");
  EXPECT_EQ(Column(grid_, col::kOwnerName), (std::vector<std::string>{"ALPHA", "GAMMA"}));
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_EQ(grid_.Row2(), 2);
  EXPECT_EQ(grid_.Col(), 4);

  // Update with a move: the row returns with its old cells, also from the end.
  for (int row : {1, 3, 4}) {
    grid::GridModel grid;
    FillOwners(grid, {"B", "D", "F", "H"});
    grid.SetRow(row);
    // fillRow overwrites the description with "x" before the write is refused, so equal
    // descriptions show that the old cells came back and not just the order.
    const std::vector<std::string> before = Column(grid, col::kOwnerDesc);
    // Row 1 moves to the end as Z and has to return to the top. Rows 3 and 4 move to the top as A;
    // row 4 takes the undo's append branch, as three rows remain once the moved one is deleted.
    name_ = row == 1 ? "Z" : "A";
    EXPECT_FALSE(editors::SaveSortedListRow(grid, name_, Save("x"), &error));
    EXPECT_EQ(Column(grid, col::kOwnerName), (std::vector<std::string>{"B", "D", "F", "H"})) << row;
    EXPECT_EQ(Column(grid, col::kOwnerDesc), before) << row;
    EXPECT_EQ(grid.Row(), row);
  }
}

TEST_F(ListRowSaveTest, AKeyThatCannotBeTakenPlacesNoRow) {
  FillOwners(grid_, {"ALPHA"});
  grid_.SetRow(0);
  editors::SortedRowSave save = Save("x");
  // The key is asked for after the row has been opened in the grid, so this failure tests the undo
  // between placement and write. The single row left and the empty log show that the row was
  // removed and the writer not reached.
  save.repository = 99;  // no such repository
  name_ = "BETA";
  db::DbError error;
  EXPECT_FALSE(editors::SaveSortedListRow(grid_, name_, save, &error));
  EXPECT_FALSE(error.message.empty());
  EXPECT_EQ(grid_.MaxRows(), 1);
  EXPECT_TRUE(written_.empty());
}

// The column editors' save: a new column goes to the end with a new key and
// SeqNo its row number; a failure leaves no appended row.
class ColumnRowSaveTest : public testing::Test {
 protected:
  void SetUp() override {
    grid_.SetMaxCols(lists::kListGridCols);
    // Nine rows, so that the one appended by a create is row 10 and the row numbers grow to two
    // digits.
    grid_.SetMaxRows(9);
    for (int row = 1; row <= 9; ++row) {
      grid_.setCell(row, cc::kColumnName, "C" + std::to_string(row));
      grid_.setCell(row, cc::kKey, std::to_string(100 + row));
      grid_.setCell(row, cc::kSeqNo, std::to_string(row));
    }
    // The next key is then 41, unlike the keys 101 to 109 in the grid and unlike any row number,
    // so the log cannot mix them up.
    repo_.Seed("UPDATE KeyValues SET KeyValue = 40 WHERE TableName = 'Columns'");
  }

  editors::ColumnRowSave Save() {
    editors::ColumnRowSave save;
    save.repository = repo_.number();
    save.fillRow = [](grid::GridModel& g) { g.setCell(g.Row(), cc::kColumnName, "NEW"); };
    save.insertRow = [this](grid::GridModel& g, db::DbError* e) { return Write("insert", g, e); };
    save.updateRow = [this](grid::GridModel& g, db::DbError* e) { return Write("update", g, e); };
    return save;
  }
  // The key and SeqNo are logged as the writer finds them, which proves that both cells were set
  // before it was called.
  bool Write(const std::string& what, grid::GridModel& g, db::DbError* e) {
    written_.push_back(what + " row " + std::to_string(g.Row()) + " key " + g.cell(g.Row(), cc::kKey) + " seq " +
                       g.cell(g.Row(), cc::kSeqNo));
    if (refuse_) *e = {db::kErrGeneric, "disk full"};
    return !refuse_;
  }

  writers::testing::TestRepository repo_;
  grid::GridModel grid_;
  bool refuse_ = false;
  std::vector<std::string> written_;
};

TEST_F(ColumnRowSaveTest, CreateAppendsWithANewKeyAndWidensTheRowNumbers) {
  grid_.SetRow2(4);
  grid_.SetRow(0);
  ASSERT_TRUE(editors::SaveColumnListRow(grid_, Save(), nullptr));
  EXPECT_EQ(grid_.MaxRows(), 10);
  EXPECT_EQ(grid_.Row(), 10);
  EXPECT_EQ(grid_.cell(10, cc::kColumnName), "NEW");
  EXPECT_EQ(written_, (std::vector<std::string>{"insert row 10 key 41 seq 10"}));
  // SetUp does not set a row-number width, so this value comes from the save.
  EXPECT_EQ(grid_.ColWidth(0), lists::RowNumberWidth(10));
}

TEST_F(ColumnRowSaveTest, UpdateRenumbersTheRowInPlace) {
  // A SeqNo out of step with its row: the update must write 5 in place of 17 and leave the key at
  // 105.
  grid_.setCell(5, cc::kSeqNo, "17");
  grid_.SetRow(5);
  ASSERT_TRUE(editors::SaveColumnListRow(grid_, Save(), nullptr));
  EXPECT_EQ(grid_.MaxRows(), 9);
  EXPECT_EQ(written_, (std::vector<std::string>{"update row 5 key 105 seq 5"}));
}

TEST_F(ColumnRowSaveTest, AFailedWriteLeavesNoAppendedRow) {
  refuse_ = true;
  grid_.SetRow2(4);
  grid_.SetRow(0);
  db::DbError error;
  EXPECT_FALSE(editors::SaveColumnListRow(grid_, Save(), &error));
  EXPECT_EQ(error.message, "disk full");
  EXPECT_EQ(grid_.MaxRows(), 9);
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_EQ(grid_.Row2(), 4);

  // The update case: no row was placed, so the undo has just the cells to bring back, and the NEW
  // from fillRow turns into C5 again.
  grid_.SetRow(5);
  EXPECT_FALSE(editors::SaveColumnListRow(grid_, Save(), &error));
  EXPECT_EQ(grid_.cell(5, cc::kColumnName), "C5");
  EXPECT_EQ(grid_.Row(), 5);
}

}  // namespace
