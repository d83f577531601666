/*
 * Fills list grids that are never shown and keeps the twins alive in one static vector.
 * glbl_CreateHiddenListWindow adds a filled twin and returns a plain pointer, which the vector
 * goes on owning until CloseWindow erases the entry. Sets rows take another path: their grid
 * belongs to the caller and never enters the vector.
 */
#include "mapper/shell/hidden_list_windows.h"

#include <algorithm>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/open_repositories.h"

namespace {

std::vector<std::unique_ptr<HiddenListWindow>>& Twins() {
  static std::vector<std::unique_ptr<HiddenListWindow>> twins;
  return twins;
}

}  // namespace

HiddenListWindow::HiddenListWindow(int kind) : kind_(kind), grid_(0, lists::kHiddenGridCols) {}

void HiddenListWindow::CloseWindow() {
  if (closing_) return;
  // Set before unregistering, so that a call coming back here meanwhile returns at once and the
  // twin is not erased twice.
  closing_ = true;
  glbl_UnregisterListWindow(this);
  auto& twins = Twins();
  auto found = std::find_if(twins.begin(), twins.end(), [this](const auto& t) { return t.get() == this; });
  if (found != twins.end()) twins.erase(found);  // releases this twin: nothing may follow
}

HiddenListWindow* glbl_CreateHiddenListWindow(int kind, std::unique_ptr<db::Snapshot> rs,
                                              const lists::OwnerLookup& owners) {
  auto twin = std::make_unique<HiddenListWindow>(kind);
  grid::GridModel& g = *twin->Grid();
  switch (kind) {
    case kKindTables: lists::glbl_FillTablesGrid(g, std::move(rs), owners); break;
    case kKindColumns: lists::glbl_FillColumnsGrid(g, std::move(rs)); break;
    case kKindIndexes: lists::glbl_FillIndexesGrid(g, std::move(rs), owners); break;
    // Another kind still yields a twin, with an empty grid; rs is then released unread.
    default: break;
  }
  // Taken before the move below, which leaves twin null.
  HiddenListWindow* result = twin.get();
  Twins().push_back(std::move(twin));
  return result;
}

std::unique_ptr<grid::GridModel> glbl_LoadHiddenSets() {
  auto sets = std::make_unique<grid::GridModel>(0, lists::kHiddenGridCols);
  // Failing checks return the empty grid rather than null, so a caller can loop over zero rows
  // without a test.
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return sets;
  ListWindow* active = g_ListWindows[g_ActiveWindow];
  db::Database* database = repo::RepositoryDatabase(g_ActiveRepository);
  if (active == nullptr || active->Grid() == nullptr || database == nullptr) return sets;
  db::DbError error;
  lists::glbl_FillSetsGrid(*active->Grid(), *sets, *database, &error);
  return sets;
}

int glbl_OpenHiddenWindowCount() { return static_cast<int>(Twins().size()); }
