#pragma once
// The IDMS schema loader's entry point (full edition), where Import External
// File hands over a schema report.
#include <string>

// 0 when the schema was loaded; non-zero when it was refused or failed, and
// the command asks for another file. The command's busy cursor is left to
// the command.
int lcl_LoadSchemaFile(const std::string& path);
