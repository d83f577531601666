// Move Column Up and Down: the moves on a grid, a long random run over nested
// record arrays, and the commands through the frame with the order stored
// when the Columns window closes.
#include "mapper/shell/column_moves.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/list_rows_test_support.h"
#include "mapper/shell/toolbar_button.h"
#include "mapper/writers/test_repository.h"
#include "platform/grid/grid_model.h"

namespace {

using Rows = std::vector<std::string>;
using shelltest::RowTokens;
namespace col = lists::columns_col;

// A Columns grid whose rows are the tokens: "[" and "]" marker rows, names
// otherwise; each row's Key is its first row number.
std::unique_ptr<grid::GridModel> GridOf(const Rows& tokens) {
  // The grid is sized from the token count, and rows count from 1 while tokens count from 0, hence
  // the r - 1 below.
  auto g = std::make_unique<grid::GridModel>(static_cast<int>(tokens.size()), lists::kListGridCols);
  for (int r = 1; r <= g->MaxRows(); ++r) {
    const std::string& token = tokens[static_cast<size_t>(r - 1)];
    g->setCell(r, col::kColumnName, token);
    g->setCell(r, col::kKey, std::to_string(r));
    // A marker row gets a type code besides its bracket name, !s for a start and !e for an end.
    // Ordinary rows get no type code.
    if (token == "[") g->setCell(r, col::kNativeDataType, "!s");
    if (token == "]") g->setCell(r, col::kNativeDataType, "!e");
  }
  return g;
}

// Each case gives the rows, the current row and the step, then the expected rows, current row and
// outcome. The refused cases cover an end next to a start, in both directions, and two nested
// starts or ends side by side.
TEST(ColumnMoves, RowsPassOrdinaryColumnsButMarkerRowsNeverPassEachOther) {
  struct Case {
    Rows rows;
    int row, step;
    Rows after;
    int rowAfter;
    MoveOutcome outcome;
  } cases[] = {
      {{"A", "B", "C"}, 2, -1, {"B", "A", "C"}, 1, MoveOutcome::Moved},
      {{"A", "B", "C"}, 2, +1, {"A", "C", "B"}, 3, MoveOutcome::Moved},
      {{"A", "B", "C"}, 1, -1, {"A", "B", "C"}, 1, MoveOutcome::Ignored},   // first row up
      {{"A", "B", "C"}, 3, +1, {"A", "B", "C"}, 3, MoveOutcome::Ignored},   // last row down
      {{"A", "B", "C"}, 0, +1, {"A", "B", "C"}, 0, MoveOutcome::Ignored},   // no current row
      {{"A"}, 1, +1, {"A"}, 1, MoveOutcome::Ignored},
      {{"A", "[", "B", "]"}, 2, -1, {"[", "A", "B", "]"}, 1, MoveOutcome::Moved},  // A moves into the array
      {{"[", "A", "]", "B"}, 3, +1, {"[", "A", "B", "]"}, 4, MoveOutcome::Moved},  // B moves into it
      {{"[", "A", "]"}, 2, -1, {"A", "[", "]"}, 1, MoveOutcome::Moved},            // A moves out of it
      {{"[", "A", "]", "[", "B", "]"}, 4, -1, {"[", "A", "]", "[", "B", "]"}, 4, MoveOutcome::Refused},
      {{"[", "A", "]", "[", "B", "]"}, 3, +1, {"[", "A", "]", "[", "B", "]"}, 3, MoveOutcome::Refused},
      {{"[", "[", "A", "]", "]"}, 2, -1, {"[", "[", "A", "]", "]"}, 2, MoveOutcome::Refused},
      {{"[", "[", "A", "]", "]"}, 4, +1, {"[", "[", "A", "]", "]"}, 4, MoveOutcome::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rows) + " row " + std::to_string(c.row) + " step " +
                 std::to_string(c.step));
    auto g = GridOf(c.rows);
    g->SetRow(c.row);
    // The current column starts away from column 1, so the checks below can tell a move, which
    // sets column 1, from an ignored or refused call, which must leave the column alone.
    g->SetCol(col::kOffset);
    EXPECT_EQ(MoveColumnRow(*g, c.step), c.outcome);
    EXPECT_EQ(RowTokens(*g), c.after);
    EXPECT_EQ(g->Row(), c.rowAfter);
    if (c.outcome == MoveOutcome::Moved) {
      // The moved row stays current and visible, with its whole contents.
      EXPECT_EQ(g->Col(), 1);
      EXPECT_EQ(g->ActiveRow(), c.rowAfter);
      // The Key was set to the row's first number, so finding it at the new place shows that the
      // other cells travelled with the name. In the first case Key 2 must now be in row 1.
      EXPECT_EQ(g->cell(c.rowAfter, col::kKey), std::to_string(c.row));
    } else {
      EXPECT_EQ(g->Col(), col::kOffset);
    }
  }
}

// A swap can change the order of the marker rows only when both rows are markers, and that swap is
// refused. The sequence of marker Keys must therefore be the same after every step, however the
// ordinary columns wander.
TEST(ColumnMoves, ARandomRunOfMovesKeepsTheOrderAndNestingOfTheArrays) {
  auto g = GridOf({"A", "[", "B", "[", "C", "D", "]", "E", "]", "F", "[", "G", "]", "H", "I"});
  // Collects Keys and not brackets, because two start markers that changed places would look the
  // same by name.
  auto markerKeys = [&] {
    Rows keys;
    for (int r = 1; r <= g->MaxRows(); ++r)
      if (lists::IsMarkerRow(*g, r)) keys.push_back(g->cell(r, col::kKey));
    return keys;
  };
  const Rows markers = markerKeys();
  // The fixed seed makes a failing run repeatable with the same standard library; the distribution
  // used below may give other rows under another one.
  std::mt19937 random(20240611);
  int moved = 0, refused = 0;
  for (int i = 0; i < 5000; ++i) {
    g->SetRow(std::uniform_int_distribution<int>(1, g->MaxRows())(random));
    const MoveOutcome outcome = MoveColumnRow(*g, random() % 2 == 0 ? -1 : +1);
    moved += outcome == MoveOutcome::Moved;
    refused += outcome == MoveOutcome::Refused;
    ASSERT_EQ(markerKeys(), markers) << "after move " << i;
    // The whole grid is passed as one block, so each start marker must still have its end.
    ASSERT_TRUE(lists::BlockHoldsWholeRecordArrays(*g, 1, g->MaxRows()));
  }
  // These bounds keep the test from passing on a run in which nearly every call was ignored or no
  // two markers ever met.
  EXPECT_GT(moved, 1000);
  EXPECT_GT(refused, 0);
  // Sorting drops the order and leaves only the contents, so this shows that no row was lost or
  // doubled in the 5000 steps.
  Rows names = RowTokens(*g);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Rows{"A", "B", "C", "D", "E", "F", "G", "H", "I", "[", "[", "[", "]", "]", "]"}));
}

class ColumnMoveCommands : public shelltest::OpenListsTest {
 protected:
  void SetUp() override {
    // The rows get Keys from 700 upwards, so C1 is 700 and C2 is 701; the statements expected at
    // the close rely on this.
    OpenListsRepository(shelltest::ColumnRowsSql(11, 700, {"C1", "C2", "C3", "[@8", "X@0", "]", "[@12", "Y@0", "]"}));
  }
  ColumnsWindow* ListDeptColumns() { return ListFromTables<ColumnsWindow>(ListTablesOf(1), 1, "mnuColumns"); }
};

TEST_F(ColumnMoveCommands, ButtonsMoveTheCurrentColumnAndTheCloseStoresOnlyTheMovedRows) {
  ColumnsWindow* dept = ListDeptColumns();
  ASSERT_NE(dept, nullptr);
  grid::GridModel& g = *dept->Grid();
  EXPECT_TRUE(frame_.menuItem("mnuMoveUp")->isEnabled());
  EXPECT_TRUE(frame_.toolbarButton(9)->isEnabled());

  // C2 goes down from row 2 to 3 with button 9, then up twice with button 8, to rows 2 and 1. C1
  // and C2 end up exchanged, and C3 is back in row 3.
  g.SetRow(2);
  frame_.toolbarButton(9)->click();
  EXPECT_EQ(RowTokens(g), (Rows{"C1", "C3", "C2", "[", "X", "]", "[", "Y", "]"}));
  EXPECT_EQ(g.Row(), 3);
  frame_.toolbarButton(8)->click();
  frame_.toolbarButton(8)->click();
  EXPECT_EQ(RowTokens(g), (Rows{"C2", "C1", "C3", "[", "X", "]", "[", "Y", "]"}));
  EXPECT_EQ(g.Row(), 1);
  frame_.menuItem("mnuMoveUp")->trigger();  // the first row: nothing
  EXPECT_EQ(dialogs_.beeps(), 0);
  // The second array's start marker cannot pass the first one's end.
  g.SetRow(7);
  frame_.toolbarButton(8)->click();
  EXPECT_EQ(dialogs_.beeps(), 1);
  // Row 9 has no neighbour below, so the move is ignored and not refused, and the beep count stays
  // at 1.
  g.SetRow(9);
  frame_.menuItem("mnuMoveDown")->trigger();  // the last row: nothing
  EXPECT_EQ(dialogs_.beeps(), 1);
  EXPECT_EQ(RowTokens(g), (Rows{"C2", "C1", "C3", "[", "X", "]", "[", "Y", "]"}));
  // Nothing is stored before the window closes.
  EXPECT_EQ(shelltest::QueryRows(1, "SELECT ColumnName FROM Columns WHERE TableNo_29 = 11 ORDER BY SeqNo").front(),
            "C1");

  // Recording starts after the moves and the log is emptied, so it holds just what closing the
  // window writes.
  writers::testing::RecordingDatabase& log = shelltest::RecordStatements(1);
  log.clearStatements();
  dept->close();
  QApplication::processEvents();
  // C2 (Key 701) went from SeqNo 2 to 1 and C1 (Key 700) from 1 to 2. C3 moved away and came back,
  // so its number is unchanged and no statement is written for it.
  EXPECT_EQ(log.statements(), (Rows{"UPDATE COLUMNS SET SeqNo = 1 WHERE Key = 701",
                                    "UPDATE COLUMNS SET SeqNo = 2 WHERE Key = 700"}));
  // A new window reads the rows from the repository again, which shows that the order was really
  // stored.
  ColumnsWindow* reopened = ListDeptColumns();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(RowTokens(*reopened->Grid()), (Rows{"C2", "C1", "C3", "[", "X", "]", "[", "Y", "]"}));
}

TEST_F(ColumnMoveCommands, TheCommandsActOnlyOnAColumnsWindow) {
  TablesWindow* tables = ListTablesOf(1);
  Activate(tables);
  // Row 2 has a row above it, so an upward move that wrongly reached this grid would show in
  // column 1.
  tables->Grid()->SetRow(2);
  const Rows before = shelltest::GridColumn(*tables->Grid(), 1);
  mnuMoveUp_Click();
  mnuMoveDown_Click();
  EXPECT_EQ(shelltest::GridColumn(*tables->Grid(), 1), before);
  EXPECT_FALSE(frame_.menuItem("mnuMoveUp")->isEnabled());
}

}  // namespace
