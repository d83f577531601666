/*
 * Opens a path for reading only when it is a regular file, and reads such a file whole. The type
 * is checked on the open descriptor, so the file checked is the one read.
 */
#include "platform/cobparser/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cobparser {

std::FILE* openRegularFile(const char* path, std::string& reason) {
  // O_NONBLOCK keeps a FIFO from blocking the open; fstat then refuses it.
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    // Taken before close, which may change errno.
    reason = std::strerror(errno);
    ::close(fd);
  }
  return f;
}

// A failed open leaves text untouched; a read error leaves in it the bytes read so far.
bool readRegularFile(const char* path, std::string& text, std::string& reason) {
  std::FILE* f = openRegularFile(path, reason);
  if (!f) return false;
  text.clear();
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  bool ok = !std::ferror(f);
  if (!ok) reason = std::strerror(errno);
  std::fclose(f);
  return ok;
}

}  // namespace cobparser
