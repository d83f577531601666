/*
 * Runs the schema menu command as one loop: pick a file, let its detected kind choose the loader,
 * and ask again when a load returns nonzero. A cancel, a declined subschema offer or a loaded
 * subschema ends it. A cobparser::LoadError from a step inside passes out of the loop, so it is
 * shown once and the command is over.
 */
#include "mapper/import/load_schema_command.h"

#include "mapper/edition.h"
#include "mapper/import/detect_file_type.h"
#include "mapper/import/file_kind.h"
#include "mapper/import/import_dialogs.h"
#include "mapper/import/schema_entry.h"
#include "mapper/import/schema_window.h"
#include "mapper/shell/busy_cursor.h"
#include "platform/cobparser/cobparser_loader.h"

namespace {

constexpr char kDialogTitle[] = "Load IDMS Schema File";
constexpr char kNoSchemaFilter[] = "IDMS Schemas (*.sch)|*.sch|IDMS Subschemas (*.sub)|*.sub|All Files (*.*)|*.*";
constexpr char kSchemaLoadedFilter[] = "IDMS IDD Files (*.sch;*.sub)|*.sch;*.sub|All Files (*.*)|*.*";
constexpr char kSubschemaFilter[] = "IDMS Subschemas (*.sub)|*.sub|All Files (*.*)|*.*";

}  // namespace

void mnuSchema_Click() {
  if constexpr (!edition::kFull) return;
  BusyCursorScope busy;
  // Once set it stays set for this run, so a subschema that fails to load brings back the
  // subschema filter, not the combined one.
  bool subschemaAsked = false;
  try {
    for (;;) {
      const char* filter = subschemaAsked        ? kSubschemaFilter
                           : glbl_LoadedSchema() ? kSchemaLoadedFilter
                                                 : kNoSchemaFilter;
      const std::optional<std::string> path = EditionOpenFileName(kDialogTitle, filter);
      if (!path) return;
      switch (glbl_DetectFileType(*path)) {
        case kFileSchemaReport:
          if (lcl_LoadSchemaFile(*path) != 0) break;
          if (!AskLoadSubschema(*path)) return;
          subschemaAsked = true;
          break;
        case kFileSubschemaReport:
          if (lcl_LoadSubschemaFile(*path) != 0) break;
          ShowSubschemaLoaded(*path);
          return;
        default:
          ShowImportBox("(E0015) Invalid Schema file", "File error");
          break;
      }
    }
  } catch (const cobparser::LoadError& error) {
    ShowLibraryError(error);
  }
}
