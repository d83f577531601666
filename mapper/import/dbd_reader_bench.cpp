// Loading a large DBD against only reading its lines: a generated source of
// 255 segments with 400 fields each, read through the line reader.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "mapper/import/dbd_grids.h"
#include "mapper/import/dbd_reader.h"
#include "mapper/import/text_file.h"
#include "platform/cobparser/cobparser_loader.h"

namespace {

// Both benchmarks share one generated file: the static is initialised by the lambda on the first
// call, and later calls only return its path. Binary mode keeps the written CR LF pairs as they
// are.
const std::string& LargeDbd() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "qmr_bench_large.dbd").string();
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << "         DBD   NAME=LARGEDBD,ACCESS=(HIDAM,KSRF)\r\n";
    // The longest text is the SEGM line of a child, 64 characters before its CR LF. That fits the
    // buffer and stays short of column 72, so no generated statement is continued.
    char line[100];
    for (int s = 1; s <= 255; ++s) {
      std::snprintf(line, sizeof line, "         SEGM  NAME=SEG%05d,PARENT=%s,BYTES=4000\r\n", s,
                    s == 1 ? "0" : "((SEG00001,SNGL))");
      out << line;
      for (int f = 1; f <= 400; ++f) {
        // Fields lie end to end, 10 bytes each: field 1 starts at 1, field 2 at 11 and field 400
        // at 3991, ending at byte 4000, the segment's BYTES=.
        std::snprintf(line, sizeof line, "         FIELD NAME=(F%03d%04d,SEQ,U),START=%d,BYTES=10,TYPE=C\r\n", s % 1000,
                      f, (f - 1) * 10 + 1);
        out << line;
      }
    }
    out << "         DBDGEN\r\n         FINISH\r\n         END\r\n";
    return p;
  }();
  return path;
}

void ReadLinesOnly(benchmark::State& state) {
  cobparser::ParserLibrary::SetProgramFolder(QMR_BENCH_PROGRAM_DIR);
  // Fetched before the timed loop, so that writing the file is not measured.
  const std::string& path = LargeDbd();
  for (auto _ : state) {
    const int16_t handle = glbl_OpenTextFile(path);
    TextFileCloser closer(handle);
    std::size_t bytes = 0;
    while (glbl_TextFileEof(handle) == 0) bytes += glbl_ReadTextLine(handle).size();
    // Uses the byte sum, so that the compiler cannot drop it as unused.
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(ReadLinesOnly)->Unit(benchmark::kMillisecond);

void LoadIntoTheWindowsGrids(benchmark::State& state) {
  cobparser::ParserLibrary::SetProgramFolder(QMR_BENCH_PROGRAM_DIR);
  const std::string& path = LargeDbd();
  for (auto _ : state) {
    dbd::Grids grids;
    grids.Fill(dbd::ReadDbdFile(path, [](int percent) { benchmark::DoNotOptimize(percent); }));
    benchmark::DoNotOptimize(grids.fields(255).MaxRows());
  }
}
BENCHMARK(LoadIntoTheWindowsGrids)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
