// The script of a catalog read from a repository file.
#include "mapper/generate/db_use_source.h"

#include <gtest/gtest.h>

#include <map>

#include "mapper/generate/repo_fixture.h"
#include "mapper/generate/test_grids.h"
#include "platform/dbengine/test_support.h"

namespace {

// The rows are stored out of order on purpose: table 20 before 10 and column 102 before 101. Table
// 40 belongs to another catalog, table 30 has RefOnly 'Y', and member 555 of index 900 matches no
// column row. The expected script depends on each of these, so a change here usually means a
// change there.
const char kRows[] = R"(
INSERT INTO DBase (DBaseID, DBaseName, DBType, Remarks) VALUES (1, 'PAY', 'HSK', 'Payroll');
INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, LeafSegment, DBDBDName, TableRemarks, RefOnly)
  VALUES (20, 1, 'ZETA', 7, 'ZSEG', 'ZDBD', NULL, 'N'),
         (10, 1, 'ALPHA', 0, 'ASEG', 'ADBD', 'First table', 'N'),
         (30, 1, 'MID', 0, 'MSEG', 'MDBD', NULL, 'Y'),
         (40, 2, 'OTHER', 0, 'OSEG', 'ODBD', NULL, 'N');
INSERT INTO Columns ("Key", TableNo_29, SeqNo, ColumnName, SegName, FieldName, "Offset", "Length",
  NativeDataType, SQLDataType) VALUES
  (102, 10, 2, 'A_TWO', 'ASEG', 'F2', 4, 4, 'P', 'DECIMAL(7,2)'),
  (101, 10, 1, 'A_ONE', 'ASEG', 'F1', 0, 4, 'C', 'CHAR(4)'),
  (201, 20, 1, 'Z_ONE', 'ZSEG', 'F1', 0, 2, NULL, NULL);
INSERT INTO Indexes VALUES (900, 20, 7, 'ZIX', 'Y', NULL, NULL, 'ZP', NULL);
INSERT INTO IndexColumns VALUES (1, 900, 20, 2, 201, 'A'), (2, 900, 20, 1, 555, 'A');
)";

class DbUseSourceTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use database_ without
  // checking it.
  void SetUp() override {
    path_ = dir_.File("repo.mdb");
    std::string why;
    ASSERT_TRUE(MakeUseRepository(path_, kRows, &why)) << why;
    db::DbError error;
    database_ = db::OpenDatabase(path_, &error);
    ASSERT_TRUE(database_) << error.message;
  }

  // With an error argument the caller judges the outcome, and the text written so far is returned.
  // Without one a failed run is reported here with its message.
  std::string Run(DbUseSource& source, UseRunError* error = nullptr) {
    StringOutput out;
    UseRunError local;
    const bool ok = glbl_GenerateUseScript(UseCatalog{"HSK", "1", "Payroll"}, source, out, UseRunHooks{},
                                           error ? error : &local);
    if (!error) {
      EXPECT_TRUE(ok) << local.message;
    }
    return out.bytes;
  }

  // Only owner 7 has a name, so ZETA appears as HR.ZETA while ALPHA, with owner 0, stays
  // unqualified.
  static std::string Owner(long long id) { return id == 7 ? "HR" : ""; }

  // Members are destroyed in reverse order, so the database goes before the directory that holds
  // its file; keep dir_ declared first.
  db::testing::TempDir dir_;
  std::string path_;
  std::unique_ptr<db::Database> database_;
};

TEST_F(DbUseSourceTest, ScriptFromTheRepositoryRows) {
  DbUseSource source(*database_, Owner);
  // ALPHA comes before ZETA and A_ONE before A_TWO, against the order of insertion. MID and OTHER
  // are absent, and the index lists Z_ONE alone. Z_ONE has NULL types, so its DATATYPE and USE AS
  // parts are left out.
  EXPECT_EQ(Run(source), Lines({"/* Payroll */",
                                "/* First table */",
                                "DROP TABLE ALPHA",
                                "USE TABLE ALPHA DBTYPE HSK",
                                " ADBD ASEG",
                                "(",
                                "  A_ONE SOURCE DEFINITION ENTRY ASEG F1",
                                "   DATAMAP OFFSET 0 LENGTH 4 DATATYPE C",
                                "   USE AS CHAR(4),",
                                "  A_TWO SOURCE DEFINITION ENTRY ASEG F2",
                                "   DATAMAP OFFSET 4 LENGTH 4 DATATYPE P",
                                "   USE AS DECIMAL(7,2)",
                                ")",
                                "",
                                "DROP TABLE HR.ZETA",
                                "USE TABLE HR.ZETA DBTYPE HSK",
                                " ZDBD ZSEG",
                                "(",
                                "  Z_ONE SOURCE DEFINITION ENTRY ZSEG F1",
                                "   DATAMAP OFFSET 0 LENGTH 2",
                                ")",
                                "USE UNIQUE INDEX HR.ZIX",
                                " ON HR.ZETA",
                                "    (Z_ONE)",
                                "    PCBPREFIX ZP"}));
}

TEST_F(DbUseSourceTest, OpenWindowsLendTheirRowsAsShown) {
  // The user reordered the columns of ALPHA; the order is not stored yet.
  auto shown = MakeGrid({{{1, "A_TWO"}, {2, "102"}, {5, "ASEG"}}, {{1, "A_ONE"}, {2, "101"}, {5, "ASEG"}}});
  // Counts the requests by kind and parent key, including those answered with nullptr.
  std::map<std::pair<int, long long>, int> asked;
  DbUseSource source(*database_, Owner, [&](int kind, long long key) -> const grid::GridModel* {
    ++asked[{kind, key}];
    // Only the Columns list of table 10 counts as open; every other request falls back to the
    // database.
    return kind == 3 && key == 10 ? shown.get() : nullptr;
  });
  const std::string script = Run(source);
  // The lent grid has A_TWO first and no offsets, lengths or types. Their absence from the script
  // shows that the stored rows of ALPHA, which do have them, were not used.
  EXPECT_NE(script.find("(\r\n  A_TWO SOURCE DEFINITION ENTRY ASEG,\r\n  A_ONE SOURCE DEFINITION ENTRY ASEG\r\n)"),
            std::string::npos)
      << script;
  // The source must ask for an open window even for lists that turn out to have none: Tables of
  // catalog 1 and Indexes of table 20, once each.
  EXPECT_EQ(asked[std::make_pair(2, 1LL)], 1);
  EXPECT_EQ(asked[std::make_pair(5, 20LL)], 1);
  // The lent grid is left as it was.
  EXPECT_EQ(shown->MaxRows(), 2);
  EXPECT_EQ(shown->Row(), 0);
}

TEST_F(DbUseSourceTest, FailedQueryReportsTheEngineMessageAndPath) {
  db::DbError dropError;
  // Tables, Columns and Indexes can still be read, so the run fails only when it asks for the
  // members of index 900.
  ASSERT_TRUE(database_->Execute("DROP TABLE IndexColumns", &dropError)) << dropError.message;
  DbUseSource source(*database_, Owner);
  UseRunError error;
  // The returned text is ignored; passing error also keeps Run from reporting the expected
  // failure.
  Run(source, &error);
  EXPECT_EQ(error.kind, UseRunError::Kind::Read);
  EXPECT_NE(error.message.find("IndexColumns"), std::string::npos) << error.message;
  EXPECT_EQ(error.path, path_);
}

TEST_F(DbUseSourceTest, KeysThatAreNoNumbersNeverReachAStatement) {
  DbUseSource source(*database_, Owner);
  SourceError error;
  // The text starts with a valid number, so this also shows that the key must be numeric as a
  // whole.
  EXPECT_FALSE(source.Tables("1 OR 1=1", &error));
  EXPECT_EQ(error.path, path_);
  std::vector<std::string> ids;
  // IndexMembers parses its key itself instead of going through Give, so it needs its own check.
  EXPECT_FALSE(source.IndexMembers("900; DROP TABLE Tables", &ids, &error));
  EXPECT_TRUE(ids.empty());
}

}  // namespace
