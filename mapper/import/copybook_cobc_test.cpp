// Offsets and lengths of the layout against an independent reference, the
// GnuCOBOL compiler in its mainframe dialect: for every data item of every
// real copybook and of the SYNC and USAGE samples, its offset in its own
// record and the length of one occurrence. Skipped where cobc is absent.
#include <gtest/gtest.h>
#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mapper/import/copybook_names.h"
#include "mapper/import/testing/library_copybook.h"
#include "platform/cobparser/testing/cobc_probe.h"
#include "platform/dbengine/test_support.h"

namespace copybook {
namespace {

namespace fs = std::filesystem;
namespace probe = cobparser::probe;
using cobparser::FieldRec;

// Where the two lay an item out differently, on purpose: each row holds both
// results, so that a change on either side shows.
struct Difference {
  const char* name;
  long offset, length;          // the layout's
  long cobcOffset, cobcLength;  // the compiler's
};

class CobcLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!probe::CobcInstalled()) GTEST_SKIP() << "cobc is not installed";
  }

  void compare(const fs::path& path, const std::vector<Difference>& differences = {}) {
    SCOPED_TRACE(path.filename().string());
    std::vector<FieldRec> items = library_.LoadFile(path.string());
    std::vector<const FieldRec*> data;
    for (const FieldRec& it : items)
      if (it.Class != cobparser::kClassNoData && it.Level != 88) data.push_back(&it);
    ASSERT_FALSE(data.empty());
    std::string error;
    const std::vector<probe::CobcItem> cobc =
        probe::CobcItemLayout(db::testing::ReadBytes(path.string()), data.front()->Level != 1, dir_.path(), error);
    ASSERT_EQ(cobc.size(), data.size()) << error;
    std::vector<bool> used(differences.size());
    long recordStart = 0;
    for (size_t i = 0; i < data.size(); ++i) {
      const FieldRec& it = *data[i];
      const std::string name = FD_TrimAtNul({it.Name, sizeof it.Name});
      if (it.Level == 1 || it.Level == 77) recordStart = it.Offset;
      ASSERT_EQ(strcasecmp(cobc[i].name.c_str(), name.c_str()), 0) << cobc[i].name << " / " << name;
      EXPECT_NE(cobc[i].offset, -1) << name << " cannot be addressed";
      const long offset = it.Offset - recordStart;
      auto known = std::find_if(differences.begin(), differences.end(), [&](const Difference& d) { return name == d.name; });
      if (known != differences.end()) {
        used[known - differences.begin()] = true;
        EXPECT_EQ(offset, known->offset) << name;
        EXPECT_EQ(it.Length, known->length) << name;
        EXPECT_EQ(cobc[i].offset, known->cobcOffset) << name;
        EXPECT_EQ(cobc[i].length, known->cobcLength) << name;
      } else {
        EXPECT_EQ(offset, cobc[i].offset) << name;
        EXPECT_EQ(it.Length, cobc[i].length) << name;
      }
    }
    for (size_t k = 0; k < differences.size(); ++k) EXPECT_TRUE(used[k]) << differences[k].name << " not met";
  }

  fixture::LibraryCopybook library_;
  db::testing::TempDir dir_;
};

TEST_F(CobcLayout, EveryRealCopybook) {
  const fs::path corpus = fs::path(std::getenv("QMR_CORPUS")) / "copybooks";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) compare(entry.path());
}

TEST_F(CobcLayout, EveryUsageForm) {
  compare(fs::path(std::getenv("QMR_TEST_DATA")) / "../../platform/cobparser/testing/usage_sample.cpy");
}

TEST_F(CobcLayout, SynchronizedItems) {
  compare(fs::path(std::getenv("QMR_TEST_DATA")) / "testing/sync_usage_sample.cpy",
          {
              // The slack before a group's first SYNC member: the layout moves
              // the group, cobc keeps the slack inside it.
              {"SF-GROUP", 4, 5, 1, 8},
              // SYNC inside OCCURS: cobc aligns from the start of the occurrence.
              {"ST-T-FULL", 4, 4, 5, 4},
              // SYNC written on a group: cobc ignores it.
              {"SYNC-ON-GROUP", 0, 8, 0, 5},
              {"SG-GROUP", 4, 4, 1, 4},
              {"SG-FULL", 4, 4, 1, 4},
              // cobc gives COMP-5 of one or two digits one byte.
              {"NATIVE-BINARY", 0, 4, 0, 3},
              {"NB-SHORT", 2, 2, 2, 1},
              // and a POINTER eight.
              {"POINTERS", 0, 5, 0, 9},
              {"PT-POINTER", 1, 4, 1, 8},
          });
}

// cobc refuses PIC G, which the parser takes as graphic; PIC N stands in for
// it in the sample.
TEST_F(CobcLayout, GraphicPictureRefusedByCobc) {
  const std::string copybook = "       01  R.\n           05  G1  PIC G(4).\n";
  std::string error;
  EXPECT_TRUE(probe::CobcItemLayout(copybook, false, dir_.path(), error).empty());
  EXPECT_NE(error.find("invalid PICTURE character 'G'"), std::string::npos) << error;
  const std::vector<FieldRec> items = library_.Load(copybook);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Class, cobparser::kClassGraphic);
  EXPECT_EQ(items[1].Length, 8);
}

}  // namespace
}  // namespace copybook
