#pragma once
// The copybook import's entry point, where Import External File hands over a
// COBOL copybook: its lines are read into frmImportCobol, which is shown
// until an import completes or the administrator cancels.
#include <string>

// Called with the command's busy cursor up: it ends that wait (once) before
// it shows anything, as the command does not end it again. 0 when the
// copybook dialog was shown; 1 when the file is empty (E0003) or a line of it
// cannot be read (E0002, also for a line of 100 characters or more), and the
// command asks for another file. Throws cobparser::LoadError when the parser
// library cannot be loaded.
int lcl_LoadCopybookFile(const std::string& path);
