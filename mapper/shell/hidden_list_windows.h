#pragma once
// The never-shown twins of the Tables, Columns and Indexes windows: plain grid
// models (20 columns, the same layouts, no Tag and no heading values) that are
// registered like list windows with the hidden flag. They have no widget, are
// never activated and never become g_ActiveWindow. Their users read them and
// close them with CloseWindow, which frees their slot and releases them.
#include <memory>

#include "mapper/lists/grid_fillers.h"
#include "mapper/shell/list_registry.h"

class HiddenListWindow : public ListWindow {
 public:
  explicit HiddenListWindow(int kind);
  int kind() const { return kind_; }

  grid::GridModel* Grid() override { return &grid_; }
  // The unload step: unregisters (closing what was opened from it), then the
  // twin is released; the caller's pointer is no longer valid.
  void CloseWindow() override;
  void BringForward() override {}  // never shown

 private:
  int kind_;
  grid::GridModel grid_;
  bool closing_ = false;
};

// frmHiddenTables, frmHiddenColumns, frmHiddenIndexes: a new twin of that kind
// filled from rs (which it consumes). It lives until it is closed.
HiddenListWindow* glbl_CreateHiddenListWindow(int kind, std::unique_ptr<db::Snapshot> rs,
                                              const lists::OwnerLookup& owners);

// frmHiddenSets: the Sets rows of the table in the current row of the active
// list window's grid, read from the active repository. Not registered; the
// caller owns it. Empty when there is no active list window or nothing to read.
std::unique_ptr<grid::GridModel> glbl_LoadHiddenSets();

// Number of twins not yet closed.
int glbl_OpenHiddenWindowCount();
