/*
 * Turns text into SQL literals in two steps: blanks are trimmed, then the rest is quoted or
 * checked as a number. Trimming comes first, so all-blank text is handled like empty text. The
 * number check converts nothing, so "007" keeps its zeros.
 */
#include "mapper/repository/sql_literals.h"

namespace repo {

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // The search from the end must succeed, since a non-blank was found above. Only ' ' counts as
  // blank; a tab stays.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimTrailingBlanks(const std::string& text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsNumberText(const std::string& text, NumberKind kind) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && kind == NumberKind::Decimal && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Counting digits refuses "-" and ".", while "-.5" passes with one digit.
  return digits > 0;
}

}  // namespace repo

std::string glbl_SqlStr(const std::string& text) {
  const std::string trimmed = repo::TrimBlanks(text);
  if (trimmed.empty()) return "null";
  std::string literal = "'";
  for (char c : trimmed) {
    literal += c;
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

std::string glbl_SqlNum(const std::string& text, repo::NumberKind kind) {
  const std::string trimmed = repo::TrimBlanks(text);
  if (trimmed.empty()) return "NULL";
  if (!repo::IsNumberText(trimmed, kind)) throw repo::NotANumber(text);
  return trimmed;
}

std::string glbl_SqlKey(const std::string& text) {
  const std::string trimmed = repo::TrimBlanks(text);
  // Empty text has no digits, so it fails here without a separate test.
  if (!repo::IsNumberText(trimmed, repo::NumberKind::Whole)) throw repo::NotANumber(text);
  return trimmed;
}
