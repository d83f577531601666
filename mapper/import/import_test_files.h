#pragma once
// What the import tests share: a temporary folder for their files, and the
// copybook parser library of the build's program folder.
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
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

}  // namespace importtest
