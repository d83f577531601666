#pragma once
// Test fixtures: an open repository (an 8-table file in a scratch folder) whose
// database records every statement and can be made to refuse one, and a list
// window registry of plain slots.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapper/writers/list_window_hook.h"
#include "platform/dbengine/db_engine.h"
#include "platform/dbengine/test_support.h"

namespace writers::testing {

// Forwards to a real database; records Execute texts; refuses the statements
// the test names.
class RecordingDatabase : public db::Database {
 public:
  explicit RecordingDatabase(std::unique_ptr<db::Database> inner) : inner_(std::move(inner)) {}

  const std::vector<std::string>& statements() const { return statements_; }
  void clearStatements() { statements_.clear(); }
  // Statements whose text contains the fragment are refused with kErrGeneric.
  void refuseContaining(std::string fragment) { refused_ = std::move(fragment); }
  db::Database& inner() { return *inner_; }

  const std::string& Path() const override { return inner_->Path(); }
  std::vector<std::string> TableNames() override { return inner_->TableNames(); }
  int ColumnCount(const std::string& table) override { return inner_->ColumnCount(table); }
  int TextColumnWidth(const std::string& table, const std::string& column) override {
    return inner_->TextColumnWidth(table, column);
  }
  bool Execute(const std::string& sql, db::DbError* error, long* rowsAffected = nullptr) override;
  std::unique_ptr<db::Snapshot> OpenSnapshot(const std::string& sql, db::DbError* error) override {
    return inner_->OpenSnapshot(sql, error);
  }
  bool BeginTrans(db::DbError* error) override { return inner_->BeginTrans(error); }
  bool CommitTrans(db::DbError* error) override { return inner_->CommitTrans(error); }
  bool Rollback(db::DbError* error) override { return inner_->Rollback(error); }
  int TransactionDepth() const override { return inner_->TransactionDepth(); }

 private:
  std::unique_ptr<db::Database> inner_;
  std::vector<std::string> statements_;
  std::string refused_;
};

// The rows of a query, each field's text joined by "|" (NULL as "<null>");
// fails the test when the query is refused.
std::vector<std::string> QueryRows(db::Database& database, const std::string& sql);

// An 8-table repository registered in the table of open repositories for the
// fixture's lifetime.
class TestRepository {
 public:
  TestRepository();
  ~TestRepository();
  int number() const { return number_; }
  RecordingDatabase& db() { return *db_; }
  // Runs statements past the recorder (seeding rows); fails the test on an error.
  void Seed(const std::string& sql);
  // The rows of a query, each field's text joined by "|" (NULL as "<null>").
  std::vector<std::string> Rows(const std::string& sql);
  // The single value of a query.
  std::string Value(const std::string& sql);
  long long Count(const std::string& table);

 private:
  db::testing::TempDir dir_;
  int number_ = 0;
  RecordingDatabase* db_ = nullptr;
};

// A registry view over slots the test fills (slot i is windows[i - 1]).
class FakeRegistry : public ListWindowRegistryView {
 public:
  std::vector<RegisteredListWindow> windows;
  int active = 0;
  int ActiveWindow() const override { return active; }
  int SlotCount() const override { return static_cast<int>(windows.size()); }
  RegisteredListWindow Slot(int index) const override {
    if (index < 1 || index > SlotCount()) return {};
    return windows[static_cast<std::size_t>(index - 1)];
  }
  // Adds a slot; returns its index.
  int Add(int kind, int repositoryNo, grid::GridModel* grid, int parentIndex = 0) {
    windows.push_back({kind, repositoryNo, parentIndex, grid});
    return SlotCount();
  }
};

// Fixed stamp moment: 07/27/1998 10:15:30 AM unless given.
std::tm StampMoment(int year = 1998, int month = 7, int day = 27, int hour = 10, int minute = 15, int second = 30);

}  // namespace writers::testing
