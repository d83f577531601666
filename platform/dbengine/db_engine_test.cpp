/*
 * Runs the engine against real SQLite files, each made in a temporary directory of its own, and
 * checks both the returned values and what is left on disk. A test usually builds a file with raw
 * SQL, opens it through the engine, works on it and counts rows with a fresh snapshot. Locking is
 * checked from a second process, because the hold on a file is meant to keep other programs out.
 * Several tests close the database and open it again, or read it with plain SQLite, to see what
 * was really stored. Handles own their files, so resetting one or leaving its scope closes the
 * file and ends the hold.
 */
#include "platform/dbengine/db_engine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dbengine/test_support.h"

namespace {

using db::testing::HeldByOtherProcess;
using db::testing::MakeSqliteFile;
using db::testing::ProbeOpenFromOtherProcess;
using db::testing::ProbeResult;
using db::testing::ReadBytes;
using db::testing::TempDir;
using db::testing::WriteBytes;

// EXPECT_TRUE records a failed open with its number and message but does not stop the test, so the
// caller then receives a null pointer.
std::unique_ptr<db::Database> Open(const std::string& path) {
  db::DbError error;
  auto database = db::OpenDatabase(path, &error);
  EXPECT_TRUE(database) << error.number << " " << error.message;
  return database;
}

// Reads the first field of the first row as a number. Both a query that fails and a NULL give -1,
// which no COUNT(*) can return, so neither can pass for an empty table.
long Count(db::Database& database, const std::string& sql) {
  db::DbError error;
  auto rs = database.OpenSnapshot(sql, &error);
  EXPECT_TRUE(rs) << error.message;
  return rs ? std::stol(rs->Field(0).value_or("-1")) : -1;
}

TEST(OpenDatabase, NeverCreatesAFile) {
  TempDir dir;
  db::DbError error;
  EXPECT_FALSE(db::OpenDatabase(dir.File("missing.mdb"), &error));
  EXPECT_EQ(error.number, db::kErrFileNotFound);
  // The refusal must leave the disk as it was, so the name may not appear even as an empty file.
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.mdb")));

  // A directory exists but cannot be opened as a database, so it gets a different number from a
  // missing path.
  EXPECT_FALSE(db::OpenDatabase(dir.path(), &error));
  EXPECT_EQ(error.number, db::kErrCannotOpen);

  // Only CreateDatabase makes a file, and never over an existing one.
  const std::string text = dir.File("text.mdb");
  WriteBytes(text, "text");
  EXPECT_FALSE(db::CreateDatabase(text, &error));
  // The refusal has to come before anything is truncated or written, which only the old contents
  // can prove.
  EXPECT_EQ(ReadBytes(text), "text");
  auto created = db::CreateDatabase(dir.File("new.mdb"), &error);
  ASSERT_TRUE(created) << error.message;
  EXPECT_TRUE(created->TableNames().empty());
  // The first handle is closed before the file is opened again, since an open database holds its
  // file exclusively.
  created.reset();
  EXPECT_TRUE(db::OpenDatabase(dir.File("new.mdb"), &error)) << error.message;
}

TEST(OpenDatabase, FilesThatAreNoDatabaseGive3343AndStayUnchanged) {
  // The last case, 5000 bytes, is longer than SQLite's 100-byte header and its default page of
  // 4096 bytes, so a refusal cannot rest on the file being too short.
  const std::string cases[] = {
      "",
      "x",
      "This is a plain text file given the extension of a repository.\r\nSecond line\r\n",
      std::string(5000, 'A'),
  };
  for (const std::string& bytes : cases) {
    // A fresh directory for each case keeps the entry count below at exactly one file.
    TempDir dir;
    const std::string path = dir.File("text.mdb");
    WriteBytes(path, bytes);
    db::DbError error;
    EXPECT_FALSE(db::OpenDatabase(path, &error));
    EXPECT_EQ(error.number, db::kErrNotDatabase) << error.message;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole contents, up to 5000
    // bytes.
    EXPECT_TRUE(ReadBytes(path) == bytes);
    // The braces make a default directory_iterator, which is the end iterator, so the distance is
    // the number of entries. A journal or other side file would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no journal left behind";
  }
}

TEST(OpenDatabase, ReadOnlyFileIsRefused) {
  // Permission bits do not bind root, so for root the open below could succeed and the test would
  // fail for no reason in the engine.
  if (geteuid() == 0) GTEST_SKIP() << "root can write any file";
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("ro.mdb"), "CREATE TABLE t (a INTEGER);");
  // The mode changes only after the file is built, because building it needs write access.
  chmod(path.c_str(), 0444);
  db::DbError error;
  EXPECT_FALSE(db::OpenDatabase(path, &error));
  EXPECT_EQ(error.number, db::kErrCannotOpen);
}

// SQLite can read a name starting with "file:" as a URI, and this one would then mean r.mdb. Both
// files exist with different tables, so the table name tells which one was opened.
TEST(OpenDatabase, AFileNameThatLooksLikeAUriIsThePlainFile) {
  TempDir dir;
  MakeSqliteFile(dir.File("file:r.mdb"), "CREATE TABLE Named (a INTEGER);");
  MakeSqliteFile(dir.File("r.mdb"), "CREATE TABLE Other (a INTEGER);");
  const auto before = std::filesystem::current_path();
  // The name must be relative to start with "file:", as an absolute path starts with a slash. That
  // is why the working directory moves for the one call.
  std::filesystem::current_path(dir.path());
  db::DbError error;
  auto database = db::OpenDatabase("file:r.mdb", &error);
  // Restored before the assertion, which leaves the test when it fails and would otherwise hand
  // the changed directory on to later tests.
  std::filesystem::current_path(before);
  ASSERT_TRUE(database) << error.message;
  EXPECT_EQ(database->TableNames(), std::vector<std::string>{"Named"});
  // The lock has to sit on the same file as the data: the named file is in use while r.mdb stays
  // free.
  EXPECT_EQ(ProbeOpenFromOtherProcess(dir.File("file:r.mdb")), ProbeResult::InUse);
  EXPECT_EQ(ProbeOpenFromOtherProcess(dir.File("r.mdb")), ProbeResult::Opened);
}

TEST(ExclusiveLock, AnotherProcessCannotOpenAnOpenFileButCanAfterClose) {
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("r.mdb"), "CREATE TABLE t (a INTEGER);");
  {
    auto database = Open(path);
    // Probed before any statement has run, so the hold must come from the open itself and not from
    // the first read or write.
    EXPECT_EQ(ProbeOpenFromOtherProcess(path), ProbeResult::InUse);
    // Still held after work was done in it.
    db::DbError error;
    ASSERT_TRUE(database->Execute("INSERT INTO t VALUES (1)", &error)) << error.message;
    // In SQLite's normal locking mode the lock would be given up once the insert had committed;
    // here it must outlast the statement.
    EXPECT_EQ(ProbeOpenFromOtherProcess(path), ProbeResult::InUse);
  }
  // The block above has ended and destroyed the database, which is what releases the file.
  EXPECT_EQ(ProbeOpenFromOtherProcess(path), ProbeResult::Opened);
}

TEST(ExclusiveLock, FileHeldByAnotherProcessFailsAtOnce) {
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("r.mdb"), "CREATE TABLE t (a INTEGER);");
  HeldByOtherProcess other(path);
  // Without a real holder the open below would succeed, so the test stops here instead of
  // reporting a misleading failure.
  ASSERT_TRUE(other.holding());
  db::DbError error;
  EXPECT_FALSE(db::OpenDatabase(path, &error));
  EXPECT_EQ(error.number, db::kErrFileInUse);
}

TEST(Definitions, TablesColumnsAndTextWidths) {
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("d.mdb"),
                                          "CREATE TABLE DBase (DBaseID INTEGER, DBType Text(14) COLLATE NOCASE,"
                                          " Remarks TEXT, Node varchar( 8 ));"
                                          "CREATE TABLE Owner (OwnerID INTEGER);"
                                          "CREATE INDEX DBase_DBType ON DBase (DBType);");
  auto database = Open(path);
  auto names = database->TableNames();
  // Sorted because the test relies on no particular order of table names. The exact comparison
  // also shows that the index DBase_DBType is not listed as a table.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DBase", "Owner"}));
  EXPECT_EQ(database->ColumnCount("DBase"), 4);
  // An unknown table gives -1 and not 0, so it cannot be taken for a table without columns.
  EXPECT_EQ(database->ColumnCount("Nothing"), -1);
  EXPECT_EQ(database->ColumnNames("DBase"), (std::vector<std::string>{"DBaseID", "DBType", "Remarks", "Node"}));

  // The width comes from the declared type: Text(14) gives 14, and varchar( 8 ) gives 8 despite
  // its inner spaces. Column names match in either case. A type without a width, a type that is
  // not text and an unknown column all give -1.
  struct Case {
    const char* column;
    int width;
  } cases[] = {{"DBType", 14}, {"dbtype", 14}, {"Node", 8}, {"Remarks", -1}, {"DBaseID", -1}, {"Missing", -1}};
  for (const Case& c : cases) EXPECT_EQ(database->TextColumnWidth("DBase", c.column), c.width) << c.column;
  EXPECT_EQ(database->TextColumnWidth("Nothing", "DBType"), -1);
}

TEST(Snapshot, TellsNullFromEmptyAndKeepsTextAsWritten) {
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("s.mdb"),
                                          "CREATE TABLE t (k INTEGER, name Text(10) COLLATE NOCASE, note TEXT);"
                                          "INSERT INTO t VALUES (1, NULL, '00123');"
                                          "INSERT INTO t VALUES (2, '', 'x');");
  auto database = Open(path);
  db::DbError error;
  auto rs = database->OpenSnapshot("SELECT * FROM t ORDER BY k", &error);
  ASSERT_TRUE(rs) << error.message;
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->FieldCount(), 3);
  EXPECT_EQ(rs->FieldName(1), "name");
  ASSERT_FALSE(rs->EndOfFile());
  // Field names match without regard to case, and a stored NULL comes back as nullopt.
  EXPECT_EQ(rs->Field("NAME"), std::nullopt);
  EXPECT_EQ(rs->Text("name"), "");
  // The leading zeros must survive, so the value may not pass through a number on its way out.
  EXPECT_EQ(rs->Field("note"), "00123");
  // An unknown field also gives nullopt, so a caller cannot tell a misspelled name from a NULL by
  // the value alone.
  EXPECT_EQ(rs->Field("no such field"), std::nullopt);
  rs->MoveNext();
  EXPECT_EQ(rs->Field("name"), "");
  EXPECT_EQ(rs->Field(0), "2");
  rs->MoveNext();
  EXPECT_TRUE(rs->EndOfFile());
  // Reading past the last row gives nullopt and is no error.
  EXPECT_EQ(rs->Field(0), std::nullopt);
  // The snapshot can be walked again after its end was reached; MoveFirst returns to the row with
  // k = 1.
  rs->MoveFirst();
  EXPECT_EQ(rs->Field(0), "1");

  auto empty = database->OpenSnapshot("SELECT * FROM t WHERE k = 99", &error);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->RecordCount(), 0);
  EXPECT_TRUE(empty->EndOfFile());

  EXPECT_FALSE(database->OpenSnapshot("SELECT * FROM missing", &error));
  EXPECT_EQ(error.number, db::kErrGeneric);

  // A snapshot only reads.
  EXPECT_FALSE(database->OpenSnapshot("DELETE FROM t", &error));
  // Both rows are still there, so the DELETE was refused before it ran and not merely reported as
  // an error afterwards.
  EXPECT_EQ(Count(*database, "SELECT COUNT(*) FROM t"), 2);
}

TEST(Execute, RunsOneStatementOnlyAndCountsRows) {
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("e.mdb"),
                                          "CREATE TABLE t (k INTEGER); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);");
  auto database = Open(path);
  db::DbError error;
  long rows = -1;
  EXPECT_FALSE(database->Execute("DELETE FROM t WHERE k = 1; DROP TABLE t", &error, &rows));
  // The count stays 2, so not even the first of the two statements ran. Had the DELETE been
  // executed before the rest was noticed, one row would be left.
  EXPECT_EQ(Count(*database, "SELECT COUNT(*) FROM t"), 2);

  ASSERT_TRUE(database->Execute("UPDATE t SET k = k + 10;", &error, &rows)) << error.message;
  // k goes from 1 and 2 to 11 and 12, so two rows changed. The trailing semicolon does not count
  // as a second statement.
  EXPECT_EQ(rows, 2);
  // A statement that matches no row is no failure.
  ASSERT_TRUE(database->Execute("DELETE FROM t WHERE k = 99", &error, &rows));
  // The count is written even when it is zero; otherwise the 2 from the update would still stand
  // here.
  EXPECT_EQ(rows, 0);
  EXPECT_FALSE(database->Execute("DELETE FROM nothing", &error));
  EXPECT_NE(error.number, 0);
  EXPECT_FALSE(error.message.empty());
}

// The file brings its own trigger, which would empty victim on an update of t. The update itself
// must succeed while the row in victim stays, so the count is 1 and not 0.
TEST(Execute, TriggersOfACraftedFileDoNotRun) {
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("trap.mdb"),
                                          "CREATE TABLE t (k INTEGER); CREATE TABLE victim (k INTEGER);"
                                          "INSERT INTO t VALUES (1); INSERT INTO victim VALUES (1);"
                                          "CREATE TRIGGER trap AFTER UPDATE ON t BEGIN DELETE FROM victim; END;");
  auto database = Open(path);
  db::DbError error;
  ASSERT_TRUE(database->Execute("UPDATE t SET k = k + 1", &error)) << error.message;
  EXPECT_EQ(Count(*database, "SELECT COUNT(*) FROM victim"), 1);
}

TEST(Transactions, InnerLevelsAreSavepoints) {
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("x.mdb"), "CREATE TABLE t (k INTEGER);");
  auto database = Open(path);
  db::DbError error;
  // At depth zero there is nothing to commit or roll back, and both calls report failure instead
  // of passing silently.
  EXPECT_FALSE(database->CommitTrans(&error));
  EXPECT_FALSE(database->Rollback(&error));

  ASSERT_TRUE(database->BeginTrans(&error));
  ASSERT_TRUE(database->Execute("INSERT INTO t VALUES (1)", &error));
  ASSERT_TRUE(database->BeginTrans(&error));
  EXPECT_EQ(database->TransactionDepth(), 2);
  ASSERT_TRUE(database->Execute("INSERT INTO t VALUES (2)", &error));
  ASSERT_TRUE(database->Rollback(&error));  // only the inner level goes
  EXPECT_EQ(database->TransactionDepth(), 1);
  // Row 2 went with the inner level, while row 1 belongs to the outer level and is still visible
  // inside it.
  EXPECT_EQ(Count(*database, "SELECT COUNT(*) FROM t"), 1);
  ASSERT_TRUE(database->BeginTrans(&error));
  ASSERT_TRUE(database->Execute("INSERT INTO t VALUES (3)", &error));
  ASSERT_TRUE(database->CommitTrans(&error));
  ASSERT_TRUE(database->CommitTrans(&error));
  EXPECT_EQ(database->TransactionDepth(), 0);
  // Rows 1 and 3 remain: the first commit closed the inner level, the second ended the
  // transaction.
  EXPECT_EQ(Count(*database, "SELECT COUNT(*) FROM t"), 2);

  // Rolling back the outer level undoes what an inner level committed.
  ASSERT_TRUE(database->BeginTrans(&error));
  ASSERT_TRUE(database->BeginTrans(&error));
  ASSERT_TRUE(database->Execute("INSERT INTO t VALUES (4)", &error));
  ASSERT_TRUE(database->CommitTrans(&error));
  ASSERT_TRUE(database->Rollback(&error));
  // Still rows 1 and 3. Committing the inner level only handed row 4 to the outer level, whose
  // rollback then removed it.
  EXPECT_EQ(Count(*database, "SELECT COUNT(*) FROM t"), 2);

  // An open transaction is rolled back when the file is closed.
  ASSERT_TRUE(database->BeginTrans(&error));
  ASSERT_TRUE(database->Execute("INSERT INTO t VALUES (5)", &error));
  // Closes the file with a transaction still open. The count is taken after reopening, so it shows
  // what reached the file and not what the old connection could see.
  database.reset();
  database = Open(path);
  EXPECT_EQ(Count(*database, "SELECT COUNT(*) FROM t"), 2);
}

// The definition shared by the checks below. Only a Text field uses its width, here 30 characters;
// the others pass 0.
db::TableDef IndexesDef() {
  using db::FieldType;
  return {"Indexes",
          {{"Key", FieldType::Long, 0}, {"TableKey", FieldType::Long, 0}, {"IndexName", FieldType::Text, 30},
           {"Remarks", FieldType::Memo, 0}},
          {{"PrimaryKey", "Key", true, true, false}, {"TableKeyIndex", "TableKey", false, false, false}}};
}

TEST(TableDefinitions, CreateTableWithPerTableIndexNames) {
  TempDir dir;
  db::DbError error;
  auto database = db::CreateDatabase(dir.File("c.mdb"), &error);
  ASSERT_TRUE(database) << error.message;
  ASSERT_TRUE(database->CreateTable(IndexesDef(), &error)) << error.message;
  // SQLite index names are unique across the whole database, not per table. Two tables can each
  // have a PrimaryKey only because the stored name begins with the table's name.
  db::TableDef other{"IndexColumns", {{"Key", db::FieldType::Long, 0}}, {{"PrimaryKey", "Key", true, true, false}}};
  ASSERT_TRUE(database->CreateTable(other, &error)) << error.message;  // same index name, other table

  EXPECT_EQ(database->ColumnNames("Indexes"), (std::vector<std::string>{"Key", "TableKey", "IndexName", "Remarks"}));
  EXPECT_EQ(database->TextColumnWidth("Indexes", "IndexName"), 30);
  ASSERT_TRUE(database->Execute("INSERT INTO Indexes VALUES (1, 7, 'abc', '00123')", &error)) << error.message;
  EXPECT_FALSE(database->Execute("INSERT INTO Indexes VALUES (1, 8, 'dup', '')", &error)) << "primary is unique";
  // A unique index in SQLite accepts any number of NULLs, so refusing this row takes more than
  // uniqueness.
  EXPECT_FALSE(database->Execute("INSERT INTO Indexes VALUES (NULL, 8, 'none', '')", &error)) << "primary is required";

  auto rs = database->OpenSnapshot("SELECT Remarks FROM Indexes WHERE IndexName = 'ABC'", &error);
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Field(0), "00123") << "text compares ignore case; long text stays text";

  ASSERT_TRUE(database->Execute("DROP INDEX TableKeyIndex ON Indexes", &error)) << error.message;
  // The first drop removed the index, so the same statement now has nothing to find and must fail.
  EXPECT_FALSE(database->Execute("DROP INDEX TableKeyIndex ON Indexes", &error));
  EXPECT_NE(error.number, 0);

  // All or nothing: a definition that fails leaves no table behind.
  db::TableDef bad{"Broken", {{"A", db::FieldType::Long, 0}}, {{"Idx", "NoSuchField", false, false, false}}};
  EXPECT_FALSE(database->CreateTable(bad, &error));
  // The table itself is valid and only its index names an unknown field. A column count of -1
  // shows that the table is not there either.
  EXPECT_EQ(database->ColumnCount("Broken"), -1);
}

TEST(TableDefinitions, JetAlterTableForms) {
  TempDir dir;
  const std::string path = MakeSqliteFile(dir.File("a.mdb"),
                                          "CREATE TABLE DBase (DBaseID INTEGER, DBaseName Text(30) COLLATE NOCASE);"
                                          "INSERT INTO DBase VALUES (1, 'beta'); INSERT INTO DBase VALUES (2, 'Alpha');"
                                          "INSERT INTO DBase VALUES (3, 'GAMMA');");
  auto database = Open(path);
  db::DbError error;
  ASSERT_TRUE(database->Execute("ALTER TABLE DBase ADD COLUMN Y2K Text(1)", &error)) << error.message;
  ASSERT_TRUE(database->Execute("ALTER TABLE DBase ADD COLUMN Extra Number", &error)) << error.message;
  ASSERT_TRUE(database->AddField("DBase", {"Memo1", db::FieldType::Memo, 0}, &error)) << error.message;
  // The width given in the ALTER statement must be kept in the declared type, as that is where it
  // is read back from.
  EXPECT_EQ(database->TextColumnWidth("DBase", "Y2K"), 1);
  ASSERT_TRUE(database->Execute("UPDATE DBase SET Y2K = 'Y', Extra = 5.0, Memo1 = '007' WHERE DBaseID = 1", &error));

  // Matches the stored 'Y' because an added Text column is given the NOCASE collation.
  auto rs = database->OpenSnapshot("SELECT * FROM DBase WHERE Y2K = 'y'", &error);
  ASSERT_TRUE(rs) << error.message;
  ASSERT_EQ(rs->RecordCount(), 1);
  // A Number column becomes NUMERIC, which stores 5.0 as the whole number 5, so no decimal point
  // comes back.
  EXPECT_EQ(rs->Field("Extra"), "5");
  EXPECT_EQ(rs->Field("Memo1"), "007");

  rs = database->OpenSnapshot("SELECT DBaseName FROM DBase ORDER BY DBaseName", &error);
  ASSERT_TRUE(rs);
  std::vector<std::string> order;
  for (; !rs->EndOfFile(); rs->MoveNext()) order.push_back(rs->Text("DBaseName"));
  // The order ignores case. A bytewise sort would put capitals first and give Alpha, GAMMA, beta.
  EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "beta", "GAMMA"}));

  ASSERT_TRUE(database->Execute("ALTER TABLE DBase DROP COLUMN Extra", &error)) << error.message;
  // There were five columns after the three additions, and Extra is gone.
  EXPECT_EQ(database->ColumnCount("DBase"), 4);
}

// Writes each index as one string, such as "Node_Name_DBType (NodeID, DBaseName, DBType)", so that
// name, columns and column order are compared together.
std::vector<std::string> Described(const std::vector<db::IndexInfo>& indexes) {
  std::vector<std::string> out;
  for (const db::IndexInfo& index : indexes) {
    std::string text = index.name + " (";
    for (std::size_t i = 0; i < index.columns.size(); ++i) text += (i ? ", " : "") + index.columns[i];
    out.push_back(text + ")");
  }
  return out;
}

// Files converted from Jet keep Jet's index names; files this engine writes
// carry the table's name before them. DROP INDEX x ON t finds either, and only
// an index of t.
TEST(Indexes, ListedAndDroppedByTheNameTheProgramKnows) {
  TempDir dir;
  // The plain name DBType belongs to an index of Other, while the index DBase knows as DBType is
  // stored as DBase_DBType. The UNIQUE on Code makes SQLite add an index of its own.
  const std::string path = MakeSqliteFile(
      dir.File("i.mdb"),
      "CREATE TABLE DBase (DBaseID INTEGER, NodeID INTEGER, DBaseName TEXT(50), DBType TEXT(10), Code UNIQUE);"
      "CREATE TABLE Other (DBType TEXT(10));"
      "CREATE INDEX DBType ON Other (DBType);"
      "CREATE INDEX Node_Name_DBType ON DBase (NodeID, DBaseName, DBType);"
      "CREATE INDEX DBase_DBType ON DBase (DBType);"
      "CREATE UNIQUE INDEX DBase_PrimaryKey ON DBase (DBaseID);");
  auto database = Open(path);
  // The names are shown without the table prefix but stand in the order of their stored names:
  // DBase_PrimaryKey comes before Node_Name_DBType although PrimaryKey alone would sort after it.
  EXPECT_EQ(Described(database->TableIndexes("DBase")),
            (std::vector<std::string>{"DBType (DBType)", "PrimaryKey (DBaseID)",
                                      "Node_Name_DBType (NodeID, DBaseName, DBType)",
                                      "sqlite_autoindex_DBase_1 (Code)"}));
  EXPECT_TRUE(database->TableIndexes("Nothing").empty());

  db::DbError error;
  ASSERT_TRUE(database->Execute("DROP INDEX DBType ON DBase", &error)) << error.message;
  // DBase_DBType is gone by now. The fallback to the plain name finds an index DBType, but of
  // another table, so the statement has to fail and leave it alone.
  EXPECT_FALSE(database->Execute("DROP INDEX DBType ON DBase", &error)) << "Other's index DBType is not DBase's";
  EXPECT_NE(error.number, 0);
  EXPECT_EQ(Described(database->TableIndexes("Other")), (std::vector<std::string>{"DBType (DBType)"}));
  // This index has no table prefix in the file, so it is found by its plain name, with case,
  // brackets and the semicolon making no difference.
  ASSERT_TRUE(database->Execute("drop index [node_name_dbtype] on dbase;", &error)) << error.message;
  EXPECT_FALSE(database->Execute("DROP INDEX Missing ON DBase", &error));
  EXPECT_FALSE(error.message.empty());

  // Other still owns the plain name DBType, so creating this index can succeed only under a
  // different stored name.
  ASSERT_TRUE(database->CreateIndex("DBase", {"DBType", "DBType", false, false, false}, &error)) << error.message;
  EXPECT_FALSE(database->CreateIndex("DBase", {"Bad", "NoSuchColumn", false, false, false}, &error));
  EXPECT_EQ(Described(database->TableIndexes("DBase")),
            (std::vector<std::string>{"DBType (DBType)", "PrimaryKey (DBaseID)",
                                      "sqlite_autoindex_DBase_1 (Code)"}));
  // The engine must let go of the file before plain SQLite can read the stored names.
  database.reset();
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // Indexes that SQLite makes itself for a UNIQUE column have a NULL sql entry, so this condition
  // leaves them out.
  sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name", -1,
                     &s, nullptr);
  std::vector<std::string> names;
  while (sqlite3_step(s) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  // Finalized before the close, because sqlite3_close_v2 keeps a connection alive while it still
  // has open statements.
  sqlite3_finalize(s);
  sqlite3_close_v2(h);
  EXPECT_EQ(names, (std::vector<std::string>{"DBType", "DBase_DBType", "DBase_PrimaryKey"}))
      << "the new index is stored under the engine's name";
}

TEST(CompareNoCase, FoldsAsciiLettersOnly) {
  EXPECT_EQ(db::CompareNoCase("Alpha", "ALPHA"), 0);
  EXPECT_LT(db::CompareNoCase("alpha", "Beta"), 0);
  EXPECT_GT(db::CompareNoCase("b", "A"), 0);
  // The shared part "ab" is equal after folding, so the length decides and the shorter text comes
  // first.
  EXPECT_LT(db::CompareNoCase("ab", "ABC"), 0);
  // The choice of case matters here: '_' is 95, between 'Z' at 90 and 'z' at 122, so folding to
  // capitals would reverse the result.
  EXPECT_GT(db::CompareNoCase("Z", "_"), 0) << "letters fold to lower case, which sorts after '_'";
  EXPECT_NE(db::CompareNoCase("\xc3\xa9", "\xc3\x89"), 0) << "non-ASCII letters do not fold";
}

}  // namespace
