// The row commands on long Columns lists, each window's view attached:
// deleting blocks of rows, carrying the last row to the top with Move Up and
// closing the window, and dropping a block onto another Columns window. Every
// row costs the same however long the list is: no command walks the grid, the
// view or the table once per row.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QApplication>
#include <QMdiArea>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "mapper/shell/column_moves.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/delete_command.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/tables_window.h"
#include "platform/grid/grid_view.h"

namespace {

// The lists repository with `rows` columns in each of DEPT (11) and ORDERS's
// sibling table ITEMS (13, in Payroll), indexed as the template is.
std::string MakeRepository(const std::string& path, int rows) {
  shelltest::WriteListsRepository(path);
  const std::string n = std::to_string(rows);
  shelltest::ExecSql(path, R"(
    CREATE INDEX Columns_Key ON Columns (Key);
    CREATE INDEX Columns_TableNo_29 ON Columns (TableNo_29);
    CREATE INDEX IndexColumns_ColumnID ON IndexColumns (ColumnID);
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly) VALUES (13, 1, 'ITEMS', 0, 'N');
    UPDATE KeyValues SET KeyValue = 1000000 WHERE TableName = 'Columns';
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )" + n + R"()
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, SQLDataType)
      SELECT 1000 + i, 11, i, 'D' || i, 4 * i, 4, 'C', 'INTEGER' FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )" + n + R"()
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, SQLDataType)
      SELECT 500000 + i, 13, i, 'I' || i, 4 * i, 4, 'C', 'INTEGER' FROM n;
  )");
  return path;
}

// The frame with a fresh copy of the repository open and the Columns windows
// of DEPT and ITEMS shown.
class Session {
 public:
  explicit Session(const std::string& original) {
    const std::string path = f_.dataPath("bench.mdb");
    std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
    // Long loops let window events run, as the program does.
    f_.dialogs().OnProcessEvents([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    f_.dialogs().ChooseFile(path);
    f_.frame().menuItem("mnuOpenDatabase")->trigger();
    QApplication::processEvents();
    auto* catalogs = dynamic_cast<ListWindowBase*>(f_.frame().mdiArea()->activeSubWindow());
    catalogs->Grid()->SetRow(1);
    f_.frame().menuItem("mnuTables")->trigger();
    QApplication::processEvents();
    tables_ = dynamic_cast<TablesWindow*>(f_.frame().mdiArea()->activeSubWindow());
    dept_ = OpenColumns(1);   // DEPT
    items_ = OpenColumns(3);  // ITEMS
  }

  ColumnsWindow* dept() const { return dept_; }
  ColumnsWindow* items() const { return items_; }
  dlg::ScriptedDialogs& dialogs() { return f_.dialogs(); }

 private:
  ColumnsWindow* OpenColumns(int tablesRow) {
    tables_->BringForward();
    QApplication::processEvents();
    tables_->Grid()->SetRow(tablesRow);
    f_.frame().menuItem("mnuColumns")->trigger();
    QApplication::processEvents();
    return dynamic_cast<ColumnsWindow*>(f_.frame().mdiArea()->activeSubWindow());
  }

  shelltest::FrameFixture f_;
  TablesWindow* tables_ = nullptr;
  ColumnsWindow* dept_ = nullptr;
  ColumnsWindow* items_ = nullptr;
};

const std::string& Repository(int rows) {
  static std::map<int, std::string> made;
  static std::filesystem::path folder = std::filesystem::temp_directory_path() / "qmr_row_commands_bench";
  auto found = made.find(rows);
  if (found != made.end()) return found->second;
  std::filesystem::create_directories(folder);
  const std::string path = (folder / ("rows" + std::to_string(rows) + ".mdb")).string();
  return made[rows] = MakeRepository(path, rows);
}

// Deleting the first `block` rows of a 20,000-row Columns list.
void BM_DeleteColumnBlock(benchmark::State& state) {
  const int block = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(Repository(20000));
    session->dept()->BringForward();
    QApplication::processEvents();
    session->dept()->Grid()->SetSelection(1, block);
    session->dialogs().AnswerBox(dlg::Answer::Yes);
    state.ResumeTiming();
    DeleteSelectedListRows();
    QApplication::processEvents();
    state.PauseTiming();
    if (session->dept()->Grid()->MaxRows() != 20000 - block) state.SkipWithError("the rows did not go");
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_DeleteColumnBlock)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Move Up on the last row until it is the first, then the window's close,
// which stores every row's new place.
void BM_MoveLastRowToTopAndClose(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(Repository(rows));
    session->dept()->BringForward();
    QApplication::processEvents();
    session->dept()->Grid()->SetRow(rows);
    state.ResumeTiming();
    for (int i = 1; i < rows; ++i) mnuMoveUp_Click();
    QApplication::processEvents();
    session->dept()->close();
    QApplication::processEvents();
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_MoveLastRowToTopAndClose)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A block of all rows of ITEMS dropped onto DEPT, both lists that long.
void BM_DropColumnBlock(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(Repository(rows));
    grid::GridView* source = session->items()->gridView();
    session->items()->Grid()->SetSelection(1, rows);
    state.ResumeTiming();
    session->dept()->gridView()->events().DragDrop(source, 5, 5);
    QApplication::processEvents();
    state.PauseTiming();
    if (session->dept()->Grid()->MaxRows() != 2 * rows) state.SkipWithError("the rows were not copied");
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DropColumnBlock)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The frame looks for its outside libraries in the program folder.
  setenv("QMR_PROGRAM_DIR", QMR_BENCH_PROGRAM_DIR, 0);
  shelltest::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
