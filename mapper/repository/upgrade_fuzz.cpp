// libFuzzer target: the acceptance check and upgrade of older repository files
// whose definitions vary (the form, the DBType declaration, optional columns,
// extra tables, columns, indexes and views with odd names), built from the
// input bytes. Whatever the file holds: either the check succeeds, the file is
// then a current 8-table repository and a second check changes nothing, or it
// fails and the file is byte for byte as it was.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mapper/repository/older_repository.h"
#include "mapper/repository/repository_check.h"
#include "platform/dbengine/db_engine.h"

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <typename T, size_t N>
  const T& Pick(const T (&choices)[N]) { return choices[Byte() % N]; }
  // A short name taken from the input itself (any bytes but NUL).
  std::string Name() {
    std::string name;
    for (uint8_t n = Byte() % 12; n > 0 && !empty(); --n) {
      const char c = static_cast<char>(Byte());
      if (c != '\0') name += c;
    }
    return name.empty() ? "x" : name;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

const char* const kTables[] = {"DBase", "Tables", "Columns", "Sets", "Owner", "KeyValues", "Indexes", "IndexColumns"};
const char* const kNames[] = {"DBType",    "dbtype",   "DBType2",  "Node_Name_DBType", "DBase_DBType", "RefOnly",
                              "refonly",   "RecExitName", "RecExitMaxLth", "Y2K", "OccursDependCol", "Key",
                              "TableNo_29", "TableNo_30", "DBaseID", "OwnerID", "TableKey", "PrimaryKey",
                              "Columns_TableNo_29", "IndexKeyIndex", "a\"b", "[x]"};
const char* const kTypes[] = {"TEXT(10)", "TEXT(14)", "TEXT", "Text(0)", "VARCHAR( 8 )", "INTEGER", "NUMERIC",
                              "TEXT(10) UNIQUE", "text(999999)", "TEXT(99999999999)", "TEXT(10) NOT NULL DEFAULT ''",
                              "BLOB", ""};

std::string Quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string AnyName(Input& in) { return in.Byte() % 4 == 0 ? in.Name() : in.Pick(kNames); }

// One extra definition statement (or a row that breaks uniqueness).
std::string ExtraStatement(Input& in) {
  const std::string table = in.Pick(kTables);
  switch (in.Byte() % 8) {
    case 0: return "CREATE INDEX " + Quoted(AnyName(in)) + " ON " + table + " (" + Quoted(AnyName(in)) + ")";
    case 1:
      return "CREATE UNIQUE INDEX " + Quoted(AnyName(in)) + " ON " + table + " (" + Quoted(AnyName(in)) + ", " +
             Quoted(AnyName(in)) + ")";
    case 2: return "CREATE VIEW " + Quoted(AnyName(in)) + " AS SELECT " + Quoted(AnyName(in)) + " FROM " + table;
    case 3: return "ALTER TABLE " + table + " ADD COLUMN " + Quoted(AnyName(in)) + " " + in.Pick(kTypes);
    case 4: return "ALTER TABLE " + table + " DROP COLUMN " + Quoted(AnyName(in));
    case 5: return "CREATE TABLE " + Quoted(AnyName(in)) + " (" + Quoted(AnyName(in)) + " " + in.Pick(kTypes) + ")";
    case 6: return "DROP TABLE " + table;
    default: return "INSERT INTO " + table + " SELECT * FROM " + table;
  }
}

// Only definitions and rows of the file itself: no other file, no pragmas.
int OnlyThisFile(void*, int action, const char*, const char*, const char*, const char*) {
  return action == SQLITE_ATTACH || action == SQLITE_DETACH || action == SQLITE_PRAGMA ? SQLITE_DENY : SQLITE_OK;
}

bool WriteFile(const std::string& path, Input& in) {
  repo::testing::OlderForm form;
  const uint8_t flags = in.Byte();
  form.eightTables = flags & 1;
  form.y2k = flags & 2;
  form.occursDependCol = flags & 4;
  form.thirdTypeIndex = flags & 8;
  form.viewOnCatalogType = flags & 16;
  form.lookupIndexes = flags & 32;
  const char* const optional[] = {"RefOnly", "RecExitName", "RecExitMaxLth"};
  for (const char* column : optional) {
    if (in.Byte() & 1) form.tablesColumns.push_back(column);
  }
  form.typeIndexes = static_cast<repo::testing::OldTypeIndexes>(in.Byte() % 3);
  form.typeDeclaration = in.Pick(kTypes);
  if (form.typeDeclaration.empty()) form.typeDeclaration = "TEXT(10)";
  try {
    repo::testing::WriteOlderRepository(path, form);
  } catch (const std::exception&) {
    return false;
  }
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(handle);
    return false;
  }
  sqlite3_set_authorizer(handle, OnlyThisFile, nullptr);
  for (int n = 0; n < 6 && !in.empty(); ++n) {
    const std::string sql = ExtraStatement(in);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) sqlite3_step(stmt);
    sqlite3_finalize(stmt);
  }
  sqlite3_close_v2(handle);
  return true;
}

std::string Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream out;
  out << file.rdbuf();
  return out.str();
}

int Check(const std::string& path) {
  db::DbError error;
  auto database = db::OpenDatabase(path, &error);
  if (!database) return -1;
  const int result = glbl_CheckRepository(*database);
  if (database->TransactionDepth() != 0) __builtin_trap();
  return result;
}

const std::string& ScratchFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("qmr-upgrade-fuzz-" + std::to_string(getpid()) + ".mdb")).string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const std::string& path = ScratchFile();
  if (!WriteFile(path, in)) return 0;
  const std::string before = Bytes(path);
  const int result = Check(path);
  if (result != 0) {
    if (Bytes(path) != before) __builtin_trap();  // a refused file is left as it was
  } else {
    const std::string upgraded = Bytes(path);
    if (Check(path) != 0) __builtin_trap();  // an upgraded file opens again
    if (Bytes(path) != upgraded) __builtin_trap();  // and stays as it is
    db::DbError error;
    auto database = db::OpenDatabase(path, &error);
    if (!database || repo::CountRepositoryForm(*database) != kEightTableFormCount) __builtin_trap();
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return 0;
}
