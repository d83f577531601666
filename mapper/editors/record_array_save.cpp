/*
 * Saves the record array dialog: the array's two marker rows are written into the Columns grid and
 * stored from there in one transaction. Creating takes the keys of the chosen columns, opens the
 * transaction, remembers the grid, inserts and fills two rows, then stores markers, shifted member
 * offsets and new sequence numbers before committing. Updating refills two markers that already
 * exist and moves no row. The store functions are handed the whole grid, so Row is set to the row
 * meant before each single-row write. When a step fails, the undo object puts the grid back and
 * the transaction stays uncommitted.
 */
#include "mapper/editors/record_array_save.h"

#include <optional>
#include <vector>

#include "mapper/editors/record_array_rows.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/repository/next_key.h"
#include "mapper/repository/record_array.h"
#include "mapper/writers/repository_transaction.h"
#include "mapper/writers/row_writers.h"

namespace editors {
namespace {

namespace col = lists::columns_col;
namespace ra = repo::record_array;

// Remembers rows first..last of the grid, its cursor and its size, so that a
// failed save can put every cell back where it was, whatever rows it added.
class ColumnsGridUndo {
 public:
  // Creating remembers everything from the first member to the end of the grid, since the inserts
  // and the renumbering reach past the array; updating needs just startRow..endRow.
  ColumnsGridUndo(grid::GridModel& grid, int first, int last)
      : grid_(grid), first_(first), maxRows_(grid.MaxRows()), row_(grid.Row()), row2_(grid.Row2()), col_(grid.Col()) {
    for (int row = first; row <= last; ++row) {
      std::vector<std::string>& cells = rows_.emplace_back();
      cells.reserve(static_cast<size_t>(grid.MaxCols()));
      for (int c = 1; c <= grid.MaxCols(); ++c) cells.push_back(grid.cell(row, c));
    }
  }
  // A blank row inserted at row (rows from there move down by one).
  void InsertBlankRow(int row) {
    // The grid grows first. If row is then the last one, the added row is already the blank
    // wanted: for an array 3..8 in a grid of 8 rows the end marker goes to row 10, the row just
    // added.
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    if (row < grid_.MaxRows()) {
      grid_.SetRow(row);
      grid_.SetAction(grid::kActionInsertRow);
    }
    inserted_.push_back(row);
  }
  void Restore() {
    // Newest first, because each position holds for the grid as it was at that insert. With
    // markers at 3 and 7, deleting 3 first would move the end marker to 6 and the second delete
    // would hit a wrong row.
    for (auto it = inserted_.rbegin(); it != inserted_.rend(); ++it) {
      grid_.SetRow(*it);
      grid_.SetAction(grid::kActionDeleteRow);
    }
    grid_.SetMaxRows(maxRows_);
    // The cells go back after the deletes, when first_ + i is again the row that entry i was read
    // from.
    for (size_t i = 0; i < rows_.size(); ++i) {
      for (size_t c = 0; c < rows_[i].size(); ++c)
        grid_.setCell(first_ + static_cast<int>(i), static_cast<int>(c) + 1, rows_[i][c]);
    }
    grid_.SetRow(row_);
    grid_.SetRow2(row2_);
    grid_.SetCol(col_);
  }

 private:
  grid::GridModel& grid_;
  const int first_, maxRows_, row_, row2_, col_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<int> inserted_;
};

// The Keys of the count and compare columns, read before any row moves.
struct MarkerKeys {
  std::string count;
  std::string compare;
};

// A row of 0 gives an empty key. The compare column is a member, so creating moves it down by one:
// row 4 of an array 3..5 becomes row 5, and a later read would fetch another column's key.
MarkerKeys KeysOf(const grid::GridModel& columns, const RecordArrayFields& fields) {
  return {fields.countRow >= 1 ? columns.cell(fields.countRow, col::kKey) : std::string(),
          fields.compareRow >= 1 ? columns.cell(fields.compareRow, col::kKey) : std::string()};
}

void FillMarkers(grid::GridModel& columns, int start, int end, const RecordArrayFields& fields,
                 const MarkerKeys& keys) {
  columns.setCell(start, col::kNativeDataType, ra::kStartType);
  columns.setCell(start, col::kColumnName, ra::StartRowText(fields.maxOccurs));
  columns.setCell(start, col::kOffset, fields.offset);
  columns.setCell(start, col::kLength, fields.length);
  columns.setCell(start, col::kExitProc, fields.maxOccurs);
  switch (fields.rule) {
    case OccurrenceRule::NoNull:
      columns.setCell(start, col::kWithConversion, ra::kRuleOccurs);
      break;
    case OccurrenceRule::Count:
      columns.setCell(start, col::kWithConversion, ra::kRuleDependingOn);
      // Without a count row the cell keeps the key it had; under NullIs a missing compare row
      // empties it instead.
      if (fields.countRow >= 1) columns.setCell(start, col::kOccursDependCol, keys.count);
      break;
    case OccurrenceRule::NullIs:
      columns.setCell(start, col::kWithConversion, ra::kRuleNullIs);
      columns.setCell(start, col::kNullIs, fields.value);
      columns.setCell(start, col::kDDDS, fields.repeat ? ra::kNullValueRepeats : "");
      columns.setCell(start, col::kOccursDependCol, keys.compare);
      break;
  }
  // The end marker gets no rule, offset or length; its link to the start marker is set on creation
  // and is left alone here.
  columns.setCell(end, col::kColumnName, ra::EndRowText());
  columns.setCell(end, col::kNativeDataType, ra::kEndType);
}

bool Written(int16_t result) { return result == writers::kDone; }

// Stores a marker row already filled in. Its key and SeqNo must be in the grid before the insert,
// which writes the row that Row points to. No key means failure, with nothing inserted.
bool InsertMarker(grid::GridModel& columns, int repository, int row, db::DbError& error) {
  const std::string key = glbl_NextKey(repository, "Columns", kUseOwnTransaction, &error);
  if (key.empty()) return false;
  columns.setCell(row, col::kKey, key);
  columns.setCell(row, col::kSeqNo, std::to_string(row));
  columns.SetRow(row);
  return Written(glbl_InsertColumnRow(repository, columns, &error));
}

// The rows directly inside the array (depth 0 between its markers) get their
// offsets relative to base; members of nested arrays are relative to those
// already. Empty offsets, other texts and offsets below base stay.
bool RebaseMembers(grid::GridModel& columns, int repository, int start, int end, long long base,
                   db::DbError& error) {
  // An empty or non-numeric array offset arrives as 0, and then no member changes. With base 10,
  // offsets 10 and 14 become 0 and 4, while 6 stays 6.
  if (base <= 0) return true;
  for (int row : lists::DirectMemberRows(columns, start, end)) {
    const std::optional<long long> offset = WholeNumber(columns.cell(row, col::kOffset));
    if (!offset || *offset < base) continue;
    columns.setCell(row, col::kOffset, std::to_string(*offset - base));
    columns.SetRow(row);
    if (!Written(glbl_UpdateColumnRow(repository, columns, &error))) return false;
  }
  return true;
}

}  // namespace

bool CreateRecordArray(grid::GridModel& columns, int repository, int first, int last, const RecordArrayFields& fields,
                       db::DbError* errorArg) {
  db::DbError local;
  db::DbError& error = errorArg ? *errorArg : local;
  error = {};
  if (first < 1 || last < first || last > columns.MaxRows()) {
    // Refused before the transaction starts and before any cell changes.
    error = {db::kErrGeneric, "The columns of the record array are not in the list."};
    return false;
  }
  const int entryCol = columns.Col();
  const MarkerKeys keys = KeysOf(columns, fields);
  writers::RepositoryTransaction transaction(repository, &error);
  if (!transaction.started()) return false;
  ColumnsGridUndo undo(columns, first, columns.MaxRows());
  undo.InsertBlankRow(first);
  // One row further for the start marker just inserted and one to get below the last member: for
  // rows 3..5 the markers are 3 and 7, the members 4..6.
  undo.InsertBlankRow(last + 2);
  const int start = first;
  const int end = last + 2;
  FillMarkers(columns, start, end, fields, keys);

  auto store = [&] {
    if (!InsertMarker(columns, repository, start, error)) return false;
    // The start marker's key exists only after its insert. A double click on the end marker finds
    // the start through this cell.
    columns.setCell(end, col::kOccursDependCol, columns.cell(start, col::kKey));
    // The chain stops at the first step that fails, so error keeps that step's message and Commit
    // is not reached. Renumbering waits until both markers are stored, as they push the rows below
    // them down.
    return InsertMarker(columns, repository, end, error) &&
           RebaseMembers(columns, repository, start, end, WholeNumberOr0(fields.offset), error) &&
           Written(glbl_RenumberColumns(repository, columns, &error)) && transaction.Commit(&error);
  };
  if (!store()) {
    undo.Restore();
    return false;
  }
  // The rows moved: the new array is shown where it now starts, the row
  // numbers as wide as the longer list needs.
  lists::glbl_SetRowNumberWidth(columns);
  columns.SetRow(start);
  columns.SetCol(col::kColumnName);
  columns.SetAction(grid::kActionActiveCell);
  // The active cell action works on Row and Col, so the column found on entry returns only after
  // it.
  columns.SetCol(entryCol);
  return true;
}

bool UpdateRecordArray(grid::GridModel& columns, int repository, int startRow, int endRow,
                       const RecordArrayFields& fields, db::DbError* errorArg) {
  db::DbError local;
  db::DbError& error = errorArg ? *errorArg : local;
  error = {};
  if (startRow < 1 || endRow <= startRow || endRow > columns.MaxRows()) {
    error = {db::kErrGeneric, "The record array is not in the list."};
    return false;
  }
  const int entryCol = columns.Col();
  writers::RepositoryTransaction transaction(repository, &error);
  if (!transaction.started()) return false;
  ColumnsGridUndo undo(columns, startRow, endRow);
  FillMarkers(columns, startRow, endRow, fields, KeysOf(columns, fields));
  columns.SetRow(startRow);
  bool saved = Written(glbl_UpdateColumnRow(repository, columns, &error));
  columns.SetRow(endRow);
  // A failed start marker skips the end marker and the commit.
  saved = saved && Written(glbl_UpdateColumnRow(repository, columns, &error)) && transaction.Commit(&error);
  if (!saved) {
    undo.Restore();
    return false;
  }
  columns.SetRow(startRow);
  columns.SetCol(entryCol);
  return true;
}

}  // namespace editors
