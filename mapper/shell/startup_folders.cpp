/*
 * Derives the start-up folders from texts alone, without looking at the disk: a start in the
 * development folder gives fixed Windows paths, any other start gives paths built from the
 * arguments.
 */
#include "mapper/shell/startup_folders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

// Ignores letter case, but a trailing separator or forward slashes prevent a match.
bool IsDevelopmentFolder(const std::string& folder) {
  std::string upper = folder;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper == kDevelopmentFolder;
}

std::string JoinSubFolder(const std::string& base, const std::string& subFolder) {
  std::filesystem::path path(base);
  std::string part;
  // The added backslash ends the last part, so it is appended like the others. Empty parts are
  // skipped: "\DMDATA" below "/home/u" gives "/home/u/DMDATA", and an empty sub-folder gives base
  // itself.
  for (char c : subFolder + "\\") {
    if (c == '\\' || c == '/') {
      if (!part.empty()) path /= part;
      part.clear();
    } else {
      part += c;
    }
  }
  return path.string();
}

StartupFolders ComputeStartupFolders(const std::string& currentDir, const std::string& programDir,
                                     const std::string& dataSubFolder,
                                     const std::string& helpFileName, bool fullEdition) {
  StartupFolders folders;
  if (IsDevelopmentFolder(currentDir)) {
    folders.developmentFolder = true;
    folders.appDir = kDevelopmentDataFolder;
    folders.dataDir = kDevelopmentDataFolder;
    if (!helpFileName.empty())
      folders.helpFile = std::string(fullEdition ? "C:\\DOZEVEV\\HELP\\HC\\" : "C:\\DOZEVEV\\HELP\\QMR\\") +
                         helpFileName;
    return folders;
  }
  folders.appDir = currentDir;
  folders.dataDir = JoinSubFolder(currentDir, dataSubFolder);
  if (!helpFileName.empty())
    folders.helpFile = (std::filesystem::path(programDir) / helpFileName).string();
  return folders;
}
