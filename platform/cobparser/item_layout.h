#pragma once
// The second step of parsing a copybook: once every entry is read, each data
// item gets its class, usage, byte length and digits from its own clauses and
// those of its groups, groups get their lengths, and every item its offset.
#include <optional>
#include <utility>
#include <vector>

#include "platform/cobparser/copybook_parser.h"
#include "platform/cobparser/picture.h"

namespace cobparser {

inline bool isDataLevel(int level) { return (level >= 1 && level <= 49) || level == 77; }

// What an entry says itself, before inheritance and layout.
struct Clauses {
  std::optional<Picture> picture;
  std::optional<Usage> usage;
  bool signClause = false;
  bool signSeparate = false;
  bool sync = false;
  int lastChild = -1;  // while parsing: the last member so far
  // Inherited values.
  Usage usageInGroup = Usage::Display;
  bool signSeparateInGroup = false;
  bool syncInGroup = false;
};

// Throws ParseError for an item whose clauses do not fit together or that is
// too long. `renamed` pairs each level-66 item with the first item it renames.
void layOutItems(std::vector<Item>& items, const std::vector<Clauses>& clauses,
                 const std::vector<std::pair<int, int>>& renamed);

}  // namespace cobparser
