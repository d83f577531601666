#include "mapper/import/reference_window.h"

#include <QMdiArea>

#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"

QMdiArea* FrameArea() {
  auto* frame = dynamic_cast<MainFrame*>(g_MainForm);
  return frame != nullptr ? frame->mdiArea() : nullptr;
}

void ShowReferenceWindow(QMdiSubWindow* window) {
  if (QMdiArea* area = FrameArea()) area->addSubWindow(window);
  window->show();
}

ListWindow* ActiveListWindow() {
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return nullptr;
  return g_ListWindowInfo[g_ActiveWindow].Kind != kKindNone ? g_ListWindows[g_ActiveWindow] : nullptr;
}
