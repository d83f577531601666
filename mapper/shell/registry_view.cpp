/*
 * Lets the writers library look up list windows through an interface, without knowing the shell's
 * globals. The single view keeps no copy: it reads the global arrays on each call, so it never
 * needs refreshing.
 */
#include "mapper/shell/registry_view.h"

#include "mapper/shell/list_registry.h"
#include "mapper/writers/list_window_hook.h"

namespace {

class ShellRegistryView : public writers::ListWindowRegistryView {
 public:
  int ActiveWindow() const override { return g_ActiveWindow; }
  int SlotCount() const override { return glbl_ListWindowSlotCount(); }
  writers::RegisteredListWindow Slot(int index) const override {
    writers::RegisteredListWindow slot;
    // A bad index and a free slot both yield a default slot.
    if (index < 1 || index > SlotCount()) return slot;
    const ListWindowInfo& info = g_ListWindowInfo[index];
    if (info.Kind == kKindNone) return slot;
    slot.kind = info.Kind;
    slot.repositoryNo = info.RepositoryNo;
    slot.parentIndex = info.ParentIndex;
    slot.grid = g_ListWindows[index] != nullptr ? g_ListWindows[index]->Grid() : nullptr;
    return slot;
  }
};

}  // namespace

void glbl_InstallListWindowRegistryView() {
  static const ShellRegistryView view;
  writers::SetListWindowRegistry(&view);
}
