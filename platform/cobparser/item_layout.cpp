/*
 * Works out the class, length and offset of every data item from its parsed clauses. Elementary
 * items are sized first, then groups are summed from the innermost outwards, and last the offsets
 * relative to a group become offsets in the record. Anything that breaks a rule on the way throws
 * ParseError, which ends the layout with the items partly filled.
 */
#include "platform/cobparser/item_layout.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/cobparser/field_rec.h"
#include "platform/cobparser/parse_error.h"

namespace cobparser {

namespace {

// FieldRec carries offsets and lengths as int32_t, which sets this limit.
constexpr int64_t kMaxBytes = std::numeric_limits<int32_t>::max();

class Layout {
 public:
  Layout(std::vector<Item>& items, const std::vector<Clauses>& clauses,
         const std::vector<std::pair<int, int>>& renamed)
      : items_(items), clauses_(clauses), renamed_(renamed) {}

  void run() {
    for (size_t i = 0; i < items_.size(); ++i)
      if (isDataLevel(items_[i].level)) classify(static_cast<int>(i));
    // A group's members follow it, so walking backwards lays out members first.
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
      if (isDataLevel(items_[i].level) && items_[i].childCount > 0) layOutMembers(i);
    // Needs the finished group lengths. Condition names and renaming items come afterwards because
    // they copy final offsets.
    placeInRecords();
    for (Item& it : items_)
      if (it.level == 88 && it.parent >= 0) it.offset = items_[it.parent].offset;
    for (auto [index, from] : renamed_) items_[index].offset = items_[from].offset;
  }

 private:
  // Offsets from the start of the record: each level 01 and 77 starts at 0;
  // items_ outside any record (a copybook of level 05 items_) follow each other.
  void placeInRecords() {
    // End of the storage used so far, where the next item without a parent starts unless it opens
    // a record or redefines.
    int64_t looseEnd = 0;
    for (Item& it : items_) {
      if (!isDataLevel(it.level)) continue;
      if (it.parent >= 0) {
        // The parent stands earlier in the vector, so its own offset is already final here.
        it.offset += items_[it.parent].offset;
        continue;
      }
      bool record = it.level == 1 || it.level == 77;
      if (record) it.offset = 0;
      else if (it.redefines >= 0) it.offset = items_[it.redefines].offset;
      else it.offset = looseEnd;
      // The maximum keeps a short redefinition from moving the end back: after loose items of 10
      // and 5 bytes, a 12-byte one redefining the first ends at 12, and the next still starts at
      // 15.
      looseEnd = record ? span(it) : std::max(looseEnd, it.offset + span(it));
      if (looseEnd > kMaxBytes)
        throw ParseError(it.line, "the record is longer than " + std::to_string(kMaxBytes) + " bytes");
    }
  }

  static int64_t span(const Item& it) { return it.length * it.occurs; }

  // Offsets of a group's members relative to the group, and its length.
  void layOutMembers(int group) {
    // Furthest byte reached by a member. With A of 4 bytes, B of 6 redefining A, and C of 2, A and
    // B start at 0, C at 6, and the group is 8 long. A redefined member must precede its
    // redefiner, whose offset is copied from it.
    int64_t end = 0;
    for (int c = items_[group].firstChild; c >= 0; c = items_[c].nextSibling) {
      Item& m = items_[c];
      m.offset = m.redefines >= 0 ? items_[m.redefines].offset : end;
      end = std::max(end, m.offset + span(m));
    }
    Item& g = items_[group];
    // The limit covers all occurrences, while the length stored below is that of one.
    if (end * g.occurs > kMaxBytes)
      throw ParseError(g.line, "item " + quoted(g.name) + " is longer than " + std::to_string(kMaxBytes) + " bytes");
    g.length = end;
  }

  // Sets usage, class and, for elementary items, length and digits. The item's own USAGE wins over
  // one inherited from a group. Groups return early, as their length comes from layOutMembers.
  void classify(int index) {
    Item& it = items_[index];
    const Clauses& c = clauses_[index];
    it.usage = c.usage.value_or(c.usageInGroup);
    it.sync = c.sync || c.syncInGroup;
    if (it.childCount > 0) {
      it.cls = kClassGroup;
      return;
    }
    auto needPicture = [&]() -> const Picture& {
      if (!c.picture) throw ParseError(it.line, "item " + quoted(it.name) + " has no PICTURE");
      return *c.picture;
    };
    auto numeric = [&](const char* usage) -> const Picture& {
      const Picture& p = needPicture();
      if (p.category != PictureCategory::Numeric)
        throw ParseError(it.line, std::string("a ") + usage + " item needs a numeric PICTURE, not " + quoted(it.picture));
      it.cls = kClassNumeric;
      it.digits = p.integerDigits;
      it.scale = p.fractionDigits;
      it.isSigned = p.isSigned;
      return p;
    };
    switch (it.usage) {
      case Usage::Comp1:
      case Usage::Comp2:
      case Usage::Index:
      case Usage::Pointer:
        if (c.picture) throw ParseError(it.line, "item " + quoted(it.name) + " of this USAGE takes no PICTURE");
        it.cls = it.usage == Usage::Pointer ? kClassAlphanumeric : kClassNumeric;
        // These usages have fixed sizes, since there is no PICTURE to derive one from.
        it.length = it.usage == Usage::Comp2 ? 8 : 4;
        it.isSigned = it.usage != Usage::Pointer;
        if (it.usage == Usage::Index) it.digits = 9;
        break;
      case Usage::Binary: {
        const Picture& p = numeric("binary");
        if (p.storedDigits > 18) throw ParseError(it.line, "a binary item has at most 18 digits, not " + quoted(it.picture));
        // Up to 4 digits take 2 bytes, 5 to 9 take 4, and 10 to 18 take 8.
        it.length = p.storedDigits <= 4 ? 2 : p.storedDigits <= 9 ? 4 : 8;
        break;
      }
      case Usage::Packed:
        // Two digits share a byte and the sign takes a half byte, so 4 and 5 digits both need 3
        // bytes.
        it.length = numeric("packed decimal").storedDigits / 2 + 1;
        break;
      case Usage::Display:
      case Usage::Display1: {
        const Picture& p = needPicture();
        if (it.usage == Usage::Display1 && p.category != PictureCategory::Graphic)
          throw ParseError(it.line, "a DISPLAY-1 item needs a PICTURE of G or N, not " + quoted(it.picture));
        if (p.category == PictureCategory::Numeric) {
          numeric("numeric");
          // A SIGN clause on the item replaces the group's entirely, even when it asks for no
          // separate sign. The extra byte goes to signed items only: 7 digits then take 8 bytes.
          bool separate = c.signClause ? c.signSeparate : c.signSeparateInGroup;
          it.length = p.storedDigits + (separate && p.isSigned ? 1 : 0);
        } else if (p.category == PictureCategory::Graphic) {
          it.cls = kClassGraphic;
          // Each graphic position is a two-byte character.
          it.length = 2 * p.positions;
        } else {
          it.cls = kClassAlphanumeric;
          it.length = p.positions;
        }
        break;
      }
    }
    // Comes after the switch, which sets the class and sign tested here.
    if (c.signClause && !(it.isSigned && it.cls == kClassNumeric && it.usage == Usage::Display))
      throw ParseError(it.line, "the SIGN clause needs a signed numeric DISPLAY item");
    if (span(it) > kMaxBytes)
      throw ParseError(it.line, "item " + quoted(it.name) + " is longer than " + std::to_string(kMaxBytes) + " bytes");
  }

  // References to the caller's vectors, which must outlive this object. Items and clauses are
  // parallel: the same index means the same entry.
  std::vector<Item>& items_;
  const std::vector<Clauses>& clauses_;
  const std::vector<std::pair<int, int>>& renamed_;
};

}  // namespace

// Changes items in place. Each pair in renamed holds the index of the item to place, then that of
// the item whose offset it takes.
void layOutItems(std::vector<Item>& items, const std::vector<Clauses>& clauses,
                 const std::vector<std::pair<int, int>>& renamed) {
  Layout(items, clauses, renamed).run();
}

}  // namespace cobparser
