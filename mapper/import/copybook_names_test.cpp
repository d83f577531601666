// Item names cut at their NUL, and column names made unique in a grid column.
#include "mapper/import/copybook_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace copybook {
namespace {

TEST(TrimAtNul, TextBeforeTheFirstNul) {
  // The length is passed because a string built from the bare literal would end at its first NUL.
  EXPECT_EQ(FD_TrimAtNul(std::string("\0ABC", 4)), "");
  EXPECT_EQ(FD_TrimAtNul(std::string("NAME\0JUNK\0", 10)), "NAME");
  EXPECT_EQ(FD_TrimAtNul("NO-NUL"), "NO-NUL");
  EXPECT_EQ(FD_TrimAtNul(""), "");
}

// One search: the names already in the column, what is asked for, and the name that must come out
// of both overloads.
struct UniqueCase {
  const char* title;
  std::vector<std::string> column;  // rows 1.. of the grid column
  std::string name;
  int maxLength;
  int start;
  std::string expected;
};

// Most long names are cut to 18 characters in all: 16 letters with "_1", 15 with "_10", 12 with
// "_12346".
const UniqueCase kUniqueCases[] = {
    {"FirstFreeNumberAfterATakenOne", {"X", "ABCDEFGHIJKLMNOP_1"}, "ABCDEFGHIJKLMNOPQRSTU", 18, 1,
     "ABCDEFGHIJKLMNOP_2"},
    {"StartZeroFreeNameUnchanged", {"OTHER"}, "CUSTOMER-NAM", 18, 0, "CUSTOMER-NAM"},
    {"StartZeroTakenNameNumbered", {"AMOUNT"}, "AMOUNT", 18, 0, "AMOUNT_1"},
    {"StartZeroCutPlainlyKeepsTrailingUnderscore", {}, "ABCDEFGHIJKLMNOPQ_RS", 18, 0, "ABCDEFGHIJKLMNOPQ_"},
    {"CutEndingInUnderscoreLosesIt", {}, "ABCDEFGHIJKLMNO_QRSTU", 18, 1, "ABCDEFGHIJKLMNO_1"},
    {"ComparedExactly", {"amount_1"}, "AMOUNT", 18, 1, "AMOUNT_1"},
    {"TwoDigits", {}, "ABCDEFGHIJKLMNOPQRSTU", 18, 10, "ABCDEFGHIJKLMNO_10"},
    {"ThreeDigits", {}, "ABCDEFGHIJKLMNOPQRSTU", 18, 100, "ABCDEFGHIJKLMN_100"},
    {"FourDigits", {}, "ABCDEFGHIJKLMNOPQRSTU", 18, 1000, "ABCDEFGHIJKLM_1000"},
    {"AboveNineThousandNineHundredNinetyNine", {"ABCDEFGHIJKL_12345"}, "ABCDEFGHIJKLMNOPQRSTU", 18, 12345,
     "ABCDEFGHIJKL_12346"},
    {"ShortNameNotCut", {"A_1", "A_2"}, "A", 18, 1, "A_3"},
};

// GoogleTest prints a failing parameter through this overload, so the title appears in the
// message.
void PrintTo(const UniqueCase& c, std::ostream* os) { *os << c.title; }

class UniqueNames : public ::testing::TestWithParam<UniqueCase> {};

// Runs each case through the grid search and through the set search, which must agree.
TEST_P(UniqueNames, InTheGridAndInAnIndex) {
  const UniqueCase& c = GetParam();
  grid::GridModel grid(static_cast<int>(c.column.size()), 3);
  for (size_t r = 0; r < c.column.size(); ++r) grid.setCell(static_cast<int>(r + 1), 1, c.column[r]);
  grid.setCell(1, 2, c.expected);  // another column does not count
  // The current cell is put at a known place and checked after the call: the search must read the
  // column without moving it.
  grid.SetRow(0);
  grid.SetCol(3);
  const std::string made = FD_MakeUniqueColumnName(grid, 1, c.name, c.maxLength, c.start);
  EXPECT_EQ(made, c.expected);
  EXPECT_LE(made.size(), static_cast<size_t>(c.maxLength));
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.Col(), 3);
  const std::unordered_set<std::string> index(c.column.begin(), c.column.end());
  EXPECT_EQ(FD_MakeUniqueColumnName(index, c.name, c.maxLength, c.start), c.expected);
}

// The titles become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Names, UniqueNames, ::testing::ValuesIn(kUniqueCases),
                         [](const ::testing::TestParamInfo<UniqueCase>& info) { return info.param.title; });

// A run of names as an import makes them: long names that agree in their
// first 18 characters, the same name at several start numbers (expanded
// occurrences, also out of order), names taken beforehand and short ones.
TEST(UniqueColumnNames, SameNamesAsTheSearchThroughEveryNumber) {
  std::vector<std::pair<std::string, int>> asked;
  // "CUSTOMER_LAST_NAME" is exactly 18 characters, so all 30 names share one key. The first is
  // given unnumbered, the next ones get _1 and _2 after "CUSTOMER_LAST_NA", and _3 is passed over
  // because it is taken beforehand.
  for (int i = 0; i < 30; ++i) asked.push_back({"CUSTOMER_LAST_NAME_TEXT_" + std::to_string(i), 0});
  // The results are VAL_1, VAL_3, VAL_4 and so on up to VAL_9. The second 1 lies before the run
  // remembered from 2, so it must be searched afresh.
  for (int start : {1, 2, 3, 1, 2, 3, 7, 2}) asked.push_back({"VAL", start});
  // The two names have different keys but the same numbered candidates, so the run remembered for
  // one can end at a number the other has used since.
  for (int i = 0; i < 12; ++i) asked.push_back({i % 2 ? "CUSTOMER_LAST_NAME" : "CUSTOMER_LAST_NA", i % 3});
  // VAL_4 was given out above, so this becomes VAL_4_1.
  asked.push_back({"VAL_4", 0});
  asked.push_back({"VAL", 4});
  std::unordered_set<std::string> taken = {"CUSTOMER_LAST_NA_3", "VAL_2"};
  UniqueColumnNames names(18);
  for (const std::string& name : taken) names.Add(name);
  for (const auto& [name, start] : asked) {
    // The plain search is the yardstick. Both sets must hold the same names at each step, so the
    // result is added to each afterwards; Make does not do it.
    const std::string expected = FD_MakeUniqueColumnName(taken, name, 18, start);
    EXPECT_EQ(names.Make(name, start), expected) << name << " from " << start;
    taken.insert(expected);
    names.Add(expected);
  }
}

}  // namespace
}  // namespace copybook
