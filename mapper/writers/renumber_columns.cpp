// Renumbering a table's columns after rows were moved in the Columns list.
#include <string>
#include <utility>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/sql_literals.h"
#include "mapper/writers/row_writers.h"
#include "mapper/writers/statement_runner.h"

int16_t glbl_RenumberColumns(int repository, grid::GridModel& grid, db::DbError* errorArg) {
  using lists::columns_col::kKey;
  using lists::columns_col::kSeqNo;
  using namespace writers::detail;
  ErrorSlot slot(errorArg);
  db::DbError& error = slot.get();
  db::Database* database = DatabaseOf(repository, error);
  if (!database) return writers::kNotDone;

  CursorKeeper keep(grid, /*keepRow=*/true);
  grid.SetCol(kSeqNo);
  // The statements first; column 3 changes only once they are all committed,
  // so that a failure leaves the grid telling what the file holds.
  std::vector<std::string> statements;
  std::vector<int> renumbered;
  try {
    for (int r = 1; r <= grid.MaxRows(); ++r) {
      grid.SetRow(r);
      const auto seqNo = lists::ParseKey(grid.cell(r, kSeqNo));
      if (seqNo && *seqNo == r) continue;
      statements.push_back("UPDATE COLUMNS SET SeqNo = " + std::to_string(r) + " WHERE Key = " +
                           glbl_SqlKey(grid.cell(r, kKey)));
      renumbered.push_back(r);
    }
  } catch (const repo::NotANumber& e) {
    SetNotANumber(e.text(), error);
    return writers::kNotDone;
  }
  if (statements.empty()) return writers::kDone;
  if (!RunAll(*database, statements, RowRule::MustChange, error)) return writers::kNotDone;
  for (int r : renumbered) grid.setCell(r, kSeqNo, std::to_string(r));
  return writers::kDone;
}
