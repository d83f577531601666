#pragma once
// Helpers for tests of code that works on database files: scratch folders,
// files built with plain SQLite, byte comparisons and a second process that
// opens (or holds) a file through the engine.
#include <string>
#include <vector>

namespace db::testing {

// A fresh folder, removed with its contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Creates the SQLite file path and runs the statements of script in it
// (fails the test on an error). Returns path.
std::string MakeSqliteFile(const std::string& path, const std::string& script);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The names of what a folder holds, sorted (to tell that no journal or backup
// was left beside a file).
std::vector<std::string> FolderContents(const std::string& folder);

// Result of another process opening path through the engine.
enum class ProbeResult { Opened, InUse, NotDatabase, Other };
ProbeResult ProbeOpenFromOtherProcess(const std::string& path);

// Another process that holds path open through the engine until destroyed.
class HeldByOtherProcess {
 public:
  explicit HeldByOtherProcess(const std::string& path);
  ~HeldByOtherProcess();
  HeldByOtherProcess(const HeldByOtherProcess&) = delete;
  HeldByOtherProcess& operator=(const HeldByOtherProcess&) = delete;
  bool holding() const { return holding_; }

 private:
  int pid_ = -1;
  int toChild_ = -1;
  bool holding_ = false;
};

}  // namespace db::testing
