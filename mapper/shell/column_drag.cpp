/*
 * Keeps the state that decides whether the next press on a Columns grid drags its selected block.
 * Mouse moves feed a counter and may arm the view, clicks reset both globals, and a double click
 * or a finished drop blocks arming.
 */
#include "mapper/shell/column_drag.h"

#include <QWidget>

#include <algorithm>

#include "mapper/shell/list_registry.h"
#include "platform/grid/grid_view.h"

int g_DragScrollCount = 0;
int g_Dragging = 0;

namespace {

constexpr int kMaxCountedMoves = 10;
constexpr int kMovesBeforeArming = 2;

// Columns windows the user can drop on: shown and not minimised (a twin never is).
int ShownColumnsWindows() {
  int shown = 0;
  for (int i = 1; i <= glbl_ListWindowSlotCount(); ++i) {
    if (g_ListWindowInfo[i].Kind != kKindColumns || g_ListWindowInfo[i].Hidden != 0) continue;
    const auto* window = dynamic_cast<const QWidget*>(g_ListWindows[i]);
    if (window != nullptr && window->isVisible() && !window->isMinimized()) ++shown;
  }
  return shown;
}

}  // namespace

void ColumnsGrid_MouseMove(grid::GridView& view) {
  g_DragScrollCount = std::min(g_DragScrollCount + 1, kMaxCountedMoves);
  // The first two moves after a click never arm; the third, at count 3, is the earliest that can.
  if (g_Dragging != 0 || g_DragScrollCount <= kMovesBeforeArming) return;
  const grid::GridModel* grid = view.gridModel();
  if (grid == nullptr || !grid->IsBlockSelected()) return;
  // The count includes the window under the mouse, so 2 means one other target.
  if (ShownColumnsWindows() >= 2) view.setDragMode(grid::DragMode::Automatic);
}

void ColumnsGrid_ResetDrag() {
  g_DragScrollCount = 0;
  g_Dragging = 0;
}

void ColumnsGrid_BlockDrag() { g_Dragging = -1; }

void EndColumnDrag(grid::GridView& source) {
  source.setDragMode(grid::DragMode::Manual);
  g_Dragging = -1;
}
