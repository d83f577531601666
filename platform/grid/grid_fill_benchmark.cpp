// Row loops over a grid, with and without a view attached: filling after one
// SetMaxRows, appending one row at a time, inserting rows at one place and
// deleting every row one by one. The per_row figure must stay flat as the row
// count grows.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>

#include "platform/grid/grid_model.h"
#include "platform/grid/grid_view.h"

namespace {

constexpr int kCols = 27;
constexpr int kFilledCols = 19;

QApplication& app() {
  static int argc = 1;
  static char name[] = "grid_fill_benchmark";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

// A grid, shown in a view when the benchmark's second argument is 1.
struct Fixture {
  grid::GridModel model{0, kCols};
  std::unique_ptr<grid::GridView> view;
  explicit Fixture(bool withView) {
    if (withView) {
      app();
      view = std::make_unique<grid::GridView>(&model);
      view->resize(800, 600);
      view->show();
    }
  }
  void settle() {
    if (view) QApplication::processEvents();
  }
};

void fillRow(grid::GridModel& g, int row) {
  for (int c = 1; c <= kFilledCols; ++c) g.setCell(row, c, "cell text " + std::to_string(row));
}

void perRow(benchmark::State& state, int rows) {
  state.counters["per_row"] =
      benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FillAfterSetMaxRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Fixture f(state.range(1) != 0);
    f.model.SetMaxRows(rows);
    for (int r = 1; r <= rows; ++r) fillRow(f.model, r);
    f.settle();
  }
  perRow(state, rows);
}

void BM_AppendOneByOne(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Fixture f(state.range(1) != 0);
    for (int r = 1; r <= rows; ++r) {
      f.model.SetMaxRows(f.model.MaxRows() + 1);
      fillRow(f.model, f.model.MaxRows());
    }
    f.settle();
  }
  perRow(state, rows);
}

void BM_InsertAtOnePlace(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Fixture f(state.range(1) != 0);
    f.model.SetMaxRows(2);
    for (int r = 1; r <= rows; ++r) {
      f.model.SetMaxRows(f.model.MaxRows() + 1);
      f.model.SetRow(2);
      f.model.SetAction(grid::kActionInsertRow);
      fillRow(f.model, 2);
    }
    f.settle();
  }
  perRow(state, rows);
}

void BM_DeleteEveryRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Fixture f(state.range(1) != 0);
    f.model.SetMaxRows(rows);
    for (int r = 1; r <= rows; ++r) fillRow(f.model, r);
    f.settle();
    state.ResumeTiming();
    // First selected row to last, as a block delete goes: always at the same place.
    while (f.model.MaxRows() > 0) {
      f.model.SetRow(1);
      f.model.SetAction(grid::kActionDeleteRow);
      f.model.SetMaxRows(f.model.MaxRows() - 1);
    }
    f.settle();
  }
  perRow(state, rows);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int view : {0, 1}) {
    for (int rows : {5000, 20000}) b->Args({rows, view});
  }
  b->ArgNames({"rows", "view"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FillAfterSetMaxRows)->Apply(Sizes);
BENCHMARK(BM_AppendOneByOne)->Apply(Sizes);
BENCHMARK(BM_InsertAtOnePlace)->Apply(Sizes);
BENCHMARK(BM_DeleteEveryRow)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
