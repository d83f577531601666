// Parsing speed on a generated copybook of 50,000 items: groups, OCCURS,
// REDEFINES, every USAGE form, condition names and continued literals, in
// fixed format with sequence numbers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/cobparser/copybook_parser.h"
#include "platform/cobparser/parse_session.h"

namespace {

// A fixed-format line: sequence number, indicator, code cut at column 72.
void card(std::string& text, int& seq, char indicator, const std::string& code) {
  // Code fills columns 8 to 72, which is 65 characters. A longer line would be cut by the resize
  // below and change the copybook unnoticed.
  if (code.size() > 65) throw std::logic_error("generated line too long: " + code);
  char number[16];
  // Wraps at 1,000,000 so that the sequence number keeps its six digits and the indicator stays in
  // column 7.
  std::snprintf(number, sizeof number, "%06d", (seq += 10) % 1000000);
  std::string line = std::string(number) + indicator + code;
  // Padding to column 72 puts the tag that follows in columns 73 to 80, outside the code area.
  line.resize(72, ' ');
  text += line + "SAMPLE01\n";
}

// 20 items a block.
std::string generateCopybook(int items) {
  std::string text;
  int seq = 0;
  // Whole blocks only: 50000 items take 2500 blocks, while a request for 30 would give 40.
  for (int n = 0; n * 20 < items; ++n) {
    std::string k = std::to_string(n);
    card(text, seq, '*', " RECORD " + k);
    card(text, seq, ' ', "01  REC-" + k + ".");
    card(text, seq, ' ', "    05  ID-" + k + "            PIC S9(9) COMP.");
    card(text, seq, ' ', "    05  AMOUNT-" + k + "        PIC S9(7)V99 COMP-3.");
    card(text, seq, ' ', "    05  RATE-" + k + "          COMP-1.");
    card(text, seq, ' ', "    05  TOTAL-" + k + "         USAGE IS COMP-2 SYNC.");
    // The literal is left open here, and the next card carries it on with a '-' indicator and a
    // new quote.
    card(text, seq, ' ', "    05  TEXT-" + k + " PIC X(80) VALUE 'A LITERAL THAT RUNS ON");
    card(text, seq, '-', "        ' AND IS CONTINUED HERE'.");
    card(text, seq, ' ', "    05  TABLE-" + k + " OCCURS 5 TIMES INDEXED BY IX-" + k + ".");
    card(text, seq, ' ', "        10  CODE-" + k + "      PIC X(2).");
    card(text, seq, ' ', "        10  COUNT-" + k + "     PIC 9(4) BINARY.");
    // 20 bytes match the table being redefined: 2 for the code and 2 for the binary count, 5
    // times.
    card(text, seq, ' ', "    05  ALT-" + k + " REDEFINES TABLE-" + k + " PIC X(20).");
    card(text, seq, ' ', "    05  NAME-" + k + "          PIC G(10) DISPLAY-1.");
    card(text, seq, ' ', "    05  SIGNED-" + k + "        PIC S9(5) SIGN LEADING SEPARATE.");
    card(text, seq, ' ', "    05  LINK-" + k + "          POINTER.");
    card(text, seq, ' ', "    05  IDX-" + k + "           INDEX.");
    // Two entries on one line; both count towards the 20 of the block.
    card(text, seq, ' ', "    05 ZONED-" + k + " PIC 9(5)V99. 05 BIN5-" + k + " PIC S9(4) COMP-5.");
    card(text, seq, ' ', "    05  PACKED-" + k + "        PIC 9(3) PACKED-DECIMAL.");
    card(text, seq, ' ', "    05  EDITED-" + k + "        PIC -ZZ,ZZ9.99.");
    card(text, seq, ' ', "    05  STATE-" + k + "         PIC X.");
    card(text, seq, ' ', "        88  STATE-OK-" + k + "   VALUE 'Y' 'y' THRU 'z'.");
  }
  return text;
}

void BM_ParseCopybook50000Items(benchmark::State& state) {
  const std::string text = generateCopybook(50000);
  size_t items = 0;
  for (auto _ : state) {
    std::vector<cobparser::Item> parsed = cobparser::parseCopybook(text);
    items = parsed.size();
    benchmark::DoNotOptimize(parsed.data());
  }
  // Guards the measurement: if the parser and the generator disagree on the number of items, the
  // rates below would mean nothing.
  if (items != 50000) state.SkipWithError(("the generated copybook has " + std::to_string(items) + " items").c_str());
  state.counters["items"] = static_cast<double>(items);
  // kIsRate divides by the measured time, so the total over the iterations gives items per second.
  state.counters["items/s"] =
      benchmark::Counter(static_cast<double>(items) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ParseCopybook50000Items)->Unit(benchmark::kMillisecond);

// The library's own path, records included, at its limit of 32,767 items.
void BM_StartParseAndFetchAll32000Items(benchmark::State& state) {
  // A multiple of 20 below the limit, since the generator rounds up to whole blocks.
  const std::string text = generateCopybook(32000);
  int32_t count = 0;
  for (auto _ : state) {
    // A new session each time, so each iteration pays for setup and teardown as well.
    cobparser::ParseSession session;
    if (session.startFromText(text, &count) != 0) {
      state.SkipWithError(session.errorText().c_str());
      // SkipWithError does not leave the loop by itself.
      break;
    }
    cobparser::FieldRec rec;
    // Item numbers start at 1, and the cast loses nothing because the count stays within 32,767.
    for (int32_t i = 1; i <= count; ++i) session.getField(&rec, static_cast<int16_t>(i), 1);
    benchmark::DoNotOptimize(rec);
  }
  state.counters["items/s"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StartParseAndFetchAll32000Items)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
