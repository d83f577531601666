/*
 * Writes repository files in older layouts directly through SQLite, as input for tests. An
 * OlderForm describes the variant: which optional columns, tables, indexes and view exist, how
 * DBType is declared, and how many generated rows to add. WriteOlderRepository opens the file and
 * passes it with the form through the table, sample row, bulk row and index steps, all inside one
 * transaction. Failures of SQL statements surface as std::runtime_error carrying SQLite's message.
 */
#include "mapper/repository/older_repository.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace repo::testing {
namespace {

// Owns one SQLite connection to a newly created file; a file already at the path is deleted first,
// so no old tables remain. Copying is disabled because two owners would close the same handle
// twice.
class File {
 public:
  explicit File(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (sqlite3_open_v2(path.c_str(), &handle_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot create " + path);
    }
  }
  ~File() { sqlite3_close_v2(handle_); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Runs a string that may hold several statements separated by semicolons. SQLite stops at the
  // first one that fails, and the exception quotes the whole string.
  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      // SQLite allocated the message, so it is copied before being freed and the copy goes into
      // the exception.
      const std::string text = message ? message : "?";
      sqlite3_free(message);
      throw std::runtime_error(text + " in " + sql);
    }
  }

  sqlite3* handle() const { return handle_; }

 private:
  sqlite3* handle_ = nullptr;
};

// One prepared INSERT run once per generated row.
class Insert {
 public:
  // Keeps a reference to file for later error messages, so the File must outlive the Insert. The
  // statement is finalized in the destructor.
  Insert(File& file, const std::string& sql) : file_(file) {
    if (sqlite3_prepare_v2(file.handle(), sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(sqlite3_errmsg(file.handle())) + " in " + sql);
    }
  }
  ~Insert() { sqlite3_finalize(stmt_); }
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;

  // The column argument of the binding methods is the number of the ?N parameter, counted from 1,
  // not the position of a table column. Each method returns the object so that a row can be
  // written as one chain ending in Run.
  Insert& Int(int column, long long value) {
    sqlite3_bind_int64(stmt_, column, value);
    return *this;
  }
  Insert& Real(int column, double value) {
    sqlite3_bind_double(stmt_, column, value);
    return *this;
  }
  Insert& Text(int column, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy. The binding stays in the statement after
    // the row is written, while the strings passed in are often temporaries that end with the
    // calling statement.
    sqlite3_bind_text(stmt_, column, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  void Run() {
    // An INSERT returns no rows, so SQLITE_DONE is its only successful result.
    if (sqlite3_step(stmt_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(file_.handle()));
    // The reset makes the statement ready for the next row but keeps its bindings, so a parameter
    // not bound again would repeat the previous row's value.
    sqlite3_reset(stmt_);
  }

 private:
  File& file_;
  sqlite3_stmt* stmt_ = nullptr;
};

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Maps a column name from the form to its declaration. An unknown name throws, so a misspelled
// form cannot quietly produce a table without the column.
std::string OptionalColumn(const std::string& name) {
  if (name == "RefOnly") return "RefOnly TEXT(1)";
  if (name == "RecExitName") return "RecExitName TEXT(8)";
  if (name == "RecExitMaxLth") return "RecExitMaxLth TEXT(6)";
  throw std::runtime_error("no optional Tables column " + name);
}

// Column order matters here: the sample rows for KeyValues, Owner, Sets, Indexes and IndexColumns
// are inserted by position, without a column list. Optional columns come after the fixed ones.
void WriteTables(File& file, const OlderForm& form) {
  file.Exec("CREATE TABLE KeyValues (TableName TEXT(50), KeyValue INTEGER);");
  // The form supplies the declared type of DBType as SQL text. In SQLite the declared type sets
  // the column's affinity, which can change what is stored: '0000000042' keeps its zeros under
  // TEXT but would become 42 under a numeric type.
  file.Exec("CREATE TABLE DBase (DBaseID INTEGER, DBaseName TEXT(50), NodeID INTEGER, DateCreated TEXT(10),"
            " TimeCreated TEXT(11), DateLastUpdated TEXT(10), TimeLastUpdated TEXT(11), DBType " +
            form.typeDeclaration + ", Remarks TEXT(255)" + (form.y2k ? ", Y2K TEXT(1)" : "") + ");");
  file.Exec("CREATE TABLE Owner (OwnerID INTEGER, TimeCreated TEXT(11), OwnerName TEXT(50), OwnerDesc TEXT(255),"
            " DateCreated TEXT(10), TimeLastUpdated TEXT(11), DateLastUpdated TEXT(10));");
  std::string tables =
      "CREATE TABLE Tables (TableNo INTEGER, DBaseID INTEGER, TableName TEXT(50), OwnerID INTEGER,"
      " PathName TEXT(50), NameType TEXT(2), LeafSegment TEXT(8), Alias TEXT(32), DDDSName TEXT(44),"
      " RecType TEXT(8), SchemaName TEXT(8), FileName TEXT(8), Subschema TEXT(8), DBDBDName TEXT(8),"
      " VersionNo NUMERIC, TableRemarks TEXT(255)";
  // The optional columns are appended in the order the form lists them, so two forms with the same
  // names can still differ in column order.
  for (const std::string& column : form.tablesColumns) tables += ", " + OptionalColumn(column);
  file.Exec(tables + ");");
  file.Exec("CREATE TABLE Sets (Key INTEGER, Sequence INTEGER, TableNo_30 INTEGER, RecName TEXT(32),"
            " SetName TEXT(32), Alias TEXT(32));");
  file.Exec(std::string("CREATE TABLE Columns (Key INTEGER, TableNo_29 INTEGER, SeqNo INTEGER, ColumnName TEXT(32),"
                        " SegName TEXT(8), FieldName TEXT(32), Offset NUMERIC, Length NUMERIC,"
                        " NativeDataType TEXT(2), SQLDataType TEXT(30), NullIs TEXT(30), ExitProc TEXT(8),"
                        " WithConversion TEXT(1), RecRefName TEXT(32), ElementName TEXT(32), IndexType TEXT(1),"
                        " DDDS TEXT(2), DDDSName TEXT(44), Remarks TEXT(255)") +
            (form.occursDependCol ? ", OccursDependCol NUMERIC" : "") + ");");
  // A converted file keeps Jet's primary key of Columns.
  file.Exec("CREATE UNIQUE INDEX PrimaryKey ON Columns (Key);");
  // Six tables exist at this point; Indexes and IndexColumns make eight.
  if (form.eightTables) {
    // As an earlier version of this program wrote them, without the look-up
    // indexes on IndexColumns that came later.
    file.Exec(
        "CREATE TABLE Indexes (\"Key\" INTEGER NOT NULL, \"TableKey\" INTEGER, \"OwnerID\" INTEGER,"
        " \"IndexName\" Text(30) COLLATE NOCASE, \"IndexUnique\" Text(1) COLLATE NOCASE,"
        " \"DDDS\" Text(2) COLLATE NOCASE, \"DDDSName\" Text(44) COLLATE NOCASE,"
        " \"PCBPrefix\" Text(8) COLLATE NOCASE, \"Remarks\" TEXT COLLATE NOCASE);"
        "CREATE UNIQUE INDEX Indexes_PrimaryKey ON Indexes (Key);"
        "CREATE INDEX Indexes_TableKeyIndex ON Indexes (TableKey);"
        "CREATE TABLE IndexColumns (\"Key\" INTEGER NOT NULL, \"IndexKey\" INTEGER, \"TableKey\" INTEGER,"
        " \"SeqNo\" INTEGER, \"ColumnID\" INTEGER, \"AscDesc\" Text(1) COLLATE NOCASE);"
        "CREATE UNIQUE INDEX IndexColumns_PrimaryKey ON IndexColumns (Key);"
        "CREATE INDEX IndexColumns_IndexKeyIndex ON IndexColumns (IndexKey);");
  }
}

void WriteIndexes(File& file, const OlderForm& form) {
  // JetNames and EngineNames create the same two indexes on DBase and differ only in the names,
  // with or without the table name in front. Missing creates neither.
  switch (form.typeIndexes) {
    case OldTypeIndexes::JetNames:
      file.Exec("CREATE INDEX DBType ON DBase (DBType);"
                "CREATE INDEX Node_Name_DBType ON DBase (NodeID, DBaseName, DBType);");
      break;
    case OldTypeIndexes::EngineNames:
      file.Exec("CREATE INDEX DBase_DBType ON DBase (DBType);"
                "CREATE INDEX DBase_Node_Name_DBType ON DBase (NodeID, DBaseName, DBType);");
      break;
    case OldTypeIndexes::Missing: break;
  }
  // This one also covers DBType, but under a name that follows neither of the two naming patterns
  // above.
  if (form.thirdTypeIndex) file.Exec("CREATE INDEX CatalogType ON DBase (DBType, DBaseName);");
  if (form.lookupIndexes) {
    file.Exec("CREATE INDEX DBase_DBaseID ON DBase (DBaseID); CREATE INDEX Owner_OwnerID ON Owner (OwnerID);"
              "CREATE INDEX Tables_TableNo ON Tables (TableNo); CREATE INDEX Tables_DBaseID ON Tables (DBaseID);"
              "CREATE INDEX Sets_Key ON Sets (Key); CREATE INDEX Sets_TableNo_30 ON Sets (TableNo_30);"
              "CREATE INDEX Columns_TableNo_29 ON Columns (TableNo_29);");
    // IndexColumns exists only in the eight-table form; creating an index on a missing table would
    // make Exec throw.
    if (form.eightTables) {
      file.Exec("CREATE INDEX IndexColumns_TableKey ON IndexColumns (TableKey);"
                "CREATE INDEX IndexColumns_ColumnID ON IndexColumns (ColumnID);");
    }
  }
  // The view also refers to DBType, so the column is then used by something other than a table or
  // an index.
  if (form.viewOnCatalogType) file.Exec("CREATE VIEW CatalogTypes AS SELECT DBaseName, DBType FROM DBase;");
}

// Inserts a small linked set of rows with gaps in the keys. Each counter equals the highest key of
// its table: DBase has 1, 2, 5 and 7 and its counter is 7, so the next key would be 8.
void WriteSampleRows(File& file, const OlderForm& form) {
  // The values mix NULL, empty text, leading zeros and fractions, such as '007', '0.50', 2.5 and
  // 30.5, which would show a copy that converts or trims them. Table 44 has OwnerID 0, for which
  // there is no Owner row.
  file.Exec(
      "INSERT INTO KeyValues VALUES ('DBase', 7), ('Columns', 120), ('Owner', 3), ('Sets', 9), ('Tables', 44);"
      "INSERT INTO DBase (DBaseID, DBaseName, NodeID, DateCreated, TimeCreated, DateLastUpdated, TimeLastUpdated,"
      " DBType, Remarks) VALUES"
      " (1, 'Payroll', 0, '07/27/1998', '02:05:09 PM', '08/01/1998', '10:00:00 AM', 'HSK', '00123'),"
      " (2, 'Sales', 0, '01/02/1999', '09:15:00 AM', '01/02/1999', '09:15:00 AM', 'SEQUENTIAL', ''),"
      " (5, 'Stock', 0, '12/31/1999', '11:59:59 PM', '01/01/2000', '12:00:01 AM', 'RB/K NEP', NULL),"
      " (7, '007', 0, '03/04/1998', '08:00:00 AM', '03/04/1998', '08:00:00 AM', '0000000042', '0.50');"
      "INSERT INTO Owner VALUES (1, '02:05:09 PM', 'SMITH', 'Main owner', '07/27/1998', '10:00:00 AM', '08/01/1998'),"
      " (3, '09:15:00 AM', '0042', '', '01/02/1999', NULL, NULL);"
      "INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, PathName, NameType, LeafSegment, Alias, DDDSName,"
      " RecType, SchemaName, FileName, Subschema, DBDBDName, VersionNo, TableRemarks) VALUES"
      " (10, 1, 'EMPLOYEE', 1, 'EMPPATH', 'DD', 'EMPSEG', 'EMP', 'EMPFILE', 'PCB01', 'EMPPSB', 'EMPROOT', 'JOINPSB',"
      " 'EMPDBD', 2.5, 'Staff'),"
      " (11, 1, 'DEPT', 3, '', 'DS', NULL, '', 'HLQ.DEPT.DATA', '007', NULL, '', NULL, '0001', 3, ''),"
      " (44, 2, 'ORDERS', 0, '00080', 'DD', NULL, NULL, 'ORDERDD', NULL, '27920', 'FB', NULL, NULL, NULL, NULL);"
      "INSERT INTO Sets VALUES (1, 1, 10, 'EMP', 'DEPT-EMP', '0042'), (9, 2, 10, 'DEPT', '', NULL);"
      "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, FieldName, Offset, Length,"
      " NativeDataType, SQLDataType, NullIs, ExitProc, WithConversion, RecRefName, ElementName, IndexType, DDDS,"
      " DDDSName, Remarks) VALUES"
      " (100, 10, 1, 'EMP_ID', 'EMPSEG', 'EMPID', 0, 6, 'C', 'CHAR(6)', '0', 'CVTEXIT', 'Y', 'PCB01', 'ID', 'P',"
      " 'DD', 'EMPIX', 'the key'),"
      " (101, 10, 2, 'EMP_NAME', '', NULL, 6, 30.5, 'C', 'CHAR(30)', '', NULL, 'N', NULL, '', '', NULL, NULL, NULL),"
      " (120, 11, 1, '-- Record Array (3) --', NULL, NULL, 0, 12, '!s', NULL, '00', '3', '1', NULL, NULL, NULL,"
      " '1', NULL, '');");
  // The optional columns are filled by updates because the INSERT statements above must fit forms
  // with and without them. The order of the two updates matters: all rows get 'N', then table 11
  // is emptied.
  if (Has(form.tablesColumns, "RefOnly")) file.Exec("UPDATE Tables SET RefOnly = 'N'; UPDATE Tables SET RefOnly = '' WHERE TableNo = 11;");
  // Only table 44 gets a value here; tables 10 and 11 keep NULL.
  if (Has(form.tablesColumns, "RecExitName")) file.Exec("UPDATE Tables SET RecExitName = 'RECEXIT1' WHERE TableNo = 44;");
  if (Has(form.tablesColumns, "RecExitMaxLth")) file.Exec("UPDATE Tables SET RecExitMaxLth = '000256' WHERE TableNo = 44;");
  // Column 120 is the record array's marker row, and the value is the Key of another column, 101,
  // not its SeqNo.
  if (form.occursDependCol) file.Exec("UPDATE Columns SET OccursDependCol = 101 WHERE Key = 120;");
  // Catalogs 1 and 2 get 'N' and 7 gets 'Y', while 5 stays NULL, so one file holds each of the
  // three states.
  if (form.y2k) file.Exec("UPDATE DBase SET Y2K = 'N' WHERE DBaseID IN (1, 2); UPDATE DBase SET Y2K = 'Y' WHERE DBaseID = 7;");
  if (form.eightTables) {
    // The added rows link to the samples: index 5 belongs to table 10 and owner 1, and its single
    // IndexColumns row 6 points to column 100 of that table.
    file.Exec("INSERT INTO KeyValues VALUES ('Indexes', 5), ('IndexColumns', 6);"
              "INSERT INTO Indexes VALUES (5, 10, 1, 'EMPIDX', 'Y', 'DD', 'EMPIX', 'PCB01', '00123');"
              "INSERT INTO IndexColumns VALUES (6, 5, 10, 1, 100, 'A');");
  }
}

// Generated rows take keys above the sample rows': catalogs from 1001, tables
// from 100001 (spread over the catalogs), columns from 10000001 (over the tables).
void WriteBulkRows(File& file, const OlderForm& form) {
  // A count of 0 skips the block, so a form without bulk rows prepares no statement. The counters
  // in KeyValues are not raised for generated rows.
  if (form.bulkCatalogs > 0) {
    Insert dbase(file,
                 "INSERT INTO DBase (DBaseID, DBaseName, NodeID, DateCreated, TimeCreated, DateLastUpdated,"
                 " TimeLastUpdated, DBType, Remarks) VALUES (?1, ?2, 0, '07/27/1998', '02:05:09 PM', '08/01/1998',"
                 " '10:00:00 AM', ?3, ?4)");
    for (int c = 1; c <= form.bulkCatalogs; ++c) {
      // Odd numbers become HSK and even ones SEQUENTIAL, so two or more catalogs give both types.
      dbase.Int(1, 1000 + c)
          .Text(2, "CATALOG" + std::to_string(c))
          .Text(3, c % 2 ? "HSK" : "SEQUENTIAL")
          .Text(4, "Generated catalog " + std::to_string(c))
          .Run();
    }
  }
  if (form.bulkTables > 0) {
    Insert tables(file,
                  "INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, PathName, NameType, LeafSegment, Alias,"
                  " DDDSName, RecType, SchemaName, FileName, Subschema, DBDBDName, VersionNo, TableRemarks) VALUES"
                  " (?1, ?2, ?3, 1, 'PATH', 'DD', 'LEAFSEG', 'ALIAS', 'HLQ.GENERATED.DATA', 'PCB01', 'PSBNAME',"
                  " 'ROOTSEG', 'JOINPSB', 'DBDNAME', 1, ?4)");
    // At least 1, because the count is the divisor below. With no generated catalogs, each
    // generated table refers to DBaseID 1001, which then has no row.
    const int catalogs = std::max(form.bulkCatalogs, 1);
    for (int t = 1; t <= form.bulkTables; ++t) {
      // Tables are dealt out in turn: with 3 catalogs, tables 1 to 4 go to catalogs 1001, 1002,
      // 1003 and 1001.
      tables.Int(1, 100000 + t)
          .Int(2, 1001 + (t - 1) % catalogs)
          .Text(3, "TABLE" + std::to_string(t))
          .Text(4, "Generated table " + std::to_string(t))
          .Run();
    }
  }
  if (form.bulkColumns > 0) {
    Insert columns(file,
                   "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, FieldName, Offset, Length,"
                   " NativeDataType, SQLDataType, NullIs, ExitProc, WithConversion, RecRefName, ElementName,"
                   " IndexType, DDDS, DDDSName, Remarks) VALUES (?1, ?2, ?3, ?4, 'SEG', ?5, ?6, 8, 'C',"
                   " 'CHAR(8)', '0', 'EXIT', 'N', 'PCB', 'ELEM', 'S', 'DD', 'IXDD', ?7)");
    const int tables = std::max(form.bulkTables, 1);
    // Whole-number division, kept at 1 or more because it is a divisor too: 2 columns over 5
    // tables would give 0, and with 1 the first two tables get one column each.
    const int perTable = std::max(form.bulkColumns / tables, 1);
    for (int k = 0; k < form.bulkColumns; ++k) {
      const std::string number = std::to_string(k);
      // Columns fill one table before moving to the next. With 3 per table, k = 7 gives table
      // 100003 (7 / 3 = 2), SeqNo 2 and Offset 8.0. Offsets step by 8 to match the fixed Length of
      // 8.
      columns.Int(1, 10000001 + k)
          .Int(2, 100001 + (k / perTable) % tables)
          .Int(3, 1 + k % perTable)
          .Text(4, "C" + number)
          .Text(5, "F" + number)
          .Real(6, 8.0 * (k % perTable))
          .Text(7, "R" + number)
          .Run();
    }
  }
}

}  // namespace

// Takes each setting from the defaults in the declaration of OlderForm, so changing a default
// there changes what this form means.
OlderForm OldInEveryWay() { return OlderForm{}; }

// Sets the optional columns of DBase, Tables and Columns together, with DBType as TEXT(14) and
// neither of the usual DBType indexes. The argument only decides whether Indexes and IndexColumns
// exist.
OlderForm WithEveryOptionalColumn(bool eightTables) {
  OlderForm form;
  form.eightTables = eightTables;
  form.y2k = true;
  form.typeDeclaration = "TEXT(14)";
  form.typeIndexes = OldTypeIndexes::Missing;
  form.tablesColumns = {"RefOnly", "RecExitName", "RecExitMaxLth"};
  form.occursDependCol = true;
  return form;
}

void WriteOlderRepository(const std::string& path, const OlderForm& form) {
  File file(path);
  // One transaction spares SQLite a separate commit for each generated row. If a step throws, the
  // File destructor closes the connection and the uncommitted work is dropped.
  file.Exec("BEGIN");
  WriteTables(file, form);
  WriteSampleRows(file, form);
  WriteBulkRows(file, form);
  // Runs after the rows are in, so the bulk inserts do not have to maintain these indexes; the
  // ones made in WriteTables already exist by then.
  WriteIndexes(file, form);
  file.Exec("COMMIT");
}

}  // namespace repo::testing
