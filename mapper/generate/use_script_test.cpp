// Whole scripts, byte for byte.
#include "mapper/generate/use_script.h"

#include <gtest/gtest.h>

#include "mapper/generate/test_grids.h"

namespace {

// Runs the generator on grids held in memory and compares the script, the hooks' calls or the
// error with what is expected. The number before each value is its grid column. Catalog always
// sets the key "1", so table rows must go into tables("1"); column 2 of a table row is then the
// key for its columns, indexes and sets, and column 2 of an index row the key for its members,
// which name columns by their own column 2. The first tests take one catalog type each, because
// the same grid column can mean different things per type; the later ones cover the frame, record
// arrays, limits and failures.
UseCatalog Catalog(const std::string& type, const std::string& remarks = "") {
  return UseCatalog{type, "1", remarks};
}

// One whole script per catalog type.
TEST(UseScript, Hsk) {
  MemorySource src;
  // Column 3 becomes the prefix in PAY.EMPLOYEE, and columns 13 and 15 are joined into one pair,
  // (PSB1,JPSB). The "N" in column 18 keeps the table in the script; "Y" would mark it as
  // reference-only.
  AppendRow(src.tables("1"), {{1, "EMPLOYEE"}, {2, "10"}, {3, "PAY"}, {9, "EMPSEG"}, {12, "PCB1"},
                              {13, "PSB1"}, {14, "ROOTX"}, {15, "JPSB"}, {16, "EMPDBD"},
                              {17, "Employee table"}, {18, "N"}});
  auto& cols = src.columns("10");
  AppendRow(cols, {{1, "EMP_ID"}, {2, "100"}, {5, "EMPSEG"}, {6, "EMPID"}, {12, "P1"}, {7, "0"}, {8, "6"},
                   {14, "C"}, {10, "CHAR(6)"}, {18, "Key"}});
  // Data type Z is written as C with a remark behind it. The conversion takes both the "Y" in
  // column 4 and the name in column 9, and the null value 0 is put in quotes.
  AppendRow(cols, {{1, "SALARY"}, {2, "101"}, {5, "EMPSEG"}, {6, "SAL"}, {7, "6"}, {8, "4"}, {14, "Z"},
                   {10, "DECIMAL(4,2)"}, {4, "Y"}, {9, "CONVX"}, {11, "0"}});
  // Without a field name in column 6 the entry ends after the segment: the prefix P2 and the data
  // type P are given but not written, and no blank is left before the comma.
  AppendRow(cols, {{1, "NOFIELD"}, {2, "102"}, {5, "EMPSEG"}, {12, "P2"}, {14, "P"}});
  // A missing length drops the word LENGTH too, while the offset and data type stay.
  AppendRow(cols, {{1, "LENLESS"}, {2, "103"}, {5, "SEG2"}, {6, "F4"}, {7, "10"}, {14, "P"},
                   {10, "DECIMAL(7,2)"}});
  AppendRow(src.indexes("10"), {{1, "EMPIX"}, {2, "500"}, {5, "IXOWN"}, {8, "PCBX"}, {9, "Primary key"},
                                {10, "Y"}});
  // Key 999 belongs to no column, so it is passed over and the list joins EMP_ID and SALARY
  // without a gap. The order is that of the members.
  src.members("500", {"100", "999", "101"});

  EXPECT_EQ(Generate(src, Catalog("HSK", "Payroll catalog")),
            Lines({"/* Payroll catalog */",
                   "/* Employee table */",
                   "DROP TABLE PAY.EMPLOYEE",
                   "USE TABLE PAY.EMPLOYEE DBTYPE HSK",
                   " EMPDBD INDEXROOT ROOTX EMPSEG",
                   " SCHEDULEPSB (PSB1,JPSB) PCBPREFIX PCB1",
                   "(",
                   "  /* Key */",
                   "  EMP_ID SOURCE DEFINITION ENTRY EMPSEG EMPID",
                   "    PCBPREFIX P1",
                   "   DATAMAP OFFSET 0 LENGTH 6 DATATYPE C",
                   "   USE AS CHAR(6),",
                   "  SALARY SOURCE DEFINITION ENTRY EMPSEG SAL",
                   "   DATAMAP OFFSET 6 LENGTH 4 DATATYPE C /* Zoned Decimal */",
                   "   USE AS DECIMAL(4,2) WITH CONVERSION CONVX",
                   "   NULL IS '0',",
                   "  NOFIELD SOURCE DEFINITION ENTRY EMPSEG,",
                   "  LENLESS SOURCE DEFINITION ENTRY SEG2 F4",
                   "   DATAMAP OFFSET 10 DATATYPE P",
                   "   USE AS DECIMAL(7,2)",
                   ")",
                   "/* Primary key */",
                   "USE UNIQUE INDEX IXOWN.EMPIX",
                   " ON PAY.EMPLOYEE",
                   "    (EMP_ID,",
                   "     SALARY)",
                   "    PCBPREFIX PCBX"}));
}

TEST(UseScript, RbkNepIsWrittenAsHsk) {
  MemorySource src;
  // With no value in columns 3, 12, 13, 14 and 15, the owner prefix, the INDEXROOT words and the
  // whole SCHEDULEPSB line are left out, instead of being written with empty values.
  AppendRow(src.tables("1"), {{1, "ITEM"}, {2, "2"}, {16, "ITEMDBD"}, {9, "ITEMSEG"}});
  AppendRow(src.columns("2"), {{1, "ITEM_NO"}, {2, "21"}, {5, "ITEMSEG"}, {6, "ITEMNO"}, {7, "0"}, {8, "4"},
                               {10, "INTEGER"}});
  EXPECT_EQ(Generate(src, Catalog("RB/K NEP")),
            Lines({"DROP TABLE ITEM",
                   "USE TABLE ITEM DBTYPE HSK",
                   " ITEMDBD ITEMSEG",
                   "(",
                   "  ITEM_NO SOURCE DEFINITION ENTRY ITEMSEG ITEMNO",
                   "   DATAMAP OFFSET 0 LENGTH 4",
                   "   USE AS INTEGER",
                   ")"}));
}

TEST(UseScript, Idms) {
  MemorySource src;
  // The alias holds a blank and is therefore quoted. Hyphens do not cause quoting, as DEPT-EMP and
  // EMP-ID-0415 show.
  AppendRow(src.tables("1"), {{1, "EMP"}, {2, "1"}, {6, "EMPLOYEE"}, {8, "100"}, {10, "EMP ALIAS"},
                              {13, "EMPSCHM"}, {15, "EMPSS01"}});
  AppendRow(src.sets("1"), {{0, "1"}, {1, "DEPT-EMP"}, {2, "DEPARTMENT"}});
  // Column 3 gives a set an alias, written on a line of its own. The closing parenthesis of PATH
  // belongs after the last set, so here it follows the alias.
  AppendRow(src.sets("1"), {{0, "2"}, {1, "OFFICE EMP"}, {2, "OFFICE"}, {3, "OFF1"}});
  auto& cols = src.columns("1");
  // For this type the null value stays on the USE AS line. HSK, RMS and KSRF put it on the next
  // line.
  AppendRow(cols, {{1, "EMP_ID"}, {2, "11"}, {12, "EMPLOYEE"}, {13, "EMP-ID-0415"}, {10, "CHAR(4)"},
                   {11, "0000"}});
  AppendRow(cols, {{1, "EMP_NAME"}, {2, "12"}, {12, "EMPLOYEE"}, {13, "EMP-NAME-0415"}, {10, "CHAR(20)"},
                   {4, "Y"}, {9, "CNV"}});
  // With no SQL type in column 10 there is no USE AS line, so the entry ends after the quoted
  // element name.
  AppendRow(cols, {{1, "FILLER"}, {2, "13"}, {12, "EMPLOYEE"}, {13, "FILLER X"}});
  EXPECT_EQ(Generate(src, Catalog("IDMS")),
            Lines({"DROP TABLE EMP",
                   "USE TABLE EMP DBTYPE IDMS EMPSCHM",
                   " SUBSCHEMA IS EMPSS01 VERSION IS 100",
                   " PATH IS ( EMPLOYEE ALIAS IS \"EMP ALIAS\",",
                   "  SET IS DEPT-EMP, DEPARTMENT,",
                   "  SET IS \"OFFICE EMP\", OFFICE",
                   "   ALIAS OFF1 )",
                   "(",
                   "  EMP_ID SOURCE DEFINITION ENTRY",
                   "   EMPLOYEE EMP-ID-0415",
                   "   USE AS CHAR(4) NULL IS '0000',",
                   "  EMP_NAME SOURCE DEFINITION ENTRY",
                   "   EMPLOYEE EMP-NAME-0415",
                   "   USE AS CHAR(20) WITH CONVERSION CNV,",
                   "  FILLER SOURCE DEFINITION ENTRY",
                   "   EMPLOYEE \"FILLER X\"",
                   ")"}));
}

TEST(UseScript, M204) {
  MemorySource src;
  // OPEN, Fetch and TABLE are quoted although they hold no blank, and Fetch shows that letter case
  // does not matter and is kept. The owner is quoted in the USE TABLE line but stays bare in the
  // DROP TABLE line.
  AppendRow(src.tables("1"), {{1, "VEHICLES"}, {2, "3"}, {3, "OPEN"}, {14, "Fetch"}, {12, "TABLE"}});
  auto& cols = src.columns("3");
  // The column's own name, SELECT, is written without quotes; the names from columns 5 and 6 are
  // the ones checked. MAKE needs none, MODEL NO gets them for its blank.
  AppendRow(cols, {{1, "SELECT"}, {2, "31"}, {6, "MAKE"}, {5, "MODEL NO"}, {10, "CHAR(10)"}, {4, "Y"},
                   {9, "EX1"}});
  AppendRow(cols, {{1, "COLOR"}, {2, "32"}, {6, "data"}});
  EXPECT_EQ(Generate(src, Catalog("M204")),
            Lines({"DROP TABLE OPEN.VEHICLES",
                   "USE TABLE \"OPEN\".VEHICLES DBTYPE M204 \"Fetch\"",
                   "    \"TABLE\"",
                   "(",
                   "  SELECT SOURCE DEFINITION ENTRY MAKE",
                   "   ASSOCIATE WITH \"MODEL NO\"",
                   "   USE AS CHAR(10) WITH CONVERSION EX1,",
                   "  COLOR SOURCE DEFINITION ENTRY \"data\"",
                   ")"}));
}

TEST(UseScript, S2k) {
  MemorySource src;
  AppendRow(src.tables("1"), {{1, "PARTS"}, {2, "4"}, {16, "INVDB"}, {9, "C200"}});
  auto& cols = src.columns("4");
  AppendRow(cols, {{1, "PART_NO"}, {2, "41"}, {5, "C200"}, {6, "C201"}, {10, "INTEGER"}});
  // A "Y" in column 4 without a name in column 9 writes no conversion clause.
  AppendRow(cols, {{1, "DESCR"}, {2, "42"}, {5, "C200"}, {6, "C202"}, {10, "CHAR(30)"}, {4, "Y"}});
  AppendRow(cols, {{1, "RAW"}, {2, "43"}, {5, "C200"}, {6, "C203"}});
  EXPECT_EQ(Generate(src, Catalog("S2K")),
            Lines({"DROP TABLE PARTS",
                   "USE TABLE PARTS DBTYPE S2K INVDB C200",
                   "(",
                   "  PART_NO SOURCE DEFINITION ENTRY C200 C201",
                   "   USE AS INTEGER,",
                   "  DESCR SOURCE DEFINITION ENTRY C200 C202",
                   "   USE AS CHAR(30),",
                   "  RAW SOURCE DEFINITION ENTRY C200 C203",
                   ")"}));
}

TEST(UseScript, Rms) {
  MemorySource src;
  AppendRow(src.tables("1"), {{1, "ACCOUNTS"}, {2, "5"}, {3, "FIN"}, {11, "DISK1:[DATA]ACCT.DAT"}});
  auto& cols = src.columns("5");
  // The "P" in column 15 becomes a remark on its own line, between the data map and USE AS.
  AppendRow(cols, {{1, "ACCT_NO"}, {2, "51"}, {7, "0"}, {8, "8"}, {14, "C"}, {15, "P"}, {10, "CHAR(8)"}});
  // For RMS the "U" in column 15 means FOR BIT DATA. The sequential types answer the same letter
  // with USE RECORD LENGTH, so the meaning cannot be shared between the types.
  AppendRow(cols, {{1, "BLOB"}, {2, "52"}, {7, "8"}, {8, "100"}, {15, "U"}, {10, "CHAR(100)"}});
  AppendRow(cols, {{1, "BAL"}, {2, "53"}, {7, "108"}, {8, "4"}, {14, "I"}, {10, "INTEGER"}, {11, "-1"}});
  EXPECT_EQ(Generate(src, Catalog("RMS")),
            Lines({"DROP TABLE FIN.ACCOUNTS",
                   "USE TABLE FIN.ACCOUNTS DBTYPE RMS",
                   "   FILE NAME \"DISK1:[DATA]ACCT.DAT\"",
                   "(",
                   "  ACCT_NO SOURCE DEFINITION",
                   "   DATAMAP OFFSET 0 LENGTH 8 DATATYPE C",
                   "    /* Primary Index Column */",
                   "   USE AS CHAR(8),",
                   "  BLOB SOURCE DEFINITION",
                   "   DATAMAP OFFSET 8 LENGTH 100",
                   "   USE AS CHAR(100) FOR BIT DATA,",
                   "  BAL SOURCE DEFINITION",
                   "   DATAMAP OFFSET 108 LENGTH 4 DATATYPE I",
                   "   USE AS INTEGER",
                   "   NULL IS '-1'",
                   ")"}));
}

TEST(UseScript, Sequential) {
  MemorySource src;
  AppendRow(src.tables("1"), {{1, "ORDERS"}, {2, "6"}, {7, "DD"}, {11, "ORDDD"}});
  auto& cols = src.columns("6");
  AppendRow(cols, {{1, "ORD_NO"}, {2, "61"}, {7, "0"}, {8, "5"}, {14, "Z"}, {10, "DECIMAL(5,0)"}});
  // Columns 12 and 15 both hold "U", yet USE RECORD LENGTH is written once.
  AppendRow(cols, {{1, "ORD_TXT"}, {2, "62"}, {7, "5"}, {8, "80"}, {14, "V"}, {15, "U"}, {12, "U"},
                   {10, "VARCHAR(78)"}});
  // Without an offset the DATAMAP line is left out, and with it the remark that a "P" in column 15
  // gives in the RMS and KSRF scripts.
  AppendRow(cols, {{1, "NOOFF"}, {2, "63"}, {15, "P"}, {10, "CHAR(1)"}});
  EXPECT_EQ(Generate(src, Catalog("SEQUENTIAL")),
            Lines({"DROP TABLE ORDERS",
                   "USE TABLE ORDERS DBTYPE SEQUENTIAL",
                   "   DD ORDDD",
                   "(",
                   "  ORD_NO SOURCE DEFINITION",
                   "   DATAMAP OFFSET 0 LENGTH 5 DATATYPE C /* Zoned Decimal */",
                   "   USE AS DECIMAL(5,0),",
                   "  ORD_TXT SOURCE DEFINITION",
                   "   DATAMAP OFFSET 5 LENGTH 80 DATATYPE V",
                   "   USE AS VARCHAR(78) USE RECORD LENGTH,",
                   "  NOOFF SOURCE DEFINITION",
                   "   USE AS CHAR(1)",
                   ")"}));
}

TEST(UseScript, KsrfWithIndexes) {
  MemorySource src;
  // A DS name is written in single quotes. A DD name, as in REGION and REGIX below, is written
  // bare.
  AppendRow(src.tables("1"), {{1, "CUSTOMER"}, {2, "7"}, {3, "CRM"}, {7, "DS"}, {11, "CRM.CUST.KSDS"}});
  auto& cols = src.columns("7");
  AppendRow(cols, {{1, "CUST_ID"}, {2, "71"}, {7, "0"}, {8, "10"}, {14, "C"}, {15, "P"}, {10, "CHAR(10)"}});
  AppendRow(cols, {{1, "CUST_NAME"}, {2, "72"}, {7, "10"}, {8, "30"}, {14, "C"}, {15, "S"}, {16, "DS"},
                   {17, "CRM.CUST.AIX"}, {10, "CHAR(30)"}});
  // No SQL type follows, so the comma that separates the entries has to come directly after the
  // SECONDARY line.
  AppendRow(cols, {{1, "REGION"}, {2, "73"}, {7, "40"}, {8, "2"}, {15, "S"}, {16, "DD"}, {17, "REGDD"}});
  // X'00' is already a hexadecimal literal and is written as it stands; quoting it like other null
  // values would turn it into plain text. The "U" in column 12, on a VARCHAR column, gives USE
  // RECORD LENGTH, which comes before the conversion.
  AppendRow(cols, {{1, "NOTES"}, {2, "74"}, {7, "42"}, {8, "200"}, {12, "U"}, {10, "VARCHAR(198)"},
                   {4, "Y"}, {9, "VCX"}, {11, "X'00'"}});
  auto& ix = src.indexes("7");
  AppendRow(ix, {{1, "CUSTIX"}, {2, "700"}, {6, "DS"}, {7, "CRM.CUST.IX"}, {10, "N"}});
  // A name that both starts and ends with a quote counts as quoted already and gets no second
  // pair.
  AppendRow(ix, {{1, "DSQUOTED"}, {2, "703"}, {6, "DS"}, {7, "'CRM.Q'"}});
  // An opening quote without a closing one is part of the name: it is doubled, and the whole is
  // then quoted. The text 'CRM.Q becomes ''CRM.Q inside and '''CRM.Q' as written.
  AppendRow(ix, {{1, "DSBROKEN"}, {2, "704"}, {6, "DS"}, {7, "'CRM.Q"}});
  AppendRow(ix, {{1, "GONE"}, {2, "702"}, {9, "all members deleted"}});
  // Column 8, which is the PCBPREFIX of an HSK index, has no clause in this type and is not
  // written.
  AppendRow(ix, {{1, "REGIX"}, {2, "701"}, {5, "CRM"}, {6, "DD"}, {7, "REGDD"}, {8, "IGNORED"}});
  src.members("700", {"72", "73"});
  src.members("701", {"73"});
  // Neither key names a column of this table. Writing the index would leave an empty column list,
  // so the statement is dropped whole, its remark included.
  src.members("702", {"99", "98"});
  src.members("703", {"71"});
  src.members("704", {"71"});
  EXPECT_EQ(Generate(src, Catalog("KSRF")),
            Lines({"DROP TABLE CRM.CUSTOMER",
                   "USE TABLE CRM.CUSTOMER DBTYPE KSRF",
                   "   DS 'CRM.CUST.KSDS'",
                   "(",
                   "  CUST_ID SOURCE DEFINITION",
                   "   DATAMAP OFFSET 0 LENGTH 10 DATATYPE C",
                   "    /* Primary Index Column */",
                   "   USE AS CHAR(10),",
                   "  CUST_NAME SOURCE DEFINITION",
                   "   DATAMAP OFFSET 10 LENGTH 30 DATATYPE C",
                   "    SECONDARY DS 'CRM.CUST.AIX'",
                   "   USE AS CHAR(30),",
                   "  REGION SOURCE DEFINITION",
                   "   DATAMAP OFFSET 40 LENGTH 2",
                   "    SECONDARY DD REGDD,",
                   "  NOTES SOURCE DEFINITION",
                   "   DATAMAP OFFSET 42 LENGTH 200",
                   "   USE AS VARCHAR(198) USE RECORD LENGTH WITH CONVERSION VCX",
                   "   NULL IS X'00'",
                   ")",
                   "USE INDEX CUSTIX",
                   " ON CRM.CUSTOMER",
                   "    (CUST_NAME,",
                   "     REGION)",
                   "    DS 'CRM.CUST.IX'",
                   "USE INDEX DSQUOTED",
                   " ON CRM.CUSTOMER",
                   "    (CUST_ID)",
                   "    DS 'CRM.Q'",
                   "USE INDEX DSBROKEN",
                   " ON CRM.CUSTOMER",
                   "    (CUST_ID)",
                   "    DS '''CRM.Q'",
                   "USE INDEX CRM.REGIX",
                   " ON CRM.CUSTOMER",
                   "    (REGION)",
                   "    DD REGDD"}));
}

TEST(UseScript, KsrfNep) {
  MemorySource src;
  // The data set name comes with its quotes and keeps them, while the catalog name in column 6
  // comes bare and gets them. Columns 19 and 20 share one line.
  AppendRow(src.tables("1"), {{1, "CUSTNEP"}, {2, "8"}, {7, "DS"}, {11, "'NEP.CUST'"}, {6, "NEP.CAT"},
                              {19, "RXIT"}, {20, "512"}});
  auto& cols = src.columns("8");
  // Column 6 holds the catalog of the secondary data set here, not a field name as in HSK, so it
  // is written below the SECONDARY line.
  AppendRow(cols, {{1, "ID"}, {2, "81"}, {6, "NEP.AIXCAT"}, {7, "0"}, {8, "4"}, {15, "S"}, {16, "DS"},
                   {17, "NEP.AIX"}, {10, "CHAR(4)"}});
  // The "U" in column 12 writes nothing for this CHAR column, whereas it gives USE RECORD LENGTH
  // for the VARCHAR column of the KSRF test.
  AppendRow(cols, {{1, "TXT"}, {2, "82"}, {7, "4"}, {8, "20"}, {12, "U"}, {10, "CHAR(20)"}});
  EXPECT_EQ(Generate(src, Catalog("KSRF NEP")),
            Lines({"DROP TABLE CUSTNEP",
                   "USE TABLE CUSTNEP DBTYPE KSRF",
                   "   DS 'NEP.CUST'",
                   "   CATALOG 'NEP.CAT'",
                   "   RECORD EXIT RXIT RECORD MAXLENGTH 512",
                   "(",
                   "  ID SOURCE DEFINITION",
                   "   DATAMAP OFFSET 0 LENGTH 4",
                   "    SECONDARY DS 'NEP.AIX'",
                   "     CATALOG 'NEP.AIXCAT'",
                   "   USE AS CHAR(4),",
                   "  TXT SOURCE DEFINITION",
                   "   DATAMAP OFFSET 4 LENGTH 20",
                   "   USE AS CHAR(20)",
                   ")"}));
}

TEST(UseScript, SequentialNep) {
  MemorySource src;
  // Column 7 is empty, yet the name is written as a quoted DS: this type does not need to be told
  // between DS and DD. Column 6 is the record length here and not a catalog name.
  AppendRow(src.tables("1"), {{1, "LOG"}, {2, "9"}, {11, "SYS1.LOG"}, {14, "FB"}, {6, "80"}, {13, "8000"}});
  // The "U" in column 15 is enough for USE RECORD LENGTH, also on a CHAR column.
  AppendRow(src.columns("9"), {{1, "LINE"}, {2, "91"}, {7, "0"}, {8, "80"}, {14, "C"}, {15, "U"},
                               {10, "CHAR(80)"}});
  EXPECT_EQ(Generate(src, Catalog("SEQUENTIAL NEP")),
            Lines({"DROP TABLE LOG",
                   "USE TABLE LOG DBTYPE SEQUENTIAL",
                   "   DS 'SYS1.LOG'",
                   "   RECFM FB LRECL 80 BLKSIZE 8000",
                   "(",
                   "  LINE SOURCE DEFINITION",
                   "   DATAMAP OFFSET 0 LENGTH 80 DATATYPE C",
                   "   USE AS CHAR(80) USE RECORD LENGTH",
                   ")"}));
}

// The frame of the script.
TEST(UseScript, OneEmptyLineBetweenTablesAndReferenceOnlySkipped) {
  MemorySource src;
  auto& tables = src.tables("1");
  AppendRow(tables, {{1, "A"}, {2, "1"}, {16, "D"}, {9, "S"}, {18, "N"}});
  // The skipped table must leave no trace, not even a second empty line between A and C.
  AppendRow(tables, {{1, "B"}, {2, "2"}, {16, "D"}, {9, "S"}, {18, "Y"}});
  AppendRow(tables, {{1, "C"}, {2, "3"}, {16, "D"}, {9, "S"}, {17, "third"}});
  // No field name is given, and S2K keeps the blank after the segment, unlike HSK. The expected
  // line therefore ends in a blank that must not be trimmed.
  AppendRow(src.columns("1"), {{1, "X"}, {2, "11"}, {5, "S"}});
  AppendRow(src.columns("2"), {{1, "Y"}, {2, "21"}, {5, "S"}});
  AppendRow(src.columns("3"), {{1, "Z"}, {2, "31"}, {5, "S"}});
  AppendRow(src.indexes("1"), {{1, "AX"}, {2, "5"}});
  src.members("5", {"11"});
  EXPECT_EQ(Generate(src, Catalog("S2K", "cat")),
            Lines({"/* cat */",
                   "DROP TABLE A",
                   "USE TABLE A DBTYPE S2K D S",
                   "(",
                   "  X SOURCE DEFINITION ENTRY S ",
                   ")",
                   "USE INDEX AX",
                   " ON A",
                   "    (X)",
                   "",
                   "/* third */",
                   "DROP TABLE C",
                   "USE TABLE C DBTYPE S2K D S",
                   "(",
                   "  Z SOURCE DEFINITION ENTRY S ",
                   ")"}));
}

TEST(UseScript, NothingGeneratedGivesAnEmptyFile) {
  MemorySource none;
  // A catalog remark alone makes no script: it is written only when at least one table is
  // generated.
  EXPECT_EQ(Generate(none, Catalog("HSK", "remarks are not written either")), "");

  MemorySource refOnly;
  AppendRow(refOnly.tables("1"), {{1, "A"}, {2, "1"}, {18, "Y"}});
  AppendRow(refOnly.tables("1"), {{1, "B"}, {2, "2"}, {18, "Y"}});
  AppendRow(refOnly.columns("1"), {{1, "X"}, {2, "11"}});
  EXPECT_EQ(Generate(refOnly, Catalog("HSK", "cat")), "");
}

TEST(UseScript, TableWithoutColumnsAndTypeWithoutClauses) {
  MemorySource src;
  // Has no rows in its column grid, so the parentheses must go as well.
  AppendRow(src.tables("1"), {{1, "EMPTY"}, {2, "1"}, {16, "D"}, {9, "S"}});
  AppendRow(src.tables("1"), {{1, "NEXT"}, {2, "2"}, {16, "D"}, {9, "S"}});
  AppendRow(src.columns("2"), {{1, "X"}, {2, "21"}, {5, "S"}, {6, "F"}});
  // No "(" and ")", and still one empty line before the next table.
  EXPECT_EQ(Generate(src, Catalog("S2K")),
            Lines({"DROP TABLE EMPTY", "USE TABLE EMPTY DBTYPE S2K D S", "",
                   "DROP TABLE NEXT", "USE TABLE NEXT DBTYPE S2K D S", "(",
                   "  X SOURCE DEFINITION ENTRY S F", ")"}));

  // This type has no USE TABLE statement and no column list, so the remark in column 18 goes
  // nowhere. The columns must still be read, because the index finds the name X through member key
  // 11.
  MemorySource focus;
  AppendRow(focus.tables("1"), {{1, "F1"}, {2, "1"}, {3, "OWN"}});
  AppendRow(focus.columns("1"), {{1, "X"}, {2, "11"}, {10, "INTEGER"}, {18, "not written"}});
  AppendRow(focus.indexes("1"), {{1, "FX"}, {2, "5"}});
  focus.members("5", {"11"});
  EXPECT_EQ(Generate(focus, Catalog("FOCUS")),
            Lines({"DROP TABLE OWN.F1", "USE INDEX FX", " ON OWN.F1", "    (X)"}));
}

TEST(UseScript, RecordArraysOfEveryOccurrenceRule) {
  MemorySource src;
  AppendRow(src.tables("1"), {{1, "T"}, {2, "1"}, {16, "D"}, {9, "S"}});
  auto& c = src.columns("1");
  // A start marker is a row with "!s" in column 14, and it gives other columns a new meaning: 4 is
  // the occurrence rule, 9 the largest count, 16 the ALL flag and 19 the key of the linked column.
  // In a plain row 4 and 9 stand for a conversion. The text in column 1 is never written.
  auto start = [&](std::string key, std::string rule, std::string offset, std::string length,
                   std::string max, std::string link, std::string nullIs = "", std::string repeats = "") {
    AppendRow(c, {{1, "-- Record Array (" + max + ") --"}, {2, key}, {4, rule}, {7, offset}, {8, length},
                  {9, max}, {11, nullIs}, {14, "!s"}, {16, repeats}, {19, link}});
  };
  // An end marker has "!e" in column 14 and names its start row in column 19. ENDLEVEL repeats the
  // number of the level it closes.
  auto end = [&](std::string key, std::string startKey) {
    AppendRow(c, {{1, "-- End of Array --"}, {2, key}, {14, "!e"}, {19, startKey}});
  };
  auto column = [&](std::string name, std::string key) {
    AppendRow(c, {{1, name}, {2, key}, {5, "S"}, {6, "F"}});
  };
  // Rule 1 gives OCCURS with a fixed count, while rules 2 and 3 give MAXOCCURS. Arrays that start
  // after the first row count from level 1, so key 204 opens level 1, the nested 205 opens level
  // 2, and after both have closed key 210 is at level 1 again.
  start("200", "1", "0", "10", "3", "");         // at row 1: level 0
  column("A", "201");
  end("202", "200");
  column("CNT", "203");
  start("204", "2", "12", "6", "5", "203");      // count column found above
  // A remark on a marker row is written before its BEGINLEVEL line, in the same way as a column's
  // remark.
  c.setCell(c.MaxRows(), 18, "Items");
  // Rule 3 looks for its compare column below the marker, where FLAG stands, while rule 2 looks
  // above it. A value of "1" in column 16 adds ALL.
  start("205", "3", "0", "2", "2", "207", "X'FF'", "1");  // nested; compare column below, ALL
  column("FLAG", "207");
  end("208", "205");
  end("209", "204");
  start("210", "2", "30", "1", "4", "212");      // only below: the key text stands
  end("211", "210");
  // With no linked column the null value follows NULL IS directly, and N/A is quoted as plain
  // text.
  start("212", "3", "40", "3", "2", "", "N/A");  // no compare column
  end("213", "212");
  // No null value is given either, so the line after EQUAL holds nothing but its indent and the
  // comma.
  start("214", "3", "50", "1", "2", "203");      // only above: the key text stands
  end("215", "214");

  EXPECT_EQ(Generate(src, Catalog("S2K")),
            Lines({"DROP TABLE T",
                   "USE TABLE T DBTYPE S2K D S",
                   "(",
                   " BEGINLEVEL 0 OFFSET 0 LENGTH 10 OCCURS 3,",
                   "  A SOURCE DEFINITION ENTRY S F,",
                   " ENDLEVEL 0,",
                   "  CNT SOURCE DEFINITION ENTRY S F,",
                   "  /* Items */",
                   " BEGINLEVEL 1 OFFSET 12 LENGTH 6 MAXOCCURS 5",
                   "   DEPENDING ON COLUMN CNT,",
                   " BEGINLEVEL 2 OFFSET 0 LENGTH 2 MAXOCCURS 2",
                   "   NULL IS FLAG EQUAL ",
                   "     ALL X'FF',",
                   "  FLAG SOURCE DEFINITION ENTRY S F,",
                   " ENDLEVEL 2,",
                   " ENDLEVEL 1,",
                   " BEGINLEVEL 1 OFFSET 30 LENGTH 1 MAXOCCURS 4",
                   "   DEPENDING ON COLUMN 212,",
                   " ENDLEVEL 1,",
                   " BEGINLEVEL 1 OFFSET 40 LENGTH 3 MAXOCCURS 2",
                   "   NULL IS 'N/A',",
                   " ENDLEVEL 1,",
                   " BEGINLEVEL 1 OFFSET 50 LENGTH 1 MAXOCCURS 2",
                   "   NULL IS 203 EQUAL ",
                   "     ,",
                   " ENDLEVEL 1",
                   ")"}));
}

TEST(UseScript, LevelStartsAtZeroForEveryTable) {
  MemorySource src;
  AppendRow(src.tables("1"), {{1, "OPEN"}, {2, "1"}, {16, "D"}, {9, "S"}});
  AppendRow(src.tables("1"), {{1, "WELL"}, {2, "2"}, {16, "D"}, {9, "S"}});
  // A start marker after the first row and no end marker: level 1 left open.
  AppendRow(src.columns("1"), {{1, "X"}, {2, "10"}, {5, "S"}, {6, "F"}});
  AppendRow(src.columns("1"), {{2, "11"}, {4, "1"}, {7, "0"}, {8, "1"}, {9, "2"}, {14, "!s"}});
  AppendRow(src.columns("2"), {{1, "Y"}, {2, "20"}, {5, "S"}, {6, "F"}});
  // If the level left open by the first table were carried over, this marker would be written as
  // BEGINLEVEL 2.
  AppendRow(src.columns("2"), {{2, "21"}, {4, "1"}, {7, "4"}, {8, "2"}, {9, "3"}, {14, "!s"}});
  AppendRow(src.columns("2"), {{2, "22"}, {14, "!e"}, {19, "21"}});
  const std::string script = Generate(src, Catalog("S2K"));
  // Lines ends each line with CR LF, so cutting off the first comma leaves a search text that
  // begins with a line break and pins BEGINLEVEL to the start of its line. A search is enough,
  // since the lines of the unclosed first table are not under test.
  EXPECT_NE(script.find(Lines({",", " BEGINLEVEL 1 OFFSET 4 LENGTH 2 OCCURS 3,", " ENDLEVEL 1"}).substr(1)),
            std::string::npos)
      << script;
}

TEST(UseScript, ColumnCapWritesTheFirst5000Rows) {
  MemorySource src;
  AppendRow(src.tables("1"), {{1, "BIG"}, {2, "1"}, {16, "D"}, {9, "S"}});
  AppendRow(src.tables("1"), {{1, "SMALL"}, {2, "2"}, {16, "D"}, {9, "S"}});
  auto& cols = src.columns("1");
  // Two rows beyond the cap, 5002 in all, so that rows 5001 and 5002 must be missing from the
  // script.
  cols.SetMaxRows(kUseColumnCap + 2);
  for (int row = 1; row <= cols.MaxRows(); ++row) {
    cols.setCell(row, 1, "C" + std::to_string(row));
    cols.setCell(row, 2, std::to_string(row));
  }
  AppendRow(src.columns("2"), {{1, "ONE"}, {2, "x"}});

  std::vector<std::string> warned;
  UseRunHooks hooks;
  hooks.columnCapExceeded = [&](const std::string& table) { warned.push_back(table); };
  StringOutput out;
  UseRunError error;
  ASSERT_TRUE(glbl_GenerateUseScript(Catalog("S2K"), src, out, hooks, &error));
  // Comparing the whole list also proves that the hook was called once, and not for SMALL.
  EXPECT_EQ(warned, std::vector<std::string>{"BIG"});

  std::string expected = Lines({"DROP TABLE BIG", "USE TABLE BIG DBTYPE S2K D S", "("});
  // Row 5000 is the last one written and must end without a comma, although more rows follow it in
  // the grid. The two blanks after ENTRY stand around the empty segment name, with the empty field
  // name behind.
  for (int row = 1; row <= kUseColumnCap; ++row)
    expected += "  C" + std::to_string(row) + " SOURCE DEFINITION ENTRY  " +
                (row < kUseColumnCap ? ",\r\n" : "\r\n");
  expected += Lines({")", "", "DROP TABLE SMALL", "USE TABLE SMALL DBTYPE S2K D S", "(",
                     "  ONE SOURCE DEFINITION ENTRY  ", ")"});
  EXPECT_EQ(out.bytes, expected);
  // Written in pieces of about a hundred rows, not all at once.
  EXPECT_GE(out.writes, kUseColumnCap / 100);

  EXPECT_EQ(ColumnCapMessage("BIG"),
            "(W0001) The table BIG has more than  5000 columns, only the first  5000 columns will be "
            "generated");
}

TEST(UseScript, StatusTextsOfTheRun) {
  MemorySource src;
  AppendRow(src.tables("1"), {{1, "A"}, {2, "1"}});
  // A reference-only table is passed over silently, without a status text.
  AppendRow(src.tables("1"), {{1, "R"}, {2, "2"}, {18, "Y"}});
  std::vector<std::string> shown;
  UseRunHooks hooks;
  hooks.showStatus = [&](const std::string& text) { shown.push_back(text); };
  StringOutput out;
  // The error pointer may be null, and columnCapExceeded is left empty: neither is needed for a
  // run to succeed.
  ASSERT_TRUE(glbl_GenerateUseScript(Catalog("HSK"), src, out, hooks, nullptr));
  EXPECT_EQ(shown, (std::vector<std::string>{"Generating USE Statement for Table A",
                                             "Generating Columns for Table A", "USE generation complete"}));
}

TEST(UseScript, EightBitOutput) {
  MemorySource src;
  // The two-byte letters become single bytes, C3 89 to C9 and C3 BB to FB. The euro sign has no
  // place in the 8-bit form, so its three bytes become one question mark.
  AppendRow(src.tables("1"), {{1, "CAF\xC3\x89"}, {2, "1"}, {17, "co\xC3\xBBt \xE2\x82\xAC"}});
  EXPECT_EQ(Generate(src, Catalog("FOCUS")), Lines({"/* co\xFBt ? */", "DROP TABLE CAF\xC9"}));
}

TEST(UseScript, FailuresStopTheRunAndReleaseTheTwins) {
  // Each kind of read fails in turn. The data has to lead the run to all of them: the IDMS type
  // and its record name for the sets, and an index row for the index columns.
  for (const std::string kind : {"Tables", "Columns", "Indexes", "Sets", "IndexColumns"}) {
    MemorySource src;
    AppendRow(src.tables("1"), {{1, "A"}, {2, "1"}, {6, "REC"}});
    AppendRow(src.columns("1"), {{1, "X"}, {2, "11"}});
    AppendRow(src.indexes("1"), {{1, "AX"}, {2, "5"}});
    src.failReads(kind);
    StringOutput out;
    UseRunError error;
    EXPECT_FALSE(glbl_GenerateUseScript(Catalog("IDMS"), src, out, UseRunHooks{}, &error)) << kind;
    EXPECT_EQ(error.kind, UseRunError::Kind::Read) << kind;
    EXPECT_EQ(error.message, "disk I/O error");
    EXPECT_EQ(error.path, "/data/repo.mdb");
    // Grids lent by the source must be given back on the failing path too, whichever read stopped
    // the run.
    EXPECT_EQ(src.liveTwins(), 0) << kind;
  }

  MemorySource src;
  AppendRow(src.tables("1"), {{1, "A"}, {2, "1"}});
  AppendRow(src.tables("1"), {{1, "B"}, {2, "2"}});
  StringOutput out;
  // Lets the run fail while it writes, after output has begun; the message of the output must
  // reach the caller unchanged.
  out.failAfter = 1;
  UseRunError error;
  EXPECT_FALSE(glbl_GenerateUseScript(Catalog("HSK"), src, out, UseRunHooks{}, &error));
  EXPECT_EQ(error.kind, UseRunError::Kind::Write);
  EXPECT_EQ(error.message, "No space left on device");
  EXPECT_EQ(src.liveTwins(), 0);
}

}  // namespace
