#pragma once
// The native data type code and the SQL data type of an imported copybook
// item, by its class, usage, length, digits, scale and sign and the catalog
// type of the target table; and the groups that look like variable-length
// strings (a 2-byte binary length followed by the text), which the
// administrator may have imported as VARCHAR or VARGRAPHIC columns.
#include <cstdint>
#include <string>

#include "platform/cobparser/cobparser_loader.h"
#include "platform/cobparser/field_rec.h"

namespace copybook {

using cobparser::FieldRec;

// Catalog types are compared exactly as stored ("HSK", "KSRF NEP").
std::string FD_GetNativeDataType(const FieldRec& item, const std::string& catalogType);
std::string FD_GetSqlDataType(const FieldRec& item, const std::string& catalogType);

// For a group of two members, a 2-byte binary length and an alphanumeric
// text, neither repeated: asks (I0001) whether to convert it to VARCHAR. -1
// when the administrator agreed; otherwise 0 and the item becomes
// alphanumeric (class 5), as every group that is not converted. The members
// are fetched from the library, so the items must have been laid out.
int FD_AskVarcharGroup(cobparser::ParserLibrary& library, FieldRec& item);
// The same for a graphic text (I0005, VARGRAPHIC).
int FD_AskVargraphicGroup(cobparser::ParserLibrary& library, FieldRec& item);

// What a conversion puts into the group's column row instead of what the
// item itself gave: the length column, the SQL and native types, and the
// words added to the remarks.
struct ConvertedColumn {
  int32_t length;
  std::string sqlType;
  std::string nativeType;
  std::string remark;
};
// groupLength is the group's Length: 2 + the bytes of the text.
ConvertedColumn VarcharColumn(int32_t groupLength);
ConvertedColumn VargraphicColumn(int32_t groupLength);

}  // namespace copybook
