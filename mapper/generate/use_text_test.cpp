#include "mapper/generate/use_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Comment(const std::string& remarks, int indent = 0) {
  std::string text;
  glbl_AppendRemarksComment(remarks, text, indent);
  return text;
}

TEST(RemarksComment, OneLineBelowSeventyCharactersBlockFromSeventy) {
  const std::string r69(69, 'a');
  const std::string r70(70, 'a');
  EXPECT_EQ(Comment(r69), "/* " + r69 + " */\r\n");
  EXPECT_EQ(Comment(r70), "/*\r\n* " + r70 + "\r\n*/\r\n");
  // Characters are counted, not bytes: 69 two-byte letters stay on one line.
  std::string wide;
  for (int i = 0; i < 69; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(Comment(wide), "/* " + wide + " */\r\n");
  EXPECT_EQ(Comment(""), "");
}

TEST(RemarksComment, LineBreaksOfEveryKindGiveCrLfLines) {
  struct Case {
    std::string remarks;
    std::string expected;
  } cases[] = {
      {"one\r\ntwo", "/*\r\n* one\r\n* two\r\n*/\r\n"},
      {"one\ntwo", "/*\r\n* one\r\n* two\r\n*/\r\n"},
      {"one\rtwo", "/*\r\n* one\r\n* two\r\n*/\r\n"},
      // A break at the end adds no empty "* " line.
      {"one\r\n", "/*\r\n* one\r\n*/\r\n"},
      {"one\n", "/*\r\n* one\r\n*/\r\n"},
      // A last line of one character gets its own line.
      {"one\r\nx", "/*\r\n* one\r\n* x\r\n*/\r\n"},
      // An empty line inside stays.
      {"a\n\nb", "/*\r\n* a\r\n* \r\n* b\r\n*/\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Comment(c.remarks), c.expected) << c.remarks;
}

TEST(RemarksComment, MarginAndIndentCap) {
  EXPECT_EQ(Comment("hi", 2), "  /* hi */\r\n");
  EXPECT_EQ(Comment("a\nb", 2), "  /*\r\n  * a\r\n  * b\r\n  */\r\n");
  EXPECT_EQ(Comment("hi", -3), "/* hi */\r\n");

  int indent = 25;
  std::string text;
  glbl_AppendRemarksComment("hi", text, indent);
  EXPECT_EQ(text, std::string(20, ' ') + "/* hi */\r\n");
  EXPECT_EQ(indent, 20);
  indent = 25;
  glbl_AppendRemarksComment("", text, indent);  // lowered even when nothing is written
  EXPECT_EQ(indent, 20);
}

TEST(RemarksComment, CommentCloserInsideARemarkIsBroken) {
  EXPECT_EQ(Comment("a */ b*/"), "/* a * / b* / */\r\n");
  EXPECT_EQ(Comment("x*/\ny"), "/*\r\n* x* /\r\n* y\r\n*/\r\n");
  // Nothing else changes.
  EXPECT_EQ(Comment("a * / b /* c"), "/* a * / b /* c */\r\n");
}

TEST(QuoteUseName, Rules) {
  struct Case {
    const char* name;
    int reservedSwitch;
    const char* expected;
  } cases[] = {
      {"", kCompareReservedWords, ""},
      {"CUSTOMER", kCompareReservedWords, "CUSTOMER"},
      {"MY NAME", kIgnoreReservedWords, "\"MY NAME\""},
      {"A \"B\" C", kIgnoreReservedWords, "\"A \"\"B\"\" C\""},
      // Reserved words in any case, only when asked.
      {"select", kCompareReservedWords, "\"select\""},
      {"Table", kCompareReservedWords, "\"Table\""},
      {"DATACATALOG", kCompareReservedWords, "\"DATACATALOG\""},
      {"SUBTRANSACTION", kCompareReservedWords, "\"SUBTRANSACTION\""},
      {"select", kIgnoreReservedWords, "select"},
      // Fifteen characters are never compared.
      {"SUBTRANSACTIONS", kCompareReservedWords, "SUBTRANSACTIONS"},
      {"SELECTED", kCompareReservedWords, "SELECTED"},
      // A complete quoted name passes; a broken one is quoted like any text.
      {"\"MY NAME\"", kCompareReservedWords, "\"MY NAME\""},
      {"\"A\"\"B\"", kCompareReservedWords, "\"A\"\"B\""},
      {"\"OPEN", kCompareReservedWords, "\"\"\"OPEN\""},
      {"\"A\"B\"", kIgnoreReservedWords, "\"\"\"A\"\"B\"\"\""},
      // A quote inside a name without blank is no reason to quote.
      {"A\"B", kIgnoreReservedWords, "A\"B"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(glbl_QuoteUseName(c.name, c.reservedSwitch), c.expected) << c.name;
}

TEST(FormatUseLiteral, Rules) {
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"0", "'0'"},
      {"ABC", "'ABC'"},
      {"O'BRIEN", "'O''BRIEN'"},
      {"'", "''''"},
      {"X", "'X'"},
      {"'ABC'", "'ABC'"},
      {"''", "''"},
      {"'IT''S'", "'IT''S'"},
      {"X'00FF'", "X'00FF'"},
      {"x'1a'", "x'1a'"},
      // Beginning with a quote is not enough.
      {"'ABC", "'''ABC'"},
      {"'A'B'", "'''A''B'''"},
      {"X'0G'", "'X''0G'''"},
      {"X'", "'X'''"},
      {"X'12", "'X''12'"},
  };
  for (const auto& c : cases) EXPECT_EQ(glbl_FormatUseLiteral(c.value), c.expected) << c.value;
}

TEST(DatasetName, QuotedUnlessCompleteLiteral) {
  auto d = [](const char* value) {
    std::string text;
    AppendDatasetName(text, value);
    return text;
  };
  EXPECT_EQ(d("PROD.DATA"), "'PROD.DATA'");
  EXPECT_EQ(d("'PROD.DATA'"), "'PROD.DATA'");
  EXPECT_EQ(d("'PROD"), "'''PROD'");
  EXPECT_EQ(d(""), "''");
}

TEST(Latin1, EightBitFormWithQuestionMarks) {
  auto latin1 = [](std::string_view utf8) {
    std::string out;
    AppendLatin1(out, utf8);
    return out;
  };
  EXPECT_EQ(latin1("plain\r\n"), "plain\r\n");
  EXPECT_EQ(latin1("caf\xC3\xA9 \xC2\xA0"), "caf\xE9 \xA0");
  EXPECT_EQ(latin1("\xC3\xBF"), "\xFF");
  EXPECT_EQ(latin1("\xE2\x82\xAC 5"), "? 5");           // euro sign
  EXPECT_EQ(latin1("\xF0\x9F\x98\x80!"), "?!");         // outside the basic plane
  EXPECT_EQ(latin1("a\xE9z"), "a?z");                   // not UTF-8
  EXPECT_EQ(latin1("\xC3"), "?");                       // cut short
  EXPECT_EQ(latin1("\xC1\x81"), "?");                   // overlong form of A
}

}  // namespace
