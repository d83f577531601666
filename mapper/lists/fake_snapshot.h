/*
 * Stands in for the database engine behind the same interfaces. A test registers rows under a
 * statement with SetResult; OpenSnapshot looks the text up and wraps a copy of those rows in a
 * FakeSnapshot, which the code under test walks with MoveFirst, EndOfFile and MoveNext. Field
 * values are optional strings, so a null field stays distinct from an empty one.
 */
#pragma once
// In-memory query results and a database that hands them out, for the tests
// and the benchmark of the grid fillers.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mapper/lists/grid_helpers.h"
#include "platform/dbengine/db_engine.h"

namespace lists::testing {

using FakeRow = std::vector<std::optional<std::string>>;

class FakeSnapshot : public db::Snapshot {
 public:
  FakeSnapshot(std::vector<std::string> names, std::vector<FakeRow> rows, bool* closed = nullptr)
      : names_(std::move(names)), rows_(std::move(rows)), closed_(closed) {}
  // The flag lets a test see when the snapshot was released; it has to outlive the snapshot.
  ~FakeSnapshot() override {
    if (closed_) *closed_ = true;
  }
  long RecordCount() const override { return static_cast<long>(rows_.size()); }
  bool EndOfFile() const override { return pos_ >= rows_.size(); }
  void MoveFirst() override { pos_ = 0; }
  void MoveNext() override { ++pos_; }
  int FieldCount() const override { return static_cast<int>(names_.size()); }
  std::string FieldName(int index) const override { return names_.at(static_cast<size_t>(index)); }
  std::optional<std::string> Field(int index) const override {
    // Past the last row, or with an index such as -1, the answer is the same as for a null field.
    // Only the number of names bounds the index, so each row needs a value for every name.
    if (EndOfFile() || index < 0 || index >= FieldCount()) return std::nullopt;
    return rows_[pos_][static_cast<size_t>(index)];
  }
  std::optional<std::string> Field(const std::string& name) const override {
    // With duplicate names the first one wins.
    for (int i = 0; i < FieldCount(); ++i) {
      if (EqualNoCase(names_[static_cast<size_t>(i)], name)) return Field(i);
    }
    return std::nullopt;
  }

 private:
  std::vector<std::string> names_;
  std::vector<FakeRow> rows_;
  size_t pos_ = 0;
  bool* closed_;
};

// Answers OpenSnapshot with the result registered for the exact statement text;
// any other statement fails. Records every statement it is asked for.
class FakeDatabase : public db::Database {
 public:
  void SetResult(const std::string& sql, std::vector<std::string> names, std::vector<FakeRow> rows) {
    results_[sql] = {std::move(names), std::move(rows)};
  }
  std::vector<std::string> statements;

  const std::string& Path() const override { return path_; }
  std::vector<std::string> TableNames() override { return {}; }
  int ColumnCount(const std::string&) override { return -1; }
  int TextColumnWidth(const std::string&, const std::string&) override { return -1; }
  bool Execute(const std::string& sql, db::DbError* error, long*) override {
    // Recorded before the refusal, so a test can see statements that failed.
    statements.push_back(sql);
    if (error) *error = {db::kErrGeneric, "not supported"};
    return false;
  }
  std::unique_ptr<db::Snapshot> OpenSnapshot(const std::string& sql, db::DbError* error) override {
    statements.push_back(sql);
    const auto it = results_.find(sql);
    if (it == results_.end()) {
      if (error) *error = {db::kErrGeneric, "no such query"};
      return nullptr;
    }
    // Passing copies keeps the registered result intact: the same statement can be opened again,
    // each time with its own cursor at the first row.
    return std::make_unique<FakeSnapshot>(it->second.first, it->second.second);
  }
  // Transactions are accepted without effect, and the depth stays 0.
  bool BeginTrans(db::DbError*) override { return true; }
  bool CommitTrans(db::DbError*) override { return true; }
  bool Rollback(db::DbError*) override { return true; }
  int TransactionDepth() const override { return 0; }

 private:
  std::string path_ = "fake.mdb";
  std::map<std::string, std::pair<std::vector<std::string>, std::vector<FakeRow>>> results_;
};

}  // namespace lists::testing
