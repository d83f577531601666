/*
 * Works out from the rows of a column list what a record array would cover, and offers helpers for
 * choosing rows and checking values. Marker rows never count as columns: they are left out of row
 * lists and trimmed from the ends of a selected block. ProposeRecordArray only reads the grid, and
 * returns an empty proposal where no column row is left.
 */
#include "mapper/editors/record_array_rows.h"

#include <algorithm>
#include <cstdlib>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/repository/record_array.h"

namespace editors {
namespace {

namespace col = lists::columns_col;

// Offsets and lengths beyond this count as 0, so that adding three of them
// can never overflow.
constexpr long long kLargestWholeNumber = 999'999'999'999'999LL;

}  // namespace

// Text that is no number and a number of 16 digits or more, of either sign, both give no value.
std::optional<long long> WholeNumber(const std::string& text) {
  const auto value = lists::ParseKey(text);
  if (!value || std::llabs(*value) > kLargestWholeNumber) return std::nullopt;
  return value;
}

// The range is cut to the rows that exist, so a first of 0 or a last beyond the end is allowed; a
// reversed range gives an empty list.
std::vector<int> NonMarkerRows(const grid::GridModel& columns, int first, int last) {
  std::vector<int> rows;
  for (int row = std::max(first, 1); row <= std::min(last, columns.MaxRows()); ++row) {
    if (!lists::IsMarkerRow(columns, row)) rows.push_back(row);
  }
  return rows;
}

// The row `below` itself is not included. Three letters are enough to match INTEGER, SMALLINT,
// FLOAT or DECIMAL(5,0), in capitals only.
std::vector<int> CountColumnRows(const grid::GridModel& columns, int below) {
  std::vector<int> rows;
  for (int row : NonMarkerRows(columns, 1, below - 1)) {
    const std::string type = columns.cell(row, col::kSQLDataType).substr(0, 3);
    if (type == "INT" || type == "SMA" || type == "FLO" || type == "DEC") rows.push_back(row);
  }
  return rows;
}

RecordArrayProposal ProposeRecordArray(const grid::GridModel& columns) {
  int top = columns.Row2();
  int bottom = top;
  // A block of whole columns reports rows below 1: the row in Row2 stands.
  const int blockTop = std::min(columns.SelBlockRow(), columns.SelBlockRow2());
  if (columns.IsBlockSelected() && blockTop >= 1) {
    top = blockTop;
    bottom = std::max(columns.SelBlockRow(), columns.SelBlockRow2());
  }
  bottom = std::min(bottom, columns.MaxRows());
  RecordArrayProposal proposal;
  if (top < 1 || top > bottom) return proposal;
  while (top < bottom && lists::IsMarkerRow(columns, top)) ++top;
  while (bottom > top && lists::IsMarkerRow(columns, bottom)) --bottom;
  // The two loops stop at the latest where top meets bottom, so a marker row here means that the
  // block held nothing else.
  if (lists::IsMarkerRow(columns, top)) return proposal;

  const long long topOffset = WholeNumberOr0(columns.cell(top, col::kOffset));
  const long long bottomOffset = WholeNumberOr0(columns.cell(bottom, col::kOffset));
  proposal.first = top;
  proposal.last = bottom;
  proposal.offset = std::to_string(topOffset);
  // From the start of the first column to the end of the last: offsets 10 and 30 with a last
  // length of 4 give 30 - 10 + 4 = 24.
  proposal.length = std::to_string(bottomOffset - topOffset + WholeNumberOr0(columns.cell(bottom, col::kLength)));
  return proposal;
}

// Accepts one plain character, one in quotes such as 'A' (3 characters), or a hexadecimal pair
// such as X'F1' (5 characters). The prefix decides which count applies, so a single quote on its
// own fails.
bool IsSingleCharacterValue(const std::string& value) {
  // Characters, not bytes: a letter outside ASCII is one character too.
  const auto characters = std::count_if(value.begin(), value.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  if (value.rfind("X'", 0) == 0) return characters == 5;
  if (value.rfind('\'', 0) == 0) return characters == 3;
  return characters == 1;
}

}  // namespace editors
