#pragma once
// The owner cache: the owner names of every open repository, through which the
// lists and the editors translate OwnerIDs into names. One array shared by all
// repositories; the entries of one repository are in OwnerName order among
// themselves but interleave with those of others. A repository's entries are
// freed only when a repository with the same number loads its owners.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mapper/lists/grid_fillers.h"  // OwnerLookup
#include "platform/dbengine/db_engine.h"

inline constexpr int kOwnerNameWidth = 35;
inline constexpr int kOwnerCacheInitialEntries = 10;
inline constexpr int kOwnerCacheGrowth = 5;

struct OwnerEntry {
  std::string OwnerName = std::string(kOwnerNameWidth, ' ');  // exactly 35 characters, blank padded
  int32_t OwnerID = 0;
  int16_t RepositoryNo = 0;  // 0: a free entry
};

// 1-based (element 0 is unused); 10 entries at start-up, grown by 5 at a time.
extern std::vector<OwnerEntry> g_Owners;

// Reloads the repository's entries from "Select * from Owner order by OwnerName".
// The query runs first: when it fails (false, error set) the entries stay as
// they were. Rows whose OwnerID is not a 32-bit whole number are left out.
bool glbl_LoadOwnerList(int repository, db::DbError* error = nullptr);
// Marks the repository's entries free.
void glbl_FreeOwnerEntries(int repository);

namespace writers {

// Start-up state: 10 free entries.
void ResetOwnerCache();

// A name as 35 characters: cut when longer, blank padded when shorter.
std::string OwnerNameField(const std::string& name);

// The right-trimmed name of an owner of the repository; "" when no entry matches.
std::string OwnerNameOf(int repository, long long ownerId);
// The OwnerID of the repository's entry whose right-trimmed name equals name.
std::optional<int32_t> OwnerIdOfName(int repository, const std::string& name);
// The repository's entries in cache order (OwnerName order).
std::vector<OwnerEntry> OwnerEntriesOf(int repository);

// A look-up for the grid fillers: the repository's names taken once into a
// table, so that each row is a direct look-up.
lists::OwnerLookup OwnerLookupFor(int repository);

// Puts the cached name of ownerId into the owner-name column of every row with
// that OwnerID in the repository's registered Tables and Indexes grids.
void ShowOwnerNameInOpenLists(int repository, long long ownerId);

}  // namespace writers
