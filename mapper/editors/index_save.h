#pragma once
// The repository side of the index editor: whether an index name is taken,
// the members of a stored index, and the save of an index row with its
// members. Plain C++ on an Indexes grid (the record buffer).
#include <functional>
#include <string>
#include <vector>

#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_model.h"

namespace editors {

// Whether an index of that name is in the repository, in any table (letter
// case ignored, as the engine compares names). False with error set when the
// repository cannot be read.
bool IndexNameTaken(int repository, const std::string& name, bool* taken, db::DbError* error);

// The ColumnID of each IndexColumns row of the index, in SeqNo order.
bool ReadIndexMemberIds(int repository, const std::string& indexKey, std::vector<std::string>* columnIds,
                        db::DbError* error);

struct IndexSave {
  int repository = 0;
  std::string name;  // the index name, placed in name order
  // Writes the dialog's fields into the current row.
  std::function<void(grid::GridModel&)> fillRow;
  // The Key of each member column, in index order.
  std::vector<std::string> memberColumnIds;
};

// OK of the index editor on the Indexes grid: Row 0 creates the index at its
// sorted place with a new key, Row 1 or more updates that row (moved when the
// name changes). The Indexes row, the removal of the old members and one
// IndexColumns row per member (new key, SeqNo 1..n, AscDesc 'A') are one
// transaction. On failure nothing is stored, the grid is as it was and error
// holds the engine's message.
bool SaveIndexWithMembers(grid::GridModel& indexes, const IndexSave& save, db::DbError* error);

}  // namespace editors
