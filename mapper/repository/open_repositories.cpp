/*
 * Keeps track of the open repository files in two global arrays that share one index: a database
 * pointer and a path. A caller asks ChooseFreeSlot for a number, opens the file itself and hands
 * both to RegisterRepository; CloseRepository empties the slot for reuse. The functions here
 * change both arrays together, so that they keep one size and one index fits both.
 */
#include "mapper/repository/open_repositories.h"

#include <filesystem>
#include <system_error>

std::vector<std::unique_ptr<db::Database>> g_Databases(2);
std::vector<std::string> g_RepositoryPaths(2);

namespace repo {

int SlotCount() { return static_cast<int>(g_RepositoryPaths.size()) - 1; }

int ChooseFreeSlot() {
  for (int slot = 1; slot <= SlotCount(); ++slot) {
    if (g_RepositoryPaths[slot].empty()) return slot;
  }
  // Nothing is reserved here: until RegisterRepository sets the path, the same number is handed
  // out again.
  g_RepositoryPaths.emplace_back();
  g_Databases.emplace_back();
  return SlotCount();
}

// A path that does not exist yet still gets a form: weakly_canonical resolves the part that
// exists, links included, and normalizes the rest. On an error the path comes back unchanged.
std::string CanonicalPath(const std::string& path) {
  std::error_code ec;
  const auto canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path : canonical.string();
}

int FindOpenRepository(const std::string& path) {
  const std::string wanted = CanonicalPath(path);
  for (int slot = 1; slot <= SlotCount(); ++slot) {
    if (!g_RepositoryPaths[slot].empty() && CanonicalPath(g_RepositoryPaths[slot]) == wanted) return slot;
  }
  return 0;
}

db::Database* RepositoryDatabase(int repository) {
  if (repository < 1 || repository > SlotCount()) return nullptr;
  return g_Databases[repository].get();
}

const std::string& RepositoryPath(int repository) {
  static const std::string none;
  if (repository < 1 || repository > SlotCount()) return none;
  return g_RepositoryPaths[repository];
}

void RegisterRepository(int repository, std::unique_ptr<db::Database> database, const std::string& path) {
  if (repository < 1 || repository > SlotCount()) return;
  g_Databases[repository] = std::move(database);
  g_RepositoryPaths[repository] = path;
}

void CloseRepository(int repository) {
  if (repository < 1 || repository > SlotCount()) return;
  g_Databases[repository].reset();
  g_RepositoryPaths[repository].clear();
}

void ResetOpenRepositories() {
  g_Databases.clear();
  g_RepositoryPaths.clear();
  g_Databases.resize(2);
  g_RepositoryPaths.resize(2);
}

}  // namespace repo
