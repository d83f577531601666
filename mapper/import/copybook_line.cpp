/*
 * Cuts a line into words at blanks and walks them from the left until one can be a level, then
 * judges the word after it. The first such number settles the result, whatever follows it. Each
 * way out without an entry returns a default LineEntry, so level 0 and an empty name come
 * together.
 */
#include "mapper/import/copybook_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "mapper/import/copybook_names.h"

namespace copybook {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Word {
  size_t start;
  std::string_view text;
};

std::vector<Word> words(std::string_view line) {
  std::vector<Word> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    // Trailing blanks leave i equal to start at the end of the line, and no empty word is stored.
    if (i > start) out.push_back({start, line.substr(start, i - start)});
  }
  return out;
}

bool allDigits(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Words that begin a clause where a data name is left out.
bool isClauseWord(std::string_view word) {
  static constexpr std::array<std::string_view, 22> kClauses = {
      "PIC",           "PICTURE",         "USAGE",           "OCCURS",          "REDEFINES",
      "VALUE",         "VALUES",          "COMP",            "COMP-1",          "COMP-2",
      "COMP-3",        "COMP-4",          "COMP-5",          "COMPUTATIONAL",   "COMPUTATIONAL-1",
      "COMPUTATIONAL-2", "COMPUTATIONAL-3", "COMPUTATIONAL-4", "COMPUTATIONAL-5", "BINARY",
      "PACKED-DECIMAL", "DISPLAY"};
  static constexpr std::array<std::string_view, 4> kMoreUsages = {"DISPLAY-1", "INDEX", "POINTER", "NATIONAL"};
  const std::string w = UpperCase(word);
  return std::find(kClauses.begin(), kClauses.end(), w) != kClauses.end() ||
         std::find(kMoreUsages.begin(), kMoreUsages.end(), w) != kMoreUsages.end();
}

bool isComment(std::string_view line) {
  // Only the first star counts: one at index 2 hides another at index 6, and the line is then read
  // as an entry. Without a star, npos matches neither position.
  const size_t star = line.find('*');
  return star == 0 || star == 6;
}

}  // namespace

LineEntry AnalyseCopybookLine(std::string_view line) {
  if (isComment(line)) return {};
  const std::vector<Word> all = words(line);
  for (size_t k = 0; k < all.size(); ++k) {
    const Word& w = all[k];
    // In "000100 01 SEQ-REC." the first word starts at 0 and is passed over, so "01" is the level.
    if (w.start == 0 || !allDigits(w.text)) continue;
    if (k + 1 == all.size()) return {};
    std::string_view name = all[k + 1].text;
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    if (name.empty() || isClauseWord(name)) return {};
    // Held short of overflow: such a number matches no item's level anyway.
    int level = 0;
    // The cap holds after each digit, so the largest value formed is 1000000 * 10 + 9, which fits
    // an int.
    for (char c : w.text) level = std::min(level * 10 + (c - '0'), 1000000);
    if (level == 0) return {};
    return {level, std::string(name)};
  }
  return {};
}

}  // namespace copybook
