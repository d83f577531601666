#pragma once
// Parses the data description entries of a COBOL copybook into items, one
// per entry in source order (condition names included), with each item's
// class, usage, byte length, digits, OCCURS, REDEFINES, VALUE and place in
// the item tree.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace cobparser {

enum class Usage { Display, Display1, Binary, Packed, Comp1, Comp2, Index, Pointer };

struct Item {
  int line = 0;        // 1-based source line of the level number
  int level = 0;       // 1-49, 66, 77, 88
  std::string name;    // as written; "FILLER" for a filler or an unnamed entry
  std::string picture; // as written
  int cls = 0;         // kClass* of field_rec.h
  Usage usage = Usage::Display;
  int64_t length = 0;  // bytes of one occurrence (groups too)
  int digits = 0;
  int scale = 0;
  bool isSigned = false;
  bool sync = false;
  int occursMin = 1;
  int occurs = 1;
  std::string dependingOn;
  std::string value;   // the VALUE literals as written, several joined by ", "
  int redefines = -1;  // index of the redefined item
  int64_t offset = 0;  // 0-based in its record, each level 01 and 77 at 0
  // The item tree over data items (indexes, -1 none). A condition name's
  // parent is its conditional variable; it is nobody's child.
  int parent = -1;
  int firstChild = -1;
  int nextSibling = -1;
  int prevSibling = -1;
  int childCount = 0;
};

struct ParseOptions {
  size_t maxItems = std::numeric_limits<size_t>::max();
};

// Throws ParseError with the line and cause of the first thing not accepted.
std::vector<Item> parseCopybook(std::string_view text, const ParseOptions& options = {});

}  // namespace cobparser
