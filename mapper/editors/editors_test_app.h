#pragma once
// The one Qt application object of an editors test program (offscreen).
#include <QApplication>

namespace editorstest {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "editors_test";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
}

}  // namespace editorstest
