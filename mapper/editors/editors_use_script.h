#pragma once
// Test support of the editors: the USE script of a Data Catalog as the
// generator writes it from the rows of an open repository, and seeding a
// repository with several statements at once.
#include <string>
#include <string_view>

#include "mapper/generate/db_use_source.h"
#include "mapper/generate/use_script.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/test_repository.h"

namespace editorstest {

inline std::string UseScriptOf(int repository, const std::string& catalogType, const std::string& dbaseId) {
  struct Collect : UseOutput {
    bool Write(std::string_view bytes, std::string*) override {
      text.append(bytes);
      return true;
    }
    std::string text;
  } out;
  DbUseSource source(*repo::RepositoryDatabase(repository), writers::OwnerLookupFor(repository));
  UseRunError error;
  glbl_GenerateUseScript({catalogType, dbaseId, ""}, source, out, {}, &error);
  return out.text;
}

// Runs each statement of a text of statements ended by ";".
inline void SeedAll(writers::testing::TestRepository& repository, const std::string& statements) {
  for (size_t start = 0, end; (end = statements.find(';', start)) != std::string::npos; start = end + 1)
    repository.Seed(statements.substr(start, end - start));
}

}  // namespace editorstest
