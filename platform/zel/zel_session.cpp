#include "platform/zel/zel_session.h"

#include "platform/zel/zel_fault_hook.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace zel::internal {

FaultHook fault_hook = nullptr;

namespace {
// The schema name under which the database's own tables are reached; the
// engine keeps a pointer to it for the life of the connection.
constexpr char kCatalogSchema[] = "SYSKZR";
}  // namespace

Session& session() {
  static Session the_session;
  return the_session;
}

bool is_ordinary_name(const std::string& name, std::size_t max_length) {
  if (name.empty() || name.size() > max_length) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@' || c == '#' ||
           c == '$' || c == '_';
  });
}

std::string database_folder() {
  if (const char* folder = std::getenv("ZEL_DB_DIR"); folder != nullptr && *folder != '\0') {
    return folder;
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/share/zel/databases";
}

void clear_sqlca(sqlca* ca) {
  std::memset(ca, 0, sizeof *ca);
  std::memcpy(ca->sqlcaid, "SQLCA   ", 8);
  ca->sqlcabc = sizeof(sqlca);
  std::memcpy(ca->sqlstate, "00000", 5);
}

void set_outcome(sqlca* ca, int32_t code, const char* routine, const char* message) {
  if (ca == nullptr) return;
  ca->sqlcode = code;
  std::memset(ca->sqlerrp, ' ', sizeof ca->sqlerrp);
  if (routine != nullptr) {
    std::memcpy(ca->sqlerrp, routine, std::min(std::strlen(routine), sizeof ca->sqlerrp));
  }
  std::memset(ca->sqlerrmc, 0, sizeof ca->sqlerrmc);
  ca->sqlerrml = 0;
  if (message != nullptr) {
    const std::size_t length = std::min(std::strlen(message), sizeof ca->sqlerrmc);
    std::memcpy(ca->sqlerrmc, message, length);
    ca->sqlerrml = static_cast<int16_t>(length);
  }
  std::memcpy(ca->sqlstate, code == 0 ? "00000" : code == kNoRow ? "02000" : "HY000", 5);
}

int32_t map_engine_error(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return 0;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kDeadlockOrTimeout;
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE) {
        return kDuplicateKey;
      }
      if (rc == SQLITE_CONSTRAINT_NOTNULL) return kNotNullViolation;
      return kSystemError;
    case SQLITE_ERROR: {
      const char* message = db != nullptr ? sqlite3_errmsg(db) : "";
      if (std::strncmp(message, "no such table", 13) == 0) return kUndefinedName;
      if (std::strncmp(message, "no such column", 14) == 0) return kUndefinedColumn;
      if (std::strstr(message, "syntax error") != nullptr ||
          std::strstr(message, "incomplete input") != nullptr ||
          std::strstr(message, "unrecognized token") != nullptr) {
        return kSyntaxError;
      }
      return kSystemError;
    }
    default:
      return kSystemError;
  }
}

int32_t connect_database(const std::string& name, std::string& message) {
  Session& s = session();
  if (!s.started) return kManagerNotStarted;
  if (s.db != nullptr) return kAlreadyConnected;
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!is_ordinary_name(upper, 8)) {
    message = "not a database name";
    return kDatabaseNotFound;
  }
  // The name admits no separator, so the path stays inside the folder; a
  // symbolic link in the folder's place of the file is refused by the open.
  const std::string path = database_folder() + "/" + upper + ".db";
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    message = "database not found";
    return kDatabaseNotFound;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
  if (rc != SQLITE_OK) {
    message = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return kDatabaseNotFound;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_MAINDBNAME, kCatalogSchema);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);  // no statement reaches another file
  // A double-quoted name is a name, never a text that stands in for a missing column.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_busy_timeout(db, 1000);
  // Reading the schema tells a database file from anything else.
  const int check = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  if (check != SQLITE_OK) {
    message = sqlite3_errmsg(db);
    const int32_t code = map_engine_error(db, check);
    sqlite3_close(db);
    return code != 0 ? code : kSystemError;
  }
  s.db = db;
  s.database = upper;
  return 0;
}

void disconnect() {
  Session& s = session();
  drop_package();
  if (s.db != nullptr) {
    if (sqlite3_get_autocommit(s.db) == 0) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(s.db);
  }
  s.db = nullptr;
  s.database.clear();
}

void drop_package() {
  Session& s = session();
  for (auto& [number, section] : s.package.sections) sqlite3_finalize(section.stmt);
  s.package = Package{};
  s.bound = false;
}

void close_cursors() {
  for (auto& [number, section] : session().package.sections) {
    if (section.open && section.stmt != nullptr) sqlite3_reset(section.stmt);
    section.open = false;
    section.exhausted = false;
  }
}

int32_t ensure_unit_of_work() {
  Session& s = session();
  if (sqlite3_get_autocommit(s.db) == 0) return 0;
  const int rc = sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? 0 : map_engine_error(s.db, rc);
}

}  // namespace zel::internal

int sqlestar_api() {
  using namespace zel::internal;
  struct stat info {};
  const std::string folder = database_folder();
  const bool folder_exists = stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  // The manager runs whenever its folder exists, whatever code a test makes
  // the call report: a code that says "already started" comes from a running
  // manager, so the connect that follows it works.
  if (folder_exists) session().started = true;
  if (const int32_t fault = injected_fault(zel::FaultPoint::kStart)) return fault;
  return folder_exists ? 0 : zel::kStartFailed;
}
