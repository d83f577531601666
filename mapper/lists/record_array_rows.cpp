/*
 * Finds record arrays among the column rows of a grid, where a start row and an end row enclose
 * the members and arrays may nest. The native data type cell tells marker rows apart, and the end
 * row's OccursDependCol cell holds the key of its start row.
 */
#include "mapper/lists/record_array_rows.h"

#include <string>

#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/record_array.h"

namespace lists {

namespace col = columns_col;

bool IsStartMarkerRow(const grid::GridModel& grid, int row) {
  return repo::record_array::IsStartRow(grid.cell(row, col::kNativeDataType));
}

bool IsEndMarkerRow(const grid::GridModel& grid, int row) {
  return repo::record_array::IsEndRow(grid.cell(row, col::kNativeDataType));
}

bool StartMarkerNamesAColumn(const grid::GridModel& grid, int row) {
  if (!IsStartMarkerRow(grid, row)) return false;
  std::string rule = grid.cell(row, col::kWithConversion);
  // For an empty or all-blank rule the search gives npos, and npos + 1 is 0, so the whole text is
  // erased.
  rule.erase(rule.find_last_not_of(' ') + 1);
  return rule == repo::record_array::kRuleDependingOn || rule == repo::record_array::kRuleNullIs;
}

bool BlockHoldsWholeRecordArrays(const grid::GridModel& grid, int first, int last) {
  // Arrays open so far; an end row met with none open has its start outside the block.
  int open = 0;
  for (int r = first; r <= last; ++r) {
    if (IsStartMarkerRow(grid, r)) {
      ++open;
    } else if (IsEndMarkerRow(grid, r) && --open < 0) {
      return false;
    }
  }
  return open == 0;
}

// Searches down from a start row and up from an end row. The result 0 means no partner, also when
// the key is empty.
int PartnerMarkerRow(const grid::GridModel& grid, int row) {
  if (IsStartMarkerRow(grid, row)) {
    const std::string& key = grid.cell(row, col::kKey);
    if (key.empty()) return 0;
    for (int r = row + 1; r <= grid.MaxRows(); ++r) {
      if (IsEndMarkerRow(grid, r) && grid.cell(r, col::kOccursDependCol) == key) return r;
    }
  } else if (IsEndMarkerRow(grid, row)) {
    const std::string& key = grid.cell(row, col::kOccursDependCol);
    if (key.empty()) return 0;
    for (int r = row - 1; r >= 1; --r) {
      if (IsStartMarkerRow(grid, r) && grid.cell(r, col::kKey) == key) return r;
    }
  }
  return 0;
}

// A nested array counts as one member, by its start row. With start, A, start, B, end, C, end in
// rows 1 to 7, the result is 2, 3 and 6.
std::vector<int> DirectMemberRows(const grid::GridModel& grid, int start, int end) {
  std::vector<int> rows;
  int depth = 0;
  for (int r = start + 1; r < end; ++r) {
    if (IsEndMarkerRow(grid, r)) {
      --depth;
      continue;
    }
    if (depth == 0) rows.push_back(r);
    if (IsStartMarkerRow(grid, r)) ++depth;
  }
  return rows;
}

}  // namespace lists
