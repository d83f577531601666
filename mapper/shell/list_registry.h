#pragma once
// The registry of list windows: every Data Catalogs, Tables, Columns, Owners and
// Indexes window (and never-shown twin) has a slot that tells its kind, the
// repository and parent row it shows and the window it was opened from. The
// frame's commands act on the active slot; closing a window closes everything
// opened from it. Plain C++: windows take part through the ListWindow interface.
#include <string>
#include <vector>

#include "mapper/menustate/menu_state.h"  // ListKind

namespace grid {
class GridModel;
}

// What the registry needs of a window. The Tag holds the window's registry
// index as decimal text, as every look-up from a window to its slot goes
// through it.
class ListWindow {
 public:
  virtual ~ListWindow() = default;
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  // Closes the window; its unload step unregisters it.
  virtual void CloseWindow() = 0;
  // Restores the window when minimised, shows and activates it.
  virtual void BringForward() = 0;
  // Puts the window into its normal state (neither minimised nor maximised)
  // without bringing it forward.
  virtual void SetNormalState() {}
  // The window's grid (grdList); nullptr for a window without one.
  virtual grid::GridModel* Grid() = 0;

 private:
  std::string tag_;
};

struct ListWindowInfo {
  int Kind = kKindNone;   // 0 free slot, 1 Data Catalogs, 2 Tables, 3 Columns, 4 Owners, 5 Indexes
  long ParentKey = 0;     // DBaseID (2), TableNo (3 and 5), 0 (1 and 4)
  int RepositoryNo = 0;
  int ParentIndex = 0;    // slot of the window this one was opened from; 0 for Data Catalogs
  int Hidden = 0;         // -1 for a never-shown twin
};

// Three parallel arrays indexed from 1 (element 0 is unused). They start with
// 5 slots, grow by 5 and never shrink. An opener of nullptr is the frame window.
extern std::vector<ListWindow*> g_ListWindows;
extern std::vector<ListWindow*> g_ListWindowOpeners;
extern std::vector<ListWindowInfo> g_ListWindowInfo;

// Registry index of the active list window (0: none) and its repository number.
extern int g_ActiveWindow;
extern int g_ActiveRepository;
// -1 asks that the next opened Tables, Columns or Indexes window be a twin;
// the next opener or registration clears it.
extern int g_OpenHidden;

inline constexpr int kListWindowSlotStep = 5;

// Start-up state: 5 free slots, no active window, g_OpenHidden 0.
void glbl_ResetListRegistry();
// Number of slots (free or used).
int glbl_ListWindowSlotCount();

void glbl_RegisterListWindow(ListWindow* window, ListWindow* opener, int parentIndex, int kind,
                             long parentKey, int repositoryNo);
// A list window is closing: closes the windows opened from it, frees its slot.
void glbl_UnregisterListWindow(ListWindow* window);
// Closes the windows opened from the window, leaving the window registered.
void glbl_UnloadChildWindows(ListWindow* window);
// First used slot of that kind and repository whose ParentKey is the key (the
// key is ignored for kind 1); 0 when none.
int glbl_FindListWindow(int kind, int repositoryNo, long parentKey);
// RepositoryNo of the slot named by the window's Tag; 0 when it names none.
int glbl_GetWindowRepository(const ListWindow* window);
// Brings the repository's Data Catalogs window forward; nothing when none.
void glbl_ActivateCatalogsWindow(int repositoryNo);
// Registry index named by a window's Tag; 0 when the Tag names no slot.
int glbl_WindowIndex(const ListWindow* window);
// The used slot whose window holds the grid. A grid of no registered window is
// reported ("Internal error locating form window in glbl_GetFocusIndexForGrid")
// and the active window's index is returned.
int glbl_GetFocusIndexForGrid(const grid::GridModel* grid);
// The grid of the window in a used slot; nullptr for a free slot, a window
// without grid or an index outside the registry.
grid::GridModel* glbl_ListWindowGrid(int index);
// The active list window's grid when that window is of the kind; nullptr otherwise.
grid::GridModel* glbl_ActiveListGrid(int kind);

// The row of the Tables window that a Columns or Indexes window was opened from
// holding that window's table (its TableNo the slot's ParentKey): the current
// row when it does, else the first that does; 0 when there is none. Row and Col
// of the Tables grid stay as they are.
int glbl_ParentTablesRow(int index);

// The catalog type behind a list window: a Tables window's heading cell (0, 4),
// the current row's type in a Data Catalogs window, a Columns window through
// the window it was opened from, an Indexes window through the Tables window
// it was opened from. "???" for an Owners window, a free slot or an index
// outside the registry; "" for a twin Tables window (no heading values).
std::string glbl_GetCatalogType(int index);
