/*
 * Copies query results into grid cells for the lists of tables, columns, indexes and sets. Each
 * filler has a layout that pairs grid columns with field names; FieldMap resolves the names to
 * positions, and the walk over the snapshot moves the grid's current row and column before it
 * writes a text. Tables and indexes also get their owner, through fillOwner. These fillers and the
 * columns one take over an opened snapshot and show a null one as an empty grid, while the sets
 * filler runs its own query and reports failure to its caller.
 */
#include "mapper/lists/grid_fillers.h"

#include <optional>
#include <vector>

#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/sql_literals.h"

namespace lists {

namespace {

// A layout column and the field it is filled from.
struct FieldColumn {
  int col;
  const char* field;
};

// Field positions are resolved once per result, not once per cell.
class FieldMap {
 public:
  FieldMap(const db::Snapshot& rs, const std::vector<FieldColumn>& layout) {
    // Entry i belongs to layout entry i. A field the result lacks is stored as -1, which fieldText
    // turns into empty text, so its column stays blank and the fill goes on.
    for (const FieldColumn& fc : layout) indexes_.push_back(find(rs, fc.field));
  }
  int operator[](size_t i) const { return indexes_[i]; }
  static int find(const db::Snapshot& rs, const std::string& name) {
    for (int i = 0; i < rs.FieldCount(); ++i) {
      if (EqualNoCase(rs.FieldName(i), name)) return i;
    }
    return -1;
  }

 private:
  std::vector<int> indexes_;
};

// A missing field and a null one both show as empty text.
std::string fieldText(const db::Snapshot& rs, int index) {
  if (index < 0) return std::string();
  return rs.Field(index).value_or(std::string());
}

// Fills grid rows 1.. from the result with the layout's columns; calls extra
// for each row after the layout columns are written.
template <typename Extra>
void fillGrid(grid::GridModel& grid, std::unique_ptr<db::Snapshot> rs,
              const std::vector<FieldColumn>& layout, Extra&& extra) {
  if (!rs) {
    grid.SetMaxRows(0);
    return;
  }
  const long count = rs->RecordCount();
  grid.SetMaxRows(static_cast<int>(count));
  if (count <= 0) return;
  const FieldMap fields(*rs, layout);
  int row = 0;
  // The count bounds the walk because the grid was sized from it: with 3 counted and 5 delivered,
  // only 3 rows are written.
  for (rs->MoveFirst(); !rs->EndOfFile() && row < count; rs->MoveNext()) {
    // Raised before use, so the data starts at grid row 1. SetText writes to the current cell,
    // hence row and column are set first.
    grid.SetRow(++row);
    for (size_t i = 0; i < layout.size(); ++i) {
      grid.SetCol(layout[i].col);
      grid.SetText(fieldText(*rs, fields[i]));
    }
    // The grid still stands on this row, so extra only has to choose columns.
    extra(*rs);
  }
  // A result that delivered fewer rows than it counted leaves no blank rows.
  if (row < count) grid.SetMaxRows(row);
}

// OwnerID as decimal text into ownerIdCol; the owner's name, trailing blanks
// removed, into ownerNameCol when the ID is above 0.
void fillOwner(grid::GridModel& grid, const db::Snapshot& rs, int ownerIdField, int ownerIdCol,
               int ownerNameCol, const OwnerLookup& owners) {
  const std::string idText = fieldText(rs, ownerIdField);
  const std::optional<long long> id = ParseKey(idText);
  grid.SetCol(ownerIdCol);
  // Text that is not a key is shown as it came. The name column is left unwritten for such text,
  // for an ID of 0 or below, and when no lookup was given.
  grid.SetText(id ? std::to_string(*id) : idText);
  if (id && *id > 0 && owners) {
    grid.SetCol(ownerNameCol);
    grid.SetText(repo::TrimTrailingBlanks(owners(*id)));
  }
}

}  // namespace

void glbl_FillTablesGrid(grid::GridModel& grid, std::unique_ptr<db::Snapshot> rs,
                         const OwnerLookup& owners) {
  using namespace tables_col;
  static const std::vector<FieldColumn> layout = {
      {kTableNo, "TableNo"},         {kTableName, "TableName"},       {kDBaseID, "DBaseID"},
      {kPathName, "PathName"},       {kNameType, "NameType"},         {kVersionNo, "VersionNo"},
      {kLeafSegment, "LeafSegment"}, {kAlias, "Alias"},               {kDDDSName, "DDDSName"},
      {kRecType, "RecType"},         {kSchemaName, "SchemaName"},     {kFileName, "FileName"},
      {kSubschema, "Subschema"},     {kDBDBDName, "DBDBDName"},       {kTableRemarks, "TableRemarks"},
      {kRefOnly, "RefOnly"},         {kRecExitName, "RecExitName"},   {kRecExitMaxLth, "RecExitMaxLth"},
  };
  // Has to be found before the call below moves the snapshot away.
  const int ownerIdField = rs ? FieldMap::find(*rs, "OwnerID") : -1;
  fillGrid(grid, std::move(rs), layout, [&](const db::Snapshot& row) {
    fillOwner(grid, row, ownerIdField, kOwnerID, kOwnerName, owners);
  });
}

void glbl_FillColumnsGrid(grid::GridModel& grid, std::unique_ptr<db::Snapshot> rs) {
  using namespace columns_col;
  static const std::vector<FieldColumn> layout = {
      {kColumnName, "ColumnName"},       {kKey, "Key"},
      {kSeqNo, "SeqNo"},                 {kWithConversion, "WithConversion"},
      {kSegName, "SegName"},             {kFieldName, "FieldName"},
      {kOffset, "Offset"},               {kLength, "Length"},
      {kExitProc, "ExitProc"},           {kSQLDataType, "SQLDataType"},
      {kNullIs, "NullIs"},               {kRecRefName, "RecRefName"},
      {kElementName, "ElementName"},     {kNativeDataType, "NativeDataType"},
      {kIndexType, "IndexType"},         {kDDDS, "DDDS"},
      {kDDDSName, "DDDSName"},           {kRemarks, "Remarks"},
      {kOccursDependCol, "OccursDependCol"},
  };
  // This list has no owner columns, so nothing is added after the layout.
  fillGrid(grid, std::move(rs), layout, [](const db::Snapshot&) {});
}

void glbl_FillIndexesGrid(grid::GridModel& grid, std::unique_ptr<db::Snapshot> rs,
                          const OwnerLookup& owners) {
  using namespace indexes_col;
  static const std::vector<FieldColumn> layout = {
      {kKey, "Key"},           {kTableKey, "TableKey"},   {kIndexName, "IndexName"},
      {kIndexUnique, "IndexUnique"}, {kDDDS, "DDDS"},     {kDDDSName, "DDDSName"},
      {kPCBPrefix, "PCBPrefix"}, {kRemarks, "Remarks"},
  };
  const int ownerIdField = rs ? FieldMap::find(*rs, "OwnerID") : -1;
  fillGrid(grid, std::move(rs), layout, [&](const db::Snapshot& row) {
    fillOwner(grid, row, ownerIdField, kOwnerID, kOwnerName, owners);
  });
}

bool glbl_FillSetsGrid(grid::GridModel& tableGrid, grid::GridModel& setsGrid, db::Database& database,
                       db::DbError* error) {
  // Reads the key from the grid's current row, which the caller must have set; the current column
  // is left on the table number.
  tableGrid.SetCol(tables_col::kTableNo);
  return FillSetsGridOfTable(tableGrid.Text(), setsGrid, database, error);
}

// A key that does not parse and a failed query both empty the sets grid, fill error if one was
// passed, and return false. A table without sets returns true with no rows, so callers tell the
// two apart by the result.
bool FillSetsGridOfTable(const std::string& tableKey, grid::GridModel& setsGrid, db::Database& database,
                         db::DbError* error) {
  const std::optional<long long> tableNo = ParseKey(tableKey);
  if (!tableNo) {
    setsGrid.SetMaxRows(0);
    if (error) *error = {db::kErrGeneric, "Not a table key: " + tableKey};
    return false;
  }
  // A local error is passed to the engine, so the details are there to copy whether or not the
  // caller wants them.
  db::DbError failure;
  std::unique_ptr<db::Snapshot> rs = database.OpenSnapshot(SetsQuery(*tableNo), &failure);
  if (!rs) {
    setsGrid.SetMaxRows(0);
    if (error) *error = failure;
    return false;
  }
  using namespace sets_col;
  static const std::vector<FieldColumn> layout = {
      {kKey, "Key"}, {kSequence, "Sequence"}, {kSetName, "SetName"}, {kRecName, "RecName"}, {kAlias, "Alias"},
  };
  // The row number goes in first, as column 0 of each row.
  const long count = rs->RecordCount();
  setsGrid.SetMaxRows(static_cast<int>(count));
  if (count > 0) {
    const FieldMap fields(*rs, layout);
    int row = 0;
    // Same bounds as in fillGrid: surplus rows are ignored, and missing ones are trimmed after the
    // loop.
    for (rs->MoveFirst(); !rs->EndOfFile() && row < count; rs->MoveNext()) {
      setsGrid.SetRow(++row);
      setsGrid.SetCol(kRowNumber);
      setsGrid.SetText(std::to_string(row));
      for (size_t i = 0; i < layout.size(); ++i) {
        setsGrid.SetCol(layout[i].col);
        setsGrid.SetText(fieldText(*rs, fields[i]));
      }
    }
    if (row < count) setsGrid.SetMaxRows(row);
  }
  return true;
}

// Up to 99 rows give 3, 100 to 999 give 4, and 1000 or more give 5; 10,000 rows still give 5.
int RowNumberWidth(int maxRows) {
  if (maxRows > 999) return 5;
  if (maxRows > 99) return 4;
  return 3;
}

// Uses the present row count, so it belongs after the fill; called earlier, it would size column 0
// for the old rows.
void glbl_SetRowNumberWidth(grid::GridModel& grid) { grid.SetColWidth(0, RowNumberWidth(grid.MaxRows())); }

}  // namespace lists
