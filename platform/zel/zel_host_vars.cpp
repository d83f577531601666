/*
 * Converts between the typed buffers of sqla_setd_list entries and SQLite's parameters and result
 * columns. On the way in, bind_inputs hands the entries to bind_one; on the way out, assign_row
 * runs check_fit over the whole row before assign_one writes anything. own_area_entries turns an
 * sqlda into the same kind of entries, and describe_columns fills an sqlda from a compiled
 * statement. engine_text works on the statement text, so it has to run before compilation. No
 * state is kept here between calls.
 */
#include "platform/zel/zel_host_vars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zel::internal {

namespace {

// The low bit of a type code says that an indicator accompanies the value; base_type clears it, so
// one case serves both forms of a type.
bool has_indicator(uint16_t type) { return (type & 1) != 0; }
uint16_t base_type(uint16_t type) { return static_cast<uint16_t>(type & ~1u); }

// The data pointer is tested first, so it must be set even when the indicator marks the value as
// NULL. SQLITE_TRANSIENT makes SQLite copy text and blobs, so the caller may reuse its buffers
// before the statement runs.
int32_t bind_one(sqlite3_stmt* stmt, int marker, const sqla_setd_list& entry) {
  if (entry.sqldata == nullptr) return kBadHostVariable;
  if (has_indicator(entry.sqltype) && entry.sqlind != nullptr && *entry.sqlind < 0) {
    return sqlite3_bind_null(stmt, marker) == SQLITE_OK ? 0 : kSystemError;
  }
  int rc = SQLITE_OK;
  switch (base_type(entry.sqltype)) {
    case SQL_TYP_CSTR: {
      const char* text = static_cast<const char*>(entry.sqldata);
      // The search stops after sqllen bytes. With sqllen 6, "ABC" and its NUL give length 3, while
      // six bytes without a NUL are refused.
      const void* end = std::memchr(text, '\0', entry.sqllen);
      if (end == nullptr) return kValueTooLong;  // no terminator inside the buffer
      rc = sqlite3_bind_text(stmt, marker, text, static_cast<int>(static_cast<const char*>(end) - text),
                             SQLITE_TRANSIENT);
      break;
    }
    case SQL_TYP_VARCHAR: {
      // The buffer starts with a two-byte length that sqllen does not count; memcpy reads it
      // without needing an aligned buffer. A length of 12 against sqllen 10 is refused before any
      // text is read.
      uint16_t length = 0;
      std::memcpy(&length, entry.sqldata, sizeof length);
      if (length > entry.sqllen) return kValueTooLong;
      rc = sqlite3_bind_text(stmt, marker, static_cast<const char*>(entry.sqldata) + sizeof length,
                             length, SQLITE_TRANSIENT);
      break;
    }
    case SQL_TYP_BLOB: {
      uint32_t length = 0;
      std::memcpy(&length, entry.sqldata, sizeof length);
      if (length > entry.sqllen) return kValueTooLong;
      const char* bytes = static_cast<const char*>(entry.sqldata) + sizeof length;
      // A zero length binds an empty blob, which the engine keeps distinct from NULL.
      rc = length == 0 ? sqlite3_bind_zeroblob(stmt, marker, 0)
                       : sqlite3_bind_blob(stmt, marker, bytes, static_cast<int>(length),
                                           SQLITE_TRANSIENT);
      break;
    }
    case SQL_TYP_INTEGER: {
      int32_t value = 0;
      std::memcpy(&value, entry.sqldata, sizeof value);
      rc = sqlite3_bind_int(stmt, marker, value);
      break;
    }
    case SQL_TYP_FLOAT: {
      double value = 0;
      std::memcpy(&value, entry.sqldata, sizeof value);
      rc = sqlite3_bind_double(stmt, marker, value);
      break;
    }
    default:
      return kBadHostVariable;
  }
  return rc == SQLITE_OK ? 0 : kSystemError;
}

// Checks that column `column` fits the entry; 0 when it can be assigned.
int32_t check_fit(sqlite3_stmt* stmt, int column, const sqla_setd_list& entry) {
  if (entry.sqldata == nullptr) return kBadHostVariable;
  const int kind = sqlite3_column_type(stmt, column);
  // A NULL passes for any type code, since assign_one then writes the indicator alone.
  if (kind == SQLITE_NULL) {
    return has_indicator(entry.sqltype) && entry.sqlind != nullptr ? 0 : kNullWithoutIndicator;
  }
  switch (base_type(entry.sqltype)) {
    case SQL_TYP_CSTR: {
      if (kind != SQLITE_TEXT) return kIncompatibleValue;
      // With sqllen 6, a text of 5 bytes fits and one of 6 does not.
      const int length = sqlite3_column_bytes(stmt, column);
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      // The terminator needs its byte, and an inner NUL would cut the text.
      if (entry.sqllen == 0 || static_cast<uint32_t>(length) > entry.sqllen - 1) return kValueDoesNotFit;
      if (length > 0 && std::memchr(text, '\0', static_cast<std::size_t>(length)) != nullptr) {
        return kValueDoesNotFit;
      }
      return 0;
    }
    case SQL_TYP_VARCHAR: {
      if (kind != SQLITE_TEXT) return kIncompatibleValue;
      const int length = sqlite3_column_bytes(stmt, column);
      // The length must also fit the two-byte prefix, hence the cap at 65535.
      return static_cast<uint32_t>(length) <= std::min<uint32_t>(entry.sqllen, 0xffff)
                 ? 0
                 : kValueDoesNotFit;
    }
    case SQL_TYP_BLOB: {
      if (kind != SQLITE_BLOB && kind != SQLITE_TEXT) return kIncompatibleValue;
      const int length = sqlite3_column_bytes(stmt, column);
      return static_cast<uint32_t>(length) <= entry.sqllen ? 0 : kValueDoesNotFit;
    }
    case SQL_TYP_INTEGER: {
      if (kind == SQLITE_INTEGER) {
        // Reading 64 bits lets an out-of-range value show itself: 2147483648 is refused instead of
        // wrapping to a negative number.
        const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
        return value >= std::numeric_limits<int32_t>::min() &&
                       value <= std::numeric_limits<int32_t>::max()
                   ? 0
                   : kValueDoesNotFit;
      }
      if (kind == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(stmt, column);
        // 3.0 passes and 3.5 does not. Infinities equal their own truncation, so it is the range
        // test that stops them.
        return std::trunc(value) == value && value >= std::numeric_limits<int32_t>::min() &&
                       value <= std::numeric_limits<int32_t>::max()
                   ? 0
                   : kValueDoesNotFit;
      }
      return kIncompatibleValue;
    }
    case SQL_TYP_FLOAT:
      return kind == SQLITE_INTEGER || kind == SQLITE_FLOAT ? 0 : kIncompatibleValue;
    default:
      return kBadHostVariable;
  }
}

// Makes no fit test of its own: check_fit must have accepted the same row and entry, which is what
// makes the indicator write and the copy lengths below valid. A NULL leaves the data buffer as it
// was.
void assign_one(sqlite3_stmt* stmt, int column, const sqla_setd_list& entry) {
  if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
    *entry.sqlind = -1;
    return;
  }
  // Without this reset, a -1 left from an earlier row would make the new value look NULL. The
  // pointer may still be null here, because check_fit asks for it only when the column is NULL.
  if (has_indicator(entry.sqltype) && entry.sqlind != nullptr) *entry.sqlind = 0;
  char* target = static_cast<char*>(entry.sqldata);
  switch (base_type(entry.sqltype)) {
    case SQL_TYP_CSTR: {
      const int length = sqlite3_column_bytes(stmt, column);
      // Zeroing the whole buffer supplies the terminator and clears the rest of a longer earlier
      // value.
      std::memset(target, 0, entry.sqllen);
      std::memcpy(target, sqlite3_column_text(stmt, column), static_cast<std::size_t>(length));
      break;
    }
    case SQL_TYP_VARCHAR: {
      // The prefix comes first and the text follows without a terminator, so the buffer needs
      // sqllen + 2 bytes.
      const auto length = static_cast<uint16_t>(sqlite3_column_bytes(stmt, column));
      std::memcpy(target, &length, sizeof length);
      std::memcpy(target + sizeof length, sqlite3_column_text(stmt, column), length);
      break;
    }
    case SQL_TYP_BLOB: {
      const auto length = static_cast<uint32_t>(sqlite3_column_bytes(stmt, column));
      const void* bytes = sqlite3_column_type(stmt, column) == SQLITE_BLOB
                              ? sqlite3_column_blob(stmt, column)
                              : static_cast<const void*>(sqlite3_column_text(stmt, column));
      std::memcpy(target, &length, sizeof length);
      // SQLite returns a null pointer for an empty blob, and memcpy must not be given one even for
      // zero bytes.
      if (length > 0) std::memcpy(target + sizeof length, bytes, length);
      break;
    }
    case SQL_TYP_INTEGER: {
      // check_fit let through only whole values in range, so the narrowing loses nothing; a stored
      // 3.0 arrives as 3.
      const auto value = static_cast<int32_t>(sqlite3_column_int64(stmt, column));
      std::memcpy(target, &value, sizeof value);
      break;
    }
    case SQL_TYP_FLOAT: {
      const double value = sqlite3_column_double(stmt, column);
      std::memcpy(target, &value, sizeof value);
      break;
    }
    default:
      break;
  }
}

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The word must be passed in upper case, since only the text is folded. Just the end of the word
// is checked here, so "CURRENT_DATE" does not match "CURRENT"; the start is up to the caller.
bool starts_word_ci(const std::string& text, std::size_t at, const char* word) {
  const std::size_t n = std::strlen(word);
  if (at + n > text.size()) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  }
  return at + n == text.size() || !is_word_char(text[at + n]);
}

}  // namespace

int32_t bind_inputs(sqlite3_stmt* stmt, const std::vector<sqla_setd_list>& entries) {
  if (static_cast<int>(entries.size()) != sqlite3_bind_parameter_count(stmt)) {
    return kVariableCountMismatch;
  }
  // SQLite keeps bindings across a reset, so old ones are cleared first. If an entry then fails,
  // those before it stay bound and the statement should not be run.
  sqlite3_clear_bindings(stmt);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (const int32_t code = bind_one(stmt, static_cast<int>(i) + 1, entries[i])) return code;
  }
  return 0;
}

int32_t assign_row(sqlite3_stmt* stmt, const std::vector<sqla_setd_list>& entries) {
  if (static_cast<int>(entries.size()) != sqlite3_column_count(stmt)) return kVariableCountMismatch;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (const int32_t code = check_fit(stmt, static_cast<int>(i), entries[i])) return code;
  }
  // Writing starts only after every column has passed; in a single loop, a misfit in the third
  // column would leave the first two already overwritten.
  for (std::size_t i = 0; i < entries.size(); ++i) assign_one(stmt, static_cast<int>(i), entries[i]);
  return 0;
}

std::vector<sqla_setd_list> own_area_entries(const sqlda& area) {
  std::vector<sqla_setd_list> entries;
  // The smaller count keeps the loop inside the allocated array: sqld 5 with sqln 3 gives three
  // entries, which a five-column statement then rejects as a count mismatch.
  const int count = std::min<int>(area.sqld, area.sqln);
  for (int i = 0; i < count; ++i) {
    const sqlvar& var = area.sqlvar[i];
    const auto type = static_cast<uint16_t>(var.sqltype);
    entries.push_back({type, static_cast<uint16_t>(var.sqllen), var.sqldata,
                       has_indicator(type) ? var.sqlind : nullptr});
  }
  return entries;
}

void describe_columns(sqlite3* db, sqlite3_stmt* stmt, sqlda& area) {
  const int count = sqlite3_column_count(stmt);
  // The full column count is stored even when the area has fewer slots, so a caller can compare
  // sqld with sqln and see that it needs a larger area.
  area.sqld = static_cast<int16_t>(count);
  for (int i = 0; i < std::min<int>(count, area.sqln); ++i) {
    sqlvar& var = area.sqlvar[i];
    std::string declared = sqlite3_column_decltype(stmt, i) != nullptr ? sqlite3_column_decltype(stmt, i) : "";
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // These defaults stand for columns without a declared type, such as expressions, and for
    // declarations that match no branch below.
    int type = SQL_TYP_VARCHAR;
    int length = 254;
    if (const auto open = declared.find('('); open != std::string::npos &&
        (declared.starts_with("VARCHAR") || declared.starts_with("CHAR"))) {
      // Parsing starts after the parenthesis and stops at the first non-digit, so "VARCHAR(40)"
      // gives 40.
      length = std::atoi(declared.c_str() + open + 1);
    } else if (declared.find("INT") != std::string::npos) {
      type = SQL_TYP_INTEGER;
      length = 4;
    } else if (declared == "DOUBLE" || declared == "FLOAT" || declared == "REAL") {
      type = SQL_TYP_FLOAT;
      length = 8;
    } else if (declared.starts_with("BLOB")) {
      type = SQL_TYP_BLOB;
      length = 0;
    } else if (declared == "TIMESTAMP") {
      // Matches the text engine_text produces for the current timestamp, which is 26 characters
      // long.
      length = 26;
    }
    int not_null = 0;
    // An expression has no origin table or column, so not_null stays 0 and it is described as
    // nullable.
    const char* table = sqlite3_column_table_name(stmt, i);
    const char* column = sqlite3_column_origin_name(stmt, i);
    if (table != nullptr && column != nullptr) {
      sqlite3_table_column_metadata(db, sqlite3_column_database_name(stmt, i), table, column,
                                    nullptr, nullptr, &not_null, nullptr, nullptr);
    }
    var.sqltype = static_cast<int16_t>(not_null != 0 ? type : type + 1);
    var.sqllen = static_cast<int16_t>(length);
    const char* name = sqlite3_column_name(stmt, i);
    // A longer name is cut to the field and then has no terminator, so readers must go by the
    // stored length.
    const std::size_t name_length = std::min<std::size_t>(std::strlen(name), sizeof var.sqlname.data);
    std::memset(var.sqlname.data, 0, sizeof var.sqlname.data);
    std::memcpy(var.sqlname.data, name, name_length);
    var.sqlname.length = static_cast<int16_t>(name_length);
  }
}

std::string engine_text(const std::string& text) {
  // %f yields seconds with three decimals; the appended zeros make six, as in
  // 2024-01-31-10.20.30.123000.
  static constexpr char kTimestamp[] = "(strftime('%Y-%m-%d-%H.%M.%f','now') || '000')";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      // Copy a literal or a quoted name whole; a doubled quote stays inside.
      std::size_t end = i + 1;
      while (end < text.size()) {
        if (text[end] == c) {
          if (end + 1 < text.size() && text[end + 1] == c) {
            end += 2;
            continue;
          }
          break;
        }
        ++end;
      }
      // Steps past the closing quote; for an unterminated literal, end is already the text size
      // and the minimum holds it there.
      end = std::min(end + 1, text.size());
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    // Looking at the preceding character keeps the tail of a longer name, such as MYCURRENT, from
    // matching.
    const bool word_start = i == 0 || !is_word_char(text[i - 1]);
    if (word_start && starts_word_ci(text, i, "CURRENT")) {
      std::size_t next = i + 7;
      while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
      // At least one space must separate the words. With two spaces and i at 0, next is 9 and
      // scanning resumes at 18, just past TIMESTAMP.
      if (next > i + 7 && starts_word_ci(text, next, "TIMESTAMP")) {
        out += kTimestamp;
        i = next + 9;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace zel::internal
