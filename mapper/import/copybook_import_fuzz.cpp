// libFuzzer target: any bytes as a copybook. Every line is analysed as the
// import dialog does; whatever the parser accepts is laid out and imported
// into a Columns grid in each OCCURS mode, with and without group items: the
// record arrays are whole, every name fits, every number cell is a number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapper/import/copybook_columns.h"
#include "mapper/import/copybook_layout.h"
#include "mapper/import/copybook_line.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/lists/record_array_rows.h"
#include "platform/cobparser/parse_session.h"

namespace {

namespace col = lists::columns_col;

// Keys from a counter; every question declined; the library never called.
class Host : public copybook::ColumnHost {
 public:
  std::string NextKey(db::DbError&) override { return std::to_string(++key_); }
  bool InsertRow(grid::GridModel&, db::DbError&) override { return true; }
  bool StopAtAnotherRecord() override { return false; }
  void ColumnLimitReached() override {}
  int AskVarchar(cobparser::ParserLibrary&, cobparser::FieldRec& group) override {
    group.Class = cobparser::kClassAlphanumeric;
    return 0;
  }
  int AskVargraphic(cobparser::ParserLibrary& library, cobparser::FieldRec& group) override {
    return AskVarchar(library, group);
  }

 private:
  long long key_ = 0;
};

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t from = 0; from <= text.size();) {
    const size_t end = std::min(text.find('\n', from), text.size());
    const copybook::LineEntry entry = copybook::AnalyseCopybookLine(text.substr(from, end - from));
    Check((entry.level == 0) == entry.name.empty());
    from = end + 1;
  }

  cobparser::ParseSession session;
  int32_t count = 0;
  if (session.startFromText(text, &count) != 0) return 0;
  std::vector<cobparser::FieldRec> items(static_cast<size_t>(count));
  for (int32_t k = 1; k <= count; ++k) session.getField(&items[k - 1], static_cast<int16_t>(k), 1);
  copybook::ItemLayout layout(std::move(items));
  std::string error;
  if (!layout.Run(error)) return 0;
  items = layout.TakeItems();

  cobparser::ParserLibrary unused("/nonexistent");
  for (int mode = 0; mode <= 2; ++mode) {
    for (bool groups : {true, false}) {
      copybook::ColumnChoices choices;
      choices.occursMode = static_cast<copybook::OccursMode>(mode);
      choices.groupItems = groups;
      const copybook::ColumnCount counted = copybook::CountColumns(items, choices);
      grid::GridModel columns(0, lists::kListGridCols);
      Host host;
      const copybook::ImportPassResult pass =
          copybook::ImportColumns(items, unused, choices, {}, counted.columns, columns, host);
      Check(!pass.failed);
      Check(pass.created == counted.columns);
      Check(lists::BlockHoldsWholeRecordArrays(columns, 1, columns.MaxRows()));
      for (int r = 1; r <= columns.MaxRows(); ++r) {
        if (lists::IsMarkerRow(columns, r)) continue;
        Check(!columns.cell(r, col::kColumnName).empty());
        Check(columns.cell(r, col::kColumnName).size() <= copybook::kColumnNameLength);
        Check(lists::ParseKey(columns.cell(r, col::kOffset)).has_value());
        Check(lists::ParseKey(columns.cell(r, col::kLength)).has_value());
      }
    }
  }
  return 0;
}
