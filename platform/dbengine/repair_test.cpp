/*
 * Checks RepairDatabase on real SQLite files in a temporary directory: each file is written, in
 * most cases damaged at a chosen page or replaced by other content, then repaired and inspected.
 * The inspection goes through separate read-only handles and raw byte comparison, so it does not
 * lean on the engine's own reading of the file. Scalar and IntegrityOk close their handles before
 * returning, which matters because the repair opens the file exclusively and fails while another
 * holder has it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/dbengine/db_engine.h"
#include "platform/dbengine/test_support.h"

namespace {

using db::testing::HeldByOtherProcess;
using db::testing::MakeSqliteFile;
using db::testing::ReadBytes;
using db::testing::TempDir;
using db::testing::WriteBytes;

// 400 rows of 200 bytes: the table spans many pages, with an index beside it.
std::string MakeFile(const std::string& path) {
  // The 1024-byte page size is the one DamagePage calculates with; change both together. The index
  // is created after the rows, so the table's pages come first in the file.
  return MakeSqliteFile(path,
                        "PRAGMA page_size=1024;"
                        "CREATE TABLE t (k INTEGER, v TEXT);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                        " INSERT INTO t SELECT i, printf('%0200d', i) FROM n;"
                        "CREATE INDEX t_v ON t (v);");
}

// Gives -1 when the open, the statement or the first step fails, so a failure cannot pass for a
// count of 0.
int Scalar(const std::string& path, const std::string& sql) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  int value = -1;
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
    value = sqlite3_column_int(s, 0);
  }
  sqlite3_finalize(s);
  sqlite3_close_v2(h);
  return value;
}

// A sound file yields the single row "ok"; a damaged one yields a description of a problem
// instead, so the first row decides.
bool IntegrityOk(const std::string& path) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  bool ok = sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  sqlite3_finalize(s);
  sqlite3_close_v2(h);
  return ok;
}

// Overwrites page `page` (1-based) of the file with garbage.
void DamagePage(const std::string& path, int page) {
  std::string bytes = ReadBytes(path);
  const std::size_t start = static_cast<std::size_t>(page - 1) * 1024;
  // The sum may equal the file size, which lets the last page be damaged. A page of -1 from a
  // failed Scalar wraps to a huge offset and is stopped here.
  ASSERT_LT(start + 1024, bytes.size() + 1);
  // The first byte of the page becomes 0xA5, which is no valid b-tree page type, so the integrity
  // check has to notice it.
  for (std::size_t i = start; i < start + 1024; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3F));
  WriteBytes(path, bytes);
}

TEST(RepairDatabase, SoundFileIsLeftAsItIs) {
  TempDir dir;
  const std::string path = MakeFile(dir.File("ok.mdb"));
  const std::string before = ReadBytes(path);
  std::string message;
  EXPECT_EQ(db::RepairDatabase(path, &message), 0) << message;
  // Comparing all bytes also shows that the exclusive open and the check write nothing to the
  // file.
  EXPECT_TRUE(ReadBytes(path) == before);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(RepairDatabase, FileHeldByAnotherProgramIsNotTouched) {
  TempDir dir;
  const std::string path = MakeFile(dir.File("held.mdb"));
  // The file is damaged first, so that only the lock, and not a passed check, can be what keeps it
  // unchanged.
  DamagePage(path, Scalar(path, "SELECT rootpage FROM sqlite_master WHERE name = 't_v'"));
  const std::string before = ReadBytes(path);
  HeldByOtherProcess other(path);
  ASSERT_TRUE(other.holding());
  std::string message;
  EXPECT_EQ(db::RepairDatabase(path, &message), db::kErrFileInUse);
  EXPECT_TRUE(ReadBytes(path) == before);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(RepairDatabase, FilesThatCannotBeRepaired) {
  TempDir dir;
  std::string message;
  EXPECT_EQ(db::RepairDatabase(dir.File("missing.mdb"), &message), db::kErrFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.mdb")));

  const std::string text = dir.File("text.mdb");
  // These 15 bytes are fewer than SQLite's 16-byte header, so the file is refused before SQLite
  // sees it.
  WriteBytes(text, "just some text\n");
  EXPECT_EQ(db::RepairDatabase(text, &message), db::kErrNotDatabase);
  EXPECT_EQ(ReadBytes(text), "just some text\n");
}

TEST(RepairDatabase, DamagedIndexIsRebuiltAndTheOriginalKept) {
  TempDir dir;
  const std::string path = MakeFile(dir.File("idx.mdb"));
  DamagePage(path, Scalar(path, "SELECT rootpage FROM sqlite_master WHERE name = 't_v'"));
  ASSERT_FALSE(IntegrityOk(path));
  const std::string damaged = ReadBytes(path);

  std::string message;
  EXPECT_EQ(db::RepairDatabase(path, &message), 0) << message;
  EXPECT_TRUE(IntegrityOk(path));
  // Only the index was hit, so no row may be missing.
  EXPECT_EQ(Scalar(path, "SELECT COUNT(*) FROM t"), 400);
  EXPECT_EQ(Scalar(path, "SELECT COUNT(*) FROM sqlite_master WHERE name = 't_v'"), 1);
  EXPECT_TRUE(ReadBytes(path + ".bak") == damaged);

  db::DbError error;
  EXPECT_TRUE(db::OpenDatabase(path, &error)) << error.message;
}

TEST(RepairDatabase, AFileNameThatLooksLikeAUriIsRepairedInPlace) {
  TempDir dir;
  const std::string path = MakeFile(dir.File("file:idx.mdb"));
  DamagePage(path, Scalar(path, "SELECT rootpage FROM sqlite_master WHERE name = 't_v'"));
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::string message;
  // The relative name has to begin with "file:" itself, which is why the working directory was
  // changed. Read as a URI it would mean idx.mdb, another file.
  const int result = db::RepairDatabase("file:idx.mdb", &message);
  std::filesystem::current_path(before);
  EXPECT_EQ(result, 0) << message;
  EXPECT_TRUE(IntegrityOk(path));
  EXPECT_TRUE(std::filesystem::exists(path + ".bak"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "the file and its backup only";
}

TEST(RepairDatabase, DamagedTablePageKeepsTheRowsThatCanBeRead) {
  TempDir dir;
  const std::string path = MakeFile(dir.File("tab.mdb"));
  // A leaf page of the table in the middle of the file.
  DamagePage(path, 40);
  ASSERT_FALSE(IntegrityOk(path));
  WriteBytes(path + ".bak", "an earlier backup");

  std::string message;
  EXPECT_EQ(db::RepairDatabase(path, &message), 0) << message;
  EXPECT_TRUE(IntegrityOk(path));
  const int rows = Scalar(path, "SELECT COUNT(*) FROM t");
  // Salvage stops at the first unreadable row: those ahead of the damaged page survive, the rest
  // are lost.
  EXPECT_GT(rows, 0);
  EXPECT_LT(rows, 400);
  EXPECT_EQ(ReadBytes(path + ".bak"), "an earlier backup") << "an existing backup is never overwritten";
  EXPECT_TRUE(std::filesystem::exists(path + ".bak2"));
}

}  // namespace
