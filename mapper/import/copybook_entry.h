#pragma once
// The copybook import's entry point, where Import External File hands over a
// COBOL copybook.
#include <string>

// Called with the command's busy cursor up: it ends that wait (once) before
// it shows anything, as the command does not end it again. 0 when the
// copybook dialog was shown; non-zero when nothing was imported, and the
// command asks for another file.
int lcl_LoadCopybookFile(const std::string& path);
