#pragma once
// What the writers, the deletes and the owner cache need of the list-window
// registry, which lives with the windows. The program installs a view of the
// registry at start-up; without one there are no list windows.
//
// The view reads the registry as it stands at the moment of each call:
//   ActiveWindow()  g_ActiveWindow
//   SlotCount()     glbl_ListWindowSlotCount()
//   Slot(i)         g_ListWindowInfo[i] (Kind, RepositoryNo, ParentIndex) and
//                   g_ListWindows[i]->Grid(); a free slot has kind 0
#include "mapper/menustate/menu_state.h"  // ListKind
#include "platform/grid/grid_model.h"

namespace writers {

struct RegisteredListWindow {
  int kind = kKindNone;             // ListKind of the slot; kKindNone for a free slot
  int repositoryNo = 0;
  int parentIndex = 0;              // slot of the window it was opened from
  grid::GridModel* grid = nullptr;  // its grdList; nullptr for a window without one
};

class ListWindowRegistryView {
 public:
  virtual ~ListWindowRegistryView() = default;
  virtual int ActiveWindow() const = 0;                  // 0: no active list window
  virtual int SlotCount() const = 0;                     // slots are 1..SlotCount()
  virtual RegisteredListWindow Slot(int index) const = 0;  // any index; out of range: a free slot
};

// Installs the view (nullptr: none). The view must outlive its installation.
void SetListWindowRegistry(const ListWindowRegistryView* registry);
const ListWindowRegistryView* ListWindowRegistry();

// The active list window's slot; a free slot when there is none.
RegisteredListWindow ActiveListWindow();

// Installs a view for the lifetime of a scope and puts the previous one back.
class ScopedListWindowRegistry {
 public:
  explicit ScopedListWindowRegistry(const ListWindowRegistryView& registry);
  ~ScopedListWindowRegistry();
  ScopedListWindowRegistry(const ScopedListWindowRegistry&) = delete;
  ScopedListWindowRegistry& operator=(const ScopedListWindowRegistry&) = delete;

 private:
  const ListWindowRegistryView* previous_;
};

}  // namespace writers
