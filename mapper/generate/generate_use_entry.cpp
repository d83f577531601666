/*
 * Joins one catalog row, a repository source that lives only for this call and the edition's save
 * dialog into a single run of the generate command, whose result it returns.
 */
#include "mapper/generate/generate_use_entry.h"

#include "mapper/generate/use_save_dialogs.h"

bool GenerateUseForCatalogRow(const grid::GridModel& catalogs, int row, db::Database& database,
                              lists::OwnerLookup owners, OpenListGrid openGrid, const UseCommandHooks& hooks) {
  DbUseSource source(database, std::move(owners), std::move(openGrid));
  return RunGenerateUseCommand(UseCatalogFromGrid(catalogs, row), source, EditionUseSaveDialog(), hooks);
}
