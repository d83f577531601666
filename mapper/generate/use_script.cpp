#include "mapper/generate/use_script.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "mapper/generate/use_clauses.h"
#include "mapper/generate/use_text.h"
#include "mapper/lists/grid_layouts.h"

namespace {

namespace dc = lists::catalogs_col;
namespace tc = lists::tables_col;
namespace cc = lists::columns_col;
namespace ic = lists::indexes_col;

// Start marker rows reuse some columns for the array's values.
constexpr int kMarkerRule = cc::kWithConversion;
constexpr int kMarkerMaxOccurs = cc::kExitProc;
constexpr int kMarkerRepeats = cc::kDDDS;
constexpr int kMarkerLinkKey = cc::kOccursDependCol;

// The text buffer is written out before every this many column rows.
constexpr int kFlushRows = 100;

// Sends buffered text to the output in its 8-bit form.
class ScriptWriter {
 public:
  explicit ScriptWriter(UseOutput& out) : out_(out) {}
  bool Write(const std::string& text, UseRunError* error) {
    bytes_.clear();
    AppendLatin1(bytes_, text);
    std::string message;
    if (out_.Write(bytes_, &message)) return true;
    if (error) {
      error->kind = UseRunError::Kind::Write;
      error->message = message;
    }
    return false;
  }

 private:
  UseOutput& out_;
  std::string bytes_;
};

// Rows of a Columns grid by Key, built when first asked for.
class ColumnKeys {
 public:
  explicit ColumnKeys(const grid::GridModel& columns) : columns_(columns) {}

  // Nearest row above row whose Key is key; 0 when none.
  int Above(int row, const std::string& key) {
    const std::vector<int>* rows = Find(key);
    if (!rows) return 0;
    auto it = std::lower_bound(rows->begin(), rows->end(), row);
    return it == rows->begin() ? 0 : *(it - 1);
  }
  // First row below row whose Key is key; 0 when none.
  int Below(int row, const std::string& key) {
    const std::vector<int>* rows = Find(key);
    if (!rows) return 0;
    auto it = std::upper_bound(rows->begin(), rows->end(), row);
    return it == rows->end() ? 0 : *it;
  }
  // First row whose Key is key; 0 when none.
  int First(const std::string& key) {
    const std::vector<int>* rows = Find(key);
    return rows ? rows->front() : 0;
  }

 private:
  const std::vector<int>* Find(const std::string& key) {
    if (!built_) {
      for (int row = 1; row <= columns_.MaxRows(); ++row) rows_[columns_.cell(row, cc::kKey)].push_back(row);
      built_ = true;
    }
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
  }

  const grid::GridModel& columns_;
  bool built_ = false;
  std::unordered_map<std::string, std::vector<int>> rows_;
};

void AppendBeginLevel(const GridRow& marker, int level, ColumnKeys& keys, std::string& text) {
  text.append(" BEGINLEVEL ").append(std::to_string(level)).append(" OFFSET ").append(marker(cc::kOffset))
      .append(" LENGTH ").append(marker(cc::kLength));
  const std::string& rule = marker(kMarkerRule);
  const std::string& linkKey = marker(kMarkerLinkKey);
  if (rule == "1") {
    text.append(" OCCURS ").append(marker(kMarkerMaxOccurs));
    return;
  }
  text.append(" MAXOCCURS ").append(marker(kMarkerMaxOccurs)).append(kCrLf);
  if (rule == "2") {
    // The count column stands above the array.
    const int found = keys.Above(marker.row, linkKey);
    text.append("   DEPENDING ON COLUMN ").append(found ? marker.grid.cell(found, cc::kColumnName) : linkKey);
    return;
  }
  if (!linkKey.empty()) {
    // The compare column is a member of the array, below its start.
    const int found = keys.Below(marker.row, linkKey);
    text.append("   NULL IS ").append(found ? marker.grid.cell(found, cc::kColumnName) : linkKey).append(" EQUAL ")
        .append(kCrLf).append("     ");
  } else {
    text.append("   NULL IS ");
  }
  if (marker(kMarkerRepeats) == "1") text.append("ALL ");
  text.append(glbl_FormatUseLiteral(marker(cc::kNullIs)));
}

void SetReadError(const SourceError& from, UseRunError* error) {
  if (!error) return;
  error->kind = UseRunError::Kind::Read;
  error->message = from.message;
  error->path = from.path;
}

// The index statement, or nothing when no member names an existing column.
void AppendIndexStatement(const GridRow& index, const GridRow& table,
                          const std::vector<std::string>& memberIds, ColumnKeys& keys,
                          const grid::GridModel& columns, std::string& text) {
  std::vector<const std::string*> names;
  names.reserve(memberIds.size());
  for (const auto& id : memberIds)
    if (const int row = keys.First(id)) names.push_back(&columns.cell(row, cc::kColumnName));
  if (names.empty()) return;

  int indent = 0;
  glbl_AppendRemarksComment(index(ic::kRemarks), text, indent);
  text.append("USE ");
  if (index(ic::kIndexUnique) == "Y") text.append("UNIQUE ");
  text.append("INDEX ");
  if (!index(ic::kOwnerName).empty()) text.append(index(ic::kOwnerName)).append(".");
  text.append(index(ic::kIndexName)).append(kCrLf);
  text.append(" ON ");
  if (!table(tc::kOwnerName).empty()) text.append(table(tc::kOwnerName)).append(".");
  text.append(table(tc::kTableName)).append(kCrLf);
  text.append("    (");
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text.append(",").append(kCrLf).append("     ");
    text.append(*names[i]);
  }
  text.append(")");
  if (!index(ic::kDDDSName).empty()) {
    text.append(kCrLf).append("    ");
    if (index(ic::kDDDS) == "DS") {
      text.append("DS ");
      AppendDatasetName(text, index(ic::kDDDSName));
    } else {
      text.append("DD ").append(index(ic::kDDDSName));
    }
  } else if (!index(ic::kPCBPrefix).empty()) {
    text.append(kCrLf).append("    PCBPREFIX ").append(index(ic::kPCBPrefix));
  }
}

}  // namespace

UseCatalog UseCatalogFromGrid(const grid::GridModel& catalogs, int row) {
  return UseCatalog{catalogs.cell(row, dc::kType), catalogs.cell(row, dc::kDBaseID), catalogs.cell(row, dc::kRemarks)};
}

std::string ColumnCapMessage(const std::string& tableName) {
  // The cap is written with a blank of its own, so two blanks stand before it.
  const std::string cap = " " + std::to_string(kUseColumnCap);
  std::string text = "(W0001) The table ";
  text.append(tableName).append(" has more than ").append(cap).append(" columns, only the first ");
  text.append(cap).append(" columns will be generated");
  return text;
}

namespace {

// One run of the generator: the text buffer and where it goes.
class ScriptRun {
 public:
  ScriptRun(const UseCatalog& catalog, UseSource& source, UseOutput& out, const UseRunHooks& hooks,
            UseRunError* error)
      : type_(catalog.catalogType), family_(UseFamilyOf(type_)), source_(source), writer_(out), hooks_(hooks),
        error_(error) {}

  bool Run(const UseCatalog& catalog) {
    GridRef tables = source_.Tables(catalog.dbaseId, &sourceError_);
    if (!tables) return ReadFailed();
    int indent = 0;
    glbl_AppendRemarksComment(catalog.remarks, text_, indent);

    bool generatedOne = false;
    for (int row = 1; row <= tables->MaxRows(); ++row) {
      // One empty line before every table but the first.
      if (generatedOne) text_.assign(kCrLf);
      const GridRow table{*tables, row};
      if (table(tc::kRefOnly) == "Y") continue;
      if (!Table(table)) return false;
      generatedOne = true;
    }
    Status("USE generation complete");
    return true;
  }

 private:
  bool Table(const GridRow& table) {
    const std::string& tableName = table(tc::kTableName);
    const std::string& tableNo = table(tc::kTableNo);
    Status("Generating USE Statement for Table " + tableName);

    int indent = 0;
    glbl_AppendRemarksComment(table(tc::kTableRemarks), text_, indent);
    text_.append("DROP TABLE ");
    if (!table(tc::kOwnerName).empty()) text_.append(table(tc::kOwnerName)).append(".");
    text_.append(tableName).append(kCrLf);

    {
      GridRef sets;
      if (family_ == UseFamily::Idms && !(sets = source_.Sets(tableNo, &sourceError_))) return ReadFailed();
      AppendUseTableHeader(type_, table, sets.get(), text_);
    }

    GridRef columns = source_.Columns(tableNo, &sourceError_);
    if (!columns) return ReadFailed();
    Status("Generating Columns for Table " + tableName);
    ColumnKeys keys(*columns);
    // A type without column clauses gets no column list at all.
    if (family_ != UseFamily::None && !ColumnList(tableName, *columns, keys)) return false;
    if (!Flush()) return false;

    return IndexStatements(table, *columns, keys);
  }

  bool ColumnList(const std::string& tableName, const grid::GridModel& columns, ColumnKeys& keys) {
    const int rows = columns.MaxRows();
    // The level of the record arrays starts at 0 for every table, so that an
    // unbalanced table cannot shift the tables after it.
    int level = 0;
    int flushMark = kFlushRows;
    for (int row = 1; row <= rows; ++row) {
      if (row > kUseColumnCap) {
        if (hooks_.columnCapExceeded) hooks_.columnCapExceeded(tableName);
        break;
      }
      text_.append(row == 1 ? "(" : ",").append(kCrLf);
      if (row > flushMark) {
        if (!Flush()) return false;
        flushMark += kFlushRows;
      }
      const GridRow column{columns, row};
      int indent = 2;
      glbl_AppendRemarksComment(column(cc::kRemarks), text_, indent);
      const std::string& native = column(cc::kNativeDataType);
      if (native == "!s") {
        if (row > 1) ++level;
        AppendBeginLevel(column, level, keys, text_);
      } else if (native == "!e") {
        text_.append(" ENDLEVEL ").append(std::to_string(level));
        if (level > 0) --level;
      } else {
        AppendUseColumnClause(type_, family_, column, text_);
      }
    }
    // Without rows the statement ends with its header's own line end, so no
    // empty line is left behind a header-only table.
    if (rows > 0) text_.append(kCrLf).append(")").append(kCrLf);
    return true;
  }

  bool IndexStatements(const GridRow& table, const grid::GridModel& columns, ColumnKeys& keys) {
    GridRef indexes = source_.Indexes(table(tc::kTableNo), &sourceError_);
    if (!indexes) return ReadFailed();
    std::vector<std::string> memberIds;
    for (int row = 1; row <= indexes->MaxRows(); ++row) {
      const GridRow index{*indexes, row};
      memberIds.clear();
      if (!source_.IndexMembers(index(ic::kKey), &memberIds, &sourceError_)) return ReadFailed();
      AppendIndexStatement(index, table, memberIds, keys, columns, text_);
      if (text_.empty()) continue;
      text_.append(kCrLf);
      if (!Flush()) return false;
    }
    return true;
  }

  // Writes the buffer out and empties it.
  bool Flush() {
    const bool ok = writer_.Write(text_, error_);
    text_.clear();
    return ok;
  }

  bool ReadFailed() {
    SetReadError(sourceError_, error_);
    return false;
  }

  void Status(const std::string& text) {
    if (hooks_.showStatus) hooks_.showStatus(text);
  }

  const std::string& type_;
  const UseFamily family_;
  UseSource& source_;
  ScriptWriter writer_;
  const UseRunHooks& hooks_;
  UseRunError* error_;
  SourceError sourceError_;
  std::string text_;  // the text buffer
};

}  // namespace

bool glbl_GenerateUseScript(const UseCatalog& catalog, UseSource& source, UseOutput& out,
                            const UseRunHooks& hooks, UseRunError* error) {
  return ScriptRun(catalog, source, out, hooks, error).Run(catalog);
}
