#pragma once
// The table of open repositories. A repository number is a slot index (1-based;
// index 0 is never used). A slot is free when its path is "". The arrays start
// with one free slot, grow by exactly one when no slot is free, and never shrink.
#include <memory>
#include <string>
#include <vector>

#include "platform/dbengine/db_engine.h"

// Parallel arrays; element 0 is unused so that the repository number indexes them.
extern std::vector<std::unique_ptr<db::Database>> g_Databases;
extern std::vector<std::string> g_RepositoryPaths;

namespace repo {

// Number of slots (free or open).
int SlotCount();

// The lowest-numbered free slot; when none is free both arrays grow by one and
// the new last slot is returned.
int ChooseFreeSlot();

// The slot whose file is the same file as path (same canonical path); 0 when
// that file is not open here.
int FindOpenRepository(const std::string& path);

// The open database of a slot; nullptr for a free slot or a number out of range.
db::Database* RepositoryDatabase(int repository);

// The path of a slot as it was chosen (made absolute); "" for a free slot.
const std::string& RepositoryPath(int repository);

// Puts an opened database into a (free) slot.
void RegisterRepository(int repository, std::unique_ptr<db::Database> database, const std::string& path);

// Closes the slot's database (releasing its file) and frees the slot.
void CloseRepository(int repository);

// Closes every repository and goes back to one free slot (start-up, tests).
void ResetOpenRepositories();

// The canonical form of a path, by which two paths name the same file.
std::string CanonicalPath(const std::string& path);

}  // namespace repo
