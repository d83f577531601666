/*
 * Builds the captions and enabled flags in two passes: the first goes by window kind and catalog
 * type, the second switches off what an empty grid cannot support. The second pass only clears
 * flags, so a new command has to be enabled in the first. Nothing is kept between calls.
 */
#include "mapper/menustate/menu_state.h"

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

MenuState ComputeMenuState(int kind, const ActiveListFacts& active, const std::string& createPrefix,
                           const std::string& deletePrefix) {
  MenuState s;
  s.insertCaption = createPrefix + active.kindName + "...";
  s.deleteCaption = deletePrefix + active.kindName;

  // Relies on the list kinds being numbered without gaps from 1 to 5; a kind outside that range
  // gets neither Insert nor Delete.
  const bool anyList = kind >= kKindDataCatalogs && kind <= kKindIndexes;
  s.closeDatabase = kind == kKindDataCatalogs;
  s.generateUse = kind == kKindDataCatalogs;
  s.import = kind == kKindTables || kind == kKindColumns;
  s.insertRow = anyList;
  s.deleteRow = anyList;
  s.createRepeatingGroup = kind == kKindColumns;
  s.moveUp = s.moveDown = kind == kKindColumns;
  s.tables = kind == kKindDataCatalogs;
  const std::string type = Trimmed(active.catalogType);
  // The whole trimmed text must match: "KSRF  " enables Indexes, "KSRF NEP" does not.
  s.indexes = kind == kKindTables && (type == "HSK" || type == "KSRF");
  s.columns = kind == kKindTables;
  s.owners = kind == kKindDataCatalogs || kind == kKindTables;

  // An empty grid leaves nothing to delete, generate or list below it. Create,
  // Close, List Owners, the moves and the Columns window's Import stay as set.
  if (active.exists && !active.hasRows) {
    s.createRepeatingGroup = false;
    s.deleteRow = false;
    s.generateUse = false;
    if (kind == kKindTables) s.import = s.indexes = s.columns = false;
    if (kind == kKindDataCatalogs) s.tables = false;
  }
  return s;
}
