/*
 * Builds the definitions of the current table form from the column names in the header and answers
 * questions about table and column names. One function makes the definitions on the first call of
 * CurrentFormTables, and later calls return the same vector. The upgrade uses them in two ways: it
 * creates Indexes and IndexColumns whole from them, and it walks their non-unique indexes to add
 * those an older file lacks. Editing a definition therefore changes what such files gain on
 * opening, but it does not alter columns an existing table already has.
 */
#include "mapper/repository/repository_schema.h"

#include <algorithm>

namespace repo {
namespace {

using db::FieldType;

// The last member is the width, which only Text passes on; the other types give 0. In an upgraded
// file a Long reads back as INTEGER, Text of 30 as Text(30), and a Memo as TEXT without a width.
db::FieldDef Long(const char* name) { return {name, FieldType::Long, 0}; }
db::FieldDef Text(const char* name, int width) { return {name, FieldType::Text, width}; }
db::FieldDef Number(const char* name) { return {name, FieldType::Number, 0}; }
db::FieldDef Memo(const char* name) { return {name, FieldType::Memo, 0}; }

// Widths of the columns the stored forms leave open: names as long as the
// longest name the editors and the import produce, stamps of "mm/dd/yyyy" and
// "hh:mm:ss AM/PM", remarks and free texts at Jet's 255.
constexpr int kName = 64;
// The longer stamp, such as "11:59:59 PM", has 11 characters and a date has 10, so 12 holds
// either.
constexpr int kStamp = 12;
constexpr int kFree = 255;

// An index for a column that statements look rows up by (a row key or the key
// of the parent row). Neither unique nor required: it only spares whole-table
// scans, for example one per row when a long Columns list is renumbered.
db::IndexDef Lookup(const char* field) { return {field, field, false, false, false}; }

// Each entry is a table name, its fields in physical order and its indexes. The upgrade finds
// tables here by name and relies on finding them, so Indexes and IndexColumns must stay in the
// list.
std::vector<db::TableDef> BuildCurrentForm() {
  std::vector<db::TableDef> form;
  form.push_back({keyvalues::kTable, {Text(keyvalues::kTableName, 32), Long(keyvalues::kKeyValue)}, {}});
  // The 14 of DBType equals the Text(14) the upgrade gives a narrower column; the two must change
  // together.
  form.push_back({dbase::kTable,
                  {Long(dbase::kDBaseID), Text(dbase::kDBaseName, kName), Long(dbase::kNodeID),
                   Text(dbase::kDateCreated, kStamp), Text(dbase::kTimeCreated, kStamp),
                   Text(dbase::kDateLastUpdated, kStamp), Text(dbase::kTimeLastUpdated, kStamp),
                   Text(dbase::kDBType, 14), Text(dbase::kRemarks, kFree), Text(dbase::kY2K, 1)},
                  {Lookup(dbase::kDBaseID)}});
  // Time and date stand in another order than in DBase. As rows are inserted by position, swapping
  // two stamps would store each in the other's column.
  form.push_back({owner::kTable,
                  {Long(owner::kOwnerID), Text(owner::kTimeCreated, kStamp), Text(owner::kOwnerName, kName),
                   Text(owner::kOwnerDesc, kFree), Text(owner::kDateCreated, kStamp),
                   Text(owner::kTimeLastUpdated, kStamp), Text(owner::kDateLastUpdated, kStamp)},
                  {Lookup(owner::kOwnerID)}});
  // The last three fields repeat, with widths 1, 8 and 6, what the upgrade adds to older files by
  // its own statements.
  form.push_back({tables::kTable,
                  {Long(tables::kTableNo), Long(tables::kDBaseID), Text(tables::kTableName, kName),
                   Long(tables::kOwnerID), Text(tables::kPathName, kName), Text(tables::kNameType, 2),
                   Text(tables::kLeafSegment, kName), Text(tables::kAlias, kName), Text(tables::kDDDSName, 44),
                   Text(tables::kRecType, kName), Text(tables::kSchemaName, kName), Text(tables::kFileName, kName),
                   Text(tables::kSubschema, kName), Text(tables::kDBDBDName, kName), Number(tables::kVersionNo),
                   Text(tables::kTableRemarks, kFree), Text(tables::kRefOnly, 1), Text(tables::kRecExitName, 8),
                   Text(tables::kRecExitMaxLth, 6)},
                  {Lookup(tables::kTableNo), Lookup(tables::kDBaseID)}});
  form.push_back({sets::kTable,
                  {Long(sets::kKey), Long(sets::kSequence), Long(sets::kTableNo), Text(sets::kRecName, kName),
                   Text(sets::kSetName, kName), Text(sets::kAlias, kName)},
                  {Lookup(sets::kKey), Lookup(sets::kTableNo)}});
  form.push_back({columns::kTable,
                  {Long(columns::kKey), Long(columns::kTableNo), Long(columns::kSeqNo),
                   Text(columns::kColumnName, kName), Text(columns::kSegName, kName),
                   Text(columns::kFieldName, kFree), Number(columns::kOffset), Number(columns::kLength),
                   Text(columns::kNativeDataType, kName), Text(columns::kSQLDataType, kName),
                   Text(columns::kNullIs, kName), Text(columns::kExitProc, kName),
                   Text(columns::kWithConversion, 1), Text(columns::kRecRefName, kName),
                   Text(columns::kElementName, kName), Text(columns::kIndexType, 1), Text(columns::kDDDS, 2),
                   Text(columns::kDDDSName, 44), Text(columns::kRemarks, kFree), Number(columns::kOccursDependCol)},
                  {Lookup(columns::kKey), Lookup(columns::kTableNo)}});
  // The primary key arrives only through CreateTable, because the upgrade's index pass skips
  // primary and unique indexes.
  form.push_back({indexes::kTable,
                  {Long(indexes::kKey), Long(indexes::kTableKey), Long(indexes::kOwnerID),
                   Text(indexes::kIndexName, 30), Text(indexes::kIndexUnique, 1), Text(indexes::kDDDS, 2),
                   Text(indexes::kDDDSName, 44), Text(indexes::kPCBPrefix, 8), Memo(indexes::kRemarks)},
                  {{"PrimaryKey", indexes::kKey, true, true, false},
                   {"TableKeyIndex", indexes::kTableKey, false, false, false}}});
  form.push_back({indexcolumns::kTable,
                  {Long(indexcolumns::kKey), Long(indexcolumns::kIndexKey), Long(indexcolumns::kTableKey),
                   Long(indexcolumns::kSeqNo), Long(indexcolumns::kColumnID), Text(indexcolumns::kAscDesc, 1)},
                  {{"PrimaryKey", indexcolumns::kKey, true, true, false},
                   {"IndexKeyIndex", indexcolumns::kIndexKey, false, false, false},
                   Lookup(indexcolumns::kTableKey), Lookup(indexcolumns::kColumnID)}});
  return form;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& RepositoryTableNames() {
  static const std::vector<std::string> names = {keyvalues::kTable, dbase::kTable,   owner::kTable,
                                                 tables::kTable,    sets::kTable,    columns::kTable,
                                                 indexes::kTable,   indexcolumns::kTable};
  return names;
}

const std::vector<std::string>& KeyedTableNames() {
  static const std::vector<std::string> names = {dbase::kTable, columns::kTable, owner::kTable,
                                                 sets::kTable,  tables::kTable,  indexes::kTable,
                                                 indexcolumns::kTable};
  return names;
}

// Case counts here, unlike in HasColumn: "Columns" is found, "columns" is not. KeyValues itself
// gives false.
bool IsKeyedTableName(const std::string& name) {
  const auto& names = KeyedTableNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool HasColumn(db::Database& database, const std::string& table, const std::string& column) {
  // The names are asked for anew on each call, so a column added by an earlier upgrade step is
  // seen by the next one.
  for (const std::string& name : database.ColumnNames(table)) {
    if (db::CompareNoCase(name, column) == 0) return true;
  }
  return false;
}

const std::vector<db::TableDef>& CurrentFormTables() {
  static const std::vector<db::TableDef> form = BuildCurrentForm();
  return form;
}

}  // namespace repo
