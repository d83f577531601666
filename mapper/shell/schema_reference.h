#pragma once
// The loaded IDMS schema as its readers see it (full edition only). The
// schema window registers itself here while it is the loaded reference and
// sets g_SchemaWindowOpen; the IDMS table editor reads it through
// glbl_LoadedSchemaReference and never changes it.
//
// What a schema window provides:
// - the schema name, the subschema name ("" until a subschema is applied) and
//   the schema version, as the window shows them;
// - its records grid: one row per record of the schema in report order,
//   column 1 the record name (schema_recs_col);
// - its sets grid: one row per set and member record in report order, column
//   1 the set name, 2 the owner record, 3 the member record, 5 "Y" when the
//   member is linked to its owner (schema_sets_col);
// - in both grids, the rows outside the applied subschema hidden
//   (GridModel::RowHidden); with no subschema no row is hidden.
#include <string>

namespace grid {
class GridModel;
}

class SchemaReference {
 public:
  virtual ~SchemaReference() = default;
  virtual std::string SchemaName() const = 0;
  virtual std::string SubschemaName() const = 0;
  virtual std::string SchemaVersion() const = 0;
  virtual const grid::GridModel& RecordsGrid() const = 0;
  virtual const grid::GridModel& SetsGrid() const = 0;
};

namespace schema_recs_col {
inline constexpr int kRecordName = 1;
inline constexpr int kLineNumber = 2;  // report line of the record's definition
}  // namespace schema_recs_col

namespace schema_sets_col {
inline constexpr int kSetName = 1;
inline constexpr int kOwner = 2;
inline constexpr int kMember = 3;
inline constexpr int kLineNumber = 4;  // report line of the set's definition
inline constexpr int kLinked = 5;      // "Y": the member is linked to its owner
}  // namespace schema_sets_col

// Registers the schema window's view (nullptr: none). The window also sets
// g_SchemaWindowOpen while it is the loaded reference and clears both when
// it closes.
void glbl_RegisterSchemaReference(SchemaReference* view);

// The loaded schema: the registered view while g_SchemaWindowOpen is set and
// a view is registered, in the full edition; nullptr otherwise (always in the
// restricted edition).
SchemaReference* glbl_LoadedSchemaReference();
