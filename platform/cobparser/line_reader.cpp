/*
 * Serves text files line by line through small integer handles. A handle is its slot in files_
 * plus one; find turns it back into a LineFile, or null for a number that is not open, which
 * callers then see as end of file or a nonzero result. The line is gathered in the shared line_
 * and then copied into the caller's fixed buffer by putLine.
 */
#include "platform/cobparser/line_reader.h"

#include <cstring>
#include <limits>

#include "platform/cobparser/field_rec.h"
#include "platform/cobparser/file_access.h"

namespace cobparser {

LineFile::~LineFile() {
  if (f_) std::fclose(f_);
}

bool LineFile::atEnd() {
  // Peeks by reading one character and pushing it back, since stdio reports the end only after a
  // read has failed.
  int c = std::getc(f_);
  if (c == EOF) return true;
  std::ungetc(c, f_);
  return false;
}

bool LineFile::readLine(std::string& line) {
  line.clear();
  int c = std::getc(f_);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line += static_cast<char>(c);
    c = std::getc(f_);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool putLine(const std::string& line, char* buffer100) {
  if (line.size() >= static_cast<size_t>(kLineBufferSize)) {
    std::memcpy(buffer100, line.data(), kLineBufferSize);
    return false;
  }
  std::memcpy(buffer100, line.data(), line.size());
  buffer100[line.size()] = '\0';
  return true;
}

int16_t LineReaderTable::open(const char* path) {
  if (!path) return -1;
  std::string reason;
  std::FILE* f = openRegularFile(path, reason);
  if (!f) return -1;
  // Takes ownership at once, so the early return for a full table still closes the file.
  auto file = std::make_unique<LineFile>(f);
  for (size_t i = 0; i < files_.size(); ++i) {
    if (!files_[i]) {
      files_[i] = std::move(file);
      return static_cast<int16_t>(i + 1);
    }
  }
  if (files_.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max())) return -1;
  files_.push_back(std::move(file));
  return static_cast<int16_t>(files_.size());
}

LineFile* LineReaderTable::find(int16_t handle) {
  if (handle < 1 || static_cast<size_t>(handle) > files_.size()) return nullptr;
  return files_[handle - 1].get();
}

int16_t LineReaderTable::readLine(char* buffer100, int16_t handle) {
  if (!buffer100) return 1;
  buffer100[0] = '\0';
  LineFile* f = find(handle);
  if (!f || !f->readLine(line_)) return 1;
  return putLine(line_, buffer100) ? 0 : 1;
}

int16_t LineReaderTable::atEnd(int16_t handle) {
  LineFile* f = find(handle);
  return !f || f->atEnd() ? 1 : 0;
}

int16_t LineReaderTable::close(int16_t handle) {
  if (!find(handle)) return 1;
  // Only empty slots at the end are dropped; removing one in the middle would shift the handles
  // behind it.
  files_[handle - 1].reset();
  while (!files_.empty() && !files_.back()) files_.pop_back();
  return 0;
}

}  // namespace cobparser
