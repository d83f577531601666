#pragma once
// The database engine of the repository files, over SQLite. Speaks the dialect
// the program's statements are written in (Jet SQL) where SQLite differs, and
// reports failures as Jet-style error numbers with the engine's message.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db {

// Error numbers the program tells apart.
enum : int {
  kErrNone = 0,
  kErrNotDatabase = 3343,  // not a database format the engine recognises
  kErrGeneric = 3000,      // any other engine failure
};

struct DbError {
  int number = kErrNone;
  std::string message;
  explicit operator bool() const { return number != kErrNone; }
};

// A read-only snapshot of a query's rows. Field values distinguish NULL
// (nullopt) from "".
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

// One open repository file, held exclusively from open to close.
class Database {
 public:
  virtual ~Database() = default;
  virtual const std::string& Path() const = 0;
  virtual std::vector<std::string> TableNames() = 0;
  virtual int ColumnCount(const std::string& table) = 0;  // -1 when no such table
  // Declared width n of a Text(n) column; -1 when unknown or not a text column.
  virtual int TextColumnWidth(const std::string& table, const std::string& column) = 0;
  // Runs one statement. rowsAffected is set for INSERT, UPDATE and DELETE.
  virtual bool Execute(const std::string& sql, DbError* error, long* rowsAffected = nullptr) = 0;
  virtual std::unique_ptr<Snapshot> OpenSnapshot(const std::string& sql, DbError* error) = 0;
  // Nesting transactions: the outermost is a transaction, inner ones savepoints.
  virtual bool BeginTrans(DbError* error) = 0;
  virtual bool CommitTrans(DbError* error) = 0;
  virtual bool Rollback(DbError* error) = 0;
  virtual int TransactionDepth() const = 0;
};

// Opens an existing file exclusively for reading and writing; never creates one.
std::unique_ptr<Database> OpenDatabase(const std::string& path, DbError* error);

// Repairs the file at path; 0 on success or an error number (message set).
int RepairDatabase(const std::string& path, std::string* message);

}  // namespace db
