#pragma once
// The HSK DBD source as the reference window shows it: the DBD's name, its
// segments in source order with their parents, and the fields of each
// segment. Only the DBD, SEGM, FIELD and XDFLD statements and their NAME=,
// PARENT=, START= and BYTES= operands are read; values are the source's text,
// neither checked nor converted. Plain C++; lines are bytes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dbd {

struct Field {
  std::string name;
  std::string start = "1";  // "1" when the statement has no START=
  std::string bytes = "0";  // "0" when it has no BYTES=
};

struct Segment {
  std::string name;          // empty when the statement has no NAME=
  std::string parent = "0";  // "0" for a root segment
  std::vector<Field> fields;
};

struct Source {
  std::string name;  // the first NAME= value of the file; empty when none
  std::vector<Segment> segments;
};

// Column 72 holds a statement's continuation mark; values end before it.
inline constexpr std::size_t kContinuationColumn = 72;

// "*" in column 1, or ".*": passed over by the reader.
bool IsCommentLine(std::string_view line);

// The value of the KEYWORD=value operand whose keyword starts at `start`
// (1-based) of the line: past the "=" and any "(" right after it; a quoted
// value runs to the next apostrophe (empty without one); otherwise it ends at
// the first comma or blank, a ")", or column 71 at the latest.
std::string lcl_GetDbdParmValue(std::string_view line, std::size_t start);

// Reads a DBD source line by line.
class Reader {
 public:
  void ReadLine(std::string_view line);
  // The end of the file ends a statement that is still open.
  Source Finish();

 private:
  enum class State { SeekingName, Between, InSegment, InField };

  void StartSegment(std::string_view line);
  void SegmentOperands(std::string_view line);
  void StartField(std::string_view line);
  void FieldOperands(std::string_view line);
  void EndField();

  Source source_;
  State state_ = State::SeekingName;
  // The FIELD or XDFLD statement being read.
  bool nameSeen_ = false, startSeen_ = false, bytesSeen_ = false;
};

// Reads a DBD source file through the text-file functions. `progress` gets 0
// first, then the percents of ProgressMarks, then 100 at the end of the file.
// Throws TextReadError when the file cannot be opened or a line not read, and
// lets cobparser::LoadError pass.
Source ReadDbdFile(const std::string& path, const std::function<void(int)>& progress);

}  // namespace dbd
