#pragma once
// Reading text files line by line through small integer handles, for the
// library's hc functions.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cobparser {

// One open file: lines end at LF or CR LF; a final line without a newline
// still counts and a trailing newline gives no extra empty line.
class LineFile {
 public:
  explicit LineFile(std::FILE* f) : f_(f) {}
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  bool atEnd();
  // The next line without its line end; false at the end of the file.
  bool readLine(std::string& line);

 private:
  std::FILE* f_;
};

// Copies a line into a 100-byte buffer with its NUL. A line of 100
// characters or more leaves the buffer full and without a NUL and fails.
bool putLine(const std::string& line, char* buffer100);

class LineReaderTable {
 public:
  int16_t open(const char* path);  // handle from 1, -1 on failure
  int16_t readLine(char* buffer100, int16_t handle);
  int16_t atEnd(int16_t handle);
  int16_t close(int16_t handle);

 private:
  LineFile* find(int16_t handle);
  std::vector<std::unique_ptr<LineFile>> files_;  // handle - 1
  std::string line_;
};

}  // namespace cobparser
