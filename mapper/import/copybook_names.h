#pragma once
// Names of copybook items as the import uses them: the text of a NUL-ended
// field, and a column name that no other column of the grid holds yet.
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/grid/grid_model.h"

namespace copybook {

// The text before the first NUL; all of it when there is none.
std::string FD_TrimAtNul(std::string_view text);

// `name` when start is 0 and no row holds it (cut to maxLength when longer),
// otherwise the name cut to leave room for "_" and a number, followed by them,
// counting up from start (or 1) until no row of `col` holds the candidate
// (compared exactly). Numbers above 9999 take more room, so the result never
// exceeds maxLength.
std::string FD_MakeUniqueColumnName(const grid::GridModel& grid, int col, const std::string& name, int maxLength,
                                    int start);
// The same over the names a caller keeps of that column, so that a long
// import need not read the whole column for every candidate.
std::string FD_MakeUniqueColumnName(const std::unordered_set<std::string>& taken, const std::string& name,
                                    int maxLength, int start);

}  // namespace copybook
