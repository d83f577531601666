// Item lengths against an independent reference: the GnuCOBOL compiler's
// symbol listing in its mainframe dialect. Skipped where cobc is absent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "platform/cobparser/copybook_parser.h"
#include "platform/cobparser/testing/cobc_probe.h"
#include "platform/dbengine/test_support.h"

namespace cobparser {
namespace {

namespace fs = std::filesystem;
using probe::CobcSymbol;

class CobcReference : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so compare can count on the compiler
    // being there.
    if (!probe::CobcInstalled()) GTEST_SKIP() << "cobc is not installed";
  }

  // Groups carry all their occurrences in the listing, elementary items one.
  void compare(const fs::path& path) {
    SCOPED_TRACE(path.filename().string());
    std::string text = db::testing::ReadBytes(path.string());
    std::vector<Item> items = parseCopybook(text);
    std::vector<const Item*> data;
    // Levels 1 to 49 and 77 describe storage. Entries such as 88 condition names have no length to
    // compare and are left out.
    for (const Item& it : items)
      if (it.level < 50 || it.level == 77) data.push_back(&it);
    ASSERT_FALSE(data.empty());
    std::string error;
    std::vector<CobcSymbol> symbols = probe::CobcSymbols(text, data.front()->level != 1, dir_.path(), &error);
    // Items and symbols are paired by position, so the counts must agree before the loop indexes
    // both lists.
    ASSERT_EQ(symbols.size(), data.size()) << error;
    for (size_t i = 0; i < data.size(); ++i) {
      const Item& it = *data[i];
      // A group of length 8 that occurs 3 times is expected as 24, an elementary item of that
      // length as 8.
      long expected = it.cls == 10 ? it.length * it.occurs : it.length;
      EXPECT_EQ(symbols[i].level, it.level) << it.name;
      EXPECT_EQ(symbols[i].size, expected) << it.name << " at line " << it.line;
    }
  }

  db::testing::TempDir dir_;
};

TEST_F(CobcReference, EveryUsageForm) { compare(fs::path(std::getenv("QMR_TEST_DATA")) / "testing/usage_sample.cpy"); }

TEST_F(CobcReference, EveryRealCopybook) {
  // Has to come before the loop, as directory_iterator throws when the folder does not exist.
  QMR_SKIP_WITHOUT_CORPUS("copybooks");
  for (const fs::directory_entry& entry : fs::directory_iterator(qmrtest::CorpusFolder("copybooks")))
    compare(entry.path());
}

}  // namespace
}  // namespace cobparser
