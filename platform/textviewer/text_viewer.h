#pragma once
// Shows a text file (a generated USE statement script) in the desktop's own
// viewer, through the desktop opener "xdg-open". The program is started with an
// argument list, never through a shell, and is not waited for.
#include <string>
#include <vector>

namespace textviewer {

inline constexpr const char* kOpener = "xdg-open";

// Starts programs; replaced in tests.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `program` with `arguments` and returns at once; false with `error`
  // set when it could not be started.
  virtual bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                             std::string* error) = 0;
};

// The launcher in use: QProcess unless another one is installed (nullptr: back to it).
ProcessLauncher& Launcher();
void SetProcessLauncher(ProcessLauncher* launcher);

// Opens `path` in the desktop's viewer. The path is made absolute first, so a
// name such as "-x.use" can never be taken for an option of the opener. False
// with `error` set when the path is empty or the opener could not be started.
bool ShowTextFile(const std::string& path, std::string* error);

}  // namespace textviewer
