#pragma once
// What one line of a copybook names, as the administrator points at it to
// import a single structure: the level number and the data name of the data
// description entry that starts on the line.
#include <string>
#include <string_view>

namespace copybook {

struct LineEntry {
  int level = 0;     // 0: the line starts no data description entry
  std::string name;  // "" with level 0
};

// A line whose first "*" stands in column 1 or 7 is a comment. Otherwise the
// level is the first word of digits that has a blank before it (so never one
// in column 1, where a sequence number stands), and the name is the word
// after it, without a closing period. A line without such a word, or whose
// next word is a clause (PIC, USAGE, OCCURS, REDEFINES, VALUE, a usage word)
// rather than a name, starts no entry. Tabs count as blanks.
LineEntry AnalyseCopybookLine(std::string_view line);

}  // namespace copybook
