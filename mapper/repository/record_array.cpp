/*
 * Builds the display texts of the two marker rows that frame a record array, and recognizes those
 * rows by their type text.
 */
#include "mapper/repository/record_array.h"

#include "mapper/repository/sql_literals.h"
#include "mapper/resources/string_table.h"

namespace repo::record_array {
namespace {

enum : int { kStartTextBefore = 2396, kStartTextAfter = 2397, kEndText = 2398 };

}  // namespace

// The count goes in as it stands, so "5" gives "-- Record Array (5) --".
std::string StartRowText(const std::string& maxOccurs) {
  return res::LoadResString(kStartTextBefore) + maxOccurs + res::LoadResString(kStartTextAfter);
}

std::string EndRowText() { return res::LoadResString(kEndText); }

bool IsStartRow(const std::string& nativeDataType) { return repo::TrimTrailingBlanks(nativeDataType) == kStartType; }
bool IsEndRow(const std::string& nativeDataType) { return repo::TrimTrailingBlanks(nativeDataType) == kEndType; }

}  // namespace repo::record_array
