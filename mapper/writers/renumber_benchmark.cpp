// Renumbering a long Columns list whose rows were all moved: one UPDATE per
// row, so the cost per row must not grow with the list.
#include <benchmark/benchmark.h>

#include <string>

#include "mapper/lists/grid_layouts.h"
#include "mapper/writers/row_writers.h"
#include "mapper/writers/test_repository.h"

namespace {

void BM_RenumberReversedColumns(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  writers::testing::TestRepository repo;
  db::Database& db = repo.db().inner();
  db::DbError error;
  db.BeginTrans(&error);
  for (int key = 1; key <= rows; ++key) {
    db.Execute("INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName) VALUES (" + std::to_string(key) +
                   ", 7, " + std::to_string(key) + ", 'C" + std::to_string(key) + "')",
               &error);
  }
  db.CommitTrans(&error);

  grid::GridModel grid(rows, lists::kListGridCols);
  grid.SetTag("7");
  bool reversed = false;
  for (auto _ : state) {
    // Every row stands where the other order put it, so each one is written.
    state.PauseTiming();
    reversed = !reversed;
    for (int r = 1; r <= rows; ++r) {
      const int key = reversed ? rows + 1 - r : r;
      grid.setCell(r, lists::columns_col::kKey, std::to_string(key));
      grid.setCell(r, lists::columns_col::kSeqNo, std::to_string(reversed ? key : r + rows));
    }
    state.ResumeTiming();
    if (glbl_RenumberColumns(repo.number(), grid, &error) != writers::kDone) {
      state.SkipWithError(error.message.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_RenumberReversedColumns)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
