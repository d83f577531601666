// The copybook import on generated copybooks of 1,000, 5,000 and 20,000
// columns (groups, REDEFINES, OCCURS ... DEPENDING ON, names that agree in
// their first 18 characters), as record arrays and expanded:
//   - by replace into a table whose Columns window is shown, through the
//     repository, the 250-column question answered by script;
//   - parsing and laying out the copybook through the parser library;
//   - the counting and import passes alone, into a Columns grid model
//     without a repository or a view.
// The cost per column stays flat as the copybook grows: nothing walks the
// grid or the table once per column.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapper/import/copybook_columns.h"
#include "mapper/import/copybook_import.h"
#include "mapper/import/copybook_layout.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/tables_window.h"

namespace {

namespace fs = std::filesystem;
using copybook::OccursMode;

std::string Line(int level, const std::string& rest) {
  return std::string(level == 1 ? 7 : 7 + level, ' ') + (level < 10 ? "0" : "") + std::to_string(level) + "  " +
         rest + "\n";
}

// Columns one block gives: as record arrays 10 (and 2 marker rows), expanded 16.
int ColumnsPerBlock(OccursMode mode) { return mode == OccursMode::Expand ? 16 : 10; }
// The columns of the generated copybook: whole blocks, at least `columns`.
int Blocks(int columns, OccursMode mode) { return (columns + ColumnsPerBlock(mode) - 1) / ColumnsPerBlock(mode); }

std::string Generate(int columns, OccursMode mode) {
  std::string text = Line(1, "BENCH-RECORD.");
  const int blocks = Blocks(columns, mode);
  for (int b = 1; b <= blocks; ++b) {
    const std::string n = std::to_string(b);
    text += Line(5, "BLOCK-GROUP-NAME-COMMON-" + n + ".");
    text += Line(10, "COUNT-" + n + " PIC S9(4) COMP.");
    text += Line(10, "AMOUNT-FIELD-COLLIDING-" + n + " PIC S9(7)V99 COMP-3.");
    text += Line(10, "TEXT-" + n + " PIC X(10).");
    text += Line(10, "TEXT-R-" + n + " REDEFINES TEXT-" + n + ".");
    text += Line(15, "TEXT-A-" + n + " PIC X(5).");
    text += Line(15, "TEXT-B-" + n + " PIC X(5).");
    text += Line(10, "ITEMS-" + n + " OCCURS 1 TO 3 DEPENDING ON COUNT-" + n + ".");
    text += Line(15, "ITEM-CODE-" + n + " PIC X(2).");
    text += Line(15, "ITEM-QTY-" + n + " PIC 9(3).");
  }
  return text;
}

fs::path Folder() {
  static const fs::path folder = fs::temp_directory_path() / "qmr_copybook_import_bench";
  fs::create_directories(folder);
  return folder;
}

const std::string& CopybookFile(int columns, OccursMode mode) {
  static std::map<std::pair<int, int>, std::string> made;
  std::string& path = made[{columns, static_cast<int>(mode)}];
  if (path.empty()) {
    std::string name = "c";
    name += std::to_string(columns) + "m" + std::to_string(static_cast<int>(mode)) + ".fd";
    path = (Folder() / name).string();
    std::ofstream(path, std::ios::binary) << Generate(columns, mode);
  }
  return path;
}

OccursMode ModeOf(const benchmark::State& state) { return static_cast<OccursMode>(state.range(1)); }

// The frame with the lists repository open (indexed as the template is) and
// DEPT current in the Tables window of Payroll.
class Session {
 public:
  Session() {
    const std::string path = f_.dataPath("bench.mdb");
    shelltest::WriteListsRepository(path);
    shelltest::ExecSql(path, R"(
      CREATE INDEX Columns_Key ON Columns (Key);
      CREATE INDEX Columns_TableNo_29 ON Columns (TableNo_29);
      CREATE INDEX IndexColumns_ColumnID ON IndexColumns (ColumnID);
      CREATE INDEX IndexColumns_TableKey ON IndexColumns (TableKey);
    )");
    f_.dialogs().OnProcessEvents([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    f_.dialogs().ChooseFile(path);
    f_.frame().menuItem("mnuOpenDatabase")->trigger();
    QApplication::processEvents();
    auto* catalogs = dynamic_cast<ListWindowBase*>(f_.frame().mdiArea()->activeSubWindow());
    catalogs->Grid()->SetRow(1);
    f_.frame().menuItem("mnuTables")->trigger();
    QApplication::processEvents();
    tables_ = dynamic_cast<TablesWindow*>(f_.frame().mdiArea()->activeSubWindow());
  }

  // The Tables window active with DEPT current, as the import dialog leaves it.
  void Ready() {
    tables_->BringForward();
    QApplication::processEvents();
    g_ActiveWindow = glbl_WindowIndex(tables_);
    tables_->Grid()->SetRow(1);
    f_.dialogs().AnswerBox(dlg::Answer::No);  // go on past 250 columns
  }

  int Rows() {
    const int slot = glbl_FindListWindow(kKindColumns, 1, 11);
    return slot != 0 ? g_ListWindows[slot]->Grid()->MaxRows() : 0;
  }

 private:
  shelltest::FrameFixture f_;
  TablesWindow* tables_ = nullptr;
};

void BM_ImportByReplace(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const std::string& path = CopybookFile(columns, ModeOf(state));
  Session session;
  for (auto _ : state) {
    state.PauseTiming();
    session.Ready();
    glbl_BeginWait();
    state.ResumeTiming();
    const int result = FD_ImportCopybook(path, -1, -1, "DEPTSEG", 0, "", 0, -1, static_cast<int>(ModeOf(state)));
    QApplication::processEvents();
    state.PauseTiming();
    glbl_EndWait();
    const bool complete = result == -1 && session.Rows() >= columns;
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("the import did not complete");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * columns);
}

// Parsing and laying out, as the import does before its passes.
std::vector<cobparser::FieldRec> ParseAndLayOut(const std::string& path) {
  cobparser::ParserLibrary& library = cobparser::ParserLibrary::program();
  library.Fp_Init();
  std::string name = path;
  int32_t count = 0;
  library.Fp_StartP(name.data(), &count);
  std::vector<cobparser::FieldRec> items(static_cast<size_t>(count));
  for (int n = 1; n <= count; ++n) {
    library.Fp_GetFld(&items[n - 1], static_cast<int16_t>(n), 1);
    library.Fp_CvrtFld(&items[n - 1], 1);
    library.Fp_RetFld(&items[n - 1], static_cast<int16_t>(n), 1);
  }
  std::string error;
  copybook::FD_CalcOffsets(library, count, error);
  for (int n = 1; n <= count; ++n) library.Fp_GetFld(&items[n - 1], static_cast<int16_t>(n), 1);
  return items;
}

void BM_ParseAndLayOut(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const std::string& path = CopybookFile(columns, ModeOf(state));
  for (auto _ : state) benchmark::DoNotOptimize(ParseAndLayOut(path));
  state.SetItemsProcessed(state.iterations() * columns);
}

// Keys from a counter; nothing stored.
class GridOnly : public copybook::ColumnHost {
 public:
  std::string NextKey(db::DbError&) override { return std::to_string(++key_); }
  bool InsertRow(grid::GridModel&, db::DbError&) override { return true; }

 private:
  long long key_ = 0;
};

void BM_PassesIntoAGrid(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const std::vector<cobparser::FieldRec> items = ParseAndLayOut(CopybookFile(columns, ModeOf(state)));
  copybook::ColumnChoices choices;
  choices.occursMode = ModeOf(state);
  copybook::ColumnTarget target;
  target.catalogType = "HSK";
  target.sourceName = "DEPTSEG";
  for (auto _ : state) {
    grid::GridModel grid(0, lists::kListGridCols);
    GridOnly host;
    const copybook::ColumnCount counted = copybook::CountColumns(items, choices);
    const copybook::ImportPassResult pass = copybook::ImportColumns(
        items, cobparser::ParserLibrary::program(), choices, target, counted.columns, grid, host);
    if (pass.created < columns) state.SkipWithError("too few columns");
  }
  state.SetItemsProcessed(state.iterations() * columns);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int mode : {0, 1})
    for (int columns : {1000, 5000, 20000}) b->Args({columns, mode});
  b->ArgNames({"columns", "mode"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ImportByReplace)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_ParseAndLayOut)->Apply(Sizes);
BENCHMARK(BM_PassesIntoAGrid)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  // The frame and the benchmarks load the parser library from the program folder.
  setenv("QMR_PROGRAM_DIR", QMR_BENCH_PROGRAM_DIR, 0);
  shelltest::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
