#include "mapper/repository/record_array.h"

#include "mapper/resources/string_table.h"

namespace repo::record_array {
namespace {

enum : int { kStartTextBefore = 2396, kStartTextAfter = 2397, kEndText = 2398 };

std::string TrimRight(const std::string& text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

}  // namespace

std::string StartRowText(const std::string& maxOccurs) {
  return res::LoadResString(kStartTextBefore) + maxOccurs + res::LoadResString(kStartTextAfter);
}

std::string EndRowText() { return res::LoadResString(kEndText); }

bool IsStartRow(const std::string& nativeDataType) { return TrimRight(nativeDataType) == kStartType; }
bool IsEndRow(const std::string& nativeDataType) { return TrimRight(nativeDataType) == kEndType; }

}  // namespace repo::record_array
