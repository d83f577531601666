// The one connection of the process, its bound package and its sections,
// shared by the parts of the client layer.
#pragma once

#include "platform/zel/zel_client.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>

namespace zel::internal {

struct Section {
  enum class Kind { kDynamic, kDynamicCursor, kCursor };
  Kind kind = Kind::kDynamic;
  std::string select_text;       // static cursors: compiled at bind
  sqlite3_stmt* stmt = nullptr;  // compiled or prepared statement
  bool open = false;             // cursor sections
  bool exhausted = false;        // the open cursor returned its last row
};

struct Package {
  std::string name;
  std::string creator;
  std::string token;
  std::map<uint16_t, Section> sections;
};

struct Session {
  bool started = false;
  sqlite3* db = nullptr;
  std::string database;
  bool bound = false;
  Package package;
};

Session& session();

// Opens the database file of the named database (never creating one); an
// sqlcode. Closes the connection, rolling back an open unit of work.
int32_t connect_database(const std::string& name, std::string& message);
void disconnect();

// Finalizes every statement of the package and forgets it.
void drop_package();
// Closes every open cursor (as a commit or rollback does).
void close_cursors();
// Begins a unit of work unless one is open; returns an sqlcode.
int32_t ensure_unit_of_work();

// Maps an engine outcome to the family's codes and writes it to the SQLCA.
int32_t map_engine_error(sqlite3* db, int rc);
void set_outcome(sqlca* ca, int32_t code, const char* routine, const char* message = nullptr);
void clear_sqlca(sqlca* ca);

// Names: upper-case letters, digits and @ # $ _, 1 to max_length characters.
bool is_ordinary_name(const std::string& name, std::size_t max_length);

// The folder that holds the databases.
std::string database_folder();

}  // namespace zel::internal
