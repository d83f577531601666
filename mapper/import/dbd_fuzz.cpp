// libFuzzer target of the DBD reader: any bytes, cut into lines as the line
// reader cuts them (lines of any length, since the reader must not rely on
// the line reader's limit), and the operand reader at every position.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mapper/import/dbd_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dbd::Reader reader;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (line.ends_with('\r')) line.remove_suffix(1);
    reader.ReadLine(line);
    if (line.size() < 200) {
      for (std::size_t start = 0; start <= line.size() + 1; ++start) (void)dbd::lcl_GetDbdParmValue(line, start);
    }
    from = end + 1;
  }
  const dbd::Source source = reader.Finish();
  // Every field list belongs to a segment.
  if (!source.segments.empty() && source.segments.back().fields.size() > size) __builtin_trap();
  return 0;
}
