// Package bind: reads a bind file, checks it, compiles its static cursor
// sections against the connected database and registers the package for the
// connection, writing what it did to the message file.
//
// Bind file (text, one item a line):
//   ZELBIND 1
//   PACKAGE <name>
//   CREATOR <name>
//   TOKEN <16 hexadecimal characters>
//   SECTION <n> DYNAMIC | DYNAMIC_CURSOR | CURSOR <schema>.<table> <col>,<col>...
//   END
#include "platform/zel/zel_client.h"
#include "platform/zel/zel_fault_hook.h"
#include "platform/zel/zel_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zel::internal {
namespace {

// Limit for schema, table and column names. Package and creator names are held to 8 instead, the
// width of their fields in the program-ID record.
constexpr std::size_t kMaxIdentifier = 128;

// Lower-case hexadecimal digits are refused. The cast is needed because isdigit is undefined for a
// negative char.
bool is_token(const std::string& text) {
  if (text.size() != 16) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) return false;
  }
  return true;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields nothing behind a final separator, so "A,B," would pass for "A,B". The empty
  // part added here makes the name check see the missing column.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// Escapes nothing inside the name, so a name has to pass is_ordinary_name first, as parse_section
// sees to.
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Parses one SECTION line's words behind "SECTION"; false when malformed.
bool parse_section(std::istringstream& words, uint16_t& number, Section& section) {
  long value = 0;
  std::string kind;
  // The range is checked on the long, before narrowing: 70000 would otherwise turn into section
  // 4464.
  if (!(words >> value >> kind) || value < 1 || value > 32767) return false;
  number = static_cast<uint16_t>(value);
  if (kind == "DYNAMIC" || kind == "DYNAMIC_CURSOR") {
    section.kind = kind == "DYNAMIC" ? Section::Kind::kDynamic : Section::Kind::kDynamicCursor;
    std::string extra;
    return !(words >> extra);
  }
  if (kind != "CURSOR") return false;
  std::string table;
  std::string column_list;
  std::string extra;
  // Exactly two words may follow CURSOR, so a blank inside the column list ("A, B") makes the line
  // malformed.
  if (!(words >> table >> column_list) || (words >> extra)) return false;
  const std::vector<std::string> table_parts = split(table, '.');
  // Exactly one dot is required: "T" gives one part and "A.B.C" three, and both are refused.
  if (table_parts.size() != 2) return false;
  for (const std::string& part : table_parts) {
    if (!is_ordinary_name(part, kMaxIdentifier)) return false;
  }
  const std::vector<std::string> columns = split(column_list, ',');
  // The text is put together from checked names only: "S.T A,B" becomes SELECT "A", "B" FROM
  // "S"."T".
  std::string select = "SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!is_ordinary_name(columns[i], kMaxIdentifier)) return false;
    select += (i == 0 ? "" : ", ") + quoted(columns[i]);
  }
  select += " FROM " + quoted(table_parts[0]) + "." + quoted(table_parts[1]);
  section.kind = Section::Kind::kCursor;
  section.select_text = select;
  return true;
}

// Reads the bind file; false with a reason when it is not a valid one.
bool read_bind_file(std::istream& in, Package& package, std::string& reason) {
  std::string line;
  // Drops a carriage return at the line end, so files with CRLF and with LF line ends read alike.
  auto next = [&](std::string& out) {
    if (!std::getline(in, out)) return false;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return true;
  };
  if (!next(line) || line != "ZELBIND 1") {
    reason = "not a bind file";
    return false;
  }
  // The two arrays run in step and fix the order of the three lines. Each key ends in one blank
  // and the rest of the line is taken as it stands, so a second blank would become part of the
  // value.
  const char* const keys[] = {"PACKAGE ", "CREATOR ", "TOKEN "};
  std::string* const values[] = {&package.name, &package.creator, &package.token};
  for (int i = 0; i < 3; ++i) {
    if (!next(line) || !line.starts_with(keys[i])) {
      reason = std::string("expected ") + keys[i];
      return false;
    }
    *values[i] = line.substr(std::string(keys[i]).size());
  }
  if (!is_ordinary_name(package.name, 8) || !is_ordinary_name(package.creator, 8) ||
      !is_token(package.token)) {
    reason = "package name, creator or consistency token not valid";
    return false;
  }
  while (next(line)) {
    if (line == "END") {
      std::string rest;
      // Even an empty line behind END counts as text. The newline that ends the END line itself
      // does not, since getline finds nothing after it.
      if (next(rest)) {
        reason = "text after END";
        return false;
      }
      return true;
    }
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    uint16_t number = 0;
    Section section;
    if (keyword != "SECTION" || !parse_section(words, number, section)) {
      reason = "section not valid: " + line;
      return false;
    }
    // emplace keeps the first entry and reports false for a number already present, so a later
    // section cannot silently replace an earlier one.
    if (!package.sections.emplace(number, section).second) {
      reason = "section " + std::to_string(number) + " given twice";
      return false;
    }
  }
  // Reached when the lines run out before END, which is how a file cut short is noticed.
  reason = "END missing";
  return false;
}

// Opens the message file for writing without following a symbolic link and
// only when it is (or becomes) a regular file; -1 when it cannot.
int open_message_file(const char* path) {
  // O_TRUNC is left out on purpose, since nothing may be emptied before the file type is known.
  // O_NONBLOCK keeps the open from waiting for a reader when the path is a FIFO.
  const int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat info {};
  // ftruncate stands last in the chain, so a file that is not regular is closed with its content
  // untouched.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ftruncate(fd, 0) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Continues after a partial write and gives up quietly on an error; the bind's outcome does not
// depend on the messages being complete.
void write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace
}  // namespace zel::internal

using namespace zel::internal;

int sqlabndx(const char* bind_file, const char* msg_file, sqlopt* options, sqlca* ca) {
  if (ca == nullptr) return zel::kInvalidRequest;
  clear_sqlca(ca);
  // The two fault points imitate the two ways a bind fails: kBindReturn puts the code in both the
  // return value and the SQLCA, kBindSqlcode returns 0 and leaves the code in the SQLCA alone.
  if (const int32_t fault = injected_fault(zel::FaultPoint::kBindReturn)) {
    set_outcome(ca, fault, "sqlabndx");
    return fault;
  }
  if (const int32_t fault = injected_fault(zel::FaultPoint::kBindSqlcode)) {
    set_outcome(ca, fault, "sqlabndx");
    return 0;
  }
  // No bind option is known here, so none may be in use.
  if (bind_file == nullptr || msg_file == nullptr ||
      (options != nullptr && options->header.used != 0)) {
    set_outcome(ca, zel::kInvalidRequest, "sqlabndx", "bind arguments not valid");
    return zel::kInvalidRequest;
  }
  // Opened before the bind file is read, so that faults in that file can be reported in it.
  const int fd = open_message_file(msg_file);
  if (fd < 0) {
    set_outcome(ca, zel::kMessageFileError, "sqlabndx", "message file cannot be written");
    return zel::kMessageFileError;
  }
  std::string messages;
  // The exits below all go through here, once each, because it closes fd. rc tells whether the
  // files were usable, code is what the SQLCA carries; a compile error has rc 0 and a negative
  // code.
  const auto finish = [&](int rc, int32_t code, const std::string& text) {
    messages += text + "\n";
    write_all(fd, messages);
    close(fd);
    set_outcome(ca, code, "sqlabndx", text.c_str());
    return rc;
  };

  std::ifstream in(bind_file, std::ios::binary);
  if (!in) {
    return finish(zel::kBindFileError, zel::kBindFileError,
                  std::string(bind_file) + ": the bind file cannot be opened.");
  }
  Package package;
  std::string reason;
  if (!read_bind_file(in, package, reason)) {
    return finish(zel::kBindFileError, zel::kBindFileError,
                  std::string(bind_file) + ": " + reason + ".");
  }
  messages += "Binding package " + package.creator + "." + package.name + ", consistency token " +
              package.token + ".\n";

  Session& s = session();
  // Tested only after the file was read, so a faulty bind file gives kBindFileError even without a
  // connection.
  if (s.db == nullptr) return finish(0, zel::kNoConnection, "No connection to a database.");

  for (auto& [number, section] : package.sections) {
    // Dynamic sections have no text yet; theirs arrives with a later statement call.
    if (section.kind != Section::Kind::kCursor) continue;
    const int rc = sqlite3_prepare_v2(s.db, section.select_text.c_str(), -1, &section.stmt, nullptr);
    if (rc != SQLITE_OK) {
      // Code and message are taken before the statements are finalized, while the connection still
      // holds this error.
      const int32_t code = map_engine_error(s.db, rc);
      const std::string text = "Section " + std::to_string(number) + ": " + sqlite3_errmsg(s.db) +
                               " (sqlcode " + std::to_string(code) + ").";
      // Releases what was compiled before the failing section; sqlite3_finalize does nothing on a
      // null statement. The session's earlier package has not been touched at this point.
      for (auto& [n, compiled] : package.sections) sqlite3_finalize(compiled.stmt);
      return finish(0, code, text + "\nThe package was not bound.");
    }
  }
  // Only now, with the cursor sections all compiled, does the old package give way. The move hands
  // the compiled statements to the session, so the message below has to read s.package, no longer
  // package.
  drop_package();
  s.package = std::move(package);
  s.bound = true;
  return finish(0, 0, "Bind completed: " + std::to_string(s.package.sections.size()) +
                          " sections of package " + s.package.name + ".");
}
