/*
 * Generates the USE script for the current row of the active list window. The guards run in an
 * order that keeps each access valid: the slot range before the arrays are indexed, the window
 * before its grid, the grid before its row. The generator then gets the row, the database, an
 * owner lookup and callbacks for status, wait cursor and open lists.
 */
#include "mapper/shell/generate_use_command.h"

#include "mapper/generate/generate_use_entry.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/status_display.h"
#include "mapper/writers/owner_cache.h"

void mnuGenerateUSE_Click() {
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return;
  if (g_ListWindowInfo[g_ActiveWindow].Kind != kKindDataCatalogs) return;
  ListWindow* window = g_ListWindows[g_ActiveWindow];
  const grid::GridModel* catalogs = window != nullptr ? window->Grid() : nullptr;
  if (catalogs == nullptr || catalogs->Row() < 1 || catalogs->Row() > catalogs->MaxRows()) return;
  db::Database* database = repo::RepositoryDatabase(g_ActiveRepository);
  if (database == nullptr) return;

  // Taken once, so both lookups stay with the same repository if g_ActiveRepository changes during
  // the run.
  const int repository = g_ActiveRepository;
  const UseCommandHooks hooks{glbl_ShowStatusText, glbl_BeginWait, glbl_EndWait};
  // Lists of the catalog that the user has open are read as they stand; the
  // rest are read from the repository without opening windows.
  GenerateUseForCatalogRow(*catalogs, catalogs->Row(), *database, writers::OwnerLookupFor(repository),
                           [repository](int kind, long long key) -> const grid::GridModel* {
                             const int i = glbl_FindListWindow(kind, repository, static_cast<long>(key));
                             // Slots start at 1, so 0 means no such window is open.
                             return i != 0 ? g_ListWindows[i]->Grid() : nullptr;
                           },
                           hooks);
}
