// libFuzzer target: any bytes as a copybook; whatever the parser accepts is
// laid out, and every link the layout sets names an item or none.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapper/import/copybook_layout.h"
#include "platform/cobparser/parse_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cobparser::ParseSession session;
  int32_t count = 0;
  if (session.startFromText(std::string_view(reinterpret_cast<const char*>(data), size), &count) != 0) return 0;
  std::vector<cobparser::FieldRec> items(static_cast<size_t>(count));
  for (int32_t k = 1; k <= count; ++k) session.getField(&items[k - 1], static_cast<int16_t>(k), 1);
  copybook::ItemLayout layout(std::move(items));
  std::string error;
  if (!layout.Run(error)) return 0;
  auto valid = [&](int16_t link) { return link == -1 || (link >= 1 && link <= count); };
  for (const cobparser::FieldRec& it : layout.items()) {
    if (!valid(it.ParentIndex) || !valid(it.FirstChild) || !valid(it.NextSibling) || !valid(it.PrevSibling))
      __builtin_trap();
    if (it.Offset < 0 || it.Length < 0 || it.ChildCount < 0) __builtin_trap();
  }
  return 0;
}
