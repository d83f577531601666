#pragma once
// The folders the program works with, fixed at start-up: the repository folder
// below the folder the program was started in, the help file beside the
// program. A pure function of the folder texts, so the rules are tested
// without changing folders.
#include <string>

struct StartupFolders {
  std::string appDir;    // g_AppDir: the folder the program was started in
  std::string dataDir;   // g_DataDir: the first folder of the New and Open dialogs
  std::string helpFile;  // full path of the help file; "" without one
  // Started in the development folder: the outside libraries are not preloaded.
  bool developmentFolder = false;
};

// The development tree of the original build machine. It keeps its Windows
// form: it is compared as text and can never match a folder on this platform.
inline constexpr const char* kDevelopmentFolder = "C:\\DOZEVEV\\WIN32";
inline constexpr const char* kDevelopmentDataFolder = "C:\\DOZEVEV\\DATABASE";

bool IsDevelopmentFolder(const std::string& folder);

// Turns a sub-folder text of the string table ("\DMDATA") into a path below
// base with the native separator.
std::string JoinSubFolder(const std::string& base, const std::string& subFolder);

// currentDir: the current folder at start-up; programDir: the executable's
// folder; dataSubFolder: string 98; helpFileName: string 99 (may be empty).
StartupFolders ComputeStartupFolders(const std::string& currentDir, const std::string& programDir,
                                     const std::string& dataSubFolder,
                                     const std::string& helpFileName, bool fullEdition);
