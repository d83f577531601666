/*
 * Keeps the owners of all open repositories in one shared vector, g_Owners, and answers lookups
 * between owner id and name from it. Entries carry their repository number, and 0 marks a free
 * slot, so freeing and loading one repository leaves the others in place. glbl_LoadOwnerList reads
 * the database; the lookups see just what the last load or other change left in the cache. Names
 * are stored at fixed width and trimmed on the way out.
 */
#include "mapper/writers/owner_cache.h"

#include <limits>
#include <memory>
#include <unordered_map>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/repository/sql_literals.h"
#include "mapper/writers/list_window_hook.h"

// Slot 0 is unused, hence the extra element; the loops start at 1.
std::vector<OwnerEntry> g_Owners(kOwnerCacheInitialEntries + 1);

namespace writers {
namespace {

bool BelongsTo(const OwnerEntry& entry, int repository) {
  // The first test keeps a query for repository 0 from matching free slots.
  return entry.RepositoryNo != 0 && entry.RepositoryNo == repository;
}

struct LoadedOwner {
  std::string name;
  int32_t id;
};

}  // namespace

void ResetOwnerCache() { g_Owners.assign(kOwnerCacheInitialEntries + 1, OwnerEntry{}); }

std::string OwnerNameField(const std::string& name) {
  // Longer names are cut to kOwnerNameWidth and shorter ones padded with blanks, so the field has
  // one fixed length.
  std::string field = name.substr(0, kOwnerNameWidth);
  field.resize(kOwnerNameWidth, ' ');
  return field;
}

std::string OwnerNameOf(int repository, long long ownerId) {
  for (std::size_t i = 1; i < g_Owners.size(); ++i) {
    if (BelongsTo(g_Owners[i], repository) && g_Owners[i].OwnerID == ownerId) return repo::TrimTrailingBlanks(g_Owners[i].OwnerName);
  }
  return {};
}

// The comparison is exact and case-sensitive against the trimmed name. A name passed with trailing
// blanks, or one longer than the stored width, finds nothing; of equal names the first slot wins.
std::optional<int32_t> OwnerIdOfName(int repository, const std::string& name) {
  for (std::size_t i = 1; i < g_Owners.size(); ++i) {
    if (BelongsTo(g_Owners[i], repository) && repo::TrimTrailingBlanks(g_Owners[i].OwnerName) == name) return g_Owners[i].OwnerID;
  }
  return std::nullopt;
}

std::vector<OwnerEntry> OwnerEntriesOf(int repository) {
  std::vector<OwnerEntry> entries;
  for (std::size_t i = 1; i < g_Owners.size(); ++i) {
    if (BelongsTo(g_Owners[i], repository)) entries.push_back(g_Owners[i]);
  }
  return entries;
}

lists::OwnerLookup OwnerLookupFor(int repository) {
  // The names are copied into a map that the returned function and its copies share. It stays
  // usable after the cache changes, but it keeps the names of this moment, so a fresh lookup is
  // needed after a reload.
  auto names = std::make_shared<std::unordered_map<long long, std::string>>();
  for (std::size_t i = 1; i < g_Owners.size(); ++i) {
    // The first entry of an id wins, as a walk of the cache would find it.
    if (BelongsTo(g_Owners[i], repository)) names->try_emplace(g_Owners[i].OwnerID, repo::TrimTrailingBlanks(g_Owners[i].OwnerName));
  }
  return [names](long long ownerId) {
    const auto it = names->find(ownerId);
    return it == names->end() ? std::string() : it->second;
  };
}

void ShowOwnerNameInOpenLists(int repository, long long ownerId) {
  const ListWindowRegistryView* registry = ListWindowRegistry();
  if (!registry) return;
  // Read once from the cache, so the cache must be updated before this call. An unknown owner
  // gives an empty name, which blanks the matching cells.
  const std::string name = OwnerNameOf(repository, ownerId);
  for (int i = 1; i <= registry->SlotCount(); ++i) {
    const RegisteredListWindow window = registry->Slot(i);
    if (window.repositoryNo != repository || !window.grid) continue;
    int idCol = 0, nameCol = 0;
    if (window.kind == kKindTables) {
      idCol = lists::tables_col::kOwnerID;
      nameCol = lists::tables_col::kOwnerName;
    } else if (window.kind == kKindIndexes) {
      idCol = lists::indexes_col::kOwnerID;
      nameCol = lists::indexes_col::kOwnerName;
    } else {
      continue;
    }
    grid::GridModel& grid = *window.grid;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
      // Rows whose id cell does not parse as a key are left alone.
      const auto id = lists::ParseKey(grid.cell(r, idCol));
      if (id && *id == ownerId) grid.setCell(r, nameCol, name);
    }
  }
}

}  // namespace writers

void glbl_FreeOwnerEntries(int repository) {
  for (std::size_t i = 1; i < g_Owners.size(); ++i) {
    // Only the mark is cleared; the old name and id stay until the slot is reused, so readers must
    // check RepositoryNo first.
    if (g_Owners[i].RepositoryNo == repository) g_Owners[i].RepositoryNo = 0;
  }
}

bool glbl_LoadOwnerList(int repository, db::DbError* errorArg) {
  db::DbError local;
  db::DbError& error = errorArg ? *errorArg : local;
  error = {};
  db::Database* database = repo::RepositoryDatabase(repository);
  if (!database) {
    error = {db::kErrGeneric, "Repository " + std::to_string(repository) + " is not open."};
    return false;
  }
  // Read everything before touching the cache, so a failed query keeps it.
  auto rs = database->OpenSnapshot(lists::OwnersQuery(), &error);
  if (!rs) return false;
  std::vector<writers::LoadedOwner> owners;
  for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext()) {
    const auto id = lists::ParseKey(rs->Text("OwnerID"));
    // OwnerID holds 32 bits, so rows with a missing or larger id are skipped rather than
    // truncated. The load still succeeds.
    if (!id || *id < std::numeric_limits<int32_t>::min() || *id > std::numeric_limits<int32_t>::max()) continue;
    owners.push_back({rs->Text("OwnerName"), static_cast<int32_t>(*id)});
  }
  rs.reset();

  // Freeing first lets a reload reuse its own slots and prevents duplicates of the same owners.
  glbl_FreeOwnerEntries(repository);
  // One slot index for the whole load: it only moves forward past entries in use.
  std::size_t slot = 1;
  for (const writers::LoadedOwner& owner : owners) {
    while (slot < g_Owners.size() && g_Owners[slot].RepositoryNo != 0) ++slot;
    // Grows only when no free slot is left. With slots 1 and 3 taken by repository 2, two owners
    // of repository 1 go to slots 2 and 4. Resizing may move the vector, so references to entries
    // do not survive a load.
    if (slot >= g_Owners.size()) g_Owners.resize(g_Owners.size() + kOwnerCacheGrowth);
    g_Owners[slot] = {writers::OwnerNameField(owner.name), owner.id, static_cast<int16_t>(repository)};
    ++slot;
  }
  return true;
}
