#pragma once
// The lines of a report, one after the other, for the readers that do not
// care where they come from: a file through the text-file functions in the
// program, memory in tests and in the fuzz targets. Both cut lines alike: at
// LF, a CR before it is no part of the line, a last line without LF counts,
// and a line of 100 characters or more cannot be read (TextReadError).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "mapper/import/text_file.h"

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The source's length in bytes, for progress; 0 when it is not known.
  virtual std::uintmax_t Size() const = 0;
  virtual bool AtEnd() = 0;
  // The next line without its line end. Throws TextReadError.
  virtual std::string ReadLine() = 0;
};

// A file read through glbl_OpenTextFile and its companions; closed when the
// source goes. Opening throws TextReadError (and cobparser::LoadError when
// the library cannot be loaded).
class TextFileLines : public LineSource {
 public:
  explicit TextFileLines(const std::string& path);
  ~TextFileLines() override;
  TextFileLines(const TextFileLines&) = delete;
  TextFileLines& operator=(const TextFileLines&) = delete;

  std::uintmax_t Size() const override { return size_; }
  bool AtEnd() override;
  std::string ReadLine() override;

 private:
  std::uintmax_t size_ = 0;
  int16_t handle_;
};

// Bytes held in memory, read as the line reader reads a file (the text
// before a NUL in a line, as the library's buffer gives it).
class MemoryLines : public LineSource {
 public:
  explicit MemoryLines(std::string text) : text_(std::move(text)) {}
  std::uintmax_t Size() const override { return text_.size(); }
  bool AtEnd() override { return next_ >= text_.size(); }
  std::string ReadLine() override;

 private:
  std::string text_;
  std::size_t next_ = 0;
};

// Reads the lines in order and hands each to `line` until it returns false
// or the source ends. `progress` gets 0 first, then the percents of
// ProgressMarks (each line counting its length and `lineEndBytes`), and 100
// once the end was reached. True when the source was read to its end.
// TextReadError passes through.
bool ReadWithProgress(LineSource& lines, int lineEndBytes, const std::function<void(int)>& progress,
                      const std::function<bool(std::string_view)>& line);
