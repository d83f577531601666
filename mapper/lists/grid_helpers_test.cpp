/*
 * Checks the grid and list helpers on small in-memory grids. namesGrid() gives each row a key in
 * column 2 that records where the row started, so after a move, swap or insert the tests can tell
 * that whole rows travelled and not just their names. Sort order is checked against SQLite itself
 * by putting the same names through both, because an inserted row must land where a fresh query
 * would list it.
 */
#include "mapper/lists/grid_helpers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mapper/lists/fake_snapshot.h"

namespace lists {
namespace {

using grid::GridModel;

std::unique_ptr<GridModel> namesGrid(const std::vector<std::string>& names, int cols = 3) {
  auto g = std::make_unique<GridModel>(static_cast<int>(names.size()), cols);
  for (size_t i = 0; i < names.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    g->setCell(row, 1, names[i]);
    g->setCell(row, 2, "key" + std::to_string(row));
  }
  return g;
}

std::vector<std::string> column(const GridModel& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r <= g.MaxRows(); ++r) out.push_back(g.cell(r, col));
  return out;
}

// The order the database gives to these names under its case-insensitive collation.
std::vector<std::string> sqliteNoCaseOrder(const std::vector<std::string>& names) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // NOCASE folds only the 26 ASCII letters, the same rule CompareNoCase follows. Column k keeps
  // the position in names, to order equal texts.
  sqlite3_exec(db, "CREATE TABLE t (n TEXT COLLATE NOCASE, k INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?)", -1, &insert, nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    sqlite3_bind_text(insert, 1, names[i].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, static_cast<int>(i));
    sqlite3_step(insert);
    // A stepped statement must be reset before new values can be bound to it.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  std::vector<std::string> out;
  sqlite3_stmt* select = nullptr;
  // Ties in insertion order, as the grid puts an equal name after the others.
  sqlite3_prepare_v2(db, "SELECT n FROM t ORDER BY n, k", -1, &select, nullptr);
  while (sqlite3_step(select) == SQLITE_ROW) {
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
  }
  // The statement is finalized before the close, since sqlite3_close refuses a connection that
  // still has one open.
  sqlite3_finalize(select);
  sqlite3_close(db);
  return out;
}

TEST(GridHelpers, SortedInsertsAgreeWithTheDatabaseOrder) {
  // Underscore sorts between upper- and lower-case letters in byte order, so
  // folding to upper case instead would put "AB_C" after "ABC".
  const std::vector<std::string> names = {"ABC",  "ab_c", "Zeta", "_lead", "abc", "a1",   "A",
                                          "[x]",  "b",    "AB",   "\xc3\x84rger", "aB_",  "`q", ""};
  GridModel g(0, 3);
  // The names include a tie ("ABC" and "abc"), a prefix pair ("AB" and "aB_"), characters that lie
  // between the two letter cases ('[', '_' and '`'), a non-ASCII first letter and an empty text.
  // Both orders begin with "", "[x]", "_lead", "`q", "A".
  for (const std::string& name : names) {
    glbl_InsertSortedGridRow(g, 1, name);
    // SetText writes to the cell the insert left current: the new row, column 1.
    g.SetText(name);
  }
  EXPECT_EQ(column(g, 1), sqliteNoCaseOrder(names));
}

TEST(GridHelpers, InsertSortedGridRowPlacesTheBlankRow) {
  {
    GridModel g(0, 3);
    glbl_InsertSortedGridRow(g, 1, "X");
    EXPECT_EQ(g.MaxRows(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
  }
  {
    auto owned = namesGrid({"ALPHA", "BETA", "GAMMA"});
    GridModel& g = *owned;
    glbl_InsertSortedGridRow(g, 1, "beta");  // equal to row 2: goes after it
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"ALPHA", "BETA", "", "GAMMA"}));
    EXPECT_EQ(g.cell(3, 2), "");  // every column of the new row is blank
    EXPECT_EQ(g.cell(4, 2), "key3");
  }
  {
    auto owned = namesGrid({"ALPHA", "BETA"});
    GridModel& g = *owned;
    // No name sorts after OMEGA, so the blank row is appended as row 3.
    glbl_InsertSortedGridRow(g, 1, "OMEGA");
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"ALPHA", "BETA", ""}));
  }
}

TEST(GridHelpers, IsValueUniqueInColumn) {
  EXPECT_TRUE(glbl_IsValueUniqueInColumn(GridModel(0, 3), 1, "ANY"));
  auto owned = namesGrid({"ALPHA", "Beta"});
    GridModel& g = *owned;
  // The cursor is set away from the first searched cells, so the last two checks show that the
  // search leaves it alone.
  g.SetRow(2);
  g.SetCol(3);
  EXPECT_FALSE(glbl_IsValueUniqueInColumn(g, 1, "BETA"));   // case ignored
  EXPECT_FALSE(glbl_IsValueUniqueInColumn(g, 1, "beta"));
  EXPECT_TRUE(glbl_IsValueUniqueInColumn(g, 1, " ALPHA"));  // no trimming
  EXPECT_TRUE(glbl_IsValueUniqueInColumn(g, 1, "ALPH"));
  EXPECT_TRUE(glbl_IsValueUniqueInColumn(g, 2, "ALPHA"));   // only the given column
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 3);
}

TEST(GridHelpers, MoveRowToSortedPlaceUpAndDown) {
  const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F"};
  // The cases move a row up, down, nowhere, to the end and to the front. CC for row 3 goes into a
  // blank row 4, then the old row 3 is deleted, so it ends at 3. ZZ for row 1 is appended as row 7
  // and ends at 6.
  struct Case {
    int from;
    std::string newName;
    int to;
  } cases[] = {{5, "AB", 2}, {2, "EE", 5}, {3, "CC", 3}, {1, "ZZ", 6}, {6, "0", 1}};
  for (const Case& c : cases) {
    auto owned = namesGrid(names);
    GridModel& g = *owned;
    const std::string key = g.cell(c.from, 2);
    g.SetRow(c.from);
    MoveRowToSortedPlace(g, c.newName);
    // The move carries the old name along in column 1, so the new one must be written before the
    // order is checked.
    g.setCell(g.Row(), 1, c.newName);  // the editor then writes its values
    EXPECT_EQ(g.MaxRows(), 6) << c.newName;
    EXPECT_EQ(g.Row(), c.to) << c.newName;
    EXPECT_EQ(g.cell(c.to, 2), key) << c.newName;
    EXPECT_EQ(g.ActiveRow(), c.to);
    EXPECT_EQ(g.ActiveCol(), 1);
    std::vector<std::string> sorted = column(g, 1);
    // is_sorted compares plain bytes, which suits these names: they hold only capitals and a
    // digit.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << c.newName;
  }
}

TEST(GridHelpers, SwapGridRowsKeepsRowNumbersAndCursor) {
  auto owned = namesGrid({"A", "B", "C"});
    GridModel& g = *owned;
  // Row numbers sit in column 0, which the swap leaves out: row 1 still reads "1" although its
  // other cells came from row 3.
  g.setCell(1, 0, "1");
  g.setCell(3, 0, "3");
  g.SetRow(2);
  g.SetCol(1);
  glbl_SwapGridRows(g, 1, 3);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(column(g, 2), (std::vector<std::string>{"key3", "key2", "key1"}));
  EXPECT_EQ(g.cell(1, 0), "1");
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  glbl_SwapGridRows(g, 2, 2);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"C", "B", "A"}));
}

TEST(GridHelpers, DeleteAndAppendGridRow) {
  auto owned = namesGrid({"A", "B", "C"});
    GridModel& g = *owned;
  DeleteGridRow(g, 2);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"A", "C"}));
  AppendGridRow(g);
  // The delete left Row at 2, so 3 shows that the append moved it.
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"A", "C", ""}));
}

TEST(GridHelpers, TruncateName) {
  // "ABCDE" at 5 fits exactly and stays, while "AB__CD" at 4 is first cut to "AB__" and then loses
  // one underscore.
  struct Case {
    std::string name;
    int max;
    std::string expected;
  } cases[] = {
      {"CUSTOMER_ACCOUNT_DATA", 9, "CUSTOMER"},   // ninth character "_" goes too
      {"CUSTOMER_ACCOUNT_DATA", 10, "CUSTOMER_A"},
      {"ABC_", 10, "ABC_"},                       // fits: unchanged, "_" and all
      {"ABCDE", 5, "ABCDE"},
      {"AB__CD", 4, "AB_"},                       // only one "_" is dropped
      {"", 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(glbl_TruncateName(c.name, c.max), c.expected) << c.name;
}

TEST(GridHelpers, HyphensToUnderscores) {
  EXPECT_EQ(glbl_HyphensToUnderscores("CUST--NAME-"), "CUST__NAME_");
  EXPECT_EQ(glbl_HyphensToUnderscores("-A-B"), "_A_B");
  EXPECT_EQ(glbl_HyphensToUnderscores("PLAIN_NAME"), "PLAIN_NAME");
}

TEST(GridHelpers, SetCellFromFieldWritesNullAsEmpty) {
  testing::FakeSnapshot rs({"A", "B", "C"}, {{std::nullopt, std::string("0"), std::string("")}});
  rs.MoveFirst();
  GridModel g(1, 3);
  g.SetRow(1);
  // The old text shows that NULL clears the cell rather than leaving it as it was.
  g.setCell(1, 1, "old");
  glbl_SetCellFromField(g, 1, rs, "A");
  EXPECT_EQ(g.cell(1, 1), "");
  glbl_SetCellFromField(g, 2, rs, "b");
  EXPECT_EQ(g.cell(1, 2), "0");
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 1);
}

// Keeps its texts and selection in memory. List() uses at(), so a search that ran past the last
// entry would throw and fail the test.
class FakeList : public ListControl {
 public:
  explicit FakeList(std::vector<std::string> items, int selected = -1)
      : items_(std::move(items)), selected_(selected) {}
  int ListCount() const override { return static_cast<int>(items_.size()); }
  std::string List(int index) const override { return items_.at(static_cast<size_t>(index)); }
  int ListIndex() const override { return selected_; }
  void SetListIndex(int index) override { selected_ = index; }

 private:
  std::vector<std::string> items_;
  int selected_;
};

TEST(GridHelpers, ListSearches) {
  EXPECT_FALSE(glbl_ListContainsText(FakeList({}), "A"));
  // Starts on SECOND, so an index still at 1 after finding FIRST shows that the look-up does not
  // select.
  FakeList two({"FIRST", "SECOND"}, 1);
  EXPECT_TRUE(glbl_ListContainsText(two, "FIRST"));
  EXPECT_EQ(two.ListIndex(), 1);
  EXPECT_FALSE(glbl_ListContainsText(two, "first"));  // case counts

  glbl_SelectComboItemByText(two, "FIRST");
  EXPECT_EQ(two.ListIndex(), 0);
  glbl_SelectComboItemByText(two, "NONE");
  EXPECT_EQ(two.ListIndex(), 0);
  FakeList none({"A", "B"});
  glbl_SelectComboItemByText(none, "C");
  EXPECT_EQ(none.ListIndex(), -1);
  FakeList empty({});
  // An empty list has no entry to match even an empty text, so nothing gets selected.
  glbl_SelectComboItemByText(empty, "");
  EXPECT_EQ(empty.ListIndex(), -1);
}

}  // namespace
}  // namespace lists
