#pragma once
// The numbered string table: every menu caption, window caption, grid heading,
// status text and message of the data mapper (menus 1001-1030, the rest 2001-2430,
// plus the few low numbers such as 98 and 99 for folder and file names).
#include <string>

namespace res {

// The text of entry id, exactly as stored; "" when there is no such entry.
const std::string& LoadResString(int id);

}  // namespace res
