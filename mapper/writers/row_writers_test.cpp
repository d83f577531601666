/*
 * Runs the row writers for catalogs, owners, tables, sets, columns and indexes against a scratch
 * repository and checks the SQL text, the stored values, the stamps shown in the grid and the
 * reported errors. A test fills a one-row grid, calls a writer with the repository's number, then
 * looks at the recorded statements or queries the file behind the recorder. The stamp clock, the
 * owner cache and the list window registry are not arguments of the writers, so the fixture sets
 * up the first two before each test, and tests that need a registry install one for their own
 * scope.
 */
#include "mapper/writers/row_writers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/test_repository.h"

namespace writers {
namespace {

using testing::FakeRegistry;
using testing::StampMoment;
using testing::TestRepository;
using Writer = std::function<int16_t(int, grid::GridModel&, db::DbError*)>;
using Cells = std::map<int, std::string>;

// A grid of one data row holding the cells; Row 1, Col parked on a column no
// writer reads, so that a writer that forgets to put Col back is seen.
void FillRow(grid::GridModel& g, const Cells& cells, const std::string& tag = "") {
  g.SetMaxCols(lists::kListGridCols);
  g.SetMaxRows(1);
  for (const auto& [col, text] : cells) g.setCell(1, col, text);
  // The column insert takes its table number from the tag: "11" ends up in TableNo_29, and an
  // empty tag makes the insert fail before any statement runs.
  g.SetTag(tag);
  g.SetRow(1);
  // Write and FailuresReachTheCaller compare Col with this same 25, so the number has to change in
  // all three places together.
  g.SetCol(25);
}

// GoogleTest builds a new fixture object for each test, so each test starts on its own repository
// file and the keys 5, 11, 31 and 41 can be reused freely.
class RowWritersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Owner names are looked up by repository number, and a later test may be given a number used
    // before, so names from an earlier test must not stay in the cache.
    ResetOwnerCache();
    // A fixed moment makes the stamps predictable enough to be compared as text: 07/27/1998 and
    // 10:15:30 AM.
    SetStampClockForTesting([] { return StampMoment(); });
  }
  // The empty function replaces whatever clock the test set last, so that no test's moment carries
  // over into the next one.
  void TearDown() override { SetStampClockForTesting({}); }

  // Writes the row and returns the one statement it ran.
  std::string Write(const Writer& writer, grid::GridModel& g) {
    // Clearing first makes the count of one below refer to this call alone, even when the test has
    // already written to the repository.
    repo_.db().clearStatements();
    db::DbError error;
    EXPECT_EQ(writer(repo_.number(), g, &error), kDone) << error.message;
    EXPECT_EQ(error.number, 0);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 25);
    EXPECT_EQ(repo_.db().statements().size(), 1u);
    // The size check above reports a failure but does not stop the function, so an empty list has
    // to be handled before back() is called.
    return repo_.db().statements().empty() ? "" : repo_.db().statements().back();
  }

  // As a member it is open before SetUp runs and is closed only after TearDown.
  TestRepository repo_;
};

// The keys are grid columns. Many texts repeat their column number, such as "P6" in column 6, so a
// writer that mixes up two columns shows it in its statement. Column 2 is the table's own key,
// column 4 the catalog's and column 5 the owner's.
const Cells kTableCells = {{1, "EMP"},  {2, "11"},  {4, "5"},   {5, "3"},    {6, "P6"},   {7, "DD"},   {8, "12"},
                           {9, "L9"},   {10, "A10"}, {11, "D11"}, {12, "R12"}, {13, "S13"}, {14, "F14"}, {15, "U15"},
                           {16, "B16"}, {17, "T17"}, {18, "Y"},  {19, "X19"}, {20, "200"}};
// Column 2 is the key, 7 the offset and 8 the length. Column 19 is present but empty and is
// expected as OccursDependCol NULL.
const Cells kColumnCells = {{1, "EMPNO"}, {2, "31"},      {3, "1"},    {4, "N"},   {5, "SEG"},  {6, "FLD"},   {7, "0"},
                            {8, "4"},     {9, "EXIT"},    {10, "INTEGER"}, {11, "NI"}, {12, "RR"}, {13, "EL"},
                            {14, "F"},    {15, "P"},      {16, "DD"},  {17, "DDN"}, {18, "REM"}, {19, ""}};

// Every writer's statement, byte for byte. The cases run in order on one
// repository, so each UPDATE finds the row an INSERT before it wrote.
TEST_F(RowWritersTest, StatementTexts) {
  // The set insert finds its owning table in column 2 of the active Tables window's grid, so this
  // 11 becomes the third value of the Sets statement.
  grid::GridModel tables;
  FillRow(tables, {{2, "11"}});
  FakeRegistry registry;
  registry.active = registry.Add(kKindTables, repo_.number(), &tables);
  // Declared after the grid and the registry, so it is destroyed before the objects it depends on.
  ScopedListWindowRegistry scoped(registry);

  struct Case {
    const char* name;
    Writer writer;
    Cells cells;
    std::string tag;
    std::string expected;
  };
  Cells tableUpdate = kTableCells;
  // An empty version number is expected as VersionNo = NULL, and a lower-case y in the RefOnly
  // cell as 'N'.
  tableUpdate[8] = "";
  tableUpdate[18] = "y";
  // The rename writes ColumnName alone. The other cells stay filled to prove that they are left
  // out of the statement.
  Cells columnRename = kColumnCells;
  columnRename[1] = "EMP_NO";
  // Spacing counts, such as the two blanks in "OwnerID =  3", so a change to a writer's layout
  // needs the same change here. The Owner and Sets inserts name no columns, so their values depend
  // on the column order of those tables. The updates of tables, sets, columns and indexes do not
  // write the parent key: DBaseID, for example, appears in the table insert but not in the table
  // update.
  const std::vector<Case> cases = {
      {"insert catalog", glbl_InsertCatalogRow, {{1, "CAT"}, {2, "HSK"}, {3, "5"}, {4, ""}}, "",
       "INSERT INTO DBase(DBaseID,DBaseName,NodeID,DateLastUpdated,TimeCreated,DateCreated,TimeLastUpdated,DBType,"
       "Remarks,Y2K) VALUES( 5, 'CAT',0 , '07/27/1998', '10:15:30 AM', '07/27/1998', '10:15:30 AM', 'HSK', null, "
       "'N' )"},
      {"update catalog", glbl_UpdateCatalogRow, {{1, "CAT2"}, {2, "KSRF"}, {3, "5"}, {4, "O'Brien's file"}}, "",
       "UPDATE DBase SET DBaseName = 'CAT2', DateLastUpdated = '07/27/1998', TimeLastUpdated ='10:15:30 AM', "
       "DBType = 'KSRF', Remarks = 'O''Brien''s file' WHERE DBaseID = 5"},
      {"insert owner", glbl_InsertOwnerRow, {{1, "  SYSADM "}, {2, "3"}, {3, ""}}, "",
       "INSERT INTO Owner VALUES( 3, '10:15:30 AM', 'SYSADM', null, '07/27/1998', '10:15:30 AM', '07/27/1998' )"},
      {"update owner", glbl_UpdateOwnerRow, {{1, "DBA"}, {2, "3"}, {3, "remarks"}}, "",
       "UPDATE Owner SET TimeLastUpdated = '10:15:30 AM', OwnerName = 'DBA', OwnerDesc = 'remarks', "
       "DateLastUpdated = '07/27/1998' WHERE OwnerID = 3"},
      {"insert table", glbl_InsertTableRow, kTableCells, "",
       "INSERT INTO Tables(TableNo,PathName,TableName,NameType,VersionNo,LeafSegment,OwnerID,Alias,DDDSName,RecType,"
       "TableRemarks,SchemaName,FileName,DBaseID,Subschema,DBDBDName,RecExitMaxLth,RecExitName,RefOnly) VALUES( 11, "
       "'P6', 'EMP', 'DD', 12, 'L9', 3, 'A10', 'D11', 'R12', 'T17', 'S13', 'F14', 5, 'U15', 'B16', '200', 'X19', 'Y' )"},
      {"update table", glbl_UpdateTableRow, tableUpdate, "",
       "UPDATE Tables SET RecExitMaxLth = '200', RecExitName = 'X19', RefOnly = 'N', PathName = 'P6', TableName = "
       "'EMP', NameType = 'DD', VersionNo = NULL, LeafSegment = 'L9', OwnerID = 3, Alias = 'A10', DDDSName = 'D11', "
       "RecType = 'R12', TableRemarks = 'T17', SchemaName = 'S13', FileName = 'F14', Subschema = 'U15', DBDBDName = "
       "'B16' WHERE TableNo = 11"},
      {"insert set", glbl_InsertSetRow, {{1, "SET1"}, {2, "REC1"}, {3, ""}, {4, "21"}, {5, "1"}}, "",
       "INSERT INTO Sets VALUES( 21, 1, 11, 'REC1', 'SET1', null )"},
      {"update set", glbl_UpdateSetRow, {{1, "SET2"}, {2, "REC2"}, {3, "AL"}, {4, "21"}, {5, "2"}}, "",
       "UPDATE Sets SET Sequence = 2, RecName = 'REC2', SetName = 'SET2', Alias = 'AL' WHERE Key = 21"},
      {"insert column", glbl_InsertColumnRow, kColumnCells, "11",
       "INSERT INTO Columns(Key,SeqNo,TableNo_29,WithConversion,ColumnName,SegName,Length,FieldName,Offset,ExitProc,"
       "NativeDataType,NullIs,RecRefName,ElementName,Remarks,IndexType,SQLDataType,DDDS,DDDSName,OccursDependCol) "
       "VALUES( 31, 1, 11, 'N', 'EMPNO', 'SEG', 4, 'FLD', 0, 'EXIT', 'F', 'NI', 'RR', 'EL', 'REM', 'P', 'INTEGER', "
       "'DD', 'DDN', NULL )"},
      {"update column", glbl_UpdateColumnRow, kColumnCells, "11",
       "UPDATE Columns SET SeqNo = 1, WithConversion = 'N', ColumnName = 'EMPNO', SegName = 'SEG', Length = 4, "
       "FieldName = 'FLD', Offset = 0, ExitProc = 'EXIT', NativeDataType = 'F', NullIs = 'NI', RecRefName = 'RR', "
       "ElementName = 'EL', Remarks = 'REM', IndexType = 'P', SQLDataType = 'INTEGER', DDDS = 'DD', DDDSName = "
       "'DDN', OccursDependCol = NULL WHERE Key = 31"},
      {"rename column", glbl_UpdateColumnName, columnRename, "11",
       "UPDATE Columns SET ColumnName = 'EMP_NO' WHERE Key = 31"},
      {"insert index", glbl_InsertIndexRow,
       {{1, "IX1"}, {2, "41"}, {3, "11"}, {4, "3"}, {6, "DS"}, {7, "DSN"}, {8, "PCB"}, {9, ""}, {10, "Y"}}, "",
       "INSERT INTO Indexes(Key,TableKey,OwnerID,IndexName,IndexUnique,DDDS,DDDSName,PCBPrefix,Remarks) "
       "VALUES(41, 11, 3, 'IX1', 'Y', 'DS', 'DSN', 'PCB', null )"},
      {"update index", glbl_UpdateIndexRow,
       {{1, "IX1"}, {2, "41"}, {3, "11"}, {4, "3"}, {6, "DS"}, {7, "DSN"}, {8, "PCB"}, {9, "R"}, {10, "N"}}, "",
       "UPDATE Indexes SET OwnerID =  3, IndexName = 'IX1', IndexUnique = 'N', DDDS = 'DS', DDDSName = 'DSN', "
       "PCBPrefix = 'PCB', Remarks = 'R' WHERE KEY = 41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh grid for each case keeps stamps that one writer puts into its cells from reaching
    // the next writer.
    grid::GridModel g;
    FillRow(g, c.cells, c.tag);
    EXPECT_EQ(Write(c.writer, g), c.expected);
  }
  // The set's table came from the Tables window, whose Col is left on its key.
  EXPECT_EQ(tables.Col(), lists::tables_col::kTableNo);
  EXPECT_EQ(tables.Row(), 1);
}

// What the file holds after a write: quotes doubled in the statement come back
// single, text is trimmed, empty text and empty numbers are NULL.
TEST_F(RowWritersTest, StoredValues) {
  grid::GridModel g;
  Cells cells = kColumnCells;
  cells[1] = "  EMPNO  ";
  // Blanks alone are trimmed to nothing, so this cell is stored as NULL just like the empty offset
  // below; the query shows both as <null>.
  cells[5] = "   ";
  cells[7] = "";
  cells[18] = "O'Brien's file";
  FillRow(g, cells, "11");
  Write(glbl_InsertColumnRow, g);
  EXPECT_EQ(repo_.Value("SELECT ColumnName, SegName, Offset, Remarks, TableNo_29 FROM Columns WHERE Key = 31"),
            "EMPNO|<null>|<null>|O'Brien's file|11");
}

// Offsets, lengths and version numbers may be typed with a decimal point;
// they are stored as the numbers they are.
TEST_F(RowWritersTest, DecimalOffsetsLengthsAndVersions) {
  grid::GridModel columns;
  Cells cells = kColumnCells;
  cells[7] = "1.5";
  // A trailing point is accepted, and "5." reads back as 5. Further down, ".25" without a leading
  // digit reads back as 0.25.
  cells[8] = "5.";
  FillRow(columns, cells, "11");
  Write(glbl_InsertColumnRow, columns);
  EXPECT_EQ(repo_.Value("SELECT Offset, Length FROM Columns WHERE Key = 31"), "1.5|5");
  columns.setCell(1, 7, ".25");
  // Cell 2 still holds key 31, so the update lands on the row inserted above.
  Write(glbl_UpdateColumnRow, columns);
  EXPECT_EQ(repo_.Value("SELECT Offset FROM Columns WHERE Key = 31"), "0.25");

  grid::GridModel tables;
  Cells tableCells = kTableCells;
  tableCells[8] = "10.2";
  FillRow(tables, tableCells);
  Write(glbl_InsertTableRow, tables);
  EXPECT_EQ(repo_.Value("SELECT VersionNo FROM Tables WHERE TableNo = 11"), "10.2");
}

// The comparison is made on the cell as typed: " Y" is stored as 'N' although the writers trim
// other text, and neither "y" nor "YES" counts as a yes.
TEST_F(RowWritersTest, RefOnlyIsYOnlyForExactY) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Y", "Y"}, {"y", "N"}, {"YES", "N"}, {"", "N"}, {" Y", "N"}, {"N", "N"}};
  int tableNo = 100;
  for (const auto& [cell, stored] : cases) {
    SCOPED_TRACE("RefOnly cell '" + cell + "'");
    grid::GridModel g;
    Cells cells = kTableCells;
    // Each case needs a key of its own, because all the rows go into the same Tables table. The
    // counter is raised before use, so the six cases get 101 to 106.
    cells[2] = std::to_string(++tableNo);
    cells[18] = cell;
    FillRow(g, cells);
    Write(glbl_InsertTableRow, g);
    EXPECT_EQ(repo_.Value("SELECT RefOnly FROM Tables WHERE TableNo = " + cells[2]), stored);
    // The update writes the same rule.
    Write(glbl_UpdateTableRow, g);
    EXPECT_EQ(repo_.Value("SELECT RefOnly FROM Tables WHERE TableNo = " + cells[2]), stored);
  }
}

// A new catalog: NodeID 0, Y2K 'N', one moment in both stamp pairs, and the
// grid shows it. Updating later changes only the last-updated pair.
TEST_F(RowWritersTest, CatalogStamps) {
  grid::GridModel g;
  FillRow(g, {{1, "CAT"}, {2, "HSK"}, {3, "5"}});
  Write(glbl_InsertCatalogRow, g);
  // No WHERE is needed: the catalog just inserted is the only row in DBase.
  const char* query = "SELECT NodeID, Y2K, DateCreated, TimeCreated, DateLastUpdated, TimeLastUpdated FROM DBase";
  EXPECT_EQ(repo_.Value(query), "0|N|07/27/1998|10:15:30 AM|07/27/1998|10:15:30 AM");
  EXPECT_EQ(g.cell(1, lists::catalogs_col::kCreated), "07/27/1998 10:15:30 AM");
  EXPECT_EQ(g.cell(1, lists::catalogs_col::kUpdated), "07/27/1998 10:15:30 AM");

  // Moving the clock between the two writes exposes an update that also touches the created pair.
  // Hour 14 checks the 12-hour form: 14:05:09 is written as 02:05:09 PM.
  SetStampClockForTesting([] { return StampMoment(1999, 1, 2, 14, 5, 9); });
  Write(glbl_UpdateCatalogRow, g);
  EXPECT_EQ(repo_.Value(query), "0|N|07/27/1998|10:15:30 AM|01/02/1999|02:05:09 PM");
  EXPECT_EQ(g.cell(1, lists::catalogs_col::kCreated), "07/27/1998 10:15:30 AM");
  EXPECT_EQ(g.cell(1, lists::catalogs_col::kUpdated), "01/02/1999 02:05:09 PM");
}

TEST_F(RowWritersTest, OwnerStampsAndCache) {
  grid::GridModel g;
  FillRow(g, {{1, "SYSADM"}, {2, "3"}});
  // The grid takes the owners list's own width and Col goes to 1. Write insists on Col 25, so this
  // test calls the writers directly.
  g.SetMaxCols(lists::kOwnersGridCols);
  g.SetCol(1);
  db::DbError error;
  ASSERT_EQ(glbl_InsertOwnerRow(repo_.number(), g, &error), kDone) << error.message;
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.cell(1, lists::owners_col::kCreated), "07/27/1998 10:15:30 AM");
  EXPECT_EQ(g.cell(1, lists::owners_col::kUpdated), "07/27/1998 10:15:30 AM");
  EXPECT_EQ(OwnerNameOf(repo_.number(), 3), "SYSADM");

  // Hour 0 is the edge of the 12-hour clock: 00:05:09 has to come out as 12:05:09 AM.
  SetStampClockForTesting([] { return StampMoment(1999, 1, 2, 0, 5, 9); });
  g.setCell(1, lists::owners_col::kOwnerName, "DBA");
  ASSERT_EQ(glbl_UpdateOwnerRow(repo_.number(), g, &error), kDone) << error.message;
  EXPECT_EQ(g.cell(1, lists::owners_col::kCreated), "07/27/1998 10:15:30 AM");
  EXPECT_EQ(g.cell(1, lists::owners_col::kUpdated), "01/02/1999 12:05:09 AM");
  // The lookup above already returned SYSADM for owner 3, so this fails if the update leaves the
  // old name in the cache.
  EXPECT_EQ(OwnerNameOf(repo_.number(), 3), "DBA");
  EXPECT_EQ(repo_.Value("SELECT TimeCreated, DateCreated, TimeLastUpdated, DateLastUpdated FROM Owner"),
            "10:15:30 AM|07/27/1998|12:05:09 AM|01/02/1999");
}

// Every way a write can fail reaches the caller: result 0, an error, Col put
// back, no stamp in the grid, and for a cell that is no number no statement.
TEST_F(RowWritersTest, FailuresReachTheCaller) {
  // The catalog gives the refused update a row that it would otherwise change, and index 41 is the
  // key the duplicate insert collides with. Seeding goes past the recorder, so neither statement
  // is counted.
  repo_.Seed("INSERT INTO DBase (DBaseID, DBaseName) VALUES (5, 'CAT')");
  repo_.Seed("INSERT INTO Indexes (Key, TableKey, IndexName) VALUES (41, 11, 'IX1')");
  struct Case {
    const char* name;
    Writer writer;
    Cells cells;
    std::string tag;
    // True when the writer gets as far as Execute. The recorder notes a text before refusing it,
    // so a refused statement counts as run here.
    bool statementRuns;
    std::string refuse = "";
    int repository = 0;  // 0: the fixture's
  };
  const Cells catalog = {{1, "CAT"}, {2, "HSK"}, {3, "5"}};
  Cells wideKey = catalog;
  // Placed unquoted in the WHERE clause, this text would match every catalog, so the writer has to
  // reject the cell before it runs anything.
  wideKey[3] = "5 OR 1=1";
  Cells missingRow = catalog;
  missingRow[3] = "999";
  Cells badVersion = kTableCells;
  badVersion[8] = "12; DROP TABLE Tables";
  Cells emptyOwner = kTableCells;
  emptyOwner[5] = "";
  Cells badOffset = kColumnCells;
  // The offset cell accepts a decimal point, as in "1.5", but not an exponent.
  badOffset[7] = "1e3";
  // The set case depends on this test installing no list window registry, unlike StatementTexts.
  const std::vector<Case> cases = {
      {"update of a row that is not there", glbl_UpdateCatalogRow, missingRow, "", true},
      {"key that is not a number", glbl_UpdateCatalogRow, wideKey, "", false},
      {"number cell that is not a number", glbl_InsertTableRow, badVersion, "", false},
      {"empty key", glbl_InsertTableRow, emptyOwner, "", false},
      {"offset that is not a whole number", glbl_InsertColumnRow, badOffset, "11", false},
      {"column grid without its table", glbl_InsertColumnRow, kColumnCells, "", false},
      {"duplicate index key", glbl_InsertIndexRow, {{1, "IX1"}, {2, "41"}, {3, "11"}, {4, "0"}}, "", true},
      {"statement the database refuses", glbl_UpdateCatalogRow, catalog, "", true, "UPDATE DBase"},
      {"repository not open", glbl_UpdateCatalogRow, catalog, "", false, "", 99},
      {"set without an active list window", glbl_InsertSetRow, {{1, "S"}, {2, "R"}, {4, "21"}, {5, "1"}}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid::GridModel g;
    FillRow(g, c.cells, c.tag);
    repo_.db().clearStatements();
    // Set anew for each case: an empty fragment refuses nothing, which also ends the refusal left
    // by the case before.
    repo_.db().refuseContaining(c.refuse);
    db::DbError error;
    EXPECT_EQ(c.writer(c.repository ? c.repository : repo_.number(), g, &error), kNotDone);
    EXPECT_NE(error.number, 0);
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(g.Col(), 25);
    for (int col = 1; col <= g.MaxCols(); ++col) {  // no stamp, nothing else written
      const auto it = c.cells.find(col);
      EXPECT_EQ(g.cell(1, col), it == c.cells.end() ? "" : it->second) << "column " << col;
    }
    EXPECT_EQ(repo_.db().statements().size(), c.statementRuns ? 1u : 0u);
  }
  // The seeded catalog still has its name and Tables is still empty, so none of the failed writes
  // left anything behind.
  EXPECT_EQ(repo_.Rows("SELECT DBaseName FROM DBase"), std::vector<std::string>{"CAT"});
  EXPECT_EQ(repo_.Count("Tables"), 0);
}

// The owning table comes only from a Tables window: a Columns window's column
// 2 is a column key.
TEST_F(RowWritersTest, SetNeedsAnActiveTablesWindow) {
  // Cell 2 holds a well-formed number, so only the window's kind can make the writer refuse.
  // Accepting it would file the set under table 31, which is really a column's key.
  grid::GridModel columns;
  FillRow(columns, {{2, "31"}});
  FakeRegistry registry;
  registry.active = registry.Add(kKindColumns, repo_.number(), &columns);
  ScopedListWindowRegistry scoped(registry);
  grid::GridModel g;
  FillRow(g, {{1, "S"}, {2, "R"}, {4, "21"}, {5, "1"}});
  db::DbError error;
  EXPECT_EQ(glbl_InsertSetRow(repo_.number(), g, &error), kNotDone);
  EXPECT_NE(error.number, 0);
  EXPECT_TRUE(repo_.db().statements().empty());
  EXPECT_EQ(repo_.Count("Sets"), 0);
}

TEST_F(RowWritersTest, FailedOwnerInsertLeavesTheCache) {
  repo_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (1, 'OLD')");
  ASSERT_TRUE(glbl_LoadOwnerList(repo_.number()));
  // Added behind the cache's back after the list was loaded: the cache knows one owner while the
  // file holds two. A reload after the refused insert would therefore show up as a count of 2.
  repo_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (2, 'SEEDED')");
  repo_.db().refuseContaining("INSERT INTO Owner");
  grid::GridModel g;
  FillRow(g, {{1, "NEW"}, {2, "3"}});
  // Called without an error argument, which is optional; the result alone has to tell of the
  // failure.
  EXPECT_EQ(glbl_InsertOwnerRow(repo_.number(), g), kNotDone);
  EXPECT_EQ(OwnerEntriesOf(repo_.number()).size(), 1u);  // not reloaded
  EXPECT_EQ(g.cell(1, lists::owners_col::kCreated), "");
}

}  // namespace
}  // namespace writers
