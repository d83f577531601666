/*
 * Gathers facts about the active list window, has ComputeMenuState turn them into one menu and
 * button state, and hands that to the main form. The facts come from the globals g_ActiveWindow,
 * g_ListWindowInfo and g_ListWindows, so these must already describe the new window when the
 * update is called.
 */
#include "mapper/shell/menu_update.h"

#include "mapper/menustate/menu_state.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/status_display.h"
#include "platform/grid/grid_model.h"

std::string glbl_GetActiveWindowKindName() {
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return "";
  switch (g_ListWindowInfo[g_ActiveWindow].Kind) {
    case kKindDataCatalogs: return res::LoadResString(2364);
    case kKindTables: return res::LoadResString(2365);
    case kKindColumns: return res::LoadResString(2366);
    case kKindOwners: return res::LoadResString(2367);
    case kKindIndexes: return res::LoadResString(2410);
    default: return "";
  }
}

namespace {

// What the state depends on, read from the active list window.
ActiveListFacts FactsOfActiveWindow() {
  ActiveListFacts facts;
  // Slots count from 1, so an active window of 0 returns the default facts here.
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return facts;
  facts.exists = true;
  ListWindow* window = g_ListWindows[g_ActiveWindow];
  const grid::GridModel* grid = window != nullptr ? window->Grid() : nullptr;
  // A missing window or grid counts as having no rows, the same as an empty grid.
  facts.hasRows = grid != nullptr && grid->MaxRows() > 0;
  facts.kindName = glbl_GetActiveWindowKindName();
  facts.catalogType = glbl_GetCatalogType(g_ActiveWindow);
  return facts;
}

}  // namespace

void glbl_UpdateMenusForWindow(int kind) {
  glbl_ShowStatusText(res::LoadResString(2003));
  const MenuState state = ComputeMenuState(kind, FactsOfActiveWindow(), res::LoadResString(1012),
                                           res::LoadResString(1013));
  if (g_MainForm != nullptr) g_MainForm->ApplyMenuState(state);
}
