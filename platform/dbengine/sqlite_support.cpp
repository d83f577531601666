#include "platform/dbengine/sqlite_support.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace db::detail {

int ErrorNumberOf(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return kErrNone;
    case SQLITE_NOTADB: return kErrNotDatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kErrFileInUse;
    case SQLITE_CORRUPT: return kErrCorrupt;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY: return kErrCannotOpen;
    default: return kErrGeneric;
  }
}

DbError ErrorOf(sqlite3* handle, int sqliteCode) {
  int number = ErrorNumberOf(sqliteCode);
  if (number == kErrNone) number = kErrGeneric;
  return {number, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(sqliteCode)};
}

bool PrepareOne(sqlite3* handle, const std::string& sql, Statement* stmt, DbError* error) {
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()), stmt->out(), &tail);
  if (rc != SQLITE_OK) {
    if (error) *error = ErrorOf(handle, rc);
    return false;
  }
  if (!stmt->get()) {
    if (error) *error = {kErrGeneric, "empty statement"};
    return false;
  }
  for (const char* p = tail; p && *p; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
      if (error) *error = {kErrGeneric, "characters found after end of SQL statement"};
      return false;
    }
  }
  return true;
}

bool Exec(sqlite3* handle, const std::string& sql, DbError* error) {
  Statement stmt;
  if (!PrepareOne(handle, sql, &stmt, error)) return false;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    if (error) *error = ErrorOf(handle, rc);
    return false;
  }
  return true;
}

std::string SqliteFileName(const std::string& path) {
  return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

namespace {

sqlite3* LockHandle(const std::string& path, int flags, DbError* error) {
  sqlite3* handle = nullptr;
  // A handle is only ever used by the thread that opened it, so it needs no
  // mutex of its own; without one, reading a field is not a lock and unlock.
  int rc = sqlite3_open_v2(SqliteFileName(path).c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = ErrorOf(handle, rc);
    sqlite3_close_v2(handle);
    return nullptr;
  }
  auto fail = [&](DbError e) {
    if (error) *error = std::move(e);
    sqlite3_close_v2(handle);
    return nullptr;
  };
  // SQLite falls back to read-only when the file cannot be written.
  if (sqlite3_db_readonly(handle, "main") == 1) {
    return fail({kErrCannotOpen, "'" + path + "' cannot be opened for writing."});
  }
  // Double-quoted names in table definitions are names, never text.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // A file is data, never code: triggers stored in a crafted file must not act
  // on the program's statements, nor functions named in its schema run with
  // side effects, nor its schema be written directly.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Another holder must make this open fail at once, not after a wait.
  sqlite3_busy_timeout(handle, 0);
  DbError e;
  // In exclusive locking mode the locks taken are kept until the handle closes;
  // BEGIN EXCLUSIVE takes the write lock now, and reading the schema proves the
  // file is a database. Nothing is written to a file that holds one.
  if (!Exec(handle, "PRAGMA locking_mode=EXCLUSIVE", &e) || !Exec(handle, "BEGIN EXCLUSIVE", &e)) {
    return fail(e);
  }
  if (!Exec(handle, "SELECT COUNT(*) FROM sqlite_master", &e)) {
    Exec(handle, "ROLLBACK", nullptr);
    return fail(e);
  }
  if (!Exec(handle, "COMMIT", &e)) return fail(e);
  return handle;
}

}  // namespace

sqlite3* OpenExclusive(const std::string& path, DbError* error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    if (error) *error = {kErrFileNotFound, "Could not find file '" + path + "'."};
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(status)) {
    if (error) *error = {kErrCannotOpen, "'" + path + "' is not a file."};
    return nullptr;
  }

  // Only a file that starts with SQLite's header is handed to SQLite: given
  // anything else (an empty file too) SQLite would start a new database in it.
  {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[16] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      if (error) *error = {kErrCannotOpen, "'" + path + "' cannot be read."};
      return nullptr;
    }
    in.read(header, sizeof header);
    if (in.gcount() != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0) {
      if (error) *error = {kErrNotDatabase, "Unrecognized database format '" + path + "'."};
      return nullptr;
    }
  }

  return LockHandle(path, SQLITE_OPEN_READWRITE, error);
}

sqlite3* CreateExclusive(const std::string& path, DbError* error) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    if (error) *error = {kErrCannotOpen, "'" + path + "' exists already."};
    return nullptr;
  }
  // The first write transaction of an empty file writes its header.
  return LockHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

}  // namespace db::detail
