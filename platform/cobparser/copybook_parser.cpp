/*
 * Turns the tokens of a copybook into items with one cursor, pos_, that moves only forward.
 * parseCopybook splits the text, detects its format, tokenizes it and runs a single-use
 * EntryParser. Each entry appends an Item and a Clauses at the same index, and a data item is
 * linked into the tree by level number before its clauses are read and takes over its group's
 * usage, sign and sync after them. Lengths and offsets are left to layOutItems, which runs last
 * because it needs the finished tree. The first error throws ParseError, so no partial result is
 * returned.
 */
#include "platform/cobparser/copybook_parser.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_set>

#include "platform/cobparser/field_rec.h"
#include "platform/cobparser/item_layout.h"
#include "platform/cobparser/lexer.h"
#include "platform/cobparser/parse_error.h"

namespace cobparser {

namespace {

constexpr int kMaxOccurs = std::numeric_limits<int16_t>::max();
constexpr size_t kMaxNameLength = 30;

// The cast to unsigned char is needed because std::toupper is undefined for negative char values,
// which bytes above 127 can be.
std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// False for an empty text, so a true result means std::stoi has at least one digit to read; the
// caller still has to limit the length.
bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Words that start or continue a clause: never data names, and the end of a
// list of names (KEY IS ..., INDEXED BY ..., qualifiers).
bool isClauseWord(const std::string& w) {
  // The lookup is exact and the words are upper case, so callers pass a token's key and not its
  // text. Adding a word here also bars it as an item name.
  static const std::unordered_set<std::string> kWords = {
      "PIC", "PICTURE", "USAGE", "IS", "ARE", "DISPLAY", "DISPLAY-1", "COMP", "COMPUTATIONAL", "COMP-1",
      "COMPUTATIONAL-1", "COMP-2", "COMPUTATIONAL-2", "COMP-3", "COMPUTATIONAL-3", "COMP-4", "COMPUTATIONAL-4",
      "COMP-5", "COMPUTATIONAL-5", "BINARY", "PACKED-DECIMAL", "INDEX", "POINTER", "SIGN", "LEADING", "TRAILING",
      "SEPARATE", "SYNC", "SYNCHRONIZED", "JUST", "JUSTIFIED", "BLANK", "GLOBAL", "EXTERNAL", "OCCURS", "TIMES",
      "DEPENDING", "ASCENDING", "DESCENDING", "INDEXED", "REDEFINES", "RENAMES", "VALUE", "VALUES", "THRU",
      "THROUGH"};
  return kWords.count(w) > 0;
}

// An empty result doubles as the test for "not a usage word" in parseDataClauses. COMP, COMP-4,
// COMP-5 and BINARY fold into one value, so later steps cannot tell them apart.
std::optional<Usage> usageOf(const std::string& w) {
  if (w == "DISPLAY") return Usage::Display;
  if (w == "DISPLAY-1") return Usage::Display1;
  if (w == "COMP" || w == "COMPUTATIONAL" || w == "COMP-4" || w == "COMPUTATIONAL-4" || w == "COMP-5" ||
      w == "COMPUTATIONAL-5" || w == "BINARY")
    return Usage::Binary;
  if (w == "COMP-3" || w == "COMPUTATIONAL-3" || w == "PACKED-DECIMAL") return Usage::Packed;
  if (w == "COMP-1" || w == "COMPUTATIONAL-1") return Usage::Comp1;
  if (w == "COMP-2" || w == "COMPUTATIONAL-2") return Usage::Comp2;
  if (w == "INDEX") return Usage::Index;
  if (w == "POINTER") return Usage::Pointer;
  return std::nullopt;
}

// ALL is left out because it is a prefix that needs a literal after it; atLiteral and
// expectLiteral treat it separately.
bool isFigurative(const std::string& w) {
  static const std::unordered_set<std::string> kWords = {
      "ZERO",       "ZEROS",      "ZEROES",    "SPACE",      "SPACES", "HIGH-VALUE", "HIGH-VALUES",
      "LOW-VALUE",  "LOW-VALUES", "QUOTE",     "QUOTES",     "NULL",   "NULLS"};
  return kWords.count(w) > 0;
}

// Accepts an optional sign, digits with at most one point, and an exponent: "+12", "-.5" and
// "1.5E-3" pass, while "E5" fails for want of a digit before the E.
bool isNumericLiteral(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else if ((s[i] == 'E' || s[i] == 'e') && digits > 0) {
      // The exponent ends the scan: only an optional sign and at least one digit may follow, so
      // "1E" and "1E2.5" are refused.
      ++i;
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
      return i < s.size() && isDigits(s.substr(i));
    } else {
      return false;
    }
  }
  return digits > 0;
}

// At least one letter is required, which keeps a number such as 100 from passing as a name.
// Hyphens may stand inside but not at either end.
bool isDataName(std::string_view s) {
  if (s.empty() || s.size() > kMaxNameLength || s.front() == '-' || s.back() == '-') return false;
  bool letter = false;
  for (char c : s) {
    if (std::isalpha(static_cast<unsigned char>(c))) letter = true;
    else if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return letter;
}


// Good for one run, since run() moves the items out. It keeps a reference to the options, which
// must outlive it.
class EntryParser {
 public:
  EntryParser(std::vector<Token> tokens, const ParseOptions& options)
      : tokens_(std::move(tokens)), options_(options) {}

  std::vector<Item> run() {
    while (pos_ < tokens_.size()) {
      const Token& t = tokens_[pos_];
      // A period with no entry before it is passed over, so doubled periods do no harm.
      if (t.kind == Token::Period) {
        ++pos_;
        continue;
      }
      if (t.kind == Token::Literal) throw ParseError(t.line, "expected a level number, found " + quoted(t.text));
      // The reference stays valid after pos_ moves on because tokens_ is not changed once the
      // parser is built; the TITLE test below relies on that.
      const std::string& w = t.key;
      if (w == "COPY" || w == "REPLACE") throw ParseError(t.line, w + " is not supported");
      // These listing directives may stand without a period, so one is taken only when it comes
      // next. Skipping to the next period instead would swallow the following entry.
      if (w == "EJECT" || w == "SKIP1" || w == "SKIP2" || w == "SKIP3" || w == "TITLE") {
        ++pos_;
        if (w == "TITLE" && pos_ < tokens_.size() && tokens_[pos_].kind == Token::Literal) ++pos_;
        if (pos_ < tokens_.size() && tokens_[pos_].kind == Token::Period) ++pos_;
        continue;
      }
      if (w == "FD" || w == "SD") {
        while (pos_ < tokens_.size() && tokens_[pos_].kind != Token::Period) ++pos_;
        // Without a closing period this leaves pos_ one past the end, which the "less than size"
        // tests here and in peek() tolerate.
        ++pos_;
        continue;
      }
      if (!isDigits(w)) throw ParseError(t.line, "expected a level number, found " + quoted(t.text));
      // Only one or two digits reach std::stoi, so it cannot overflow. "1" and "01" both give
      // level 1, while "005" is refused for its length.
      int level = w.size() <= 2 ? std::stoi(w) : 0;
      if (w.size() > 2 || !(isDataLevel(level) || level == 66 || level == 88))
        throw ParseError(t.line, "invalid level number " + quoted(t.text));
      ++pos_;
      parseEntry(level, t.line);
    }
    finish();
    return std::move(items_);
  }

 private:
  // --- tokens ---
  const Token* peek() const { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }
  // The end of the tokens counts as a period, which is why the last entry may lack one.
  bool atEntryEnd() const { return !peek() || peek()->kind == Token::Period; }
  // The kind is tested as well as the key, so a quoted literal is not mistaken for a keyword.
  bool peekWord(const char* w) const {
    const Token* t = peek();
    return t && t->kind == Token::Word && t->key == w;
  }
  // Moves on only on a match. Callers ignore the result for optional words such as IS, ON or
  // TIMES.
  bool accept(const char* w) {
    if (!peekWord(w)) return false;
    ++pos_;
    return true;
  }
  // At the end of the tokens there is no line to read, so the error falls back to the line where
  // the entry began.
  int lineHere() const { return peek() ? peek()->line : entryLine_; }
  [[noreturn]] void fail(const std::string& cause) const { throw ParseError(lineHere(), cause); }
  [[noreturn]] void missing(const std::string& what, const char* after) const {
    if (atEntryEnd()) throw ParseError(lineHere(), what + " is expected after " + after);
    fail(what + " is expected after " + after + ", found " + quoted(peek()->text));
  }

  int expectCount(const char* after) {
    const Token* t = peek();
    if (!t || t->kind != Token::Word || !isDigits(t->text)) missing("a number", after);
    // The length test comes first, so std::stoi sees at most five digits and cannot overflow.
    // 40000 passes that test and is then refused as more than 32767.
    if (t->text.size() > 5 || std::stoi(t->text) > kMaxOccurs)
      fail("OCCURS " + t->text + " is more than " + std::to_string(kMaxOccurs));
    ++pos_;
    return std::stoi(t->text);
  }

  std::string expectName(const char* after) {
    const Token* t = peek();
    if (!t || t->kind != Token::Word || isClauseWord(t->key)) missing("a data name", after);
    if (!isDataName(t->text)) fail("invalid data name " + quoted(t->text));
    ++pos_;
    return t->text;
  }

  // Names up to the next clause word (keys, index names, qualifiers).
  void skipNames(const char* after) {
    int n = 0;
    // The names are neither kept nor looked up. "INDEXED BY IX1 IX2." takes two words and stops at
    // the period.
    while (!atEntryEnd() && peek()->kind == Token::Word && !isClauseWord(peek()->key)) {
      ++pos_;
      ++n;
    }
    if (n == 0) missing("a data name", after);
  }

  // Also the loop condition of parseConditionClauses: a value list ends at the first token that
  // cannot start a literal.
  bool atLiteral() const {
    const Token* t = peek();
    if (!t || t->kind == Token::Period) return false;
    if (t->kind == Token::Literal) return true;
    std::string w = t->key;
    return w == "ALL" || isFigurative(w) || isNumericLiteral(t->text);
  }

  std::string expectLiteral(const char* after) {
    if (!atLiteral()) missing("a literal", after);
    const Token& t = tokens_[pos_++];
    // Quoted literals and numbers come back as written, while a figurative constant comes back as
    // its key, so "spaces" is stored as "SPACES".
    if (t.kind == Token::Literal) return t.text;
    std::string w = t.key;
    if (w == "ALL") {
      const Token* next = peek();
      if (!next || !(next->kind == Token::Literal || (next->kind == Token::Word && isFigurative(next->key))))
        missing("a literal", "ALL");
      ++pos_;
      return "ALL " + (next->kind == Token::Literal ? next->text : next->key);
    }
    return isFigurative(w) ? w : t.text;
  }

  // --- entries ---
  void parseEntry(int level, int line) {
    // Set before anything can fail, because lineHere() falls back on it.
    entryLine_ = line;
    // Tested before the item is added, so a copybook with exactly maxItems items is accepted and
    // the next entry throws on its own line.
    if (items_.size() >= options_.maxItems)
      throw ParseError(line, "more than " + std::to_string(options_.maxItems) + " items");
    Item item;
    item.line = line;
    item.level = level;
    const Token* t = peek();
    // A clause word straight after the level number means the entry has no name: "05 PIC 9."
    // becomes a FILLER.
    if (t && t->kind == Token::Word && !isClauseWord(t->key)) {
      if (!isDataName(t->text)) fail("invalid data name " + quoted(t->text));
      item.name = t->key == "FILLER" ? "FILLER" : t->text;
      ++pos_;
    } else if (level == 88 || level == 66) {
      missing(level == 88 ? "a condition name" : "a data name", level == 88 ? "level 88" : "level 66");
    } else {
      item.name = "FILLER";
    }

    // The entry is known by index from here on, since growing items_ can move the items. Both
    // vectors grow together, so one index serves both.
    int index = static_cast<int>(items_.size());
    items_.push_back(std::move(item));
    clauses_.emplace_back();
    // Must come before the clauses are parsed: parseRedefines walks the prevSibling links that
    // place() sets.
    if (isDataLevel(level)) place(index);

    if (level == 88) parseConditionClauses(index);
    else if (level == 66) parseRenames(index);
    else parseDataClauses(index);

    if (!atEntryEnd()) fail("unexpected word " + quoted(peek()->text));
    if (peek()) ++pos_;
    // Must follow the entry's own clauses. The parent's entry is complete by now, so one step from
    // parent to child carries a group's settings down through several levels.
    if (isDataLevel(level)) inherit(index);
  }

  // Links a data item into the tree by its level number.
  void place(int index) {
    Item& item = items_[index];
    // A level 77 item closes every open group and is not pushed itself, so a level 05 right after
    // it becomes a root.
    if (item.level == 77) {
      stack_.clear();
    } else {
      while (!stack_.empty() && items_[stack_.back()].level >= item.level) stack_.pop_back();
    }
    // With levels 01, 05 and 10 open, a new 05 pops the 10 and the old 05, which leaves the 01 as
    // parent.
    int parent = stack_.empty() ? -1 : stack_.back();
    if (parent >= 0 && clauses_[parent].picture)
      throw ParseError(item.line, "item " + quoted(items_[parent].name) + " has a PICTURE and cannot be a group");
    // Roots are chained through lastRoot_ just as children are through their parent's lastChild,
    // so a level 01 can redefine an earlier one.
    int& last = parent >= 0 ? clauses_[parent].lastChild : lastRoot_;
    item.parent = parent;
    item.prevSibling = last;
    if (last >= 0) items_[last].nextSibling = index;
    else if (parent >= 0) items_[parent].firstChild = index;
    last = index;
    if (parent >= 0) ++items_[parent].childCount;
    if (item.level != 77) stack_.push_back(index);
    lastData_ = index;
  }

  void inherit(int index) {
    Clauses& c = clauses_[index];
    int parent = items_[index].parent;
    if (parent >= 0) {
      const Clauses& p = clauses_[parent];
      // The nearest group with a USAGE wins. The item's own usage stays apart in c.usage and is
      // not overwritten.
      c.usageInGroup = p.usage.value_or(p.usageInGroup);
      c.signSeparateInGroup = p.signClause ? p.signSeparate : p.signSeparateInGroup;
      // SYNC adds up on the way down: a member cannot switch off what its group set.
      c.syncInGroup = p.sync || p.syncInGroup;
    }
  }

  void parseConditionClauses(int index) {
    Item& item = items_[index];
    item.cls = kClassNoData;
    // Condition names do not pass through place(), so several in a row get the same parent and do
    // not count among its children.
    item.parent = lastData_;
    if (!accept("VALUE") && !accept("VALUES")) missing("VALUE", "the condition name");
    if (!accept("IS")) accept("ARE");
    std::string values;
    // Reads at least one value. 'A0' THRU 'A9' 'B0' THROUGH 'B9' is joined as "'A0' THRU 'A9',
    // 'B0' THRU 'B9'".
    do {
      std::string v = expectLiteral("VALUE");
      if (accept("THRU") || accept("THROUGH")) v += " THRU " + expectLiteral("THRU");
      if (!values.empty()) values += ", ";
      values += v;
    } while (atLiteral());
    item.value = std::move(values);
  }

  void parseRenames(int index) {
    Item& item = items_[index];
    item.cls = kClassNoData;
    if (!accept("RENAMES")) missing("RENAMES", "the level 66 name");
    int from = findInRecord(expectName("RENAMES"));
    // The end of the range is only checked to exist; the first name alone is passed on to the
    // layout.
    if (accept("THRU") || accept("THROUGH")) findInRecord(expectName("THRU"));
    renamed_.emplace_back(index, from);
  }

  // The data item of the current record with this name, searched backwards.
  int findInRecord(const std::string& name) {
    std::string key = upper(name);
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
      const Item& it = items_[i];
      if (!isDataLevel(it.level)) continue;
      // Stops before comparing names, so the record's own level 01 name is not found and earlier
      // records are not searched.
      if (it.level == 1 || it.level == 77) break;
      if (upper(it.name) == key) return i;
    }
    // expectName has just stepped over the name, so the token before pos_ gives its line.
    throw ParseError(tokens_[pos_ - 1].line, "RENAMES names unknown item " + quoted(name));
  }

  void parseDataClauses(int index) {
    // Stays valid through the loop because clauses_ grows only in parseEntry.
    Clauses& c = clauses_[index];
    bool occursSeen = false, valueSeen = false, redefinesSeen = false;
    while (!atEntryEnd()) {
      const Token& t = *peek();
      if (t.kind != Token::Word) fail("unexpected literal " + quoted(t.text));
      // A copy, because the USAGE branch replaces it with the word that follows.
      std::string w = t.key;
      if (w == "PIC" || w == "PICTURE") {
        ++pos_;
        if (c.picture) throw ParseError(t.line, "PICTURE is given twice");
        accept("IS");
        const Token* p = peek();
        if (!p || p->kind != Token::Word) missing("a PICTURE string", "PIC");
        c.picture = analysePicture(p->text);
        // pos_ still stands on the string here, so the error names the line of the string and not
        // that of PIC, which may be an earlier one.
        if (!c.picture) fail("invalid PICTURE string " + quoted(p->text));
        items_[index].picture = p->text;
        ++pos_;
      } else if (w == "USAGE" || usageOf(w)) {
        ++pos_;
        if (w == "USAGE") {
          accept("IS");
          const Token* u = peek();
          if (!u || u->kind != Token::Word || !usageOf(u->key)) {
            if (atEntryEnd()) missing("a usage", "USAGE");
            fail("invalid USAGE " + quoted(u->text));
          }
          w = u->key;
          ++pos_;
        }
        if (c.usage) throw ParseError(t.line, "USAGE is given twice");
        c.usage = usageOf(w);
      } else if (w == "SIGN" || w == "LEADING" || w == "TRAILING") {
        ++pos_;
        if (w == "SIGN") {
          accept("IS");
          if (!accept("LEADING") && !accept("TRAILING")) missing("LEADING or TRAILING", "SIGN");
        }
        c.signClause = true;
        // Only SEPARATE is kept; whether the sign leads or trails is read and dropped.
        c.signSeparate = accept("SEPARATE");
        if (c.signSeparate) accept("CHARACTER");
      } else if (w == "SYNC" || w == "SYNCHRONIZED") {
        ++pos_;
        c.sync = true;
        if (!accept("LEFT")) accept("RIGHT");
      } else if (w == "JUST" || w == "JUSTIFIED") {
        ++pos_;
        accept("RIGHT");
      } else if (w == "BLANK") {
        ++pos_;
        accept("WHEN");
        if (!accept("ZERO") && !accept("ZEROS") && !accept("ZEROES")) missing("ZERO", "BLANK WHEN");
      } else if (w == "GLOBAL" || w == "EXTERNAL") {
        ++pos_;
      } else if (w == "IS" && pos_ + 1 < tokens_.size() &&
                 (tokens_[pos_ + 1].key == "GLOBAL" || tokens_[pos_ + 1].key == "EXTERNAL")) {
        pos_ += 2;
      } else if (w == "OCCURS") {
        ++pos_;
        if (occursSeen) throw ParseError(t.line, "OCCURS is given twice");
        occursSeen = true;
        parseOccurs(index);
      } else if (w == "REDEFINES") {
        ++pos_;
        if (redefinesSeen) throw ParseError(t.line, "REDEFINES is given twice");
        redefinesSeen = true;
        parseRedefines(index);
      } else if (w == "VALUE" || w == "VALUES") {
        ++pos_;
        if (valueSeen) throw ParseError(t.line, "VALUE is given twice");
        valueSeen = true;
        accept("IS");
        items_[index].value = expectLiteral("VALUE");
      } else {
        fail("unexpected word " + quoted(t.text));
      }
    }
  }

  void parseOccurs(int index) {
    Item& item = items_[index];
    int first = expectCount("OCCURS");
    int last = first;
    if (accept("TO")) {
      last = expectCount("TO");
      if (first > last) fail("OCCURS " + std::to_string(first) + " TO " + std::to_string(last) + " is empty");
    }
    // Catches both OCCURS 0 and 0 TO 0, while 0 TO 4 is valid with a minimum of 0.
    if (last < 1) fail("OCCURS needs at least 1 occurrence");
    item.occursMin = first;
    item.occurs = last;
    accept("TIMES");
    if (accept("DEPENDING")) {
      accept("ON");
      // The name is stored without its qualifiers and is not looked up, so "CNT OF R" is kept as
      // "CNT".
      item.dependingOn = expectName("DEPENDING ON");
      while (accept("OF") || accept("IN")) expectName("OF");
    }
    // Key and index phrases may come in any number and order; they are checked for form and then
    // dropped.
    for (;;) {
      if (accept("ASCENDING") || accept("DESCENDING")) {
        accept("KEY");
        accept("IS");
        skipNames("KEY");
      } else if (accept("INDEXED")) {
        accept("BY");
        skipNames("INDEXED BY");
      } else {
        break;
      }
    }
  }

  // The redefined item is an earlier item under the same parent.
  void parseRedefines(int index) {
    Item& item = items_[index];
    int line = lineHere();
    std::string name = expectName("REDEFINES");
    std::string key = upper(name);
    // Follows the sibling links backwards, so the nearest earlier match wins and an item inside
    // another group is not found.
    for (int s = item.prevSibling; s >= 0; s = items_[s].prevSibling) {
      if (upper(items_[s].name) == key) {
        item.redefines = s;
        return;
      }
    }
    throw ParseError(line, "REDEFINES names unknown item " + quoted(name));
  }

  void finish() { layOutItems(items_, clauses_, renamed_); }

  std::vector<Token> tokens_;
  const ParseOptions& options_;
  size_t pos_ = 0;
  int entryLine_ = 0;
  std::vector<Item> items_;
  // Runs parallel to items_: the same index is the same entry.
  std::vector<Clauses> clauses_;
  // Levels rise from bottom to top, because place() first pops those at or above the new level.
  std::vector<int> stack_;  // open groups
  int lastRoot_ = -1;
  // The parent for condition names that follow; -1 until the first data item.
  int lastData_ = -1;
  // Pairs of a level 66 item and the first item it renames, by index.
  std::vector<std::pair<int, int>> renamed_;
};

}  // namespace

std::vector<Item> parseCopybook(std::string_view text, const ParseOptions& options) {
  // The lines are views, so the text must stay alive until parsing ends. The returned items own
  // their strings.
  std::vector<std::string_view> lines = splitLines(text);
  return EntryParser(tokenize(lines, detectFormat(lines)), options).run();
}

}  // namespace cobparser
