/*
 * Shows a snapshot of owner records as rows of a grid. The constructor lays out the columns, lets
 * Fill copy the records into cells, and wires the events last. The snapshot is freed once Fill is
 * done, so the window works from its cells alone. On unload the window takes itself out of the
 * list-window registry.
 */
#include "mapper/shell/owners_window.h"

#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/date_time_text.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_grid_setup.h"
#include "mapper/shell/shell_images.h"
#include "platform/dbengine/db_engine.h"

OwnersWindow::OwnersWindow(std::unique_ptr<db::Snapshot> rs, QWidget* parent)
    : ListWindowBase(lists::kOwnersGridCols, kHelpContext, parent) {
  namespace col = lists::owners_col;
  setObjectName(QStringLiteral("frmViewOwners"));
  glbl_ApplyFont(this);
  setWindowIcon(WindowIcon(kIcon));
  SetUpListGrid(*Grid(), {{{col::kOwnerName, "Owner Name", 20},
                           {col::kOwnerDesc, "Remarks", 20},
                           {col::kCreated, "Creation Date", 19},
                           {col::kUpdated, "Update Date", 19}},
                          {col::kOwnerDesc},
                          1});
  Fill(std::move(rs));
  WireListEvents();
}

void OwnersWindow::Fill(std::unique_ptr<db::Snapshot> rs) {
  namespace col = lists::owners_col;
  grid::GridModel& g = *Grid();
  // A null snapshot is treated as zero records and leaves an empty list.
  const long rows = rs ? rs->RecordCount() : 0;
  g.SetMaxRows(static_cast<int>(rows));
  if (rows <= 0) return;
  int row = 0;
  // The grid was sized from the record count, so the loop stops at that count even if the snapshot
  // has not reached its end.
  for (rs->MoveFirst(); !rs->EndOfFile() && row < rows; rs->MoveNext()) {
    g.SetRow(++row);
    lists::glbl_SetCellFromField(g, col::kOwnerID, *rs, "OwnerID");
    lists::glbl_SetCellFromField(g, col::kOwnerName, *rs, "OwnerName");
    lists::glbl_SetCellFromField(g, col::kOwnerDesc, *rs, "OwnerDesc");
    g.setCell(row, col::kCreated, repo::ListDateTime(rs->Text("DateCreated"), rs->Text("TimeCreated")));
    g.setCell(row, col::kUpdated,
              repo::ListDateTime(rs->Text("DateLastUpdated"), rs->Text("TimeLastUpdated")));
  }
  // Filling leaves the last row current, so the selection goes back to the first.
  g.SetRow(1);
  g.SetCol(1);
  g.SetAction(grid::kActionActiveCell);
}

void OwnersWindow::Form_Unload() { glbl_UnregisterListWindow(this); }
