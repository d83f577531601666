#include "mapper/shell/list_window_base.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "mapper/shell/menu_update.h"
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
