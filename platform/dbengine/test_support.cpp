/*
 * Gives tests scratch folders, SQLite files built from a script, raw byte access and a second
 * process working on the same file. Both process helpers fork and exec the program named by
 * QMR_LOCK_PROBE with a mode word and the path. One waits for it to end and reads its exit code.
 * The other keeps it running, with a pipe on its stdin and one on its stdout, until the object is
 * destroyed.
 */
#include "platform/dbengine/test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace db::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qmr-db-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal through ec instead of throwing out of a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string MakeSqliteFile(const std::string& path, const std::string& script) {
  sqlite3* handle = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  char* message = nullptr;
  if (sqlite3_exec(handle, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    ADD_FAILURE() << "building " << path << ": " << (message ? message : "?");
    sqlite3_free(message);
  }
  sqlite3_close_v2(handle);
  return path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> FolderContents(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator gives no particular order, so sorting makes lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

ProbeResult ProbeOpenFromOtherProcess(const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl(QMR_LOCK_PROBE, QMR_LOCK_PROBE, "open", path.c_str(), static_cast<char*>(nullptr));
    // Reached when exec fails; 127 then ends up as Other in the parent's switch.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return ProbeResult::Other;
  switch (WEXITSTATUS(status)) {
    case 0: return ProbeResult::Opened;
    case 1: return ProbeResult::InUse;
    case 2: return ProbeResult::NotDatabase;
    default: return ProbeResult::Other;
  }
}

HeldByOtherProcess::HeldByOtherProcess(const std::string& path) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
    ADD_FAILURE() << "pipe failed";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    // If the child kept this write end, its own stdin could never reach end of file.
    close(toChild[1]);
    close(fromChild[0]);
    execl(QMR_LOCK_PROBE, QMR_LOCK_PROBE, "hold", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  // With the parent's copy closed, the read below returns 0 if the child exits without writing,
  // rather than blocking.
  close(fromChild[1]);
  toChild_ = toChild[1];
  char buffer[8] = {};
  const ssize_t n = read(fromChild[0], buffer, 4);
  close(fromChild[0]);
  holding_ = n == 4 && std::string(buffer, 4) == "held";
}

HeldByOtherProcess::~HeldByOtherProcess() {
  // End of file on the child's stdin is its signal, so this close has to precede the wait.
  if (toChild_ >= 0) close(toChild_);
  if (pid_ > 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

}  // namespace db::testing
