/*
 * Turns a layout into grid calls, hiding every data column first so that a layout names just the
 * ones it shows.
 */
#include "mapper/shell/list_grid_setup.h"

#include "platform/grid/grid_model.h"

void SetUpListGrid(grid::GridModel& g, const ListGridLayout& layout) {
  for (int col = 1; col <= g.MaxCols(); ++col) {
    g.SetColHidden(col, true);
    g.SetColWidth(col, 0);
  }
  g.SetColWidth(0, 3);
  g.SetRowHeight(0, 14);
  for (int col : layout.staticText) g.SetColumnCellType(col, grid::CellType::StaticText);
  for (const ShownColumn& s : layout.shown) {
    g.SetColHidden(s.col, false);
    g.SetColWidth(s.col, s.width);
    g.setCell(0, s.col, s.heading);
  }
  g.SetRowBlockSelection(true);
  // A firstLockedCol above MaxCols locks nothing.
  for (int col = layout.firstLockedCol; col <= g.MaxCols(); ++col) g.SetColumnLock(col, true);
}
