#pragma once
// Splitting a copybook into lines and telling its source format.
#include <string_view>
#include <vector>

namespace cobparser {

// LF or CR LF line ends; a final line without a newline still counts, a
// trailing newline adds no empty line. The views point into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

enum class SourceFormat { Fixed, Free };

// Fixed format: columns 1-6 sequence area, column 7 indicator, code in 8-72.
// Free format: code from column 1. Decided by the first code line; blank and
// comment lines before it do not count. A file without code is fixed.
SourceFormat detectFormat(const std::vector<std::string_view>& lines);

// Blank for the source reader: space, tab (one column) and other controls.
inline bool isBlank(char c) { return c == ' ' || static_cast<unsigned char>(c) < 0x20; }

}  // namespace cobparser
