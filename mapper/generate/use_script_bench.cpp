// The script of a catalog of 200 tables x 500 columns (record arrays, remarks,
// one index per table) generated from a repository file, against only reading
// the same rows from SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mapper/generate/db_use_source.h"
#include "mapper/generate/repo_fixture.h"
#include "mapper/generate/use_script.h"
#include "mapper/lists/list_queries.h"

namespace {

constexpr int kTables = 200;
constexpr int kColumnsPerTable = 500;

// The generated repository, made once for the run.
const std::string& RepositoryPath() {
  static const std::string path = [] {
    char folder[] = "/tmp/qmr-use-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    std::string file = std::string(folder) + "/big.mdb";
    std::string why;
    if (!MakeUseRepository(file, "", &why) || !FillGeneratedCatalog(file, kTables, kColumnsPerTable, &why)) {
      std::fprintf(stderr, "cannot build the repository: %s\n", why.c_str());
      std::abort();
    }
    std::atexit([] {
      const std::string& p = RepositoryPath();
      std::remove(p.c_str());
      rmdir(p.substr(0, p.rfind('/')).c_str());
    });
    return file;
  }();
  return path;
}

class CountingOutput : public UseOutput {
 public:
  bool Write(std::string_view bytes, std::string*) override {
    size += bytes.size();
    return true;
  }
  std::size_t size = 0;
};

// Reads every field of the rows the script is made of, through plain SQLite.
long long ReadRows(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) std::abort();
  long long bytes = 0;
  const int fields = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    for (int i = 0; i < fields; ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      if (text) bytes += sqlite3_column_bytes(stmt, i);
    }
  sqlite3_finalize(stmt);
  return bytes;
}

void BM_ReadRowsOnly(benchmark::State& state) {
  const std::string& path = RepositoryPath();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    long long bytes = ReadRows(db, lists::TablesQuery(1));
    for (int t = 1; t <= kTables; ++t) {
      bytes += ReadRows(db, lists::ColumnsQuery(t));
      bytes += ReadRows(db, lists::IndexesQuery(t));
      bytes += ReadRows(db, IndexMembersQuery(t));
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kTables * kColumnsPerTable);
}
BENCHMARK(BM_ReadRowsOnly)->Unit(benchmark::kMillisecond);

void BM_GenerateScript(benchmark::State& state) {
  const std::string& path = RepositoryPath();
  std::size_t scriptBytes = 0;
  for (auto _ : state) {
    db::DbError error;
    std::unique_ptr<db::Database> database = db::OpenDatabase(path, &error);
    if (!database) std::abort();
    DbUseSource source(*database, [](long long) { return std::string(); });
    CountingOutput out;
    UseRunError runError;
    if (!glbl_GenerateUseScript(UseCatalog{"HSK", "1", "Generated catalog"}, source, out, UseRunHooks{},
                                &runError))
      std::abort();
    scriptBytes = out.size;
  }
  state.counters["script_bytes"] = static_cast<double>(scriptBytes);
  state.SetItemsProcessed(state.iterations() * kTables * kColumnsPerTable);
}
BENCHMARK(BM_GenerateScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
