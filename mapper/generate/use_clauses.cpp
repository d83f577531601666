/*
 * Turns grid rows into the text of USE TABLE statements. The two dispatchers at the end pick a
 * procedure by catalog family: one set writes the header, the other a column's clause, and all of
 * them append to the caller's string. Headers end with a line break, while column clauses leave
 * their last line open for the caller to finish. Optional parts hang on whether a cell is empty,
 * and some grid columns mean different things in different families.
 */
#include "mapper/generate/use_clauses.h"

#include "mapper/generate/use_text.h"
#include "mapper/lists/grid_layouts.h"

namespace {

namespace tc = lists::tables_col;
namespace cc = lists::columns_col;
namespace sc = lists::sets_col;

// The switch says whether a name that is a reserved word has to be quoted for that reason; the
// M204 procedures ask for the comparison, the IDMS ones do not.
void AppendName(std::string& text, std::string_view name, int reservedSwitch) {
  text.append(glbl_QuoteUseName(name, reservedSwitch));
}

// "USE TABLE " and owner.name, as every header begins.
void AppendTableName(const GridRow& t, std::string& text) {
  // Owner and name go out unquoted here, which is why the M204 header writes its own start.
  // Without an owner the period is dropped too: O and T give O.T, T alone gives T.
  text.append("USE TABLE ");
  if (!t(tc::kOwnerName).empty()) text.append(t(tc::kOwnerName)).append(".");
  text.append(t(tc::kTableName));
}

// The native type as written after DATATYPE.
void AppendNativeType(const GridRow& c, std::string& text) {
  // Code Z is written as C, with the zoned format kept as a comment in the script; other codes
  // pass through unchanged.
  const std::string& code = c(cc::kNativeDataType);
  text.append(code == "Z" ? std::string_view("C /* Zoned Decimal */") : std::string_view(code));
}

// Needs both the flag Y and an exit name. A row whose flag cell holds something else, such as a
// digit, writes nothing here.
void AppendWithConversion(const GridRow& c, std::string& text) {
  if (c(cc::kWithConversion) == "Y" && !c(cc::kExitProc).empty())
    text.append(" WITH CONVERSION ").append(c(cc::kExitProc));
}

// Starts with the line break instead of ending with one, so further words can be added to the same
// line.
void AppendUseAsLine(const GridRow& c, std::string& text) {
  text.append(kCrLf).append("   USE AS ").append(c(cc::kSQLDataType));
}

// Writes nothing for an empty cell. Callers use it only after a USE AS line.
void AppendNullIsLine(const GridRow& c, std::string& text) {
  if (c(cc::kNullIs).empty()) return;
  text.append(kCrLf).append("   NULL IS ").append(glbl_FormatUseLiteral(c(cc::kNullIs)));
}

}  // namespace

// The whole text must match, including case and blanks: HSK is known, while hsk or HSK with a
// trailing blank gives None, for which nothing is written.
UseFamily UseFamilyOf(std::string_view type) {
  if (type == "IDMS") return UseFamily::Idms;
  if (type == "HSK" || type == "RB/K NEP") return UseFamily::Hsk;
  if (type == "M204") return UseFamily::M204;
  if (type == "S2K") return UseFamily::S2k;
  if (type == "RMS" || type == "SEQUENTIAL" || type == "KSRF" || type == "SEQUENTIAL NEP" ||
      type == "KSRF NEP")
    return UseFamily::File;
  return UseFamily::None;
}

// PATH is written only when kPathName has a value; without it the alias and all sets are left out
// as well.
void glbl_AppendUseTableIdms(const GridRow& t, const grid::GridModel& sets, std::string& text) {
  AppendTableName(t, text);
  text.append(" DBTYPE IDMS").append(" ").append(t(tc::kSchemaName)).append(kCrLf);
  text.append(" SUBSCHEMA IS ").append(t(tc::kSubschema)).append(" VERSION IS ").append(t(tc::kVersionNo));
  if (!t(tc::kPathName).empty()) {
    text.append(kCrLf).append(" PATH IS ( ");
    AppendName(text, t(tc::kPathName), kIgnoreReservedWords);
    if (!t(tc::kAlias).empty()) {
      text.append(" ALIAS IS ");
      AppendName(text, t(tc::kAlias), kIgnoreReservedWords);
    }
    // Data rows count from 1 up to and including MaxRows. The comma is written before each set, so
    // the list needs no special case for its last entry and closes directly when there are no
    // sets.
    for (int row = 1; row <= sets.MaxRows(); ++row) {
      const GridRow s{sets, row};
      text.append(",").append(kCrLf).append("  SET IS ");
      AppendName(text, s(sc::kSetName), kIgnoreReservedWords);
      text.append(", ");
      AppendName(text, s(sc::kRecName), kIgnoreReservedWords);
      if (!s(sc::kAlias).empty()) {
        text.append(kCrLf).append("   ALIAS ");
        AppendName(text, s(sc::kAlias), kIgnoreReservedWords);
      }
    }
    text.append(" )");
  }
  text.append(kCrLf);
}

// Writes two lines that are always present, then at most one more for the PSB names and the PCB
// prefix.
void glbl_AppendUseTableHsk(const GridRow& t, std::string& text) {
  AppendTableName(t, text);
  text.append(" DBTYPE HSK").append(kCrLf);
  text.append(" ").append(t(tc::kDBDBDName));
  if (!t(tc::kFileName).empty()) text.append(" INDEXROOT ").append(t(tc::kFileName));
  text.append(" ").append(t(tc::kLeafSegment)).append(kCrLf);

  const std::string& psb = t(tc::kSchemaName);
  const std::string& joinPsb = t(tc::kSubschema);
  // Parentheses and comma appear only for two names: PSB and JPSB give (PSB,JPSB). With one name
  // the empty cell adds nothing, so both can be appended without a test.
  const int psbCount = (psb.empty() ? 0 : 1) + (joinPsb.empty() ? 0 : 1);
  if (psbCount > 0) {
    text.append(" SCHEDULEPSB ");
    if (psbCount == 2) text.append("(");
    text.append(psb);
    if (psbCount == 2) text.append(",");
    text.append(joinPsb);
    if (psbCount == 2) text.append(")");
  }
  // The prefix shares the line of SCHEDULEPSB and ends it. With neither present nothing is added,
  // since the line above is already closed and a break here would leave a blank line.
  if (!t(tc::kRecType).empty())
    text.append(" PCBPREFIX ").append(t(tc::kRecType)).append(kCrLf);
  else if (psbCount > 0)
    text.append(kCrLf);
}

// Each name goes through the quoting rule with reserved words compared, so owner open and table
// Table become "open"."Table".
void glbl_AppendUseTableM204(const GridRow& t, std::string& text) {
  text.append("USE TABLE ");
  if (!t(tc::kOwnerName).empty()) {
    AppendName(text, t(tc::kOwnerName), kCompareReservedWords);
    text.append(".");
  }
  AppendName(text, t(tc::kTableName), kCompareReservedWords);
  text.append(" DBTYPE M204 ");
  AppendName(text, t(tc::kFileName), kCompareReservedWords);
  if (!t(tc::kRecType).empty()) {
    text.append(kCrLf).append("    ");
    AppendName(text, t(tc::kRecType), kCompareReservedWords);
  }
  text.append(kCrLf);
}

void glbl_AppendUseTableS2k(const GridRow& t, std::string& text) {
  AppendTableName(t, text);
  text.append(" DBTYPE S2K").append(" ").append(t(tc::kDBDBDName)).append(" ").append(t(tc::kLeafSegment));
  text.append(kCrLf);
}

// type picks the clauses as well as the DBTYPE word. The NEP suffix is dropped from that word, so
// KSRF NEP is written as KSRF, but the full text still decides which extra lines follow.
void glbl_AppendUseTableFile(std::string_view type, const GridRow& t, std::string& text) {
  AppendTableName(t, text);
  text.append(" DBTYPE ");
  if (type == "KSRF" || type == "KSRF NEP")
    text.append("KSRF");
  else if (type == "SEQUENTIAL" || type == "SEQUENTIAL NEP")
    text.append("SEQUENTIAL");
  else
    text.append(type);

  if (type == "RMS") {
    const std::string& file = t(tc::kDDDSName);
    text.append(kCrLf).append("   FILE NAME ");
    // A name already in double quotes is kept as it is; otherwise it is enclosed and inner quotes
    // are doubled, so A"B.DAT becomes "A""B.DAT".
    if (IsCompleteQuoted(file, '"'))
      text.append(file);
    else
      AppendEnclosed(text, file, '"');
  } else {
    // Only the exact text DD gives a DD name; any other name type, an empty one included, is
    // written as a data set name.
    if (t(tc::kNameType) == "DD") {
      text.append(kCrLf).append("   DD ").append(t(tc::kDDDSName));
    } else {
      text.append(kCrLf).append("   DS ");
      AppendDatasetName(text, t(tc::kDDDSName));
    }
    if (type == "KSRF NEP") {
      if (t(tc::kNameType) == "DS") {
        text.append(kCrLf).append("   CATALOG ");
        AppendDatasetName(text, t(tc::kPathName));
      }
      // Does not depend on DD or DS, so a DD table can have a record exit too.
      if (!t(tc::kRecExitName).empty())
        text.append(kCrLf).append("   RECORD EXIT ").append(t(tc::kRecExitName))
            .append(" RECORD MAXLENGTH ").append(t(tc::kRecExitMaxLth));
    } else if (type == "SEQUENTIAL NEP") {
      // For this type the grid columns are reused: kFileName holds the record format, kPathName
      // the record length and kSchemaName the block size. BLKSIZE follows only a format ending in
      // B, so VB gets it and F does not; the empty test keeps back() off an empty string.
      const std::string& recfm = t(tc::kFileName);
      text.append(kCrLf).append("   RECFM ").append(recfm).append(" LRECL ").append(t(tc::kPathName));
      if (!recfm.empty() && recfm.back() == 'B') text.append(" BLKSIZE ").append(t(tc::kSchemaName));
    }
  }
  text.append(kCrLf);
}

void glbl_AppendUseColumnIdms(const GridRow& c, std::string& text) {
  text.append("  ").append(c(cc::kColumnName)).append(" SOURCE DEFINITION ENTRY").append(kCrLf).append("   ");
  AppendName(text, c(cc::kRecRefName), kIgnoreReservedWords);
  text.append(" ");
  AppendName(text, c(cc::kElementName), kIgnoreReservedWords);
  if (!c(cc::kSQLDataType).empty()) {
    AppendUseAsLine(c, text);
    AppendWithConversion(c, text);
    // IDMS puts NULL IS on the USE AS line, where the HSK and file clauses start a new line for
    // it.
    if (!c(cc::kNullIs).empty()) text.append(" NULL IS ").append(glbl_FormatUseLiteral(c(cc::kNullIs)));
  }
}

// The parts are nested: PCBPREFIX needs a field name, LENGTH and DATATYPE need an offset, and
// conversion and NULL IS need an SQL type. A length without an offset is therefore not written.
void glbl_AppendUseColumnHsk(const GridRow& c, std::string& text) {
  text.append("  ").append(c(cc::kColumnName)).append(" SOURCE DEFINITION ENTRY").append(" ").append(c(cc::kSegName));
  if (!c(cc::kFieldName).empty()) {
    text.append(" ").append(c(cc::kFieldName));
    if (!c(cc::kRecRefName).empty()) text.append(kCrLf).append("    PCBPREFIX ").append(c(cc::kRecRefName));
  }
  if (!c(cc::kOffset).empty()) {
    text.append(kCrLf).append("   DATAMAP OFFSET ").append(c(cc::kOffset));
    if (!c(cc::kLength).empty()) text.append(" LENGTH ").append(c(cc::kLength));
    if (!c(cc::kNativeDataType).empty()) {
      text.append(" DATATYPE ");
      AppendNativeType(c, text);
    }
  }
  if (!c(cc::kSQLDataType).empty()) {
    AppendUseAsLine(c, text);
    AppendWithConversion(c, text);
    AppendNullIsLine(c, text);
  }
}

// Only the field names are quoted. The column name goes out as it is, even when it is a reserved
// word such as SELECT.
void glbl_AppendUseColumnM204(const GridRow& c, std::string& text) {
  text.append("  ").append(c(cc::kColumnName)).append(" SOURCE DEFINITION ENTRY").append(" ");
  AppendName(text, c(cc::kFieldName), kCompareReservedWords);
  if (!c(cc::kSegName).empty()) {
    text.append(kCrLf).append("   ASSOCIATE WITH ");
    AppendName(text, c(cc::kSegName), kCompareReservedWords);
  }
  if (!c(cc::kSQLDataType).empty()) {
    AppendUseAsLine(c, text);
    AppendWithConversion(c, text);
  }
}

void glbl_AppendUseColumnS2k(const GridRow& c, std::string& text) {
  text.append("  ").append(c(cc::kColumnName)).append(" SOURCE DEFINITION ENTRY").append(" ").append(c(cc::kSegName))
      .append(" ").append(c(cc::kFieldName));
  if (!c(cc::kSQLDataType).empty()) {
    AppendUseAsLine(c, text);
    AppendWithConversion(c, text);
  }
}

// The index part sits inside the offset branch, so a column without an offset shows none, whatever
// its index type.
void glbl_AppendUseColumnFile(std::string_view type, const GridRow& c, std::string& text) {
  text.append("  ").append(c(cc::kColumnName)).append(" SOURCE DEFINITION");
  const std::string& indexType = c(cc::kIndexType);
  if (!c(cc::kOffset).empty()) {
    text.append(kCrLf).append("   DATAMAP OFFSET ").append(c(cc::kOffset)).append(" LENGTH ").append(c(cc::kLength));
    if (!c(cc::kNativeDataType).empty()) {
      text.append(" DATATYPE ");
      AppendNativeType(c, text);
    }
    // U is no index but a flag used further down on the USE AS line. S names a secondary index,
    // and any other value leaves only a comment in the script.
    if (!indexType.empty() && indexType != "U") {
      text.append(kCrLf).append("    ");
      if (indexType == "S") {
        text.append("SECONDARY");
        if (c(cc::kDDDS) == "DD") {
          text.append(" DD ").append(c(cc::kDDDSName));
        } else {
          text.append(" DS ");
          AppendEnclosed(text, c(cc::kDDDSName), '\'');
          if (type == "KSRF NEP") {
            text.append(kCrLf).append("     CATALOG ");
            // For KSRF NEP the field name cell holds the catalog name of the secondary index.
            AppendEnclosed(text, c(cc::kFieldName), '\'');
          }
        }
      } else {
        text.append("/* Primary Index Column */");
      }
    }
  }
  if (!c(cc::kSQLDataType).empty()) {
    AppendUseAsLine(c, text);
    // Has to follow the USE AS line at once, as it continues that still open line; without an SQL
    // type the flag is not written.
    if (indexType == "U") text.append(type == "RMS" ? " FOR BIT DATA" : " USE RECORD LENGTH");
    // Plain KSRF reads the flag from kRecRefName as well; the other file types ignore that cell
    // here.
    if (type == "KSRF" && c(cc::kRecRefName) == "U") text.append(" USE RECORD LENGTH");
    AppendWithConversion(c, text);
    AppendNullIsLine(c, text);
  }
}

// Works out the family from the type text on each call, unlike the column dispatcher, which is
// handed it.
void AppendUseTableHeader(std::string_view type, const GridRow& table, const grid::GridModel* sets,
                          std::string& text) {
  switch (UseFamilyOf(type)) {
    case UseFamily::Idms: {
      // Stands in for a null sets pointer, so the IDMS header can take a reference and simply
      // finds no rows. It is const and shared by all calls.
      static const grid::GridModel noSets;
      glbl_AppendUseTableIdms(table, sets ? *sets : noSets, text);
      break;
    }
    case UseFamily::Hsk: glbl_AppendUseTableHsk(table, text); break;
    case UseFamily::M204: glbl_AppendUseTableM204(table, text); break;
    case UseFamily::S2k: glbl_AppendUseTableS2k(table, text); break;
    case UseFamily::File: glbl_AppendUseTableFile(type, table, text); break;
    case UseFamily::None: break;
  }
}

// family must be the result of UseFamilyOf for the same type. Passing it in lets a caller look it
// up once for all columns of a catalog; type itself is still needed to tell the file types apart.
void AppendUseColumnClause(std::string_view type, UseFamily family, const GridRow& column,
                           std::string& text) {
  switch (family) {
    case UseFamily::Idms: glbl_AppendUseColumnIdms(column, text); break;
    case UseFamily::Hsk: glbl_AppendUseColumnHsk(column, text); break;
    case UseFamily::M204: glbl_AppendUseColumnM204(column, text); break;
    case UseFamily::S2k: glbl_AppendUseColumnS2k(column, text); break;
    case UseFamily::File: glbl_AppendUseColumnFile(type, column, text); break;
    case UseFamily::None: break;
  }
}
