// Opening a large repository of the older 6-table form: the first open (engine
// open, acceptance check, upgrade, commit) and every open after it. The
// upgrade's own steps change definitions only and must cost the same on a
// large file as on a small one; the look-up indexes it adds to a file without
// them grow with the file. Files are generated in a scratch folder, removed
// when each benchmark ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "mapper/repository/older_repository.h"
#include "mapper/repository/repository_check.h"
#include "platform/dbengine/db_engine.h"
#include "platform/dbengine/test_support.h"

namespace {

namespace fs = std::filesystem;

// 20 columns per table and 50 tables per catalog, every old column filled.
repo::testing::OlderForm LargeOlderFile(long columns, bool lookupIndexes) {
  repo::testing::OlderForm form = repo::testing::OldInEveryWay();
  form.bulkColumns = static_cast<int>(columns);
  form.bulkTables = form.bulkColumns / 20;
  form.bulkCatalogs = form.bulkTables / 50;
  form.lookupIndexes = lookupIndexes;
  return form;
}

// Open, check (with the upgrade) and close; false with the reason on a failure.
bool OpenAndCheck(const std::string& path, benchmark::State& state) {
  db::DbError error;
  auto database = db::OpenDatabase(path, &error);
  const int result = database ? glbl_CheckRepository(*database) : error.number;
  if (result != 0) state.SkipWithError(("open and check gave " + std::to_string(result)).c_str());
  return result == 0;
}

// The copy's pages reach the disk before the clock runs, so that the commit's
// flush times the upgrade's writes only.
void WriteBack(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

void SetFileCounters(benchmark::State& state, const std::string& path) {
  state.counters["MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

// Each iteration opens a fresh copy of the generated file.
void BM_FirstOpen(benchmark::State& state) {
  db::testing::TempDir dir;
  const std::string pristine = dir.File("older.mdb");
  const std::string path = dir.File("open.mdb");
  repo::testing::WriteOlderRepository(pristine, LargeOlderFile(state.range(0), state.range(1) != 0));
  SetFileCounters(state, pristine);
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(pristine, path, fs::copy_options::overwrite_existing);
    WriteBack(path);
    state.ResumeTiming();
    if (!OpenAndCheck(path, state)) break;
  }
}

void BM_SecondOpen(benchmark::State& state) {
  db::testing::TempDir dir;
  const std::string path = dir.File("older.mdb");
  repo::testing::WriteOlderRepository(path, LargeOlderFile(state.range(0), false));
  if (!OpenAndCheck(path, state)) return;
  SetFileCounters(state, path);
  for (auto _ : state) {
    if (!OpenAndCheck(path, state)) break;
  }
}

// Arguments: columns; whether the file has the look-up indexes already (then
// the first open runs the upgrade's own steps only).
BENCHMARK(BM_FirstOpen)
    ->ArgNames({"columns", "lookups"})
    ->Args({0, 1})
    ->Args({250000, 1})
    ->Args({1000000, 1})
    ->Args({250000, 0})
    ->Args({1000000, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondOpen)
    ->ArgNames({"columns"})
    ->Arg(250000)
    ->Arg(1000000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
