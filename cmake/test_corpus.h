#pragma once
// The shared sample inputs (QMR_CORPUS, the folder "shared/corpus" beside the
// clone) for the tests that read them. A clone with nothing beside it has no
// corpus: those tests skip, saying why, instead of failing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qmrtest {

// A folder of the corpus ("copybooks", "dbd").
inline std::filesystem::path CorpusFolder(const std::string& name) {
  const char* corpus = std::getenv("QMR_CORPUS");
  return std::filesystem::path(corpus != nullptr ? corpus : "") / name;
}

inline bool HasCorpusFolder(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_directory(CorpusFolder(name), error);
}

}  // namespace qmrtest

// In a test body or SetUp: skips the test when the corpus folder is missing.
#define QMR_SKIP_WITHOUT_CORPUS(name)                                                         \
  do {                                                                                        \
    if (!::qmrtest::HasCorpusFolder(name))                                                    \
      GTEST_SKIP() << "no sample corpus folder " << ::qmrtest::CorpusFolder(name).string()    \
                   << " (the shared folder beside the clone)";                                \
  } while (false)
