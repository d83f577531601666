#pragma once
// Opening copybooks and text files: only regular files, never blocking on a
// FIFO or a device.
#include <cstdio>
#include <string>

namespace cobparser {

// nullptr with reason set when the path is not a regular file that can be read.
std::FILE* openRegularFile(const char* path, std::string& reason);

// The whole file as bytes.
bool readRegularFile(const char* path, std::string& text, std::string& reason);

}  // namespace cobparser
