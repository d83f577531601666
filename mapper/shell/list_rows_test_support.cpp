/*
 * Helpers for tests that work the list windows through the real main frame: they trigger its menu
 * items, let the event loop run and pick up the window that results. Others turn a short token
 * notation into rows of the Columns table and read a grid back as similar tokens, so a test can
 * compare record arrays as short lists. The rest query an open repository or wrap its database to
 * record statements.
 */
#include "mapper/shell/list_rows_test_support.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <map>
#include <memory>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/writers/test_repository.h"
#include "platform/grid/grid_model.h"

namespace shelltest {

void OpenListsTest::OpenListsRepository(const std::string& moreSql) {
  const std::string path = f_.dataPath("payroll.mdb");
  WriteListsRepository(path);
  // The extra statements run before the frame opens the file, so its windows load the finished
  // data.
  if (!moreSql.empty()) ExecSql(path, moreSql);
  OpenRepositoryFile(path);
}

void OpenListsTest::OpenRepositoryFile(const std::string& path) {
  // The file choice is queued first, because the menu command asks for it while it runs.
  dialogs_.ChooseFile(path);
  frame_.menuItem("mnuOpenDatabase")->trigger();
  QApplication::processEvents();
}

DataCatalogsWindow* OpenListsTest::Catalogs(int i) {
  std::vector<DataCatalogsWindow*> windows;
  for (QMdiSubWindow* w : frame_.mdiArea()->subWindowList(QMdiArea::CreationOrder))
    if (auto* catalogs = dynamic_cast<DataCatalogsWindow*>(w)) windows.push_back(catalogs);
  // Counts from 0 among the Data Catalogs windows alone, in creation order; at() throws when there
  // are too few.
  return windows.at(static_cast<size_t>(i));
}

void OpenListsTest::Activate(ListWindowBase* w) {
  w->BringForward();
  QApplication::processEvents();
  // The menu commands act on g_ActiveWindow, so activation must have reached the registry. A
  // failure ends this helper but not its caller.
  ASSERT_EQ(g_ActiveWindow, glbl_WindowIndex(w));
}

TablesWindow* OpenListsTest::ListTablesOf(int catalogRow, int catalogsWindow) {
  Activate(Catalogs(catalogsWindow));
  // Set before the trigger, as the command opens the list for the current row.
  Catalogs(catalogsWindow)->Grid()->SetRow(catalogRow);
  frame_.menuItem("mnuTables")->trigger();
  QApplication::processEvents();
  // Null when the command left some other kind of window active.
  return dynamic_cast<TablesWindow*>(frame_.mdiArea()->activeSubWindow());
}

ListWindowBase* OpenListsTest::ListOwnersOf(ListWindowBase* catalogsOrTables) {
  Activate(catalogsOrTables);
  frame_.menuItem("mnuOwners")->trigger();
  QApplication::processEvents();
  return Active();
}

// Writes one INSERT per token, with keys counting up from firstKey. A token is a name, then
// optionally @offset, then #name of another token; "[" starts an array and "]" ends it. With
// firstKey 10, the tokens N@0, [@4#N, A@4 and ] get keys 10 to 13: the start row has offset 4,
// rule '2' and reference 10, and the end row refers to 11.
std::string ColumnRowsSql(long tableNo, long firstKey, const std::vector<std::string>& tokens) {
  std::map<std::string, long> keyOfName;
  // All names are collected first, so a # may point forwards. A repeated name keeps its last key.
  for (size_t i = 0; i < tokens.size(); ++i) keyOfName[tokens[i].substr(0, tokens[i].find('@'))] = firstKey + static_cast<long>(i);
  std::string sql;
  std::vector<long> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    const long key = firstKey + static_cast<long>(i);
    const size_t at = token.find('@');
    const size_t hash = token.find('#');
    std::string name = token.substr(0, at);
    // For [@4#N the @ is at 1 and the # at 3, so one character, "4", is taken.
    std::string offset = at == std::string::npos ? "NULL" : token.substr(at + 1, hash == std::string::npos ? std::string::npos : hash - at - 1);
    std::string native = "'C'", rule = "NULL", reference = "NULL";
    if (name == "[") {
      name = "-- Record Array (5) --";
      native = "'!s'";
      rule = hash == std::string::npos ? "'1'" : "'2'";
      // An unknown name throws here instead of producing a wrong row.
      if (hash != std::string::npos) reference = std::to_string(keyOfName.at(token.substr(hash + 1)));
      open.push_back(key);
    } else if (name == "]") {
      name = "-- End of Array --";
      native = "'!e'";
      offset = "NULL";
      // The last array opened is the first closed, which pairs nested markers; an end without a
      // start keeps a NULL reference.
      if (!open.empty()) {
        reference = std::to_string(open.back());
        open.pop_back();
      }
    }
    sql += "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, "
           "WithConversion, OccursDependCol, SQLDataType) VALUES (" +
           std::to_string(key) + ", " + std::to_string(tableNo) + ", " + std::to_string(i + 1) + ", '" + name +
           "', " + offset + ", 4, " + native + ", " + rule + ", " + reference + ", 'INTEGER');\n";
  }
  return sql;
}

std::vector<std::string> RowTokens(const grid::GridModel& grid) {
  std::vector<std::string> out;
  for (int r = 1; r <= grid.MaxRows(); ++r) {
    // Markers are tested first, since their rows carry marker text as the column name. Offsets and
    // references are not read back.
    if (lists::IsStartMarkerRow(grid, r)) {
      out.push_back("[");
    } else if (lists::IsEndMarkerRow(grid, r)) {
      out.push_back("]");
    } else {
      out.push_back(grid.cell(r, lists::columns_col::kColumnName));
    }
  }
  return out;
}

std::vector<std::string> GridColumn(const grid::GridModel& grid, int col) {
  std::vector<std::string> out;
  // Starts at 1 to leave out the heading row.
  for (int r = 1; r <= grid.MaxRows(); ++r) out.push_back(grid.cell(r, col));
  return out;
}

std::vector<std::string> QueryRows(int repository, const std::string& sql) {
  db::Database* database = repo::RepositoryDatabase(repository);
  // An ASSERT cannot be used in a function that returns a value, so the failure is noted and an
  // empty result returned.
  EXPECT_NE(database, nullptr);
  return database != nullptr ? writers::testing::QueryRows(*database, sql) : std::vector<std::string>{};
}

writers::testing::RecordingDatabase& RecordStatements(int repository) {
  std::unique_ptr<db::Database>& slot = g_Databases.at(static_cast<size_t>(repository));
  // A database already wrapped is returned as it is, so repeated calls share one recorder.
  if (auto* recording = dynamic_cast<writers::testing::RecordingDatabase*>(slot.get())) return *recording;
  auto recording = std::make_unique<writers::testing::RecordingDatabase>(std::move(slot));
  // Taken before the move, which hands over ownership but leaves the object where it is; the
  // reference lasts as long as the slot keeps it.
  writers::testing::RecordingDatabase& result = *recording;
  slot = std::move(recording);
  return result;
}

}  // namespace shelltest
