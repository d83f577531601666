// The script of a catalog of 200 tables x 500 columns (record arrays, remarks,
// one index per table) generated from a repository file, against only reading
// the same rows from SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "mapper/generate/db_use_source.h"
#include "mapper/generate/repo_fixture.h"
#include "mapper/generate/use_script.h"
#include "mapper/lists/list_queries.h"

namespace {

// Four benchmarks run on one generated repository: plain SQLite reads, reads through the engine's
// snapshots, the whole generation, and generation from grids already in memory. Setting the times
// side by side separates the cost of SQLite, of the engine's layer above it and of building the
// script. They share the file that RepositoryPath makes on its first call, and each counts tables
// times columns as its items, so their rates can be compared directly. The catalog key 1 in the
// table queries has to match the "1" in the UseCatalog values, or the benchmarks would not cover
// the same rows.
constexpr int kTables = 200;
constexpr int kColumnsPerTable = 500;

// The generated repository, made once for the run.
const std::string& RepositoryPath() {
  // A local static is initialized on the first call, so the lambda builds the file once. Every
  // benchmark calls this function before its timed loop, which keeps the building out of the
  // measured time.
  static const std::string path = [] {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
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

// Adds up lengths and never fails, so the generation benchmarks hold no cost of storing or writing
// the script.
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
  // The field count is known once the statement is prepared, before the first step.
  const int fields = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    for (int i = 0; i < fields; ++i) {
      // The text is asked for before its length: the call converts a number to text first, and the
      // length then belongs to that text. A NULL field gives a null pointer and adds nothing.
      const unsigned char* text = sqlite3_column_text(stmt, i);
      if (text) bytes += sqlite3_column_bytes(stmt, i);
    }
  sqlite3_finalize(stmt);
  return bytes;
}

// Opens and closes the file inside the loop because BM_GenerateScript does so too. One iteration
// runs 1 + 3 * 200 = 601 queries, each prepared anew.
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
    // Without this use of the sum the compiler could drop work whose result nobody reads.
    benchmark::DoNotOptimize(bytes);
  }
  // Each iteration counts as 200 * 500 = 100000 columns.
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
    // Overwritten in each iteration, so the counter shows the size of one script and not the sum
    // of all.
    scriptBytes = out.size;
  }
  state.counters["script_bytes"] = static_cast<double>(scriptBytes);
  state.SetItemsProcessed(state.iterations() * kTables * kColumnsPerTable);
}
BENCHMARK(BM_GenerateScript)->Unit(benchmark::kMillisecond);

// The same rows read through the database engine's snapshots, every field taken.
void BM_ReadRowsThroughEngine(benchmark::State& state) {
  const std::string& path = RepositoryPath();
  // A field without a value counts as zero bytes, as in ReadRows, so both benchmarks add up the
  // same kind of total.
  auto read = [](db::Database& database, const std::string& sql) {
    db::DbError error;
    std::unique_ptr<db::Snapshot> rs = database.OpenSnapshot(sql, &error);
    if (!rs) std::abort();
    long long bytes = 0;
    const int fields = rs->FieldCount();
    for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext())
      for (int i = 0; i < fields; ++i) bytes += static_cast<long long>(rs->Field(i).value_or("").size());
    return bytes;
  };
  for (auto _ : state) {
    db::DbError error;
    std::unique_ptr<db::Database> database = db::OpenDatabase(path, &error);
    if (!database) std::abort();
    long long bytes = read(*database, lists::TablesQuery(1));
    for (int t = 1; t <= kTables; ++t) {
      bytes += read(*database, lists::ColumnsQuery(t));
      bytes += read(*database, lists::IndexesQuery(t));
      bytes += read(*database, IndexMembersQuery(t));
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kTables * kColumnsPerTable);
}
BENCHMARK(BM_ReadRowsThroughEngine)->Unit(benchmark::kMillisecond);

// Lends grids read once, so that only the script is made in the loop.
class PreparedSource : public UseSource {
 public:
  // Walks the grids in the order of their keys: column 2 of a table row is the key for its columns
  // and indexes, and column 2 of an index row is the key for its members. The source passed in is
  // used here and not kept.
  explicit PreparedSource(UseSource& from) {
    SourceError error;
    tables_ = from.Tables("1", &error);
    for (int row = 1; row <= tables_->MaxRows(); ++row) {
      const std::string& no = tables_->cell(row, 2);
      columns_[no] = from.Columns(no, &error);
      indexes_[no] = from.Indexes(no, &error);
      for (int i = 1; i <= indexes_[no]->MaxRows(); ++i) {
        const std::string& key = indexes_[no]->cell(i, 2);
        from.IndexMembers(key, &members_[key], &error);
      }
    }
  }
  GridRef Tables(const std::string&, SourceError*) override { return tables_; }
  GridRef Columns(const std::string& no, SourceError*) override { return columns_[no]; }
  GridRef Indexes(const std::string& no, SourceError*) override { return indexes_[no]; }
  GridRef Sets(const std::string& no, SourceError*) override { return sets_; }
  bool IndexMembers(const std::string& key, std::vector<std::string>* ids, SourceError*) override {
    *ids = members_[key];
    return true;
  }

 private:
  GridRef tables_, sets_;
  std::map<std::string, GridRef> columns_, indexes_;
  std::map<std::string, std::vector<std::string>> members_;
};

// The generator's own share: the script from grids already filled.
void BM_GenerateFromFilledGrids(benchmark::State& state) {
  db::DbError error;
  std::unique_ptr<db::Database> database = db::OpenDatabase(RepositoryPath(), &error);
  if (!database) std::abort();
  DbUseSource reader(*database, [](long long) { return std::string(); });
  // Filled before the loop, so the database is not read while the time is taken.
  PreparedSource source(reader);
  for (auto _ : state) {
    CountingOutput out;
    UseRunError runError;
    if (!glbl_GenerateUseScript(UseCatalog{"HSK", "1", "Generated catalog"}, source, out, UseRunHooks{},
                                &runError))
      std::abort();
    benchmark::DoNotOptimize(out.size);
  }
  state.SetItemsProcessed(state.iterations() * kTables * kColumnsPerTable);
}
BENCHMARK(BM_GenerateFromFilledGrids)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
