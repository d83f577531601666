#pragma once
// State of the shared library fixed at start-up, and its initialisation.
#include <string>

extern std::string g_AppDir;        // the folder the program was started in
extern std::string g_DataDir;       // repository folder: first folder of New and Open
extern std::string g_HelpFileName;  // the help file's name (string 99)
extern std::string g_HelpFile;      // the help file's full path; "" without one
extern std::string g_ProgramDir;    // the executable's folder: template and help file
extern bool g_SchemaWindowOpen;
extern bool g_DbdWindowOpen;

// Start-up initialisation: registry, table of open repositories, folders and
// help file, and the first calls into the outside libraries. programDir is the
// executable's folder.
void glbl_InitGlobals(const std::string& programDir);
