/*
 * Checks how the set and record cells of a path step influence each other, with a schema and
 * without one. Each test fills a grid directly, runs the choice methods or CellChanged on one
 * step, and then reads back cell types, combo lists, texts and change marks. The table's record is
 * DEPARTMENT throughout, so a step with no visible step above it starts there.
 */
#include "mapper/editors/idms_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/editors/idms_test_support.h"

namespace {

using namespace editors::idms;
using idmstest::FakeSchema;

// A path grid holding the given steps (set, record), stored with keys from 50.
void FillSteps(grid::GridModel& grid, const std::vector<std::pair<std::string, std::string>>& steps) {
  grid.SetMaxRows(static_cast<int>(steps.size()));
  for (int row = 1; row <= grid.MaxRows(); ++row) {
    // Header and sequence agree and the change column is not written, so a mark seen later comes
    // from the call under test.
    grid.setCell(row, path_col::kHeader, std::to_string(row));
    grid.setCell(row, path_col::kSetName, steps[row - 1].first);
    grid.setCell(row, path_col::kRecName, steps[row - 1].second);
    // Row 1 gets 49 + 1 = "50", row 2 "51" and so on.
    grid.setCell(row, path_col::kKey, std::to_string(49 + row));
    grid.setCell(row, path_col::kSequence, std::to_string(row));
  }
}

TEST(IdmsPathChoices, SetAndRecordChoicesFollowTheSchemaFromThePreviousRecord) {
  FakeSchema schema;
  idmstest::FillEmployeeSchema(schema);
  struct Case {
    const char* what;
    // The steps before the last one only supply the previous record; their own lists are never
    // filled.
    std::vector<std::pair<std::string, std::string>> steps;  // the step tested is the last
    bool setTyped;  // the user typed its set (else: both lists filled, as the load does)
    std::string setList, recordList;  // the cells' combo lists, Tab shown as "|"
    std::string setText, recordText;  // the cells afterwards
    bool marked;
  };
  // Sets keep the order of the schema's rows, while the records below are sorted. Five sets give
  // four records because EMP-COVERAGE and EMP-COVERAGE2 both lead to COVERAGE.
  const std::string fromEmployee = "EMP-COVERAGE|OFFICE-EMPLOYEE|EMP-EMPOSITION|EMP-BONUS|EMP-COVERAGE2";
  // The lower-case name tests the sort: ignoring case it comes first, whereas a plain comparison
  // would put it after the capitals.
  const std::string reachedFromEmployee = "bonus-rec|COVERAGE|EMPOSITION|OFFICE";
  const Case cases[] = {
      {"first step: from the table's record", {{"", ""}}, false, "DEPT-EMPLOYEE", "EMPLOYEE", "", "", false},
      {"owner or linked member; hidden sets left out; records sorted ignoring case, each once",
       {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"", ""}}, false, fromEmployee, reachedFromEmployee, "", "", false},
      {"consecutive duplicate sets dropped; the set's members in order",
       {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"EMP-COVERAGE", "COVERAGE"}, {"COVERAGE-CLAIMS", ""}}, false,
       "COVERAGE-CLAIMS", "HOSPITAL-CLAIM|DENTAL-CLAIM", "COVERAGE-CLAIMS", "", false},
      {"two sets lead to the target: neither is filled", {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"", "COVERAGE"}}, false,
       "EMP-COVERAGE|EMP-COVERAGE2", reachedFromEmployee, "", "COVERAGE", false},
      {"one set leads to the target: filled", {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"", "EMPOSITION"}}, false,
       "EMP-EMPOSITION", "EMPOSITION", "EMP-EMPOSITION", "EMPOSITION", true},
      {"a linked member reaches its owner; the walk ends there",
       {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"OFFICE-EMPLOYEE", ""}}, false, fromEmployee, "OFFICE", "OFFICE-EMPLOYEE",
       "OFFICE", true},
      {"a set outside the subschema still offers its record",
       {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"JOB-EMPLOYEE", ""}}, false, fromEmployee, "JOB", "JOB-EMPLOYEE", "JOB",
       true},
      {"a set no set leads to the target by is emptied", {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"BOGUS-SET", "NOWHERE"}},
       false, "", reachedFromEmployee, "", "NOWHERE", true},
      {"a typed set fills the one record it reaches", {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"EMP-COVERAGE", "NOWHERE"}},
       true, "", "COVERAGE", "EMP-COVERAGE", "COVERAGE", true},
      {"a typed set empties a record it cannot reach (a member not linked to its owner)",
       {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"DEPT-EMPLOYEE", "NOWHERE"}}, true, "", "", "DEPT-EMPLOYEE", "", true},
  };
  for (const Case& c : cases) {
    // A new grid for each case keeps marks, cell types and lists from carrying over to the next.
    grid::GridModel grid;
    PathSteps path(grid, &schema);
    path.SetUpGrid();
    FillSteps(grid, c.steps);
    const int row = grid.MaxRows();
    if (c.setTyped) {
      // Stands for the user's typing: the text is already in the cell, and the call marks the row
      // and refills the record list only.
      path.CellChanged(row, path_col::kSetName, "DEPARTMENT");
    } else {
      // The same order as in FillAllChoices. A set filled in by the first call narrows the list
      // the second one builds, as in the EMPOSITION case, where one record is left.
      path.FillSetChoices(row, "DEPARTMENT");
      path.FillRecordChoices(row, "DEPARTMENT");
    }
    // Works on a copy, so the tabs in the grid's own list are untouched.
    auto shown = [](std::string list) {
      std::replace(list.begin(), list.end(), '\t', '|');
      return list;
    };
    // After typing, the set cell is still a plain edit cell because only the opposite cell was
    // refilled; this is also why those cases expect an empty set list.
    EXPECT_EQ(grid.cellType(row, path_col::kSetName), c.setTyped ? grid::CellType::Edit : grid::CellType::ComboBox)
        << c.what;
    EXPECT_EQ(grid.cellType(row, path_col::kRecName), grid::CellType::ComboBox) << c.what;
    EXPECT_EQ(shown(grid.TypeComboBoxList(row, path_col::kSetName)), c.setList) << c.what;
    EXPECT_EQ(shown(grid.TypeComboBoxList(row, path_col::kRecName)), c.recordList) << c.what;
    EXPECT_EQ(grid.cell(row, path_col::kSetName), c.setText) << c.what;
    EXPECT_EQ(grid.cell(row, path_col::kRecName), c.recordText) << c.what;
    // Typed cases are always marked. In the others a mark appears only if filling the choices
    // replaced a text.
    EXPECT_EQ(grid.cell(row, path_col::kChanged) == "Y", c.marked) << c.what;
  }
}

TEST(IdmsPathChoices, HiddenStepsAreSkippedForThePreviousRecord) {
  FakeSchema schema;
  idmstest::FillEmployeeSchema(schema);
  grid::GridModel grid;
  PathSteps path(grid, &schema);
  path.SetUpGrid();
  FillSteps(grid, {{"DEPT-EMPLOYEE", "EMPLOYEE"}, {"EMP-COVERAGE", "COVERAGE"}, {"", ""}});
  // With the COVERAGE step hidden, row 3 must start from EMPLOYEE in row 1.
  grid.SetRowHidden(2, true);
  EXPECT_EQ(path.PreviousRecord(3, "DEPARTMENT"), "EMPLOYEE");
  // Now no visible step is left above row 3, so the table's record takes over.
  grid.SetRowHidden(1, true);
  EXPECT_EQ(path.PreviousRecord(3, "DEPARTMENT"), "DEPARTMENT");
  path.FillSetChoices(3, "DEPARTMENT");
  // The list must follow the same rule: DEPT-EMPLOYEE is the set offered from DEPARTMENT, not one
  // that starts at a hidden step's record.
  EXPECT_EQ(grid.TypeComboBoxList(3, path_col::kSetName), "DEPT-EMPLOYEE");
}

// With no schema the choice methods return before touching the grid, so types and texts stay as
// entered. CellChanged still has to mark the row, or the edit would not be saved.
TEST(IdmsPathChoices, FreeTextEntryMakesNoComboCells) {
  grid::GridModel grid;
  PathSteps path(grid, nullptr);
  path.SetUpGrid();
  FillSteps(grid, {{"ANY-SET", ""}});
  path.FillAllChoices("DEPARTMENT");
  path.CellChanged(1, path_col::kSetName, "DEPARTMENT");
  EXPECT_EQ(grid.cellType(1, path_col::kSetName), grid::CellType::Edit);
  EXPECT_EQ(grid.cellType(1, path_col::kRecName), grid::CellType::Edit);
  EXPECT_EQ(grid.cell(1, path_col::kSetName), "ANY-SET");
  EXPECT_EQ(grid.cell(1, path_col::kChanged), "Y");
}

}  // namespace
