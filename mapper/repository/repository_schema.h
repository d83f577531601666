#pragma once
// The eight repository tables: their names, column names, and the definitions
// of the current (8-table) form in physical column order. Statements name
// tables and columns through these constants.
#include <string>
#include <vector>

#include "platform/dbengine/db_engine.h"

namespace repo {

namespace keyvalues {
inline constexpr char kTable[] = "KeyValues";
inline constexpr char kTableName[] = "TableName";
inline constexpr char kKeyValue[] = "KeyValue";
}  // namespace keyvalues

namespace dbase {
inline constexpr char kTable[] = "DBase";
inline constexpr char kDBaseID[] = "DBaseID";
inline constexpr char kDBaseName[] = "DBaseName";
inline constexpr char kNodeID[] = "NodeID";
inline constexpr char kDateCreated[] = "DateCreated";
inline constexpr char kTimeCreated[] = "TimeCreated";
inline constexpr char kDateLastUpdated[] = "DateLastUpdated";
inline constexpr char kTimeLastUpdated[] = "TimeLastUpdated";
inline constexpr char kDBType[] = "DBType";
inline constexpr char kRemarks[] = "Remarks";
inline constexpr char kY2K[] = "Y2K";
}  // namespace dbase

// Owner rows are inserted without a column list: the order below is the
// physical order of the file.
namespace owner {
inline constexpr char kTable[] = "Owner";
inline constexpr char kOwnerID[] = "OwnerID";
inline constexpr char kTimeCreated[] = "TimeCreated";
inline constexpr char kOwnerName[] = "OwnerName";
inline constexpr char kOwnerDesc[] = "OwnerDesc";
inline constexpr char kDateCreated[] = "DateCreated";
inline constexpr char kTimeLastUpdated[] = "TimeLastUpdated";
inline constexpr char kDateLastUpdated[] = "DateLastUpdated";
}  // namespace owner

namespace tables {
inline constexpr char kTable[] = "Tables";
inline constexpr char kTableNo[] = "TableNo";
inline constexpr char kDBaseID[] = "DBaseID";
inline constexpr char kTableName[] = "TableName";
inline constexpr char kOwnerID[] = "OwnerID";
inline constexpr char kPathName[] = "PathName";
inline constexpr char kNameType[] = "NameType";
inline constexpr char kLeafSegment[] = "LeafSegment";
inline constexpr char kAlias[] = "Alias";
inline constexpr char kDDDSName[] = "DDDSName";
inline constexpr char kRecType[] = "RecType";
inline constexpr char kSchemaName[] = "SchemaName";
inline constexpr char kFileName[] = "FileName";
inline constexpr char kSubschema[] = "Subschema";
inline constexpr char kDBDBDName[] = "DBDBDName";
inline constexpr char kVersionNo[] = "VersionNo";
inline constexpr char kTableRemarks[] = "TableRemarks";
inline constexpr char kRefOnly[] = "RefOnly";
inline constexpr char kRecExitName[] = "RecExitName";
inline constexpr char kRecExitMaxLth[] = "RecExitMaxLth";
}  // namespace tables

// Sets rows are inserted without a column list: physical order as below.
namespace sets {
inline constexpr char kTable[] = "Sets";
inline constexpr char kKey[] = "Key";
inline constexpr char kSequence[] = "Sequence";
inline constexpr char kTableNo[] = "TableNo_30";
inline constexpr char kRecName[] = "RecName";
inline constexpr char kSetName[] = "SetName";
inline constexpr char kAlias[] = "Alias";
}  // namespace sets

namespace columns {
inline constexpr char kTable[] = "Columns";
inline constexpr char kKey[] = "Key";
inline constexpr char kTableNo[] = "TableNo_29";
inline constexpr char kSeqNo[] = "SeqNo";
inline constexpr char kColumnName[] = "ColumnName";
inline constexpr char kSegName[] = "SegName";
inline constexpr char kFieldName[] = "FieldName";
inline constexpr char kOffset[] = "Offset";
inline constexpr char kLength[] = "Length";
inline constexpr char kNativeDataType[] = "NativeDataType";
inline constexpr char kSQLDataType[] = "SQLDataType";
inline constexpr char kNullIs[] = "NullIs";
inline constexpr char kExitProc[] = "ExitProc";
inline constexpr char kWithConversion[] = "WithConversion";
inline constexpr char kRecRefName[] = "RecRefName";
inline constexpr char kElementName[] = "ElementName";
inline constexpr char kIndexType[] = "IndexType";
inline constexpr char kDDDS[] = "DDDS";
inline constexpr char kDDDSName[] = "DDDSName";
inline constexpr char kRemarks[] = "Remarks";
inline constexpr char kOccursDependCol[] = "OccursDependCol";
}  // namespace columns

namespace indexes {
inline constexpr char kTable[] = "Indexes";
inline constexpr char kKey[] = "Key";
inline constexpr char kTableKey[] = "TableKey";
inline constexpr char kOwnerID[] = "OwnerID";
inline constexpr char kIndexName[] = "IndexName";
inline constexpr char kIndexUnique[] = "IndexUnique";
inline constexpr char kDDDS[] = "DDDS";
inline constexpr char kDDDSName[] = "DDDSName";
inline constexpr char kPCBPrefix[] = "PCBPrefix";
inline constexpr char kRemarks[] = "Remarks";
}  // namespace indexes

namespace indexcolumns {
inline constexpr char kTable[] = "IndexColumns";
inline constexpr char kKey[] = "Key";
inline constexpr char kIndexKey[] = "IndexKey";
inline constexpr char kTableKey[] = "TableKey";
inline constexpr char kSeqNo[] = "SeqNo";
inline constexpr char kColumnID[] = "ColumnID";
inline constexpr char kAscDesc[] = "AscDesc";
}  // namespace indexcolumns

// The names of the eight tables, in the order the acceptance check counts them.
const std::vector<std::string>& RepositoryTableNames();

// The seven keyed tables, in the order the acceptance check looks for their
// KeyValues rows; the first five are those of the 6-table form.
const std::vector<std::string>& KeyedTableNames();
inline constexpr int kKeyedTablesOfSixTableForm = 5;

// True when name is exactly one of the seven keyed table names.
bool IsKeyedTableName(const std::string& name);

// True when table has the column; names compare ignoring case, as the engine
// compares them.
bool HasColumn(db::Database& database, const std::string& table, const std::string& column);

// The definitions of the current form, in creation order (KeyValues first).
// Text columns carry their widths; Indexes and IndexColumns carry their indexes.
const std::vector<db::TableDef>& CurrentFormTables();

}  // namespace repo
