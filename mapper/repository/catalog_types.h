#pragma once
// Catalog types: the texts stored in DBase.DBType, and which Tables columns
// each type uses for what (as the table editors write them).
#include <string>
#include <vector>

namespace repo::catalog {

inline constexpr char kHSK[] = "HSK";
inline constexpr char kKSRF[] = "KSRF";
inline constexpr char kIDMS[] = "IDMS";
inline constexpr char kM204[] = "M204";
inline constexpr char kRMS[] = "RMS";
inline constexpr char kS2K[] = "S2K";
inline constexpr char kSequential[] = "SEQUENTIAL";
inline constexpr char kRBKNep[] = "RB/K NEP";
inline constexpr char kKSRFNep[] = "KSRF NEP";
inline constexpr char kSequentialNep[] = "SEQUENTIAL NEP";
// Can stand in DBType; such a catalog has no table or column editor.
inline constexpr char kFocus[] = "FOCUS";

// The ten types the editors and the generator handle.
const std::vector<std::string>& CatalogTypeTexts();

enum class Family {
  None,  // unknown text, FOCUS
  IDMS,
  HSK,   // HSK, RB/K NEP (edited and generated like HSK), S2K
  M204,
  File,  // KSRF, SEQUENTIAL, RMS and their NEP forms
};

// The family of a stored type text; trailing blanks are ignored.
Family FamilyOf(const std::string& dbType);

// What a Tables column holds for a catalog type.
enum class TablesUse {
  PathFirstRecord,  // IDMS: first record of the path
  PathAlias,        // IDMS: its alias
  Schema,           // IDMS schema
  Subschema,        // IDMS subschema
  SchemaVersion,    // IDMS schema version
  DBDName,          // HSK DBD name; S2K database name
  IndexRoot,        // HSK index root segment
  LeafSegment,      // leaf segment
  PCBPrefix,        // HSK PCB prefix
  PSBName,          // HSK PSB name
  JoinPSBName,      // HSK JOIN PSB name
  M204FileName,     // Model 204 file name
  RecordType,       // Model 204 record type
  DDOrDS,           // file types: "DD" or "DS"
  DDDSName,         // file types: DD or dataset name
  CatalogName,      // KSRF NEP catalog name
  LRECL,            // SEQUENTIAL NEP
  RECFM,            // SEQUENTIAL NEP
  BLKSIZE,          // SEQUENTIAL NEP
  RecExitName,      // KSRF NEP record exit name
  RecExitMaxLength, // KSRF NEP record exit maximum length
};

struct ColumnUse {
  TablesUse use;
  const char* column;  // a repo::tables constant
};

// The Tables columns a catalog type uses; empty for an unknown type.
std::vector<ColumnUse> TablesColumnUses(const std::string& dbType);

// The Tables column that holds `use` for a catalog type; nullptr when the type
// does not use it.
const char* TablesColumnFor(const std::string& dbType, TablesUse use);

}  // namespace repo::catalog
