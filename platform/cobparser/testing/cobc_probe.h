#pragma once
// The GnuCOBOL compiler as an independent reference for copybook layouts, in
// its mainframe dialect with a tab counting as one column, as in the parser.
// A copybook is compiled inside a small program: its symbol listing gives each
// data item's level, name, size and OCCURS; a generated program that DISPLAYs
// addresses and byte lengths gives each item's offset and length.
#include <filesystem>
#include <string>
#include <vector>

namespace cobparser::probe {

// True when cobc can be run.
bool CobcInstalled();

struct CobcSymbol {
  long size;  // a group's size holds all its occurrences, an elementary item's one
  int level;
  std::string name;
  bool occurs;  // it has an OCCURS clause
};

// The data items of the listing in source order, condition names left out.
// `wrap` puts the copybook inside a level-01 group of the probe's own (for a
// copybook whose items have no record), which is not listed. An empty result
// and `error` set when cobc refuses the program.
std::vector<CobcSymbol> CobcSymbols(const std::string& copybook, bool wrap, const std::filesystem::path& dir,
                                    std::string* error = nullptr);

struct CobcItem {
  int level;
  std::string name;  // "FILLER" for a filler
  long offset;       // of the first occurrence, from the start of its record (01, 77 or the wrapper); -1 unknown
  long length;       // of one occurrence; -1 unknown
};

// Every data item of the listing (level 66 left out) with its offset and
// length as the compiled program sees them. Fillers are given names of the
// same width so that they can be addressed; an item written without any name
// cannot be, and gets -1. An empty result and `error` set on failure.
std::vector<CobcItem> CobcItemLayout(const std::string& copybook, bool wrap, const std::filesystem::path& dir,
                                     std::string& error);

}  // namespace cobparser::probe
