/*
 * Cuts a copybook into line views and tells fixed from free format by the first line that holds
 * code. detectFormat works on lines without their line ends, as splitLines makes them, and judges
 * columns 1 to 7. No text is copied, so the source text must outlive the views.
 */
#include "platform/cobparser/source_lines.h"

#include <algorithm>

namespace cobparser {

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // Worked out before end is replaced below, while npos still marks a last line without a
    // newline.
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
  return lines;
}

namespace {

bool allBlank(std::string_view s) { return std::all_of(s.begin(), s.end(), isBlank); }
bool noBlank(std::string_view s) { return std::none_of(s.begin(), s.end(), isBlank); }

size_t firstNonBlank(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (!isBlank(s[i])) return i;
  return std::string_view::npos;
}

// A comment in either format: "*" or "/" in column 7, or a line whose first
// non-blank character is "*" (no entry starts with one).
bool isCommentInEitherFormat(std::string_view line) {
  if (line.size() >= 7 && (line[6] == '*' || line[6] == '/') && allBlank(line.substr(0, 6))) return true;
  if (line.size() >= 7 && (line[6] == '*' || line[6] == '/') && noBlank(line.substr(0, 6))) return true;
  size_t p = firstNonBlank(line);
  return p != std::string_view::npos && line[p] == '*';
}

}  // namespace

SourceFormat detectFormat(const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines) {
    if (allBlank(line) || isCommentInEitherFormat(line)) continue;
    // Lines of fewer than 8 columns are settled here, which keeps line[6] and substr(7) below in
    // range.
    if (line.size() < 8) return allBlank(line.substr(0, std::min<size_t>(line.size(), 7))) ? SourceFormat::Fixed
                                                                                          : SourceFormat::Free;
    std::string_view sequence = line.substr(0, 6);
    char indicator = isBlank(line[6]) ? ' ' : line[6];
    // In free format column 7 often falls inside a word: "01 CUSTOMER." has a T there, so the line
    // is taken as free.
    bool indicatorOk = indicator == ' ' || indicator == '-' || indicator == 'D' || indicator == 'd';
    if (!indicatorOk) return SourceFormat::Free;
    if (allBlank(line.substr(7))) continue;  // only a sequence number
    // A sequence area is wholly blank or wholly filled. "01 A   PIC X." has a blank in column 7,
    // but its first six columns are mixed, so it is free.
    if (allBlank(sequence) || noBlank(sequence)) return SourceFormat::Fixed;
    return SourceFormat::Free;
  }
  return SourceFormat::Fixed;
}

}  // namespace cobparser
