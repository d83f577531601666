/*
 * Builds a scratch repository file, opens it and registers it under a free number, wrapped in a
 * recorder. Code that finds the database by that number runs through the recorder, while Seed,
 * Rows, Value and Count use the inner database and leave the statement list untouched.
 */
#include "mapper/writers/test_repository.h"

#include <gtest/gtest.h>

#include "mapper/repository/open_repositories.h"
#include "mapper/repository/test_fixtures.h"

namespace writers::testing {

bool RecordingDatabase::Execute(const std::string& sql, db::DbError* error, long* rowsAffected) {
  // Recorded before the refusal check, so a refused statement still shows that the caller tried to
  // run it.
  statements_.push_back(sql);
  if (!refused_.empty() && sql.find(refused_) != std::string::npos) {
    if (error) *error = {db::kErrGeneric, "refused for the test: " + sql};
    return false;
  }
  return inner_->Execute(sql, error, rowsAffected);
}

TestRepository::TestRepository() {
  const std::string path = dir_.File("repo.mdb");
  repo::testing::BuildRepositoryFile(path, repo::testing::EightTableForm());
  db::DbError error;
  auto opened = db::OpenDatabase(path, &error);
  EXPECT_TRUE(opened) << error.message;
  if (!opened) return;
  auto recording = std::make_unique<RecordingDatabase>(std::move(opened));
  // Taken before the move below hands the recorder over. db_ only borrows it and must not be used
  // after CloseRepository.
  db_ = recording.get();
  number_ = repo::ChooseFreeSlot();
  repo::RegisterRepository(number_, std::move(recording), path);
}

TestRepository::~TestRepository() {
  // The number is still 0 when the file could not be opened; nothing was registered then, so there
  // is nothing to close.
  if (number_) repo::CloseRepository(number_);
}

void TestRepository::Seed(const std::string& sql) {
  db::DbError error;
  EXPECT_TRUE(db_->inner().Execute(sql, &error)) << sql << ": " << error.message;
}

std::vector<std::string> QueryRows(db::Database& database, const std::string& sql) {
  db::DbError error;
  auto rs = database.OpenSnapshot(sql, &error);
  EXPECT_TRUE(rs) << sql << ": " << error.message;
  std::vector<std::string> rows;
  if (!rs) return rows;
  for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext()) {
    std::string row;
    for (int f = 0; f < rs->FieldCount(); ++f) {
      if (f) row += "|";
      row += rs->Field(f).value_or("<null>");
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> TestRepository::Rows(const std::string& sql) { return QueryRows(db_->inner(), sql); }

std::string TestRepository::Value(const std::string& sql) {
  const auto rows = Rows(sql);
  return rows.empty() ? "<no row>" : rows.front();
}

long long TestRepository::Count(const std::string& table) {
  return std::stoll(Value("SELECT COUNT(*) FROM " + table));
}

std::tm StampMoment(int year, int month, int day, int hour, int minute, int second) {
  return repo::testing::Moment(year, month, day, hour, minute, second);
}

}  // namespace writers::testing
