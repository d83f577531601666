/*
 * Compares the statements with their full expected texts and runs ParseKey over accepted and
 * refused cell texts.
 */
#include "mapper/lists/list_queries.h"

#include <gtest/gtest.h>

namespace lists {
namespace {

TEST(ListQueries, StatementTexts) {
  EXPECT_EQ(TablesQuery(12), "Select * from Tables where DBaseID = 12 order by TableName");
  EXPECT_EQ(ColumnsQuery(7), "Select * from Columns where TableNo_29 = 7 order by SeqNo");
  EXPECT_EQ(IndexesQuery(7),
            "Select Key, TableKey, IndexName, IndexUnique, OwnerID, DDDS, DDDSName, PCBPrefix, Remarks "
            "from Indexes WHERE TableKey = 7 ORDER BY IndexName");
  EXPECT_EQ(OwnersQuery(), "Select * from Owner order by OwnerName");
  EXPECT_EQ(SetsQuery(3), "Select * from Sets where TableNo_30 = 3 order by Sequence");
}

TEST(ListQueries, ParseKey) {
  // Among the refused texts, "-" has no digits, a plus sign and a tab are not accepted, "0x10"
  // stops at the x, and the long run of nines exceeds the range of long long.
  const std::pair<const char*, std::optional<long long>> cases[] = {
      {"12", 12},       {" 12 ", 12},     {"-3", -3},           {"0", 0},
      {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt}, {"+1", std::nullopt},
      {"1.5", std::nullopt}, {"1 or 1=1", std::nullopt}, {"12;DROP", std::nullopt},
      {"0x10", std::nullopt}, {"99999999999999999999", std::nullopt}, {"\t1", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseKey(text), expected) << "'" << text << "'";
}

}  // namespace
}  // namespace lists
