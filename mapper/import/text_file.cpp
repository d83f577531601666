#include "mapper/import/text_file.h"

#include <algorithm>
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

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out.push_back(utf8[i++]);
      continue;
    }
    // The length of the sequence from its lead byte; a stray byte is one.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    const bool latin1 = length == 2 && byte <= 0xC3 && i + 1 < utf8.size();
    out.push_back(latin1 ? static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F))
                         : '?');
    i += std::min(length, utf8.size() - i);
  }
  return out;
}
