#pragma once
// Names of copybook items as the import uses them: the text of a NUL-ended
// field, and a column name that no other column of the grid holds yet.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/grid/grid_model.h"

namespace copybook {

// The text before the first NUL; all of it when there is none.
std::string FD_TrimAtNul(std::string_view text);

// The text with its ASCII letters in capitals, as COBOL names compare.
std::string UpperCase(std::string_view text);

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

// The names of a grid column while an import adds to them: Make gives what
// FD_MakeUniqueColumnName gives, but names that agree in their first
// maxLength characters (and so in every candidate) do not try again the
// numbers found taken before, so that a long run of them costs no more per
// name than a short one.
class UniqueColumnNames {
 public:
  explicit UniqueColumnNames(int maxLength) : maxLength_(maxLength) {}
  void Add(const std::string& name) { taken_.insert(name); }
  // Does not add the name it makes.
  std::string Make(const std::string& name, int start);

 private:
  // For the candidates of one name, the numbers from..next-1 are taken.
  struct Taken {
    int from;
    int next;
  };
  int maxLength_;
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, Taken> numbers_;
};

}  // namespace copybook
