// Filling a Columns grid of 20,000 rows and a Tables grid of 5,000 rows from a
// generated repository file of the current form: the list query through the database engine plus
// the grid filler, and the filler alone from an in-memory result. Reported as
// time per row ("per_row").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "mapper/lists/fake_snapshot.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/repository_schema.h"
#include "platform/dbengine/db_engine.h"

namespace {

constexpr int kColumnRows = 20000;
constexpr int kTableRows = 5000;
constexpr int kOwners = 50;
constexpr long long kCatalog = 1;
constexpr long long kTable = 1;

// Throws on a failed statement, so a partly filled repository is not measured.
void exec(db::Database& database, const std::string& sql) {
  db::DbError error;
  if (!database.Execute(sql, &error)) throw std::runtime_error(error.message + " in " + sql);
}

// Names that do not arrive in key order, so the ORDER BY has work to do.
std::string scrambledName(const char* prefix, int i) {
  // Unsigned multiplication wraps at 32 bits, which scatters neighbouring numbers: 1, 2 and 3 give
  // COL427799_1, COL901187_2 and COL328983_3. The number at the end keeps names unique even where
  // two remainders meet.
  const unsigned h = static_cast<unsigned>(i) * 2654435761u;
  return std::string(prefix) + std::to_string(h % 1000003u) + "_" + std::to_string(i);
}

// A repository file of the current form, written through the engine.
std::string generateRepository() {
  // The process ID keeps concurrent runs apart; a file left under the same name is removed before
  // the new one is created.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("lists_fill_benchmark_" + std::to_string(::getpid()) + ".mdb");
  std::filesystem::remove(path);
  db::DbError error;
  auto database = db::CreateDatabase(path.string(), &error);
  if (!database) throw std::runtime_error("cannot create " + path.string() + ": " + error.message);
  for (const db::TableDef& table : repo::CurrentFormTables()) {
    if (!database->CreateTable(table, &error)) throw std::runtime_error(table.name + ": " + error.message);
  }
  // All 25,050 inserts share one transaction instead of each having its own.
  database->BeginTrans(&error);
  for (int i = 1; i <= kOwners; ++i) {
    exec(*database, "INSERT INTO Owner VALUES (" + std::to_string(i) + ", '10:00:00 AM', 'OWNER" + std::to_string(i) +
                        "', 'remarks', '01/02/2003', '10:00:00 AM', '01/02/2003')");
  }
  for (int i = 1; i <= kTableRows; ++i) {
    // The remainder by 51 gives owner IDs 0 to 50. Table 51 gets 0, an ID with no Owner row, so 98
    // of the 5,000 tables take the filler's path without an owner name.
    exec(*database,
         "INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, VersionNo, DDDSName, NameType, TableRemarks, RefOnly)"
         " VALUES (" + std::to_string(i) + ", " + std::to_string(kCatalog) + ", '" + scrambledName("TABLE", i) +
             "', " + std::to_string(i % (kOwners + 1)) + ", 1, 'DSN.FILE', 'DS', 'a table of the benchmark', 'N')");
  }
  for (int i = 1; i <= kColumnRows; ++i) {
    // SeqNo runs against the insertion order: the first row gets 20000, the last gets 1.
    exec(*database,
         "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, SQLDataType,"
         " WithConversion, Remarks) VALUES (" + std::to_string(i) + ", " + std::to_string(kTable) + ", " +
             std::to_string(kColumnRows + 1 - i) + ", '" + scrambledName("COL", i) + "', " + std::to_string(i * 4) +
             ", 4, 'F', 'INTEGER', 'N', 'a column of the benchmark')");
  }
  if (!database->CommitTrans(&error)) throw std::runtime_error("commit: " + error.message);
  return path.string();
}

// Owns the generated file and an open database on it. The path is initialised first, by generating
// the file; the constructor body then opens that file and loads the owner names.
struct Repository {
  std::string path;
  std::unique_ptr<db::Database> database;
  std::unordered_map<long long, std::string> owners;  // the owner cache's role
  Repository() : path(generateRepository()) {
    db::DbError error;
    database = db::OpenDatabase(path, &error);
    if (!database) throw std::runtime_error("open: " + error.message);
    auto rs = database->OpenSnapshot(lists::OwnersQuery(), &error);
    for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext()) {
      owners[std::stoll(rs->Text("OwnerID"))] = rs->Text("OwnerName");
    }
  }
  ~Repository() {
    // The database is let go before its file is removed.
    database.reset();
    std::filesystem::remove(path);
  }
  // The returned function refers to this object, so it must not outlive it. An unknown ID gives an
  // empty name.
  lists::OwnerLookup lookup() const {
    return [this](long long id) {
      const auto it = owners.find(id);
      return it == owners.end() ? std::string() : it->second;
    };
  }
};

Repository& repository() {
  // Built on the first call and shared by the benchmarks; its destructor removes the file at
  // program exit.
  static Repository r;
  return r;
}

// The rate counter multiplies the rows by the iterations and divides by the time; kInvert turns
// that into time per row. A pass of 10 ms over 20,000 rows is 2,000,000 rows a second, reported as
// 0.5 microseconds.
void perRow(benchmark::State& state, int rows) {
  state.counters["rows"] = rows;
  state.counters["per_row"] =
      benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Throws rather than returning null, which the fillers would quietly show as an empty grid.
std::unique_ptr<db::Snapshot> query(const std::string& sql) {
  db::DbError error;
  auto rs = repository().database->OpenSnapshot(sql, &error);
  if (!rs) throw std::runtime_error(error.message);
  return rs;
}

// A copy of a result in memory, to time the filler without the engine.
std::unique_ptr<db::Snapshot> inMemory(const std::string& sql) {
  // Fields are copied as optionals, so nulls reach the filler as nulls, just as they do from the
  // engine.
  auto rs = query(sql);
  std::vector<std::string> names;
  for (int i = 0; i < rs->FieldCount(); ++i) names.push_back(rs->FieldName(i));
  std::vector<lists::testing::FakeRow> rows;
  for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext()) {
    lists::testing::FakeRow row;
    for (int i = 0; i < rs->FieldCount(); ++i) row.push_back(rs->Field(i));
    rows.push_back(std::move(row));
  }
  return std::make_unique<lists::testing::FakeSnapshot>(names, rows);
}

void BM_ColumnsGrid_QueryAndFill(benchmark::State& state) {
  repository();  // generated before the clock runs
  for (auto _ : state) {
    grid::GridModel g(0, lists::kListGridCols);
    lists::glbl_FillColumnsGrid(g, query(lists::ColumnsQuery(kTable)));
    // A short fill would look fast, so a wrong row count is reported as an error instead of a
    // time.
    if (g.MaxRows() != kColumnRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(g.cell(kColumnRows, 1));
  }
  perRow(state, kColumnRows);
}

void BM_TablesGrid_QueryAndFill(benchmark::State& state) {
  // Fetching the lookup here also generates the repository before the loop starts timing.
  const lists::OwnerLookup owners = repository().lookup();
  for (auto _ : state) {
    grid::GridModel g(0, lists::kListGridCols);
    lists::glbl_FillTablesGrid(g, query(lists::TablesQuery(kCatalog)), owners);
    if (g.MaxRows() != kTableRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(g.cell(kTableRows, 3));
  }
  perRow(state, kTableRows);
}

void BM_ColumnsGrid_FillOnly(benchmark::State& state) {
  for (auto _ : state) {
    // The filler consumes its snapshot, so each iteration needs a new one; the query, the copying
    // and the empty grid are kept off the clock. Growing the grid to its rows happens inside the
    // filler and is timed.
    state.PauseTiming();
    auto rs = inMemory(lists::ColumnsQuery(kTable));
    grid::GridModel g(0, lists::kListGridCols);
    state.ResumeTiming();
    lists::glbl_FillColumnsGrid(g, std::move(rs));
    benchmark::DoNotOptimize(g.cell(kColumnRows, 1));
  }
  perRow(state, kColumnRows);
}

// The owner lookups run inside the filler, so their cost is part of the time per row.
void BM_TablesGrid_FillOnly(benchmark::State& state) {
  const lists::OwnerLookup owners = repository().lookup();
  for (auto _ : state) {
    state.PauseTiming();
    auto rs = inMemory(lists::TablesQuery(kCatalog));
    grid::GridModel g(0, lists::kListGridCols);
    state.ResumeTiming();
    lists::glbl_FillTablesGrid(g, std::move(rs), owners);
    benchmark::DoNotOptimize(g.cell(kTableRows, 3));
  }
  perRow(state, kTableRows);
}

BENCHMARK(BM_ColumnsGrid_QueryAndFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesGrid_QueryAndFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnsGrid_FillOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesGrid_FillOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
