/*
 * Builds candidates for a column name and tries them in counting order until one is free. Both
 * FD_MakeUniqueColumnName overloads share that search and differ in how they look a name up, while
 * UniqueColumnNames::Make runs its own loop, which can start past numbers already found taken.
 */
#include "mapper/import/copybook_names.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "mapper/lists/grid_helpers.h"

namespace copybook {

namespace {

// The name with "_" and n after it, cut so that the whole fits maxLength.
std::string numberedName(const std::string& name, int maxLength, int n) {
  // Number 0 stands for the name without a suffix, cut plainly, so an underscore at the cut stays.
  if (n == 0) return name.substr(0, static_cast<size_t>(std::max(maxLength, 0)));
  const std::string number = std::to_string(n);
  // With maxLength 18 and n 12345, 18 - 1 - 5 leaves 12 characters for the name.
  const int room = maxLength - 1 - static_cast<int>(number.size());
  return lists::glbl_TruncateName(name, std::max(room, 0)) + "_" + number;
}

std::string makeUnique(const std::function<bool(const std::string&)>& taken, const std::string& name,
                       int maxLength, int start) {
  for (int n = std::max(start, 0);; ++n) {
    std::string candidate = numberedName(name, maxLength, n);
    if (!taken(candidate)) return candidate;
  }
}

}  // namespace

std::string FD_TrimAtNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::string FD_MakeUniqueColumnName(const grid::GridModel& grid, int col, const std::string& name, int maxLength,
                                    int start) {
  auto taken = [&](const std::string& candidate) {
    for (int r = 1; r <= grid.MaxRows(); ++r)
      if (grid.cell(r, col) == candidate) return true;
    return false;
  };
  return makeUnique(taken, name, maxLength, start);
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string FD_MakeUniqueColumnName(const std::unordered_set<std::string>& taken, const std::string& name,
                                    int maxLength, int start) {
  return makeUnique([&](const std::string& candidate) { return taken.count(candidate) > 0; }, name, maxLength,
                    start);
}

std::string UniqueColumnNames::Make(const std::string& name, int start) {
  // Names with the same key give the same candidates for every number, so they can share one
  // remembered run.
  const std::string key = static_cast<int>(name.size()) > maxLength_ ? name.substr(0, maxLength_) : name;
  const int first = std::max(start, 0);
  auto known = numbers_.find(key);
  // A run helps only when first lies inside it or at its end. With from 1 and next 4, a start of 2
  // goes on at 4, but 0 or 7 is searched from itself, as those numbers were not tried. Names are
  // never removed from taken_, so a run stays valid.
  const bool skip = known != numbers_.end() && known->second.from <= first && first <= known->second.next;
  for (int n = skip ? known->second.next : first;; ++n) {
    std::string candidate = numberedName(name, maxLength_, n);
    if (taken_.count(candidate) != 0) continue;
    // Only a run of taken numbers is worth remembering.
    if (skip) known->second.next = n;
    else if (n > first) numbers_[key] = {first, n};
    return candidate;
  }
}

}  // namespace copybook
