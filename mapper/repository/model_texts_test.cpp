// Date and time texts, catalog types and record-array marker rows.
#include <gtest/gtest.h>

#include "mapper/repository/catalog_types.h"
#include "mapper/repository/date_time_text.h"
#include "mapper/repository/record_array.h"
#include "mapper/repository/repository_schema.h"
#include "mapper/repository/test_fixtures.h"

namespace {

using repo::testing::Moment;

TEST(DateTimeText, StampsInTheStoredPatterns) {
  // The hours cover the turns of the 12-hour clock: 0 is shown as 12 AM, 12 stays 12 PM, 14
  // becomes 02 PM, and 9 is padded to 09.
  struct Case {
    std::tm when;
    const char* date;
    const char* time;
  } cases[] = {
      {Moment(1998, 7, 27, 14, 5, 9), "07/27/1998", "02:05:09 PM"},
      {Moment(2026, 12, 1, 0, 0, 0), "12/01/2026", "12:00:00 AM"},
      {Moment(2000, 1, 31, 12, 30, 59), "01/31/2000", "12:30:59 PM"},
      {Moment(1999, 2, 3, 9, 7, 1), "02/03/1999", "09:07:01 AM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(repo::DateText(c.when), c.date);
    EXPECT_EQ(repo::TimeText(c.when), c.time);
  }
  // The current moment cannot be predicted, so only the widths are checked: 10 characters for
  // mm/dd/yyyy and 11 for hh:mm:ss with AM or PM.
  EXPECT_EQ(repo::NowDateText().size(), 10u);
  EXPECT_EQ(repo::NowTimeText().size(), 11u);
}

// A text that reads as a date or time is padded to the full pattern, so "00:10" gains seconds and
// becomes "12:10:00 AM". Anything else comes back unchanged, including month 13 and the
// contradictory "13:00:00 PM".
TEST(DateTimeText, StoredTextsShownInTheListForm) {
  struct Case {
    const char* stored;
    const char* shown;
    bool time;
  } cases[] = {
      {"07/27/1998", "07/27/1998", false}, {"7/4/1998", "07/04/1998", false}, {"13/01/1998", "13/01/1998", false},
      {"yesterday", "yesterday", false},   {"", "", false},
      {"02:05:09 PM", "02:05:09 PM", true}, {"2:05:09 pm", "02:05:09 PM", true}, {"14:05:09", "02:05:09 PM", true},
      {"00:10", "12:10:00 AM", true},       {"13:00:00 PM", "13:00:00 PM", true}, {"noon", "noon", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.time ? repo::FormatStoredTime(c.stored) : repo::FormatStoredDate(c.stored), c.shown) << c.stored;
  }
  EXPECT_EQ(repo::ListDateTime("7/27/1998", "14:05:09"), "07/27/1998 02:05:09 PM");
}

TEST(CatalogTypes, FamiliesAndTablesColumnUses) {
  using repo::catalog::Family;
  using repo::catalog::TablesUse;
  // Trailing blanks do not matter, but case does: "hsk" belongs to no family. FOCUS shows that a
  // text outside the known types gives Family::None.
  struct Case {
    const char* type;
    Family family;
  } cases[] = {
      {"IDMS", Family::IDMS}, {"HSK", Family::HSK},       {"RB/K NEP", Family::HSK},       {"S2K", Family::HSK},
      {"M204", Family::M204}, {"KSRF", Family::File},     {"KSRF NEP", Family::File},      {"RMS", Family::File},
      {"SEQUENTIAL", Family::File}, {"SEQUENTIAL NEP  ", Family::File}, {"FOCUS", Family::None},
      {"hsk", Family::None},  {"", Family::None},
  };
  for (const Case& c : cases) EXPECT_EQ(repo::catalog::FamilyOf(c.type), c.family) << c.type;
  EXPECT_EQ(repo::catalog::CatalogTypeTexts().size(), 10u);

  using repo::catalog::TablesColumnFor;
  // One column of Tables serves different uses depending on the catalog type: PathName holds the
  // first record's path for IDMS, the catalog name for KSRF NEP and the LRECL for SEQUENTIAL NEP.
  // Code must therefore ask by type and use, not by column name.
  EXPECT_STREQ(TablesColumnFor("IDMS", TablesUse::PathFirstRecord), "PathName");
  EXPECT_STREQ(TablesColumnFor("KSRF NEP", TablesUse::CatalogName), "PathName");
  EXPECT_STREQ(TablesColumnFor("SEQUENTIAL NEP", TablesUse::LRECL), "PathName");
  EXPECT_STREQ(TablesColumnFor("SEQUENTIAL NEP", TablesUse::BLKSIZE), "SchemaName");
  EXPECT_STREQ(TablesColumnFor("HSK", TablesUse::PCBPrefix), "RecType");
  EXPECT_STREQ(TablesColumnFor("S2K", TablesUse::DBDName), "DBDBDName");
  EXPECT_STREQ(TablesColumnFor("M204", TablesUse::RecordType), "RecType");
  // A null pointer is the answer when the type has no column for that use, so callers must test
  // for it before using the name.
  EXPECT_EQ(TablesColumnFor("KSRF", TablesUse::RecExitName), nullptr);
  EXPECT_EQ(TablesColumnFor("FOCUS", TablesUse::DDOrDS), nullptr);
}

TEST(RecordArray, MarkerRows) {
  EXPECT_EQ(repo::record_array::StartRowText("10"), "-- Record Array (10) --");
  EXPECT_EQ(repo::record_array::EndRowText(), "-- End of Array --");
  EXPECT_TRUE(repo::record_array::IsStartRow("!s"));
  EXPECT_TRUE(repo::record_array::IsEndRow("!e  "));
  EXPECT_FALSE(repo::record_array::IsStartRow("!e"));
  EXPECT_FALSE(repo::record_array::IsStartRow("C"));
}

TEST(RepositorySchema, ColumnCountsOfTheCurrentForm) {
  // The upgrade of older files decides by these counts.
  std::map<std::string, std::size_t> counts;
  for (const auto& table : repo::CurrentFormTables()) counts[table.name] = table.fields.size();
  // Comparing whole maps also catches an added or missing table. The 19 columns of Tables, for
  // example, are 16 fixed ones plus RefOnly, RecExitName and RecExitMaxLth.
  EXPECT_EQ(counts, (std::map<std::string, std::size_t>{{"KeyValues", 2}, {"DBase", 10}, {"Owner", 7},
                                                         {"Tables", 19}, {"Sets", 6}, {"Columns", 20},
                                                         {"Indexes", 9}, {"IndexColumns", 6}}));
}

}  // namespace
