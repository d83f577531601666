#pragma once
// The columns a laid-out copybook gives one table: a counting pass that tells
// how many columns an import would make and which level-01 records it meets,
// and the import pass that appends the rows to a Columns grid (names,
// offsets, lengths, types, source names, remarks and the marker rows of
// record arrays) and hands each to a host that stores it. Plain C++: the
// windows, the repository and the questions' busy cursor are the host's.
//
// Both passes walk the items in source order. With OCCURS mode RecordArray
// or Expand, a repeated item (OCCURS above 1) inside the imported structure
// stays open until an item at its level or lower comes: RecordArray frames
// its items with a start and an end marker row, offsets relative to the
// occurrence; Expand walks its items once per occurrence, each time further
// on by one occurrence's length, the names numbered by occurrence.
// FirstOnly imports the first occurrence only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/cobparser/cobparser_loader.h"
#include "platform/cobparser/field_rec.h"
#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_model.h"

namespace copybook {

using cobparser::FieldRec;

enum class OccursMode : int { RecordArray = 0, Expand = 1, FirstOnly = 2 };

// Items of 255 bytes or more make no column unless converted to VARCHAR or
// VARGRAPHIC.
inline constexpr int32_t kLongestColumn = 254;
// A name is cut to this many characters (numbers and "_" included).
inline constexpr int kColumnNameLength = 18;

// Which items an import takes and how.
struct ColumnChoices {
  // The structure: the data item of this level and name (as written, case
  // kept) and everything inside it; level 0 the whole copybook.
  int selectedLevel = 0;
  std::string selectedName;
  bool groupItems = true;  // groups become columns too
  OccursMode occursMode = OccursMode::RecordArray;
  // The offsets start at the structure's own offset instead of the record's.
  bool fromSelection = false;
};

// A level-01 record met inside the imported structure.
struct Level01Item {
  std::string name;
  int item;  // its item number
};

struct ColumnCount {
  int columns = 0;
  std::vector<Level01Item> records;
};

// The counting pass: the columns the import pass makes, VARCHAR and
// VARGRAPHIC conversions of long groups left out.
// `counted` hears of every 50th column.
ColumnCount CountColumns(const std::vector<FieldRec>& items, const ColumnChoices& choices,
                         const std::function<void(int)>& counted = {});

// Where the rows go and what they name besides the items.
struct ColumnTarget {
  std::string catalogType;
  std::string sourceName;  // segment (HSK, RB/K NEP, S2K) or record (IDMS) name
  // Field names of the loaded DBD's segment by their 1-based start and byte
  // count (RB/K NEP); empty when none applies.
  std::unordered_map<std::string, std::string> dbdFields;
  int64_t base = 0;  // added to every offset
};

// The key of a DBD field in ColumnTarget::dbdFields.
std::string DbdFieldKey(int64_t start, int64_t bytes);

// What the import pass needs beyond the grid. The questions ask through the
// dialog service unless a host asks otherwise.
class ColumnHost {
 public:
  virtual ~ColumnHost() = default;
  // The Key of a new row; "" with error set when none can be had.
  virtual std::string NextKey(db::DbError& error) = 0;
  // Stores the grid's current row; false with error set when refused.
  virtual bool InsertRow(grid::GridModel& columns, db::DbError& error) = 0;
  // The grid has grown to `rows` rows; `percent` of the columns are done.
  virtual void RowAdded(grid::GridModel& /*columns*/, int /*rows*/) {}
  virtual void Progress(int /*percent*/) {}
  // W0002: another level-01 record follows imported columns; true stops.
  virtual bool StopAtAnotherRecord();
  // W0013: the table holds as many columns as a table may.
  virtual void ColumnLimitReached();
  // I0001 and I0005 (copybook_types.h): -1 converts the group.
  virtual int AskVarchar(cobparser::ParserLibrary& library, FieldRec& group);
  virtual int AskVargraphic(cobparser::ParserLibrary& library, FieldRec& group);
};

struct ImportPassResult {
  int created = 0;      // data column rows written
  bool failed = false;  // the host could not key or store a row (error set)
  db::DbError error;
};

// The import pass: appends the rows to `columns` (a Columns grid whose
// column 1 and remarks are read for names and DEPENDING ON counts already
// there). `expected` is the counting pass's number, for the progress.
// `library` holds the laid-out items, for the VARCHAR and VARGRAPHIC
// questions. Stops at W0002 (answered Yes) and W0013 close the record arrays
// still open. A failure leaves the rows written so far in the grid.
ImportPassResult ImportColumns(const std::vector<FieldRec>& items, cobparser::ParserLibrary& library,
                               const ColumnChoices& choices, const ColumnTarget& target, int expected,
                               grid::GridModel& columns, ColumnHost& host);

// Where appended columns start with Calculate Starting Offset: the largest
// end over the rows outside record arrays (offset + length, twice the length
// for graphic columns, whose length counts characters) and over the
// outermost arrays (offset + length × maximum occurrences). An empty or
// unreadable cell counts as 0.
int64_t EndOfColumns(const grid::GridModel& columns);

}  // namespace copybook
