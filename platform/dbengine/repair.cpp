// Repair of a repository file by path: SQLite's integrity check, and where it
// fails a recovered copy that takes the file's place, the original kept beside it.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dbengine/db_engine.h"
#include "platform/dbengine/jet_dialect.h"
#include "platform/dbengine/sqlite_support.h"

namespace db {
namespace {

namespace fs = std::filesystem;
using detail::Exec;
using detail::PrepareOne;
using detail::Statement;

std::string SqlText(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

// True when "PRAGMA integrity_check" reports nothing but "ok".
bool PassesIntegrityCheck(sqlite3* handle, const std::string& schema, DbError* error) {
  Statement stmt;
  if (!PrepareOne(handle, "PRAGMA " + schema + ".integrity_check", &stmt, error)) return false;
  bool ok = true;
  int rows = 0;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    ++rows;
    if (!text || std::string(text) != "ok") ok = false;
  }
  if (rc != SQLITE_DONE) {
    if (error) *error = detail::ErrorOf(handle, rc);
    return false;
  }
  if (!ok && error) *error = {kErrCorrupt, "the file failed the integrity check"};
  return ok && rows > 0;
}

struct SchemaEntry {
  std::string type, name, sql;
};

bool ReadSchema(sqlite3* handle, std::vector<SchemaEntry>* entries, DbError* error) {
  Statement stmt;
  if (!PrepareOne(handle,
                  "SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
                  "'sqlite\\_%' ESCAPE '\\' ORDER BY type = 'index', rowid",
                  &stmt, error)) {
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    auto text = [&](int c) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c));
      return std::string(t ? t : "");
    };
    entries->push_back({text(0), text(1), text(2)});
  }
  if (rc != SQLITE_DONE) {
    if (error) *error = detail::ErrorOf(handle, rc);
    return false;
  }
  return true;
}

// Copies the rows of one table one by one into the recovered copy, stopping at
// the first row that cannot be read: what comes before a damaged page survives.
void SalvageRows(sqlite3* source, sqlite3* target, const std::string& table) {
  Statement read;
  if (!PrepareOne(source, "SELECT * FROM main." + QuoteIdentifier(table), &read, nullptr)) return;
  const int columns = sqlite3_column_count(read.get());
  std::string insert = "INSERT INTO " + QuoteIdentifier(table) + " VALUES (";
  for (int c = 0; c < columns; ++c) insert += c ? ", ?" : "?";
  insert += ")";
  Statement write;
  if (!PrepareOne(target, insert, &write, nullptr)) return;
  while (sqlite3_step(read.get()) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) sqlite3_bind_value(write.get(), c + 1, sqlite3_column_value(read.get(), c));
    sqlite3_step(write.get());
    sqlite3_reset(write.get());
  }
}

// Builds the recovered copy at target (an empty file) from the definitions and
// the readable rows of the source, for files where VACUUM INTO stops at the
// damage. The copy is written through its own connection so that the damage
// met while reading cannot end the copy's transaction.
bool SalvageInto(sqlite3* source, const std::string& target, DbError* error) {
  std::vector<SchemaEntry> schema;
  if (!ReadSchema(source, &schema, error)) return false;
  sqlite3* copy = nullptr;
  if (sqlite3_open_v2(detail::SqliteFileName(target).c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    if (error) *error = detail::ErrorOf(copy, sqlite3_errcode(copy));
    sqlite3_close_v2(copy);
    return false;
  }
  bool ok = Exec(copy, "BEGIN", error);
  for (const SchemaEntry& entry : schema) {
    if (!ok) break;
    if (entry.type == "table") {
      ok = Exec(copy, entry.sql, error);
      if (ok) SalvageRows(source, copy, entry.name);
    } else if (entry.type == "index") {
      // An index that the salvaged rows no longer satisfy is left out.
      Exec(copy, entry.sql, nullptr);
    }
  }
  ok = ok && Exec(copy, "COMMIT", error);
  if (!ok) Exec(copy, "ROLLBACK", nullptr);
  sqlite3_close_v2(copy);
  return ok;
}

int Fail(DbError error, std::string* message) {
  if (message) *message = error.message;
  return error.number == kErrNone ? kErrGeneric : error.number;
}

}  // namespace

std::string RepairBackupPath(const std::string& path) {
  std::string candidate = path + ".bak";
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec); ++n) candidate = path + ".bak" + std::to_string(n);
  return candidate;
}

int RepairDatabase(const std::string& path, std::string* message) {
  if (message) message->clear();
  DbError error;
  // The exclusive open fails at once when another program holds the file: no
  // repair then. The lock is kept while the recovered copy is written.
  sqlite3* handle = detail::OpenExclusive(path, &error);
  if (!handle) return Fail(error, message);
  struct Closer {
    sqlite3* handle;
    ~Closer() { sqlite3_close_v2(handle); }
  } closer{handle};

  DbError checkError;
  if (PassesIntegrityCheck(handle, "main", &checkError)) return kErrNone;

  const std::string recovered = path + ".recovered~";
  std::error_code ec;
  // The handle may not create files, so the copy starts as an empty file.
  auto startEmpty = [&] {
    fs::remove(recovered, ec);
    std::ofstream(recovered, std::ios::binary | std::ios::trunc);
  };
  startEmpty();
  DbError copyError;
  bool copied = Exec(handle, "VACUUM INTO " + SqlText(detail::SqliteFileName(recovered)), &copyError);
  if (!copied) {
    startEmpty();
    copied = SalvageInto(handle, recovered, &copyError);
  }
  if (copied) {
    sqlite3* check = nullptr;
    copied = sqlite3_open_v2(detail::SqliteFileName(recovered).c_str(), &check, SQLITE_OPEN_READWRITE, nullptr) ==
                 SQLITE_OK &&
             PassesIntegrityCheck(check, "main", &copyError);
    sqlite3_close_v2(check);
  }
  if (!copied) {
    fs::remove(recovered, ec);
    return Fail(copyError.number ? copyError : checkError, message);
  }

  // Release the file before it is moved aside; the copy takes its name.
  sqlite3_close_v2(handle);
  closer.handle = nullptr;
  const std::string backup = RepairBackupPath(path);
  fs::rename(path, backup, ec);
  if (ec) {
    fs::remove(recovered, ec);
    return Fail({kErrCannotOpen, "the original could not be kept as '" + backup + "'"}, message);
  }
  fs::rename(recovered, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::rename(backup, path, ignored);  // put the original back
    fs::remove(recovered, ignored);
    return Fail({kErrCannotOpen, "the recovered copy could not take the place of '" + path + "'"}, message);
  }
  if (message) *message = "recovered; the original is kept as '" + backup + "'";
  return kErrNone;
}

}  // namespace db
