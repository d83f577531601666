/*
 * Supplies the fixed type and word lists and works out an SQL type from a native type and a
 * length. Each list is a local static, built on the first call and returned by reference, so
 * callers share one copy. glbl_SetDefaultSqlDatatype finds the entry for a native type and passes
 * templates on to glbl_FillSqlTypeLength, which puts numbers in place of the n. A text that cannot
 * be completed comes back unchanged, so an n left in the result means that no size was worked out.
 */
#include "mapper/datatypes/data_types.h"

#include <algorithm>
#include <cctype>

#include "mapper/edition.h"

namespace {

// Removes blanks only, not tabs; a text of nothing but blanks becomes empty.
std::string TrimRight(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

bool EndsWith(const std::string& text, std::string_view tail) {
  // The size is tested first because the subtraction would wrap around for a text shorter than the
  // tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::string& text, std::string_view head) {
  return text.compare(0, head.size(), head) == 0;
}

// The length as a whole number, read like a typed number: leading blanks, an
// optional sign, then digits up to the first other character; 0 when there are none.
long LengthValue(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  // The index moves past the sign only when there is one: "-5" gives -5, and "12abc" gives 12.
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000L) break;  // far beyond any column length
  }
  return negative ? -value : value;
}

}  // namespace

const std::vector<std::string>& g_CatalogTypes() {
  static const std::vector<std::string> restricted = {"HSK", "KSRF"};
  static const std::vector<std::string> full = {"IDMS", "HSK",        "M204",     "RMS",
                                                "S2K",  "SEQUENTIAL", "KSRF",     "RB/K NEP",
                                                "KSRF NEP", "SEQUENTIAL NEP"};
  return edition::kFull ? full : restricted;
}

const std::vector<NativeType>& g_NativeTypes() {
  static const std::vector<NativeType> types = {
      {"Character", "C"},   {"Packed Decimal", "P"}, {"Unsigned Packed Decimal", "UP"},
      {"Double Word", "D"}, {"Half Word", "H"},      {"Full Word", "F"},
      {"Variable Length Character", "V"}, {"Zoned Decimal", "Z"}};
  return types;
}

const std::vector<std::string>& g_SqlTypes() {
  static const std::vector<std::string> types = {
      "CHAR(n)",         "DECIMAL(n[,n])", "FLOAT(n)", "GRAPHIC(n)", "INTEGER", "LONG VARCHAR",
      "LONG VARGRAPHIC", "SMALLINT",       "VARCHAR(n)", "VARGRAPHIC(n)"};
  return types;
}

const std::vector<std::string>& g_ReservedWords() {
  static const std::vector<std::string> words = {
      "ALTER",       "BEGIN",    "CHECKPOINT", "CLOSE",      "COMMENT",        "COMMIT",
      "CONFIGURE",   "CONNECT",  "CREATE",     "DATA",       "DBSPACE",        "DECLARE",
      "DELETE",      "DESCRIBE", "DISCONNECT", "DROP",       "END",            "EXECUTE",
      "EXIT",        "EXPLAIN",  "FETCH",      "FROM",       "GET",            "GRANT",
      "HELP",        "INCLUDE",  "INDEX",      "INPUT",      "INSERT",         "NULL",
      "OPEN",        "OPTION",   "OUTPUT",     "PARAMETERS", "PREPARE",        "PUT",
      "READ",        "REVOKE",   "ROLLBACK",   "SELECT",     "SET",            "STATEMENT",
      "SUBTRANSACTION", "SYSTEM", "TABLE",     "TRANSACTION", "UNION",         "UPDATE",
      "VALIDATE",    "VARIABLE", "DataCatalog", "WHENEVER"};
  return words;
}

bool glbl_IsReservedWord(std::string_view name) {
  const auto& words = g_ReservedWords();
  return std::find(words.begin(), words.end(), name) != words.end();
}

std::vector<std::string> SqlTypesForEditor(bool withGraphic) {
  std::vector<std::string> types;
  // The search also matches VARGRAPHIC(n) and LONG VARGRAPHIC, so the ten types shrink to seven.
  for (const auto& type : g_SqlTypes())
    if (withGraphic || type.find("GRAPHIC") == std::string::npos) types.push_back(type);
  return types;
}

std::string glbl_SetDefaultSqlDatatype(const std::string& nativeType, const std::string& lengthText,
                                       const std::string& currentSqlType) {
  struct Default {
    const char* native;
    const char* sqlType;
    // True when sqlType still has an n to fill in; the other entries are complete and ignore the
    // length.
    bool template_;
  };
  static const Default defaults[] = {
      {"Character", "CHAR(n)", true},
      {"Packed Decimal", "DECIMAL(n[,n])", true},
      {"Unsigned Packed Decimal", "DECIMAL(n[,n])", true},
      {"Double Word", "FLOAT(53)", false},
      {"Full Word", "INTEGER", false},
      {"Half Word", "SMALLINT", false},
      {"Variable Length Character", "VARCHAR(n)", true},
      {"Zoned Decimal", "DECIMAL(n[,n])", true},
  };
  // Trimmed for the comparison only. The untrimmed text is passed on below, where
  // glbl_FillSqlTypeLength trims it again.
  const std::string native = TrimRight(nativeType);
  for (const auto& entry : defaults) {
    if (native != entry.native) continue;
    return entry.template_ ? glbl_FillSqlTypeLength(entry.sqlType, lengthText, nativeType)
                           : std::string(entry.sqlType);
  }
  return currentSqlType;
}

std::string glbl_FillSqlTypeLength(const std::string& sqlType, const std::string& lengthText,
                                   const std::string& nativeType) {
  if (lengthText.empty()) return sqlType;
  const long length = LengthValue(lengthText);
  if (EndsWith(sqlType, "(n)")) {
    // Cuts off "n)" and keeps the open bracket: CHAR(n) with length 10 becomes "CHAR(", then
    // CHAR(10).
    const std::string head = sqlType.substr(0, sqlType.size() - 2);
    // FLOAT has just two outcomes: length 8 gives FLOAT(53), while 4 or less gives FLOAT(21), even
    // for 0, because this returns before the size check.
    if (StartsWith(sqlType, "FLOAT")) return head + (length > 4 ? "53)" : "21)");
    long size = length;
    // The size is smaller than the length for varying types: length 12 gives VARCHAR(10) or
    // VARGRAPHIC(11). A VARCHAR of length 2 would come to 0, so its template stays as it is.
    if (StartsWith(sqlType, "VARCHAR"))
      size = length - 2;
    else if (StartsWith(sqlType, "VARGRAPHIC"))
      size = length - 1;
    if (size < 1) return sqlType;
    return head + std::to_string(size) + ")";
  }
  if (EndsWith(sqlType, "(n[,n])")) {
    // Zoned decimals hold one digit per byte. Packed ones hold two, less the half byte for the
    // sign, and unsigned packed uses the same formula. Length 5 gives a precision of 5 for zoned
    // and 9 for packed; length 0 gives 0 or -1 and leaves the template alone.
    const long precision = TrimRight(nativeType) == "Zoned Decimal" ? length : 2 * length - 1;
    if (precision < 1) return sqlType;
    // Two decimal places are given only from precision 3 up, so the scale stays below the
    // precision: packed length 5 gives DECIMAL(9,2) and length 1 gives DECIMAL(1,0).
    return "DECIMAL(" + std::to_string(precision) + (precision > 2 ? ",2)" : ",0)");
  }
  return sqlType;
}

int glbl_GetMaxColumnCount() { return 32767; }
