// The whole fix on a large catalog: 500 servers of several types and
// versions, each with a descriptor of about 200 records, 18 of which the fix
// drops and adds back. The runs with 100 and 400 records per server show how
// the time grows with the records.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "fixup/fixup_run.h"
#include "fixup/mapping_table.h"
#include "fixup/mappings/descriptor_fixture.h"
#include "platform/zel/zel_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace fx = fixup::descriptor::fixture;

constexpr int kServers = 500;

// Swallows the progress text; returning the character or the full length tells the stream that the
// write succeeded, so it does not go into a failed state.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The type changes with every server and the version with every sixth, so all 36 pairs of table
// entries come up in 36 servers. Server 7, for example, takes entry 1 of both tables: ZEL/KOR,
// version 5.
zel::fixture::Server large_server(int i, int records) {
  static const char* const kTypes[] = {"ZEL/KOR", "ZEL/KOR", "ZEL/KOR", "ZEL/KOR", "ORACLE",
                                       "ZEL/CX"};
  static const char* const kVersions[] = {"4.0", "5", "3.1", "4.0.1", "9.0", "4.0"};
  zel::fixture::Server s;
  s.server = "SRV" + std::to_string(10000 + i);
  s.type = kTypes[i % 6];
  s.version = kVersions[(i / 6) % 6];
  fx::Shape shape;
  shape.tail_bytes = 300;
  // The 18 mappings' old records spread among unrelated ones.
  std::size_t next_mapping = 0;
  for (int r = 0; r < records; ++r) {
    // Spreads the mappings evenly, with half a step before the first. For 200 records and 18
    // mappings the places are 5, 16, 27 and so on up to 193.
    const auto mapping_at = [&](std::size_t k) {
      return static_cast<int>(k * records / fixup::kMappings.size() + records / 36);
    };
    // The size test comes first, as next_mapping runs past the table once the last mapping is
    // placed.
    if (next_mapping < fixup::kMappings.size() && r == mapping_at(next_mapping)) {
      fx::Record old;
      old.name = fixup::kMappings[next_mapping].mapping_name;
      old.function_id = fixup::kMappings[next_mapping].function_id;
      old.text = "OLD(:1P)";
      shape.records.push_back(old);
      ++next_mapping;
    } else {
      // Numbers from 200000 up keep these names apart from the mappings' own, and the text length
      // runs from 12 to 20.
      shape.records.push_back(fx::numbered_record(200000 + r, 12 + r % 9));
    }
  }
  const auto bytes = fx::build(shape);
  s.packed_desc.assign(bytes.begin(), bytes.end());
  return s;
}

void BM_FixLargeCatalog(benchmark::State& state) {
  char pattern[] = "/tmp/fixmap_bench.XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path base = pattern;
  const fs::path templ = base / "template";
  const fs::path db = base / "db";
  const fs::path run = base / "run";
  fs::create_directories(templ);
  fs::create_directories(db);
  fs::create_directories(run);
  // The bind file goes into the folder that is made current before the timed runs.
  fs::copy_file(fs::path(std::getenv("QMR_PROGRAM_DIR") ? std::getenv("QMR_PROGRAM_DIR")
                                                         : QMR_BENCH_PROGRAM_DIR) /
                    "KT50317.bnd",
                run / "KT50317.bnd");
  std::vector<zel::fixture::Server> servers;
  const int records = static_cast<int>(state.range(0));
  for (int i = 0; i < kServers; ++i) servers.push_back(large_server(i, records));
  std::vector<zel::fixture::FunctionMapping> rows;
  for (const auto& m : fixup::kMappings) rows.push_back({m.mapping_name});
  std::string error;
  if (!zel::fixture::create_database(templ.string(), "BIGDB", servers, rows, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Points at the working copy, so the template stays as it was created.
  setenv("ZEL_DB_DIR", db.c_str(), 1);
  const fs::path previous = fs::current_path();
  fs::current_path(run);
  NullBuffer null_buffer;
  std::ostream null_out(&null_buffer);

  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration needs an unrepaired catalog, since a second run over the same file would find
    // the old records gone. The copy is kept out of the measured time.
    fs::copy_file(templ / "BIGDB.db", db / "BIGDB.db", fs::copy_options::overwrite_existing);
    state.ResumeTiming();
    const int result = fixup::run_fixup({"kt50317", "BIGDB"}, null_out);
    if (result != 0) state.SkipWithError("the fix failed");
  }
  state.counters["servers"] = kServers;
  state.counters["records"] = kServers * records;

  // The current folder lies inside base, so it is left before base is removed.
  fs::current_path(previous);
  fs::remove_all(base);
}
BENCHMARK(BM_FixLargeCatalog)
    ->ArgName("records_per_server")
    ->Arg(200)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
