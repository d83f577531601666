#include "mapper/import/text_file.h"

#include <cstring>
#include <vector>

#include "platform/cobparser/cobparser_loader.h"

namespace {
cobparser::ParserLibrary& Library() { return cobparser::ParserLibrary::program(); }
}  // namespace

int16_t glbl_OpenTextFile(const std::string& path) {
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  const int16_t handle = Library().hcOpenFile(buffer.data());
  if (handle < 1) throw TextReadError("cannot open " + path);
  return handle;
}

std::string glbl_ReadTextLine(int16_t handle) {
  // Filled with a non-NUL byte first: a library that leaves the buffer
  // without a NUL has not delivered a line.
  char buffer[cobparser::kLineBufferSize];
  std::memset(buffer, 'x', sizeof buffer);
  const int16_t status = Library().hcLineInput(buffer, handle);
  const void* end = std::memchr(buffer, '\0', sizeof buffer);
  if (status != 0 || end == nullptr) throw TextReadError("line too long or not readable");
  return std::string(buffer, static_cast<const char*>(end) - buffer);
}

int glbl_TextFileEof(int16_t handle) { return Library().hcFileEof(handle); }

void glbl_CloseTextFile(int16_t handle) { (void)Library().hcCloseFile(handle); }

TextFileCloser::~TextFileCloser() {
  try {
    glbl_CloseTextFile(handle_);
  } catch (...) {
    // A library without its close function: nothing more can be done here.
  }
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return out;
}
