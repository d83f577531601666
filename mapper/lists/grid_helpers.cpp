/*
 * Finds, inserts, moves and removes rows through the grid's current cell: a helper sets Row or
 * Col, then writes text or triggers an action there. Sorted inserts and the uniqueness check share
 * one comparison, so they agree on which names are equal. The insert and delete actions shift rows
 * but leave MaxRows alone, so each is paired with a change of the count.
 */
#include "mapper/lists/grid_helpers.h"

#include <algorithm>

namespace lists {

namespace {
inline unsigned char fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

// Bytes compare as unsigned, so those above 127 sort after ASCII. "AB_C" comes before "ABC"
// because '_' is 95 and the folded 'c' is 99, giving -4. When one text begins the other, the
// shorter sorts first.
int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int d = fold(static_cast<unsigned char>(a[i])) - fold(static_cast<unsigned char>(b[i]));
    if (d != 0) return d;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void glbl_SetCellFromField(grid::GridModel& grid, int col, const db::Snapshot& rs,
                           const std::string& fieldName) {
  grid.SetCol(col);
  grid.SetText(rs.Text(fieldName));
}

bool glbl_IsValueUniqueInColumn(const grid::GridModel& grid, int col, const std::string& text) {
  for (int row = 1; row <= grid.MaxRows(); ++row) {
    if (EqualNoCase(text, grid.cell(row, col))) return false;
  }
  return true;
}

void glbl_InsertSortedGridRow(grid::GridModel& grid, int col, const std::string& text) {
  grid.SetCol(col);
  for (int row = 1; row <= grid.MaxRows(); ++row) {
    if (CompareNoCase(text, grid.cell(row, col)) < 0) {
      grid.SetRow(row);
      // The count goes up before the insert so that the last row has a place to move down to.
      grid.SetMaxRows(grid.MaxRows() + 1);
      grid.SetAction(grid::kActionInsertRow);
      return;
    }
  }
  grid.SetMaxRows(grid.MaxRows() + 1);
  grid.SetRow(grid.MaxRows());
}

void glbl_SwapGridRows(grid::GridModel& grid, int row1, int row2) {
  if (row1 == row2) return;
  for (int col = 1; col <= grid.MaxCols(); ++col) {
    const std::string first = grid.cell(row1, col);
    grid.setCell(row1, col, grid.cell(row2, col));
    grid.setCell(row2, col, first);
  }
}

// With rows A to F, renaming row 2 to EE inserts a blank row at 6; after the swap, deleting row 2
// brings the moved row to 5. Renaming row 5 to AB inserts at 2, which pushes the old row to 6.
void MoveRowToSortedPlace(grid::GridModel& grid, const std::string& newName) {
  int oldRow = grid.Row();
  glbl_InsertSortedGridRow(grid, 1, newName);
  int newRow = grid.Row();
  if (oldRow >= newRow) ++oldRow;  // the blank row pushed the old row down
  glbl_SwapGridRows(grid, newRow, oldRow);
  DeleteGridRow(grid, oldRow);  // the blank row goes
  if (newRow > oldRow) --newRow;
  grid.SetRow(newRow);
  grid.SetCol(1);
  grid.SetAction(grid::kActionActiveCell);
}

void DeleteGridRow(grid::GridModel& grid, int row) {
  grid.SetRow(row);
  grid.SetAction(grid::kActionDeleteRow);
  // Lowered only after the rows have moved up, so the row cut off is the spare one at the end.
  grid.SetMaxRows(grid.MaxRows() - 1);
}

void AppendGridRow(grid::GridModel& grid) {
  grid.SetMaxRows(grid.MaxRows() + 1);
  grid.SetRow(grid.MaxRows());
}

// A negative limit means no limit. A limit of 0 gives an empty cut, on which back() must not be
// called.
std::string glbl_TruncateName(const std::string& name, int maxLength) {
  if (maxLength < 0 || name.size() <= static_cast<size_t>(maxLength)) return name;
  std::string cut = name.substr(0, static_cast<size_t>(maxLength));
  if (!cut.empty() && cut.back() == '_') cut.pop_back();
  return cut;
}

std::string glbl_HyphensToUnderscores(const std::string& name) {
  std::string out = name;
  std::replace(out.begin(), out.end(), '-', '_');
  return out;
}

bool glbl_ListContainsText(const ListControl& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.List(i) == text) return true;
  }
  return false;
}

void glbl_SelectComboItemByText(ListControl& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.List(i) == text) {
      list.SetListIndex(i);
      return;
    }
  }
}

}  // namespace lists
