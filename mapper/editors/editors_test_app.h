#pragma once
// The one Qt application object of an editors test program (offscreen).
#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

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

}  // namespace editorstest
