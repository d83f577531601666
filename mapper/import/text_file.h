#pragma once
// Text files read line by line through the copybook parser library's hc
// functions, as every importer reads its files: open, read while not at the
// end, close. A line is bytes; each byte is one Latin-1 character and
// positions in it count bytes.
//
// A line that cannot be read (100 characters or more, a library failure) is
// a TextReadError for the reader to handle, never an empty line. A library
// that cannot be loaded throws cobparser::LoadError with the loader's message.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class TextReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The library's handle of the opened file. A file that cannot be opened (it
// is missing, not a regular file or not readable) is a TextReadError.
int16_t glbl_OpenTextFile(const std::string& path);
// The next line, without its line end; the text before a NUL in it.
std::string glbl_ReadTextLine(int16_t handle);
// Non-zero when no line is left.
int glbl_TextFileEof(int16_t handle);
void glbl_CloseTextFile(int16_t handle);

// Closes an opened file when the reader leaves, also after a failure.
class TextFileCloser {
 public:
  explicit TextFileCloser(int16_t handle) : handle_(handle) {}
  ~TextFileCloser();
  TextFileCloser(const TextFileCloser&) = delete;
  TextFileCloser& operator=(const TextFileCloser&) = delete;

 private:
  int16_t handle_;
};

// The Latin-1 text of a file as the program's own text (UTF-8).
std::string Latin1ToUtf8(std::string_view latin1);
// The program's text back as Latin-1 bytes; a character beyond Latin-1
// becomes "?".
std::string Utf8ToLatin1(std::string_view utf8);
