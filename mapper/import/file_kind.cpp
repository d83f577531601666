/*
 * Sorts an import file by its text: DetectFileKind reads it line by line, skips what
 * IsKindCommentLine takes for a comment, and returns at the first line in which KindOfLine finds a
 * marker.
 */
#include "mapper/import/file_kind.h"

#include "mapper/import/line_source.h"

namespace {
bool Has(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }
}  // namespace

bool IsKindCommentLine(std::string_view line) {
  const std::size_t star = line.find('*');
  // The index counts from 0, so a first star at index 6 stands in column 7 and still makes a
  // comment; one at index 7 does not.
  if (star == std::string_view::npos || star >= 7) return false;
  return line.find("*+") != star;
}

FileKind KindOfLine(std::string_view line, bool fullEdition) {
  const bool copybook = Has(line, " PIC") || Has(line, " USAGE");
  if (Has(line, "USE TABLE ")) return kFileUseStatements;
  // A generated script carries DBTYPE on its USE TABLE line; a copybook may
  // well have a field named DBTYPE.
  if (Has(line, " DBTYPE ") && !copybook) return kFileUseStatements;
  if (fullEdition) {
    if (Has(line, " SUBSCHEMA NAME IS ")) return kFileSubschemaReport;
    // The leading blank keeps this from matching inside SUBSCHEMA.
    if (Has(line, " SCHEMA NAME IS ")) return kFileSchemaReport;
  }
  if (copybook) return kFileCopybook;
  if (Has(line, " DBD ")) return kFileDbdSource;
  return kFileUnknown;
}

DetectedKind DetectFileKind(const std::string& path, bool fullEdition) {
  try {
    TextFileLines file(path);
    while (!file.AtEnd()) {
      const std::string line = file.ReadLine();
      if (IsKindCommentLine(line)) continue;
      // A line with no marker is passed over, so headings may come before the telling line.
      if (const FileKind kind = KindOfLine(line, fullEdition); kind != kFileUnknown) return {kind, false};
    }
    return {kFileUnknown, false};
  } catch (const TextReadError&) {
    return {kFileUnknown, true};
  }
}
