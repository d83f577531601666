/*
 * Defines the start-up globals and fills them in one pass: state is reset first, then the folders
 * and help file are worked out from the current folder, the program folder and strings 98 and 99.
 */
#include "mapper/shell/shell_globals.h"

#include <filesystem>

#include "mapper/edition.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/outside_libraries.h"
#include "mapper/shell/registry_view.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/startup_folders.h"

std::string g_AppDir;
std::string g_DataDir;
std::string g_HelpFileName;
std::string g_HelpFile;
std::string g_ProgramDir;
bool g_SchemaWindowOpen = false;
bool g_DbdWindowOpen = false;

void glbl_InitGlobals(const std::string& programDir) {
  g_OpenHidden = 0;
  g_SchemaWindowOpen = false;
  g_DbdWindowOpen = false;
  // Zeroed before the begin, so the end at the bottom brings the depth back to 0 whatever it was.
  g_WaitDepth = 0;
  glbl_BeginWait();

  glbl_ResetListRegistry();
  repo::ResetOpenRepositories();
  g_ActiveWindow = 0;
  glbl_InstallListWindowRegistryView();
  writers::ResetOwnerCache();

  std::error_code error;
  // With the error_code argument a failed lookup gives an empty path instead of an exception.
  const std::string current = std::filesystem::current_path(error).string();
  g_ProgramDir = programDir;
  g_HelpFileName = res::LoadResString(99);
  const StartupFolders folders = ComputeStartupFolders(current, programDir, res::LoadResString(98),
                                                       g_HelpFileName, edition::kFull);
  g_AppDir = folders.appDir;
  g_DataDir = folders.dataDir;
  g_HelpFile = folders.helpFile;
  if (!folders.developmentFolder) {
    if constexpr (!edition::kFull) PreloadRemoteFileLibrary();
    AskCopybookParserVersion();
  }
  glbl_EndWait();
}
