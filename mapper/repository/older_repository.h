#pragma once
// Repository files of earlier versions for tests and benchmarks, written with
// plain SQLite as a file converted from the older forms holds them: plain
// TEXT(n) declarations, Jet's own index names, columns in their old physical
// order, counters not at 0, and rows whose values a careless rebuild would
// change (leading zeros in text, "" beside NULL, decimals in number columns).
#include <string>
#include <vector>

namespace repo::testing {

// How the two old indexes on DBase's catalog type are stored.
enum class OldTypeIndexes {
  JetNames,     // "DBType" and "Node_Name_DBType" (NodeID, DBaseName, DBType)
  EngineNames,  // "DBase_DBType" and "DBase_Node_Name_DBType"
  Missing,
};

struct OlderForm {
  bool eightTables = false;  // Indexes and IndexColumns with rows and counters
  bool y2k = false;          // DBase has Y2K; one catalog holds "Y"
  std::string typeDeclaration = "TEXT(10)";
  OldTypeIndexes typeIndexes = OldTypeIndexes::JetNames;
  bool thirdTypeIndex = false;  // "CatalogType" on DBase (DBType, DBaseName) besides the two
  // Optional columns of Tables, appended in the order given: "RefOnly",
  // "RecExitName", "RecExitMaxLth".
  std::vector<std::string> tablesColumns;
  bool occursDependCol = false;
  bool lookupIndexes = false;     // the current form's look-up indexes on keys and parent keys
  bool viewOnCatalogType = false;  // a view that selects DBase.DBType
  // Generated rows besides the sample rows, every old column filled.
  int bulkCatalogs = 0;
  int bulkTables = 0;
  int bulkColumns = 0;
};

// The 6-table form of the earliest files: DBase of 9 columns with DBType
// TEXT(10) and both old indexes, Tables of 16 columns, Columns of 19.
OlderForm OldInEveryWay();

// A 6-table or 8-table file with every optional column (Y2K, RefOnly,
// RecExitName, RecExitMaxLth, OccursDependCol) and DBType TEXT(14), without
// the old indexes.
OlderForm WithEveryOptionalColumn(bool eightTables);

// Writes a new file at path (replacing one there); throws std::runtime_error
// with SQLite's message when a statement fails.
void WriteOlderRepository(const std::string& path, const OlderForm& form);

}  // namespace repo::testing
