/*
 * Pins down the exact literal, or the refusal, for each kind of input. Text and number cases run
 * from tables whose rows hold an input and its expected result, while grid and key cases are
 * written out. A new case is usually one more row.
 */
#include "mapper/repository/sql_literals.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlStr, TrimsQuotesAndDoublesQuotes) {
  struct Case {
    const char* text;
    const char* literal;
  } cases[] = {
      {"O'Brien", "'O''Brien'"},
      {"   ", "null"},
      {"", "null"},
      {"  ab  ", "'ab'"},
      {"''", "''''''"},
      {"a'; DROP TABLE DBase; --", "'a''; DROP TABLE DBase; --'"},
  };
  // The input is streamed into the message because a failed row is otherwise hard to tell from its
  // neighbours.
  for (const Case& c : cases) EXPECT_EQ(glbl_SqlStr(c.text), c.literal) << c.text;
}

TEST(SqlStr, TakesTheGridCellAtTheCursor) {
  grid::GridModel g(2, 3);
  // setCell names its cell directly, but the literal functions read at the cursor, so the row and
  // column must be set before the call.
  g.setCell(2, 3, " it's ");
  g.SetRow(2);
  g.SetCol(3);
  EXPECT_EQ(glbl_SqlStr(g), "'it''s'");
  // Nothing was stored in cell (2, 1), so it reads as empty and gives NULL.
  g.SetCol(1);
  EXPECT_EQ(glbl_SqlNum(g), "NULL");
}

TEST(SqlNum, NumbersPassOtherTextIsRefused) {
  using repo::NumberKind;
  struct Case {
    const char* text;
    NumberKind kind;
    const char* literal;  // nullptr: refused
  } cases[] = {
      {"", NumberKind::Whole, "NULL"},
      {"   ", NumberKind::Whole, "NULL"},
      {"12", NumberKind::Whole, "12"},
      {" 12 ", NumberKind::Whole, "12"},
      {"-7", NumberKind::Whole, "-7"},
      {"007", NumberKind::Whole, "007"},
      {"1.5", NumberKind::Whole, nullptr},
      {"1.5", NumberKind::Decimal, "1.5"},
      {"-.5", NumberKind::Decimal, "-.5"},
      {"1.2.3", NumberKind::Decimal, nullptr},
      {".", NumberKind::Decimal, nullptr},
      {"-", NumberKind::Whole, nullptr},
      {"+3", NumberKind::Whole, nullptr},
      {"1e5", NumberKind::Decimal, nullptr},
      {"1 2", NumberKind::Whole, nullptr},
      {"0 OR 1=1", NumberKind::Whole, nullptr},
      {"12abc", NumberKind::Whole, nullptr},
  };
  for (const Case& c : cases) {
    // A null literal marks a refusal and must be tested before the comparison, which needs a real
    // string.
    if (c.literal) {
      EXPECT_EQ(glbl_SqlNum(c.text, c.kind), c.literal) << c.text;
    } else {
      EXPECT_THROW(glbl_SqlNum(c.text, c.kind), repo::NotANumber) << c.text;
    }
  }
}

TEST(SqlKey, OnlyWholeNumbersAndNeverEmpty) {
  EXPECT_EQ(glbl_SqlKey(" 42 "), "42");
  for (const char* bad : {"", "  ", "1 OR 1=1", "1; DELETE FROM DBase", "4.0", "0x10"}) {
    EXPECT_THROW(glbl_SqlKey(bad), repo::NotANumber) << bad;
  }
  // The loop above already requires this input to throw; here the exception must also carry the
  // text it was given.
  try {
    glbl_SqlKey("1 OR 1=1");
  } catch (const repo::NotANumber& e) {
    EXPECT_EQ(e.text(), "1 OR 1=1");
  }
}

}  // namespace
