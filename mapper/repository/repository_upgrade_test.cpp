// Older repository files brought to the current form by the acceptance check:
// the schema each form ends with, every stored value kept, a second open that
// changes nothing, and failures that leave the file as it was.
#include "mapper/repository/repository_upgrade.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mapper/repository/older_repository.h"
#include "mapper/repository/repository_check.h"
#include "mapper/repository/test_fixtures.h"
#include "platform/dbengine/test_support.h"

namespace {

namespace fs = std::filesystem;
using db::testing::FolderContents;
using db::testing::ReadBytes;
using db::testing::TempDir;
using db::testing::WriteBytes;
using repo::testing::OlderForm;
using repo::testing::OldTypeIndexes;
using repo::testing::WriteOlderRepository;

// Reads a file with plain SQLite, apart from the engine under test.
class Reader {
 public:
  // Without the create flag a wrong path fails the expectation instead of leaving a new empty file
  // in the folder, whose contents the tests compare.
  explicit Reader(const std::string& path) {
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &handle_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
  }
  // SQLite accepts a null handle here, and also the handle of an open that failed.
  ~Reader() { sqlite3_close_v2(handle_); }

  // Each row's values as text, NULL as nullopt.
  std::vector<std::vector<std::optional<std::string>>> Query(const std::string& sql) {
    std::vector<std::vector<std::optional<std::string>>> rows;
    sqlite3_stmt* stmt = nullptr;
    // A statement that does not compile leaves stmt null: the expectation reports it, the loop is
    // skipped, and the caller gets no rows.
    EXPECT_EQ(sqlite3_prepare_v2(handle_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(handle_);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
      auto& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        // The type has to be asked for before the text, since reading the text may convert the
        // value. For NULL the text would be a null pointer, from which no string can be made.
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.emplace_back();
        } else {
          row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        }
      }
    }
    sqlite3_finalize(stmt);
    return rows;
  }

  // Gives the first value of each row. NULL turns into an empty string, so use Query where the two
  // must be told apart.
  std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> out;
    for (const auto& row : Query(sql)) out.push_back(row.at(0).value_or(""));
    return out;
  }

 private:
  sqlite3* handle_ = nullptr;
};

// {"a", "b"} gives "a, b" and an empty list gives an empty string, which is why a table without
// indexes ends in "indexes: ".
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// Per table, by name: its columns in order with their declared types, then its
// indexes by name with their columns.
std::vector<std::string> SchemaOf(const std::string& path) {
  Reader file(path);
  std::vector<std::string> lines;
  // Sorting by name makes the result independent of creation order, as a 6-table file gets its two
  // index tables last.
  for (const std::string& table : file.Column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    std::vector<std::string> columns;
    // SQLite returns a declared type as it was written. That lets the expected schemas tell a
    // column the older file brought, TEXT(14), from one the upgrade made, Text(14).
    for (const auto& row : file.Query("SELECT name, type, \"notnull\" FROM pragma_table_info('" + table + "')")) {
      columns.push_back(*row[0] + " " + *row[1] + (*row[2] == "1" ? " NOT NULL" : ""));
    }
    lines.push_back(table + " (" + Joined(columns) + ")");
    std::vector<std::string> indexes;
    for (const auto& row : file.Query("SELECT name, \"unique\" FROM pragma_index_list('" + table + "') ORDER BY name")) {
      // The columns are listed by their position in the index, because (NodeID, DBaseName, DBType)
      // serves other look-ups than the same columns in another order.
      indexes.push_back(*row[0] + (*row[1] == "1" ? " unique (" : " (") +
                        Joined(file.Column("SELECT name FROM pragma_index_info('" + *row[0] + "') ORDER BY seqno")) +
                        ")");
    }
    lines.push_back(table + " indexes: " + Joined(indexes));
  }
  return lines;
}

// A stored value with its storage class, so that "00123" stored as text
// differs from 123 stored as a number.
struct Value {
  std::string type;
  std::optional<std::string> text;
  // Both members must agree, so a value that kept its text but changed its storage class counts as
  // a difference.
  bool operator==(const Value&) const = default;
};
// Lets GoogleTest print the two values of a failed comparison, for example as text:00123 or
// null:NULL.
std::ostream& operator<<(std::ostream& out, const Value& v) { return out << v.type << ":" << v.text.value_or("NULL"); }

using Row = std::map<std::string, Value>;

// Every row of every table in rowid order.
std::map<std::string, std::vector<Row>> RowsOf(const std::string& path) {
  Reader file(path);
  std::map<std::string, std::vector<Row>> tables;
  for (const std::string& table : file.Column("SELECT name FROM sqlite_master WHERE type = 'table'")) {
    const auto names = file.Column("SELECT name FROM pragma_table_info('" + table + "')");
    std::string select;
    // Asks for two results per column, the storage class and then the value. The names are quoted
    // because some, such as Key and Offset, are SQL keywords.
    for (const std::string& name : names) select += (select.empty() ? "" : ", ") + ("typeof(\"" + name + "\"), \"" + name + "\"");
    // Makes the entry even when the table has no rows, so that ExpectValuesKept can tell an empty
    // table from one that is gone.
    auto& rows = tables[table];
    // The rowid order lets ExpectValuesKept match rows by position; the counters the upgrade
    // inserts come after the old ones.
    for (const auto& values : file.Query("SELECT " + select + " FROM \"" + table + "\" ORDER BY rowid")) {
      Row& row = rows.emplace_back();
      // Column c has its storage class at 2 * c and its value at 2 * c + 1, so the second column
      // (c = 1) is read from results 2 and 3. Only the value may be NULL; typeof always gives a
      // text.
      for (std::size_t c = 0; c < names.size(); ++c) row[names[c]] = {*values[2 * c], values[2 * c + 1]};
    }
  }
  return tables;
}

// The old columns of every row hold what they held; added columns are NULL;
// counters are unchanged and the new ones 0.
void ExpectValuesKept(const std::map<std::string, std::vector<Row>>& before,
                      const std::map<std::string, std::vector<Row>>& after, const std::string& what) {
  // Walks the tables the file had before, so the index tables a 6-table file gains are left to the
  // schema comparison. A failed ASSERT leaves this function only; the calling test goes on with
  // its next case.
  for (const auto& [table, rows] : before) {
    ASSERT_TRUE(after.count(table)) << what << ": " << table;
    const std::vector<Row>& now = after.at(table);
    // Only KeyValues may gain rows; in the other tables the count has to stay the same.
    const std::size_t added = table == "KeyValues" ? now.size() - rows.size() : 0;
    ASSERT_EQ(now.size(), rows.size() + added) << what << ": " << table;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::string where = what + ": " + table + " row " + std::to_string(r + 1) + " ";
      for (const auto& [column, value] : rows[r]) {
        // Looks the column up by name and not by position, as a widened DBType has moved behind
        // the columns that once followed it.
        const auto kept = now[r].find(column);
        ASSERT_NE(kept, now[r].end()) << where << column << " is gone";
        EXPECT_EQ(kept->second, value) << where << column;
      }
      // A column the row did not have before must be NULL, since the upgrade adds columns without
      // filling them. This would also catch a DBType2 copy column left behind with values in it.
      for (const auto& [column, value] : now[r]) {
        if (!rows[r].count(column)) {
          EXPECT_EQ(value, (Value{"null", std::nullopt})) << where << column << " was added";
        }
      }
    }
  }
  const std::vector<Row>& counters = after.at("KeyValues");
  // Starts behind the old counters. An 8-table file gains none, so the loop does not run for it.
  for (std::size_t r = before.at("KeyValues").size(); r < counters.size(); ++r) {
    EXPECT_EQ(counters[r].at("KeyValue"), (Value{"integer", "0"})) << what;
  }
}

// Opens path through the engine, checks it and closes it: the check's result.
int OpenCheckAndClose(const std::string& path) {
  db::DbError error;
  auto database = db::OpenDatabase(path, &error);
  EXPECT_TRUE(database) << error.message;
  // An open that failed gives -1, which no test expects as a result, so it cannot pass for a
  // finished check.
  if (!database) return -1;
  const int result = glbl_CheckRepository(*database);
  // Whatever the result, the check must have committed or rolled back its transaction by now. The
  // database closes on return, so callers then compare a finished file.
  EXPECT_EQ(database->TransactionDepth(), 0);
  return result;
}

// The columns of DBase that come before the varying ones. Their old widths stay: DBaseName is
// still TEXT(50) here, although the current form gives it 64. DBType, Remarks and Y2K differ from
// case to case and are passed to UpgradedSchema.
constexpr char kDBaseStart[] =
    "DBaseID INTEGER, DBaseName TEXT(50), NodeID INTEGER, DateCreated TEXT(10), TimeCreated TEXT(11), "
    "DateLastUpdated TEXT(10), TimeLastUpdated TEXT(11)";
// These are 16 columns, so a file that also has RefOnly is the case of 17 columns, and one with
// all three optional columns has 19.
constexpr char kTablesStart[] =
    "TableNo INTEGER, DBaseID INTEGER, TableName TEXT(50), OwnerID INTEGER, PathName TEXT(50), NameType TEXT(2), "
    "LeafSegment TEXT(8), Alias TEXT(32), DDDSName TEXT(44), RecType TEXT(8), SchemaName TEXT(8), "
    "FileName TEXT(8), Subschema TEXT(8), DBDBDName TEXT(8), VersionNo NUMERIC, TableRemarks TEXT(255)";
// One text serves all cases, so OccursDependCol must read back as NUMERIC even where the upgrade
// adds it with the type Number.
constexpr char kColumnsStart[] =
    "Key INTEGER, TableNo_29 INTEGER, SeqNo INTEGER, ColumnName TEXT(32), SegName TEXT(8), FieldName TEXT(32), "
    "Offset NUMERIC, Length NUMERIC, NativeDataType TEXT(2), SQLDataType TEXT(30), NullIs TEXT(30), "
    "ExitProc TEXT(8), WithConversion TEXT(1), RecRefName TEXT(32), ElementName TEXT(32), IndexType TEXT(1), "
    "DDDS TEXT(2), DDDSName TEXT(44), Remarks TEXT(255), OccursDependCol NUMERIC";

// The schema of an upgraded file: DBase, Tables and Columns as given (their
// old declarations stay), the other tables as the older files and the template
// hold them, with every look-up index.
std::vector<std::string> UpgradedSchema(const std::string& dbaseColumns, const std::string& dbaseIndexes,
                                        const std::string& tablesColumns) {
  // The lines must stand in the order SchemaOf makes them: tables by name, each with its columns
  // and then its indexes. Names sort by character code, capitals first, so IndexColumns precedes
  // Indexes, and an index DBType precedes DBase_DBaseID. Index names are unique within a whole
  // SQLite file, hence the table name in front of those the engine creates: Indexes and
  // IndexColumns each have a PrimaryKey.
  return {
      "Columns (" + std::string(kColumnsStart) + ")",
      "Columns indexes: Columns_TableNo_29 (TableNo_29), PrimaryKey unique (Key)",
      "DBase (" + std::string(kDBaseStart) + ", " + dbaseColumns + ")",
      "DBase indexes: " + dbaseIndexes,
      "IndexColumns (Key INTEGER NOT NULL, IndexKey INTEGER, TableKey INTEGER, SeqNo INTEGER, ColumnID INTEGER, "
      "AscDesc Text(1))",
      "IndexColumns indexes: IndexColumns_ColumnID (ColumnID), IndexColumns_IndexKeyIndex (IndexKey), "
      "IndexColumns_PrimaryKey unique (Key), IndexColumns_TableKey (TableKey)",
      "Indexes (Key INTEGER NOT NULL, TableKey INTEGER, OwnerID INTEGER, IndexName Text(30), IndexUnique Text(1), "
      "DDDS Text(2), DDDSName Text(44), PCBPrefix Text(8), Remarks TEXT)",
      "Indexes indexes: Indexes_PrimaryKey unique (Key), Indexes_TableKeyIndex (TableKey)",
      "KeyValues (TableName TEXT(50), KeyValue INTEGER)",
      "KeyValues indexes: ",
      "Owner (OwnerID INTEGER, TimeCreated TEXT(11), OwnerName TEXT(50), OwnerDesc TEXT(255), DateCreated TEXT(10), "
      "TimeLastUpdated TEXT(11), DateLastUpdated TEXT(10))",
      "Owner indexes: Owner_OwnerID (OwnerID)",
      "Sets (Key INTEGER, Sequence INTEGER, TableNo_30 INTEGER, RecName TEXT(32), SetName TEXT(32), Alias TEXT(32))",
      "Sets indexes: Sets_Key (Key), Sets_TableNo_30 (TableNo_30)",
      "Tables (" + std::string(kTablesStart) + ", " + tablesColumns + ")",
      "Tables indexes: Tables_DBaseID (DBaseID), Tables_TableNo (TableNo)",
  };
}

// TEXT(10) is the widest declaration the upgrade still widens. Y2K is left out to show that an
// 8-table file does not gain it: only the step for the 6-table form adds that column, and the
// expected schemas for this form end without it.
OlderForm EightTablesNarrowType(OldTypeIndexes indexes, bool third = false) {
  OlderForm form = repo::testing::WithEveryOptionalColumn(/*eightTables=*/true);
  form.y2k = false;
  form.typeDeclaration = "TEXT(10)";
  form.typeIndexes = indexes;
  form.thirdTypeIndex = third;
  return form;
}

// The given columns replace the full set of optional ones in Tables. Those left out are appended
// by the upgrade, so with RefOnly and RecExitMaxLth given, RecExitName ends up last.
OlderForm EightTablesWithTablesColumns(std::vector<std::string> columns) {
  OlderForm form = repo::testing::WithEveryOptionalColumn(/*eightTables=*/true);
  form.tablesColumns = std::move(columns);
  return form;
}

// For declarations the upgrade leaves alone. The old indexes on DBType are included because they
// are dropped only on the way to widening, so here they must still be present afterwards.
OlderForm EightTablesWideType(const std::string& declaration) {
  OlderForm form = repo::testing::WithEveryOptionalColumn(/*eightTables=*/true);
  form.typeDeclaration = declaration;
  form.typeIndexes = OldTypeIndexes::JetNames;
  return form;
}

TEST(RepositoryUpgrade, EachOlderFormEndsInTheCurrentFormWithEveryValueKept) {
  const std::string kAllTablesColumns = "RefOnly TEXT(1), RecExitName TEXT(8), RecExitMaxLth TEXT(6)";
  // A widened DBType is dropped and added again, which puts it behind Remarks. In the 6-table form
  // Y2K follows it, because the widening runs before the step that adds Y2K.
  const std::string kWidened = "Remarks TEXT(255), DBType Text(14)";
  const std::string kKept14 = "DBType TEXT(14), Remarks TEXT(255), Y2K TEXT(1)";
  struct Case {
    const char* what;
    OlderForm form;
    std::vector<std::string> schema;
  } cases[] = {
      {"6-table form, old in every way", repo::testing::OldInEveryWay(),
       UpgradedSchema(kWidened + ", Y2K Text(1)", "DBase_DBaseID (DBaseID)",
                      "RefOnly Text(1), RecExitName Text(8), RecExitMaxLth Text(6)")},
      {"6-table form with every optional column", repo::testing::WithEveryOptionalColumn(false),
       UpgradedSchema(kKept14, "DBase_DBaseID (DBaseID)", kAllTablesColumns)},
      {"8-table form, narrow DBType, Jet's index names", EightTablesNarrowType(OldTypeIndexes::JetNames),
       UpgradedSchema(kWidened, "DBase_DBaseID (DBaseID)", kAllTablesColumns)},
      {"8-table form, narrow DBType, the engine's index names", EightTablesNarrowType(OldTypeIndexes::EngineNames),
       UpgradedSchema(kWidened, "DBase_DBaseID (DBaseID)", kAllTablesColumns)},
      {"8-table form, narrow DBType, no old index", EightTablesNarrowType(OldTypeIndexes::Missing),
       UpgradedSchema(kWidened, "DBase_DBaseID (DBaseID)", kAllTablesColumns)},
      {"8-table form, narrow DBType, a third index on it", EightTablesNarrowType(OldTypeIndexes::JetNames, true),
       UpgradedSchema(kWidened, "DBase_DBaseID (DBaseID)", kAllTablesColumns)},
      {"Tables of 17 columns", EightTablesWithTablesColumns({"RefOnly"}),
       UpgradedSchema(kKept14, "DBase_DBaseID (DBaseID)", "RefOnly TEXT(1), RecExitName Text(8), RecExitMaxLth Text(6)")},
      {"Tables of 18 columns", EightTablesWithTablesColumns({"RefOnly", "RecExitMaxLth"}),
       UpgradedSchema(kKept14, "DBase_DBaseID (DBaseID)", "RefOnly TEXT(1), RecExitMaxLth TEXT(6), RecExitName Text(8)")},
      {"DBType declared TEXT(14)", EightTablesWideType("TEXT(14)"),
       UpgradedSchema(kKept14, "DBType (DBType), DBase_DBaseID (DBaseID), Node_Name_DBType (NodeID, DBaseName, DBType)",
                      kAllTablesColumns)},
      {"DBType declared TEXT", EightTablesWideType("TEXT"),
       UpgradedSchema("DBType TEXT, Remarks TEXT(255), Y2K TEXT(1)",
                      "DBType (DBType), DBase_DBaseID (DBaseID), Node_Name_DBType (NodeID, DBaseName, DBType)",
                      kAllTablesColumns)},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.File("older.mdb");
    WriteOlderRepository(path, c.form);
    // Has to be read before the first open, which is what changes the file.
    const auto before = RowsOf(path);

    EXPECT_EQ(OpenCheckAndClose(path), 0) << c.what;
    EXPECT_EQ(SchemaOf(path), c.schema) << c.what;
    ExpectValuesKept(before, RowsOf(path), c.what);
    if (!c.form.eightTables) {
      // The query finds the two new counters alone, which also requires the counters the older
      // file brought to be other than 0.
      EXPECT_EQ(Reader(path).Column("SELECT TableName FROM KeyValues WHERE KeyValue = 0"),
                (std::vector<std::string>{"Indexes", "IndexColumns"}))
          << c.what;
    }
    // Whole files are compared, not just schema and rows. SQLite counts changes in the file's
    // header, so even a second open that rewrote equal values would show.
    const std::string upgraded = ReadBytes(path);
    EXPECT_EQ(OpenCheckAndClose(path), 0) << c.what;
    EXPECT_TRUE(ReadBytes(path) == upgraded) << c.what << ": the second open changed the file";
    // No journal, copy or other helper file may remain beside the repository.
    EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"older.mdb"})) << c.what;
  }
}

TEST(RepositoryUpgrade, AFileMadeFromTheTemplateIsNeverChanged) {
  TempDir dir;
  const std::string path = dir.File("new.mdb");
  // QMR_PROGRAM_DIR must be set before the test runs, because a string cannot be made from the
  // null pointer getenv returns otherwise.
  WriteBytes(path, ReadBytes(std::string(std::getenv("QMR_PROGRAM_DIR")) + "/initial.idb"));
  const std::string bytes = ReadBytes(path);
  // Without this, comparing two empty files would let the test pass with no template at all.
  ASSERT_FALSE(bytes.empty());
  // Here even the first open must leave the bytes alone, so the template needs each column, width
  // and look-up index the upgrade tests for. Adding a look-up index to the current form thus calls
  // for a new template too.
  for (int open = 1; open <= 2; ++open) {
    EXPECT_EQ(OpenCheckAndClose(path), 0);
    EXPECT_TRUE(ReadBytes(path) == bytes) << "open " << open;
  }
}

// The look-up indexes only speed statements up: a file without one of their
// columns opens as before, without that index.
TEST(RepositoryUpgrade, ALookupColumnTheFileLacksIsNoFailure) {
  TempDir dir;
  const std::string path = dir.File("older.mdb");
  WriteOlderRepository(path, repo::testing::OldInEveryWay());
  // SQLite drops a column only while no index includes it, so the older form used here must come
  // without a look-up index on TableNo_30.
  repo::testing::RunSql(path, "ALTER TABLE Sets DROP COLUMN TableNo_30;");
  EXPECT_EQ(OpenCheckAndClose(path), 0);
  // Sets_Key shows that the upgrade passed over the absent column and still added the table's
  // other look-up index.
  EXPECT_EQ(Reader(path).Column("SELECT name FROM pragma_index_list('Sets')"), (std::vector<std::string>{"Sets_Key"}));
}

// Forwards to the engine, but the k-th call that would change the file fails
// (the upgrade's statements and table definitions, and the commit after them).
class FailingDatabase : public db::Database {
 public:
  // Calls are counted from 1, so a failingCall of 0 never matches and the object only counts. It
  // does not own inner, which must outlive it.
  FailingDatabase(db::Database& inner, int failingCall) : inner_(inner), failingCall_(failingCall) {}
  int changingCalls() const { return calls_; }

  const std::string& Path() const override { return inner_.Path(); }
  std::vector<std::string> TableNames() override { return inner_.TableNames(); }
  int ColumnCount(const std::string& table) override { return inner_.ColumnCount(table); }
  int TextColumnWidth(const std::string& table, const std::string& column) override {
    return inner_.TextColumnWidth(table, column);
  }
  std::vector<std::string> ColumnNames(const std::string& table) override { return inner_.ColumnNames(table); }
  std::vector<db::IndexInfo> TableIndexes(const std::string& table) override { return inner_.TableIndexes(table); }
  // Gives the inner engine's last error, so an invented failure appears only in the error argument
  // of the refused call. The upgrade asks for LastError only after listing indexes, a call that is
  // never made to fail.
  db::DbError LastError() const override { return inner_.LastError(); }
  std::unique_ptr<db::Snapshot> OpenSnapshot(const std::string& sql, db::DbError* error) override {
    return inner_.OpenSnapshot(sql, error);
  }
  bool BeginTrans(db::DbError* error) override { return inner_.BeginTrans(error); }
  // Neither counted nor refused, since the file can only return to its old state if the rollback
  // after a failure works.
  bool Rollback(db::DbError* error) override { return inner_.Rollback(error); }
  int TransactionDepth() const override { return inner_.TransactionDepth(); }

  bool Execute(const std::string& sql, db::DbError* error, long* rows = nullptr) override {
    // A refused call does not reach the inner engine at all, so what must be undone is the work of
    // the calls before it.
    return Allowed(error) && inner_.Execute(sql, error, rows);
  }
  bool CreateTable(const db::TableDef& table, db::DbError* error) override {
    return Allowed(error) && inner_.CreateTable(table, error);
  }
  bool AddField(const std::string& table, const db::FieldDef& field, db::DbError* error) override {
    return Allowed(error) && inner_.AddField(table, field, error);
  }
  bool CreateIndex(const std::string& table, const db::IndexDef& index, db::DbError* error) override {
    return Allowed(error) && inner_.CreateIndex(table, index, error);
  }
  // Counted like the other changes and, in a whole upgrade, the last of them. When it is refused,
  // the inner transaction is still open and the check has to roll it back.
  bool CommitTrans(db::DbError* error) override { return Allowed(error) && inner_.CommitTrans(error); }

  static constexpr int kFailure = db::kErrCorrupt;

 private:
  bool Allowed(db::DbError* error) {
    // Refuses one call and lets later ones through. With failingCall 3, calls 1 and 2 reach the
    // engine, 3 fails, and a fourth would succeed; an upgrade that ignored the failure and went on
    // would commit a changed file and be caught by the byte comparison.
    if (++calls_ != failingCall_) return true;
    if (error) *error = {kFailure, "the disk failed"};
    return false;
  }

  db::Database& inner_;
  int failingCall_;
  int calls_ = 0;
};

TEST(RepositoryUpgrade, AnyFailingStepLeavesTheFileAsItWas) {
  // The first form takes the path that creates the index tables and their counters; the second has
  // old indexes to drop, with a third one on DBType besides.
  const OlderForm forms[] = {repo::testing::OldInEveryWay(), EightTablesNarrowType(OldTypeIndexes::EngineNames, true)};
  for (const OlderForm& form : forms) {
    TempDir dir;
    const std::string original = dir.File("original.mdb");
    WriteOlderRepository(original, form);
    const std::string bytes = ReadBytes(original);

    // How many changing calls a whole upgrade makes.
    int calls = 0;
    {
      const std::string path = dir.File("counted.mdb");
      WriteBytes(path, bytes);
      db::DbError error;
      auto inner = db::OpenDatabase(path, &error);
      ASSERT_TRUE(inner) << error.message;
      // With 0 nothing fails, and the count at the end is the number of calls that the loop below
      // makes fail one by one.
      FailingDatabase counting(*inner, 0);
      ASSERT_EQ(glbl_CheckRepository(counting), 0);
      calls = counting.changingCalls();
      // The copy must go, because the loop expects just older.mdb and original.mdb in the folder.
      fs::remove(path);
    }
    // Guards the loop below: with a count of 0 it would not run, and the test would pass without
    // trying a single failure.
    ASSERT_GT(calls, 10);

    for (int k = 1; k <= calls; ++k) {
      const std::string path = dir.File("older.mdb");
      // Each round starts from the original bytes, so one failure cannot hide or cause another.
      WriteBytes(path, bytes);
      {
        db::DbError error;
        auto inner = db::OpenDatabase(path, &error);
        ASSERT_TRUE(inner) << error.message;
        FailingDatabase failing(*inner, k);
        // The check must hand on the number of the refused call, not just some error.
        EXPECT_EQ(glbl_CheckRepository(failing), FailingDatabase::kFailure) << "call " << k;
        EXPECT_EQ(inner->TransactionDepth(), 0) << "call " << k;
      }
      // Stands outside the block above so that the engine has closed the file before its bytes are
      // read.
      EXPECT_TRUE(ReadBytes(path) == bytes) << "call " << k << " of " << calls;
      EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"older.mdb", "original.mdb"})) << "call " << k;
    }
  }
}

// SQLite refuses to drop a column that a view selects: the real engine's
// error ends the check, and nothing of the upgrade stays.
TEST(RepositoryUpgrade, AnEngineRefusalLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir.File("older.mdb");
  OlderForm form = repo::testing::OldInEveryWay();
  // The refusal comes after DBType2 has been added and filled, so there are real changes to take
  // back.
  form.viewOnCatalogType = true;
  WriteOlderRepository(path, form);
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(OpenCheckAndClose(path), db::kErrGeneric);
  EXPECT_TRUE(ReadBytes(path) == bytes);
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"older.mdb"}));
}

}  // namespace
