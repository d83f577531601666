/*
 * Creates SQLite database files holding the two catalog tables SYSSERVERS and SYSSERVERFUNCTIONS,
 * and reads them back as structures or as printable text. A text specification goes through
 * parse_spec into servers and mappings, and create_database writes these in one transaction to a
 * new file in the given folder. The mapping records of a server travel in its PACKED_DESC column
 * as a binary descriptor, which make_descriptor packs and descriptor_records unpacks; both rely on
 * the same offsets and must change together. The functions share no open connection: those that
 * use a database open it by folder and name and close it before returning.
 */
#include "platform/zel/zel_fixture.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace zel::fixture {
namespace {

// Descriptor header fields and record layout.
constexpr std::size_t kTotalLengthAt = 4;
// Offset of the bytes that follow the last record.
constexpr std::size_t kTailOffsetAt = 40;
constexpr std::size_t kFirstRecordAt = 44;
// The highest header field. It takes 4 bytes, so a header needs at least 100 bytes.
constexpr std::size_t kCountAt = 96;
// Size of a record before its text. In it, the record length is at 0, the function id at 4, the
// text length at 8 and the name at 72.
constexpr std::size_t kRecordFixed = 96;
constexpr std::size_t kRecordNameAt = 72;
// The name field ends at byte 90, inside the fixed part; a name of exactly 18 characters has no
// terminator.
constexpr std::size_t kRecordNameSize = 18;

// Stores the value in the machine's own byte order; memcpy avoids any alignment demand on the
// offset. The caller makes sure that 4 bytes exist there.
void put32(std::vector<unsigned char>& bytes, std::size_t at, uint32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}
uint32_t get32(const std::vector<unsigned char>& bytes, std::size_t at) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// NOT NULL and the primary keys are enforced by SQLite, so a duplicate server name or mapping name
// makes its insert fail and with it the whole creation.
const char* kSchema =
    "CREATE TABLE SYSSERVERS ("
    " SERVER VARCHAR(18) NOT NULL PRIMARY KEY,"
    " TYPE VARCHAR(30) NOT NULL,"
    " VERSION VARCHAR(18) NOT NULL,"
    " PROTOCOL VARCHAR(30) NOT NULL,"
    " PACKED_DESC BLOB(1048576) NOT NULL,"
    " COMMRATE INTEGER,"
    " CPURATIO DOUBLE,"
    " DBNAME VARCHAR(18),"
    " IORATIO DOUBLE,"
    " NODE VARCHAR(70) NOT NULL,"
    " REMARKS VARCHAR(254));"
    "CREATE TABLE SYSSERVERFUNCTIONS ("
    " FUNCTION_MAPPING VARCHAR(18) NOT NULL PRIMARY KEY,"
    " FUNCSCHEMA VARCHAR(128),"
    " FUNCNAME VARCHAR(18),"
    " SPECIFICNAME VARCHAR(18),"
    " DEFINER VARCHAR(128),"
    " FUNCTION_ID INTEGER,"
    " SERVER VARCHAR(18),"
    " SERVER_TYPE VARCHAR(30),"
    " SERVER_VERSION VARCHAR(18),"
    " SERVER_PROTOCOL VARCHAR(30),"
    " REMOTE_FUNCNAME VARCHAR(254),"
    " USER_DEFINED CHAR(1),"
    " IOS_PER_INVOC DOUBLE,"
    " INSTS_PER_INVOC DOUBLE,"
    " IOS_PER_ARGBYTE DOUBLE,"
    " INSTS_PER_ARGBYTE DOUBLE,"
    " PERCENT_ARGBYTES SMALLINT,"
    " INITIAL_IOS DOUBLE,"
    " INITIAL_INSTS DOUBLE,"
    " CREATE_TIME TIMESTAMP,"
    " REMARKS VARCHAR(254));";

std::string path_of(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".db";
}

// Opens read-only, so a missing file gives null instead of being created as an empty database.
sqlite3* open_existing(const std::string& folder, const std::string& name) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_of(folder, name).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it must still be closed.
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// NULL becomes an empty string. The byte count is asked for after the text, so it refers to the
// text form of the value.
std::string column_text(sqlite3_stmt* stmt, int i) {
  const unsigned char* text = sqlite3_column_text(stmt, i);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)))
                         : std::string();
}

// An empty optional is bound as NULL, which keeps it distinct from 0 or an empty string when read
// back. Types other than string and double take the integer branch.
template <typename T>
void bind_optional(sqlite3_stmt* stmt, int i, const std::optional<T>& value) {
  if (!value) {
    sqlite3_bind_null(stmt, i);
  } else if constexpr (std::is_same_v<T, std::string>) {
    sqlite3_bind_text(stmt, i, value->c_str(), -1, SQLITE_TRANSIENT);
  } else if constexpr (std::is_same_v<T, double>) {
    sqlite3_bind_double(stmt, i, *value);
  } else {
    sqlite3_bind_int(stmt, i, *value);
  }
}

// Formats a value by the type it is stored with, not by the declared column type. Text is put in
// quotes, so the string 'NULL' differs from a real NULL.
std::string shown(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
      return "NULL";
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: {
      char text[32];
      // %g keeps six significant digits, so 1234567.0 appears as 1.23457e+06.
      std::snprintf(text, sizeof text, "%g", sqlite3_column_double(stmt, i));
      return text;
    }
    default:
      return "'" + column_text(stmt, i) + "'";
  }
}

}  // namespace

// Lays out header, records and tail one after another. With the smallest header of 100 bytes and
// one record with a 6-byte text, the record takes 102 bytes, the tail begins at 202, and without a
// tail the total is 202.
std::vector<unsigned char> make_descriptor(const std::vector<MappingRecord>& records,
                                           const std::vector<unsigned char>& tail,
                                           std::size_t head_size) {
  // Raises a smaller size so that the header fields written at the end fit.
  if (head_size < kCountAt + 4) head_size = kCountAt + 4;
  std::vector<unsigned char> bytes(head_size);
  // Header bytes that are not overwritten below keep this repeating pattern.
  for (std::size_t i = 0; i < head_size; ++i) bytes[i] = static_cast<unsigned char>(0xA0 + i % 16);
  for (const MappingRecord& record : records) {
    std::vector<unsigned char> r(kRecordFixed + record.text.size(), 0);
    put32(r, 0, static_cast<uint32_t>(r.size()));
    std::memcpy(r.data() + 4, &record.function_id, 4);
    put32(r, 8, static_cast<uint32_t>(record.text.size()));
    // Longer names are cut to 18 bytes; shorter ones are followed by the zeros the record was
    // filled with.
    std::memcpy(r.data() + kRecordNameAt, record.name.data(),
                std::min(record.name.size(), kRecordNameSize));
    std::memcpy(r.data() + kRecordFixed, record.text.data(), record.text.size());
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  const std::size_t tail_at = bytes.size();
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  // The header is completed last, because the total length and the tail offset are known only once
  // everything has been appended.
  put32(bytes, kTotalLengthAt, static_cast<uint32_t>(bytes.size()));
  put32(bytes, kTailOffsetAt, static_cast<uint32_t>(tail_at));
  put32(bytes, kFirstRecordAt, static_cast<uint32_t>(head_size));
  put32(bytes, kCountAt, static_cast<uint32_t>(records.size()));
  return bytes;
}

// Reads the records back, checking lengths against the buffer before using them. One malformed
// record makes the whole result empty, so callers do not get a partial list.
std::vector<MappingRecord> descriptor_records(const std::vector<unsigned char>& descriptor) {
  std::vector<MappingRecord> records;
  if (descriptor.size() < kCountAt + 4) return records;
  // The smaller of the stated and the actual size is the limit, so a header that claims too much
  // cannot lead past the buffer.
  const std::size_t total = std::min<std::size_t>(get32(descriptor, kTotalLengthAt), descriptor.size());
  std::size_t at = get32(descriptor, kFirstRecordAt);
  // Taken as signed, so a count with the top bit set is negative and the loop does not run.
  const auto count = static_cast<int32_t>(get32(descriptor, kCountAt));
  for (int32_t i = 0; i < count; ++i) {
    if (at + kRecordFixed > total) return {};
    const uint32_t length = get32(descriptor, at);
    const uint32_t text_length = get32(descriptor, at + 8);
    // The record must cover its fixed part, end within the limit and have room for its text:
    // length 102 allows a text of up to 6 bytes. The minimum of 96 also makes the position advance
    // on each pass.
    if (length < kRecordFixed || at + length > total || kRecordFixed + text_length > length) return {};
    MappingRecord record;
    const char* name = reinterpret_cast<const char*>(descriptor.data() + at + kRecordNameAt);
    // Stops at the first zero or after 18 bytes, since a full field has no terminator.
    record.name.assign(name, strnlen(name, kRecordNameSize));
    std::memcpy(&record.function_id, descriptor.data() + at + 4, 4);
    record.text.assign(reinterpret_cast<const char*>(descriptor.data() + at + kRecordFixed),
                       text_length);
    records.push_back(record);
    at += length;
  }
  return records;
}

// Returns true only if everything was committed; otherwise the new file is removed and the first
// error is given to the caller, if error is not null.
bool create_database(const std::string& folder, const std::string& name,
                     const std::vector<Server>& servers,
                     const std::vector<FunctionMapping>& mappings, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  const std::string path = path_of(folder, name);
  struct stat info {};
  // lstat does not follow links, so even a dangling symbolic link counts as existing and is left
  // alone.
  if (lstat(path.c_str(), &info) == 0) return fail(path + " exists already");
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return fail("cannot create " + path);
  }
  std::string why;
  // Remembers just the first error, as later ones tend to follow from it. SQLITE_DONE is accepted
  // because it is the normal result of stepping an insert.
  auto check = [&](int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && why.empty()) why = sqlite3_errmsg(db);
  };
  check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
  check(sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr));
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO SYSSERVERS VALUES(?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                           nullptr));
  for (const Server& s : servers) {
    sqlite3_bind_text(insert, 1, s.server.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, s.type.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, s.version.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, s.protocol.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 5, s.packed_desc.data(), static_cast<int>(s.packed_desc.size()),
                      SQLITE_TRANSIENT);
    // Parameter numbers follow the column order of the table, because the insert names no columns;
    // a change to the schema must be matched here.
    bind_optional(insert, 6, s.commrate);
    bind_optional(insert, 7, s.cpuratio);
    bind_optional(insert, 8, s.dbname);
    bind_optional(insert, 9, s.ioratio);
    sqlite3_bind_text(insert, 10, s.node.c_str(), -1, SQLITE_TRANSIENT);
    bind_optional(insert, 11, s.remarks);
    check(sqlite3_step(insert));
    // A statement must be reset before it can take the next row's values. An error from the step
    // has already been recorded above.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  // DEFINER, USER_DEFINED and CREATE_TIME are literals, so the parameter numbers differ from the
  // column positions: parameter 4 is FUNCTION_ID. Columns not named here stay NULL.
  check(sqlite3_prepare_v2(db,
                           "INSERT INTO SYSSERVERFUNCTIONS(FUNCTION_MAPPING, FUNCSCHEMA, FUNCNAME,"
                           " DEFINER, FUNCTION_ID, SERVER_TYPE, REMOTE_FUNCNAME, USER_DEFINED,"
                           " CREATE_TIME) VALUES(?,?,?,'SYSKZR',?,?,?,'N','2000-01-01-00.00.00.000000')",
                           -1, &insert, nullptr));
  for (const FunctionMapping& m : mappings) {
    sqlite3_bind_text(insert, 1, m.function_mapping.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, m.funcschema.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, m.funcname.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 4, m.function_id);
    sqlite3_bind_text(insert, 5, m.server_type.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 6, m.remote_funcname.c_str(), -1, SQLITE_TRANSIENT);
    check(sqlite3_step(insert));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  // The choice is made before the call, so a failing COMMIT still sets the error and leads to the
  // removal below.
  check(sqlite3_exec(db, why.empty() ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr));
  sqlite3_close(db);
  if (!why.empty()) {
    std::remove(path.c_str());
    return fail(why);
  }
  return true;
}

// Returns the servers sorted by name. A file that cannot be opened or lacks the table gives an
// empty list, which looks the same as a table without rows.
std::vector<Server> read_servers(const std::string& folder, const std::string& name) {
  std::vector<Server> servers;
  sqlite3* db = open_existing(folder, name);
  if (db == nullptr) return servers;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT SERVER, TYPE, VERSION, PROTOCOL, PACKED_DESC, COMMRATE, CPURATIO,"
                     " DBNAME, IORATIO, NODE, REMARKS FROM SYSSERVERS ORDER BY SERVER",
                     -1, &stmt, nullptr);
  while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
    Server s;
    s.server = column_text(stmt, 0);
    s.type = column_text(stmt, 1);
    s.version = column_text(stmt, 2);
    s.protocol = column_text(stmt, 3);
    const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 4));
    s.packed_desc.assign(blob, blob + sqlite3_column_bytes(stmt, 4));
    // SQLite returns 0 for a NULL number, so the type is tested before the value is read to tell
    // NULL from a stored 0.
    auto null = [stmt](int i) { return sqlite3_column_type(stmt, i) == SQLITE_NULL; };
    s.commrate = null(5) ? std::nullopt : std::optional<int32_t>(sqlite3_column_int(stmt, 5));
    s.cpuratio = null(6) ? std::nullopt : std::optional<double>(sqlite3_column_double(stmt, 6));
    s.dbname = null(7) ? std::nullopt : std::optional<std::string>(column_text(stmt, 7));
    s.ioratio = null(8) ? std::nullopt : std::optional<double>(sqlite3_column_double(stmt, 8));
    s.node = column_text(stmt, 9);
    s.remarks = null(10) ? std::nullopt : std::optional<std::string>(column_text(stmt, 10));
    servers.push_back(s);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return servers;
}

// Gives the mapping names in sorted order, and an empty list if the database cannot be read.
std::vector<std::string> read_mapping_names(const std::string& folder, const std::string& name) {
  std::vector<std::string> names;
  sqlite3* db = open_existing(folder, name);
  if (db == nullptr) return names;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT FUNCTION_MAPPING FROM SYSSERVERFUNCTIONS ORDER BY 1", -1, &stmt,
                     nullptr);
  while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) names.push_back(column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return names;
}

// Writes each table name on its own line, then one indented line per row with NAME=value pairs.
// Sorting by the first column, the primary key, keeps the output stable whatever the insertion
// order.
std::string dump_database(const std::string& folder, const std::string& name) {
  std::ostringstream out;
  sqlite3* db = open_existing(folder, name);
  if (db == nullptr) return "cannot open " + path_of(folder, name) + "\n";
  for (const char* table : {"SYSSERVERS", "SYSSERVERFUNCTIONS"}) {
    out << table << "\n";
    sqlite3_stmt* stmt = nullptr;
    const std::string query = std::string("SELECT * FROM ") + table + " ORDER BY 1";
    sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr);
    while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
      out << " ";
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        out << " " << sqlite3_column_name(stmt, i) << "=";
        if (sqlite3_column_type(stmt, i) == SQLITE_BLOB) {
          const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
          const std::vector<unsigned char> bytes(blob, blob + sqlite3_column_bytes(stmt, i));
          out << "<" << bytes.size() << " bytes:";
          // A blob that cannot be parsed as a descriptor yields no records, so only its size is
          // shown.
          for (const MappingRecord& r : descriptor_records(bytes)) {
            out << " " << r.name << "(" << r.function_id << "," << r.text << ")";
          }
          out << ">";
        } else {
          out << shown(stmt, i);
        }
      }
      out << "\n";
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out.str();
}

// Reads one item per line, skipping blank lines and those whose first word begins with #. It
// appends to the two vectors and stops at the first bad line, leaving the items from earlier lines
// in them.
bool parse_spec(const std::string& text, std::vector<Server>& servers,
                std::vector<FunctionMapping>& mappings, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Skipped lines are counted too, so error messages match the line numbers of the text.
    ++number;
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    if (kind == "server") {
      Server s;
      std::string version;
      if (!(words >> s.server >> s.type >> version)) {
        if (error != nullptr) *error = "line " + std::to_string(number) + ": server NAME TYPE VERSION";
        return false;
      }
      // Words are split at blanks, so an empty version cannot be written directly and a dash
      // stands for it.
      s.version = version == "-" ? "" : version;
      std::vector<MappingRecord> records;
      // The remaining words are record names: "server S1 T1 - F1 F2" gives an empty version and
      // two records, both with function id 0 and the same text.
      for (std::string record; words >> record;) records.push_back({record, 0, "X(:1P)"});
      s.packed_desc = make_descriptor(records);
      servers.push_back(s);
    } else if (kind == "mapping") {
      FunctionMapping m;
      if (!(words >> m.function_mapping)) {
        if (error != nullptr) *error = "line " + std::to_string(number) + ": mapping NAME";
        return false;
      }
      // The server type is optional; without it the field stays empty. Further words on the line
      // are ignored.
      words >> m.server_type;
      mappings.push_back(m);
    } else {
      if (error != nullptr) *error = "line " + std::to_string(number) + ": unknown kind " + kind;
      return false;
    }
  }
  return true;
}

}  // namespace zel::fixture
