// Header and column clause variants of each catalog type.
#include "mapper/generate/use_clauses.h"

#include <gtest/gtest.h>

#include "mapper/generate/test_grids.h"

namespace {

// One case of a table-driven test: the cells to fill by grid column number, and the exact text
// they must give. what is printed when the case fails.
struct Variant {
  const char* what;
  std::string catalogType;
  std::vector<std::pair<int, std::string>> cells;
  std::string expected;
};

// AppendRow takes an initializer list, which cannot be made from a vector, so an empty row is
// added first and its cells are set one by one. Cells not named stay empty, which is how a case
// says that a part is absent.
std::unique_ptr<grid::GridModel> OneRow(const std::vector<std::pair<int, std::string>>& cells) {
  auto grid = MakeGrid({});
  AppendRow(*grid, {});
  for (const auto& [col, text] : cells) grid->setCell(1, col, text);
  return grid;
}

// Goes through the dispatcher, so a case checks the choice of procedure along with its text. sets
// is left null except in the IDMS path test.
std::string Header(const Variant& v, const grid::GridModel* sets = nullptr) {
  auto table = OneRow(v.cells);
  std::string text;
  // GridRow only refers to the grid, so table has to stay alive until the call returns.
  AppendUseTableHeader(v.catalogType, GridRow{*table, 1}, sets, text);
  return text;
}

// Works out the family from the same type text, as the column dispatcher requires.
std::string Clause(const Variant& v) {
  auto column = OneRow(v.cells);
  std::string text;
  AppendUseColumnClause(v.catalogType, UseFamilyOf(v.catalogType), GridRow{*column, 1}, text);
  return text;
}

// Covers names that share a family and texts that belong to none.
TEST(UseFamily, ChosenByExactCatalogType) {
  EXPECT_EQ(UseFamilyOf("IDMS"), UseFamily::Idms);
  EXPECT_EQ(UseFamilyOf("RB/K NEP"), UseFamily::Hsk);
  EXPECT_EQ(UseFamilyOf("SEQUENTIAL NEP"), UseFamily::File);
  EXPECT_EQ(UseFamilyOf("KSRF NEP"), UseFamily::File);
  EXPECT_EQ(UseFamilyOf("FOCUS"), UseFamily::None);
  // A trailing blank, or lower case as in the next line, is enough to fall outside the known
  // types.
  EXPECT_EQ(UseFamilyOf("HSK "), UseFamily::None);
  EXPECT_EQ(UseFamilyOf("hsk"), UseFamily::None);
}

// The cases mostly come in pairs that differ in one cell, to show which cell brings a part in or
// keeps it out.
TEST(UseTableHeader, Variants) {
  // Cell numbers are those of the Tables grid. The same number can serve several types: 14 is the
  // index root for HSK, the file for M204 and the record format for SEQUENTIAL NEP, while 13 is
  // the PSB, the IDMS schema or the block size. The IDMS case fills alias cell 10 but not cell 6,
  // so the alias must not appear.
  const Variant variants[] = {
      {"HSK both PSB names", "HSK", {{1, "T"}, {16, "DBD"}, {9, "LEAF"}, {13, "PSB"}, {15, "JPSB"}},
       Lines({"USE TABLE T DBTYPE HSK", " DBD LEAF", " SCHEDULEPSB (PSB,JPSB)"})},
      {"HSK only the JOIN PSB", "HSK", {{1, "T"}, {16, "DBD"}, {9, "LEAF"}, {15, "JPSB"}},
       Lines({"USE TABLE T DBTYPE HSK", " DBD LEAF", " SCHEDULEPSB JPSB"})},
      {"HSK only the PSB, with PCB prefix", "RB/K NEP",
       {{1, "T"}, {3, "O"}, {16, "DBD"}, {14, "ROOT"}, {9, "LEAF"}, {13, "PSB"}, {12, "PCB"}},
       Lines({"USE TABLE O.T DBTYPE HSK", " DBD INDEXROOT ROOT LEAF", " SCHEDULEPSB PSB PCBPREFIX PCB"})},
      {"HSK PCB prefix alone", "HSK", {{1, "T"}, {16, "DBD"}, {9, "LEAF"}, {12, "PCB"}},
       Lines({"USE TABLE T DBTYPE HSK", " DBD LEAF", " PCBPREFIX PCB"})},
      {"HSK neither PSB nor prefix", "HSK", {{1, "T"}, {16, "DBD"}, {9, "LEAF"}},
       Lines({"USE TABLE T DBTYPE HSK", " DBD LEAF"})},
      {"IDMS without record name", "IDMS", {{1, "T"}, {13, "SCH"}, {15, "SS"}, {8, "1"}, {10, "AL"}},
       Lines({"USE TABLE T DBTYPE IDMS SCH", " SUBSCHEMA IS SS VERSION IS 1"})},
      {"M204 reserved owner, name and file", "M204", {{1, "Table"}, {3, "open"}, {14, "HELP"}},
       Lines({"USE TABLE \"open\".\"Table\" DBTYPE M204 \"HELP\""})},
      {"M204 record type", "M204", {{1, "CARS"}, {14, "F1"}, {12, "RT ONE"}},
       Lines({"USE TABLE CARS DBTYPE M204 F1", "    \"RT ONE\""})},
      {"S2K", "S2K", {{1, "T"}, {16, "DB"}, {9, "C1"}}, Lines({"USE TABLE T DBTYPE S2K DB C1"})},
      {"RMS file name quoted", "RMS", {{1, "T"}, {11, "A\"B.DAT"}},
       Lines({"USE TABLE T DBTYPE RMS", "   FILE NAME \"A\"\"B.DAT\""})},
      {"RMS file name quoted already", "RMS", {{1, "T"}, {11, "\"A.DAT\""}},
       Lines({"USE TABLE T DBTYPE RMS", "   FILE NAME \"A.DAT\""})},
      {"KSRF DD", "KSRF", {{1, "T"}, {7, "DD"}, {11, "DDN"}}, Lines({"USE TABLE T DBTYPE KSRF", "   DD DDN"})},
      {"KSRF empty name type means DS", "KSRF", {{1, "T"}, {11, "O'HARA.DS"}},
       Lines({"USE TABLE T DBTYPE KSRF", "   DS 'O''HARA.DS'"})},
      {"KSRF NEP DD keeps record exit, no catalog", "KSRF NEP",
       {{1, "T"}, {7, "DD"}, {11, "DDN"}, {6, "CAT"}, {19, "EXIT1"}, {20, "100"}},
       Lines({"USE TABLE T DBTYPE KSRF", "   DD DDN", "   RECORD EXIT EXIT1 RECORD MAXLENGTH 100"})},
      {"KSRF NEP DS without record exit", "KSRF NEP", {{1, "T"}, {7, "DS"}, {11, "A.B"}, {6, "'CAT'"}},
       Lines({"USE TABLE T DBTYPE KSRF", "   DS 'A.B'", "   CATALOG 'CAT'"})},
      {"SEQUENTIAL NEP RECFM F has no BLKSIZE", "SEQUENTIAL NEP",
       {{1, "T"}, {7, "DD"}, {11, "IN"}, {14, "F"}, {6, "80"}, {13, "800"}},
       Lines({"USE TABLE T DBTYPE SEQUENTIAL", "   DD IN", "   RECFM F LRECL 80"})},
      {"SEQUENTIAL NEP RECFM VB has BLKSIZE", "SEQUENTIAL NEP",
       {{1, "T"}, {7, "DD"}, {11, "IN"}, {14, "VB"}, {6, "84"}, {13, "8400"}},
       Lines({"USE TABLE T DBTYPE SEQUENTIAL", "   DD IN", "   RECFM VB LRECL 84 BLKSIZE 8400"})},
      {"unknown type", "FOCUS", {{1, "T"}}, ""},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every failing case by name.
  for (const auto& v : variants) EXPECT_EQ(Header(v), v.expected) << v.what;
}

// Kept apart from the table above because these cases also need a Sets grid.
TEST(UseTableHeader, IdmsPathFromSets) {
  // Cell 6 holds the record name that opens the PATH clause.
  const Variant withRecord{"", "IDMS", {{1, "T"}, {13, "S"}, {15, "SS"}, {8, "2"}, {6, "EMP"}}, ""};
  // A grid without rows, so the parenthesis must close right after EMP with no comma before it.
  auto none = MakeGrid({});
  EXPECT_EQ(Header(withRecord, none.get()),
            Lines({"USE TABLE T DBTYPE IDMS S", " SUBSCHEMA IS SS VERSION IS 2", " PATH IS ( EMP )"}));

  // Without a record name the sets are not written at all.
  auto sets = MakeGrid({{{1, "A-B"}, {2, "B"}}});
  // The same cells without number 6. One set row is supplied, so its absence from the text shows
  // that the record name decides, not the number of sets.
  const Variant noRecord{"", "IDMS", {{1, "T"}, {13, "S"}, {15, "SS"}, {8, "2"}}, ""};
  EXPECT_EQ(Header(noRecord, sets.get()),
            Lines({"USE TABLE T DBTYPE IDMS S", " SUBSCHEMA IS SS VERSION IS 2"}));
}

// Shows mainly which cells depend on others: a filled cell must stay out of the text when the one
// it hangs on is empty.
TEST(UseColumnClause, Variants) {
  // Here the numbers are those of the Columns grid, so 1 is the column name, 7 the offset, 8 the
  // length, 10 the SQL type and 15 the index type. Cell 6 is the field name for HSK but the
  // catalog for a KSRF NEP secondary index. The record length flag is tried in cells 12 and 15,
  // since KSRF reads 12 while SEQUENTIAL does not.
  const Variant variants[] = {
      {"HSK without field name: no PCBPREFIX; without offset: no DATAMAP nor DATATYPE", "HSK",
       {{1, "C"}, {5, "SEG"}, {12, "PFX"}, {14, "P"}, {8, "4"}}, "  C SOURCE DEFINITION ENTRY SEG"},
      {"HSK NULL IS needs an SQL type", "HSK", {{1, "C"}, {5, "SEG"}, {6, "F"}, {11, "0"}},
       "  C SOURCE DEFINITION ENTRY SEG F"},
      {"HSK conversion needs Y and an exit", "HSK",
       {{1, "C"}, {5, "SEG"}, {6, "F"}, {10, "INTEGER"}, {4, "N"}, {9, "EX"}},
       "  C SOURCE DEFINITION ENTRY SEG F\r\n   USE AS INTEGER"},
      {"IDMS NULL IS on the USE AS line", "IDMS",
       {{1, "C"}, {12, "REC"}, {13, "ELEM"}, {10, "CHAR(1)"}, {4, "Y"}, {9, "EX"}, {11, "'Y'"}},
       "  C SOURCE DEFINITION ENTRY\r\n   REC ELEM\r\n   USE AS CHAR(1) WITH CONVERSION EX NULL IS 'Y'"},
      {"M204 column named like a reserved word stays unquoted", "M204",
       {{1, "SELECT"}, {6, "Select"}, {10, "CHAR(2)"}},
       "  SELECT SOURCE DEFINITION ENTRY \"Select\"\r\n   USE AS CHAR(2)"},
      {"S2K conversion", "S2K", {{1, "C"}, {5, "C1"}, {6, "C2"}, {10, "INTEGER"}, {4, "Y"}, {9, "EX"}},
       "  C SOURCE DEFINITION ENTRY C1 C2\r\n   USE AS INTEGER WITH CONVERSION EX"},
      {"file column without offset: no DATAMAP, no index part", "KSRF",
       {{1, "C"}, {8, "4"}, {15, "P"}, {14, "C"}}, "  C SOURCE DEFINITION"},
      {"KSRF flag in C12", "KSRF", {{1, "C"}, {12, "U"}, {10, "CHAR(4)"}},
       "  C SOURCE DEFINITION\r\n   USE AS CHAR(4) USE RECORD LENGTH"},
      {"SEQUENTIAL flag in C12 is not read", "SEQUENTIAL", {{1, "C"}, {12, "U"}, {10, "CHAR(4)"}},
       "  C SOURCE DEFINITION\r\n   USE AS CHAR(4)"},
      {"RMS flag in C15", "RMS", {{1, "C"}, {7, "0"}, {8, "4"}, {15, "U"}, {10, "CHAR(4)"}},
       "  C SOURCE DEFINITION\r\n   DATAMAP OFFSET 0 LENGTH 4\r\n   USE AS CHAR(4) FOR BIT DATA"},
      {"flag without SQL type is not written", "SEQUENTIAL", {{1, "C"}, {7, "0"}, {8, "4"}, {15, "U"}},
       "  C SOURCE DEFINITION\r\n   DATAMAP OFFSET 0 LENGTH 4"},
      {"secondary DS name quotes doubled; catalog only for KSRF NEP", "KSRF",
       {{1, "C"}, {7, "0"}, {8, "4"}, {15, "S"}, {17, "A'B"}, {6, "CAT"}},
       "  C SOURCE DEFINITION\r\n   DATAMAP OFFSET 0 LENGTH 4\r\n    SECONDARY DS 'A''B'"},
      {"KSRF NEP secondary with catalog", "KSRF NEP",
       {{1, "C"}, {7, "0"}, {8, "4"}, {15, "S"}, {16, "DS"}, {17, "AIX"}, {6, "C'AT"}},
       "  C SOURCE DEFINITION\r\n   DATAMAP OFFSET 0 LENGTH 4\r\n    SECONDARY DS 'AIX'\r\n     CATALOG 'C''AT'"},
      {"any other index type is primary", "SEQUENTIAL NEP", {{1, "C"}, {7, "0"}, {8, "4"}, {15, "X"}},
       "  C SOURCE DEFINITION\r\n   DATAMAP OFFSET 0 LENGTH 4\r\n    /* Primary Index Column */"},
      {"unknown type", "FOCUS", {{1, "C"}, {10, "INTEGER"}}, ""},
  };
  // The expected texts have line breaks only between lines and none at the end, so a clause that
  // closed its own last line would fail here.
  for (const auto& v : variants) EXPECT_EQ(Clause(v), v.expected) << v.what;
}

}  // namespace
