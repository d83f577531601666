#pragma once
// Progress through a file read line by line, as percents of its bytes read,
// for the loaders that show the frame's gauge while they read.
#include <cstddef>
#include <cstdint>

// Reports about every twentieth of the file, never above 100. Each line
// counts its length and `lineEndBytes` (the DBD loader counts a CR LF, the
// schema loaders one byte).
class ProgressMarks {
 public:
  explicit ProgressMarks(std::uintmax_t fileBytes, int lineEndBytes = 2);
  // Called before each line is counted; the percent to show, or -1.
  int BeforeLine();
  void CountLine(std::size_t length) { read_ += static_cast<double>(length) + lineEndBytes_; }

 private:
  double fileBytes_;
  double step_;
  double mark_;
  double read_ = 0;
  int lineEndBytes_;
};
