#pragma once
// A hand on the modal dialogs the import commands show, for the tests that
// drive them.
#include <QApplication>
#include <QTimer>

#include <functional>

namespace importtest {

// Acts on the next modal dialog of type T once it shows (exec runs the
// event loop that finds it). The timer stops and goes once it has acted; a
// timer still active afterwards awaited a dialog that never showed.
template <typename T>
QTimer* WhenModalShows(std::function<void(T&)> act) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start(0);
  return timer;
}

}  // namespace importtest
