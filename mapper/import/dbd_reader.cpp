#include "mapper/import/dbd_reader.h"

#include <algorithm>

#include "mapper/import/line_source.h"

namespace dbd {
namespace {

constexpr std::string_view kName = "NAME=";
constexpr std::string_view kParent = "PARENT=";
constexpr std::string_view kStart = "START=";
constexpr std::string_view kBytes = "BYTES=";

// 1-based position of the first occurrence; 0 when there is none.
std::size_t Find(std::string_view line, std::string_view what) {
  const std::size_t at = line.find(what);
  return at == std::string_view::npos ? 0 : at + 1;
}

// A statement goes on on the next line while column 72 is not blank.
bool EndsStatement(std::string_view line) {
  return line.size() < kContinuationColumn || line[kContinuationColumn - 1] == ' ';
}

// The operand's value when the keyword is on the line.
bool Operand(std::string_view line, std::string_view keyword, std::string* value) {
  const std::size_t at = Find(line, keyword);
  if (at == 0) return false;
  *value = lcl_GetDbdParmValue(line, at);
  return true;
}

}  // namespace

bool IsCommentLine(std::string_view line) {
  return line.starts_with('*') || line.starts_with(".*");
}

std::string lcl_GetDbdParmValue(std::string_view line, std::size_t start) {
  if (start < 1 || start > line.size()) return {};
  const std::size_t from = start - 1;  // 0-based from here on
  const std::size_t equals = line.find('=', from);
  if (equals == std::string_view::npos) return {};
  std::size_t v = equals + 1;
  // PARENT=((SEGA,SNGL)) gives SEGA.
  if (line.find('(', from) == v) {
    while (v < line.size() && line[v] == '(') ++v;
  }
  if (line.find('\'', from) == v) {
    const std::size_t close = line.find('\'', v + 1);
    if (close == std::string_view::npos) return {};
    return std::string(line.substr(v + 1, close - v - 1));
  }
  // The first comma or blank ends the value ("START=9   REMARKS, TEXT" is 9);
  // it never reaches the continuation column.
  std::size_t end = std::min({line.find(',', v), line.find(' ', v), line.size()});
  end = std::min(end, kContinuationColumn - 1);
  if (end <= v) return {};
  const std::size_t paren = line.find(')', v);
  if (paren < end) end = paren;
  return std::string(line.substr(v, end - v));
}

void Reader::ReadLine(std::string_view line) {
  if (IsCommentLine(line)) return;
  switch (state_) {
    case State::SeekingName:
      if (Operand(line, kName, &source_.name)) state_ = State::Between;
      break;
    case State::Between:
      if (Find(line, " SEGM ") != 0) StartSegment(line);
      if (!source_.segments.empty() && (Find(line, " FIELD ") != 0 || Find(line, " XDFLD ") != 0))
        StartField(line);
      break;
    case State::InSegment:
      SegmentOperands(line);
      break;
    case State::InField:
      FieldOperands(line);
      break;
  }
}

void Reader::StartSegment(std::string_view line) {
  // The row comes with the statement, so that the i-th field list always
  // belongs to the i-th segment.
  source_.segments.emplace_back();
  state_ = State::InSegment;
  SegmentOperands(line);
}

void Reader::SegmentOperands(std::string_view line) {
  Segment& segment = source_.segments.back();
  Operand(line, kName, &segment.name);
  // A PARENT= operand completes the statement; what follows it is not read.
  if (Operand(line, kParent, &segment.parent)) {
    state_ = State::Between;
    return;
  }
  if (EndsStatement(line)) state_ = State::Between;
}

void Reader::StartField(std::string_view line) {
  nameSeen_ = startSeen_ = bytesSeen_ = false;
  state_ = State::InField;
  FieldOperands(line);
}

void Reader::FieldOperands(std::string_view line) {
  std::vector<Field>& fields = source_.segments.back().fields;
  // The row is added by the first of the three operands.
  auto row = [&]() -> Field& {
    if (!nameSeen_ && !startSeen_ && !bytesSeen_) fields.push_back(Field{{}, "0", "0"});
    return fields.back();
  };
  std::string value;
  if (Operand(line, kName, &value)) {
    row().name = value;
    nameSeen_ = true;
  }
  if (Operand(line, kStart, &value)) {
    row().start = value;
    startSeen_ = true;
  }
  if (Operand(line, kBytes, &value)) {
    row().bytes = value;
    bytesSeen_ = true;
  }
  if (EndsStatement(line)) EndField();
}

void Reader::EndField() {
  // Without START= a field starts at 1 (every XDFLD does).
  if (!startSeen_ && (nameSeen_ || bytesSeen_)) source_.segments.back().fields.back().start = Field{}.start;
  state_ = State::Between;
}

Source Reader::Finish() {
  if (state_ == State::InField) EndField();
  state_ = State::SeekingName;
  return std::move(source_);
}

Source ReadDbdFile(const std::string& path, const std::function<void(int)>& progress) {
  TextFileLines lines(path);
  Reader reader;
  ReadWithProgress(lines, 2, progress, [&reader](std::string_view line) {
    reader.ReadLine(line);
    return true;
  });
  return reader.Finish();
}

}  // namespace dbd
