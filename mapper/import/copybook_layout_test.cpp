// The layout of copybooks parsed by the real library: offsets, group lengths
// with OCCURS, REDEFINES and SYNCHRONIZED padding, and the item tree.
#include "mapper/import/copybook_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mapper/import/testing/library_copybook.h"

namespace copybook {
namespace {

using cobparser::FieldRec;
using fixture::ItemNamed;
using fixture::LibraryCopybook;

// What one item should look like after layout. The offset counts bytes from the start of the
// item's own record, which is why the first item of every record in the table stands at 0.
struct Placed {
  const char* name;
  int offset;
  // A table of 3 occurrences of 5 bytes is listed with 5, not 15; the full 15 shows up only in the
  // offset of the item after it and in the length of the groups around it.
  int length;  // of one occurrence
};

// One copybook source with the placements expected from it. An item left out of the list is not
// checked, so a case names just the items its rule affects.
struct LayoutCase {
  const char* title;
  const char* copybook;
  std::vector<Placed> expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the title in a
// failure message instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.title; }

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, OffsetsAndLengths) {
  LibraryCopybook copybook;
  const std::vector<FieldRec> items = copybook.Load(GetParam().copybook);
  // A fatal check, since without items there is nothing to look up by name below.
  ASSERT_FALSE(items.empty());
  for (const Placed& p : GetParam().expected) {
    const FieldRec& it = ItemNamed(items, p.name);
    EXPECT_EQ(it.Offset, p.offset) << p.name;
    EXPECT_EQ(it.Length, p.length) << p.name;
  }
}

// In SyncInRepeatedGroupRoundsTheOccurrence, T starts at 1 and A fills that byte. B would start at
// 2, but its 4 bytes need a multiple of 4, so it gets 2 bytes of padding and starts at 4; C
// follows at 8. One occurrence is then 9 bytes, rounded up to 12 when T closes, so that B stays
// aligned in each of the 3 occurrences. N therefore starts at 1 + 3 * 12 = 37, and R is 38 bytes
// long.
const LayoutCase kLayoutCases[] = {
    {"SiblingsAndNesting",
     "01 R.\n 05 A PIC X(3).\n 05 G.\n  10 B PIC X(2).\n  10 C PIC S9(5) COMP-3.\n 05 D PIC X.\n",
     {{"R", 0, 9}, {"A", 0, 3}, {"G", 3, 5}, {"B", 3, 2}, {"C", 5, 3}, {"D", 8, 1}}},
    {"OccursInGroupLengthAndNextOffset",
     "01 R.\n 05 T OCCURS 3.\n  10 A PIC X.\n  10 B PIC X(4).\n 05 N PIC X.\n",
     {{"T", 0, 5}, {"A", 0, 1}, {"B", 1, 4}, {"N", 15, 1}, {"R", 0, 16}}},
    {"ElementaryOccursAndNestedOccurs",
     "01 R.\n 05 A PIC X(2) OCCURS 4.\n 05 O OCCURS 2.\n  10 I PIC X OCCURS 3.\n  10 J PIC X.\n 05 N PIC X.\n",
     {{"A", 0, 2}, {"O", 8, 4}, {"I", 8, 1}, {"J", 11, 1}, {"N", 16, 1}, {"R", 0, 17}}},
    {"RedefinesShorter",
     "01 R.\n 05 A PIC X(10).\n 05 B REDEFINES A PIC X(4).\n 05 C PIC X(2).\n",
     {{"A", 0, 10}, {"B", 0, 4}, {"C", 10, 2}, {"R", 0, 12}}},
    {"RedefinesEqual",
     "01 R.\n 05 A PIC X(10).\n 05 B REDEFINES A PIC X(10).\n 05 C PIC X(2).\n",
     {{"B", 0, 10}, {"C", 10, 2}, {"R", 0, 12}}},
    {"RedefinesLonger",
     "01 R.\n 05 A PIC X(10).\n 05 B REDEFINES A PIC X(14).\n 05 C PIC X(2).\n",
     {{"B", 0, 14}, {"C", 14, 2}, {"R", 0, 16}}},
    {"RedefiningGroupLongerThenShorter",
     "01 R.\n 05 A PIC X(4).\n 05 B REDEFINES A.\n  10 B1 PIC X(3).\n  10 B2 PIC X(3).\n"
     " 05 E REDEFINES A PIC X(2).\n 05 C PIC X.\n",
     {{"B", 0, 6}, {"B1", 0, 3}, {"B2", 3, 3}, {"E", 0, 2}, {"C", 6, 1}, {"R", 0, 7}}},
    {"RedefinesInsideRepeatedGroup",
     "01 R.\n 05 T OCCURS 2.\n  10 A PIC X(2).\n  10 B REDEFINES A PIC X(3).\n 05 N PIC X.\n",
     {{"T", 0, 3}, {"B", 0, 3}, {"N", 6, 1}, {"R", 0, 7}}},
    {"RedefinesAtLevel01",
     "01 A PIC X(10).\n01 B REDEFINES A PIC X(20).\n01 C.\n 05 C1 PIC X(3).\n",
     {{"A", 0, 10}, {"B", 0, 20}, {"C", 0, 3}, {"C1", 0, 3}}},
    {"SeveralRecords",
     "01 R1.\n 05 A PIC X(7).\n01 R2.\n 05 B PIC X(3).\n 05 C PIC X.\n01 R3 PIC X(9).\n",
     {{"R1", 0, 7}, {"R2", 0, 4}, {"B", 0, 3}, {"C", 3, 1}, {"R3", 0, 9}}},
    {"LooseItemsWithoutRecord",
     "05 A PIC X(2).\n05 G.\n 10 B PIC X(3).\n05 C PIC X.\n",
     {{"A", 0, 2}, {"G", 2, 3}, {"B", 2, 3}, {"C", 5, 1}}},
    {"Level77IsARecordOfItsOwn",
     "01 R.\n 05 A PIC X(5).\n77 K PIC S9(4) COMP.\n77 L PIC X(3).\n01 S.\n 05 B PIC X.\n",
     {{"R", 0, 5}, {"K", 0, 2}, {"L", 0, 3}, {"S", 0, 1}, {"B", 0, 1}}},
    {"ConditionNamesBetweenItems",
     "01 R.\n 05 A PIC X.\n  88 A-YES VALUE 'Y'.\n 05 G.\n  88 G-EMPTY VALUE SPACES.\n  10 B PIC X(2).\n"
     "   88 B-NO VALUE 'NN'.\n 05 C PIC X.\n",
     {{"G", 1, 2}, {"B", 1, 2}, {"C", 3, 1}, {"R", 0, 4}}},
    {"SyncHalfword",
     "01 R.\n 05 X PIC X.\n 05 H PIC S9(4) COMP SYNC.\n",
     {{"H", 2, 2}, {"R", 0, 4}}},
    {"SyncFullword",
     "01 R.\n 05 X PIC X.\n 05 F PIC S9(9) BINARY SYNCHRONIZED.\n 05 Y PIC X.\n",
     {{"F", 4, 4}, {"Y", 8, 1}, {"R", 0, 9}}},
    {"SyncDoublewordBinary",
     "01 R.\n 05 X PIC X(3).\n 05 D PIC S9(18) COMP SYNC.\n",
     {{"D", 8, 8}, {"R", 0, 16}}},
    {"SyncComp1AndComp2",
     "01 R.\n 05 X PIC X.\n 05 S COMP-1 SYNC.\n 05 Y PIC X.\n 05 L COMP-2 SYNC.\n",
     {{"S", 4, 4}, {"Y", 8, 1}, {"L", 16, 8}, {"R", 0, 24}}},
    {"SyncAlreadyAlignedAndNotBinary",
     "01 R.\n 05 F PIC S9(9) COMP SYNC.\n 05 X PIC X.\n 05 P PIC S9(3) COMP-3 SYNC.\n 05 T PIC X(2) SYNC.\n",
     {{"F", 0, 4}, {"P", 5, 2}, {"T", 7, 2}, {"R", 0, 9}}},
    {"SyncFirstMemberMovesItsGroup",
     "01 R.\n 05 X PIC X.\n 05 G.\n  10 F PIC S9(9) COMP SYNC.\n  10 Y PIC X.\n 05 Z PIC X.\n",
     {{"G", 4, 5}, {"F", 4, 4}, {"Y", 8, 1}, {"Z", 9, 1}, {"R", 0, 10}}},
    {"SyncFirstMemberMovesTwoGroups",
     "01 R.\n 05 X PIC X.\n 05 G.\n  10 H.\n   15 F PIC S9(9) COMP SYNC.\n   15 Y PIC X.\n 05 Z PIC X.\n",
     {{"G", 4, 5}, {"H", 4, 5}, {"F", 4, 4}, {"Z", 9, 1}, {"R", 0, 10}}},
    {"SyncPadLengthensEveryEnclosingGroup",
     "01 R.\n 05 OUTER.\n  10 GRP.\n   15 A PIC X.\n   15 B PIC S9(9) COMP SYNC.\n 05 NXT PIC X.\n",
     {{"GRP", 0, 8}, {"B", 4, 4}, {"OUTER", 0, 8}, {"NXT", 8, 1}, {"R", 0, 9}}},
    {"SyncThreeGroupLevelsDeep",
     "01 R.\n 05 L1.\n  10 L2.\n   15 L3.\n    20 A PIC X.\n    20 B PIC S9(4) COMP SYNC.\n 05 N PIC X.\n",
     {{"L3", 0, 4}, {"L2", 0, 4}, {"L1", 0, 4}, {"B", 2, 2}, {"N", 4, 1}, {"R", 0, 5}}},
    {"SyncInRepeatedGroupRoundsTheOccurrence",
     "01 R.\n 05 X PIC X.\n 05 T OCCURS 3.\n  10 A PIC X.\n  10 B PIC S9(9) COMP SYNC.\n  10 C PIC X(2).\n"
     " 05 N PIC X.\n",
     {{"T", 1, 12}, {"A", 1, 1}, {"B", 4, 4}, {"C", 8, 2}, {"N", 37, 1}, {"R", 0, 38}}},
    {"SyncInRepeatedGroupClosedAtTheEnd",
     "01 R.\n 05 T OCCURS 2.\n  10 B PIC S9(4) COMP SYNC.\n  10 A PIC X.\n",
     {{"T", 0, 4}, {"A", 2, 1}, {"R", 0, 8}}},
    {"SyncAlignmentReachesTheOuterRepeatedGroup",
     "01 R.\n 05 O OCCURS 2.\n  10 I OCCURS 3.\n   15 A PIC X.\n   15 B PIC S9(9) COMP SYNC.\n  10 Z PIC X.\n"
     " 05 N PIC X.\n",
     {{"I", 0, 8}, {"B", 4, 4}, {"Z", 24, 1}, {"O", 0, 28}, {"N", 56, 1}, {"R", 0, 57}}},
    {"SyncAfterARepeatedSibling",
     "01 R.\n 05 A PIC X OCCURS 3.\n 05 B PIC S9(9) COMP SYNC.\n",
     {{"A", 0, 1}, {"B", 4, 4}, {"R", 0, 8}}},
    {"SyncInheritedFromAGroup",
     "01 R.\n 05 X PIC X.\n 05 G SYNC.\n  10 F PIC S9(9) COMP.\n  10 H PIC S9(4) COMP.\n",
     {{"G", 4, 6}, {"F", 4, 4}, {"H", 8, 2}, {"R", 0, 10}}},
};

// The title becomes the last part of the test's name, so each one must be unique and made of
// letters, digits or underscores only; a space or hyphen is rejected by GoogleTest.
INSTANTIATE_TEST_SUITE_P(Copybooks, LayoutTable, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.title; });

// Expected links of one item, as 1-based item numbers with -1 for none. Condition names take a
// number too, although nothing links to them.
struct Links {
  const char* name;
  int parent, firstChild, next, prev, children;
};

// The numbers follow the source order: R is 1, A 2, A-Y 3, G 4, G1 5, G2 6, G-ALT 7, B 8, S 9 and
// C 10. A's next sibling is thus 4, skipping the condition name, and B's previous one is 4,
// skipping the redefinition. The two records are siblings of each other without having a parent.
TEST(LayoutTree, ParentMemberAndSiblingLinks) {
  LibraryCopybook copybook;
  const std::vector<FieldRec> items = copybook.Load(
      "01 R.\n"
      " 05 A PIC X.\n"
      "  88 A-Y VALUE 'Y'.\n"
      " 05 G.\n"
      "  10 G1 PIC X.\n"
      "  10 G2 PIC X.\n"
      " 05 G-ALT REDEFINES G PIC XX.\n"
      " 05 B PIC X.\n"
      "01 S.\n"
      " 05 C PIC X.\n");
  // The expected links are item numbers, so a different count would shift them all and make the
  // comparisons below meaningless.
  ASSERT_EQ(items.size(), 10u);
  // A redefinition is neither counted nor linked: the member after it follows G.
  const Links expected[] = {
      {"R", -1, 2, 9, -1, 3}, {"A", 1, -1, 4, -1, 0},   {"G", 1, 5, 8, 2, 2},    {"G1", 4, -1, 6, -1, 0},
      {"G2", 4, -1, -1, 5, 0}, {"G-ALT", 1, -1, -1, -1, 0}, {"B", 1, -1, -1, 4, 0}, {"S", -1, 10, -1, 1, 1},
      {"C", 9, -1, -1, -1, 0},
  };
  for (const Links& e : expected) {
    const FieldRec& it = ItemNamed(items, e.name);
    EXPECT_EQ(it.ParentIndex, e.parent) << e.name;
    EXPECT_EQ(it.FirstChild, e.firstChild) << e.name;
    EXPECT_EQ(it.NextSibling, e.next) << e.name;
    EXPECT_EQ(it.PrevSibling, e.prev) << e.name;
    EXPECT_EQ(it.ChildCount, e.children) << e.name;
  }
  EXPECT_EQ(ItemNamed(items, "A-Y").Class, cobparser::kClassNoData);
}

// Items of equal level are chained as siblings even where no group encloses them, so A and B point
// at each other. Level 77 items are handled before any placement and keep every link at -1, even
// when two of them are adjacent.
TEST(LayoutTree, Level77AndLooseItemsHaveNoParent) {
  LibraryCopybook copybook;
  const std::vector<FieldRec> items = copybook.Load("05 A PIC X.\n05 B PIC X.\n77 K PIC X.\n77 L PIC X.\n");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(ItemNamed(items, "A").NextSibling, 2);
  EXPECT_EQ(ItemNamed(items, "B").PrevSibling, 1);
  for (const char* name : {"A", "B", "K", "L"}) EXPECT_EQ(ItemNamed(items, name).ParentIndex, -1) << name;
  for (const char* name : {"K", "L"}) {
    EXPECT_EQ(ItemNamed(items, name).PrevSibling, -1) << name;
    EXPECT_EQ(ItemNamed(items, name).NextSibling, -1) << name;
  }
}

// The library gives every condition name class 11; one that arrives with
// another class keeps it only before the first data item.
TEST(LayoutTree, ConditionNameBeforeAnyDataItemKeepsItsClass) {
  // Builds an item by hand. Occurs has to be 1, because a zero counts as no occurrences and the
  // item would then add no bytes to its group.
  auto item = [](int16_t level, int16_t cls, int32_t length) {
    FieldRec r{};
    r.Level = level;
    r.Class = cls;
    r.Length = length;
    r.Occurs = 1;
    r.RedefinesIndex = -1;
    return r;
  };
  // The same kind of condition name stands first and last: at the first one no data item has been
  // laid out yet, at the last one item 3 has.
  ItemLayout layout({item(88, cobparser::kClassAlphanumeric, 0), item(1, cobparser::kClassGroup, 0),
                     item(5, cobparser::kClassAlphanumeric, 3), item(88, cobparser::kClassAlphanumeric, 0)});
  std::string error;
  ASSERT_TRUE(layout.Run(error)) << error;
  EXPECT_EQ(layout.items()[0].Class, cobparser::kClassAlphanumeric);
  EXPECT_EQ(layout.items()[3].Class, cobparser::kClassNoData);
  // The group came in with length 0, so its 3 bytes come from its one member alone; the condition
  // names add nothing.
  EXPECT_EQ(layout.items()[1].Length, 3);
}

// The searches answer from an index; they must find what a plain walk back
// over the data items finds.
int scanBack(const std::vector<FieldRec>& items, int i, bool lower) {
  // Repeats the layout's own test for a data item, so that both sides skip the same items.
  auto data = [&](int k) { return items[k - 1].Class != cobparser::kClassNoData && items[k - 1].Level != 88; };
  for (int k = i - 1; k >= 1; --k) {
    if (!data(k)) continue;
    int level = items[k - 1].Level, own = items[i - 1].Level;
    if (lower ? level < own : level == own) return k;
  }
  // Zero means none, as in the searches being compared.
  return 0;
}

TEST(LayoutSearches, FindWhatAWalkBackFinds) {
  LibraryCopybook copybook;
  // The levels fall and rise unevenly on purpose. F at 05 follows E at 10, yet both have R as the
  // nearest lower item. The search goes by level alone, so K at 77 finds F, although the layout
  // gives a level 77 item no parent.
  std::vector<std::vector<FieldRec>> copybooks = {
      copybook.Load("05 A PIC X.\n05 G.\n 10 B PIC X.\n  88 B-Y VALUE 'Y'.\n 10 C PIC X.\n05 D PIC X.\n"
                    "01 R.\n 10 E PIC X.\n 05 F PIC X.\n77 K PIC X.\n 05 H PIC X.\n")};
  // The corpus is optional: when the variable is unset or names no directory, only the copybook
  // above is checked.
  if (const char* corpus = std::getenv("QMR_CORPUS"); corpus && std::filesystem::is_directory(corpus))
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(corpus) / "copybooks"))
      copybooks.push_back(copybook.LoadFile(entry.path().string()));
  for (const std::vector<FieldRec>& items : copybooks) {
    // The constructor builds both indexes, so the searches can be asked without calling Run.
    ItemLayout layout(items);
    for (int i = 1; i <= static_cast<int>(items.size()); ++i) {
      // The searches hold no answer for these items and return 0, while the walk back could still
      // find one.
      if (items[i - 1].Class == cobparser::kClassNoData) continue;
      EXPECT_EQ(layout.FD_FindParentItem(i), scanBack(items, i, true)) << items[i - 1].Name;
      EXPECT_EQ(layout.FD_FindPreviousSameLevelItem(i), scanBack(items, i, false)) << items[i - 1].Name;
    }
  }
  // Numbers outside the items, here 1 and 0 in an empty layout, give 0 instead of reading past the
  // tables.
  ItemLayout empty({});
  EXPECT_EQ(empty.FD_FindParentItem(1), 0);
  EXPECT_EQ(empty.FD_FindPreviousSameLevelItem(0), 0);
}

TEST(CalcOffsets, AFailedFetchIsReturnedWithTheLibrarysText) {
  LibraryCopybook copybook;
  ASSERT_EQ(copybook.Load("01 R.\n 05 A PIC X.\n").size(), 2u);
  // Text left from an earlier call must not survive: a failure replaces it and a success leaves it
  // empty.
  std::string error = "stale";
  // Items 1 and 2 are fetched, and the third fetch fails before anything is laid out or stored, so
  // the call with the right count still succeeds afterwards.
  EXPECT_EQ(FD_CalcOffsets(copybook.library(), 3, error), cobparser::kStatusBadArgument);
  EXPECT_EQ(error, "item 3 is not between 1 and 2");
  EXPECT_EQ(FD_CalcOffsets(copybook.library(), 2, error), 0);
  EXPECT_EQ(error, "");
  // With the parse ended, the very first fetch fails.
  ASSERT_EQ(copybook.library().Fp_EndPAll(), 0);
  EXPECT_EQ(FD_CalcOffsets(copybook.library(), 2, error), cobparser::kStatusNoParse);
  EXPECT_EQ(error, "no copybook has been parsed");
}

// Padding can carry a record the library accepted past what an offset holds;
// the layout says so instead of wrapping, and stores nothing.
TEST(CalcOffsets, ARecordPaddedBeyondTheLargestOffsetFails) {
  LibraryCopybook copybook;
  const int32_t count = copybook.Parse(
      "01 R.\n 05 A PIC X(1000000000).\n 05 B PIC X(1000000000).\n 05 C PIC X(147483641).\n"
      " 05 D PIC S9(9) COMP SYNC.\n");
  ASSERT_EQ(count, 5);
  std::string error;
  EXPECT_EQ(FD_CalcOffsets(copybook.library(), count, error), -1);
  EXPECT_EQ(error, "item 1 (R) ends beyond byte 2147483647 of its record");
  FieldRec d{};
  ASSERT_EQ(copybook.library().Fp_GetFld(&d, 5, 1), 0);
  // The offset D had before padding, read back from the library, shows that the failed layout
  // returned before storing any item.
  EXPECT_EQ(d.Offset, 2147483641);
}

}  // namespace
}  // namespace copybook
