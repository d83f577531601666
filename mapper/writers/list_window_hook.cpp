/*
 * Holds one process-wide pointer to the list-window registry, which it does not own, and answers
 * for the active window through it.
 */
#include "mapper/writers/list_window_hook.h"

namespace writers {
namespace {
const ListWindowRegistryView* g_registry = nullptr;
}  // namespace

void SetListWindowRegistry(const ListWindowRegistryView* registry) { g_registry = registry; }
const ListWindowRegistryView* ListWindowRegistry() { return g_registry; }

RegisteredListWindow ActiveListWindow() {
  if (!g_registry) return {};
  const int index = g_registry->ActiveWindow();
  // Slots start at 1, so index 0 and stale numbers beyond the last slot give a free slot.
  if (index < 1 || index > g_registry->SlotCount()) return {};
  return g_registry->Slot(index);
}

ScopedListWindowRegistry::ScopedListWindowRegistry(const ListWindowRegistryView& registry)
    : previous_(g_registry) {
  g_registry = &registry;
}

// Nested scopes must end in reverse order for the right view to return.
ScopedListWindowRegistry::~ScopedListWindowRegistry() { g_registry = previous_; }

}  // namespace writers
