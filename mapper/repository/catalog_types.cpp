/*
 * Maps a catalog's type text to a family and from there to the Tables columns that carry its
 * type-specific values. TablesColumnFor searches the list TablesColumnUses builds, so a changed
 * assignment is made in one place. The same column means different things by type: kFileName holds
 * the index root for HSK, the file name for M204 and RECFM for SEQUENTIAL NEP.
 */
#include "mapper/repository/catalog_types.h"

#include "mapper/repository/repository_schema.h"
#include "mapper/repository/sql_literals.h"

namespace repo::catalog {

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<std::string>& CatalogTypeTexts() {
  static const std::vector<std::string> texts = {kHSK,        kKSRF,   kIDMS,    kM204,    kRMS,
                                                 kS2K,        kSequential, kRBKNep, kKSRFNep, kSequentialNep};
  return texts;
}

// The comparison is case-sensitive: "HSK  " gives HSK, "hsk" gives None.
Family FamilyOf(const std::string& dbType) {
  const std::string type = repo::TrimTrailingBlanks(dbType);
  if (type == kIDMS) return Family::IDMS;
  if (type == kHSK || type == kRBKNep || type == kS2K) return Family::HSK;
  if (type == kM204) return Family::M204;
  if (type == kKSRF || type == kSequential || type == kRMS || type == kKSRFNep || type == kSequentialNep) {
    return Family::File;
  }
  return Family::None;
}

std::vector<ColumnUse> TablesColumnUses(const std::string& dbType) {
  // FamilyOf trims for itself; the trimmed text is needed again in the File case, which tells the
  // NEP types apart.
  const std::string type = repo::TrimTrailingBlanks(dbType);
  switch (FamilyOf(type)) {
    case Family::IDMS:
      return {{TablesUse::PathFirstRecord, tables::kPathName}, {TablesUse::PathAlias, tables::kAlias},
              {TablesUse::Schema, tables::kSchemaName},        {TablesUse::Subschema, tables::kSubschema},
              {TablesUse::SchemaVersion, tables::kVersionNo}};
    case Family::HSK:
      return {{TablesUse::DBDName, tables::kDBDBDName},   {TablesUse::IndexRoot, tables::kFileName},
              {TablesUse::LeafSegment, tables::kLeafSegment}, {TablesUse::PCBPrefix, tables::kRecType},
              {TablesUse::PSBName, tables::kSchemaName},  {TablesUse::JoinPSBName, tables::kSubschema}};
    case Family::M204:
      return {{TablesUse::M204FileName, tables::kFileName}, {TablesUse::RecordType, tables::kRecType}};
    case Family::File: {
      std::vector<ColumnUse> uses = {{TablesUse::DDOrDS, tables::kNameType}, {TablesUse::DDDSName, tables::kDDDSName}};
      if (type == kKSRFNep) {
        uses.push_back({TablesUse::CatalogName, tables::kPathName});
        uses.push_back({TablesUse::RecExitName, tables::kRecExitName});
        uses.push_back({TablesUse::RecExitMaxLength, tables::kRecExitMaxLth});
      } else if (type == kSequentialNep) {
        uses.push_back({TablesUse::LRECL, tables::kPathName});
        uses.push_back({TablesUse::RECFM, tables::kFileName});
        uses.push_back({TablesUse::BLKSIZE, tables::kSchemaName});
      }
      return uses;
    }
    case Family::None: break;
  }
  return {};
}

// The returned pointer outlives the temporary list, because the entries point at schema constants.
// For M204, RecordType gives kRecType and Schema gives nullptr.
const char* TablesColumnFor(const std::string& dbType, TablesUse use) {
  for (const ColumnUse& entry : TablesColumnUses(dbType)) {
    if (entry.use == use) return entry.column;
  }
  return nullptr;
}

}  // namespace repo::catalog
