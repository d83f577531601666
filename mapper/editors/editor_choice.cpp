/*
 * Maps a list kind and a catalog type to the editor to open, its caption number and, for some
 * tables, a label number. Create and update each have their own tables, searched by Find; data
 * catalogs and owners skip the search because their editor does not depend on the type. No state
 * is kept, and whatever has no entry ends as a default EditorChoice, which opens nothing.
 */
#include "mapper/editors/editor_choice.h"

#include <iterator>

#include "mapper/menustate/menu_state.h"

namespace editors {
namespace {

constexpr int kDbdNameLabel = 2279;  // "DBD Name:"
constexpr int kDbNameLabel = 2278;   // "DB Name:"

// Several catalog types may share one editor and differ in caption alone. A dbdLabelId left at 0
// means that the editor's label is not changed.
struct Entry {
  const char* type;
  EditorId editor;
  int captionId;
  int dbdLabelId = 0;
};

// A type missing from this table cannot be created: FOCUS has no row, so Find gives
// EditorId::None. S2K shares the HSK table editor but asks for a DB name instead of a DBD name.
constexpr Entry kCreateTables[] = {
    {"IDMS", EditorId::TableIDMS, 2177},
    {"HSK", EditorId::TableHSK, 2178, kDbdNameLabel},
    {"RB/K NEP", EditorId::TableHSK, 2343, kDbdNameLabel},
    {"M204", EditorId::TableM204, 2179},
    {"S2K", EditorId::TableHSK, 2180, kDbNameLabel},
    {"KSRF", EditorId::TableKSRF, 2181},
    {"KSRF NEP", EditorId::TableKSRF, 2342},
    {"SEQUENTIAL", EditorId::TableKSRF, 2182},
    {"SEQUENTIAL NEP", EditorId::TableKSRF, 2344},
    {"RMS", EditorId::TableKSRF, 2183},
};

constexpr Entry kCreateIndexes[] = {
    {"HSK", EditorId::Index, 2411},
    {"KSRF", EditorId::Index, 2413},
};

// Unlike its tables, S2K columns have an editor of their own.
constexpr Entry kCreateColumns[] = {
    {"IDMS", EditorId::ColumnIDMS, 2184},
    {"HSK", EditorId::ColumnHSK, 2185},
    {"RB/K NEP", EditorId::ColumnHSK, 2349},
    {"M204", EditorId::ColumnM204, 2186},
    {"S2K", EditorId::ColumnS2K, 2187},
    {"KSRF", EditorId::ColumnKSRF, 2188},
    {"KSRF NEP", EditorId::ColumnKSRF, 2348},
    {"SEQUENTIAL", EditorId::ColumnKSRF, 2189},
    {"SEQUENTIAL NEP", EditorId::ColumnKSRF, 2350},
    {"RMS", EditorId::ColumnKSRF, 2190},
};

// FOCUS is listed here so that opening such a table gives Unsupported, which callers can tell from
// the silent None. Its caption number is 0 because no dialog opens.
constexpr Entry kUpdateTables[] = {
    {"FOCUS", EditorId::Unsupported, 0},
    {"HSK", EditorId::TableHSK, 2192, kDbdNameLabel},
    {"RB/K NEP", EditorId::TableHSK, 2346, kDbdNameLabel},
    {"S2K", EditorId::TableHSK, 2194, kDbNameLabel},
    {"IDMS", EditorId::TableIDMS, 2191},
    {"M204", EditorId::TableM204, 2193},
    {"SEQUENTIAL", EditorId::TableKSRF, 2196},
    {"SEQUENTIAL NEP", EditorId::TableKSRF, 2347},
    {"KSRF", EditorId::TableKSRF, 2195},
    {"KSRF NEP", EditorId::TableKSRF, 2345},
    {"RMS", EditorId::TableKSRF, 2197},
};

constexpr Entry kUpdateColumns[] = {
    {"FOCUS", EditorId::Unsupported, 0},
    {"HSK", EditorId::ColumnHSK, 2199},
    {"RB/K NEP", EditorId::ColumnHSK, 2352},
    {"S2K", EditorId::ColumnS2K, 2201},
    {"IDMS", EditorId::ColumnIDMS, 2198},
    {"M204", EditorId::ColumnM204, 2200},
    {"SEQUENTIAL", EditorId::ColumnKSRF, 2203},
    {"KSRF", EditorId::ColumnKSRF, 2202},
    {"SEQUENTIAL NEP", EditorId::ColumnKSRF, 2353},
    {"KSRF NEP", EditorId::ColumnKSRF, 2351},
    {"RMS", EditorId::ColumnKSRF, 2204},
};

constexpr Entry kUpdateIndexes[] = {
    {"HSK", EditorId::Index, 2412},
    {"KSRF", EditorId::Index, 2414},
};

// The array size is deduced from the argument, so a row can be added to a table without changing a
// count. The first matching row wins, which makes a second row for the same type unreachable.
template <size_t N>
EditorChoice Find(const Entry (&table)[N], const std::string& type) {
  for (const Entry& e : table) {
    // The type is compared whole: "HSK " with a trailing blank or "hsk" finds nothing.
    if (type == e.type) return {e.editor, e.captionId, e.dbdLabelId, false};
  }
  return {};
}

}  // namespace

EditorChoice ChooseCreateEditor(int listKind, const std::string& catalogType, bool schemaLoaded) {
  switch (listKind) {
    case kKindDataCatalogs: return {EditorId::DataCatalog, 2175};
    case kKindOwners: return {EditorId::Owner, 2176};
    case kKindTables: {
      EditorChoice choice = Find(kCreateTables, catalogType);
      // The flag is set after the search because the tables are constant while the loaded schema
      // is not. Testing the editor found, rather than the type, keeps it false when the search
      // fails.
      choice.recordComboFirst = choice.editor == EditorId::TableIDMS && schemaLoaded;
      return choice;
    }
    case kKindIndexes: return Find(kCreateIndexes, catalogType);
    case kKindColumns: return Find(kCreateColumns, catalogType);
    default: return {};
  }
}

// There is no schema argument, so recordComboFirst stays false for every update.
EditorChoice ChooseUpdateEditor(int listKind, const std::string& catalogType) {
  switch (listKind) {
    case kKindDataCatalogs: return {EditorId::DataCatalog, 2323};
    case kKindOwners: return {EditorId::Owner, 2324};
    case kKindTables: return Find(kUpdateTables, catalogType);
    case kKindIndexes: return Find(kUpdateIndexes, catalogType);
    case kKindColumns: return Find(kUpdateColumns, catalogType);
    default: return {};
  }
}

EditorChoice RecordArrayChoice(bool create) { return {EditorId::RecordArray, create ? 2376 : 2377}; }

}  // namespace editors
