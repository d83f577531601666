/*
 * Supplies a report's lines from a file or from memory and feeds them to a reader. TextFileLines
 * passes its reads on to the text-file functions, MemoryLines cuts its string itself, and
 * ReadWithProgress pulls from either through LineSource until the end or until the callback
 * returns false.
 */
#include "mapper/import/line_source.h"

#include <cstring>
#include <filesystem>

#include "mapper/import/progress_marks.h"
#include "platform/cobparser/field_rec.h"

TextFileLines::TextFileLines(const std::string& path) : handle_(glbl_OpenTextFile(path)) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error) size_ = size;
}

TextFileLines::~TextFileLines() { TextFileCloser closer(handle_); }

bool TextFileLines::AtEnd() { return glbl_TextFileEof(handle_) != 0; }

std::string TextFileLines::ReadLine() { return glbl_ReadTextLine(handle_); }

std::string MemoryLines::ReadLine() {
  if (AtEnd()) throw TextReadError("no line left");
  std::size_t end = text_.find('\n', next_);
  if (end == std::string::npos) end = text_.size();
  std::string_view line(text_.data() + next_, end - next_);
  // Without a final LF this goes one past the size, which AtEnd still takes as the end.
  next_ = end + 1;
  if (line.ends_with('\r')) line.remove_suffix(1);
  // Measured after the CR is dropped but before the cut at a NUL.
  if (line.size() >= static_cast<std::size_t>(cobparser::kLineBufferSize))
    throw TextReadError("line too long or not readable");
  return std::string(line.substr(0, line.find('\0')));
}

bool ReadWithProgress(LineSource& lines, int lineEndBytes, const std::function<void(int)>& progress,
                      const std::function<bool(std::string_view)>& line) {
  ProgressMarks marks(lines.Size(), lineEndBytes);
  progress(0);
  while (!lines.AtEnd()) {
    const std::string text = lines.ReadLine();
    if (const int percent = marks.BeforeLine(); percent >= 0) progress(percent);
    marks.CountLine(text.size());
    if (!line(text)) return false;
  }
  progress(100);
  return true;
}
