#include "mapper/shell/list_window_base.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "mapper/shell/column_drag.h"
#include "mapper/shell/menu_update.h"
#include "mapper/shell/row_command_hooks.h"
#include "platform/grid/grid_view.h"

ListWindowBase::ListWindowBase(int gridCols, long helpContext, QWidget* parent)
    : QMdiSubWindow(parent), grdList_(std::make_unique<grid::GridModel>(0, gridCols)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty("helpContext", static_cast<qlonglong>(helpContext));
  view_ = new grid::GridView(grdList_.get(), this);
  view_->setObjectName(QStringLiteral("grdList"));
  setWidget(view_);
}

ListWindowBase::~ListWindowBase() {
  // The view detaches from the model when it goes; it must go first.
  delete view_;
  view_ = nullptr;
}

void ListWindowBase::CloseWindow() { close(); }

void ListWindowBase::BringForward() {
  if (isMinimized()) showNormal();
  show();
  if (QMdiArea* area = mdiArea())
    area->setActiveSubWindow(this);
  else
    activateWindow();
}

void ListWindowBase::SetNormalState() {
  if (!isMinimized() && !isMaximized()) return;
  // The MDI area activates a window it restores; the window that was active
  // stays in front.
  QMdiArea* area = mdiArea();
  QMdiSubWindow* active = area != nullptr ? area->activeSubWindow() : nullptr;
  showNormal();
  if (active != nullptr && active != this && area->activeSubWindow() != active)
    area->setActiveSubWindow(active);
}

void ListWindowBase::WireListEvents() {
  grid::GridEvents& events = gridView()->events();
  events.Click = [this](int col, int row) { grdList_Click(col, row); };
  events.LeaveCell = [this](int col, int row, int newCol, int newRow, bool& cancel) {
    grdList_LeaveCell(col, row, newCol, newRow, cancel);
  };
  events.KeyUp = [this](int& keyCode, int shift) { grdList_KeyUp(keyCode, shift); };
  events.DblClick = [this](int col, int row) { grdList_DblClick(col, row); };
  // A drag of columns that lands here copies nothing; it only ends.
  events.DragDrop = [](grid::GridView* source, int, int) {
    if (source != nullptr) EndColumnDrag(*source);
  };
}

void ListWindowBase::grdList_Click(int /*col*/, int row) { Grid()->SetRow(row); }

void ListWindowBase::grdList_LeaveCell(int, int, int newCol, int newRow, bool&) {
  // -1: the cursor leaves the grid; the current cell stays.
  if (newRow == -1) return;
  Grid()->SetRow(newRow);
  Grid()->SetCol(newCol);
}

void ListWindowBase::grdList_KeyUp(int& keyCode, int /*shift*/) {
  // Delete while a cell is being edited belongs to the cell's text.
  if (Grid()->IsEditing() || keyCode != Qt::Key_Delete || Grid()->MaxRows() < 1) return;
  glbl_DeleteSelectedRows();
}

void ListWindowBase::grdList_DblClick(int col, int row) {
  // Only the row-number cell of a data row opens the row's editor.
  if (col != 0 || row < 1) return;
  const int index = glbl_WindowIndex(this);
  if (index != 0) glbl_RowDoubleClick(index, col, row);
}

void ListWindowBase::Form_Activate() {
  const int index = glbl_WindowIndex(this);
  if (index == 0) return;  // not registered yet, or closing
  g_ActiveWindow = index;
  g_ActiveRepository = glbl_GetWindowRepository(this);
  glbl_UpdateMenusForWindow(g_ListWindowInfo[index].Kind);
}

void ListWindowBase::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  QMdiSubWindow::closeEvent(event);
  event->accept();
}
