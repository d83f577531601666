#include "mapper/shell/menu_update.h"

#include "mapper/menustate/menu_state.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/status_display.h"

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

// For now only the commands that exist are enabled: Close Repository on a
// Data Catalogs window. The list, create, delete, move, import and generate
// commands stay disabled until they are built.
void glbl_UpdateMenusForWindow(int kind) {
  glbl_ShowStatusText(res::LoadResString(2003));
  MenuState state;
  const std::string kindName = glbl_GetActiveWindowKindName();
  state.insertCaption = res::LoadResString(1012) + kindName + "...";
  state.deleteCaption = res::LoadResString(1013) + kindName;
  state.closeDatabase = kind == kKindDataCatalogs;
  if (g_MainForm != nullptr) g_MainForm->ApplyMenuState(state);
}
