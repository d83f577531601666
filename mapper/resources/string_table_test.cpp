/*
 * Spot-checks the string table through LoadResString: exact texts, filled ranges, numbers without
 * an entry and the identity of the returned string. Loops print the entry number on failure, so a
 * wrong text can be found at once.
 */
#include "mapper/resources/string_table.h"

#include <gtest/gtest.h>

namespace res {
namespace {

TEST(StringTable, EntriesKeepTheirExactText) {
  // Texts that callers join with names, paths and kinds: their blanks matter.
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {98, "\\DMDATA"},
      {99, "VODED.AVI"},
      {1001, "&File"},
      {1012, "Create a new "},
      {1030, "&About Kestrel data mapper..."},
      {2003, "Press F1 at any time for Help"},
      {2116, "(E0020) Initial copy repository "},
      {2117, " not found"},
      {2220, "Databases (*.mdb)|*.mdb|All Files (*.*)|*.*"},
      {2228, "Omnibridge Kestrel data mapper"},
      {2332, "(W0013) The Maximum Number of Columns for a Table ("},
      {2333, ") has been reached"},
      {2336, "(W0014) The column '"},
      {2396, "-- Record Array ("},
      {2409, "List Indexes for the selected "},
      {2430, "JOIN PSB Name:"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}

TEST(StringTable, EveryMenuCaptionIsPresent) {
  for (int id = 1001; id <= 1030; ++id) EXPECT_FALSE(LoadResString(id).empty()) << id;
}

TEST(StringTable, NepVariantTextsAreTheWordNep) {
  // Captions, labels and messages of the NEP editor variants are shown as they
  // stand, and each holds the single word.
  for (int id = 2342; id <= 2363; ++id) EXPECT_EQ(LoadResString(id), "NEP") << id;
  for (int id = 2371; id <= 2374; ++id) EXPECT_EQ(LoadResString(id), "NEP") << id;
  // The entries next to the range, 2341 and 2364, hold other texts, which pins both of its ends.
  EXPECT_EQ(LoadResString(2341), "(W0015) The source and target Data Catalog types do not match");
  EXPECT_EQ(LoadResString(2364), "Data Catalog");
}

TEST(StringTable, UnknownNumbersGiveEmptyText) {
  // Mostly the numbers just outside the filled ranges, such as 97 and 100 around 98 and 99, or
  // 1031 after the last menu caption; 2005 is a gap inside the upper range.
  for (int id : {-1, 0, 97, 100, 1000, 1031, 2000, 2005, 2431, 99999}) {
    EXPECT_EQ(LoadResString(id), "") << id;
  }
}

TEST(StringTable, ReturnsTheSameStoredTextEachTime) {
  // Compares addresses: the reference has to name the stored string, not one built for each call.
  EXPECT_EQ(&LoadResString(2004), &LoadResString(2004));
  EXPECT_EQ(LoadResString(2004), "Validation Error");
}

}  // namespace
}  // namespace res
