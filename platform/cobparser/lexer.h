#pragma once
// Turns copybook lines into words, literals and separator periods, dropping
// sequence areas, comments and separator commas and semicolons, and joining
// continued literals and words.
#include <string>
#include <string_view>
#include <vector>

#include "platform/cobparser/source_lines.h"

namespace cobparser {

struct Token {
  enum Kind { Word, Literal, Period };
  Kind kind;
  std::string text;  // a literal keeps its quotes (and prefix) as written
  int line;          // 1-based line where the token starts
  std::string key;   // a word upper-cased, for matching reserved words
};

// Throws ParseError for an invalid indicator or a literal that is not closed.
std::vector<Token> tokenize(const std::vector<std::string_view>& lines, SourceFormat format);

}  // namespace cobparser
