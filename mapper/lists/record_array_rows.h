#pragma once
// Record arrays as rows of a Columns grid: a start marker row ("!s" in column
// 14), its member rows and its end marker row ("!e"), whose column 19 holds the
// start marker's Key (column 2). Arrays nest; their markers never cross.
#include <vector>

#include "platform/grid/grid_model.h"

namespace lists {

bool IsStartMarkerRow(const grid::GridModel& grid, int row);
bool IsEndMarkerRow(const grid::GridModel& grid, int row);
inline bool IsMarkerRow(const grid::GridModel& grid, int row) {
  return IsStartMarkerRow(grid, row) || IsEndMarkerRow(grid, row);
}

// Whether a start marker row's column 19 names its array's count column
// (rule "2" in column 4) or compare column (rule "3").
bool StartMarkerNamesAColumn(const grid::GridModel& grid, int row);

// Whether rows first..last hold only whole record arrays: counting +1 for each
// start marker and -1 for each end marker from first down to last, the count
// never drops below 0 and ends at 0. A block for which this is false cuts a
// record array and may be neither deleted nor copied.
bool BlockHoldsWholeRecordArrays(const grid::GridModel& grid, int first, int last);

// The partner of a marker row: for a start marker the end marker below it
// whose column 19 equals its Key, for an end marker the start marker above it
// whose Key equals its column 19. 0 when there is none, the row is no marker or the key
// to look for is empty.
int PartnerMarkerRow(const grid::GridModel& grid, int row);

// The rows directly inside the array whose marker rows are start and end: its
// columns and the start markers of the arrays nested in it, not what those hold.
std::vector<int> DirectMemberRows(const grid::GridModel& grid, int start, int end);

}  // namespace lists
