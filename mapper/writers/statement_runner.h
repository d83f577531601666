#pragma once
// Shared steps of the writers and deletes: finding the repository, running a
// statement with the "changed a row" rule, running a group of statements in
// one transaction, and putting a grid's cursor back.
#include <cstdint>
#include <string>
#include <vector>

#include "mapper/writers/write_result.h"
#include "platform/grid/grid_model.h"

namespace writers::detail {

// The repository's database; nullptr (error set) when the number names no open one.
db::Database* DatabaseOf(int repository, db::DbError& error);

enum class RowRule {
  MustChange,  // an INSERT or UPDATE: changing no row is a failure
  MayMatchNone,  // a DELETE: matching no row is normal
};

// Runs one statement; false with error set when the engine refuses it or the
// rule is broken.
bool Run(db::Database& database, const std::string& sql, RowRule rule, db::DbError& error);

// Runs the statements in one transaction (a savepoint inside a caller's),
// rolled back on any failure.
bool RunAll(db::Database& database, const std::vector<std::string>& statements, RowRule rule,
            db::DbError& error);

// Turns a thrown repo::NotANumber into an error.
void SetNotANumber(const std::string& text, db::DbError& error);

// The result of a procedure for its outcome.
inline int16_t Result(bool ok) { return ok ? kDone : kNotDone; }

// The caller's error, or a local one when it passed none; cleared on entry.
class ErrorSlot {
 public:
  explicit ErrorSlot(db::DbError* error) : error_(error ? *error : local_) { error_ = {}; }
  db::DbError& get() { return error_; }

 private:
  db::DbError local_;
  db::DbError& error_;
};

// Puts the grid's Col (and, when asked, Row) back when it goes.
class CursorKeeper {
 public:
  explicit CursorKeeper(grid::GridModel& grid, bool keepRow = false)
      : grid_(grid), row_(grid.Row()), col_(grid.Col()), keepRow_(keepRow) {}
  ~CursorKeeper() {
    if (keepRow_) grid_.SetRow(row_);
    grid_.SetCol(col_);
  }
  CursorKeeper(const CursorKeeper&) = delete;
  CursorKeeper& operator=(const CursorKeeper&) = delete;

 private:
  grid::GridModel& grid_;
  int row_, col_;
  bool keepRow_;
};

}  // namespace writers::detail
