#pragma once
// The database engine of the repository files, over SQLite. Speaks the dialect
// the program's statements are written in (Jet SQL) where SQLite differs, and
// reports failures as Jet-style error numbers with the engine's message.
//
// Conventions of the files this engine writes:
// - text columns are declared "Text(n) COLLATE NOCASE" (long text "TEXT COLLATE
//   NOCASE"), so comparisons and ORDER BY on them ignore case as Jet does;
// - whole-number columns are INTEGER, other number columns NUMERIC;
// - index names are per table in Jet but per file in SQLite: index x of table t
//   is stored as "t_x" (IndexNameInFile). "DROP INDEX x ON t" finds an index of
//   t under that name or, as files converted from Jet name them, under x itself.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// Error numbers the program tells apart.
enum : int {
  kErrNone = 0,
  kErrGeneric = 3000,          // any other engine failure (malformed statement, missing table...)
  kErrNoCurrentRecord = 3021,  // a row was asked for where there is none
  kErrFileNotFound = 3024,     // no file at the path (a file is never created)
  kErrFileInUse = 3045,        // another program holds the file
  kErrCorrupt = 3049,          // the file is damaged
  kErrCannotOpen = 3051,       // the file exists but cannot be opened (rights, a folder...)
  kErrNotDatabase = 3343,      // not a database format the engine recognises
};

struct DbError {
  int number = kErrNone;
  std::string message;
  explicit operator bool() const { return number != kErrNone; }
};

// A read-only snapshot of a query's rows, read completely when it is opened.
// Field values distinguish NULL (nullopt) from "". At the end of the rows every
// field is nullopt.
class Snapshot {
 public:
  virtual ~Snapshot() = default;
  virtual long RecordCount() const = 0;
  virtual bool EndOfFile() const = 0;
  virtual void MoveFirst() = 0;
  virtual void MoveNext() = 0;
  virtual int FieldCount() const = 0;
  virtual std::string FieldName(int index) const = 0;
  virtual std::optional<std::string> Field(int index) const = 0;
  // Field by (case-insensitive) name; nullopt also when there is no such field.
  virtual std::optional<std::string> Field(const std::string& name) const = 0;
  // NULL and "" both give "": the common way rows are moved into grid cells.
  std::string Text(const std::string& name) const { return Field(name).value_or(std::string()); }
};

// Field types of table definitions (the upgrade creates tables through them).
enum class FieldType {
  Long,    // 32-bit integer: INTEGER
  Text,    // text of a given width: Text(n) COLLATE NOCASE
  Memo,    // long text: TEXT COLLATE NOCASE
  Number,  // a number that may hold decimals: NUMERIC
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  int width = 0;  // Text only
};

// A single-field index. A primary index is unique and its field required.
struct IndexDef {
  std::string name;
  std::string field;
  bool primary = false;
  bool required = false;
  bool unique = false;
};

// An index of a table as the program names it: its name without the "t_" the
// engine puts before it in the file, and its columns in order.
struct IndexInfo {
  std::string name;
  std::vector<std::string> columns;
};

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;  // in physical order
  std::vector<IndexDef> indexes;
};

// One open repository file, held exclusively from open to close. Closing is
// destroying the object; a transaction still open then is rolled back.
class Database {
 public:
  virtual ~Database() = default;
  virtual const std::string& Path() const = 0;
  // The names of the file's tables; on failure empty and LastError() is set.
  virtual std::vector<std::string> TableNames() = 0;
  virtual int ColumnCount(const std::string& table) = 0;  // -1 when no such table
  // Declared width n of a Text(n) column; -1 when unknown or not a text column.
  virtual int TextColumnWidth(const std::string& table, const std::string& column) = 0;
  // Runs one statement. rowsAffected is set for INSERT, UPDATE and DELETE.
  virtual bool Execute(const std::string& sql, DbError* error, long* rowsAffected = nullptr) = 0;
  // A statement that would change the file is refused.
  virtual std::unique_ptr<Snapshot> OpenSnapshot(const std::string& sql, DbError* error) = 0;
  // Nesting transactions: the outermost is a transaction, inner ones savepoints.
  virtual bool BeginTrans(DbError* error) = 0;
  virtual bool CommitTrans(DbError* error) = 0;
  virtual bool Rollback(DbError* error) = 0;
  virtual int TransactionDepth() const = 0;

  // Column names of a table in physical order; empty when no such table.
  virtual std::vector<std::string> ColumnNames(const std::string& /*table*/) { return {}; }
  // Table-definition operations: a new table with its fields and single-field
  // indexes (all or nothing), and one field added to an existing table.
  virtual bool CreateTable(const TableDef& /*table*/, DbError* error) { return Unsupported(error); }
  virtual bool AddField(const std::string& /*table*/, const FieldDef& /*field*/, DbError* error) {
    return Unsupported(error);
  }
  // Every index of a table, those of its UNIQUE and PRIMARY KEY constraints too;
  // empty when it has none or there is no such table.
  virtual std::vector<IndexInfo> TableIndexes(const std::string& /*table*/) { return {}; }
  // One single-field index added to an existing table.
  virtual bool CreateIndex(const std::string& /*table*/, const IndexDef& /*index*/, DbError* error) {
    return Unsupported(error);
  }
  // The error of the last operation that failed without an error argument
  // (TableNames, ColumnCount, TextColumnWidth, ColumnNames, TableIndexes).
  virtual DbError LastError() const { return {}; }

 private:
  static bool Unsupported(DbError* error) {
    if (error) *error = {kErrGeneric, "operation not supported"};
    return false;
  }
};

// Opens an existing file exclusively for reading and writing; never creates one.
// A file another program holds gives kErrFileInUse at once; a file that is not
// a database gives kErrNotDatabase and is left unchanged.
std::unique_ptr<Database> OpenDatabase(const std::string& path, DbError* error);

// Creates a new, empty database file at path and opens it as OpenDatabase
// does; fails when anything exists at path. For building template files.
std::unique_ptr<Database> CreateDatabase(const std::string& path, DbError* error);

// Repairs the file at path; 0 on success or an error number (message set).
// A file held by another program is not touched (kErrFileInUse). A file that
// passes the integrity check is left as it is; otherwise a recovered copy takes
// its place and the original is kept beside it (RepairBackupPath).
int RepairDatabase(const std::string& path, std::string* message);

// Where RepairDatabase keeps the original: path + ".bak", or with a number
// added when that name is taken.
std::string RepairBackupPath(const std::string& path);

// The name under which index `index` of table `table` is stored in the file.
std::string IndexNameInFile(const std::string& table, const std::string& index);

// The engine's case folding for text (ASCII letters, as COLLATE NOCASE): <0, 0, >0.
// Code that keeps lists in the engine's order (sorted inserts) compares with it.
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace db
