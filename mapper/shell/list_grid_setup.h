#pragma once
// The grid set-up that the Tables, Columns, Indexes and Owners windows share:
// every data column hidden, then the shown ones with their headings and widths,
// static-text columns, whole-row block selection and locked cells.
#include <initializer_list>

namespace grid {
class GridModel;
}

struct ShownColumn {
  int col;
  const char* heading;
  double width;  // character units
};

struct ListGridLayout {
  std::initializer_list<ShownColumn> shown;
  std::initializer_list<int> staticText;  // cell type static text in every row
  int firstLockedCol;                     // columns from here to the last are locked
};

// Steps common to every list window's load: column 0 three wide, heading row
// 14 high, then the layout.
void SetUpListGrid(grid::GridModel& grid, const ListGridLayout& layout);
