#pragma once
// File, Import External File (and tool-bar button 3), on a Tables window with
// rows or a Columns window: asks for a file, tells its kind and hands a COBOL
// copybook to the copybook import (in the full edition a schema report to the
// schema loader). Any other kind is refused with its message and the dialog
// comes back; only a cancelled dialog or a hand-over ends the command.
#include <functional>
#include <string>

// -1 when the command was given on a Columns window: the copybook goes into
// the listed table, whose row is then current in its Tables window. 0
// otherwise; reset by every run of the command.
extern int g_ImportIntoColumns;

void mnuImport_Click();

// Where the command hands a copybook: lcl_LoadCopybookFile (copybook_entry.h)
// unless another importer was set (tests see what is handed over).
using CopybookImporter = std::function<int(const std::string& path)>;
void SetCopybookImporter(CopybookImporter importer);  // empty: lcl_LoadCopybookFile

// Connects the frame's Import External File and Load HSK DBD for Reference
// to their commands.
void InstallImportCommands();
