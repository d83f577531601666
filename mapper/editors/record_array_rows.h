#pragma once
// What the record array editor reads from a Columns grid beside the marker
// rows and their pairing (lists/record_array_rows.h): the columns an array may
// hold or count with, and the array it proposes for a selection. Plain C++ on
// the grid (layout: grid_layouts.h).
#include <optional>
#include <string>
#include <vector>

#include "platform/grid/grid_model.h"

namespace editors {

// An offset or length cell as a whole number; nothing for an empty cell, for
// any other text, and for a number too large to add up safely.
std::optional<long long> WholeNumber(const std::string& text);
// The same with 0 for nothing: how the proposal counts such cells.
inline long long WholeNumberOr0(const std::string& text) { return WholeNumber(text).value_or(0); }

// The rows first..last that are no marker rows: the columns an array there
// may hold (or compare with).
std::vector<int> NonMarkerRows(const grid::GridModel& columns, int first, int last);

// The rows above the row `below` that can hold the number of occurrences:
// no marker rows, SQL type beginning with INT, SMA, FLO or DEC.
std::vector<int> CountColumnRows(const grid::GridModel& columns, int below);

// The array proposed when Create a Record Array opens: the selected block of
// rows, or the row in Row2, narrowed past marker rows at either end.
struct RecordArrayProposal {
  int first = 0;  // 0: the rows hold no column to start from
  int last = 0;
  std::string offset;  // the first column's offset
  std::string length;  // from the first column's start to the last one's end
};
RecordArrayProposal ProposeRecordArray(const grid::GridModel& columns);

// The NULL IS value of an array whose value repeats over the compare column
// must be one character: X'hh' (capital X), 'c', or c.
bool IsSingleCharacterValue(const std::string& value);

}  // namespace editors
