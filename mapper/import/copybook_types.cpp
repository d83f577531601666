/*
 * Derives the column types of a copybook item by looking first at its class and, for numeric items
 * alone, at its usage and the catalog type. The two Ask functions share one check of a group's
 * members and one question. After a yes the caller can take the column's values from VarcharColumn
 * or VargraphicColumn; otherwise the item has become alphanumeric and the ordinary type functions
 * treat it as plain text.
 */
#include "mapper/import/copybook_types.h"

#include <algorithm>
#include <cctype>

#include "mapper/import/copybook_names.h"
#include "mapper/repository/catalog_types.h"
#include "platform/dialogs/dialog_service.h"

namespace copybook {

namespace {

using namespace cobparser;
namespace cat = repo::catalog;

bool isOneOf(const std::string& type, std::initializer_list<const char*> types) {
  return std::any_of(types.begin(), types.end(), [&](const char* t) { return type == t; });
}

std::string sized(const char* type, int64_t size) { return std::string(type) + "(" + std::to_string(size) + ")"; }

// The whole Name array is passed with its size, so a name that fills it without a NUL is still
// read within bounds.
std::string upperName(const FieldRec& item) { return UpperCase(FD_TrimAtNul({item.Name, sizeof item.Name})); }

// A group whose two members are a 2-byte binary length, not repeated, and a
// text of class textClass, not repeated.
bool isVariableLengthGroup(ParserLibrary& library, const FieldRec& group, int16_t textClass) {
  // Members are fetched by index, the second through the first one's NextSibling; -1 means there
  // is none.
  if (group.ChildCount != 2 || group.FirstChild == -1) return false;
  FieldRec length{}, text{};
  if (library.Fp_GetFld(&length, group.FirstChild, 1) != kStatusOk || length.NextSibling == -1) return false;
  if (library.Fp_GetFld(&text, length.NextSibling, 1) != kStatusOk) return false;
  return length.Class == kClassNumeric && length.Usage == kUsageBinary && length.Length == 2 &&
         length.Occurs == 1 && text.Class == textClass && text.Occurs == 1;
}

// Sets the class to alphanumeric both when the group does not fit and when the answer is no; a yes
// leaves it unchanged. The check reads the members and not the item's own class, so the VARGRAPHIC
// question can still follow a VARCHAR one that found nothing.
int askConversion(ParserLibrary& library, FieldRec& item, int16_t textClass, const char* code, const char* type,
                  const char* title) {
  int result = 0;
  if (isVariableLengthGroup(library, item, textClass)) {
    const std::string question = std::string("(") + code + ") Field (" + upperName(item) + ") appears to be a " +
                                 type + " Type. Would you like it converted to a " + type + "?";
    if (dlg::Dialogs().MessageBox(question, title, dlg::Icon::Question, dlg::Buttons::YesNo) == dlg::Answer::Yes)
      result = -1;
  }
  if (result == 0) item.Class = kClassAlphanumeric;
  return result;
}

}  // namespace

std::string FD_GetNativeDataType(const FieldRec& item, const std::string& catalogType) {
  switch (item.Class) {
    case kClassGraphic:
    case kClassAlphanumeric:
    case kClassGroup:
      return "C";
    case kClassNumeric:
      break;
    default:
      return "";
  }
  switch (item.Usage) {
    case kUsageBinary:
      return item.Length <= 2 ? "H" : item.Length <= 4 ? "F" : "D";
    case kUsagePacked:
      // Only an unsigned packed item in a KSRF table gets UP.
      return item.Signed != 0 || catalogType != cat::kKSRF ? "P" : "UP";
    case kUsageComp2:
      return catalogType == cat::kRMS ? "FP" : "D";
    case kUsageComp1:
      return catalogType == cat::kRMS ? "FP" : "F";
    default:
      // KSRF NEP is not in this list, though it is in the one for SQL decimals: PIC S9(5) gives C
      // and DECIMAL(5) there.
      return isOneOf(catalogType, {cat::kKSRF, cat::kHSK, cat::kRBKNep, cat::kSequential}) ? "Z" : "C";
  }
}

std::string FD_GetSqlDataType(const FieldRec& item, const std::string& catalogType) {
  switch (item.Class) {
    case kClassAlphanumeric:
    case kClassGroup:
      return sized("CHAR", item.Length);
    case kClassGraphic:
      // Length counts bytes, two to a graphic character: PIC G(10) has 20 and gives GRAPHIC(10).
      return sized("GRAPHIC", item.Length / 2);
    case kClassNumeric:
      break;
    default:
      return "";
  }
  switch (item.Usage) {
    case kUsageBinary:
      // Digits leaves out the decimals, so S9(11)V99 in binary gives FLOAT(11).
      return item.Length < 4 ? "SMALLINT" : item.Length < 8 ? "INTEGER" : sized("FLOAT", item.Digits);
    case kUsageComp2:
      return "FLOAT(53)";
    case kUsageComp1:
      return "FLOAT(21)";
    default:
      break;
  }
  // Display numbers become DECIMAL only with a sign or decimals: in HSK, S9(5) gives DECIMAL(5)
  // but 9(5) stays CHAR(5).
  const bool decimalDisplay =
      (item.Signed == 1 || item.Scale > 0) &&
      isOneOf(catalogType, {cat::kKSRF, cat::kKSRFNep, cat::kHSK, cat::kRBKNep, cat::kSequential});
  if (item.Usage == kUsagePacked || decimalDisplay) {
    if (item.Scale == 0) return sized("DECIMAL", item.Digits);
    // The precision is the sum of both parts: S9(5)V99 has Digits 5 and Scale 2, hence
    // DECIMAL(7,2).
    return "DECIMAL(" + std::to_string(item.Digits + item.Scale) + "," + std::to_string(item.Scale) + ")";
  }
  return sized("CHAR", item.Length);
}

int FD_AskVarcharGroup(ParserLibrary& library, FieldRec& item) {
  return askConversion(library, item, kClassAlphanumeric, "I0001", "VARCHAR", "Convert VARCHAR Field");
}

int FD_AskVargraphicGroup(ParserLibrary& library, FieldRec& item) {
  return askConversion(library, item, kClassGraphic, "I0005", "VARGRAPHIC", "Convert VARGRAPHIC Field");
}

// The length column keeps the 2-byte prefix while the SQL type drops it: 82 gives VARCHAR(80). A
// group of 256 is still VARCHAR(254).
ConvertedColumn VarcharColumn(int32_t groupLength) {
  return {groupLength, groupLength > 256 ? "LONG VARCHAR" : sized("VARCHAR", groupLength - 2), "V",
          ", Converted to VARCHAR Type"};
}

// The limit is tested in bytes before halving: 256 gives length 128 and VARGRAPHIC(127), 258
// already the long type.
ConvertedColumn VargraphicColumn(int32_t groupLength) {
  return {groupLength / 2, groupLength > 256 ? "LONG VARGRAPHIC" : sized("VARGRAPHIC", (groupLength - 2) / 2), "V",
          ", Converted to VARGRAPHIC Type"};
}

}  // namespace copybook
