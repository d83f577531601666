/*
 * Pins down how native data types and their stored lengths become SQL type texts, and how
 * templates such as CHAR(n) are completed. The first tests run tables of inputs through the two
 * conversion functions; the others check the static lists, the reserved word search and the type
 * lists offered for choice. The tests share no state, and a failure in a table prints the inputs
 * of its row.
 */
#include "mapper/datatypes/data_types.h"

#include <gtest/gtest.h>

#include "mapper/edition.h"

namespace {

// The length is text, not a number, because empty and non-numeric lengths are inputs too.
struct TypeCase {
  const char* native;
  const char* length;
  const char* expected;
};

TEST(DefaultSqlDatatype, FollowsNativeTypeAndLength) {
  // A packed length of L gives 2L-1 digits, so 4 gives 7; a zoned length is the digit count
  // itself. The scale is 2 from 3 digits up and 0 below, hence DECIMAL(1,0) for packed 1 and
  // DECIMAL(3,2) for zoned 3. A variable length loses 2, so 12 gives VARCHAR(10), while 2 leaves
  // nothing and keeps the template.
  const TypeCase cases[] = {
      {"Packed Decimal", "4", "DECIMAL(7,2)"},
      {"Packed Decimal", "1", "DECIMAL(1,0)"},
      {"Packed Decimal", "2", "DECIMAL(3,2)"},
      {"Unsigned Packed Decimal", "3", "DECIMAL(5,2)"},
      {"Zoned Decimal", "2", "DECIMAL(2,0)"},
      {"Zoned Decimal", "3", "DECIMAL(3,2)"},
      {"Zoned Decimal   ", "3", "DECIMAL(3,2)"},  // trailing blanks of a padded list entry
      {"Character", "12", "CHAR(12)"},
      {"Variable Length Character", "12", "VARCHAR(10)"},
      {"Double Word", "4", "FLOAT(53)"},
      {"Double Word", "", "FLOAT(53)"},
      {"Full Word", "4", "INTEGER"},
      {"Half Word", "2", "SMALLINT"},
      {"Character", "", "CHAR(n)"},
      {"Packed Decimal", "", "DECIMAL(n[,n])"},
      // A size below 1 keeps the template rather than storing a negative size.
      {"Packed Decimal", "0", "DECIMAL(n[,n])"},
      {"Variable Length Character", "2", "VARCHAR(n)"},
      {"Character", "abc", "CHAR(n)"},
  };
  // SMALLINT is passed as the current type; a known native name replaces it, even where the length
  // is unusable and only a template comes back.
  for (const auto& c : cases)
    EXPECT_EQ(glbl_SetDefaultSqlDatatype(c.native, c.length, "SMALLINT"), c.expected)
        << c.native << " length '" << c.length << "'";
}

TEST(DefaultSqlDatatype, UnknownNativeTypeKeepsCurrent) {
  EXPECT_EQ(glbl_SetDefaultSqlDatatype("Floating Point", "8", "FLOAT(53)"), "FLOAT(53)");
  EXPECT_EQ(glbl_SetDefaultSqlDatatype("", "8", "CHAR(8)"), "CHAR(8)");
}

// The native name decides the digits of a DECIMAL: zoned 4 stays 4, packed 5 becomes 2*5-1 = 9.
// VARGRAPHIC takes 1 off the length, so 12 gives 11 and 1 leaves no usable size.
TEST(FillSqlTypeLength, CompletesTemplates) {
  struct Case {
    const char* sqlType;
    const char* length;
    const char* native;
    const char* expected;
  } cases[] = {
      {"FLOAT(n)", "4", "", "FLOAT(21)"},
      {"FLOAT(n)", "8", "", "FLOAT(53)"},
      {"VARCHAR(n)", "12", "", "VARCHAR(10)"},
      {"VARGRAPHIC(n)", "12", "", "VARGRAPHIC(11)"},
      {"GRAPHIC(n)", "12", "", "GRAPHIC(12)"},
      {"CHAR(n)", "", "", "CHAR(n)"},
      {"DECIMAL(n[,n])", "4", "Zoned Decimal", "DECIMAL(4,2)"},
      {"DECIMAL(n[,n])", "5", "Packed Decimal", "DECIMAL(9,2)"},
      {"VARGRAPHIC(n)", "1", "", "VARGRAPHIC(n)"},
      // A completed type is left alone by a second call.
      {"CHAR(12)", "20", "", "CHAR(12)"},
      {"DECIMAL(7,2)", "9", "Packed Decimal", "DECIMAL(7,2)"},
      {"INTEGER", "4", "", "INTEGER"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(glbl_FillSqlTypeLength(c.sqlType, c.length, c.native), c.expected)
        << c.sqlType << " length '" << c.length << "'";
}

TEST(StaticLists, OrderAndContents) {
  // This size check is an ASSERT because the lines below index into the list, which must not
  // happen if it is shorter.
  ASSERT_EQ(g_NativeTypes().size(), 8u);
  EXPECT_EQ(g_NativeTypes()[2].name, "Unsigned Packed Decimal");
  EXPECT_EQ(g_NativeTypes()[2].code, "UP");
  EXPECT_EQ(g_SqlTypes().size(), 10u);
  EXPECT_EQ(g_ReservedWords().size(), 52u);
  EXPECT_EQ(g_ReservedWords()[50], "DataCatalog");
  EXPECT_EQ(glbl_GetMaxColumnCount(), 32767);
}

TEST(ReservedWords, ExactComparison) {
  EXPECT_TRUE(glbl_IsReservedWord("TABLE"));
  EXPECT_TRUE(glbl_IsReservedWord("DataCatalog"));
  EXPECT_FALSE(glbl_IsReservedWord("table"));
  EXPECT_FALSE(glbl_IsReservedWord("TABLES"));
}

TEST(SqlTypesForEditor, LeavesOutGraphicTypes) {
  const auto types = SqlTypesForEditor(false);
  EXPECT_EQ(types, (std::vector<std::string>{"CHAR(n)", "DECIMAL(n[,n])", "FLOAT(n)", "INTEGER",
                                             "LONG VARCHAR", "SMALLINT", "VARCHAR(n)"}));
  // With true, 10 types come back against the 7 above, so three are held back by false.
  EXPECT_EQ(SqlTypesForEditor(true).size(), 10u);
}

TEST(CatalogTypes, DependOnEdition) {
  // The edition is a build constant, so one build checks one of the two lists; the order of the
  // entries counts in both.
  if (edition::kFull) {
    EXPECT_EQ(g_CatalogTypes(),
              (std::vector<std::string>{"IDMS", "HSK", "M204", "RMS", "S2K", "SEQUENTIAL", "KSRF",
                                        "RB/K NEP", "KSRF NEP", "SEQUENTIAL NEP"}));
  } else {
    EXPECT_EQ(g_CatalogTypes(), (std::vector<std::string>{"HSK", "KSRF"}));
  }
}

}  // namespace
