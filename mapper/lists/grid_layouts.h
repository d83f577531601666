#pragma once
// Column layouts of the grids that hold repository rows. Row 0 is the heading
// row and column 0 the row numbers in every grid; these are the data columns.
// Columns not listed for a grid are spare; whole-row copies carry them along.

namespace lists {

// Number of columns the grids are created with.
inline constexpr int kListGridCols = 27;      // shown Tables, Columns, Indexes grids
inline constexpr int kHiddenGridCols = 20;    // never-shown twins and the Sets grid
inline constexpr int kCatalogsGridCols = 12;
inline constexpr int kOwnersGridCols = 5;

namespace catalogs_col {
inline constexpr int kName = 1;       // DBase.DBaseName
inline constexpr int kType = 2;       // DBase.DBType
inline constexpr int kDBaseID = 3;    // row key, hidden
inline constexpr int kRemarks = 4;
inline constexpr int kCreated = 5;    // date, blank, time
inline constexpr int kUpdated = 6;
}  // namespace catalogs_col

namespace tables_col {
inline constexpr int kTableName = 1;
inline constexpr int kTableNo = 2;     // row key
inline constexpr int kOwnerName = 3;   // from the owner cache
inline constexpr int kDBaseID = 4;
inline constexpr int kOwnerID = 5;
inline constexpr int kPathName = 6;
inline constexpr int kNameType = 7;
inline constexpr int kVersionNo = 8;
inline constexpr int kLeafSegment = 9;
inline constexpr int kAlias = 10;
inline constexpr int kDDDSName = 11;
inline constexpr int kRecType = 12;
inline constexpr int kSchemaName = 13;
inline constexpr int kFileName = 14;
inline constexpr int kSubschema = 15;
inline constexpr int kDBDBDName = 16;
inline constexpr int kTableRemarks = 17;
inline constexpr int kRefOnly = 18;
inline constexpr int kRecExitName = 19;
inline constexpr int kRecExitMaxLth = 20;
// Heading cell (row 0) of a shown Tables grid holding the catalog type.
inline constexpr int kHeadingCatalogType = 4;
}  // namespace tables_col

namespace columns_col {
inline constexpr int kColumnName = 1;
inline constexpr int kKey = 2;         // row key
inline constexpr int kSeqNo = 3;
inline constexpr int kWithConversion = 4;
inline constexpr int kSegName = 5;
inline constexpr int kFieldName = 6;
inline constexpr int kOffset = 7;
inline constexpr int kLength = 8;
inline constexpr int kExitProc = 9;
inline constexpr int kSQLDataType = 10;
inline constexpr int kNullIs = 11;
inline constexpr int kRecRefName = 12;
inline constexpr int kElementName = 13;
inline constexpr int kNativeDataType = 14;
inline constexpr int kIndexType = 15;
inline constexpr int kDDDS = 16;
inline constexpr int kDDDSName = 17;
inline constexpr int kRemarks = 18;
inline constexpr int kOccursDependCol = 19;
}  // namespace columns_col

namespace indexes_col {
inline constexpr int kIndexName = 1;
inline constexpr int kKey = 2;         // row key
inline constexpr int kTableKey = 3;
inline constexpr int kOwnerID = 4;
inline constexpr int kOwnerName = 5;   // from the owner cache
inline constexpr int kDDDS = 6;
inline constexpr int kDDDSName = 7;
inline constexpr int kPCBPrefix = 8;
inline constexpr int kRemarks = 9;
inline constexpr int kIndexUnique = 10;
// Heading cell (row 0) of a shown Indexes grid holding its table's TableNo.
inline constexpr int kHeadingTableNo = 3;
}  // namespace indexes_col

namespace owners_col {
inline constexpr int kOwnerName = 1;
inline constexpr int kOwnerID = 2;     // row key
inline constexpr int kOwnerDesc = 3;
inline constexpr int kCreated = 4;
inline constexpr int kUpdated = 5;
}  // namespace owners_col

namespace sets_col {
inline constexpr int kRowNumber = 0;
inline constexpr int kSetName = 1;
inline constexpr int kRecName = 2;
inline constexpr int kAlias = 3;
inline constexpr int kKey = 4;         // row key
inline constexpr int kSequence = 5;
}  // namespace sets_col

}  // namespace lists
