#pragma once
// Repository files for tests, built table by table so that a test can leave
// out tables, counter rows or columns.
#include <ctime>
#include <set>
#include <string>

namespace repo::testing {

struct FileForm {
  std::set<std::string> tables;        // which of the eight tables to create
  std::set<std::string> counterRows;   // which KeyValues rows to insert (at 0)
  std::set<std::string> dropColumns;   // "Table.Column" left out of a table
};

FileForm EightTableForm();
FileForm SixTableForm();

// Creates path in the given form; fails the test on an error.
void BuildRepositoryFile(const std::string& path, const FileForm& form);

// Runs statements on a file with plain SQLite (fails the test on an error).
void RunSql(const std::string& path, const std::string& script);

// A local date and time, as the clock gives it, for stamps made in tests.
std::tm Moment(int year, int month, int day, int hour, int minute, int second);

}  // namespace repo::testing
