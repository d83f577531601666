/*
 * Swaps the current row of a Columns grid with a neighbour and keeps the moved row current.
 * MoveColumnRow decides and reports the outcome; the commands find the active grid and turn a
 * refusal into a beep.
 */
#include "mapper/shell/column_moves.h"

#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/shell/list_registry.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_model.h"

MoveOutcome MoveColumnRow(grid::GridModel& grid, int step) {
  const int row = grid.Row();
  const int other = row + step;
  // Both rows are range-checked before either is read: from row 1, step -1 gives 0 and is ignored.
  if (row < 1 || row > grid.MaxRows() || other < 1 || other > grid.MaxRows()) return MoveOutcome::Ignored;
  if (lists::IsMarkerRow(grid, row) && lists::IsMarkerRow(grid, other)) return MoveOutcome::Refused;
  lists::glbl_SwapGridRows(grid, row, other);
  grid.SetRow(other);
  grid.SetCol(1);
  grid.SetAction(grid::kActionActiveCell);
  return MoveOutcome::Moved;
}

namespace {

void MoveActiveColumn(int step) {
  grid::GridModel* grid = glbl_ActiveListGrid(kKindColumns);
  if (grid == nullptr) return;
  if (MoveColumnRow(*grid, step) == MoveOutcome::Refused) dlg::Dialogs().Beep();
}

}  // namespace

void mnuMoveUp_Click() { MoveActiveColumn(-1); }
void mnuMoveDown_Click() { MoveActiveColumn(+1); }
