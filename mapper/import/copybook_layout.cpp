#include "mapper/import/copybook_layout.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace copybook {

namespace {

using namespace cobparser;

// The level of the dummy item before the first one: every item is at its
// level or lower, so none becomes its member.
constexpr int kDummyLevel = 32767;
constexpr int64_t kMaxBytes = std::numeric_limits<int32_t>::max();

bool isRecordLevel(int level) { return level == 1 || level == 77; }

int64_t occurrences(const FieldRec& item) { return item.Occurs < 0 ? 1 : item.Occurs; }

}  // namespace

ItemLayout::ItemLayout(std::vector<FieldRec> items) : items_(std::move(items)) {
  const int n = count();
  dummy_.Level = static_cast<int16_t>(kDummyLevel);
  dummy_.Occurs = 1;
  dummy_.RedefinesIndex = -1;
  offset_.assign(n + 1, 0);
  length_.assign(n + 1, 0);
  redefined_.assign(n + 1, 0);
  parentBefore_.assign(n + 1, 0);
  sameLevelBefore_.assign(n + 1, 0);
  anchor_.assign(n + 1, 0);

  // Both searches answered for every item at once: a stack of the items of
  // rising level seen so far gives the nearest lower one, a table by level
  // the nearest equal one.
  std::vector<int> lower;
  std::unordered_map<int, int> lastOfLevel;
  for (int i = 1; i <= n; ++i) {
    const FieldRec& it = at(i);
    offset_[i] = it.Offset;
    length_[i] = it.Length;
    if (it.RedefinesIndex >= 1 && it.RedefinesIndex < i) redefined_[i] = it.RedefinesIndex;
    if (!isDataItem(i)) continue;
    while (!lower.empty() && at(lower.back()).Level >= it.Level) lower.pop_back();
    parentBefore_[i] = lower.empty() ? 0 : lower.back();
    lower.push_back(i);
    int& last = lastOfLevel[it.Level];
    sameLevelBefore_[i] = last;
    last = i;
  }
}

bool ItemLayout::isDataItem(int i) const { return at(i).Class != kClassNoData && at(i).Level != 88; }

int64_t ItemLayout::span(int i) const { return length_[i] * occurrences(at(i)); }

int ItemLayout::FD_FindParentItem(int i) const {
  return i > 1 && i <= count() ? parentBefore_[i] : 0;
}

int ItemLayout::FD_FindPreviousSameLevelItem(int i) const {
  return i > 1 && i <= count() ? sameLevelBefore_[i] : 0;
}

bool ItemLayout::Run(std::string& error) {
  const int n = count();
  int p = 0;  // the data item laid out last; 0 is the dummy
  for (int i = 1; i <= n; ++i) {
    FieldRec& c = at(i);
    if (c.Class == kClassNoData) continue;
    if (c.Level == 88) {
      // A condition name before any data item keeps its class.
      if (p > 0) c.Class = kClassNoData;
      continue;
    }
    c.ChildCount = 0;
    c.ParentIndex = c.FirstChild = c.NextSibling = c.PrevSibling = -1;
    if (c.Level == 77) {
      // A record of its own, outside whatever record came before it.
      offset_[i] = 0;
      p = i;
      continue;
    }
    const int pLevel = p > 0 ? at(p).Level : kDummyLevel;
    if (c.Level > pLevel) {
      placeFirstMember(i, p);
    } else {
      // Every repeated item at this level or deeper ends here, so that its
      // occurrence is rounded before anything is placed after it.
      closeRepeated(c.Level);
      if (isRedefinition(i)) placeRedefinition(i);
      else placeAfterPrevious(i);
    }
    if (c.Occurs > 1) repeated_.push_back({i, c.Level, 0});
    align(i);
    if (length_[i] > 0) FD_AddLengthToParents(i, span(i));
    p = i;
  }
  closeRepeated(std::numeric_limits<int>::min());
  return store(error);
}

void ItemLayout::placeFirstMember(int i, int p) {
  FieldRec& c = at(i);
  FieldRec& parent = at(p);
  offset_[i] = offset_[p];
  c.ParentIndex = static_cast<int16_t>(p);
  ++parent.ChildCount;
  parent.FirstChild = static_cast<int16_t>(i);
  if (c.Sync == 0) c.Sync = parent.Sync;
}

// Shares the storage of the item it redefines; it is no member of its own, so
// neither counted nor linked among the siblings.
void ItemLayout::placeRedefinition(int i) {
  const int r = redefined_[i];
  offset_[i] = offset_[r];
  at(i).ParentIndex = at(r).ParentIndex;
  const int before = sameLevelBefore_[i];
  const int anchor = before == 0 ? r : isRedefinition(before) ? anchor_[before] : before;
  anchor_[i] = anchor;
  sharedEnd_.try_emplace(anchor, offset_[anchor] + span(anchor));
}

// The next member after the previous item of the same level S: it starts where
// S ends (after the longest of S and the items sharing its storage), and a
// record where the previous record starts.
void ItemLayout::placeAfterPrevious(int i) {
  FieldRec& c = at(i);
  const int s = sameLevelBefore_[i];
  if (s == 0) return;  // the offset the library gave it, and no parent
  const bool shared = isRedefinition(s);
  const int sibling = shared ? anchor_[s] : s;
  if (c.Level == 1) offset_[i] = offset_[s] + offset_[s] % 8;
  else if (shared) offset_[i] = sharedEnd_[anchor_[s]];
  else offset_[i] = offset_[s] + span(s);
  at(sibling).NextSibling = static_cast<int16_t>(i);
  c.PrevSibling = static_cast<int16_t>(sibling);
  const int g = at(s).ParentIndex;
  if (g > 0) {
    c.ParentIndex = static_cast<int16_t>(g);
    ++at(g).ChildCount;
    if (c.Sync == 0) c.Sync = at(g).Sync;
  }
}

// SYNCHRONIZED binary and floating-point items start on a multiple of their
// length. The groups the item opens move with it; the pad lengthens every
// group around them. The innermost open repeated item remembers the alignment
// so that its occurrence is rounded up when it closes.
void ItemLayout::align(int i) {
  const FieldRec& c = at(i);
  if (c.Sync != 1 || c.Class != kClassNumeric) return;
  if (c.Usage != kUsageBinary && c.Usage != kUsageComp1 && c.Usage != kUsageComp2) return;
  const int64_t size = length_[i];
  if (size <= 0) return;
  if (!repeated_.empty() && repeated_.back().alignment < size) repeated_.back().alignment = size;
  int64_t pad = offset_[i] % size;
  if (pad == 0) return;
  pad = size - pad;
  offset_[i] += pad;
  int x = i;
  for (int g = at(x).ParentIndex; g > 0 && at(g).FirstChild == x; g = at(x).ParentIndex) {
    x = g;
    offset_[x] += pad;
  }
  FD_AddLengthToParents(x, pad);
}

// Rounds the occurrence of each repeated item at `level` or deeper up to its
// alignment, innermost first; an outer repeated item inherits the alignment,
// so that every one of its occurrences keeps the inner one aligned.
void ItemLayout::closeRepeated(int level) {
  while (!repeated_.empty() && repeated_.back().level >= level) {
    const Repeated e = repeated_.back();
    repeated_.pop_back();
    if (e.alignment <= 0) continue;
    if (int64_t pad = length_[e.item] % e.alignment; pad > 0) {
      pad = e.alignment - pad;
      length_[e.item] += pad;
      FD_AddLengthToParents(e.item, pad * occurrences(at(e.item)));
    }
    if (!repeated_.empty()) repeated_.back().alignment = std::max(repeated_.back().alignment, e.alignment);
  }
}

// How far redefinition x now reaches beyond the storage it shares.
int64_t ItemLayout::growShared(int x) {
  const int anchor = anchor_[x];
  if (anchor == 0) return 0;  // not laid out yet
  const int64_t end = offset_[x] + span(x);
  int64_t& sharedEnd = sharedEnd_[anchor];
  if (end <= sharedEnd) return 0;
  const int64_t grown = end - sharedEnd;
  sharedEnd = end;
  return grown;
}

void ItemLayout::FD_AddLengthToParents(int x, int64_t length) {
  const int n = count();
  while (x >= 1 && x <= n) {
    const FieldRec& item = at(x);
    if (isRecordLevel(item.Level)) return;
    if (isRedefinition(x)) {
      length = growShared(x);
      if (length <= 0) return;
    }
    const int g = item.ParentIndex > 0 ? item.ParentIndex : FD_FindParentItem(x);
    if (g <= 0) return;
    length_[g] += length;
    length *= occurrences(at(g));
    x = g;
  }
}

bool ItemLayout::store(std::string& error) {
  const int n = count();
  for (int i = 1; i <= n; ++i) {
    if (!isDataItem(i)) continue;
    if (offset_[i] < 0 || length_[i] < 0 || offset_[i] + span(i) > kMaxBytes) {
      error = "item " + std::to_string(i) + " (" + std::string(at(i).Name, strnlen(at(i).Name, sizeof at(i).Name)) +
              ") ends beyond byte " + std::to_string(kMaxBytes) + " of its record";
      return false;
    }
  }
  for (int i = 1; i <= n; ++i) {
    if (!isDataItem(i)) continue;
    at(i).Offset = static_cast<int32_t>(offset_[i]);
    at(i).Length = static_cast<int32_t>(length_[i]);
  }
  return true;
}

int FD_CalcOffsets(cobparser::ParserLibrary& library, int32_t count, std::string& errorText) {
  errorText.clear();
  if (count < 0 || count > kMaxItems) {
    errorText = "the item count " + std::to_string(count) + " is not between 0 and " + std::to_string(kMaxItems);
    return -1;
  }
  std::vector<FieldRec> items(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    if (int16_t status = library.Fp_GetFld(&items[k - 1], static_cast<int16_t>(k), 1)) {
      errorText = library.LastErrorText();
      return status;
    }
  }
  ItemLayout layout(std::move(items));
  if (!layout.Run(errorText)) return -1;
  items = layout.TakeItems();
  for (int k = 1; k <= count; ++k) {
    if (int16_t status = library.Fp_RetFld(&items[k - 1], static_cast<int16_t>(k), 1)) {
      errorText = library.LastErrorText();
      return status;
    }
  }
  return 0;
}

}  // namespace copybook
