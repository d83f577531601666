#pragma once
// Lets pending window events run during a long loop at most every 50 ms: the
// view's work for one new row costs many times the work of the row itself,
// so letting events run (or showing progress) after every row would make a
// long loop slow, and shows the user nothing more.
#include <chrono>

#include "platform/dialogs/dialog_service.h"

class EventPacer {
 public:
  // True the first time and then once 50 ms have passed since it last was.
  bool Due() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return false;
    next_ = now + std::chrono::milliseconds(50);
    return true;
  }
  void Run() {
    if (Due()) dlg::Dialogs().ProcessEvents();
  }

 private:
  std::chrono::steady_clock::time_point next_{};
};
