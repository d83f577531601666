// Build-time tool: writes the template repository "initial.idb" in the current
// form, with every key counter at 0.
//   make_initial_repository OUTPUT
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "mapper/repository/repository_schema.h"
#include "platform/dbengine/db_engine.h"

namespace {

// Tables and counter rows go in under one transaction, and the first failure is reported through
// why. The database object is local, so it is gone before main renames or removes the file.
bool Build(const std::string& path, std::string* why) {
  db::DbError error;
  auto database = db::CreateDatabase(path, &error);
  if (!database) {
    *why = error.message;
    return false;
  }
  if (!database->BeginTrans(&error)) {
    *why = error.message;
    return false;
  }
  for (const db::TableDef& table : repo::CurrentFormTables()) {
    if (!database->CreateTable(table, &error)) {
      *why = table.name + ": " + error.message;
      return false;
    }
  }
  // NextKey updates an existing row and never inserts one, so each keyed table needs its row here;
  // starting at 0 makes its first key 1.
  for (const std::string& keyed : repo::KeyedTableNames()) {
    if (!database->Execute("INSERT INTO KeyValues (TableName, KeyValue) VALUES ('" + keyed + "', 0)", &error)) {
      *why = error.message;
      return false;
    }
  }
  if (!database->CommitTrans(&error)) {
    *why = error.message;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  const std::string output = argv[1];
  // The work goes to OUTPUT.new, so an existing OUTPUT stays untouched until a complete file can
  // take its place.
  const std::string temporary = output + ".new";
  std::error_code ec;
  const auto folder = std::filesystem::path(output).parent_path();
  // A bare file name such as initial.idb has an empty parent path, which leaves no folder to
  // create.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::filesystem::remove(temporary, ec);
  std::string why;
  if (!Build(temporary, &why)) {
    std::fprintf(stderr, "%s: %s\n", temporary.c_str(), why.c_str());
    std::filesystem::remove(temporary, ec);
    return 1;
  }
  std::filesystem::rename(temporary, output, ec);
  if (ec) {
    std::fprintf(stderr, "%s: %s\n", output.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
