#pragma once
// The layout of a parsed copybook: every data item's byte offset in its
// record, the lengths of groups (with OCCURS, REDEFINES and SYNCHRONIZED
// padding) and the item tree of parent, member and sibling links, computed on
// the items the parser library hands out and stored back into it, where the
// copybook import reads them.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cobparser/cobparser_loader.h"
#include "platform/cobparser/field_rec.h"

namespace copybook {

using cobparser::FieldRec;

// Fetches items 1..count from the library (parse number 1), lays them out and
// stores each back. Returns 0; on a failed fetch or store the library's status
// with errorText set to the library's error text, and -1 when an offset or
// length would not fit the record (errorText says which item). Loading the
// library can throw cobparser::LoadError, as every call into it.
int FD_CalcOffsets(cobparser::ParserLibrary& library, int32_t count, std::string& errorText);

// The layout over items in memory: item number k is items[k - 1]. The
// searches and FD_AddLengthToParents are those the layout itself uses; item
// numbers are 1-based and 0 means none. The searches answer for data items
// and never find condition names (level 88) or items of class 11.
class ItemLayout {
 public:
  explicit ItemLayout(std::vector<FieldRec> items);

  // Lays every item out once. False, with a reason, when an offset or a
  // length would exceed what FieldRec holds; the items are then not to be
  // stored.
  bool Run(std::string& error);
  const std::vector<FieldRec>& items() const { return items_; }
  // Hands the items over; the layout is not to be used afterwards.
  std::vector<FieldRec> TakeItems() { return std::move(items_); }

  // The nearest data item before i whose level is lower than i's.
  int FD_FindParentItem(int i) const;
  // The nearest data item before i whose level equals i's.
  int FD_FindPreviousSameLevelItem(int i) const;
  // Adds `length` bytes to the groups around item x: its parent (or, without
  // one, FD_FindParentItem), then each group further out, multiplied by the
  // OCCURS of the groups in between. A record (level 01 or 77) has no groups
  // around it. A redefinition lengthens them only by what it reaches beyond
  // the storage it shares with the item it redefines.
  void FD_AddLengthToParents(int x, int64_t length);

 private:
  struct Repeated {
    int item;
    int level;
    int64_t alignment;
  };

  int count() const { return static_cast<int>(items_.size()); }
  // Item i; 0 is the dummy item before the first one.
  FieldRec& at(int i) { return i == 0 ? dummy_ : items_[static_cast<size_t>(i - 1)]; }
  const FieldRec& at(int i) const { return i == 0 ? dummy_ : items_[static_cast<size_t>(i - 1)]; }
  bool isDataItem(int i) const;
  bool isRedefinition(int i) const { return redefined_[i] > 0; }
  int64_t span(int i) const;
  void placeFirstMember(int i, int p);
  void placeRedefinition(int i);
  void placeAfterPrevious(int i);
  void align(int i);
  void closeRepeated(int level);
  int64_t growShared(int x);
  bool store(std::string& error);

  std::vector<FieldRec> items_;
  FieldRec dummy_{};
  // Indexed by item number; index 0 is the dummy.
  std::vector<int64_t> offset_;
  std::vector<int64_t> length_;
  std::vector<int> redefined_;        // the redefined item, 0 none (checked)
  std::vector<int> parentBefore_;     // FD_FindParentItem
  std::vector<int> sameLevelBefore_;  // FD_FindPreviousSameLevelItem
  // A redefinition shares the storage of the member before it (its anchor);
  // the end of that storage grows with the longest of them.
  std::vector<int> anchor_;
  std::unordered_map<int, int64_t> sharedEnd_;
  std::vector<Repeated> repeated_;  // the repeated items still open
};

}  // namespace copybook
