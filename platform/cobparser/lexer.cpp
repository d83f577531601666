/*
 * Cuts copybook source into tokens, one line at a time. addLine sets aside what the source format
 * excludes and passes the rest to scan, which splits off words and periods and leaves each literal
 * to scanLiteralBody; that hands back the resume point in position_, or sets inLiteral_ when the
 * line ends first. The open literal and the token list carry over between lines, so lines must
 * arrive in source order and finish must come once, after the last one.
 */
#include "platform/cobparser/lexer.h"

#include <cctype>

#include "platform/cobparser/parse_error.h"

namespace cobparser {

// Keeps at most 40 bytes: a 45-byte text becomes its first 40 and "..." inside the quotes.
std::string quoted(std::string_view text) {
  constexpr size_t kMax = 40;
  std::string s(text.substr(0, kMax));
  if (text.size() > kMax) s += "...";
  return "'" + s + "'";
}

namespace {

constexpr size_t kFixedCodeStart = 7;  // column 8
constexpr size_t kFixedCodeWidth = 65;  // columns 8-72

bool isQuote(char c) { return c == '\'' || c == '"'; }

// Length of a literal prefix (X, N, G, Z, B, NX) at s[i] directly followed by
// a quote; 0 when there is none.
size_t literalPrefix(std::string_view s, size_t i) {
  // Reads as NUL past the end, so callers can look ahead freely; the unsigned char cast is needed
  // because toupper is undefined for negative values.
  auto up = [&](size_t k) { return k < s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s[k]))) : '\0'; };
  char c = up(i);
  if (c == 'N' && up(i + 1) == 'X' && i + 2 < s.size() && isQuote(s[i + 2])) return 2;
  if ((c == 'X' || c == 'N' || c == 'G' || c == 'Z' || c == 'B') && i + 1 < s.size() && isQuote(s[i + 1])) return 1;
  return 0;
}

bool endsToken(std::string_view s, size_t k) { return k >= s.size() || isBlank(s[k]); }

void appendUpper(std::string& key, std::string_view word) {
  for (char c : word) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

class Lexer {
 public:
  Lexer(SourceFormat format, size_t lines) : format_(format) { tokens_.reserve(lines * 4); }

  void addLine(int number, std::string_view raw) {
    line_ = number;
    std::string_view code;
    bool continuation = false;
    if (format_ == SourceFormat::Fixed) {
      if (raw.size() <= kFixedCodeStart) return;  // sequence area only
      if (raw[0] == '*') return;  // a comment written from column 1
      char indicator = isBlank(raw[6]) ? ' ' : raw[6];
      if (indicator == '*' || indicator == '/' || indicator == 'D' || indicator == 'd') return;
      if (indicator == '-') {
        continuation = true;
      } else if (indicator != ' ') {
        throw ParseError(number, "invalid indicator " + quoted(std::string(1, indicator)) + " in column 7");
      }
      code = raw.substr(kFixedCodeStart, kFixedCodeWidth);
    } else {
      code = raw;
      size_t p = 0;
      while (p < code.size() && isBlank(code[p])) ++p;
      if (p < code.size() && (code[p] == '*' || code[p] == '/')) return;
    }
    bool blankLine = true;
    for (char c : code) blankLine = blankLine && isBlank(c);
    // Blank lines leave before the literal checks, so one may stand between an open literal and
    // its continuation. It also guarantees a non-blank character below, which the unbounded skip
    // and code[i] rely on.
    if (blankLine) return;

    size_t i = 0;
    if (inLiteral_) {
      // Reports the line where the literal opened, not the current one.
      if (!continuation) throw ParseError(literalLine_, "literal is not closed");
      while (i < code.size() && isBlank(code[i])) ++i;
      if (code[i] != quote_) throw ParseError(number, "a continued literal must go on after a quote");
      scanLiteralBody(code, i + 1);
      i = position_;
    } else if (continuation) {
      // The first character goes on directly after the last one of the line before.
      while (isBlank(code[i])) ++i;
      // With "CUSTO" ending one line and "MER-NAME" continuing it, scan appends to the last token,
      // giving CUSTOMER-NAME under the first line's number.
      glue_ = true;
    }
    scan(code, i);
  }

  std::vector<Token> finish() {
    if (inLiteral_) throw ParseError(literalLine_, "literal is not closed");
    return std::move(tokens_);
  }

 private:
  void scan(std::string_view code, size_t i) {
    while (i < code.size()) {
      char c = code[i];
      if (isBlank(c)) {
        glue_ = false;
        ++i;
        continue;
      }
      if (c == '*' && i + 1 < code.size() && code[i + 1] == '>') return;  // inline comment
      size_t prefix = literalPrefix(code, i);
      if (isQuote(c) || prefix > 0) {
        glue_ = false;
        literal_ = std::string(code.substr(i, prefix + 1));
        quote_ = code[i + prefix];
        literalLine_ = line_;
        scanLiteralBody(code, i + prefix + 1);
        if (inLiteral_) return;
        i = position_;
        continue;
      }
      // A word runs to a blank or quote, so the comma in "9,99" stays inside it. Only a last
      // character followed by a blank or the line's end counts as a separator: "X(8)." gives the
      // word X(8) and a Period.
      size_t j = i;
      while (j < code.size() && !isBlank(code[j]) && !isQuote(code[j])) ++j;
      std::string_view word = code.substr(i, j - i);
      i = j;
      bool period = false;
      if (endsToken(code, j)) {
        if (word.back() == '.') {
          period = true;
          word.remove_suffix(1);
        } else if (word.back() == ',' || word.back() == ';') {
          word.remove_suffix(1);
        }
      }
      if (!word.empty()) {
        // Joins only onto a word; after a period or literal the continued text starts a new token.
        if (glue_ && !tokens_.empty() && tokens_.back().kind == Token::Word) {
          tokens_.back().text += word;
          appendUpper(tokens_.back().key, word);
        } else {
          tokens_.push_back({Token::Word, std::string(word), line_, {}});
          appendUpper(tokens_.back().key, word);
        }
      }
      glue_ = false;
      if (period) tokens_.push_back({Token::Period, ".", line_, {}});
    }
  }

  // Scans a literal's text from code[i]; on its closing quote emits it and
  // leaves position_ after it (and after a separator following it). A literal
  // still open at the end of a fixed-format line runs to column 72.
  void scanLiteralBody(std::string_view code, size_t i) {
    while (i < code.size()) {
      char c = code[i];
      if (c == quote_) {
        // A doubled quote is text, not the end, and both characters are kept: 'IT''S' stays
        // exactly as written.
        if (i + 1 < code.size() && code[i + 1] == quote_) {
          literal_ += c;
          literal_ += c;
          i += 2;
          continue;
        }
        literal_ += c;
        ++i;
        inLiteral_ = false;
        tokens_.push_back({Token::Literal, std::move(literal_), literalLine_, {}});
        literal_.clear();
        if (i < code.size() && endsToken(code, i + 1)) {
          if (code[i] == '.') {
            tokens_.push_back({Token::Period, ".", line_, {}});
            ++i;
          } else if (code[i] == ',' || code[i] == ';') {
            ++i;
          }
        }
        position_ = i;
        return;
      }
      literal_ += c;
      ++i;
    }
    if (format_ == SourceFormat::Free) throw ParseError(literalLine_, "literal is not closed");
    // Restores trailing blanks missing from a short line: 50 characters of code get 15 more to
    // reach 65. The min keeps the unsigned subtraction from wrapping.
    literal_.append(kFixedCodeWidth - std::min(code.size(), kFixedCodeWidth), ' ');
    inLiteral_ = true;
    position_ = code.size();
  }

  SourceFormat format_;
  std::vector<Token> tokens_;
  int line_ = 0;
  bool glue_ = false;  // the next word continues the last one
  bool inLiteral_ = false;
  std::string literal_;
  char quote_ = '\'';
  int literalLine_ = 0;
  size_t position_ = 0;
};

}  // namespace

std::vector<Token> tokenize(const std::vector<std::string_view>& lines, SourceFormat format) {
  Lexer lexer(format, lines.size());
  for (size_t i = 0; i < lines.size(); ++i) lexer.addLine(static_cast<int>(i + 1), lines[i]);
  return lexer.finish();
}

}  // namespace cobparser
