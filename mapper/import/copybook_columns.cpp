#include "mapper/import/copybook_columns.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "mapper/datatypes/data_types.h"
#include "mapper/import/copybook_names.h"
#include "mapper/import/copybook_types.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/repository/catalog_types.h"
#include "mapper/repository/record_array.h"
#include "mapper/resources/string_table.h"
#include "platform/dialogs/dialog_service.h"

namespace copybook {

namespace {

using namespace cobparser;
namespace col = lists::columns_col;
namespace cat = repo::catalog;
namespace array = repo::record_array;

// Columns of a start marker row that hold the array's occurrences.
constexpr int kMaxOccursCol = col::kExitProc;
constexpr int kMinOccursCol = col::kNullIs;

constexpr char kRemarksPrefix[] = "COBOL Name ";

std::string nameOf(const FieldRec& item) { return FD_TrimAtNul({item.Name, sizeof item.Name}); }

std::string trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Items that can make a column or start the structure: no condition names or
// class-11 items, no fillers.
bool isDataItem(const FieldRec& item) {
  if (item.Class == kClassNoData || item.Level == 88) return false;
  return strnlen(item.Name, sizeof item.Name) != 6 || strncasecmp(item.Name, "FILLER", 6) != 0;
}

// A repeated item being walked through.
struct OpenItem {
  int item;
  int level;
  int count;
  int current = 1;
  int64_t displacement = 0;  // Expand: the bytes of the occurrences before the current one
  int64_t arrayOffset = 0;   // RecordArray: the start marker's offset
  std::string markerKey;     // RecordArray: the start marker's Key
};

// The walk both passes share: items in source order, the structure chosen,
// repeated items opened and closed by the OCCURS mode. A pass ends the walk
// early by setting stop_ in any of its hooks.
class ItemWalk {
 public:
  ItemWalk(const std::vector<FieldRec>& items, const ColumnChoices& choices) : choices_(choices), items_(items) {}
  virtual ~ItemWalk() = default;

  void Run();

 protected:
  // A data item of the structure.
  virtual void Visit(int i, const FieldRec& it) = 0;
  // The structure starts at this item.
  virtual void SelectionFound(const FieldRec& /*it*/) {}
  // A repeated item was opened (it is open_.back()), or is about to close.
  virtual void Opened(const FieldRec& /*it*/) {}
  virtual void Closing(const OpenItem& /*entry*/) {}

  const ColumnChoices& choices_;
  std::vector<OpenItem> open_;  // outermost first
  bool stop_ = false;

 private:
  const FieldRec& item(int i) const { return items_[static_cast<size_t>(i - 1)]; }
  // Closes the open items at `level` or deeper; false when instead the
  // innermost of them starts its next occurrence at item `restart`.
  bool closeDownTo(int level, int& restart);
  bool endsSelection(int i) const;

  const std::vector<FieldRec>& items_;
  bool found_ = false;
  int selectionStart_ = 0;  // item number; 0 for the whole copybook
};

void ItemWalk::Run() {
  found_ = choices_.selectedLevel == 0;
  const int n = static_cast<int>(items_.size());
  for (int i = 1; !stop_; ++i) {
    const bool atEnd = i > n;
    bool revisit = false;
    if (atEnd || item(i).Class != kClassNoData) {
      int restart = 0;
      if (!closeDownTo(atEnd ? INT_MIN : item(i).Level, restart)) {
        i = restart;
        revisit = true;
      }
    }
    if (stop_ || (atEnd && !revisit)) break;
    const FieldRec& it = item(i);
    // The item a new occurrence starts at is walked again, not opened again.
    if (!revisit) {
      if (endsSelection(i)) break;
      if (found_ && choices_.occursMode != OccursMode::FirstOnly && it.Class != kClassNoData && it.Occurs > 1) {
        open_.push_back({i, it.Level, it.Occurs, 1, 0, 0, {}});
        Opened(it);
        if (stop_) break;
      }
    }
    if (!isDataItem(it)) continue;
    if (!found_) {
      if (it.Level != choices_.selectedLevel || nameOf(it) != choices_.selectedName) continue;
      found_ = true;
      selectionStart_ = i;
      SelectionFound(it);
    }
    Visit(i, it);
  }
  // A pass ended early still closes what it opened.
  while (!open_.empty()) {
    Closing(open_.back());
    open_.pop_back();
  }
}

bool ItemWalk::closeDownTo(int level, int& restart) {
  while (!open_.empty() && level <= open_.back().level) {
    OpenItem& top = open_.back();
    if (choices_.occursMode == OccursMode::Expand && top.current < top.count) {
      ++top.current;
      top.displacement = int64_t{item(top.item).Length} * (top.current - 1);
      restart = top.item;
      return false;
    }
    Closing(top);
    open_.pop_back();
  }
  return true;
}

// Any item but a condition name after the structure's first, at its level or
// a lower one, lies outside the structure: fillers too, so that the members
// of an unnamed group that follows are not taken in.
bool ItemWalk::endsSelection(int i) const {
  if (!found_ || selectionStart_ == 0 || i <= selectionStart_) return false;
  const FieldRec& it = item(i);
  return it.Class != kClassNoData && it.Level != 88 && it.Level <= choices_.selectedLevel;
}

// Whether an item of the structure makes a column: no records, no condition
// names, groups only when asked.
bool makesColumn(const FieldRec& it, const ColumnChoices& choices) {
  if (it.Level <= 1 || it.Level == 77 || it.Level == 88) return false;
  return it.Class != kClassGroup || choices.groupItems;
}

class CountingPass : public ItemWalk {
 public:
  CountingPass(const std::vector<FieldRec>& items, const ColumnChoices& choices,
               const std::function<void(int)>& counted)
      : ItemWalk(items, choices), counted_(counted) {}
  ColumnCount result;

 private:
  void Visit(int i, const FieldRec& it) override {
    if (it.Level == 1) {
      result.records.push_back({nameOf(it), i});
    } else if (makesColumn(it, choices_) && it.Length <= kLongestColumn) {
      ++result.columns;
      if (counted_ && result.columns % 50 == 0) counted_(result.columns);
    }
  }

  const std::function<void(int)>& counted_;
};

bool usesSegment(const std::string& type) { return type == cat::kHSK || type == cat::kS2K || type == cat::kRBKNep; }

int64_t wholeNumberOr0(const std::string& text) {
  // Beyond this a cell counts as 0, so that no sum of three can overflow.
  constexpr long long kLargest = 999'999'999'999'999LL;
  const std::optional<long long> value = lists::ParseKey(text);
  return value && std::llabs(*value) <= kLargest ? *value : 0;
}

// The COBOL name a row's remarks were written for ("COBOL Name X" or "COBOL
// Name X, ..."), upper-cased; "" when they name none.
std::string remarkedName(const std::string& remarks) {
  constexpr size_t prefix = sizeof kRemarksPrefix - 1;
  if (remarks.size() <= prefix || UpperCase(remarks.substr(0, prefix)) != UpperCase(kRemarksPrefix)) return {};
  return UpperCase(remarks.substr(prefix, remarks.find(',', prefix) - prefix));
}

class ImportPass : public ItemWalk {
 public:
  ImportPass(const std::vector<FieldRec>& items, ParserLibrary& library, const ColumnChoices& choices,
             const ColumnTarget& target, int expected, grid::GridModel& columns, ColumnHost& host)
      : ItemWalk(items, choices), library_(library), target_(target), columns_(columns), host_(host),
        base_(target.base), expected_(std::max(expected, 1)), step_(expected_ / 50.0),
        threshold_(std::round(step_)), names_(kColumnNameLength) {
    // The count columns a DEPENDING ON names; what the grid holds already:
    // names to stay clear of, and such count columns, the nearest (last) row
    // of a name winning.
    for (const FieldRec& it : items) {
      const std::string counted = UpperCase(FD_TrimAtNul({it.DependingOn, sizeof it.DependingOn}));
      if (!counted.empty()) keyOfName_.emplace(counted, std::string());
    }
    for (int r = 1; r <= columns_.MaxRows(); ++r) {
      names_.Add(columns_.cell(r, col::kColumnName));
      if (keyOfName_.empty()) continue;
      const auto counted = keyOfName_.find(remarkedName(columns_.cell(r, col::kRemarks)));
      if (counted != keyOfName_.end()) counted->second = columns_.cell(r, col::kKey);
    }
  }

  ImportPassResult result;

 private:
  enum class Conversion { None, Varchar, Vargraphic };

  void SelectionFound(const FieldRec& it) override {
    if (choices_.fromSelection) base_ -= it.Offset;
  }

  void Visit(int, const FieldRec& it) override {
    showProgress();
    if (it.Level == 1) {
      stop_ = result.created > 0 && host_.StopAtAnotherRecord();
      return;
    }
    if (!makesColumn(it, choices_)) return;
    if (columns_.MaxRows() >= glbl_GetMaxColumnCount()) {
      host_.ColumnLimitReached();
      stop_ = true;
      return;
    }
    FieldRec column = it;
    Conversion conversion = Conversion::None;
    if (column.Class == kClassGroup) {
      if (host_.AskVarchar(library_, column) == -1) conversion = Conversion::Varchar;
      else if (host_.AskVargraphic(library_, column) == -1) conversion = Conversion::Vargraphic;
    }
    if (column.Length <= kLongestColumn || conversion != Conversion::None) writeColumn(column, conversion);
  }

  void Opened(const FieldRec& it) override {
    if (choices_.occursMode != OccursMode::RecordArray || result.failed) return;
    OpenItem& entry = open_.back();
    int64_t offset = int64_t{it.Offset} + base_;
    for (size_t k = 0; k + 1 < open_.size(); ++k) offset -= open_[k].arrayOffset;
    entry.arrayOffset = offset;
    if (!newRow()) return;
    const int row = columns_.MaxRows();
    entry.markerKey = columns_.cell(row, col::kKey);
    set(row, col::kColumnName, array::StartRowText(std::to_string(it.Occurs)));
    set(row, col::kWithConversion, array::kRuleOccurs);
    set(row, col::kOffset, std::to_string(offset));
    set(row, col::kLength, std::to_string(it.Length));
    set(row, kMaxOccursCol, std::to_string(it.Occurs));
    set(row, kMinOccursCol, std::to_string(it.OccursMin));
    set(row, col::kNativeDataType, array::kStartType);
    const std::string dependingOn = UpperCase(FD_TrimAtNul({it.DependingOn, sizeof it.DependingOn}));
    if (!dependingOn.empty()) {
      const auto count = keyOfName_.find(dependingOn);
      if (count != keyOfName_.end() && !count->second.empty()) {
        set(row, col::kOccursDependCol, count->second);
        set(row, col::kWithConversion, array::kRuleDependingOn);
      }
    }
    storeRow();
  }

  void Closing(const OpenItem& entry) override {
    if (choices_.occursMode != OccursMode::RecordArray || result.failed) return;
    if (!newRow()) return;
    const int row = columns_.MaxRows();
    set(row, col::kColumnName, array::EndRowText());
    set(row, col::kNativeDataType, array::kEndType);
    set(row, col::kOccursDependCol, entry.markerKey);
    storeRow();
  }

  void set(int row, int c, const std::string& text) { columns_.setCell(row, c, text); }

  // A new last row with its Key and SeqNo; false when no key could be had.
  bool newRow() {
    lists::AppendGridRow(columns_);
    const int row = columns_.MaxRows();
    host_.RowAdded(columns_, row);
    const std::string key = host_.NextKey(result.error);
    if (key.empty()) return fail();
    set(row, col::kKey, key);
    set(row, col::kSeqNo, std::to_string(row));
    return true;
  }

  bool storeRow() {
    const int row = columns_.MaxRows();
    columns_.SetRow(row);
    if (!host_.InsertRow(columns_, result.error)) return fail();
    names_.Add(columns_.cell(row, col::kColumnName));
    return true;
  }

  bool fail() {
    result.failed = true;
    stop_ = true;
    return false;
  }

  void writeColumn(const FieldRec& it, Conversion conversion) {
    if (!newRow()) return;
    const int row = columns_.MaxRows();
    const std::string name = nameOf(it);
    const bool expanding = choices_.occursMode == OccursMode::Expand && !open_.empty();
    set(row, col::kColumnName,
        names_.Make(UpperCase(lists::glbl_HyphensToUnderscores(name)), expanding ? occurrenceNumber() : 0));
    set(row, col::kOffset, std::to_string(offsetOf(it)));
    set(row, col::kLength, std::to_string(it.Class == kClassGraphic ? it.Length / 2 : it.Length));
    set(row, col::kSQLDataType, FD_GetSqlDataType(it, target_.catalogType));
    set(row, col::kNativeDataType, FD_GetNativeDataType(it, target_.catalogType));
    if (usesSegment(target_.catalogType)) {
      set(row, col::kSegName, target_.sourceName);
      if (!target_.dbdFields.empty()) {
        const auto field = target_.dbdFields.find(DbdFieldKey(int64_t{it.Offset} + 1, it.Length));
        if (field != target_.dbdFields.end()) set(row, col::kFieldName, field->second);
      }
    } else if (target_.catalogType == cat::kIDMS) {
      set(row, col::kRecRefName, target_.sourceName);
      set(row, col::kElementName, UpperCase(name) + subscripts());
    }
    std::string remarks = kRemarksPrefix + name;
    const std::string value = trimmed(FD_TrimAtNul({it.Value, sizeof it.Value}));
    if (!value.empty()) remarks += ", Value is " + value + ". ";
    if (conversion != Conversion::None) {
      const ConvertedColumn converted =
          conversion == Conversion::Varchar ? VarcharColumn(it.Length) : VargraphicColumn(it.Length);
      set(row, col::kLength, std::to_string(converted.length));
      set(row, col::kSQLDataType, converted.sqlType);
      set(row, col::kNativeDataType, converted.nativeType);
      remarks += converted.remark;
    }
    set(row, col::kRemarks, remarks);
    if (!storeRow()) return;
    if (!keyOfName_.empty()) {
      const auto counted = keyOfName_.find(UpperCase(name));
      if (counted != keyOfName_.end()) counted->second = columns_.cell(row, col::kKey);
    }
    ++result.created;
  }

  // Relative to the occurrence of the innermost record array; expanded, in
  // the occurrence being walked.
  int64_t offsetOf(const FieldRec& it) const {
    int64_t offset = int64_t{it.Offset} + base_;
    for (const OpenItem& entry : open_) {
      if (choices_.occursMode == OccursMode::RecordArray) offset -= entry.arrayOffset;
      else offset += entry.displacement;
    }
    return offset;
  }

  // The occurrence counted through every open repeated item, from 1.
  int occurrenceNumber() const {
    int64_t number = 0, inside = 1;
    for (auto entry = open_.rbegin(); entry != open_.rend(); ++entry) {
      number += (entry->current - 1) * inside;
      inside *= entry->count;
    }
    return static_cast<int>(std::min<int64_t>(number + 1, INT_MAX));
  }

  // "(1,2)": the occurrence of each open repeated item, outermost first.
  std::string subscripts() const {
    if (open_.empty()) return {};
    std::string out(1, '(');
    for (const OpenItem& entry : open_) {
      if (out.size() > 1) out += ',';
      out += std::to_string(entry.current);
    }
    out += ')';
    return out;
  }

  // The last row written becomes the active cell when the window can show
  // it: making every row active in turn would cost many times the row (the
  // view scrolls to each) and show nothing more.
  void showProgress() {
    if (result.created <= threshold_) return;
    columns_.SetRow(columns_.MaxRows());
    columns_.SetCol(col::kColumnName);
    columns_.SetAction(grid::kActionActiveCell);
    const int of = std::max(expected_, result.created);
    host_.Progress(static_cast<int>(std::lround(result.created * 100.0 / of)));
    threshold_ += step_;
  }

  ParserLibrary& library_;
  const ColumnTarget& target_;
  grid::GridModel& columns_;
  ColumnHost& host_;
  int64_t base_;
  const int expected_;
  const double step_;
  double threshold_;
  UniqueColumnNames names_;
  // Upper-cased COBOL names that a DEPENDING ON names -> the Key of the
  // nearest row of that name; "" while there is none.
  std::unordered_map<std::string, std::string> keyOfName_;
};

}  // namespace

ColumnCount CountColumns(const std::vector<FieldRec>& items, const ColumnChoices& choices,
                         const std::function<void(int)>& counted) {
  CountingPass pass(items, choices, counted);
  pass.Run();
  return pass.result;
}

std::string DbdFieldKey(int64_t start, int64_t bytes) { return std::to_string(start) + "/" + std::to_string(bytes); }

bool ColumnHost::StopAtAnotherRecord() {
  return dlg::Dialogs().MessageBox("(W0002) An additional COBOL 01 Level structure has been detected!\n\n"
                                   "Would you like to stop the Import Now?",
                                   "COBOL 01 Level Found", dlg::Icon::Question,
                                   dlg::Buttons::YesNo) == dlg::Answer::Yes;
}

void ColumnHost::ColumnLimitReached() {
  dlg::Dialogs().MessageBox(res::LoadResString(2332) + std::to_string(glbl_GetMaxColumnCount()) +
                                res::LoadResString(2333),
                            res::LoadResString(2334), dlg::Icon::Exclamation, dlg::Buttons::OK);
}

int ColumnHost::AskVarchar(ParserLibrary& library, FieldRec& group) { return FD_AskVarcharGroup(library, group); }

int ColumnHost::AskVargraphic(ParserLibrary& library, FieldRec& group) {
  return FD_AskVargraphicGroup(library, group);
}

ImportPassResult ImportColumns(const std::vector<FieldRec>& items, ParserLibrary& library,
                               const ColumnChoices& choices, const ColumnTarget& target, int expected,
                               grid::GridModel& columns, ColumnHost& host) {
  ImportPass pass(items, library, choices, target, expected, columns, host);
  pass.Run();
  return pass.result;
}

int64_t EndOfColumns(const grid::GridModel& columns) {
  int64_t end = 0;
  int depth = 0;
  for (int r = 1; r <= columns.MaxRows(); ++r) {
    const int64_t offset = wholeNumberOr0(columns.cell(r, col::kOffset));
    const int64_t length = wholeNumberOr0(columns.cell(r, col::kLength));
    if (lists::IsStartMarkerRow(columns, r)) {
      if (depth++ == 0) end = std::max(end, offset + length * wholeNumberOr0(columns.cell(r, kMaxOccursCol)));
    } else if (lists::IsEndMarkerRow(columns, r)) {
      depth = std::max(depth - 1, 0);
    } else if (depth == 0) {
      const std::string type = UpperCase(columns.cell(r, col::kSQLDataType));
      const bool graphic = type.rfind("GRAPHIC", 0) == 0 || type.rfind("VARGRAPHIC", 0) == 0 ||
                           type.rfind("LONG VARGRAPHIC", 0) == 0;
      end = std::max(end, offset + (graphic ? 2 * length : length));
    }
  }
  return end;
}

}  // namespace copybook
