#include "mapper/lists/record_array_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mapper/lists/grid_layouts.h"

namespace lists {
namespace {

namespace col = columns_col;

// A Columns grid from a row notation: "[" a start marker, "]" the end marker
// of the innermost open array, anything else a column of that name. Keys are
// 100 + row; each end marker names its start marker's key.
std::unique_ptr<grid::GridModel> ColumnsGrid(const std::vector<std::string>& rows) {
  auto grid = std::make_unique<grid::GridModel>(static_cast<int>(rows.size()), kListGridCols);
  grid::GridModel& g = *grid;
  std::vector<int> open;
  for (int r = 1; r <= g.MaxRows(); ++r) {
    const std::string& row = rows[static_cast<size_t>(r - 1)];
    g.setCell(r, col::kKey, std::to_string(100 + r));
    g.setCell(r, col::kColumnName, row);
    if (row == "[") {
      g.setCell(r, col::kNativeDataType, "!s");
      open.push_back(r);
    } else if (row == "]") {
      g.setCell(r, col::kNativeDataType, "!e");
      if (!open.empty()) {
        g.setCell(r, col::kOccursDependCol, std::to_string(100 + open.back()));
        open.pop_back();
      }
    }
  }
  return grid;
}

TEST(RecordArrayRows, BlocksHoldWholeArraysOnlyWhenTheirMarkersBalanceInOrder) {
  const auto grid = ColumnsGrid({"A", "[", "B", "[", "C", "]", "]", "[", "D", "]", "E"});
  struct Case {
    int first, last;
    bool whole;
  } cases[] = {
      {1, 1, true},     // an ordinary column
      {1, 11, true},    // everything
      {2, 7, true},     // an array with a nested one
      {4, 6, true},     // the nested array alone
      {3, 3, true},     // a member alone
      {2, 2, false},    // a start marker alone
      {7, 8, false},    // the end of one array and the start of the next
      {5, 7, false},    // ends two arrays opened above the block
      {2, 6, false},    // the outer array left open
      {6, 10, false},   // the end of the nested array first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlockHoldsWholeRecordArrays(*grid, c.first, c.last), c.whole) << c.first << ".." << c.last;
  }
}

TEST(RecordArrayRows, MarkersFindTheirPartners) {
  const auto grid = ColumnsGrid({"A", "[", "B", "[", "C", "]", "]", "E"});
  grid::GridModel& g = *grid;
  EXPECT_EQ(PartnerMarkerRow(g, 2), 7);
  EXPECT_EQ(PartnerMarkerRow(g, 7), 2);
  EXPECT_EQ(PartnerMarkerRow(g, 4), 6);
  EXPECT_EQ(PartnerMarkerRow(g, 6), 4);
  EXPECT_EQ(PartnerMarkerRow(g, 3), 0);  // no marker
  // Trailing blanks of the stored type do not matter.
  g.setCell(4, col::kNativeDataType, "!s ");
  EXPECT_EQ(PartnerMarkerRow(g, 4), 6);

  // An end marker naming no row, and a start marker without a key, have none;
  // an empty key never matches the empty column 19 of ordinary rows.
  g.setCell(6, col::kOccursDependCol, "999");
  EXPECT_EQ(PartnerMarkerRow(g, 6), 0);
  EXPECT_EQ(PartnerMarkerRow(g, 4), 0);
  g.setCell(2, col::kKey, "");
  EXPECT_EQ(PartnerMarkerRow(g, 2), 0);
}

TEST(RecordArrayRows, OnlyStartMarkersWithACountOrCompareRuleNameAColumn) {
  const auto grid = ColumnsGrid({"[", "A", "]"});
  struct Case {
    int row;
    const char* rule;
    bool names;
  } cases[] = {{1, "1", false}, {1, "2", true}, {1, "3 ", true}, {1, "", false}, {2, "2", false}, {3, "2", false}};
  for (const Case& c : cases) {
    grid->setCell(c.row, col::kWithConversion, c.rule);
    EXPECT_EQ(StartMarkerNamesAColumn(*grid, c.row), c.names) << c.row << " '" << c.rule << "'";
  }
}

}  // namespace
}  // namespace lists
