/*
 * Sets up and fills the grid of one catalog's tables entirely in the constructor. The identity of
 * the catalog is stored in the grid itself, so code that holds just the grid can read it there.
 */
#include "mapper/shell/tables_window.h"

#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_grid_setup.h"
#include "mapper/shell/shell_images.h"

TablesWindow::TablesWindow(std::unique_ptr<db::Snapshot> rs, const std::string& dbaseId,
                           const std::string& catalogType, const lists::OwnerLookup& owners,
                           QWidget* parent)
    : ListWindowBase(lists::kListGridCols, kHelpContext, parent) {
  namespace col = lists::tables_col;
  setObjectName(QStringLiteral("frmViewTables"));
  glbl_ApplyFont(this);
  setWindowIcon(WindowIcon(kIcon));
  grid::GridModel& g = *Grid();
  g.SetTag(dbaseId);
  // The whole list is read-only; its rows change through the editors.
  SetUpListGrid(g, {{{col::kTableName, "Table Name", 20},
                     {col::kOwnerName, "Owner", 20},
                     {col::kTableRemarks, "Remarks", 40}},
                    {col::kTableRemarks, 21},
                    1});
  g.setCell(0, col::kHeadingCatalogType, catalogType);
  // rs is moved into the filler and is null from here on.
  lists::glbl_FillTablesGrid(g, std::move(rs), owners);
  // An empty list has no row 1 to activate. Row and column are set first because the action
  // applies to the current cell.
  if (g.MaxRows() > 0) {
    g.SetRow(1);
    g.SetCol(1);
    g.SetAction(grid::kActionActiveCell);
  }
  // Comes after the filling and the first selection, so handlers connected here do not see those
  // changes.
  WireListEvents();
}

void TablesWindow::Form_Unload() { glbl_UnregisterListWindow(this); }
