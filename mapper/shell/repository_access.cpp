/*
 * Keeps the open databases and their paths in two vectors that share the slot number as index.
 * Entry 0 stays unused, so 0 can stand for none or failure. Opening fills only the database half;
 * the path follows through SetRepositoryPath, and until then FindOpenRepositorySlot does not find
 * the file.
 */
#include "mapper/shell/repository_access.h"

#include <filesystem>
#include <vector>

#include "platform/dbengine/db_engine.h"

namespace fs = std::filesystem;

// Interim table of open repositories until the repository library provides it.
namespace {
std::vector<std::unique_ptr<db::Database>> databases(2);
std::vector<std::string> paths(2);

std::string Canonical(const std::string& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path : canonical.string();
}
}  // namespace

void ResetRepositoryTable() {
  // Cleared first because resize alone would keep the database in slot 1 open.
  databases.clear();
  databases.resize(2);
  paths.assign(2, "");
}

int FindOpenRepositorySlot(const std::string& path) {
  const std::string wanted = Canonical(path);
  for (std::size_t i = 1; i < paths.size(); ++i)
    if (!paths[i].empty() && Canonical(paths[i]) == wanted) return static_cast<int>(i);
  return 0;
}

int OpenCheckedRepository(const std::string& path) {
  // A slot is free when both its halves are empty. With slots 1 and 3 in use, 2 is taken; with all
  // in use, both vectors grow by one.
  std::size_t slot = 1;
  while (slot < paths.size() && (!paths[slot].empty() || databases[slot])) ++slot;
  if (slot == paths.size()) {
    paths.emplace_back();
    databases.emplace_back();
  }
  db::DbError error;
  auto database = db::OpenDatabase(path, &error);
  if (!database) return 0;
  if (database->ColumnCount("DBase") < 0) return 0;
  databases[slot] = std::move(database);
  return static_cast<int>(slot);
}

std::unique_ptr<db::Snapshot> QueryDataCatalogs(int slot) {
  db::DbError error;
  // In SQL a comparison with NULL is not true, so catalogs without a Y2K value need the IS NULL
  // test to be listed.
  return databases[slot]->OpenSnapshot(
      "Select * from DBase Where Y2K IS NULL OR Y2K <> 'Y' order by DBaseName", &error);
}

void SetRepositoryPath(int slot, const std::string& path) { paths[slot] = path; }

void CloseRepositorySlot(int slot) {
  if (slot < 1 || slot >= static_cast<int>(paths.size())) return;
  databases[slot].reset();
  paths[slot].clear();
}

std::string TemplateRepositoryPath(const std::string& programDir) {
  return (fs::path(programDir) / "initial.idb").string();
}

bool CopyTemplateRepository(const std::string& templatePath, const std::string& target,
                            std::string* why) {
  std::error_code error;
  fs::copy_file(templatePath, target, fs::copy_options::overwrite_existing, error);
  if (error) *why = error.message();
  return !error;
}
