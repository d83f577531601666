#pragma once
// Move Column Up and Move Column Down: the current row of the active Columns
// window changes places with the row above or below it. Only the grid
// changes; the window stores the new order as SeqNo when it closes. A marker
// row of a record array may pass an ordinary column (which so moves into or
// out of the array, keeping its offset), but never another marker row, so the
// order and nesting of the arrays stay as they are.
namespace grid {
class GridModel;
}

enum class MoveOutcome {
  Moved,    // the rows changed places; the moved row is current and visible
  Ignored,  // no row to move, or none on that side: nothing happens
  Refused,  // two marker rows would pass each other: the caller beeps
};

// Moves the grid's current row by step (-1 up, +1 down).
MoveOutcome MoveColumnRow(grid::GridModel& grid, int step);

// The commands (menu items and tool-bar buttons 8 and 9) on the active list
// window; nothing unless it is a Columns window.
void mnuMoveUp_Click();
void mnuMoveDown_Click();
