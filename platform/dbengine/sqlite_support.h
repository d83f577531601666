#pragma once
// Small pieces shared by the engine's SQLite code: error mapping, a statement
// holder and the exclusive open of a file.
#include <sqlite3.h>

#include <string>

#include "platform/dbengine/db_engine.h"

namespace db::detail {

// The engine's error number of an SQLite result code.
int ErrorNumberOf(int sqliteCode);
DbError ErrorOf(sqlite3* handle, int sqliteCode);

// Owns one prepared statement.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt** out() { return &stmt_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Prepares exactly one statement; a second statement in the text is refused so
// that a text never runs more than the one statement it was built as.
bool PrepareOne(sqlite3* handle, const std::string& sql, Statement* stmt, DbError* error);

// Runs a statement that returns no rows the caller needs.
bool Exec(sqlite3* handle, const std::string& sql, DbError* error);

// The file name handed to SQLite for a path. SQLite reads a name that begins
// with "file:" as a URI, whose options change how (or which) file is opened;
// such a path is given as "./file:..." so that it stays the plain path it is.
std::string SqliteFileName(const std::string& path);

// Opens an existing file read-write, never creating it, and takes SQLite's
// exclusive lock at once (held until the handle is closed). On failure the
// handle is closed and nullptr returned.
sqlite3* OpenExclusive(const std::string& path, DbError* error);

// Creates a new database file at path (nothing may exist there) and holds it
// as OpenExclusive does.
sqlite3* CreateExclusive(const std::string& path, DbError* error);

}  // namespace db::detail
