/*
 * Opens a text file by handing its absolute path to the desktop opener through a replaceable
 * launcher. ShowTextFile checks and completes the path, and Launcher() picks the installed
 * launcher or the built-in QProcess one.
 */
#include "platform/textviewer/text_viewer.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace textviewer {
namespace {

class QtProcessLauncher : public ProcessLauncher {
 public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     std::string* error) override {
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    process.setArguments(args);
    // The detached program gets the null device as input, so it cannot read from this program's
    // terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    // Success means only that the program started; what it does later is not reported.
    if (process.startDetached()) return true;
    if (error != nullptr) *error = process.errorString().toStdString();
    return false;
  }
};

// Not owned: whoever installs a launcher must keep it alive until another one or nullptr replaces
// it.
ProcessLauncher* g_installed = nullptr;

}  // namespace

ProcessLauncher& Launcher() {
  static QtProcessLauncher qtLauncher;
  return g_installed != nullptr ? *g_installed : qtLauncher;
}

void SetProcessLauncher(ProcessLauncher* launcher) { g_installed = launcher; }

bool ShowTextFile(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error != nullptr) *error = "no file name given";
    return false;
  }
  // absoluteFilePath does not need the file to exist, so a missing file is not noticed here.
  const std::string absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
  return Launcher().StartDetached(kOpener, {absolute}, error);
}

}  // namespace textviewer
