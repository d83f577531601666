// libFuzzer target: any bytes as a copybook (parsed and every item fetched
// and stored back) and as a text file read line by line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/cobparser/line_reader.h"
#include "platform/cobparser/parse_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  cobparser::ParseSession session;
  int32_t count = 0;
  if (session.startFromText(text, &count) == cobparser::kStatusOk) {
    cobparser::FieldRec rec;
    for (int32_t i = 1; i <= count; ++i) {
      if (session.getField(&rec, static_cast<int16_t>(i), 1) != 0) __builtin_trap();
      if (rec.Name[sizeof rec.Name - 1] != '\0' || rec.Value[sizeof rec.Value - 1] != '\0') __builtin_trap();
      session.convertField(&rec, 1);
      session.returnField(&rec, static_cast<int16_t>(i), 1);
    }
  } else if (session.errorText().rfind("line ", 0) != 0) {
    __builtin_trap();  // every refusal names its line
  }

  if (std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb")) {
    cobparser::LineFile file(f);
    std::string line;
    char buffer[cobparser::kLineBufferSize];
    while (!file.atEnd()) {
      if (!file.readLine(line)) __builtin_trap();
      cobparser::putLine(line, buffer);
    }
  }
  return 0;
}
