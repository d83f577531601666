#pragma once
// The stored form of record arrays: a start marker row and an end marker row in
// Columns frame the member rows.
#include <string>

namespace repo::record_array {

inline constexpr char kStartType[] = "!s";  // NativeDataType of the start row
inline constexpr char kEndType[] = "!e";    // NativeDataType of the end row

// WithConversion of the start row: the occurrence rule.
inline constexpr char kRuleOccurs[] = "1";        // every occurrence is present
inline constexpr char kRuleDependingOn[] = "2";   // a count column gives the number
inline constexpr char kRuleNullIs[] = "3";        // absent when a compare column holds a value

// DDDS of the start row when the compare value repeats (the ALL form).
inline constexpr char kNullValueRepeats[] = "1";

// "-- Record Array (" maxOccurs ") --", from the string table.
std::string StartRowText(const std::string& maxOccurs);
// "-- End of Array --", from the string table.
std::string EndRowText();

// Marker rows by their NativeDataType text (trailing blanks ignored).
bool IsStartRow(const std::string& nativeDataType);
bool IsEndRow(const std::string& nativeDataType);

}  // namespace repo::record_array
