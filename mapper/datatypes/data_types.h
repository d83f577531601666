#pragma once
// The static lists the editors, the copybook import and the USE generator read:
// catalog types offered for a new Data Catalog, native data types with their
// codes, SQL data type templates and the reserved words that force quoting. And
// the rules that turn a native type and a length into an SQL data type.
#include <string>
#include <string_view>
#include <vector>

struct NativeType {
  std::string name;  // "Packed Decimal"
  std::string code;  // "P"
};

// Catalog types offered for a new Data Catalog, in the order offered; the
// restricted edition offers HSK and KSRF only. Entries are kept trimmed.
const std::vector<std::string>& g_CatalogTypes();
const std::vector<NativeType>& g_NativeTypes();
const std::vector<std::string>& g_SqlTypes();
const std::vector<std::string>& g_ReservedWords();

// True when name is exactly one of the reserved words (the comparison is
// exact: "DataCatalog" is reserved, "DATACATALOG" is not).
bool glbl_IsReservedWord(std::string_view name);

// The SQL types a column editor lists: all, or without the GRAPHIC ones.
std::vector<std::string> SqlTypesForEditor(bool withGraphic);

// The SQL type an editor shows after a native type is chosen: the default of
// that native type, completed from the length where it is a template; the
// current SQL type unchanged for an unknown native type. Trailing blanks of the
// native type text are ignored.
std::string glbl_SetDefaultSqlDatatype(const std::string& nativeType, const std::string& lengthText,
                                       const std::string& currentSqlType);

// Completes a template ending in "(n)" or "(n[,n])" from the length text (and,
// for decimals, the native type). An empty length, a completed type, or a
// length that would give a size below 1 leaves the text as it is.
std::string glbl_FillSqlTypeLength(const std::string& sqlType, const std::string& lengthText,
                                   const std::string& nativeType);

// The largest number of columns a table may have.
int glbl_GetMaxColumnCount();
