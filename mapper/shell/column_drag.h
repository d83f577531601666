#pragma once
// Copying columns between tables by dragging a block of rows from one Columns
// window onto another. The drag is armed by moving the mouse over a Columns
// grid that has a block of rows selected while another Columns window is
// shown: the grid's drag mode becomes automatic, so the next press drags it.
// A drop on any list grid ends the drag and blocks a new one until the next
// click in a Columns grid; a drag dropped anywhere else stays armed.
namespace grid {
class GridModel;
class GridView;
}  // namespace grid

// Mouse moves over a Columns grid since the last click in one, at most 10.
extern int g_DragScrollCount;
// -1 after a drop on a list grid or a double click in a Columns grid, 0 after
// a click in a Columns grid; while it is -1 no drag is armed.
extern int g_Dragging;

// grdList_MouseMove of a Columns grid: counts the move and arms the view.
void ColumnsGrid_MouseMove(grid::GridView& view);
// grdList_Click of a Columns grid: the count starts again and drags may be armed.
void ColumnsGrid_ResetDrag();
// A double click in a Columns grid: no drag is armed until the next click.
void ColumnsGrid_BlockDrag();
// A drag from source landed on a list grid: its drag mode is manual again.
void EndColumnDrag(grid::GridView& source);

// grdList_DragDrop of a Columns grid (the target) after the drag has ended:
// copies the block selected in the source grid to the end of the target's
// table, in the target window's repository.
void CopyDroppedColumns(grid::GridModel& source, grid::GridModel& target);
