// The Database and Snapshot of the engine over one exclusively held SQLite file.
#include <cctype>
#include <regex>
#include <utility>

#include "platform/dbengine/db_engine.h"
#include "platform/dbengine/jet_dialect.h"
#include "platform/dbengine/sqlite_support.h"

namespace db {
namespace {

using detail::ErrorOf;
using detail::Exec;
using detail::PrepareOne;
using detail::Statement;

// A result set held wholly in memory, so it needs neither the statement nor the database once
// built. Every row holds one value per name, as OpenSnapshot fills it, and Field relies on that
// when it indexes. The position runs from 0 to the row count, the latter meaning the end.
class SqliteSnapshot : public Snapshot {
 public:
  SqliteSnapshot(std::vector<std::string> names, std::vector<std::vector<std::optional<std::string>>> rows)
      : names_(std::move(names)), rows_(std::move(rows)) {}

  long RecordCount() const override { return static_cast<long>(rows_.size()); }
  bool EndOfFile() const override { return pos_ >= rows_.size(); }
  void MoveFirst() override { pos_ = 0; }
  void MoveNext() override {
    // Further calls at the end leave the position there, so it cannot run past the row count.
    if (pos_ < rows_.size()) ++pos_;
  }
  int FieldCount() const override { return static_cast<int>(names_.size()); }
  std::string FieldName(int index) const override {
    return index >= 0 && index < FieldCount() ? names_[index] : std::string();
  }
  std::optional<std::string> Field(int index) const override {
    // nullopt also stands for a NULL value, so a caller that must tell them apart checks EndOfFile
    // and FieldCount first.
    if (EndOfFile() || index < 0 || index >= FieldCount()) return std::nullopt;
    return rows_[pos_][index];
  }
  std::optional<std::string> Field(const std::string& name) const override {
    for (int i = 0; i < FieldCount(); ++i) {
      // When two columns share a name, the first one wins.
      if (CompareNoCase(names_[i], name) == 0) return Field(i);
    }
    return std::nullopt;
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::vector<std::optional<std::string>>> rows_;
  std::size_t pos_ = 0;
};

// The type is asked first because reading a column as text may convert it. The byte count is taken
// after the text, so it is the length of that text, and a value with an embedded zero byte keeps
// its full length.
std::optional<std::string> ColumnText(sqlite3_stmt* stmt, int col) {
  if (sqlite3_column_type(stmt, col) == SQLITE_NULL) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  const int bytes = sqlite3_column_bytes(stmt, col);
  return std::string(text ? text : "", static_cast<std::size_t>(bytes));
}

// word must be given in capitals, as only the SQL side is converted. For "INSERT", the text "
// insert into t" matches and "INSERTED" does not.
bool StartsWithWord(const std::string& sql, const char* word) {
  std::size_t i = sql.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return false;
  for (const char* w = word; *w; ++w, ++i) {
    if (i >= sql.size() || std::toupper(static_cast<unsigned char>(sql[i])) != *w) return false;
  }
  return i >= sql.size() || !std::isalnum(static_cast<unsigned char>(sql[i]));
}

// Owns the handle and keeps two pieces of state. depth_ follows the open transaction levels: 0 is
// none, 1 is a BEGIN, and each further level is a savepoint. lastError_ belongs to the lookups
// that go through Query, while methods with an error parameter report there. Any path on which a
// statement can fail inside a transaction should end in SyncDepth.
class SqliteDatabase : public Database {
 public:
  SqliteDatabase(sqlite3* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  ~SqliteDatabase() override { sqlite3_close_v2(handle_); }  // rolls back what is still open

  const std::string& Path() const override { return path_; }

  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    // An underscore is a wildcard in LIKE; escaped, it hides "sqlite_sequence" but still lists a
    // table named "sqliteX".
    Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", {},
          [&](sqlite3_stmt* s) { names.push_back(ColumnText(s, 0).value_or("")); });
    return names;
  }

  int ColumnCount(const std::string& table) override {
    const auto names = ColumnNames(table);
    // -1 covers both an unknown table and a failed query; LastError tells them apart.
    return names.empty() ? -1 : static_cast<int>(names.size());
  }

  std::vector<std::string> ColumnNames(const std::string& table) override {
    std::vector<std::string> names;
    Query("SELECT name FROM pragma_table_info(?1) ORDER BY cid", {table},
          [&](sqlite3_stmt* s) { names.push_back(ColumnText(s, 0).value_or("")); });
    return names;
  }

  // A declared type of "VARCHAR(50)" gives 50; "TEXT" without a width, "INTEGER" or an unknown
  // column gives -1. The limit of six digits keeps std::stoi within the range of int.
  int TextColumnWidth(const std::string& table, const std::string& column) override {
    static const std::regex textWidth(R"(^\s*(?:TEXT|VARCHAR|CHAR|NVARCHAR|NCHAR|CHARACTER)\s*\(\s*([0-9]{1,6})\s*\).*)",
                                      std::regex::icase);
    int width = -1;
    Query("SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE", {table, column},
          [&](sqlite3_stmt* s) {
            std::smatch m;
            const std::string type = ColumnText(s, 0).value_or("");
            if (std::regex_match(type, m, textWidth)) width = std::stoi(m[1].str());
          });
    return width;
  }

  // Runs one statement in the Jet dialect. Dropping an index by table is resolved here against the
  // file, since SQLite's DROP INDEX takes only the index name; all else goes through
  // TranslateJetSql. rowsAffected is written only on success.
  bool Execute(const std::string& sql, DbError* error, long* rowsAffected) override {
    std::string text;
    if (const auto drop = ParseDropIndexOn(sql)) {
      const std::optional<std::string> name = IndexOfTableInFile(drop->table, drop->index);
      if (!name) {
        if (error) *error = {kErrGeneric, "no such index: " + drop->index + " on " + drop->table};
        return false;
      }
      text = "DROP INDEX " + QuoteIdentifier(*name);
    } else {
      text = TranslateJetSql(sql);
    }
    Statement stmt;
    if (!PrepareOne(handle_, text, &stmt, error)) return false;
    int rc;
    // Rows are discarded, but stepping has to go on to SQLITE_DONE for the statement to complete.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return Failed(rc, error);
    if (rowsAffected) {
      // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE, so after a CREATE
      // TABLE it would still give that older number; other statements report 0.
      const bool dml = StartsWithWord(text, "INSERT") || StartsWithWord(text, "UPDATE") ||
                       StartsWithWord(text, "DELETE");
      *rowsAffected = dml ? static_cast<long>(sqlite3_changes(handle_)) : 0;
    }
    return true;
  }

  std::unique_ptr<Snapshot> OpenSnapshot(const std::string& sql, DbError* error) override {
    Statement stmt;
    if (!PrepareOne(handle_, TranslateJetSql(sql), &stmt, error)) return nullptr;
    // Asked before the first step, so a refused statement has changed nothing.
    if (!sqlite3_stmt_readonly(stmt.get())) {
      if (error) *error = {kErrGeneric, "a snapshot reads rows; it cannot run a statement that changes the file"};
      return nullptr;
    }
    std::vector<std::string> names;
    const int columns = sqlite3_column_count(stmt.get());
    for (int c = 0; c < columns; ++c) names.emplace_back(sqlite3_column_name(stmt.get(), c));
    std::vector<std::vector<std::optional<std::string>>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      auto& row = rows.emplace_back();
      row.reserve(columns);
      for (int c = 0; c < columns; ++c) row.push_back(ColumnText(stmt.get(), c));
    }
    // Rows read before a failure are dropped: a caller gets the whole result or none.
    if (rc != SQLITE_DONE) {
      Failed(rc, error);
      return nullptr;
    }
    return std::make_unique<SqliteSnapshot>(std::move(names), std::move(rows));
  }

  // The first call issues BEGIN and makes the depth 1; the second issues SAVEPOINT qmr_level_1 and
  // makes it 2. The depth grows only once SQLite has accepted the statement.
  bool BeginTrans(DbError* error) override {
    if (!Exec(handle_, depth_ == 0 ? "BEGIN" : "SAVEPOINT " + SavepointName(depth_), error)) return false;
    ++depth_;
    return true;
  }

  bool CommitTrans(DbError* error) override {
    if (depth_ == 0) return NoTransaction(error);
    // At depth 2 this releases qmr_level_1, and its changes then stand or fall with the outer
    // transaction. Only at depth 1 are they made permanent.
    if (!Exec(handle_, depth_ == 1 ? "COMMIT" : "RELEASE " + SavepointName(depth_ - 1), error)) {
      // After a failed COMMIT the transaction may still be open, so the depth is taken from SQLite
      // and not assumed.
      SyncDepth();
      return false;
    }
    --depth_;
    return true;
  }

  bool Rollback(DbError* error) override {
    if (depth_ == 0) return NoTransaction(error);
    bool ok;
    if (depth_ == 1) {
      ok = Exec(handle_, "ROLLBACK", error);
    } else {
      const std::string name = SavepointName(depth_ - 1);
      // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it, so
      // SQLite's levels match depth_ again.
      ok = Exec(handle_, "ROLLBACK TO " + name, error) && Exec(handle_, "RELEASE " + name, error);
    }
    if (ok) --depth_;
    // If SQLite had already ended the transaction by itself, ROLLBACK fails, and this still brings
    // the depth to 0.
    SyncDepth();
    return ok;
  }

  int TransactionDepth() const override { return depth_; }

  // Creates the table and its indexes as one unit. The level opened here becomes a savepoint when
  // the caller already has a transaction, so a failure normally undoes just this table.
  bool CreateTable(const TableDef& table, DbError* error) override {
    std::string sql = "CREATE TABLE " + QuoteIdentifier(table.name) + " (";
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
      const FieldDef& field = table.fields[i];
      bool required = false;
      for (const IndexDef& index : table.indexes) {
        // A primary key is made as a unique index, and SQLite lets such an index hold many NULLs,
        // so the column itself has to forbid them.
        if (CompareNoCase(index.field, field.name) == 0 && (index.primary || index.required)) required = true;
      }
      sql += (i ? ", " : "") + QuoteIdentifier(field.name) + " " + SqliteTypeOf(field) + (required ? " NOT NULL" : "");
    }
    sql += ")";
    if (!BeginTrans(error)) return false;
    bool ok = ExecuteNative(sql, error);
    for (std::size_t i = 0; ok && i < table.indexes.size(); ++i) ok = CreateIndex(table.name, table.indexes[i], error);
    if (!ok) {
      // No error is passed, so the one that stopped the creation is not overwritten.
      Rollback(nullptr);
      return false;
    }
    return CommitTrans(error);
  }

  bool AddField(const std::string& table, const FieldDef& field, DbError* error) override {
    // No NOT NULL is appended here, as SQLite refuses to add such a column without a non-NULL
    // default.
    return ExecuteNative(
        "ALTER TABLE " + QuoteIdentifier(table) + " ADD COLUMN " + QuoteIdentifier(field.name) + " " + SqliteTypeOf(field),
        error);
  }

  // Collects the index names first and the columns of each afterwards. namesInFile runs parallel
  // to indexes, because the second query needs the name as stored, not the one handed out.
  std::vector<IndexInfo> TableIndexes(const std::string& table) override {
    std::vector<IndexInfo> indexes;
    std::vector<std::string> namesInFile;
    Query("SELECT name FROM pragma_index_list(?1) ORDER BY name", {table}, [&](sqlite3_stmt* s) {
      namesInFile.push_back(ColumnText(s, 0).value_or(""));
      indexes.push_back({IndexNameOfTable(table, namesInFile.back()), {}});
    });
    // Each Query clears lastError_, so going on after a failure would wipe it out.
    for (std::size_t i = 0; i < indexes.size() && !lastError_; ++i) {
      Query("SELECT name FROM pragma_index_info(?1) ORDER BY seqno", {namesInFile[i]},
            [&](sqlite3_stmt* s) { indexes[i].columns.push_back(ColumnText(s, 0).value_or("")); });
    }
    // An error gives an empty list and not indexes with some columns absent.
    if (lastError_) indexes.clear();
    return indexes;
  }

  bool CreateIndex(const std::string& table, const IndexDef& index, DbError* error) override {
    // Index names are unique across an SQLite file, not per table, so the stored name is built
    // from the table's name too.
    return ExecuteNative(std::string("CREATE ") + (index.primary || index.unique ? "UNIQUE " : "") + "INDEX " +
                             QuoteIdentifier(IndexNameInFile(table, index.name)) + " ON " + QuoteIdentifier(table) +
                             " (" + QuoteIdentifier(index.field) + ")",
                         error);
  }

  DbError LastError() const override { return lastError_; }

 private:
  // The name in the file of the index `index` of table: "table_index" as the
  // engine stores it, else "index" as a file converted from Jet holds it. Only
  // an index of that table is found.
  std::optional<std::string> IndexOfTableInFile(const std::string& table, const std::string& index) {
    std::vector<std::string> names;
    Query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE", {table},
          [&](sqlite3_stmt* s) { names.push_back(ColumnText(s, 0).value_or("")); });
    // The engine's own form is tried against all names before the bare one, so it wins when both
    // exist. The result is spelled as in the file.
    for (const std::string& wanted : {IndexNameInFile(table, index), index}) {
      for (const std::string& name : names) {
        if (CompareNoCase(name, wanted) == 0) return name;
      }
    }
    return std::nullopt;
  }

  // BeginTrans passes the depth before it grows, the other two pass depth_ - 1, so opening and
  // closing a level give the same name.
  static std::string SavepointName(int level) { return "qmr_level_" + std::to_string(level); }

  // Statements built here are SQLite's already and skip the translation.
  bool ExecuteNative(const std::string& sql, DbError* error) {
    if (Exec(handle_, sql, error)) return true;
    SyncDepth();
    return false;
  }

  static bool NoTransaction(DbError* error) {
    if (error) *error = {kErrGeneric, "no transaction is open"};
    return false;
  }

  bool Failed(int rc, DbError* error) {
    if (error) *error = ErrorOf(handle_, rc);
    SyncDepth();
    return false;
  }

  // Some failures make SQLite roll the whole transaction back by itself.
  void SyncDepth() {
    // Autocommit is on only while no transaction is open. Without this reset the next BeginTrans
    // would issue a SAVEPOINT where a BEGIN is due.
    if (sqlite3_get_autocommit(handle_)) depth_ = 0;
  }

  // Runs a query with text parameters, handing each row to onRow; failures go
  // to LastError().
  template <typename OnRow>
  void Query(const std::string& sql, const std::vector<std::string>& params, OnRow onRow) {
    // Cleared at the start, so LastError speaks of the latest query only.
    lastError_ = {};
    Statement stmt;
    if (!PrepareOne(handle_, sql, &stmt, &lastError_)) return;
    for (std::size_t i = 0; i < params.size(); ++i) {
      // SQLite numbers parameters from 1, so params[0] fills ?1.
      sqlite3_bind_text(stmt.get(), static_cast<int>(i + 1), params[i].c_str(), static_cast<int>(params[i].size()),
                        SQLITE_TRANSIENT);
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
    // Rows already handed to onRow are not taken back, so a caller may hold a partial result along
    // with the error.
    if (rc != SQLITE_DONE) lastError_ = ErrorOf(handle_, rc);
  }

  sqlite3* handle_;
  std::string path_;
  int depth_ = 0;
  DbError lastError_;
};

}  // namespace

std::unique_ptr<Database> OpenDatabase(const std::string& path, DbError* error) {
  sqlite3* handle = detail::OpenExclusive(path, error);
  if (!handle) return nullptr;
  // Clears whatever an earlier call left in error; the handle now belongs to the returned object,
  // which closes it and so frees the file.
  if (error) *error = {};
  return std::make_unique<SqliteDatabase>(handle, path);
}

std::unique_ptr<Database> CreateDatabase(const std::string& path, DbError* error) {
  // Fails when something exists at the path already, so an existing file is not opened or
  // replaced.
  sqlite3* handle = detail::CreateExclusive(path, error);
  if (!handle) return nullptr;
  if (error) *error = {};
  return std::make_unique<SqliteDatabase>(handle, path);
}

}  // namespace db
