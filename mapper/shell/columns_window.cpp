/*
 * Shows one table's columns in a grid and turns the grid's events into renames, column drags and a
 * stored row order. A rename runs through three handlers: entering the editor saves the old name,
 * key presses keep spaces out, and the change is checked and written at once or undone from the
 * saved name. Mouse events drive the drag state that all Columns windows share. Row order is
 * different: it stays in the grid until the window unloads.
 */
#include "mapper/shell/columns_window.h"

#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/resources/string_table.h"
#include "mapper/resources/images.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/column_drag.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/list_grid_setup.h"
#include "mapper/shell/shell_images.h"
#include "mapper/writers/row_writers.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_view.h"

ColumnsWindow::ColumnsWindow(std::unique_ptr<db::Snapshot> rs, const std::string& tableNo,
                             QWidget* parent)
    : ListWindowBase(lists::kListGridCols, kHelpContext, parent) {
  namespace col = lists::columns_col;
  setObjectName(QStringLiteral("frmViewColumns"));
  glbl_ApplyFont(this);
  setWindowIcon(WindowIcon(kIcon));
  grid::GridModel& g = *Grid();
  g.SetTag(tableNo);
  // Column 1 stays unlocked: the name is edited in place.
  SetUpListGrid(g, {{{col::kColumnName, "Column Name", 20},
                     {col::kOffset, "Offset", 5},
                     {col::kLength, "Lth", 5},
                     {col::kSQLDataType, "SQL Datatype", 14},
                     {col::kRemarks, "Remarks", 46}},
                    {col::kRemarks, 27},
                    2});
  lists::glbl_FillColumnsGrid(g, std::move(rs));
  // A table without columns has no row to make current.
  if (g.MaxRows() > 0) {
    g.SetRow(1);
    g.SetCol(1);
    g.SetAction(grid::kActionActiveCell);
  }
  lists::glbl_SetRowNumberWidth(g);

  gridView()->setDragIcon(res::LoadResCursor(res::kCursorColumnDrag).pixmap());

  // The handlers below are assigned after this call, so they take effect even for an event it has
  // already wired.
  WireListEvents();
  grid::GridEvents& events = gridView()->events();
  // A click on the heading row leaves the current row as it is.
  events.Click = [this](int, int row) {
    if (row > 0) Grid()->SetRow(row);
    ColumnsGrid_ResetDrag();
  };
  events.DblClick = [this](int col, int row) {
    // Arming is blocked before the double click's own action runs, so mouse moves during that
    // action cannot start a drag.
    ColumnsGrid_BlockDrag();
    grdList_DblClick(col, row);
  };
  events.MouseMove = [this](int, int, int, int) { ColumnsGrid_MouseMove(*gridView()); };
  events.DragDrop = [this](grid::GridView* source, int x, int y) { grdList_DragDrop(source, x, y); };
  events.Change = [this](int col, int row) { grdList_Change(col, row); };
  events.EditMode = [this](int col, int row, int mode, bool changeMade) {
    grdList_EditMode(col, row, mode, changeMade);
  };
  events.KeyPress = [this](int& keyAscii) { grdList_KeyPress(keyAscii); };
}

void ColumnsWindow::grdList_EditMode(int col, int row, int mode, bool /*changeMade*/) {
  // Other modes return early, so the saved name stays the one from before the edit until the
  // editor is entered again.
  if (mode != grid::kEditModeEnter) return;
  Grid()->SetMaxEditLength(kNameEditLength);
  nameBeforeEdit_ = Grid()->cell(row, col);
}

void ColumnsWindow::grdList_KeyPress(int& keyAscii) {
  // The grid's editor runs typed and pasted text alike through here.
  if (keyAscii != ' ') return;
  dlg::Dialogs().Beep();
  // The key is passed by reference, and setting it to 0 drops the space.
  keyAscii = 0;
}

void ColumnsWindow::grdList_DragDrop(grid::GridView* source, int /*x*/, int /*y*/) {
  if (source == nullptr) return;
  // The drag ends before the copy starts, so the source is back in manual mode even when the copy
  // is refused.
  EndColumnDrag(*source);
  if (grid::GridModel* from = source->gridModel()) CopyDroppedColumns(*from, *Grid());
}

void ColumnsWindow::RestoreName(int row) {
  grid::GridModel& g = *Grid();
  g.setCell(row, lists::columns_col::kColumnName, nameBeforeEdit_);
  g.SetRow(row);
  g.SetCol(lists::columns_col::kColumnName);
  g.SetAction(grid::kActionActiveCell);
}

// Handles an edited name: an empty or duplicate one is refused without touching the repository,
// and a failed write also brings the old name back.
void ColumnsWindow::grdList_Change(int col, int row) {
  namespace cols = lists::columns_col;
  grid::GridModel& g = *Grid();
  if (col != cols::kColumnName || row < 1 || row > g.MaxRows()) return;
  const std::string name = g.cell(row, cols::kColumnName);
  auto refuse = [&](int messageId) {
    // The cell keeps the stored name, so the grid never shows a name that
    // the repository does not hold.
    RestoreName(row);
    dlg::Dialogs().Beep();
    dlg::Dialogs().MessageBox(res::LoadResString(messageId), res::LoadResString(2004),
                              dlg::Icon::Exclamation, dlg::Buttons::OK);
  };
  if (name.empty()) {
    refuse(2024);
    return;
  }
  for (int r = 1; r <= g.MaxRows(); ++r) {
    // The row itself is skipped and case is ignored, so changing Dept to DEPT is accepted, but not
    // if another row holds dept.
    if (r != row && lists::EqualNoCase(g.cell(r, cols::kColumnName), name)) {
      refuse(2025);
      return;
    }
  }
  // The update is given the grid but no row number, so the edited cell must be made current first.
  g.SetRow(row);
  g.SetCol(cols::kColumnName);
  // The rename belongs to the repository this window shows, whichever is
  // active by now.
  db::DbError error;
  if (glbl_UpdateColumnName(glbl_GetWindowRepository(this), g, &error) != writers::kDone) {
    RestoreName(row);
    dlg::Dialogs().MessageBox(error.message, res::LoadResString(2228), dlg::Icon::None,
                              dlg::Buttons::OK);
  }
}

void ColumnsWindow::Form_Unload() {
  glbl_BeginWait();
  // The row order (moves, deletes) becomes the stored order.
  glbl_RenumberColumns(glbl_GetWindowRepository(this), *Grid());
  glbl_UnregisterListWindow(this);
  glbl_EndWait();
}
