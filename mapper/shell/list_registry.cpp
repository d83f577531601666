/*
 * Keeps the list windows in three parallel arrays that share one index, the slot number, which
 * each registered window also carries as text in its Tag. Registering takes the lowest free slot,
 * and the look-ups scan the slots from 1 upwards. Closing follows ParentIndex: a window's children
 * are closed through CloseWindow, whose unload step comes back here for their own children. A slot
 * is free when its Kind is kKindNone; its pointers are left behind then, so test Kind before
 * following them.
 */
#include "mapper/shell/list_registry.h"

#include <charconv>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_model.h"

std::vector<ListWindow*> g_ListWindows;
std::vector<ListWindow*> g_ListWindowOpeners;
std::vector<ListWindowInfo> g_ListWindowInfo;
int g_ActiveWindow = 0;
int g_ActiveRepository = 0;
int g_OpenHidden = 0;

namespace {

// The extra element is the unused index 0. Growing keeps the existing entries but may move them,
// so a reference into the arrays must not be held across this call.
void ResizeSlots(int slots) {
  g_ListWindows.resize(slots + 1, nullptr);
  g_ListWindowOpeners.resize(slots + 1, nullptr);
  g_ListWindowInfo.resize(slots + 1);
}

bool IsUsed(int index) { return g_ListWindowInfo[index].Kind != kKindNone; }

}  // namespace

// Forgets the windows without closing them, and leaves g_ActiveRepository as it is.
void glbl_ResetListRegistry() {
  g_ListWindows.clear();
  g_ListWindowOpeners.clear();
  g_ListWindowInfo.clear();
  ResizeSlots(kListWindowSlotStep);
  g_ActiveWindow = 0;
  g_OpenHidden = 0;
}

int glbl_ListWindowSlotCount() {
  // Before the first reset the arrays lack even element 0, and the count must then be 0, not -1.
  return g_ListWindowInfo.empty() ? 0 : static_cast<int>(g_ListWindowInfo.size()) - 1;
}

int glbl_WindowIndex(const ListWindow* window) {
  if (window == nullptr) return 0;
  const std::string& tag = window->Tag();
  int index = 0;
  auto [end, ec] = std::from_chars(tag.data(), tag.data() + tag.size(), index);
  // The whole Tag must be a number: "1x" parses as 1 but stops before the x, so it names no slot.
  // The result says nothing about whether the slot is used or holds this window; callers that free
  // or close check that themselves.
  if (ec != std::errc() || end != tag.data() + tag.size()) return 0;
  if (index < 1 || index > glbl_ListWindowSlotCount()) return 0;
  return index;
}

void glbl_RegisterListWindow(ListWindow* window, ListWindow* opener, int parentIndex, int kind,
                             long parentKey, int repositoryNo) {
  if (g_ListWindowInfo.empty()) glbl_ResetListRegistry();
  int slot = 0;
  const int slots = glbl_ListWindowSlotCount();
  for (int i = 1; i <= slots && slot == 0; ++i) {
    if (!IsUsed(i)) slot = i;
  }
  // With all 5 slots used, the sixth window gets slot 6 and the arrays grow to 10 slots.
  if (slot == 0) {
    slot = slots + 1;
    ResizeSlots(slots + kListWindowSlotStep);
  }
  g_ListWindows[slot] = window;
  g_ListWindowOpeners[slot] = opener;
  // Taken after the arrays may have grown, as growing can move the entries.
  ListWindowInfo& info = g_ListWindowInfo[slot];
  info.Kind = kind;
  info.ParentKey = parentKey;
  info.RepositoryNo = repositoryNo;
  info.ParentIndex = parentIndex;
  window->SetTag(std::to_string(slot));
  // Copied before it is cleared, so that one request marks one window.
  info.Hidden = g_OpenHidden;
  if (g_OpenHidden == -1) g_OpenHidden = 0;
}

namespace {

void CloseChildrenOf(int index) {
  // Each child closes its own children first (through its unload step), so
  // the arrays may change under the walk: index by number, read the size anew.
  for (int i = 1; i <= glbl_ListWindowSlotCount(); ++i) {
    // The index test keeps a window recorded as its own parent from being closed again here.
    if (i != index && IsUsed(i) && g_ListWindowInfo[i].ParentIndex == index) {
      ListWindow* child = g_ListWindows[i];
      child->CloseWindow();
      // A window that did not unregister itself is freed here, so that it
      // is never closed twice.
      if (IsUsed(i) && g_ListWindows[i] == child) {
        g_ListWindowInfo[i].Kind = kKindNone;
        if (g_ActiveWindow == i) g_ActiveWindow = 0;
      }
    }
  }
}

}  // namespace

void glbl_UnregisterListWindow(ListWindow* window) {
  const int index = glbl_WindowIndex(window);
  // The Tag alone is no proof, as another window may carry the same number; the pointer must match
  // too. A second call for a window already freed stops at IsUsed.
  if (index == 0 || g_ListWindows[index] != window || !IsUsed(index)) return;
  // The slot stays used until the children are gone, so they can still reach their parent through
  // ParentIndex and no new window can take the number meanwhile.
  CloseChildrenOf(index);
  g_ListWindowInfo[index].Kind = kKindNone;
  if (g_ActiveWindow == index) g_ActiveWindow = 0;
}

void glbl_UnloadChildWindows(ListWindow* window) {
  const int index = glbl_WindowIndex(window);
  if (index == 0 || g_ListWindows[index] != window || !IsUsed(index)) return;
  CloseChildrenOf(index);
}

int glbl_FindListWindow(int kind, int repositoryNo, long parentKey) {
  for (int i = 1; i <= glbl_ListWindowSlotCount(); ++i) {
    const ListWindowInfo& info = g_ListWindowInfo[i];
    if (info.Kind != kind) continue;
    if ((kind == kKindDataCatalogs || info.ParentKey == parentKey) &&
        info.RepositoryNo == repositoryNo)
      return i;
  }
  return 0;
}

int glbl_GetWindowRepository(const ListWindow* window) {
  const int index = glbl_WindowIndex(window);
  return index == 0 ? 0 : g_ListWindowInfo[index].RepositoryNo;
}

void glbl_ActivateCatalogsWindow(int repositoryNo) {
  const int index = glbl_FindListWindow(kKindDataCatalogs, repositoryNo, 0);
  if (index != 0) g_ListWindows[index]->BringForward();
}

int glbl_GetFocusIndexForGrid(const grid::GridModel* grid) {
  for (int i = 1; i <= glbl_ListWindowSlotCount(); ++i) {
    // Free slots are skipped because their old pointers may outlive the windows.
    if (IsUsed(i) && g_ListWindows[i] != nullptr && g_ListWindows[i]->Grid() == grid) return i;
  }
  dlg::Dialogs().MessageBox("Internal error locating form window in glbl_GetFocusIndexForGrid", "Error!",
                            dlg::Icon::Critical, dlg::Buttons::OK);
  return g_ActiveWindow;
}

grid::GridModel* glbl_ListWindowGrid(int index) {
  if (index < 1 || index > glbl_ListWindowSlotCount() || !IsUsed(index) || g_ListWindows[index] == nullptr)
    return nullptr;
  return g_ListWindows[index]->Grid();
}

grid::GridModel* glbl_ActiveListGrid(int kind) {
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return nullptr;
  return g_ListWindowInfo[g_ActiveWindow].Kind == kind ? glbl_ListWindowGrid(g_ActiveWindow) : nullptr;
}

int glbl_ParentTablesRow(int index) {
  if (index < 1 || index > glbl_ListWindowSlotCount()) return 0;
  const ListWindowInfo& info = g_ListWindowInfo[index];
  const grid::GridModel* tables = glbl_ListWindowGrid(info.ParentIndex);
  // A ParentIndex outside the registry gives a null grid, so the Kind is read just for a valid
  // index.
  if (tables == nullptr || g_ListWindowInfo[info.ParentIndex].Kind != kKindTables) return 0;
  auto holdsTable = [&](int row) {
    // A cell that is no number gives an empty optional, which equals no key.
    return lists::ParseKey(tables->cell(row, lists::tables_col::kTableNo)) == info.ParentKey;
  };
  const int current = tables->Row();
  if (current >= 1 && current <= tables->MaxRows() && holdsTable(current)) return current;
  for (int row = 1; row <= tables->MaxRows(); ++row) {
    if (holdsTable(row)) return row;
  }
  return 0;
}

namespace {

constexpr char kUnknownCatalogType[] = "???";

}  // namespace

std::string glbl_GetCatalogType(int index) {
  if (index < 1 || index > glbl_ListWindowSlotCount()) return kUnknownCatalogType;
  int slot = index;
  // A Columns window has no type of its own, so its opener answers: for one in slot 3 with
  // ParentIndex 2, the Tables window in slot 2 supplies its heading cell.
  if (g_ListWindowInfo[slot].Kind == kKindColumns) slot = g_ListWindowInfo[slot].ParentIndex;
  if (slot < 1 || slot > glbl_ListWindowSlotCount()) return kUnknownCatalogType;
  // Cells are read directly, so the grids' Row and Col stay as they are.
  switch (g_ListWindowInfo[slot].Kind) {
    case kKindTables: {
      const grid::GridModel* g = glbl_ListWindowGrid(slot);
      return g ? g->cell(0, lists::tables_col::kHeadingCatalogType) : kUnknownCatalogType;
    }
    case kKindDataCatalogs: {
      const grid::GridModel* g = glbl_ListWindowGrid(slot);
      return g ? g->cell(g->Row(), lists::catalogs_col::kType) : kUnknownCatalogType;
    }
    case kKindIndexes: {
      const grid::GridModel* tables = glbl_ListWindowGrid(g_ListWindowInfo[slot].ParentIndex);
      return tables ? tables->cell(0, lists::tables_col::kHeadingCatalogType) : kUnknownCatalogType;
    }
    default:
      return kUnknownCatalogType;
  }
}
