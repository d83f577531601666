#pragma once
// What the tests of the row commands share: the frame with a repository open
// and its list windows, and Columns rows written in a short notation, each
// token one row in SeqNo order:
//   "NAME" or "NAME@12"   a column (offset 12)
//   "[@40"                a start marker of an array at offset 40 (rule "1")
//   "[@40#CNT"            the same with rule "2", its count column the row named CNT
//   "]"                   the end marker of the innermost open array
// Keys are firstKey, firstKey + 1, ...; an end marker names its start marker.
#include <QApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "mapper/shell/data_catalogs_window.h"
#include "mapper/shell/indexes_window.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/tables_window.h"

namespace grid {
class GridModel;
}
namespace writers::testing {
class RecordingDatabase;
}

namespace shelltest {

// The frame with the lists repository (WriteListsRepository) open as
// repository 1, after more statements ran on the file.
class OpenListsTest : public testing::Test {
 protected:
  void OpenListsRepository(const std::string& moreSql = "");
  // Opens another repository file as the next repository.
  void OpenRepositoryFile(const std::string& path);

  DataCatalogsWindow* Catalogs(int i = 0);
  // Activates a window as the user does by clicking it.
  void Activate(ListWindowBase* w);
  TablesWindow* ListTablesOf(int catalogRow, int catalogsWindow = 0);
  // Lists Columns or Indexes of a row of the Tables window (an open list is
  // found, not activated).
  template <typename W>
  W* ListFromTables(TablesWindow* tables, int row, const char* item) {
    Activate(tables);
    tables->Grid()->SetRow(row);
    frame_.menuItem(item)->trigger();
    QApplication::processEvents();
    const int kind = std::is_same_v<W, IndexesWindow> ? kKindIndexes : kKindColumns;
    const int slot = glbl_FindListWindow(kind, glbl_GetWindowRepository(tables),
                                         std::stol(tables->Grid()->cell(row, 2)));
    return slot != 0 ? dynamic_cast<W*>(g_ListWindows[slot]) : nullptr;
  }
  ListWindowBase* ListOwnersOf(ListWindowBase* catalogsOrTables);
  ListWindowBase* Active() { return dynamic_cast<ListWindowBase*>(frame_.mdiArea()->activeSubWindow()); }

  FrameFixture f_;
  MainFrame& frame_ = f_.frame();
  dlg::ScriptedDialogs& dialogs_ = f_.dialogs();
};

std::string ColumnRowsSql(long tableNo, long firstKey, const std::vector<std::string>& tokens);

// The rows of a Columns grid in the same notation, without offsets: names,
// "[" for start markers and "]" for end markers.
std::vector<std::string> RowTokens(const grid::GridModel& grid);
// The cells of one column of every data row.
std::vector<std::string> GridColumn(const grid::GridModel& grid, int col);

// The rows of a query on an open repository, each row's fields joined by "|"
// (NULL as "<null>").
std::vector<std::string> QueryRows(int repository, const std::string& sql);

// Wraps the open repository's database so that its statements are recorded
// and can be refused; the wrapper stays until the repository closes.
writers::testing::RecordingDatabase& RecordStatements(int repository);

}  // namespace shelltest
