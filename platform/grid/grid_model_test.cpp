#include "platform/grid/grid_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grid {
namespace {

// Fills rows 1..n of column 1 with "r1", "r2", ... and marks column 2 locked on row 1.
void fillNames(GridModel& g, int n) {
  g.SetMaxRows(n);
  for (int r = 1; r <= n; ++r) g.setCell(r, 1, "r" + std::to_string(r));
}

std::vector<std::string> column(const GridModel& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r <= g.MaxRows(); ++r) out.push_back(g.cell(r, col));
  return out;
}

TEST(GridModel, TextGoesThroughTheAddressingCursorAndOutsideIsBlank) {
  GridModel g(3, 4);
  g.SetRow(2);
  g.SetCol(3);
  g.SetText("abc");
  EXPECT_EQ(g.cell(2, 3), "abc");
  EXPECT_EQ(g.Text(), "abc");
  // The heading row and the row-number column are cells like the others.
  g.setCell(0, 4, "IDMS");
  g.setCell(1, 0, "1");
  EXPECT_EQ(g.cell(0, 4), "IDMS");
  EXPECT_EQ(g.cell(1, 0), "1");
  // Outside the grid reads give "" and writes are dropped.
  for (auto [r, c] : std::vector<std::pair<int, int>>{{4, 1}, {1, 5}, {-1, 1}, {1, -1}}) {
    g.setCell(r, c, "x");
    EXPECT_EQ(g.cell(r, c), "") << r << "," << c;
  }
  // The addressing cursor never moves the visible cursor.
  EXPECT_EQ(g.ActiveRow(), 0);
  EXPECT_EQ(g.ActiveCol(), 0);
  g.SetAction(kActionActiveCell);
  EXPECT_EQ(g.ActiveRow(), 2);
  EXPECT_EQ(g.ActiveCol(), 3);
  g.SetRow(1);
  EXPECT_EQ(g.ActiveRow(), 2);
}

TEST(GridModel, MaxRowsKeepsCellsAndGrowingAgainGivesBlankRows) {
  GridModel g(0, 2);
  fillNames(g, 4);
  g.SetMaxRows(2);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"r1", "r2"}));
  g.SetMaxRows(4);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"r1", "r2", "", ""}));
  g.SetMaxCols(1);
  g.SetMaxCols(2);
  g.SetRow(1);
  g.SetCol(2);
  EXPECT_EQ(g.Text(), "");
}

TEST(GridModel, InsertAndDeleteKeepTheRowCountAndMoveCellProperties) {
  GridModel g(0, 3);
  fillNames(g, 3);
  g.SetLock(2, 2, true);
  g.SetCellType(2, 3, CellType::StaticText);

  // Insert before row 2: the caller raised MaxRows first, so nothing is lost.
  g.SetMaxRows(4);
  g.SetRow(2);
  g.SetAction(kActionInsertRow);
  EXPECT_EQ(g.MaxRows(), 4);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"r1", "", "r2", "r3"}));
  EXPECT_FALSE(g.Lock(2, 2));
  EXPECT_TRUE(g.Lock(3, 2));
  EXPECT_EQ(g.cellType(3, 3), CellType::StaticText);

  // Without raising MaxRows first, the last row is pushed out.
  g.SetRow(1);
  g.SetAction(kActionInsertRow);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"", "r1", "", "r2"}));

  // Delete: the rows below move up, a blank row appears at the end.
  g.SetRow(1);
  g.SetAction(kActionDeleteRow);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"r1", "", "r2", ""}));
  EXPECT_TRUE(g.Lock(3, 2));
  g.SetMaxRows(3);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"r1", "", "r2"}));

  // Row 0 and rows outside the grid are left alone.
  for (int r : {0, 4, -1}) {
    g.SetRow(r);
    g.SetAction(kActionDeleteRow);
    g.SetAction(kActionInsertRow);
  }
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"r1", "", "r2"}));
}

TEST(GridModel, HiddenRowsAndComboListsMoveWithTheirRows) {
  GridModel g(0, 3);
  fillNames(g, 3);
  g.SetRowHidden(2, true);
  g.SetCellType(3, 1, CellType::ComboBox);
  g.SetTypeComboBoxList(3, 1, "A\tB");
  EXPECT_TRUE(g.IsCellEditable(3, 1));
  g.SetLock(3, 1, true);
  EXPECT_FALSE(g.IsCellEditable(3, 1));
  g.SetLock(3, 1, false);

  // Inserted before row 1: the hidden row is now 3, the combo cell row 4.
  g.SetMaxRows(4);
  g.SetRow(1);
  g.SetAction(kActionInsertRow);
  EXPECT_EQ(std::vector<bool>({g.RowHidden(1), g.RowHidden(2), g.RowHidden(3), g.RowHidden(4)}),
            std::vector<bool>({false, false, true, false}));
  EXPECT_EQ(g.TypeComboBoxList(4, 1), "A\tB");
  EXPECT_EQ(g.cellType(4, 1), CellType::ComboBox);
  EXPECT_EQ(g.TypeComboBoxList(3, 1), "");

  // Deleted above it: back to row 2; a removed last row takes its state along.
  g.SetRow(1);
  g.SetAction(kActionDeleteRow);
  g.SetMaxRows(3);
  EXPECT_TRUE(g.RowHidden(2));
  g.SetRowHidden(3, true);
  g.SetMaxRows(2);
  g.SetMaxRows(3);
  EXPECT_FALSE(g.RowHidden(3));
  EXPECT_EQ(g.TypeComboBoxList(3, 1), "");
  // Heading row and rows outside the grid are never hidden.
  g.SetRowHidden(0, true);
  g.SetRowHidden(9, true);
  EXPECT_FALSE(g.RowHidden(0));
  EXPECT_FALSE(g.RowHidden(9));
}

TEST(GridModel, LocksAndCellTypesApplyToAllRowsPresentAndFuture) {
  GridModel g(2, 3);
  g.SetLock(kAllRows, kAllCols, true);
  g.SetColumnLock(1, false);
  g.SetCellType(kAllRows, 3, CellType::StaticText);
  g.SetMaxRows(5);  // rows added later follow the column rules
  for (int r = 1; r <= 5; ++r) {
    EXPECT_FALSE(g.Lock(r, 1));
    EXPECT_TRUE(g.Lock(r, 2));
    EXPECT_EQ(g.cellType(r, 3), CellType::StaticText);
    EXPECT_TRUE(g.IsCellEditable(r, 1));
    EXPECT_FALSE(g.IsCellEditable(r, 2));
    EXPECT_FALSE(g.IsCellEditable(r, 3));
  }
  // A per-cell exception, then a column rule that overrides it again.
  g.SetLock(4, 1, true);
  EXPECT_FALSE(g.IsCellEditable(4, 1));
  g.SetColumnLock(1, false);
  EXPECT_TRUE(g.IsCellEditable(4, 1));
  // Headings and the row-number column are never edited in place.
  g.SetColumnLock(0, false);
  EXPECT_FALSE(g.IsCellEditable(0, 1));
  EXPECT_FALSE(g.IsCellEditable(1, 0));

  g.SetCellType(0, 0, CellType::Picture);
  g.SetCellPicture(0, 0, 30);
  EXPECT_EQ(g.cellType(0, 0), CellType::Picture);
  EXPECT_EQ(g.CellPicture(0, 0), 30);
  EXPECT_EQ(g.CellPicture(1, 1), -1);
}

TEST(GridModel, LayoutDefaultsAndBounds) {
  GridModel g(2, 3);
  EXPECT_DOUBLE_EQ(g.ColWidth(2), GridModel::kDefaultColWidth);
  EXPECT_DOUBLE_EQ(g.RowHeight(1), GridModel::kDefaultRowHeight);
  g.SetColWidth(2, 20);
  g.SetColHidden(3, true);
  g.SetRowHeight(0, 14);
  EXPECT_DOUBLE_EQ(g.ColWidth(2), 20);
  EXPECT_TRUE(g.ColHidden(3));
  EXPECT_FALSE(g.ColHidden(2));
  EXPECT_DOUBLE_EQ(g.RowHeight(0), 14);
  EXPECT_FALSE(g.ColHidden(9));
  EXPECT_DOUBLE_EQ(g.ColWidth(9), 0);
}

TEST(GridModel, SelectionRunsEitherWayAndShrinkingDropsIt) {
  GridModel g(5, 1);
  EXPECT_FALSE(g.IsBlockSelected());
  g.SetSelection(4, 2);
  EXPECT_TRUE(g.IsBlockSelected());
  EXPECT_EQ(g.SelBlockRow(), 4);
  EXPECT_EQ(g.SelBlockRow2(), 2);
  g.SetMaxRows(3);
  EXPECT_EQ(g.SelBlockRow(), 3);
  g.SetMaxRows(1);
  EXPECT_FALSE(g.IsBlockSelected());
  g.SetSelection(1, 1);
  g.ClearSelection();
  EXPECT_FALSE(g.IsBlockSelected());
}

struct Recorder : GridObserver {
  std::vector<std::string> events;
  void gridCellChanged(int r, int c) override { events.push_back("cell " + std::to_string(r) + "," + std::to_string(c)); }
  void gridRowsInserted(int r, int n) override { events.push_back("ins " + std::to_string(r) + "+" + std::to_string(n)); }
  void gridRowsRemoved(int r, int n) override { events.push_back("rem " + std::to_string(r) + "+" + std::to_string(n)); }
  void gridActiveCellChanged(int r, int c) override { events.push_back("active " + std::to_string(r) + "," + std::to_string(c)); }
  void gridSelectionChanged() override { events.push_back("sel"); }
};

TEST(GridModel, ObserversHearChangesButNotWhatTheViewReports) {
  GridModel g(2, 2);
  Recorder rec;
  g.addObserver(&rec);
  g.setCell(1, 1, "a");
  g.setCell(1, 1, "a");  // unchanged: no event
  g.SetMaxRows(3);
  g.SetRow(1);
  g.SetAction(kActionInsertRow);
  g.SetCol(1);
  g.SetAction(kActionActiveCell);
  g.SetSelection(1, 2);
  // The view's reports of the user's own moves are not echoed back.
  g.noteActiveCell(2, 2);
  g.noteSelection(2, 3);
  g.noteNoSelection();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"cell 1,1", "ins 3+1", "rem 3+1", "ins 1+1",
                                                  "active 1,1", "sel"}));
  EXPECT_EQ(g.ActiveRow(), 2);
  g.removeObserver(&rec);
  g.setCell(2, 2, "b");
  EXPECT_EQ(rec.events.size(), 6u);
}

// An observer that reads every row, as a view moving its cursor does.
struct RowReader : GridObserver {
  GridModel* grid = nullptr;
  std::vector<std::string> seen;
  void read(const char* what) {
    std::string rows = what;
    for (int r = 1; r <= grid->MaxRows(); ++r) rows += " " + grid->cell(r, 1) + (grid->Lock(r, 1) ? "!" : "");
    seen.push_back(rows);
  }
  void gridRowsRemoved(int, int) override { read("rem"); }
  void gridRowsInserted(int, int) override { read("ins"); }
};

TEST(GridModel, ObserversOfInsertAndDeleteFindEveryRowInPlace) {
  GridModel g(3, 1);
  for (int r = 1; r <= 3; ++r) g.setCell(r, 1, std::string(1, static_cast<char>('a' + r - 1)));
  g.SetLock(3, 1, true);
  RowReader reader;
  reader.grid = &g;
  g.addObserver(&reader);
  g.SetRow(1);
  g.SetAction(kActionDeleteRow);
  g.SetAction(kActionInsertRow);
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"rem b c! ", "ins b c! ", "rem  b c!", "ins  b c!"}));
  g.removeObserver(&reader);
}

}  // namespace
}  // namespace grid
