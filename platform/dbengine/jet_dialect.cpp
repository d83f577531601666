/*
 * Rewrites the few Jet definition statements that SQLite would not accept or would understand
 * differently, and maps Jet type names to SQLite column types. A statement is trimmed, sorted out
 * by its first word and then matched as a whole against one pattern per form; without a match the
 * trimmed text goes back as it is. Index names are unique per database in SQLite, so the table's
 * name is put before them, and the same naming rule is undone when indexes are listed. The
 * patterns share one identifier expression with a single capture group, and the group numbers used
 * by the callers depend on that.
 */
#include "platform/dbengine/jet_dialect.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace db {
namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char above 127 can have.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Trims again after each semicolon, so "x ; ;" ends as "x". A semicolon inside a string literal is
// not at the end of the text and stays.
std::string WithoutTrailingSemicolons(const std::string& sql) {
  std::string text = Trim(sql);
  while (!text.empty() && text.back() == ';') text = Trim(text.substr(0, text.size() - 1));
  return text;
}

// The statement's first word in capitals.
std::string FirstWord(const std::string& text) { return Upper(text.substr(0, text.find_first_of(" \t\r\n"))); }

// An identifier: a plain word, [bracketed] or "quoted".
constexpr const char* kIdent = R"((\[[^\]]+\]|"(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*))";

// Group 1 is the index and group 2 the table, both still quoted as written. The regex is a
// function static, so it is built once, on first use.
const std::regex& DropIndexOnPattern() {
  static const std::regex re(std::string(R"(^DROP\s+INDEX\s+)") + kIdent + R"(\s+ON\s+)" + kIdent + R"(\s*$)",
                             std::regex::icase);
  return re;
}

// Groups: 1 UNIQUE if present, 2 index, 3 table, 4 all that follows. The rest is matched with
// [\s\S] because a dot would stop at a line break.
const std::regex& CreateIndexOn() {
  static const std::regex re(std::string(R"(^CREATE\s+(UNIQUE\s+)?INDEX\s+)") + kIdent + R"(\s+ON\s+)" +
                                 kIdent + R"(([\s\S]*)$)",
                             std::regex::icase);
  return re;
}

const std::regex& AlterAddColumn() {
  // type name, optional (width), then whatever follows (constraints).
  static const std::regex re(std::string(R"(^ALTER\s+TABLE\s+)") + kIdent + R"(\s+ADD\s+(?:COLUMN\s+)?)" +
                                 kIdent + R"(\s+([A-Za-z]+)\s*(?:\(\s*([0-9]+)\s*\))?([\s\S]*)$)",
                             std::regex::icase);
  return re;
}

// Group 1 is the table and group 2 the column; the word COLUMN may be missing.
const std::regex& AlterDropColumn() {
  static const std::regex re(std::string(R"(^ALTER\s+TABLE\s+)") + kIdent + R"(\s+DROP\s+(?:COLUMN\s+)?)" +
                                 kIdent + R"(\s*$)",
                             std::regex::icase);
  return re;
}

}  // namespace

// The name must come in without quoting, as every double quote in it is doubled: a"b becomes
// "a""b".
std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string UnquoteIdentifier(const std::string& name) {
  // At least two characters are needed, so that a lone quote or bracket is not taken for both ends
  // of a pair.
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') return name.substr(1, name.size() - 2);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    std::string inner;
    // Runs between the outer quotes. Of each doubled quote the first is copied and the second
    // skipped, so "a""b" gives a"b.
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
      inner += name[i];
      if (name[i] == '"' && name[i + 1] == '"') ++i;
    }
    return inner;
  }
  return name;
}

// The type name matches in either case. Width matters for text and for unknown names only; the
// number types drop it. Zero or less means no width was given.
std::string SqliteTypeOfJet(const std::string& jetType, int width) {
  const std::string type = Upper(jetType);
  if (type == "TEXT" || type == "CHAR" || type == "VARCHAR" || type == "STRING" || type == "ALPHANUMERIC") {
    // Jet's text without a width holds 255 characters.
    return "Text(" + std::to_string(width > 0 ? width : 255) + ") COLLATE NOCASE";
  }
  if (type == "MEMO" || type == "LONGTEXT" || type == "LONGCHAR" || type == "NOTE") return "TEXT COLLATE NOCASE";
  if (type == "LONG" || type == "INTEGER" || type == "INT" || type == "SHORT" || type == "SMALLINT" ||
      type == "BYTE" || type == "COUNTER" || type == "AUTOINCREMENT") {
    return "INTEGER";
  }
  // NUMERIC keeps whole values whole ("5", not "5.0") and decimals as they are.
  if (type == "NUMBER" || type == "DOUBLE" || type == "FLOAT" || type == "SINGLE" || type == "REAL" ||
      type == "CURRENCY" || type == "MONEY" || type == "NUMERIC" || type == "DECIMAL") {
    return "NUMERIC";
  }
  // An unknown type keeps its spelling and gets its width back, so ("Binary", 50) gives
  // "Binary(50)".
  return width > 0 ? jetType + "(" + std::to_string(width) + ")" : jetType;
}

std::string SqliteTypeOf(const FieldDef& field) {
  switch (field.type) {
    case FieldType::Long: return "INTEGER";
    // Goes through the Jet mapping, so a Text field with width 0 becomes Text(255).
    case FieldType::Text: return SqliteTypeOfJet("Text", field.width);
    case FieldType::Memo: return "TEXT COLLATE NOCASE";
    case FieldType::Number: return "NUMERIC";
  }
  return "TEXT";
}

// Both parts lose their quoting before they are joined: [DBase] and DBType give DBase_DBType. The
// result has to be quoted again for use in SQL.
std::string IndexNameInFile(const std::string& table, const std::string& index) {
  return UnquoteIdentifier(table) + "_" + UnquoteIdentifier(index);
}

namespace {
// Only ASCII letters fold, as in SQLite's NOCASE.
int FoldAscii(char c) {
  // As unsigned values, bytes above 127 stay positive and sort after all ASCII characters.
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? u - 'A' + 'a' : u;
}
}  // namespace

// Returns -1, 0 or 1. The first byte that differs after folding decides; if there is none, the
// shorter text comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = FoldAscii(a[i]);
    const int cb = FoldAscii(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::optional<DropIndexOn> ParseDropIndexOn(const std::string& sql) {
  const std::string text = WithoutTrailingSemicolons(sql);
  if (FirstWord(text) != "DROP") return std::nullopt;
  std::smatch m;
  // The whole text must match, so a DROP INDEX without ON gives nullopt.
  if (!std::regex_match(text, m, DropIndexOnPattern())) return std::nullopt;
  return DropIndexOn{UnquoteIdentifier(m[1].str()), UnquoteIdentifier(m[2].str())};
}

std::string IndexNameOfTable(const std::string& table, const std::string& nameInFile) {
  const std::string prefix = table + "_";
  // The name must be longer than the prefix, so a result is never empty. The prefix matches in
  // either case: for table DBase, "dbase_DBType" gives "DBType".
  if (nameInFile.size() > prefix.size() &&
      CompareNoCase(std::string_view(nameInFile).substr(0, prefix.size()), prefix) == 0) {
    return nameInFile.substr(prefix.size());
  }
  return nameInFile;
}

std::string TranslateJetSql(const std::string& sql) {
  const std::string text = WithoutTrailingSemicolons(sql);

  // Only definition statements have Jet forms; the common statements skip the
  // pattern matching.
  const std::string head = FirstWord(text);
  if (head != "DROP" && head != "CREATE" && head != "ALTER") return text;

  std::smatch m;
  if (std::regex_match(text, m, DropIndexOnPattern())) {
    return "DROP INDEX " + QuoteIdentifier(IndexNameInFile(m[2].str(), m[1].str()));
  }
  if (std::regex_match(text, m, CreateIndexOn())) {
    // The table is written after ON with its own quoting, while the index name is built from the
    // bare names and quoted anew.
    return std::string("CREATE ") + (m[1].matched ? "UNIQUE " : "") + "INDEX " +
           QuoteIdentifier(IndexNameInFile(m[3].str(), m[2].str())) + " ON " + m[3].str() + m[4].str();
  }
  if (std::regex_match(text, m, AlterAddColumn())) {
    // Jet text holds at most 255 characters; longer widths are kept as written.
    const std::string digits = m[4].str();
    // More than six digits are capped at 999999, which keeps std::stoi within range. A missing
    // width becomes 0, which for text later means 255.
    const int width = digits.empty() ? 0 : (digits.size() > 6 ? 999999 : std::stoi(digits));
    const std::string rest = Trim(m[5].str());
    // What followed the type, such as NOT NULL, is kept after the new type.
    return "ALTER TABLE " + m[1].str() + " ADD COLUMN " + m[2].str() + " " + SqliteTypeOfJet(m[3].str(), width) +
           (rest.empty() ? "" : " " + rest);
  }
  if (std::regex_match(text, m, AlterDropColumn())) {
    return "ALTER TABLE " + m[1].str() + " DROP COLUMN " + m[2].str();
  }
  return text;
}

}  // namespace db
