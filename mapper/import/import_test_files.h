#pragma once
// What the import tests share: a temporary folder for their files, the
// copybook parser library of the build's program folder, and a hand on the
// modal dialogs the import commands show.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/cobparser/cobparser_loader.h"

namespace importtest {

// Reads and writes through the library the program uses, from the build's
// program folder.
inline void UseProgramLibrary() {
  cobparser::ParserLibrary::SetProgramFolder(std::getenv("QMR_PROGRAM_DIR"));
}

class TempFiles {
 public:
  TempFiles() { UseProgramLibrary(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

 private:
  QTemporaryDir dir_;
};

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
