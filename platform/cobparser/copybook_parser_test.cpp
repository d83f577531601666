// Items of copybooks as the program receives them: lengths, classes, OCCURS,
// REDEFINES, condition names, source formats and the errors with their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cobparser/parse_session.h"

namespace cobparser {
namespace {

// One of two outcomes: the items with an empty error, or the error text with no items. An empty
// copybook leaves both empty.
struct Parsed {
  std::vector<FieldRec> items;
  std::string error;
};

// Runs a whole session and copies out its records, so the result can be used after the session is
// gone. Tests check the error first, because indexing the items of a failed parse would go out of
// range.
Parsed parse(std::string_view text) {
  ParseSession session;
  int32_t count = 0;
  Parsed p;
  if (session.startFromText(text, &count) != kStatusOk) {
    p.error = session.errorText();
    return p;
  }
  p.items.resize(count);
  // Items are numbered from 1 while the vector starts at 0. The links inside the records use the
  // same numbers, so a ParentIndex of 1 means items[0].
  for (int32_t i = 0; i < count; ++i) EXPECT_EQ(session.getField(&p.items[i], i + 1, 1), kStatusOk);
  return p;
}

// Fixed-format lines: a sequence number, a blank indicator, the code.
std::string fixedFormat(const std::vector<std::string>& code) {
  std::string text;
  int seq = 100;
  for (const std::string& line : code) {
    char number[12];
    // The step is added before printing, so the first line is numbered 000200.
    std::snprintf(number, sizeof number, "%06d", seq += 100);
    // A line that starts with '*' or '-' brings its own indicator for column 7. Others get a blank
    // there, which moves their code to column 8.
    text += number + (line.empty() || line[0] == '*' || line[0] == '-' ? line : " " + line) + "\n";
  }
  return text;
}

// The clauses of one elementary item and what its record must then hold. Digits counts the places
// before the decimal point and scale those after it, so S9(5)V99 is 5 and 2.
struct ElementaryCase {
  const char* clauses;
  int length;
  int cls;
  int usage;
  int digits;
  int scale;
  int isSigned;
};

TEST(CopybookItems, LengthAndClassOfEveryPictureAndUsage) {
  // Lengths follow the usage. Packed digits take half a byte each plus half for the sign, so
  // S9(5)V99 needs 8 halves, or 4 bytes, and S9(18) rounds up to 10. Binary takes 2 bytes up to 4
  // digits, 4 up to 9 and 8 up to 18. A P takes no storage but counts as a place: 999PP is 3 bytes
  // with 5 digits, and SVPP99 is 2 bytes with a scale of 4.
  const ElementaryCase cases[] = {
      {"PIC X(10)", 10, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC XXX", 3, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC A(4)", 4, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC X(2)9(3)", 5, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PICTURE IS 9(5)", 5, kClassNumeric, kUsageDisplay, 5, 0, 0},
      {"PIC S9(5)V99", 7, kClassNumeric, kUsageDisplay, 5, 2, 1},
      {"PIC V9(3)", 3, kClassNumeric, kUsageDisplay, 0, 3, 0},
      {"PIC 999PP", 3, kClassNumeric, kUsageDisplay, 5, 0, 0},
      {"PIC SVPP99", 2, kClassNumeric, kUsageDisplay, 0, 4, 1},
      {"PIC PPP99", 2, kClassNumeric, kUsageDisplay, 0, 5, 0},
      {"PIC S9(4) COMP", 2, kClassNumeric, kUsageBinary, 4, 0, 1},
      {"PIC S9(5) COMP", 4, kClassNumeric, kUsageBinary, 5, 0, 1},
      {"PIC S9(9) COMP", 4, kClassNumeric, kUsageBinary, 9, 0, 1},
      {"PIC S9(10) BINARY", 8, kClassNumeric, kUsageBinary, 10, 0, 1},
      {"PIC S9(18) COMP", 8, kClassNumeric, kUsageBinary, 18, 0, 1},
      {"PIC 9(4) COMPUTATIONAL", 2, kClassNumeric, kUsageBinary, 4, 0, 0},
      {"PIC 9(4) COMP-4", 2, kClassNumeric, kUsageBinary, 4, 0, 0},
      {"PIC S99 COMP-5", 2, kClassNumeric, kUsageBinary, 2, 0, 1},
      {"PIC 9(3)V9(2) USAGE IS BINARY", 4, kClassNumeric, kUsageBinary, 3, 2, 0},
      {"PIC S9(5)V99 COMP-3", 4, kClassNumeric, kUsagePacked, 5, 2, 1},
      {"PIC 9(5) PACKED-DECIMAL", 3, kClassNumeric, kUsagePacked, 5, 0, 0},
      {"PIC S9(6) USAGE COMPUTATIONAL-3", 4, kClassNumeric, kUsagePacked, 6, 0, 1},
      {"PIC S9(18) COMP-3", 10, kClassNumeric, kUsagePacked, 18, 0, 1},
      {"COMP-1", 4, kClassNumeric, kUsageComp1, 0, 0, 1},
      {"USAGE IS COMPUTATIONAL-2", 8, kClassNumeric, kUsageComp2, 0, 0, 1},
      {"USAGE INDEX", 4, kClassNumeric, kUsageBinary, 9, 0, 1},
      {"POINTER", 4, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC G(10)", 20, kClassGraphic, kUsageDisplay, 0, 0, 0},
      {"PIC G(5) USAGE DISPLAY-1", 10, kClassGraphic, kUsageDisplay, 0, 0, 0},
      {"PIC N(3)", 6, kClassGraphic, kUsageDisplay, 0, 0, 0},
      {"PIC GGBGG DISPLAY-1", 10, kClassGraphic, kUsageDisplay, 0, 0, 0},
      {"PIC S9(5) SIGN LEADING SEPARATE", 6, kClassNumeric, kUsageDisplay, 5, 0, 1},
      {"PIC S9(5) SIGN IS TRAILING SEPARATE CHARACTER", 6, kClassNumeric, kUsageDisplay, 5, 0, 1},
      {"PIC S9(5) LEADING", 5, kClassNumeric, kUsageDisplay, 5, 0, 1},
      {"PIC S9(3)V9 USAGE DISPLAY TRAILING SEPARATE", 5, kClassNumeric, kUsageDisplay, 3, 1, 1},
      {"PIC -ZZZ,ZZZ,ZZZ.ZZ", 15, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC +ZZZ,ZZ9.99", 11, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC ZZ9.99CR", 8, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC $***,**9.99DB", 13, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC ----9", 5, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC $$$,$$9", 7, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC 99/99/99", 8, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC 9(3)V99B", 6, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC XXBXX0/", 7, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC +9.9(3)E+99", 10, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC X(3) JUSTIFIED RIGHT", 3, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC 9(3) BLANK WHEN ZERO", 3, kClassNumeric, kUsageDisplay, 3, 0, 0},
      {"PIC X(5) GLOBAL", 5, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"PIC X IS EXTERNAL", 1, kClassAlphanumeric, kUsageDisplay, 0, 0, 0},
      {"pic s9(4) comp", 2, kClassNumeric, kUsageBinary, 4, 0, 1},
      {"PIC S9(4) COMP SYNCHRONIZED LEFT", 2, kClassNumeric, kUsageBinary, 4, 0, 1},
  };
  for (const ElementaryCase& c : cases) {
    // Puts the clauses into the failure message, since the checks below are the same lines for
    // each case.
    SCOPED_TRACE(c.clauses);
    // The item is placed under a record, so it is always the second one.
    Parsed p = parse(std::string("01 R.\n  05 F ") + c.clauses + ".\n");
    ASSERT_EQ(p.error, "");
    // Has to be an ASSERT: with fewer items the access below would be out of range.
    ASSERT_EQ(p.items.size(), 2u);
    const FieldRec& f = p.items[1];
    EXPECT_EQ(f.Length, c.length);
    EXPECT_EQ(f.Class, c.cls);
    EXPECT_EQ(f.Usage, c.usage);
    EXPECT_EQ(f.Digits, c.digits);
    EXPECT_EQ(f.Scale, c.scale);
    EXPECT_EQ(f.Signed, c.isSigned);
  }
}

TEST(CopybookItems, EveryFieldOfARecordIsFilled) {
  Parsed p = parse(
      "01 Cust-Rec SYNC.\n"
      "   05 CUST-ID PIC S9(9) COMP VALUE +12.\n"
      "   05 FILLER PIC X(3) VALUE SPACES.\n"
      "   05 PIC 9.\n"
      "   05 filler PIC X.\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 5u);
  const FieldRec& rec = p.items[0];
  EXPECT_STREQ(rec.Name, "Cust-Rec");
  EXPECT_EQ(rec.Level, 1);
  EXPECT_EQ(rec.Class, kClassGroup);
  EXPECT_EQ(rec.Length, 0);  // groups arrive without a length
  EXPECT_EQ(rec.ChildCount, 4);
  // The first member is item 2, the record itself being item 1.
  EXPECT_EQ(rec.FirstChild, 2);
  EXPECT_EQ(rec.ParentIndex, -1);
  const FieldRec& id = p.items[1];
  EXPECT_STREQ(id.Name, "CUST-ID");
  EXPECT_STREQ(id.Picture, "S9(9)");
  // The literal is kept as written, sign included, and not turned into a number.
  EXPECT_STREQ(id.Value, "+12");
  EXPECT_EQ(id.Sync, 1);  // from the record
  EXPECT_EQ(id.Occurs, 1);
  EXPECT_EQ(id.OccursMin, 1);
  EXPECT_EQ(id.RedefinesIndex, -1);
  EXPECT_STREQ(id.DependingOn, "");
  EXPECT_EQ(id.ParentIndex, 1);
  EXPECT_EQ(id.PrevSibling, -1);
  // Links are item numbers: CUST-ID is item 2, so the next member is 3.
  EXPECT_EQ(id.NextSibling, 3);
  EXPECT_EQ(id.FirstChild, -1);
  EXPECT_STREQ(p.items[2].Value, "SPACES");
  // After the 4 bytes of the 9-digit binary CUST-ID.
  EXPECT_EQ(p.items[2].Offset, 4);
  EXPECT_EQ(p.items[2].PrevSibling, 2);
  // One entry is written FILLER, one has no name and one is written in lower case; the three end
  // up alike.
  for (int i : {2, 3, 4}) EXPECT_STREQ(p.items[i].Name, "FILLER") << i;
  // 4 bytes of binary, 3 of filler and 1 digit come before it.
  EXPECT_EQ(p.items[4].Offset, 8);
  EXPECT_EQ(p.items[4].NextSibling, -1);
}

TEST(CopybookItems, GroupUsageSignAndSyncApplyToMembers) {
  Parsed p = parse(
      "01 R.\n"
      "  05 AMOUNTS COMP-3.\n"
      "    10 A PIC S9(5).\n"
      "    10 B PIC S9(3)V99 USAGE DISPLAY.\n"
      "  05 SIGNED-GROUP SIGN LEADING SEPARATE.\n"
      "    10 C PIC S9(3).\n"
      "    10 D PIC 9(3).\n"
      "  05 FLOATS USAGE COMP-2.\n"
      "    10 E.\n"
      "    10 F.\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 10u);
  EXPECT_EQ(p.items[1].Class, kClassGroup);
  EXPECT_EQ(p.items[2].Usage, kUsagePacked);
  // COMP-3 comes from the group: 5 digits and a sign make 6 half bytes.
  EXPECT_EQ(p.items[2].Length, 3);
  // The member's own USAGE DISPLAY wins over the group's COMP-3, so the 5 digits take a byte each.
  EXPECT_EQ(p.items[3].Usage, kUsageDisplay);
  EXPECT_EQ(p.items[3].Length, 5);
  EXPECT_EQ(p.items[5].Length, 4);  // signed: the separate sign takes a byte
  EXPECT_EQ(p.items[6].Length, 3);  // unsigned: no sign to separate
  // The member has no PICTURE of its own. The COMP-2 from its group fixes the length and keeps it
  // from being refused as an item without one.
  EXPECT_EQ(p.items[8].Length, 8);
  EXPECT_EQ(p.items[8].Usage, kUsageComp2);
  EXPECT_EQ(p.items[9].Offset, p.items[8].Offset + 8);
}

TEST(CopybookItems, OccursAndDependingOn) {
  Parsed p = parse(
      "01 R.\n"
      "  05 CNT PIC S9(4) COMP.\n"
      "  05 CODES PIC X(2) OCCURS 5 TIMES.\n"
      "  05 LINES OCCURS 1 TO 10 TIMES DEPENDING ON CNT OF R\n"
      "        ASCENDING KEY IS LINE-NO DESCENDING LINE-AMT INDEXED BY IX1 IX2.\n"
      "    10 LINE-NO PIC 9(3).\n"
      "    10 LINE-AMT PIC S9(7)V99 COMP-3 OCCURS 3.\n"
      "  05 TAIL PIC X.\n"
      "  05 ODO OCCURS 0 TO 4 DEPENDING CNT PIC X.\n"
      "  05 ODO-NO-MIN PIC X OCCURS 7 DEPENDING ON CNT.\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 9u);
  EXPECT_EQ(p.items[2].Occurs, 5);
  // A fixed OCCURS has the same minimum and maximum.
  EXPECT_EQ(p.items[2].OccursMin, 5);
  EXPECT_STREQ(p.items[2].DependingOn, "");
  const FieldRec& lines = p.items[3];
  EXPECT_EQ(lines.OccursMin, 1);
  EXPECT_EQ(lines.Occurs, 10);
  // The qualifier OF R is read but not kept.
  EXPECT_STREQ(lines.DependingOn, "CNT");
  // 2 bytes for CNT and 5 times 2 for CODES.
  EXPECT_EQ(lines.Offset, 12);
  EXPECT_EQ(p.items[5].Occurs, 3);
  // 9 digits and a sign make 10 half bytes; the OCCURS 3 is not multiplied in.
  EXPECT_EQ(p.items[5].Length, 5);  // one occurrence
  // LINES: 3 + 3 * 5 = 18 bytes a time, 10 times.
  EXPECT_EQ(p.items[6].Offset, 12 + 180);
  // Also shows that ON may be left out after DEPENDING.
  EXPECT_EQ(p.items[7].OccursMin, 0);
  EXPECT_EQ(p.items[7].Occurs, 4);
  // With DEPENDING ON but no TO, the single count serves as both minimum and maximum.
  EXPECT_EQ(p.items[8].OccursMin, 7);
  EXPECT_STREQ(p.items[8].DependingOn, "CNT");
}

TEST(CopybookItems, RedefinesLinksTheRedefinedItem) {
  Parsed p = parse(
      "01 R.\n"
      "  05 DATE-X PIC X(8).\n"
      "  05 DATE-N REDEFINES DATE-X.\n"
      "    10 YYYY PIC 9(4).\n"
      "    10 MMDD PIC 9(4).\n"
      "  05 DATE-P REDEFINES date-x PIC S9(7) COMP-3.\n"
      "  05 NEXT-ONE PIC X.\n"
      "01 R2 REDEFINES R PIC X(20).\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 8u);
  // Item 2 is DATE-X. The redefining group starts at the same offset, and its members are placed
  // from there.
  EXPECT_EQ(p.items[2].RedefinesIndex, 2);
  EXPECT_EQ(p.items[2].Offset, 0);
  EXPECT_EQ(p.items[4].Offset, 4);
  // The source writes date-x in lower case; names are matched without regard to case.
  EXPECT_EQ(p.items[5].RedefinesIndex, 2);
  EXPECT_EQ(p.items[5].Offset, 0);
  EXPECT_EQ(p.items[6].Offset, 8);  // after the redefined item
  // Records can redefine each other too: R is item 1 and the earlier root.
  EXPECT_EQ(p.items[7].RedefinesIndex, 1);
  EXPECT_EQ(p.items[7].Offset, 0);
}

TEST(CopybookItems, ConditionNamesAndTheirValues) {
  Parsed p = parse(
      "01 R.\n"
      "  05 STATUS-CODE PIC X(2).\n"
      "    88 ACTIVE VALUE 'AC'.\n"
      "    88 CLOSED VALUES ARE 'CL' \"CX\", 'C''Y'.\n"
      "    88 IN-RANGE VALUE 'A0' THRU 'A9' 'B0' THROUGH 'B9'.\n"
      "    88 NOTHING VALUE SPACES.\n"
      "    88 DASHES VALUE IS ALL '-'.\n"
      "    88 HEXED VALUE X'C1C2'.\n"
      "  05 N PIC S9(3).\n"
      "    88 NEGATIVE VALUE -999 THRU -1.\n"
      "    88 SMALL VALUES 0 1 2.\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 11u);
  // Values keep their quotes, doubled quotes and prefixes. The separators are made uniform: blanks
  // and commas both become ", ", and THROUGH becomes THRU.
  const char* values[] = {"'AC'", "'CL', \"CX\", 'C''Y'", "'A0' THRU 'A9', 'B0' THRU 'B9'", "SPACES",
                          "ALL '-'", "X'C1C2'"};
  for (int i = 0; i < 6; ++i) {
    const FieldRec& c = p.items[2 + i];
    EXPECT_EQ(c.Level, 88);
    EXPECT_EQ(c.Class, kClassNoData);
    EXPECT_EQ(c.Length, 0);
    // The six condition names share STATUS-CODE, item 2, as parent although they follow one
    // another.
    EXPECT_EQ(c.ParentIndex, 2);
    EXPECT_STREQ(c.Value, values[i]);
  }
  EXPECT_EQ(p.items[1].ChildCount, 0);  // condition names are not members
  // The next member is N, item 9, because the condition names in between take numbers 3 to 8 but
  // are left out of the sibling links.
  EXPECT_EQ(p.items[1].NextSibling, 9);
  EXPECT_STREQ(p.items[9].Value, "-999 THRU -1");
  EXPECT_STREQ(p.items[10].Value, "0, 1, 2");
  // The parent moves on to the latest data item, here N.
  EXPECT_EQ(p.items[10].ParentIndex, 9);

  // Before any data item a condition name belongs to nothing.
  Parsed loose = parse("88 EARLY VALUE 'E'.\n05 A PIC X.\n");
  ASSERT_EQ(loose.error, "");
  EXPECT_EQ(loose.items[0].Class, kClassNoData);
  EXPECT_EQ(loose.items[0].ParentIndex, -1);
  // A level 05 with no record above it is accepted as a root and starts at 0.
  EXPECT_EQ(loose.items[1].Offset, 0);
}

TEST(CopybookItems, Levels66And77) {
  Parsed p = parse(
      "01 R.\n"
      "  05 A PIC X(2).\n"
      "  05 B PIC X(3).\n"
      "  05 C PIC X(4).\n"
      "66 B-AND-C RENAMES B THRU C.\n"
      "77 COUNTER PIC S9(4) COMP.\n"
      "  88 DONE VALUE 0.\n"
      "1 S.\n"
      "  5 T PIC X.\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 9u);
  EXPECT_EQ(p.items[4].Level, 66);
  EXPECT_EQ(p.items[4].Class, kClassNoData);
  // The offset of B, the first item renamed, which follows the 2 bytes of A.
  EXPECT_EQ(p.items[4].Offset, 2);
  EXPECT_EQ(p.items[4].Length, 0);
  // Only A, B and C count; the level 66 entry is no member of the record.
  EXPECT_EQ(p.items[0].ChildCount, 3);
  const FieldRec& counter = p.items[5];
  EXPECT_EQ(counter.Level, 77);
  EXPECT_EQ(counter.Class, kClassNumeric);
  EXPECT_EQ(counter.Length, 2);
  // A level 77 item starts a storage area of its own and does not follow on from the record before
  // it.
  EXPECT_EQ(counter.Offset, 0);
  EXPECT_EQ(counter.ParentIndex, -1);
  // A condition name can belong to a level 77 item just as to a member of a record.
  EXPECT_EQ(p.items[6].ParentIndex, 6);
  EXPECT_EQ(p.items[7].Level, 1);  // "1" is level 01
  EXPECT_EQ(p.items[8].ParentIndex, 8);
}

TEST(CopybookItems, TextsAreCutToTheirFields) {
  std::string longValue(300, 'v');
  Parsed p = parse("01 R.\n 05 A PIC 9,999,999,999,999.99 VALUE 1.\n 05 B PIC X(300) VALUE '" + longValue +
                   "'.\n");
  ASSERT_EQ(p.error, "");
  // The PICTURE has 20 characters and its first 17 are kept, which cuts off the decimals. The text
  // is only for showing, so the cut must not turn into an error.
  EXPECT_STREQ(p.items[1].Picture, "9,999,999,999,999");
  // 257 characters are kept: the opening quote and 256 of the 300 letters. The closing quote is
  // lost.
  EXPECT_EQ(std::string(p.items[2].Value), "'" + longValue.substr(0, 256));
}

// --- entries and source formats ---

TEST(CopybookSource, EntriesSpanLinesShareLinesAndMayLackTheLastPeriod) {
  // An entry ends at its period and not at its line end. The comma and semicolon are separators,
  // and the last entry closes with the text.
  Parsed p = parse(
      "01 R. 05 A PIC X(2). 05 B\n"
      "   PIC\n"
      "   9(3),  VALUE 7;\n"
      "   SYNC. 05 C PIC X(4)\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 4u);
  EXPECT_EQ(p.items[2].Length, 3);
  EXPECT_STREQ(p.items[2].Value, "7");
  EXPECT_EQ(p.items[2].Sync, 1);
  EXPECT_EQ(p.items[3].Length, 4);
}

// A fixed-format line: sequence area, indicator, code in columns 8-72, tag in 73-80.
std::string card(const char* sequence, char indicator, const std::string& code, const char* tag) {
  std::string line = std::string(sequence) + indicator + code;
  // Pads short code with blanks so that the tag starts in column 73; code longer than 65
  // characters would be cut.
  line.resize(72, ' ');
  return line + tag;
}

TEST(CopybookSource, FixedFormatWithSequenceNumbersTagsAndComments) {
  std::string text = card("000100", '*', "A COMMENT LINE WITH 01 X PIC X.", "TAG00001") + "\n" +
                     card("000200", '/', "PAGE EJECT COMMENT", "") + "\n" +
                     "* A COMMENT FROM COLUMN 1\n" +
                     card("000300", ' ', "01  REC.", "TAG00002") + "\n" +
                     card("000400", 'D', "    05  DEBUG-ONLY PIC X.", "") + "\n" +
                     card("000500", ' ', "    05  NAME                 PIC X(20).", "REC-NAME") + "\n" +
                     "\n" +
                     card("000600", ' ', "", "BLANKTAG") + "\n" +
                     card("000700", ' ', "    05  AMOUNT  PIC S9(7)V99 COMP-3.  *> inline", "") + "\n" +
                     card("000800", ' ', "01  WIDE PIC X(65).", "ABCDEFGH") + "\r\n";
  Parsed p = parse(text);
  ASSERT_EQ(p.error, "");
  // REC, NAME, AMOUNT and WIDE remain. The lines marked '*', '/' and 'D' give no items, nor do the
  // blank ones or the one holding only a tag.
  ASSERT_EQ(p.items.size(), 4u);
  EXPECT_STREQ(p.items[1].Name, "NAME");
  // 9 digits and a sign in packed form; the inline comment after the period is not read as code.
  EXPECT_EQ(p.items[2].Length, 5);
  // The tag and the carriage return after it must not reach the code.
  EXPECT_EQ(p.items[3].Length, 65);
}

TEST(CopybookSource, ContinuationOfLiteralsAndWords) {
  const std::string first = "'THE FIRST PART OF A LONG MESSAGE THAT RUNS TO";
  const std::string quotedStart = "    05 QUOTED PIC X(20) VALUE ";
  const std::string quotedFirst = "\"SAYS \"\"HI\"\" AND";
  // Covers a single-quoted literal with a comment line between its parts, a double-quoted one that
  // holds doubled quotes, and a word split across two lines.
  std::string text = fixedFormat({
      "01 R.",
      "    05 MSG PIC X(70) VALUE",
      "    " + first,
      "*   a comment between the two parts",
      "-       ' COLUMN 72 AND GOES ON'.",
      quotedStart + quotedFirst,
      "-    \" MORE\".",
      "    05 SPLIT-NA",
      "-    ME PIC X.",
  });
  Parsed p = parse(text);
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 4u);
  // A continued part runs through column 72, trailing blanks included.
  EXPECT_EQ(std::string(p.items[1].Value), first + std::string(65 - 4 - first.size(), ' ') + " COLUMN 72 AND GOES ON'");
  // The code area has 65 columns. The entry takes 30 up to the literal and the first part 16, so
  // 19 blanks fill it up before the second part begins. Doubled quotes stay doubled.
  EXPECT_EQ(std::string(p.items[2].Value),
            quotedFirst + std::string(65 - quotedStart.size() - quotedFirst.size(), ' ') + " MORE\"");
  // A continued word is joined without a blank, unlike a literal, which keeps the blanks up to
  // column 72.
  EXPECT_STREQ(p.items[3].Name, "SPLIT-NAME");
}

TEST(CopybookSource, CodeBeyondColumn72IsIgnoredInFixedFormat) {
  // "PIC X(80)" would not fit; columns 73-80 hold "X(99)..".
  std::string line = "       01 A PIC X(3).";
  // Pads to column 72, so the added text falls in columns 73 to 80. Read as code, it would stand
  // where a level number is expected and fail the parse.
  line += std::string(72 - line.size(), ' ') + "X(99).  ";
  Parsed p = parse(line + "\n");
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.items[0].Length, 3);
}

TEST(CopybookSource, FreeFormatStartsAnywhere) {
  // The same three items in four layouts: from column 1, with comments, with tabs and CRLF line
  // ends, and with code that starts beyond column 72. Read as fixed format, the last one would
  // lose its members.
  const char* sources[] = {
      "01 R.\n05 A PIC X(3).\n  05 B PIC 9(2).\n",
      "* a free-format comment\n\n   01 R.\n        05 A PIC X(3).\n05 B PIC 9(2). *> trailing\n",
      "\t01 R.\r\n\t\t05 A PIC X(3).\r\n\t\t05 B PIC 9(2).",
      "    01 R.\n                                                                          05 A PIC X(3). 05 B "
      "PIC 9(2).\n",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    Parsed p = parse(source);
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.items.size(), 3u);
    EXPECT_EQ(p.items[1].Length, 3);
    // B follows the 3 bytes of A, so the offset also proves that both lengths were read.
    EXPECT_EQ(p.items[2].Offset, 3);
  }
}

TEST(CopybookSource, DirectivesAndFileDescriptionsArePassedOver) {
  // FD and SD are skipped up to their period across several lines. EJECT and SKIP2 have no period
  // here, so skipping to one would lose the record or member after them.
  Parsed p = parse(fixedFormat({
      "FD  CUSTOMER-FILE",
      "    LABEL RECORDS ARE STANDARD",
      "    RECORD CONTAINS 10 CHARACTERS.",
      "EJECT",
      "01 R.",
      "SKIP2",
      "    05 A PIC X(10).",
      "TITLE 'SECOND PART'.",
      "SD  SORT-FILE.",
      "01 S PIC X.",
  }));
  ASSERT_EQ(p.error, "");
  // R, A and S; the file descriptions and directives leave no items behind.
  ASSERT_EQ(p.items.size(), 3u);
  EXPECT_STREQ(p.items[2].Name, "S");
}

TEST(CopybookSource, AnEmptyCopybookHasNoItems) {
  // An empty copybook is a success with a count of 0 and not an error, even when it holds only a
  // comment.
  for (const char* source : {"", "\n\n", "      * only a comment\n"}) {
    Parsed p = parse(source);
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.items.empty());
  }
}

// --- what is not accepted, with its line ---

TEST(CopybookErrors, EachNamesItsLineAndCause) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"01 R.\n  50 A PIC X.\n", "line 2: invalid level number '50'"},
      {"01 R.\n  00 A PIC X.\n", "line 2: invalid level number '00'"},
      {"01 R.\n  005 A PIC X.\n", "line 2: invalid level number '005'"},
      {"01 R.\nPROCEDURE DIVISION.\n", "line 2: expected a level number, found 'PROCEDURE'"},
      {"'LOOSE'.\n", "line 1: expected a level number, found ''LOOSE''"},
      {"01 R.\n\n  05 A PIC Q(3).\n", "line 3: invalid PICTURE string 'Q(3)'"},
      {"01 R.\n  05 A PIC X(0).\n", "line 2: invalid PICTURE string 'X(0)'"},
      {"01 R.\n  05 A PIC 9(3\n", "line 2: invalid PICTURE string '9(3'"},
      {"01 R.\n  05 A PIC S9S9.\n", "line 2: invalid PICTURE string 'S9S9'"},
      {"01 R.\n  05 A PIC 9V9V9.\n", "line 2: invalid PICTURE string '9V9V9'"},
      {"01 R.\n  05 A PIC 9(32).\n", "line 2: invalid PICTURE string '9(32)'"},
      {"01 R.\n  05 A PIC XCR.\n", "line 2: invalid PICTURE string 'XCR'"},
      {"01 R.\n  05 A PIC CR99.\n", "line 2: invalid PICTURE string 'CR99'"},
      {"01 R.\n  05 A PIC.\n", "line 2: a PICTURE string is expected after PIC"},
      {"01 R.\n  05 A PIC X PIC X.\n", "line 2: PICTURE is given twice"},
      {"01 R.\n  COPY CUSTREC.\n", "line 2: COPY is not supported"},
      {"REPLACE ==A== BY ==B==.\n01 R PIC X.\n", "line 1: REPLACE is not supported"},
      {"01 R.\n  05 A PIC X.\n  05 B REDEFINES NOPE PIC X.\n", "line 3: REDEFINES names unknown item 'NOPE'"},
      {"01 R.\n  05 G.\n    10 A PIC X.\n  05 B REDEFINES A PIC X.\n",
       "line 4: REDEFINES names unknown item 'A'"},
      {"01 R.\n  05 A PIC X VALUE 'OPEN\n  05 B PIC X.\n", "line 2: literal is not closed"},
      {"01 R.\n  05 A PIC X FOO.\n", "line 2: unexpected word 'FOO'"},
      {"01 R.\n  05 A PIC X\n  05 B PIC X.\n", "line 3: unexpected word '05'"},
      {"01 R.\n  05 A PIC X 'LIT'.\n", "line 2: unexpected literal ''LIT''"},
      {"01 R.\n  05 A PIC X OCCURS.\n", "line 2: a number is expected after OCCURS"},
      {"01 R.\n  05 A PIC X OCCURS MANY.\n", "line 2: a number is expected after OCCURS, found 'MANY'"},
      {"01 R.\n  05 A PIC X OCCURS 40000.\n", "line 2: OCCURS 40000 is more than 32767"},
      {"01 R.\n  05 A PIC X OCCURS 5 TO 2.\n", "line 2: OCCURS 5 TO 2 is empty"},
      {"01 R.\n  05 A PIC X OCCURS 0.\n", "line 2: OCCURS needs at least 1 occurrence"},
      {"01 R.\n  05 A PIC X OCCURS 2 OCCURS 3.\n", "line 2: OCCURS is given twice"},
      {"01 R.\n  05 A PIC X OCCURS 2 INDEXED BY.\n", "line 2: a data name is expected after INDEXED BY"},
      {"01 R.\n  05 A PIC X OCCURS 1 TO 2 DEPENDING ON.\n", "line 2: a data name is expected after DEPENDING ON"},
      {"01 R.\n  05 A.\n  05 B PIC X.\n", "line 2: item 'A' has no PICTURE"},
      {"01 R.\n  05 A PIC X.\n    10 B PIC X.\n", "line 3: item 'A' has a PICTURE and cannot be a group"},
      {"01 R.\n  05 A USAGE COMP-9.\n", "line 2: invalid USAGE 'COMP-9'"},
      {"01 R.\n  05 A PIC X(4) COMP.\n", "line 2: a binary item needs a numeric PICTURE, not 'X(4)'"},
      {"01 R.\n  05 A PIC ZZ9 COMP-3.\n", "line 2: a packed decimal item needs a numeric PICTURE, not 'ZZ9'"},
      {"01 R.\n  05 A PIC S9(19) COMP.\n", "line 2: a binary item has at most 18 digits, not 'S9(19)'"},
      {"01 R.\n  05 A PIC S9(4) COMP-1.\n", "line 2: item 'A' of this USAGE takes no PICTURE"},
      {"01 R.\n  05 A PIC X(4) DISPLAY-1.\n", "line 2: a DISPLAY-1 item needs a PICTURE of G or N, not 'X(4)'"},
      {"01 R.\n  05 A PIC 9(4) SIGN LEADING SEPARATE.\n",
       "line 2: the SIGN clause needs a signed numeric DISPLAY item"},
      {"01 R.\n  05 A PIC S9(4) COMP SIGN TRAILING.\n",
       "line 2: the SIGN clause needs a signed numeric DISPLAY item"},
      {"01 R.\n  05 A PIC S9 SIGN SEPARATE.\n", "line 2: LEADING or TRAILING is expected after SIGN, found 'SEPARATE'"},
      {"01 R.\n  05 A PIC 9 BLANK WHEN.\n", "line 2: ZERO is expected after BLANK WHEN"},
      {"01 R.\n  05 A PIC X VALUE.\n", "line 2: a literal is expected after VALUE"},
      {"01 R.\n  05 A PIC X VALUE 'A' VALUE 'B'.\n", "line 2: VALUE is given twice"},
      {"01 R.\n  05 A PIC X VALUE ALL.\n", "line 2: a literal is expected after ALL"},
      {"01 R.\n  05 A-B-C- PIC X.\n", "line 2: invalid data name 'A-B-C-'"},
      {"01 R.\n  05 A*B PIC X.\n", "line 2: invalid data name 'A*B'"},
      {"01 R.\n  05 ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGHIJ PIC X.\n",
       "line 2: invalid data name 'ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGHIJ'"},
      {"01 R.\n  05 A PIC X.\n    88 VALUE 'Y'.\n", "line 3: a condition name is expected after level 88, found 'VALUE'"},
      {"01 R.\n  05 A PIC X.\n    88 YES.\n", "line 3: VALUE is expected after the condition name"},
      {"01 R.\n  05 A PIC X.\n    88 YES VALUE 'Y' THRU.\n", "line 3: a literal is expected after THRU"},
      {"01 R.\n  05 A PIC X.\n66 B RENAMES Z.\n", "line 3: RENAMES names unknown item 'Z'"},
      {"01 R.\n  05 A PIC X.\n66 B PIC X.\n", "line 3: RENAMES is expected after the level 66 name, found 'PIC'"},
      {"01 R.\n  05 BIG PIC X(1000000) OCCURS 3000.\n", "line 2: item 'BIG' is longer than 2147483647 bytes"},
      {"01 R.\n  05 G OCCURS 30000.\n    10 A PIC X(100000).\n",
       "line 2: item 'G' is longer than 2147483647 bytes"},
      {"000100 01 R.\n000200$    05 A PIC X.\n", "line 2: invalid indicator '$' in column 7"},
      {"       01 R.\n       05 A PIC X VALUE 'ABC\n      -    DEF'.\n",
       "line 3: a continued literal must go on after a quote"},
      {"       01 R.\n       05 A PIC X VALUE 'ABC\n       05 B PIC X.\n", "line 2: literal is not closed"},
      {"       01 R.\n       05 A PIC X VALUE 'ABC\n", "line 2: literal is not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Parsed p = parse(c.source);
    // A source that is wrongly accepted leaves the error empty, so it fails here as well.
    EXPECT_EQ(p.error, c.message);
  }
}

TEST(CopybookErrors, MoreThan32767ItemsAreRefused) {
  std::string text = "01 R.\n";
  // Starts at 1 because the record is the first item, which brings the total to exactly kMaxItems.
  for (int i = 1; i < kMaxItems; ++i) text += " 05 F PIC X.\n";
  Parsed p = parse(text);
  // The limit itself must still parse; this catches an off-by-one on the lower side.
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.items.size(), static_cast<size_t>(kMaxItems));
  text += " 05 LAST-ONE PIC X.\n";
  EXPECT_EQ(parse(text).error, "line 32768: more than 32767 items");
}

}  // namespace
}  // namespace cobparser
