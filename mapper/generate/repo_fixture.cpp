/*
 * Writes SQLite repository files for tests and measurements. MakeUseRepository creates the tables
 * and then runs the caller's SQL; FillGeneratedCatalog opens such a file again and adds a large
 * catalog in one transaction. The second needs the tables to be there already, so the first must
 * have run on the same path. Both share the Open and Exec helpers, which report a failure as text
 * through why.
 */
#include "mapper/generate/repo_fixture.h"

#include <sqlite3.h>

#include <memory>

namespace {

// The tables are created without IF NOT EXISTS, so running this on a file that already has them
// fails. Key, Offset and Length are quoted because SQLite has KEY and OFFSET as keywords. Only
// Indexes and IndexColumns refuse a duplicate Key; Columns would accept one.
const char kSchema[] = R"(
CREATE TABLE KeyValues (TableName TEXT, KeyValue INTEGER);
CREATE TABLE DBase (DBaseID INTEGER, DBaseName TEXT, NodeID INTEGER, DateCreated TEXT,
  TimeCreated TEXT, DateLastUpdated TEXT, TimeLastUpdated TEXT, DBType TEXT, Remarks TEXT, Y2K TEXT);
CREATE TABLE Owner (OwnerID INTEGER, TimeCreated TEXT, OwnerName TEXT, OwnerDesc TEXT,
  DateCreated TEXT, TimeLastUpdated TEXT, DateLastUpdated TEXT);
CREATE TABLE Tables (TableNo INTEGER, DBaseID INTEGER, TableName TEXT COLLATE NOCASE, OwnerID INTEGER,
  PathName TEXT, NameType TEXT, VersionNo NUMERIC, LeafSegment TEXT, Alias TEXT, DDDSName TEXT,
  RecType TEXT, SchemaName TEXT, FileName TEXT, Subschema TEXT, DBDBDName TEXT, TableRemarks TEXT,
  RefOnly TEXT, RecExitName TEXT, RecExitMaxLth TEXT);
CREATE TABLE Sets ("Key" INTEGER, Sequence INTEGER, TableNo_30 INTEGER, RecName TEXT, SetName TEXT,
  Alias TEXT);
CREATE TABLE Columns ("Key" INTEGER, TableNo_29 INTEGER, SeqNo INTEGER, ColumnName TEXT, SegName TEXT,
  FieldName TEXT, "Offset" NUMERIC, "Length" NUMERIC, NativeDataType TEXT, SQLDataType TEXT,
  NullIs TEXT, ExitProc TEXT, WithConversion TEXT, RecRefName TEXT, ElementName TEXT,
  IndexType TEXT, DDDS TEXT, DDDSName TEXT, Remarks TEXT, OccursDependCol NUMERIC);
CREATE INDEX Columns_TableNo ON Columns (TableNo_29, SeqNo);
CREATE TABLE Indexes ("Key" INTEGER PRIMARY KEY, TableKey INTEGER, OwnerID INTEGER, IndexName TEXT,
  IndexUnique TEXT, DDDS TEXT, DDDSName TEXT, PCBPrefix TEXT, Remarks TEXT);
CREATE INDEX Indexes_TableKey ON Indexes (TableKey);
CREATE TABLE IndexColumns ("Key" INTEGER PRIMARY KEY, IndexKey INTEGER, TableKey INTEGER,
  SeqNo INTEGER, ColumnID INTEGER, AscDesc TEXT);
CREATE INDEX IndexColumns_IndexKey ON IndexColumns (IndexKey);
)";

// Lets unique_ptr close the connection on every way out of a function; closing also rolls back a
// transaction left open.
struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, Closer>;

// Returns an empty pointer on failure. SQLite usually hands out a handle even then, so the reason
// is read from it before it is closed; the handle is null only when memory ran out, and closing
// null does nothing.
Db Open(const std::string& path, std::string* why) {
  sqlite3* raw = nullptr;
  if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) {
    if (why) *why = raw ? sqlite3_errmsg(raw) : "cannot open";
    sqlite3_close(raw);
    return nullptr;
  }
  return Db(raw);
}

// Runs one or more statements separated by semicolons and stops at the first that fails; why may
// be null. SQLite allocates the message, so it has to be released with sqlite3_free after the
// copy.
bool Exec(sqlite3* db, const std::string& sql, std::string* why) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (why) *why = message ? message : "error";
  sqlite3_free(message);
  return false;
}

}  // namespace

// The chain stops at the first failure, so extraSql runs only once the whole schema exists.
bool MakeUseRepository(const std::string& path, const std::string& extraSql, std::string* why) {
  Db db = Open(path, why);
  return db && Exec(db.get(), kSchema, why) && Exec(db.get(), extraSql, why);
}

// Everything from BEGIN to COMMIT is one transaction, which spares a disk sync per row. Any return
// before COMMIT closes the connection and so drops all rows of the call.
bool FillGeneratedCatalog(const std::string& path, int tables, int columnsPerTable, std::string* why) {
  Db db = Open(path, why);
  if (!db) return false;
  if (!Exec(db.get(),
            "BEGIN; INSERT INTO DBase (DBaseID, DBaseName, DBType, Remarks) "
            "VALUES (1, 'BIG', 'HSK', 'Generated catalog');",
            why))
    return false;

  // Both statements are compiled once and then reset and bound again for each row, which is much
  // faster than parsing an INSERT every time.
  sqlite3_stmt* table = nullptr;
  sqlite3_stmt* column = nullptr;
  sqlite3_prepare_v2(db.get(),
                     "INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, LeafSegment, RecType, "
                     "SchemaName, FileName, DBDBDName, TableRemarks, RefOnly) "
                     "VALUES (?1, 1, ?2, 0, 'LEAFSEG', 'PCB1', 'PSB1', 'ROOTSEG', 'DBD1', ?3, 'N')",
                     -1, &table, nullptr);
  sqlite3_prepare_v2(db.get(),
                     "INSERT INTO Columns (\"Key\", TableNo_29, SeqNo, ColumnName, SegName, FieldName, "
                     "\"Offset\", \"Length\", NativeDataType, SQLDataType, NullIs, ExitProc, WithConversion, "
                     "RecRefName, Remarks, OccursDependCol) "
                     "VALUES (?1, ?2, ?3, ?4, 'LEAFSEG', ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
                     -1, &column, nullptr);
  // Empty text is stored as NULL. SQLITE_TRANSIENT makes SQLite take its own copy, needed because
  // some callers pass temporaries that are gone before the step.
  auto bindText = [](sqlite3_stmt* s, int i, const std::string& v) {
    if (v.empty())
      sqlite3_bind_null(s, i);
    else
      sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  };

  // Runs on across tables, so each column key is unique in the catalog: with 10 columns per table,
  // table 2 starts at key 11.
  long long key = 0;
  bool ok = true;
  for (int t = 1; t <= tables && ok; ++t) {
    // A statement that has been stepped must be reset before it can be bound again.
    sqlite3_reset(table);
    sqlite3_bind_int(table, 1, t);
    // Adding 100000 gives names of equal length, such as TABLE_100001, so text order follows table
    // number.
    bindText(table, 2, "TABLE_" + std::to_string(100000 + t));
    bindText(table, 3, "Generated table " + std::to_string(t) + " for the speed measurement");
    ok = sqlite3_step(table) == SQLITE_DONE;

    // startKey is the key of the array start still waiting for its end row, 0 when there is none;
    // inArray counts the members still to come.
    long long startKey = 0;
    int inArray = 0;
    const long long firstKey = key + 1;
    for (int c = 1; c <= columnsPerTable && ok; ++c) {
      const long long k = ++key;
      std::string name = "COLUMN_" + std::to_string(c), field = "FLD" + std::to_string(c);
      std::string native = "C", sqlType = "CHAR(8)", nullIs, exitProc, rule, remarks, link;
      // An array takes six rows: start, four members, end. With 55 columns the start is at 50, the
      // members at 51 to 54 and the end at 55; with 54 columns no array is begun.
      if (c % 50 == 0 && c + 5 <= columnsPerTable) {
        // A rule 3 array whose compare column is its first member.
        name = "-- Record Array (4) --";
        native = "!s";
        sqlType.clear();
        field.clear();
        exitProc = "4";
        rule = "3";
        nullIs = "X'00'";
        // Keys are consecutive, so k + 1 is the key the next row will get.
        link = std::to_string(k + 1);
        startKey = k;
        inArray = 4;
      } else if (inArray == 0 && startKey != 0) {
        // Reached on the first row after the fourth member. The end row links back to the start
        // row, and clearing startKey lets plain columns follow.
        name = "-- End of Array --";
        native = "!e";
        sqlType.clear();
        field.clear();
        link = std::to_string(startKey);
        startKey = 0;
      } else {
        // Array members and plain columns are filled alike; only the countdown differs.
        if (inArray > 0) --inArray;
        if (c % 7 == 0) remarks = "Remark of column " + std::to_string(c);
        if (c % 11 == 0) nullIs = "0";
      }
      sqlite3_reset(column);
      sqlite3_bind_int64(column, 1, k);
      sqlite3_bind_int(column, 2, t);
      sqlite3_bind_int(column, 3, c);
      bindText(column, 4, name);
      bindText(column, 5, field);
      sqlite3_bind_int(column, 6, c * 8);
      sqlite3_bind_int(column, 7, 8);
      bindText(column, 8, native);
      bindText(column, 9, sqlType);
      bindText(column, 10, nullIs);
      bindText(column, 11, exitProc);
      // The array start stores its rule number in WithConversion, where the other rows hold N.
      bindText(column, 12, rule.empty() ? "N" : rule);
      bindText(column, 13, "PFX");
      bindText(column, 14, remarks);
      // The link is bound as text, but the NUMERIC affinity of OccursDependCol stores it as a
      // number.
      bindText(column, 15, link);
      ok = sqlite3_step(column) == SQLITE_DONE;
    }
    // The index covers the table's first two columns, so it needs at least two. Member keys 2t and
    // 2t + 1 never collide: table 1 uses 2 and 3, table 2 uses 4 and 5.
    if (ok && columnsPerTable >= 2) {
      const std::string ix = std::to_string(t);
      ok = Exec(db.get(),
                "INSERT INTO Indexes VALUES (" + ix + ", " + ix + ", 0, 'IX_" + ix + "', 'Y', '', '', 'PCBX', " +
                    "'Primary key');" + "INSERT INTO IndexColumns VALUES (" + std::to_string(2 * t) + ", " + ix +
                    ", " + ix + ", 1, " + std::to_string(firstKey) + ", 'A');" +
                    "INSERT INTO IndexColumns VALUES (" + std::to_string(2 * t + 1) + ", " + ix + ", " + ix +
                    ", 2, " + std::to_string(firstKey + 1) + ", 'A');",
                why);
    }
  }
  // Exec has already filled why when it was the one to fail. Otherwise a step failed, and its
  // message is fetched before later SQLite calls can replace it.
  if (!ok && why && why->empty()) *why = sqlite3_errmsg(db.get());
  // Must come before db goes out of scope, since sqlite3_close refuses a connection that still has
  // unfinalized statements.
  sqlite3_finalize(table);
  sqlite3_finalize(column);
  return ok && Exec(db.get(), "COMMIT;", why);
}
