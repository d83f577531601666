#pragma once
// Handlers of the user's own actions on a grid view. The view fires them only
// in answer to mouse, keyboard, edit and drag input; code that fills or moves
// through the model never reaches them. Columns and rows are grid numbers
// (row 0 headings, column 0 row numbers). Unset handlers are skipped.
#include <functional>

namespace grid {

class GridView;

enum : int { kEditModeLeave = 0, kEditModeEnter = 1 };
enum class DragMode { Manual = 0, Automatic = 1 };

struct GridEvents {
  std::function<void(int col, int row)> Click;
  std::function<void(int col, int row)> DblClick;
  // The visible cursor is about to move from (col, row) to (newCol, newRow);
  // setting cancel keeps it where it is. newCol and newRow are -1 when the
  // focus goes from the grid to a control outside it (cancel is then ignored).
  std::function<void(int col, int row, int newCol, int newRow, bool& cancel)> LeaveCell;
  // The user finished an edit that changed the text of (col, row).
  std::function<void(int col, int row)> Change;
  // A cell enters (mode 1) or leaves (mode 0) edit mode; changeMade on leaving.
  // A maximum edit length set on entering limits what the user types and pastes.
  std::function<void(int col, int row, int mode, bool changeMade)> EditMode;
  // A character typed (or pasted) into a cell; set keyAscii to 0 to drop it.
  std::function<void(int& keyAscii)> KeyPress;
  // Qt key codes and keyboard modifiers; set keyCode to 0 in KeyDown to swallow the key.
  std::function<void(int& keyCode, int shift)> KeyDown;
  std::function<void(int& keyCode, int shift)> KeyUp;
  // Mouse moves over the cells (x, y in pixels of the cell area).
  std::function<void(int button, int shift, int x, int y)> MouseMove;
  // A grid view in automatic drag mode was dragged and dropped on this view
  // (source may be this view itself).
  std::function<void(GridView* source, int x, int y)> DragDrop;
};

}  // namespace grid
