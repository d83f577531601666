#pragma once
// The one Qt application object of an editors test program (offscreen), and
// a list window of the registry that is nothing but its grid.
#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "mapper/shell/list_registry.h"
#include "platform/grid/grid_model.h"

namespace editorstest {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "editors_test";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
}

// The names of the widgets Tab reaches in a form, in their order.
inline std::vector<std::string> TabOrder(QWidget* form) {
  std::vector<std::string> names;
  for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) names.push_back(w->objectName().toStdString());
  }
  return names;
}

class FakeListWindow : public ListWindow {
 public:
  explicit FakeListWindow(int cols) : grid(0, cols) {}
  void CloseWindow() override { glbl_UnregisterListWindow(this); }
  void BringForward() override {}
  grid::GridModel* Grid() override { return &grid; }
  grid::GridModel grid;
};

}  // namespace editorstest
