#include "mapper/menustate/menu_state.h"

#include <gtest/gtest.h>

namespace {

// One row of the state table: the enabled items, as letters in this order:
// Close, Generate, Import, Create, Delete, Record array, Moves, Tables,
// Indexes, Columns, Owners ('E' enabled, '-' disabled).
struct StateRow {
  int kind;
  bool hasRows;
  const char* type;
  const char* expected;
};

std::string Letters(const MenuState& s) {
  const bool flags[] = {s.closeDatabase, s.generateUse, s.import,  s.insertRow,
                        s.deleteRow,     s.createRepeatingGroup,   s.moveUp && s.moveDown,
                        s.tables,        s.indexes,     s.columns, s.owners};
  std::string out;
  for (bool f : flags) out += f ? 'E' : '-';
  return out;
}

TEST(MenuState, FollowsTheStateTable) {
  const StateRow rows[] = {
      // kind            rows   type    C G I C D R M T I C O
      {kKindNone, false, "", "-----------"},
      {kKindDataCatalogs, true, "", "EE-EE--E--E"},
      {kKindDataCatalogs, false, "", "E--E------E"},
      {kKindTables, true, "HSK", "--EEE---EEE"},
      {kKindTables, true, "KSRF  ", "--EEE---EEE"},
      {kKindTables, true, "M204", "--EEE----EE"},
      {kKindTables, false, "HSK", "---E------E"},
      {kKindColumns, true, "", "--EEEEE----"},
      {kKindColumns, false, "", "--EE--E----"},
      {kKindOwners, true, "", "---EE------"},
      {kKindOwners, false, "", "---E-------"},
      {kKindIndexes, true, "", "---EE------"},
      {kKindIndexes, false, "", "---E-------"},
  };
  for (const auto& row : rows) {
    ActiveListFacts active{row.kind != kKindNone, row.hasRows, "Table", row.type};
    EXPECT_EQ(Letters(ComputeMenuState(row.kind, active, "Create a new ", "Delete the selected ")),
              row.expected)
        << "kind " << row.kind << (row.hasRows ? " with rows" : " without rows") << " type '"
        << row.type << "'";
  }
}

TEST(MenuState, CaptionsNameTheActiveKind) {
  ActiveListFacts table{true, true, "Table", "HSK"};
  MenuState s = ComputeMenuState(kKindTables, table, "Create a new ", "Delete the selected ");
  EXPECT_EQ(s.insertCaption, "Create a new Table...");
  EXPECT_EQ(s.deleteCaption, "Delete the selected Table");

  MenuState none = ComputeMenuState(kKindNone, ActiveListFacts{}, "Create a new ",
                                    "Delete the selected ");
  EXPECT_EQ(none.insertCaption, "Create a new ...");
  EXPECT_EQ(none.deleteCaption, "Delete the selected ");
}

}  // namespace
