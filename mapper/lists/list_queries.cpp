/*
 * Builds the statement texts of the list windows and reads the numeric keys that go into them. A
 * cell's text passes through ParseKey, and a builder turns the resulting number back into digits.
 */
#include "mapper/lists/list_queries.h"

#include <charconv>

namespace lists {

std::optional<long long> ParseKey(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  long long value = 0;
  // from_chars takes no leading blank or plus sign and reports overflow in ec. It stops at the
  // first character it can't use, as after the 1 of "1.5", so ptr must have reached end.
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string TablesQuery(long long dbaseId) {
  return "Select * from Tables where DBaseID = " + std::to_string(dbaseId) + " order by TableName";
}

std::string ColumnsQuery(long long tableNo) {
  return "Select * from Columns where TableNo_29 = " + std::to_string(tableNo) + " order by SeqNo";
}

std::string IndexesQuery(long long tableNo) {
  return "Select Key, TableKey, IndexName, IndexUnique, OwnerID, DDDS, DDDSName, PCBPrefix, "
         "Remarks from Indexes WHERE TableKey = " +
         std::to_string(tableNo) + " ORDER BY IndexName";
}

std::string OwnersQuery() { return "Select * from Owner order by OwnerName"; }

std::string SetsQuery(long long tableNo) {
  return "Select * from Sets where TableNo_30 = " + std::to_string(tableNo) + " order by Sequence";
}

}  // namespace lists
