// Native and SQL data types of copybook items for every catalog type, and the
// VARCHAR and VARGRAPHIC questions for groups parsed by the real library.
#include "mapper/import/copybook_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/import/testing/library_copybook.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace copybook {
namespace {

using cobparser::FieldRec;
using fixture::ItemNamed;
using fixture::LibraryCopybook;

// One data description, the catalog type it is imported for, and the native and SQL types
// expected.
struct TypeCase {
  const char* picture;  // the data description after the level and name
  const char* catalogType;
  const char* native;
  const char* sql;
};

// Every row is parsed by the library, so class, usage, length, digits, scale
// and sign are those the import sees.
const TypeCase kTypeCases[] = {
    {"PIC S9(4) COMP", "HSK", "H", "SMALLINT"},
    {"PIC S9(9) COMP", "HSK", "F", "INTEGER"},
    {"PIC S9(18) COMP", "HSK", "D", "FLOAT(18)"},
    {"PIC 9(5) BINARY", "M204", "F", "INTEGER"},
    {"PIC S9(11)V99 COMP-4", "KSRF", "D", "FLOAT(11)"},
    {"PIC S9(5)V99 COMP-3", "HSK", "P", "DECIMAL(7,2)"},
    {"PIC S9(5)V99 COMP-3", "M204", "P", "DECIMAL(7,2)"},
    {"PIC 9(5) COMP-3", "KSRF", "UP", "DECIMAL(5)"},
    {"PIC 9(5) COMP-3", "KSRF NEP", "P", "DECIMAL(5)"},
    {"PIC 9(5) COMP-3", "SEQUENTIAL", "P", "DECIMAL(5)"},
    {"PIC S9(5) COMP-3", "KSRF", "P", "DECIMAL(5)"},
    {"PIC 9(5)", "HSK", "Z", "CHAR(5)"},
    {"PIC S9(5)", "HSK", "Z", "DECIMAL(5)"},
    {"PIC S9(5)", "M204", "C", "CHAR(5)"},
    {"PIC S9(5)", "KSRF NEP", "C", "DECIMAL(5)"},
    {"PIC 9(3)V9(2)", "RB/K NEP", "Z", "DECIMAL(5,2)"},
    {"PIC 9(3)V9(2)", "SEQUENTIAL", "Z", "DECIMAL(5,2)"},
    {"PIC 9(3)V9(2)", "RMS", "C", "CHAR(5)"},
    {"PIC 9(3)V9(2)", "IDMS", "C", "CHAR(5)"},
    {"PIC S9(3) SIGN LEADING SEPARATE", "KSRF", "Z", "DECIMAL(3)"},
    {"PIC 9(5)", "SEQUENTIAL NEP", "C", "CHAR(5)"},
    {"PIC 9(5)", "hsk", "C", "CHAR(5)"},  // compared exactly as stored
    {"COMP-1", "RMS", "FP", "FLOAT(21)"},
    {"COMP-2", "RMS", "FP", "FLOAT(53)"},
    {"COMP-1", "HSK", "F", "FLOAT(21)"},
    {"COMP-2", "KSRF", "D", "FLOAT(53)"},
    {"PIC X(12)", "HSK", "C", "CHAR(12)"},
    {"PIC A(3)", "KSRF", "C", "CHAR(3)"},
    {"PIC ZZ9.99", "HSK", "C", "CHAR(6)"},
    {"PIC G(10)", "HSK", "C", "GRAPHIC(10)"},
    {"PIC N(4)", "KSRF", "C", "GRAPHIC(4)"},
    {"POINTER", "HSK", "C", "CHAR(4)"},
    {"INDEX", "KSRF", "F", "INTEGER"},
};

// Names the picture and the catalog type in a failure message, which is what tells one row from
// another.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.picture << " in " << c.catalogType; }

class TypeTable : public ::testing::TestWithParam<TypeCase> {};

// Wraps the description in a record R with a single field F, so exactly two items come back and F
// is the second. The ASSERT on the count must come before items[1] is read.
TEST_P(TypeTable, NativeCodeAndSqlType) {
  const TypeCase& c = GetParam();
  LibraryCopybook copybook;
  const std::vector<FieldRec> items = copybook.Load(std::string("01 R.\n 05 F ") + c.picture + ".\n");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(FD_GetNativeDataType(items[1], c.catalogType), c.native);
  EXPECT_EQ(FD_GetSqlDataType(items[1], c.catalogType), c.sql);
}

// No name generator is given, so GoogleTest numbers the rows; the pictures hold blanks and
// brackets that test names may not contain.
INSTANTIATE_TEST_SUITE_P(Items, TypeTable, ::testing::ValuesIn(kTypeCases));

// A group is typed as text of its whole length, here the 7 bytes of A, to which the level 88 item
// adds nothing. That item itself is of none of the classes handled and gets empty types.
TEST(Types, GroupsAndItemsWithoutData) {
  LibraryCopybook copybook;
  const std::vector<FieldRec> items = copybook.Load("01 R.\n 05 G.\n  10 A PIC X(7).\n  88 A-Y VALUE 'Y'.\n");
  const FieldRec& group = ItemNamed(items, "G");
  EXPECT_EQ(FD_GetNativeDataType(group, "HSK"), "C");
  EXPECT_EQ(FD_GetSqlDataType(group, "HSK"), "CHAR(7)");
  const FieldRec& condition = ItemNamed(items, "A-Y");
  EXPECT_EQ(FD_GetNativeDataType(condition, "HSK"), "");
  EXPECT_EQ(FD_GetSqlDataType(condition, "HSK"), "");
}

// Parses a copybook with groups that do and do not look like variable-length strings, and replaces
// the dialog service by a scripted one. The copybook is a member because the Ask functions fetch a
// group's members from its library during the test. scope_ is declared after dialogs_, so it is
// destroyed first and does not outlast the object it refers to.
class VariableLengthGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first three groups fit one of the two questions. The last four each break one condition:
    // three members, a 4-byte length, a length of 2 bytes that is not binary, and a text that
    // occurs twice.
    items_ = copybook_.Load(
        "01 R.\n"
        " 05 NAME-V.\n  10 NAME-LEN PIC S9(4) COMP.\n  10 NAME-TXT PIC X(80).\n"
        " 05 long-v.\n  10 L-LEN PIC S9(4) COMP.\n  10 L-TXT PIC X(300).\n"
        " 05 DBCS-V.\n  10 D-LEN PIC S9(4) COMP.\n  10 D-TXT PIC G(40).\n"
        " 05 THREE.\n  10 T-LEN PIC S9(4) COMP.\n  10 T-TXT PIC X(8).\n  10 T-END PIC X.\n"
        " 05 WIDE-LEN.\n  10 W-LEN PIC S9(9) COMP.\n  10 W-TXT PIC X(8).\n"
        " 05 ZONED-LEN.\n  10 Z-LEN PIC 99.\n  10 Z-TXT PIC X(8).\n"
        " 05 REPEATED.\n  10 R-LEN PIC S9(4) COMP.\n  10 R-TXT PIC X(8) OCCURS 2.\n");
    // A fatal failure in SetUp keeps GoogleTest from running the test body on an empty list.
    ASSERT_FALSE(items_.empty());
  }
  // Returns a copy, since the Ask functions change the class of the item they are given and items_
  // must stay as parsed.
  FieldRec group(const char* name) { return ItemNamed(items_, name); }

  LibraryCopybook copybook_;
  std::vector<FieldRec> items_;
  dlg::ScriptedDialogs dialogs_;
  dlg::ScopedDialogService scope_{dialogs_};
};

TEST_F(VariableLengthGroups, VarcharAskedAndAccepted) {
  // One answer is queued for each of the two questions, in the order they are asked.
  dialogs_.AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::Yes);
  FieldRec name = group("NAME-V");
  // 2 bytes of length and 80 of text.
  EXPECT_EQ(name.Length, 82);
  EXPECT_EQ(FD_AskVarcharGroup(copybook_.library(), name), -1);
  // After a yes the class is left alone; only the return value of -1 tells the caller to convert.
  EXPECT_EQ(name.Class, cobparser::kClassGroup);
  FieldRec lower = group("long-v");
  EXPECT_EQ(FD_AskVarcharGroup(copybook_.library(), lower), -1);
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  const dlg::ShownBox& box = dialogs_.boxes()[0];
  EXPECT_EQ(box.text, "(I0001) Field (NAME-V) appears to be a VARCHAR Type. Would you like it converted to a VARCHAR?");
  EXPECT_EQ(box.title, "Convert VARCHAR Field");
  EXPECT_EQ(box.icon, dlg::Icon::Question);
  EXPECT_EQ(box.buttons, dlg::Buttons::YesNo);
  // The group is written in small letters in the copybook, and the question shows it in capitals.
  EXPECT_EQ(dialogs_.boxes()[1].text,
            "(I0001) Field (LONG-V) appears to be a VARCHAR Type. Would you like it converted to a VARCHAR?");
}

// After a no the group must behave as plain text of its full 82 bytes, length prefix included.
TEST_F(VariableLengthGroups, NoMakesTheGroupAlphanumeric) {
  dialogs_.AnswerBox(dlg::Answer::No);
  FieldRec name = group("NAME-V");
  EXPECT_EQ(FD_AskVarcharGroup(copybook_.library(), name), 0);
  EXPECT_EQ(name.Class, cobparser::kClassAlphanumeric);
  EXPECT_EQ(FD_GetSqlDataType(name, "HSK"), "CHAR(82)");
  EXPECT_EQ(FD_GetNativeDataType(name, "HSK"), "C");
}

// Asks in the order VARCHAR, then VARGRAPHIC, on the same item. The first call shows no box but
// makes the item alphanumeric, and the second must still recognise the group from its members. The
// single queued answer therefore goes to I0005.
TEST_F(VariableLengthGroups, VargraphicAskedAfterVarcharFoundNone) {
  dialogs_.AnswerBox(dlg::Answer::Yes);
  FieldRec dbcs = group("DBCS-V");
  EXPECT_EQ(FD_AskVarcharGroup(copybook_.library(), dbcs), 0);
  EXPECT_EQ(FD_AskVargraphicGroup(copybook_.library(), dbcs), -1);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  const dlg::ShownBox& box = dialogs_.boxes()[0];
  EXPECT_EQ(box.text,
            "(I0005) Field (DBCS-V) appears to be a VARGRAPHIC Type. Would you like it converted to a VARGRAPHIC?");
  EXPECT_EQ(box.title, "Convert VARGRAPHIC Field");
  EXPECT_EQ(box.icon, dlg::Icon::Question);
  EXPECT_EQ(box.buttons, dlg::Buttons::YesNo);

  dialogs_.AnswerBox(dlg::Answer::No);
  // A fresh copy still has its group class, so the alphanumeric class checked below comes from
  // this call.
  FieldRec again = group("DBCS-V");
  EXPECT_EQ(FD_AskVargraphicGroup(copybook_.library(), again), 0);
  EXPECT_EQ(again.Class, cobparser::kClassAlphanumeric);
}

// No answer is queued, as no box may appear. DBCS-V fails the VARCHAR check by its text class
// alone, and NAME-V fails the VARGRAPHIC check the same way. Each group must become alphanumeric
// all the same.
TEST_F(VariableLengthGroups, OtherGroupsAskNothing) {
  for (const char* name : {"THREE", "WIDE-LEN", "ZONED-LEN", "REPEATED", "DBCS-V"}) {
    FieldRec g = group(name);
    EXPECT_EQ(FD_AskVarcharGroup(copybook_.library(), g), 0) << name;
    EXPECT_EQ(g.Class, cobparser::kClassAlphanumeric) << name;
  }
  FieldRec name = group("NAME-V");
  EXPECT_EQ(FD_AskVargraphicGroup(copybook_.library(), name), 0);
  EXPECT_TRUE(dialogs_.boxes().empty());
}

// Covers both sides of the 256-byte limit. For graphic columns the length is half of the whole
// group, so 82 gives 41, one more than the 40 characters of text.
TEST(ConvertedColumns, VarcharAndVargraphic) {
  struct Case {
    ConvertedColumn column;
    int32_t length;
    const char* sql;
    const char* remark;
  };
  const Case cases[] = {
      {VarcharColumn(82), 82, "VARCHAR(80)", ", Converted to VARCHAR Type"},
      {VarcharColumn(256), 256, "VARCHAR(254)", ", Converted to VARCHAR Type"},
      {VarcharColumn(302), 302, "LONG VARCHAR", ", Converted to VARCHAR Type"},
      {VargraphicColumn(82), 41, "VARGRAPHIC(40)", ", Converted to VARGRAPHIC Type"},
      {VargraphicColumn(256), 128, "VARGRAPHIC(127)", ", Converted to VARGRAPHIC Type"},
      {VargraphicColumn(258), 129, "LONG VARGRAPHIC", ", Converted to VARGRAPHIC Type"},
  };
  for (const Case& c : cases) {
    // The SQL type is added to the message because the cases have no names of their own.
    EXPECT_EQ(c.column.length, c.length) << c.sql;
    EXPECT_EQ(c.column.sqlType, c.sql);
    EXPECT_EQ(c.column.nativeType, "V") << c.sql;
    EXPECT_EQ(c.column.remark, c.remark) << c.sql;
  }
}

}  // namespace
}  // namespace copybook
