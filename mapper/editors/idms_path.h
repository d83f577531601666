#pragma once
// The path of an IDMS table as its editor holds it: one grid row per step,
// in path order, laid out like the Sets grid (set name, target record, alias,
// key, sequence) with a change mark. A deleted step is hidden, not removed,
// so that OK can delete its stored row; a step added by the add tool is
// "pending" (row header "*") until the user types its set or record.
//
// With a loaded schema the set and record cells are combo-box cells whose
// choices follow the schema's sets from the step's previous record (the
// target record of the nearest visible step above, or the table's record).
//
// Plain C++ on the grid model, so every path edit and the save are testable
// without windows. The tools act on the grid's visible cursor (ActiveRow).
#include <string>
#include <vector>

#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_model.h"

class SchemaReference;

namespace editors::idms {

namespace path_col {
inline constexpr int kHeader = 0;  // the step's number among the visible rows, or "*"
inline constexpr int kSetName = 1;
inline constexpr int kRecName = 2;  // the target record
inline constexpr int kAlias = 3;
inline constexpr int kKey = 4;       // Sets.Key; "" for a step not yet stored
inline constexpr int kSequence = 5;  // Sets.Sequence; "0" for a new step
inline constexpr int kChanged = 6;   // "Y" when the step changed in the dialog
}  // namespace path_col

inline constexpr char kPendingHeader[] = "*";

// A cell of the path grid; row 0 for none.
struct PathCell {
  int row = 0;
  int col = 0;
};

// The cells and hidden rows of the path grid, to put back after a failed save.
struct PathState {
  std::vector<std::vector<std::string>> cells;  // rows 1..MaxRows, columns 0..kChanged
  std::vector<bool> hidden;
};

class PathSteps {
 public:
  // schema: the loaded schema in use, or nullptr for free text entry.
  PathSteps(grid::GridModel& grid, const SchemaReference* schema) : grid_(grid), schema_(schema) {}

  grid::GridModel& grid() { return grid_; }
  void SetSchema(const SchemaReference* schema) { schema_ = schema; }
  bool usesSchema() const { return schema_ != nullptr; }

  // Columns 1 to 3 shown with their headings, the others hidden; no rows.
  void SetUpGrid();

  // The record a step starts from.
  std::string PreviousRecord(int row, const std::string& tableRecord) const;
  int VisibleRowCount() const;

  bool HasPendingStep() const;
  // Removes the pending last row; true when there was one.
  bool RemovePendingStep();

  // The add tool: a pending row at the end (one at most), its sequence "0",
  // its choices, and its set cell the active cell. Returns its row.
  int AddStep(const std::string& tableRecord);
  // The delete tool on the cursor row: hidden, the visible rows below
  // renumbered from its number, and the cursor on the next visible row below,
  // else the nearest above (row 0 when none is left). False when nothing
  // was deleted.
  bool DeleteStep();
  // The move tools (free text entry only): the cursor row's texts exchanged
  // with the nearest visible row above or below (row headers stay), the
  // cursor following. True when the dialog counts it as a change.
  bool MoveUp();
  bool MoveDown();

  // The user changed a cell: the row is marked; a pending last row gets its
  // number when its set or record is typed; with a schema the other cell's
  // choices follow.
  void CellChanged(int row, int col, const std::string& tableRecord);
  // The load step: the choices of every row, set cell first.
  void FillAllChoices(const std::string& tableRecord);
  void FillSetChoices(int row, const std::string& tableRecord);
  void FillRecordChoices(int row, const std::string& tableRecord);

  // The first visible row, from the top, whose set (column 1) or target record
  // (column 2) is empty.
  PathCell FirstIncompleteCell() const;

  PathState Save() const;
  void Restore(const PathState& state);

  // The steps' part of OK, inside the caller's transaction: every visible
  // row's Sequence takes its number (and is marked when it changes), then
  // each hidden stored step is deleted, each marked new step inserted with a
  // new "Sets" key, each marked stored step updated. The new steps belong to
  // the table in the current row of the active Tables window. On failure the
  // error is set and the rest is not written.
  bool WriteSteps(int repository, db::DbError* error);

 private:
  // A cell set by the choices: marked when its text changes, so OK stores it.
  void SetChosenText(int row, int col, const std::string& text);
  void MakeActive(int row);

  grid::GridModel& grid_;
  const SchemaReference* schema_;
};

}  // namespace editors::idms
