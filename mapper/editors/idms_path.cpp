/*
 * Keeps the whole path in the grid itself: row order, hidden rows, row headers and the key,
 * sequence and change columns are the only state. An edit changes those cells, and when a schema
 * is set the two choice methods rebuild the combo lists from the schema's sets, starting at the
 * record PreviousRecord finds above the row. Set and record cells constrain each other, so filling
 * one may overwrite the other's text and mark the row. WriteSteps later reads nothing but these
 * cells to decide between delete, update and insert.
 */
#include "mapper/editors/idms_path.h"

#include <algorithm>

#include "mapper/lists/grid_helpers.h"
#include "mapper/repository/next_key.h"
#include "mapper/shell/schema_reference.h"
#include "mapper/writers/row_deletes.h"
#include "mapper/writers/row_writers.h"

namespace editors::idms {
namespace {

using namespace path_col;
namespace sets = schema_sets_col;

// Tabs separate the entries, as the grid's combo lists expect. A single item comes out without a
// tab and no items as "", so the choice methods can use the result directly as the cell's text.
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += '\t';
    out += items[i];
  }
  return out;
}

// Whether schema set row s leads from record `from` to record `to` (any
// record when `to` is empty): from the owner to a member, or from a member
// linked to its owner back to the owner.
bool IsSetPathStep(const grid::GridModel& schemaSets, int s, const std::string& from, const std::string& to) {
  // Without a starting record nothing is reachable; the test also keeps a blank owner or member
  // cell from matching an empty name.
  if (from.empty()) return false;
  const std::string& owner = schemaSets.cell(s, sets::kOwner);
  const std::string& member = schemaSets.cell(s, sets::kMember);
  if (owner == from && (to.empty() || member == to)) return true;
  return member == from && (to.empty() || owner == to) && schemaSets.cell(s, sets::kLinked) == "Y";
}

}  // namespace

void PathSteps::SetUpGrid() {
  grid_.SetMaxRows(0);
  grid_.SetMaxCols(kChanged);
  for (int col = 1; col <= kChanged; ++col) {
    // All columns are hidden first, and the loop further down shows the three the user edits; key,
    // sequence and change mark stay in the grid as data.
    grid_.SetColHidden(col, true);
    grid_.SetColWidth(col, 0);
  }
  grid_.SetColWidth(kHeader, 2);
  const char* headings[] = {"Set Name", "Target Record", "Alias"};
  for (int col = kSetName; col <= kAlias; ++col) {
    grid_.SetColHidden(col, false);
    grid_.SetColWidth(col, 20);
    grid_.setCell(0, col, headings[col - 1]);
  }
}

// Takes the nearest visible step even when its record is still empty; it does not look further up
// for a filled one. The table's record serves only when no visible step stands above.
std::string PathSteps::PreviousRecord(int row, const std::string& tableRecord) const {
  for (int above = row - 1; above >= 1; --above) {
    if (!grid_.RowHidden(above)) return grid_.cell(above, kRecName);
  }
  return tableRecord;
}

int PathSteps::VisibleRowCount() const {
  int count = 0;
  for (int row = 1; row <= grid_.MaxRows(); ++row) count += grid_.RowHidden(row) ? 0 : 1;
  return count;
}

bool PathSteps::HasPendingStep() const {
  // Looking at the last row is enough, because AddStep puts the mark on an appended row and
  // nowhere else.
  return grid_.MaxRows() >= 1 && grid_.cell(grid_.MaxRows(), kHeader) == kPendingHeader;
}

bool PathSteps::RemovePendingStep() {
  if (!HasPendingStep()) return false;
  // A cursor on the pending row moves up with the grid's end; the view may be
  // moving it elsewhere just now, so it is not set here.
  grid_.SetMaxRows(grid_.MaxRows() - 1);
  return true;
}

void PathSteps::MakeActive(int row) {
  grid_.SetRow(row);
  // With row 0, meaning no step is left, the column stays where it was. Row and column must be set
  // before the action, which is given no cell of its own.
  grid_.SetCol(row >= 1 ? kSetName : grid_.ActiveCol());
  grid_.SetAction(grid::kActionActiveCell);
}

int PathSteps::AddStep(const std::string& tableRecord) {
  // A pending row that is already there is used again, which keeps it to one at most.
  if (!HasPendingStep()) {
    lists::AppendGridRow(grid_);
    grid_.setCell(grid_.MaxRows(), kHeader, kPendingHeader);
  }
  const int row = grid_.MaxRows();
  // Step numbers start at 1, so "0" differs from the number the row gets later, and WriteSteps
  // will see the sequence as changed.
  grid_.setCell(row, kSequence, "0");
  FillRecordChoices(row, tableRecord);
  FillSetChoices(row, tableRecord);
  MakeActive(row);
  return row;
}

bool PathSteps::DeleteStep() {
  const int row = grid_.ActiveRow();
  if (row < 1 || row > grid_.MaxRows() || grid_.RowHidden(row)) return false;
  grid_.SetRowHidden(row, true);
  // The deleted step's number passes to the next visible step. Deleting step 2 of 1, 2, 3 starts
  // the count at 2, so the old step 3 becomes 2.
  int number = std::atoi(grid_.cell(row, kHeader).c_str());
  // The loop header has no increment: removing a pending row moves the following one into the same
  // position, which must then be looked at again. MaxRows is read anew each time for the same
  // reason.
  for (int below = row + 1; below <= grid_.MaxRows();) {
    if (grid_.RowHidden(below)) {
      ++below;
    } else if (grid_.cell(below, kHeader) == kPendingHeader) {
      lists::DeleteGridRow(grid_, below);
    } else {
      grid_.setCell(below, kHeader, std::to_string(number++));
      ++below;
    }
  }
  // Rows below are searched first; the search above runs only while next is still 0. If both find
  // nothing, MakeActive gets 0.
  int next = 0;
  for (int below = row + 1; below <= grid_.MaxRows() && next == 0; ++below) {
    if (!grid_.RowHidden(below)) next = below;
  }
  for (int above = row - 1; above >= 1 && next == 0; --above) {
    if (!grid_.RowHidden(above)) next = above;
  }
  MakeActive(next);
  return true;
}

bool PathSteps::MoveUp() {
  const int row = grid_.ActiveRow();
  if (row <= 1 || row > grid_.MaxRows()) return false;
  for (int above = row - 1; above >= 1; --above) {
    // Hidden rows are passed over and keep their position. With row 2 hidden, a step in row 3
    // changes places with row 1.
    if (grid_.RowHidden(above)) continue;
    lists::glbl_SwapGridRows(grid_, above, row);
    MakeActive(above);
    break;
  }
  return true;
}

bool PathSteps::MoveDown() {
  const int row = grid_.ActiveRow();
  if (row < 1 || row >= grid_.MaxRows()) return false;
  for (int below = row + 1; below <= grid_.MaxRows(); ++below) {
    if (grid_.RowHidden(below)) continue;
    lists::glbl_SwapGridRows(grid_, row, below);
    MakeActive(below);
    break;
  }
  return true;
}

// Expects the new text to be in the cell already, since the choice methods read it from the grid.
void PathSteps::CellChanged(int row, int col, const std::string& tableRecord) {
  grid_.setCell(row, kChanged, "Y");
  if (row == grid_.MaxRows() && (col == kSetName || col == kRecName)) {
    // The count includes this row, so it is the row's own number: with four rows and row 2 hidden,
    // the last row becomes "3". A last row that already has its number gets the same one again.
    grid_.setCell(row, kHeader, std::to_string(VisibleRowCount()));
  }
  // Only the opposite cell's list is rebuilt; the list of the cell just edited stays, so the user
  // can still pick another entry from it.
  if (col == kSetName) FillRecordChoices(row, tableRecord);
  if (col == kRecName) FillSetChoices(row, tableRecord);
}

void PathSteps::FillAllChoices(const std::string& tableRecord) {
  if (!schema_) return;
  // Goes from the top down because filling a row may change its record, which is the starting
  // point for the next row. Within a row the set comes first, so a set filled in from the record
  // already narrows the record list.
  for (int row = 1; row <= grid_.MaxRows(); ++row) {
    FillSetChoices(row, tableRecord);
    FillRecordChoices(row, tableRecord);
  }
}

void PathSteps::SetChosenText(int row, int col, const std::string& text) {
  // An unchanged text leaves the mark alone, so loading a path that fits the schema does not cause
  // updates.
  if (grid_.cell(row, col) == text) return;
  grid_.setCell(row, col, text);
  grid_.setCell(row, kChanged, "Y");
}

void PathSteps::FillSetChoices(int row, const std::string& tableRecord) {
  if (!schema_) return;
  const grid::GridModel& schemaSets = schema_->SetsGrid();
  const std::string previous = PreviousRecord(row, tableRecord);
  const std::string target = grid_.cell(row, kRecName);
  std::vector<std::string> choices;
  for (int s = 1; s <= schemaSets.MaxRows(); ++s) {
    if (schemaSets.RowHidden(s) || !IsSetPathStep(schemaSets, s, previous, target)) continue;
    const std::string& name = schemaSets.cell(s, sets::kSetName);
    // Compares with the last entry only. A set with several members has a row for each, and when
    // these rows are adjacent its name is listed once.
    if (choices.empty() || choices.back() != name) choices.push_back(name);
  }
  const std::string list = Joined(choices);
  grid_.SetCellType(row, kSetName, grid::CellType::ComboBox);
  grid_.SetTypeComboBoxList(row, kSetName, list);
  // One choice is filled in; with none, an impossible set name goes.
  if (!target.empty() && choices.size() <= 1) SetChosenText(row, kSetName, list);
}

void PathSteps::FillRecordChoices(int row, const std::string& tableRecord) {
  if (!schema_) return;
  const grid::GridModel& schemaSets = schema_->SetsGrid();
  const std::string setName = grid_.cell(row, kSetName);
  const std::string previous = PreviousRecord(row, tableRecord);
  std::vector<std::string> choices;
  if (!setName.empty()) {
    // The members of the set the previous record owns, or the owner it is
    // linked to as a member; subschema or not, the set is the user's choice.
    for (int s = 1; s <= schemaSets.MaxRows(); ++s) {
      if (schemaSets.cell(s, sets::kSetName) != setName) continue;
      if (schemaSets.cell(s, sets::kOwner) == previous) {
        choices.push_back(schemaSets.cell(s, sets::kMember));
      } else if (schemaSets.cell(s, sets::kMember) == previous) {
        if (schemaSets.cell(s, sets::kLinked) == "Y") choices.push_back(schemaSets.cell(s, sets::kOwner));
        // A member row leads to the set's one owner, so the search stops here, linked or not. When
        // it is not linked, the list stays empty unless an earlier row added a record, and an
        // empty list clears the record cell below.
        break;
      }
    }
  } else {
    // Every record one visible set leads to, each once, in name order.
    for (int s = 1; s <= schemaSets.MaxRows(); ++s) {
      if (schemaSets.RowHidden(s)) continue;
      std::string reached;
      if (schemaSets.cell(s, sets::kOwner) == previous) {
        reached = schemaSets.cell(s, sets::kMember);
      } else if (schemaSets.cell(s, sets::kMember) == previous && schemaSets.cell(s, sets::kLinked) == "Y") {
        reached = schemaSets.cell(s, sets::kOwner);
      } else {
        continue;
      }
      // Different sets may reach the same record from rows far apart, so the whole list is
      // searched, not just its last entry.
      if (std::find(choices.begin(), choices.end(), reached) == choices.end()) choices.push_back(reached);
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const std::string& a, const std::string& b) { return lists::CompareNoCase(a, b) < 0; });
  }
  const std::string list = Joined(choices);
  grid_.SetCellType(row, kRecName, grid::CellType::ComboBox);
  grid_.SetTypeComboBoxList(row, kRecName, list);
  if (!setName.empty() && choices.size() <= 1) SetChosenText(row, kRecName, list);
}

// Row 0 in the result means that each visible step has both its set and its record.
PathCell PathSteps::FirstIncompleteCell() const {
  for (int row = 1; row <= grid_.MaxRows(); ++row) {
    if (grid_.RowHidden(row)) continue;
    if (grid_.cell(row, kSetName).empty()) return {row, kSetName};
    if (grid_.cell(row, kRecName).empty()) return {row, kRecName};
  }
  return {};
}

PathState PathSteps::Save() const {
  PathState state;
  for (int row = 1; row <= grid_.MaxRows(); ++row) {
    std::vector<std::string> cells;
    // Column 0 is included, so the step numbers and the pending mark come back too. Cell types and
    // combo lists are not part of the state.
    for (int col = 0; col <= kChanged; ++col) cells.push_back(grid_.cell(row, col));
    state.cells.push_back(std::move(cells));
    state.hidden.push_back(grid_.RowHidden(row));
  }
  return state;
}

void PathSteps::Restore(const PathState& state) {
  // The row count is set first so that every saved row has a place to go.
  grid_.SetMaxRows(static_cast<int>(state.cells.size()));
  for (int row = 1; row <= grid_.MaxRows(); ++row) {
    const auto& cells = state.cells[static_cast<size_t>(row - 1)];
    for (int col = 0; col <= kChanged; ++col) grid_.setCell(row, col, cells[static_cast<size_t>(col)]);
    grid_.SetRowHidden(row, state.hidden[static_cast<size_t>(row - 1)]);
  }
}

bool PathSteps::WriteSteps(int repository, db::DbError* error) {
  for (int row = 1; row <= grid_.MaxRows(); ++row) {
    if (grid_.RowHidden(row)) continue;
    // Runs over all rows before anything is written. After step 2 of 3 was deleted, the last row
    // has header "2" and sequence "3"; it takes "2" and is marked, so the second pass updates it.
    if (grid_.cell(row, kSequence) != grid_.cell(row, kHeader)) {
      grid_.setCell(row, kSequence, grid_.cell(row, kHeader));
      grid_.setCell(row, kChanged, "Y");
    }
  }
  const int keepRow = grid_.Row(), keepCol = grid_.Col();
  bool ok = true;
  for (int row = 1; row <= grid_.MaxRows() && ok; ++row) {
    // The row writers receive the grid but no row number, so the current row tells them which step
    // to write. The old position is put back after the loop, also on failure.
    grid_.SetRow(row);
    const bool stored = !grid_.cell(row, kKey).empty();
    // A hidden step without a key was never stored and needs no database work.
    if (grid_.RowHidden(row)) {
      if (stored) ok = glbl_DeleteSetRow(repository, grid_, error) == writers::kDone;
    } else if (grid_.cell(row, kChanged) == "Y") {
      if (stored) {
        ok = glbl_UpdateSetRow(repository, grid_, error) == writers::kDone;
      } else {
        const std::string key = glbl_NextKey(repository, "Sets", kUseCallerTransaction, error);
        ok = !key.empty();
        if (ok) {
          // The key goes into the row before the insert, which gets its data from the grid. If the
          // insert fails the key stays there and the row would count as stored, so the caller must
          // restore a saved PathState before trying again.
          grid_.setCell(row, kKey, key);
          ok = glbl_InsertSetRow(repository, grid_, error) == writers::kDone;
        }
      }
    }
  }
  grid_.SetRow(keepRow);
  grid_.SetCol(keepCol);
  return ok;
}

}  // namespace editors::idms
