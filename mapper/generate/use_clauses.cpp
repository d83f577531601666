#include "mapper/generate/use_clauses.h"

#include "mapper/generate/use_text.h"

namespace {

// Tables grid columns read by the headers.
enum TableCol {
  kTName = 1, kTOwner = 3, kTPathName = 6, kTNameType = 7, kTVersion = 8, kTLeafSegment = 9,
  kTAlias = 10, kTDdDsName = 11, kTRecType = 12, kTSchema = 13, kTFileName = 14,
  kTSubschema = 15, kTDbdName = 16, kTRecExitName = 19, kTRecExitMaxLth = 20,
};
// Columns grid columns read by the column clauses.
enum ColumnCol {
  kCName = 1, kCWithConversion = 4, kCSegName = 5, kCFieldName = 6, kCOffset = 7, kCLength = 8,
  kCExitProc = 9, kCSqlType = 10, kCNullIs = 11, kCRecRefName = 12, kCElementName = 13,
  kCNativeType = 14, kCIndexType = 15, kCDdDs = 16, kCDdDsName = 17,
};
// Sets grid columns.
enum SetCol { kSSetName = 1, kSRecName = 2, kSAlias = 3 };

void AppendName(std::string& text, std::string_view name, int reservedSwitch) {
  text.append(glbl_QuoteUseName(name, reservedSwitch));
}

// "USE TABLE " and owner.name, as every header begins.
void AppendTableName(const GridRow& t, std::string& text) {
  text.append("USE TABLE ");
  if (!t(kTOwner).empty()) text.append(t(kTOwner)).append(".");
  text.append(t(kTName));
}

// The native type as written after DATATYPE.
void AppendNativeType(const GridRow& c, std::string& text) {
  const std::string& code = c(kCNativeType);
  text.append(code == "Z" ? std::string_view("C /* Zoned Decimal */") : std::string_view(code));
}

void AppendWithConversion(const GridRow& c, std::string& text) {
  if (c(kCWithConversion) == "Y" && !c(kCExitProc).empty())
    text.append(" WITH CONVERSION ").append(c(kCExitProc));
}

void AppendUseAsLine(const GridRow& c, std::string& text) {
  text.append(kCrLf).append("   USE AS ").append(c(kCSqlType));
}

void AppendNullIsLine(const GridRow& c, std::string& text) {
  if (c(kCNullIs).empty()) return;
  text.append(kCrLf).append("   NULL IS ").append(glbl_FormatUseLiteral(c(kCNullIs)));
}

}  // namespace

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

void glbl_AppendUseTableIdms(const GridRow& t, const grid::GridModel& sets, std::string& text) {
  AppendTableName(t, text);
  text.append(" DBTYPE IDMS").append(" ").append(t(kTSchema)).append(kCrLf);
  text.append(" SUBSCHEMA IS ").append(t(kTSubschema)).append(" VERSION IS ").append(t(kTVersion));
  if (!t(kTPathName).empty()) {
    text.append(kCrLf).append(" PATH IS ( ");
    AppendName(text, t(kTPathName), kIgnoreReservedWords);
    if (!t(kTAlias).empty()) {
      text.append(" ALIAS IS ");
      AppendName(text, t(kTAlias), kIgnoreReservedWords);
    }
    for (int row = 1; row <= sets.MaxRows(); ++row) {
      const GridRow s{sets, row};
      text.append(",").append(kCrLf).append("  SET IS ");
      AppendName(text, s(kSSetName), kIgnoreReservedWords);
      text.append(", ");
      AppendName(text, s(kSRecName), kIgnoreReservedWords);
      if (!s(kSAlias).empty()) {
        text.append(kCrLf).append("   ALIAS ");
        AppendName(text, s(kSAlias), kIgnoreReservedWords);
      }
    }
    text.append(" )");
  }
  text.append(kCrLf);
}

void glbl_AppendUseTableHsk(const GridRow& t, std::string& text) {
  AppendTableName(t, text);
  text.append(" DBTYPE HSK").append(kCrLf);
  text.append(" ").append(t(kTDbdName));
  if (!t(kTFileName).empty()) text.append(" INDEXROOT ").append(t(kTFileName));
  text.append(" ").append(t(kTLeafSegment)).append(kCrLf);

  const std::string& psb = t(kTSchema);
  const std::string& joinPsb = t(kTSubschema);
  const int psbCount = (psb.empty() ? 0 : 1) + (joinPsb.empty() ? 0 : 1);
  if (psbCount > 0) {
    text.append(" SCHEDULEPSB ");
    if (psbCount == 2) text.append("(");
    text.append(psb);
    if (psbCount == 2) text.append(",");
    text.append(joinPsb);
    if (psbCount == 2) text.append(")");
  }
  if (!t(kTRecType).empty())
    text.append(" PCBPREFIX ").append(t(kTRecType)).append(kCrLf);
  else if (psbCount > 0)
    text.append(kCrLf);
}

void glbl_AppendUseTableM204(const GridRow& t, std::string& text) {
  text.append("USE TABLE ");
  if (!t(kTOwner).empty()) {
    AppendName(text, t(kTOwner), kCompareReservedWords);
    text.append(".");
  }
  AppendName(text, t(kTName), kCompareReservedWords);
  text.append(" DBTYPE M204 ");
  AppendName(text, t(kTFileName), kCompareReservedWords);
  if (!t(kTRecType).empty()) {
    text.append(kCrLf).append("    ");
    AppendName(text, t(kTRecType), kCompareReservedWords);
  }
  text.append(kCrLf);
}

void glbl_AppendUseTableS2k(const GridRow& t, std::string& text) {
  AppendTableName(t, text);
  text.append(" DBTYPE S2K").append(" ").append(t(kTDbdName)).append(" ").append(t(kTLeafSegment));
  text.append(kCrLf);
}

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
    const std::string& file = t(kTDdDsName);
    text.append(kCrLf).append("   FILE NAME ");
    if (IsCompleteQuoted(file, '"'))
      text.append(file);
    else
      AppendEnclosed(text, file, '"');
  } else {
    if (t(kTNameType) == "DD") {
      text.append(kCrLf).append("   DD ").append(t(kTDdDsName));
    } else {
      text.append(kCrLf).append("   DS ");
      AppendDatasetName(text, t(kTDdDsName));
    }
    if (type == "KSRF NEP") {
      if (t(kTNameType) == "DS") {
        text.append(kCrLf).append("   CATALOG ");
        AppendDatasetName(text, t(kTPathName));
      }
      if (!t(kTRecExitName).empty())
        text.append(kCrLf).append("   RECORD EXIT ").append(t(kTRecExitName))
            .append(" RECORD MAXLENGTH ").append(t(kTRecExitMaxLth));
    } else if (type == "SEQUENTIAL NEP") {
      const std::string& recfm = t(kTFileName);
      text.append(kCrLf).append("   RECFM ").append(recfm).append(" LRECL ").append(t(kTPathName));
      if (!recfm.empty() && recfm.back() == 'B') text.append(" BLKSIZE ").append(t(kTSchema));
    }
  }
  text.append(kCrLf);
}

void glbl_AppendUseColumnIdms(const GridRow& c, std::string& text) {
  text.append("  ").append(c(kCName)).append(" SOURCE DEFINITION ENTRY").append(kCrLf).append("   ");
  AppendName(text, c(kCRecRefName), kIgnoreReservedWords);
  text.append(" ");
  AppendName(text, c(kCElementName), kIgnoreReservedWords);
  if (!c(kCSqlType).empty()) {
    AppendUseAsLine(c, text);
    AppendWithConversion(c, text);
    if (!c(kCNullIs).empty()) text.append(" NULL IS ").append(glbl_FormatUseLiteral(c(kCNullIs)));
  }
}

void glbl_AppendUseColumnHsk(const GridRow& c, std::string& text) {
  text.append("  ").append(c(kCName)).append(" SOURCE DEFINITION ENTRY").append(" ").append(c(kCSegName));
  if (!c(kCFieldName).empty()) {
    text.append(" ").append(c(kCFieldName));
    if (!c(kCRecRefName).empty()) text.append(kCrLf).append("    PCBPREFIX ").append(c(kCRecRefName));
  }
  if (!c(kCOffset).empty()) {
    text.append(kCrLf).append("   DATAMAP OFFSET ").append(c(kCOffset));
    if (!c(kCLength).empty()) text.append(" LENGTH ").append(c(kCLength));
    if (!c(kCNativeType).empty()) {
      text.append(" DATATYPE ");
      AppendNativeType(c, text);
    }
  }
  if (!c(kCSqlType).empty()) {
    AppendUseAsLine(c, text);
    AppendWithConversion(c, text);
    AppendNullIsLine(c, text);
  }
}

void glbl_AppendUseColumnM204(const GridRow& c, std::string& text) {
  text.append("  ").append(c(kCName)).append(" SOURCE DEFINITION ENTRY").append(" ");
  AppendName(text, c(kCFieldName), kCompareReservedWords);
  if (!c(kCSegName).empty()) {
    text.append(kCrLf).append("   ASSOCIATE WITH ");
    AppendName(text, c(kCSegName), kCompareReservedWords);
  }
  if (!c(kCSqlType).empty()) {
    AppendUseAsLine(c, text);
    AppendWithConversion(c, text);
  }
}

void glbl_AppendUseColumnS2k(const GridRow& c, std::string& text) {
  text.append("  ").append(c(kCName)).append(" SOURCE DEFINITION ENTRY").append(" ").append(c(kCSegName))
      .append(" ").append(c(kCFieldName));
  if (!c(kCSqlType).empty()) {
    AppendUseAsLine(c, text);
    AppendWithConversion(c, text);
  }
}

void glbl_AppendUseColumnFile(std::string_view type, const GridRow& c, std::string& text) {
  text.append("  ").append(c(kCName)).append(" SOURCE DEFINITION");
  const std::string& indexType = c(kCIndexType);
  if (!c(kCOffset).empty()) {
    text.append(kCrLf).append("   DATAMAP OFFSET ").append(c(kCOffset)).append(" LENGTH ").append(c(kCLength));
    if (!c(kCNativeType).empty()) {
      text.append(" DATATYPE ");
      AppendNativeType(c, text);
    }
    if (!indexType.empty() && indexType != "U") {
      text.append(kCrLf).append("    ");
      if (indexType == "S") {
        text.append("SECONDARY");
        if (c(kCDdDs) == "DD") {
          text.append(" DD ").append(c(kCDdDsName));
        } else {
          text.append(" DS ");
          AppendEnclosed(text, c(kCDdDsName), '\'');
          if (type == "KSRF NEP") {
            text.append(kCrLf).append("     CATALOG ");
            AppendEnclosed(text, c(kCFieldName), '\'');
          }
        }
      } else {
        text.append("/* Primary Index Column */");
      }
    }
  }
  if (!c(kCSqlType).empty()) {
    AppendUseAsLine(c, text);
    if (indexType == "U") text.append(type == "RMS" ? " FOR BIT DATA" : " USE RECORD LENGTH");
    if (type == "KSRF" && c(kCRecRefName) == "U") text.append(" USE RECORD LENGTH");
    AppendWithConversion(c, text);
    AppendNullIsLine(c, text);
  }
}

void AppendUseTableHeader(std::string_view type, const GridRow& table, const grid::GridModel* sets,
                          std::string& text) {
  switch (UseFamilyOf(type)) {
    case UseFamily::Idms: {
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
