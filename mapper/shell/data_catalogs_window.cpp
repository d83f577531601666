/*
 * Shows the Data Catalogs of one repository as a read-only list and gives the repository up when
 * the window closes. The constructor lays out the grid, copies the query's rows into it and wires
 * the list events last, after the first row has been made current. On closing, the repository
 * number is read before the window is unregistered, because closing the repository still needs it.
 */
#include "mapper/shell/data_catalogs_window.h"

#include "mapper/resources/string_table.h"
#include "mapper/repository/date_time_text.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/menu_update.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/shell_images.h"
#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_view.h"

DataCatalogsWindow::DataCatalogsWindow(db::Snapshot* catalogs, QWidget* parent)
    : ListWindowBase(kGridCols, kHelpContext, parent) {
  setObjectName(QStringLiteral("frmViewDataCatalogs"));
  glbl_ApplyFont(this);
  setWindowIcon(WindowIcon(110));
  SetUpGrid();
  Fill(catalogs);
  WireListEvents();
}

void DataCatalogsWindow::SetUpGrid() {
  grid::GridModel& g = *Grid();
  // Hiding every column first leaves the ones missing from kShown hidden: column 3, which Fill
  // loads with DBaseID, and the unused 7 to 12.
  for (int col = 1; col <= g.MaxCols(); ++col) {
    g.SetColHidden(col, true);
    g.SetColWidth(col, 0);
  }
  g.SetColWidth(0, 3);
  g.SetRowHeight(0, 14);
  g.SetColumnCellType(4, grid::CellType::StaticText);
  struct Shown {
    int col, heading;
    double width;
  };
  constexpr Shown kShown[] = {{1, 2236, 20}, {2, 2237, 14}, {4, 2238, 20}, {5, 2239, 19}, {6, 2240, 19}};
  for (const Shown& s : kShown) {
    g.SetColHidden(s.col, false);
    g.SetColWidth(s.col, s.width);
    g.setCell(0, s.col, res::LoadResString(s.heading));
  }
  // A read-only list of whole rows.
  g.SetRowBlockSelection(true);
  for (int col = 1; col <= g.MaxCols(); ++col) g.SetColumnLock(col, true);
}

void DataCatalogsWindow::Fill(db::Snapshot* catalogs) {
  grid::GridModel& g = *Grid();
  const long rows = catalogs != nullptr ? catalogs->RecordCount() : 0;
  g.SetMaxRows(static_cast<int>(rows));
  if (rows > 0) {
    int row = 0;
    // RecordCount sized the grid, so the row bound keeps the loop from writing past the last grid
    // row if the snapshot yields more.
    for (catalogs->MoveFirst(); !catalogs->EndOfFile() && row < rows; catalogs->MoveNext()) {
      ++row;
      g.setCell(row, 1, catalogs->Text("DBaseName"));
      g.setCell(row, 2, catalogs->Text("DBType"));
      g.setCell(row, 3, catalogs->Text("DBaseID"));
      g.setCell(row, 4, catalogs->Text("Remarks"));
      g.setCell(row, 5, repo::ListDateTime(catalogs->Text("DateCreated"), catalogs->Text("TimeCreated")));
      g.setCell(row, 6,
                repo::ListDateTime(catalogs->Text("DateLastUpdated"), catalogs->Text("TimeLastUpdated")));
    }
    g.SetRow(1);
    g.SetCol(1);
    g.SetAction(grid::kActionActiveCell);
  }
}

void DataCatalogsWindow::Form_Unload() {
  const int repository = glbl_GetWindowRepository(this);
  glbl_UnregisterListWindow(this);
  repo::CloseRepository(repository);
  // The first remaining Data Catalogs window takes over; with none, the
  // menus are set for no list window.
  for (int i = 1; i <= glbl_ListWindowSlotCount(); ++i) {
    // The closed window was unregistered above, so this search can't pick its slot.
    if (g_ListWindowInfo[i].Kind == kKindDataCatalogs) {
      g_ListWindows[i]->BringForward();
      return;
    }
  }
  glbl_UpdateMenusForWindow(kKindNone);
}
