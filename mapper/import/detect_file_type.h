#pragma once
// The kind of an import file (file_kind.h) as the commands ask for it: a file
// that cannot be read is reported (E0002) and counts as not recognised.
// cobparser::LoadError passes through: the command shows it and stops.
#include <string>

int glbl_DetectFileType(const std::string& path);
