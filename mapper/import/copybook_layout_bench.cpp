// FD_CalcOffsets through the parser library on generated copybooks, beside
// parsing the same copybook: flat under one record, deeply nested, and loose
// items without a record. Sizes 10,000 and 30,000 items show the growth.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mapper/import/copybook_layout.h"

namespace {

namespace fs = std::filesystem;

enum Shape { kFlat, kNested, kLoose };

std::string line(int level, const std::string& rest) {
  return std::string(7 + (level > 1 ? 4 : 0), ' ') + (level < 10 ? "0" : "") + std::to_string(level) + "  " + rest +
         "\n";
}

// Elementary items of several usages, some SYNCHRONIZED, some repeated.
std::string elementary(int level, int n) {
  const std::string name = "F-" + std::to_string(n);
  switch (n % 5) {
    case 0: return line(level, name + " PIC X(7).");
    case 1: return line(level, name + " PIC S9(9) COMP SYNC.");
    case 2: return line(level, name + " PIC S9(5)V99 COMP-3.");
    case 3: return line(level, name + " COMP-2 SYNC.");
    default: return line(level, name + " PIC X(2) OCCURS 3.");
  }
}

std::string generate(Shape shape, int items) {
  std::string text;
  int n = 0;
  if (shape == kFlat) {
    text += line(1, "FLAT-RECORD.");
    while (++n < items) text += elementary(5, n);
  } else if (shape == kLoose) {
    while (n < items) text += elementary(5, n++);
  } else {
    // Chains of groups 47 levels deep under the record, each ending in an
    // item at level 49 and followed by one at level 02.
    text += line(1, "NESTED-RECORD.");
    ++n;
    while (n + 49 <= items) {
      for (int level = 2; level < 49; ++level, ++n)
        text += line(level, "G-" + std::to_string(n) + (level % 7 == 0 ? " OCCURS 2." : "."));
      text += elementary(49, n++);
      text += elementary(2, n++);
    }
    while (n < items) text += elementary(2, n++);
  }
  return text;
}

class Copybook {
 public:
  Copybook(Shape shape, int items) : library_(QMR_BENCH_PROGRAM_DIR) {
    path_ = (fs::temp_directory_path() / ("copybook_bench_" + std::to_string(::getpid()) + ".fd")).string();
    std::ofstream(path_, std::ios::binary) << generate(shape, items);
    if (library_.Fp_Init() != 0) throw std::runtime_error("Fp_Init failed");
  }
  ~Copybook() { fs::remove(path_); }

  int32_t parse() {
    int32_t count = 0;
    if (library_.Fp_StartP(path_.data(), &count) != 0) throw std::runtime_error(library_.LastErrorText());
    return count;
  }
  cobparser::ParserLibrary& library() { return library_; }

 private:
  cobparser::ParserLibrary library_;
  std::string path_;
};

void BM_Parse(benchmark::State& state) {
  Copybook copybook(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(copybook.parse());
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_CalcOffsets(benchmark::State& state) {
  Copybook copybook(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t count = copybook.parse();  // a fresh parse: the layout is done once per parse
    state.ResumeTiming();
    if (copybook::FD_CalcOffsets(copybook.library(), count, error) != 0) state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

// The layout alone, on items fetched once: what FD_CalcOffsets spends beyond
// its calls into the library.
void BM_LayOutInMemory(benchmark::State& state) {
  Copybook copybook(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
  const int32_t count = copybook.parse();
  std::vector<cobparser::FieldRec> items(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) copybook.library().Fp_GetFld(&items[k - 1], static_cast<int16_t>(k), 1);
  std::string error;
  for (auto _ : state) {
    copybook::ItemLayout layout(items);
    if (!layout.Run(error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(layout.items().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

void shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shape", "items"});
  for (int shape : {kFlat, kNested, kLoose})
    for (int items : {10000, 30000}) b->Args({shape, items});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Parse)->Apply(shapes);
BENCHMARK(BM_CalcOffsets)->Apply(shapes);
BENCHMARK(BM_LayOutInMemory)->Apply(shapes);

}  // namespace

BENCHMARK_MAIN();
