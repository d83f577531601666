#pragma once
// The SQL literals every statement builder uses: user text through
// glbl_SqlStr, numbers through glbl_SqlNum, keys read back from a repository
// file through glbl_SqlKey. A text that is not a number never reaches a
// statement: glbl_SqlNum and glbl_SqlKey throw NotANumber instead, before the
// statement is built.
#include <stdexcept>
#include <string>

#include "platform/grid/grid_model.h"

namespace repo {

// Thrown by glbl_SqlNum and glbl_SqlKey for a text that is no number.
class NotANumber : public std::invalid_argument {
 public:
  explicit NotANumber(const std::string& text)
      : std::invalid_argument("'" + text + "' is not a number"), text_(text) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

enum class NumberKind {
  Whole,    // -?[0-9]+
  Decimal,  // the same, or with one decimal point (columns that hold decimals)
};

// Leading and trailing blanks removed: what glbl_SqlStr stores of a text.
std::string TrimBlanks(const std::string& text);
// Trailing blanks removed, as fixed-width fields are compared.
std::string TrimTrailingBlanks(const std::string& text);

// True when text (already trimmed) is a number of the kind.
bool IsNumberText(const std::string& text, NumberKind kind);

}  // namespace repo

// Leading and trailing blanks removed; "" gives null (unquoted, lower case);
// otherwise the text in single quotes with every single quote doubled.
std::string glbl_SqlStr(const std::string& text);
// The text of the grid's cell (Row, Col).
inline std::string glbl_SqlStr(const grid::GridModel& grid) { return glbl_SqlStr(grid.Text()); }

// Blanks removed; "" gives NULL (unquoted, upper case); a number of the kind
// is the literal as written; anything else throws repo::NotANumber.
std::string glbl_SqlNum(const std::string& text, repo::NumberKind kind = repo::NumberKind::Whole);
inline std::string glbl_SqlNum(const grid::GridModel& grid, repo::NumberKind kind = repo::NumberKind::Whole) {
  return glbl_SqlNum(grid.Text(), kind);
}

// A row key for a statement (WHERE Key = ...): blanks removed, then a whole
// number, or repo::NotANumber. An empty key is refused as well: a key read
// from a file that is not there must not turn into NULL silently.
std::string glbl_SqlKey(const std::string& text);
