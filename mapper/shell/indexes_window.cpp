/*
 * Sets up the indexes window in its constructor, from font and icon through headings and table
 * number to the rows taken from rs, and gives up its list slot on unload.
 */
#include "mapper/shell/indexes_window.h"

#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_grid_setup.h"
#include "mapper/shell/shell_images.h"

IndexesWindow::IndexesWindow(std::unique_ptr<db::Snapshot> rs, const std::string& tableNo,
                             const lists::OwnerLookup& owners, QWidget* parent)
    : ListWindowBase(lists::kListGridCols, kHelpContext, parent) {
  namespace col = lists::indexes_col;
  setObjectName(QStringLiteral("frmViewIndexes"));
  glbl_ApplyFont(this);
  setWindowIcon(WindowIcon(kIcon));
  grid::GridModel& g = *Grid();
  g.SetTag(tableNo);
  SetUpListGrid(g, {{{col::kIndexName, "Index Name", 20}, {col::kRemarks, "Remarks", 40}},
                    {col::kRemarks},
                    1});
  g.setCell(0, col::kHeadingTableNo, tableNo);
  lists::glbl_FillIndexesGrid(g, std::move(rs), owners);
  // A table without indexes has no row 1 to make current.
  if (g.MaxRows() > 0) {
    g.SetRow(1);
    g.SetCol(1);
    g.SetAction(grid::kActionActiveCell);
  }
  // Wired last, so that filling the grid and moving to the first cell do not set off the list's
  // event handlers.
  WireListEvents();
}

void IndexesWindow::Form_Unload() { glbl_UnregisterListWindow(this); }
