// Embedded statements: one statement at a time is gathered between sqlastrt
// and sqlastop and performed by sqlacall against the bound package.
#include "platform/zel/zel_client.h"
#include "platform/zel/zel_fault_hook.h"
#include "platform/zel/zel_host_vars.h"
#include "platform/zel/zel_session.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace zel::internal {
namespace {

// One host-variable list. The reserved flag separates a list that sqlaaloc set up but nothing has
// filled from one that was not set up; allocated is the ceiling sqlasetd checks, and entries grows
// towards it on demand.
struct HostList {
  bool reserved = false;
  uint16_t allocated = 0;
  std::vector<sqla_setd_list> entries;
};

// What has been gathered for the statement under way.
struct Gathered {
  bool active = false;
  // Borrowed from the caller of sqlastrt and written again by sqlacall, so it must stay valid
  // until the statement's last call.
  sqlca* ca = nullptr;
  std::string program_id;
  int32_t pending = 0;  // first fault found while gathering
  HostList lists[4];    // ids 2 and 3
  bool has_text = false;
  std::string text;
  // Also borrowed: PREPARE writes column descriptions into it and FETCH reads it, so the caller
  // keeps it alive between them.
  sqlda* own_area = nullptr;
};

// A single instance serves the whole process, so only one statement can be gathered at a time.
Gathered& gathered() {
  static Gathered g;
  return g;
}

// Keeps the first fault and ignores later ones: a null program ID followed by a bad list is
// reported as kPackageNotFound.
void note(int32_t code) {
  if (gathered().pending == 0) gathered().pending = code;
}

// Drops the blank padding of fixed-width fields; a field of nothing but blanks becomes an empty
// string.
std::string trimmed(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The package a statement belongs to must be bound with the same token.
int32_t check_package(const std::string& program_id, std::string& message) {
  const Package& package = session().package;
  // The record is cut by position: marker in bytes 0-7, creator in 8-15, name in 16-23, token in
  // 24-39. The length is tested first so that the substr calls below stay in range.
  if (program_id.size() != kProgramIdLength || program_id.compare(0, 8, "SQLAPGID") != 0) {
    message = "not a program-ID record";
    return kPackageNotFound;
  }
  const std::string creator = trimmed(program_id.substr(8, 8));
  const std::string name = trimmed(program_id.substr(16, 8));
  const std::string token = program_id.substr(24, 16);
  if (!session().bound || package.name != name || package.creator != creator) {
    message = "package " + creator + "." + name + " is not bound";
    return kPackageNotFound;
  }
  // Tested after name and creator, so this code means that the right package is bound but with a
  // different token.
  if (package.token != token) {
    message = "consistency token does not match the bound package";
    return kTokenMismatch;
  }
  return 0;
}

// Null means the id is unknown or was not reserved; a reserved list without entries comes back as
// an empty vector, which callers treat differently.
const std::vector<sqla_setd_list>* list_for(uint16_t id) {
  if (id == SQLA_INPUT || id == SQLA_OUTPUT) {
    const HostList& list = gathered().lists[id];
    return list.reserved ? &list.entries : nullptr;
  }
  return nullptr;
}

bool is_change_statement(sqlite3_stmt* stmt) {
  const char* sql = sqlite3_sql(stmt);
  while (*sql != '\0' && std::isspace(static_cast<unsigned char>(*sql))) ++sql;
  auto starts = [sql](const char* word) { return strncasecmp(sql, word, std::strlen(word)) == 0; };
  return starts("DELETE") || starts("UPDATE") || starts("INSERT");
}

// Runs a changing statement to its end; 100 when it changed no row.
int32_t run_change(sqlite3* db, sqlite3_stmt* stmt, std::string& message) {
  const int rc = sqlite3_step(stmt);
  int32_t code = 0;
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE, so after a CREATE
    // TABLE it would show an older statement's count. The statement kind is therefore tested
    // first.
    if (is_change_statement(stmt) && sqlite3_changes(db) == 0) code = kNoRow;
  } else {
    message = sqlite3_errmsg(db);
    code = map_engine_error(db, rc);
  }
  // The error text is read before this reset because it describes the latest call on the
  // connection. The reset lets a prepared statement be executed again.
  sqlite3_reset(stmt);
  return code;
}

int32_t prepare_text(sqlite3* db, const std::string& text, sqlite3_stmt** stmt,
                     std::string& message) {
  // Must stay alive until the scan below ends, since tail points into it.
  const std::string sql = engine_text(text);
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), stmt, &tail);
  if (rc != SQLITE_OK) {
    message = sqlite3_errmsg(db);
    return map_engine_error(db, rc);
  }
  // SQLite reports success with a null statement when the text holds only blanks or comments.
  if (*stmt == nullptr) {
    message = "empty statement";
    return kSyntaxError;
  }
  // One statement per text: anything behind it is refused.
  while (tail != nullptr && *tail != '\0' && std::isspace(static_cast<unsigned char>(*tail))) ++tail;
  if (tail != nullptr && *tail != '\0') {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
    message = "more than one statement";
    return kSyntaxError;
  }
  return 0;
}

// For a connect, the section number carries the kind of connect instead of a section of the
// package.
int32_t do_connect(uint16_t section, uint16_t input_id, std::string& message) {
  if (section == SQLA_CONNECT_RESET) {
    disconnect();
    return 0;
  }
  if (section != SQLA_CONNECT_TO) return kInvalidRequest;
  const auto* input = list_for(input_id);
  if (input == nullptr || input->size() != 1) return kVariableCountMismatch;
  const sqla_setd_list& entry = input->front();
  // The lowest bit of sqltype marks a nullable variable, so it is masked out and both forms of the
  // C string type are accepted.
  if ((entry.sqltype & ~1u) != SQL_TYP_CSTR || entry.sqldata == nullptr) return kBadHostVariable;
  const char* text = static_cast<const char*>(entry.sqldata);
  // The terminator must lie within sqllen bytes: with sqllen 8, a name of 7 characters fits and
  // one of 8 is refused.
  const void* end = std::memchr(text, '\0', entry.sqllen);
  if (end == nullptr) return kValueTooLong;
  return connect_database(std::string(text, static_cast<const char*>(end)), message);
}

int32_t end_unit_of_work(bool commit, std::string& message) {
  sqlite3* db = session().db;
  // Done before the autocommit test, so cursors are closed even when no transaction is open and
  // there is nothing to end.
  close_cursors();
  if (sqlite3_get_autocommit(db) != 0) return 0;
  const int rc = sqlite3_exec(db, commit ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return 0;
  message = sqlite3_errmsg(db);
  return map_engine_error(db, rc);
}

int32_t do_section_call(uint16_t call_type, Section& section, uint16_t input_id, uint16_t output_id,
                        std::string& message) {
  Gathered& g = gathered();
  sqlite3* db = session().db;
  const bool cursor = section.kind != Section::Kind::kDynamic;
  switch (call_type) {
    case SQLA_EXECUTE_IMMEDIATE: {
      if (cursor) return kInvalidRequest;
      if (!g.has_text) return kInvalidRequest;
      sqlite3_stmt* stmt = nullptr;
      if (const int32_t code = prepare_text(db, g.text, &stmt, message)) return code;
      // Immediate execution takes no input list, so text with parameter markers is refused before
      // it runs.
      if (sqlite3_bind_parameter_count(stmt) != 0) {
        sqlite3_finalize(stmt);
        return kVariableCountMismatch;
      }
      const int32_t code = run_change(db, stmt, message);
      sqlite3_finalize(stmt);
      return code;
    }
    case SQLA_PREPARE: {
      if (section.kind == Section::Kind::kCursor || !g.has_text) return kInvalidRequest;
      if (section.open) return kCursorAlreadyOpen;
      // The old statement goes before the new text is compiled. If that fails, the section is left
      // without one, and a later EXECUTE or OPEN returns kNotPrepared.
      sqlite3_finalize(section.stmt);
      section.stmt = nullptr;
      if (const int32_t code = prepare_text(db, g.text, &section.stmt, message)) return code;
      if (section.kind == Section::Kind::kDynamicCursor && sqlite3_column_count(section.stmt) == 0) {
        sqlite3_finalize(section.stmt);
        section.stmt = nullptr;
        message = "a cursor needs a query";
        return kSyntaxError;
      }
      if (output_id == SQLA_OWN_AREA && g.own_area != nullptr) {
        describe_columns(db, section.stmt, *g.own_area);
      }
      return 0;
    }
    case SQLA_EXECUTE: {
      if (cursor) return kInvalidRequest;
      if (section.stmt == nullptr) return kNotPrepared;
      static const std::vector<sqla_setd_list> none;
      // Id 0 stands for no host variables and binds the empty list; any other id must name a
      // reserved list.
      const auto* input = input_id == 0 ? &none : list_for(input_id);
      if (input == nullptr) return kInvalidRequest;
      if (const int32_t code = bind_inputs(section.stmt, *input)) return code;
      return run_change(db, section.stmt, message);
    }
    case SQLA_OPEN: {
      if (!cursor) return kInvalidRequest;
      if (section.stmt == nullptr) return kNotPrepared;
      if (section.open) return kCursorAlreadyOpen;
      sqlite3_reset(section.stmt);
      section.open = true;
      section.exhausted = false;
      return 0;
    }
    case SQLA_FETCH: {
      if (!cursor) return kInvalidRequest;
      if (!section.open) return kCursorNotOpen;
      // Declared outside the branch because output may point to it until assign_row has run.
      std::vector<sqla_setd_list> own;
      const std::vector<sqla_setd_list>* output = nullptr;
      if (output_id == SQLA_OWN_AREA) {
        // sqld above sqln means more columns than the area has entries, for example 5 columns in
        // an area of 3.
        if (g.own_area == nullptr || g.own_area->sqld > g.own_area->sqln) return kBadHostVariable;
        own = own_area_entries(*g.own_area);
        output = &own;
      } else {
        output = list_for(output_id);
      }
      if (output == nullptr) return kInvalidRequest;
      // Stepping a finished statement again would make SQLite restart the query from its first
      // row, so the end is remembered until the cursor is closed or reopened.
      if (section.exhausted) return kNoRow;
      const int rc = sqlite3_step(section.stmt);
      if (rc == SQLITE_DONE) {
        section.exhausted = true;
        return kNoRow;
      }
      if (rc != SQLITE_ROW) {
        message = sqlite3_errmsg(db);
        return map_engine_error(db, rc);
      }
      return assign_row(section.stmt, *output);
    }
    case SQLA_CLOSE: {
      if (!cursor) return kInvalidRequest;
      if (!section.open) return kCursorNotOpen;
      // The statement is reset but not finalized, so the cursor can be opened again without
      // another PREPARE.
      sqlite3_reset(section.stmt);
      section.open = false;
      section.exhausted = false;
      return 0;
    }
    default:
      return kInvalidRequest;
  }
}

int32_t perform(uint16_t call_type, uint16_t section_number, uint16_t input_id,
                uint16_t output_id, std::string& message) {
  Gathered& g = gathered();
  // Gathering faults surface here, before the database is touched, so a badly gathered statement
  // has no effect.
  if (g.pending != 0) return g.pending;
  if (const int32_t fault = injected_fault(FaultPoint::kCall, call_type, section_number)) {
    return fault;
  }
  // Connecting comes before the connection and package checks, as neither can be expected to hold
  // yet.
  if (call_type == SQLA_CONNECT) return do_connect(section_number, input_id, message);

  Session& s = session();
  if (s.db == nullptr) return kNoConnection;
  if (const int32_t code = check_package(g.program_id, message)) return code;
  // Handled ahead of the section lookup and ensure_unit_of_work: ending a unit needs no section
  // and must not begin a new one.
  if (call_type == SQLA_COMMIT || call_type == SQLA_ROLLBACK) {
    return end_unit_of_work(call_type == SQLA_COMMIT, message);
  }
  const auto found = s.package.sections.find(section_number);
  if (found == s.package.sections.end()) {
    message = "section " + std::to_string(section_number) + " is not in the package";
    return kPackageNotFound;
  }
  if (const int32_t code = ensure_unit_of_work()) return code;
  return do_section_call(call_type, found->second, input_id, output_id, message);
}

}  // namespace
}  // namespace zel::internal

using namespace zel::internal;

// Discards whatever an earlier statement left behind. Faults in the program ID or runtime info are
// only noted, so this returns 0 and sqlacall reports them.
int sqlastrt(const void* program_id, const sqla_runtime_info* runtime_info, sqlca* ca) {
  Gathered& g = gathered();
  g = Gathered{};
  if (ca == nullptr) return zel::kInvalidRequest;
  g.active = true;
  g.ca = ca;
  clear_sqlca(ca);
  if (program_id == nullptr) {
    note(zel::kPackageNotFound);
  } else {
    // Copies a fixed number of bytes without looking for a terminator, so the caller's record must
    // be at least that long.
    g.program_id.assign(static_cast<const char*>(program_id), kProgramIdLength);
  }
  if (runtime_info == nullptr || std::memcmp(runtime_info->id, "SQLARTIN", 8) != 0 ||
      runtime_info->version != 2) {
    note(zel::kInvalidRequest);
  }
  return 0;
}

int sqlaaloc(uint16_t list_id, uint16_t entries, uint16_t, void*) {
  Gathered& g = gathered();
  if (!g.active) return zel::kInvalidRequest;
  if ((list_id != SQLA_INPUT && list_id != SQLA_OUTPUT) || entries == 0) {
    note(zel::kBadHostVariable);
    return zel::kBadHostVariable;
  }
  // Reserving the same id again replaces the list and drops its entries.
  g.lists[list_id] = HostList{true, entries, {}};
  return 0;
}

int sqlasetd(uint16_t list_id, uint16_t start, uint16_t count, const sqla_setd_list* entries,
             void*) {
  Gathered& g = gathered();
  if (!g.active) return zel::kInvalidRequest;
  // The sum is computed as int, so two 16-bit values cannot wrap: start 2 and count 2 against 3
  // allocated gives 4 and is refused.
  if ((list_id != SQLA_INPUT && list_id != SQLA_OUTPUT) || !g.lists[list_id].reserved ||
      entries == nullptr || start + count > g.lists[list_id].allocated) {
    note(zel::kBadHostVariable);
    return zel::kBadHostVariable;
  }
  std::vector<sqla_setd_list>& list = g.lists[list_id].entries;
  // Ranges may arrive in any order; a gap below start is filled with zeroed entries until it is
  // set. The entries are copied, but the host variables they point to are not.
  if (list.size() < static_cast<std::size_t>(start + count)) list.resize(start + count);
  std::copy(entries, entries + count, list.begin() + start);
  return 0;
}

int sqlastls(uint16_t length, const char* text, void*) {
  Gathered& g = gathered();
  if (!g.active) return zel::kInvalidRequest;
  if (text == nullptr) {
    note(zel::kInvalidRequest);
    return zel::kInvalidRequest;
  }
  // Length 0 means the text is null-terminated and is measured here.
  g.text.assign(text, length != 0 ? length : std::strlen(text));
  g.has_text = true;
  return 0;
}

int sqlausda(uint16_t list_id, sqlda* area, void*) {
  Gathered& g = gathered();
  if (!g.active) return zel::kInvalidRequest;
  if (list_id != SQLA_OWN_AREA || area == nullptr || area->sqln < 1) {
    note(zel::kBadHostVariable);
    return zel::kBadHostVariable;
  }
  g.own_area = area;
  return 0;
}

// Runs the gathered statement and puts the same code into the caller's sqlca that it returns. The
// gathered state stays in place until sqlastop or the next sqlastrt.
int sqlacall(uint16_t call_type, uint16_t section, uint16_t input_id, uint16_t output_id, void*) {
  Gathered& g = gathered();
  if (!g.active) return zel::kInvalidRequest;
  std::string message;
  const int32_t code = perform(call_type, section, input_id, output_id, message);
  set_outcome(g.ca, code, "sqlacall", message.empty() ? nullptr : message.c_str());
  return code;
}

// Drops the borrowed pointers too; until the next sqlastrt the other calls return kInvalidRequest.
int sqlastop(void*) {
  gathered() = Gathered{};
  return 0;
}
