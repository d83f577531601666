/*
 * Holds the result of one copybook parse as fixed-layout records that callers fetch and store by
 * 1-based number. start reads the file and passes its text to startFromText, which parses it and
 * turns each item into a FieldRec through toFieldRec. records_ counts only while parsed_ is true,
 * and the field calls check that first. A failure returns a status and leaves its text in error_.
 */
#include "platform/cobparser/parse_session.h"

#include <algorithm>
#include <cstring>

#include "platform/cobparser/file_access.h"
#include "platform/cobparser/parse_error.h"

namespace cobparser {

namespace {

template <size_t N>
void copyText(char (&field)[N], std::string_view text) {
  // Text that is too long is cut: a 10-byte field keeps the first 9 characters of a 12-character
  // text. Zeroing the rest leaves no stray bytes.
  size_t n = std::min(text.size(), N - 1);  // always NUL-ended
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, N - n);
}

// Turns a 0-based index into the number getField takes: 0 becomes 1, and any negative index
// becomes -1 for no such item.
int16_t number(int index) { return static_cast<int16_t>(index < 0 ? -1 : index + 1); }

int16_t usageCode(Usage u) {
  switch (u) {
    case Usage::Binary:
    case Usage::Index:
      return kUsageBinary;
    case Usage::Comp2:
      return kUsageComp2;
    case Usage::Packed:
      return kUsagePacked;
    case Usage::Comp1:
      return kUsageComp1;
    // A usage without a case of its own is reported as display, so a new one that needs another
    // code must be added above.
    default:
      return kUsageDisplay;
  }
}

}  // namespace

FieldRec toFieldRec(const std::vector<Item>& items, size_t index) {
  const Item& it = items[index];
  FieldRec r{};
  r.Offset = static_cast<int32_t>(it.offset);
  r.Level = static_cast<int16_t>(it.level);
  r.Class = static_cast<int16_t>(it.cls);
  r.Usage = usageCode(it.usage);
  // Groups report 0 here even though layout gave them a length.
  r.Length = it.cls == kClassGroup || it.cls == kClassNoData ? 0 : static_cast<int32_t>(it.length);
  r.Digits = static_cast<int16_t>(it.digits);
  r.Scale = static_cast<int16_t>(it.scale);
  copyText(r.Name, it.name);
  copyText(r.Picture, it.picture);
  r.OccursMin = static_cast<int16_t>(it.occursMin);
  r.Occurs = static_cast<int16_t>(it.occurs);
  r.RedefinesIndex = number(it.redefines);
  copyText(r.Value, it.value);
  r.Signed = it.isSigned ? 1 : 0;
  copyText(r.DependingOn, it.dependingOn);
  r.Sync = it.sync ? 1 : 0;
  r.ChildCount = static_cast<int16_t>(it.childCount);
  r.ParentIndex = number(it.parent);
  r.FirstChild = number(it.firstChild);
  r.NextSibling = number(it.nextSibling);
  r.PrevSibling = number(it.prevSibling);
  return r;
}

int16_t ParseSession::fail(int16_t status, std::string text) {
  error_ = std::move(text);
  return status;
}

int16_t ParseSession::init() {
  parsed_ = false;
  records_.clear();
  error_.clear();
  return kStatusOk;
}

// Leaves error_ alone, unlike init, so ending a parse does not wipe the text of an earlier
// failure.
int16_t ParseSession::endAll() {
  parsed_ = false;
  records_.clear();
  return kStatusOk;
}

int16_t ParseSession::start(const char* path, int32_t* count) {
  error_.clear();
  if (count) *count = 0;
  // Returns before endAll, so bad arguments keep the previous parse, while an unreadable file
  // drops it.
  if (!path || !count) return fail(kStatusBadArgument, "no path or count given");
  std::string text, reason;
  if (!readRegularFile(path, text, reason)) {
    endAll();
    return fail(kStatusFileError, "cannot read " + std::string(path) + ": " + reason);
  }
  return startFromText(text, count);
}

int16_t ParseSession::startFromText(std::string_view text, int32_t* count) {
  error_.clear();
  endAll();
  if (count) *count = 0;
  std::vector<Item> items;
  try {
    ParseOptions options;
    // Item numbers are int16_t in the records, so a limit above 32767 would let number() wrap.
    options.maxItems = kMaxItems;
    items = parseCopybook(text, options);
  } catch (const ParseError& e) {
    return fail(kStatusSyntaxError, e.what());
  }
  records_.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) records_.push_back(toFieldRec(items, i));
  // Set only once all records exist, so an exception on the way leaves the session without a
  // parse.
  parsed_ = true;
  if (count) *count = static_cast<int32_t>(records_.size());
  return kStatusOk;
}

// Shared gate for getField and returnField. 1 is the only parse number accepted, and the item
// range is tested last because it depends on an existing parse.
int16_t ParseSession::checkItem(const void* rec, int16_t item, int16_t parse) {
  error_.clear();
  if (!rec) return fail(kStatusBadArgument, "no item record given");
  if (parse != 1) return fail(kStatusBadArgument, "parse " + std::to_string(parse) + " is not open");
  if (!parsed_) return fail(kStatusNoParse, "no copybook has been parsed");
  if (item < 1 || static_cast<size_t>(item) > records_.size())
    return fail(kStatusBadArgument, "item " + std::to_string(item) + " is not between 1 and " +
                                        std::to_string(records_.size()));
  return kStatusOk;
}

int16_t ParseSession::getField(FieldRec* rec, int16_t item, int16_t parse) {
  if (int16_t s = checkItem(rec, item, parse)) return s;
  *rec = records_[item - 1];
  return kStatusOk;
}

int16_t ParseSession::returnField(const FieldRec* rec, int16_t item, int16_t parse) {
  if (int16_t s = checkItem(rec, item, parse)) return s;
  // Stored as given: lengths, offsets and links to other items are not recomputed or checked.
  records_[item - 1] = *rec;
  return kStatusOk;
}

// Only validates, because toFieldRec has already put the final values in place.
int16_t ParseSession::convertField(FieldRec* rec, int16_t parse) {
  error_.clear();
  if (!rec) return fail(kStatusBadArgument, "no item record given");
  if (parse != 1) return fail(kStatusBadArgument, "parse " + std::to_string(parse) + " is not open");
  if (!parsed_) return fail(kStatusNoParse, "no copybook has been parsed");
  return kStatusOk;  // records are handed out filled
}

}  // namespace cobparser
