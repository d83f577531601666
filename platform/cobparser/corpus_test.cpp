// The real copybooks of the sample corpus: every one parses, and where a file
// names its record length, its items add up to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "platform/cobparser/parse_session.h"

namespace cobparser {
namespace {

namespace fs = std::filesystem;

fs::path copybookFolder() { return qmrtest::CorpusFolder("copybooks"); }

// Bytes are read unchanged. A file that cannot be opened gives an empty text, in which no record
// length is found.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parses one copybook and copies out its items in order. A failed parse is recorded with the
// parser's error text and does not stop the test, since EXPECT_EQ lets the function go on to
// return a value.
std::vector<FieldRec> itemsOf(const fs::path& path) {
  ParseSession session;
  int32_t count = 0;
  EXPECT_EQ(session.start(path.c_str(), &count), kStatusOk) << session.errorText();
  std::vector<FieldRec> items(count);
  // Item numbers start at 1, so item n is stored at index n - 1; following a link such as
  // ParentIndex needs the same shift.
  for (int32_t i = 0; i < count; ++i) session.getField(&items[i], i + 1, 1);
  return items;
}

// Bytes of the record: every elementary item times the occurrences of it and
// of its groups, leaving out what redefines other storage.
int64_t recordLength(const std::vector<FieldRec>& items) {
  int64_t total = 0;
  for (const FieldRec& f : items) {
    // Groups add nothing themselves because their members are counted one by one.
    if (f.Class == kClassGroup || f.Class == kClassNoData) continue;
    int64_t times = 1;
    bool redefines = false;
    // Climbs from the item itself to its outermost group. A 5-byte item in a group of 3
    // occurrences inside a group of 2 adds 5 * 3 * 2 = 30 bytes. A REDEFINES anywhere on the way
    // excludes the item.
    for (const FieldRec* p = &f;; p = &items[p->ParentIndex - 1]) {
      times *= p->Occurs;
      redefines = redefines || p->RedefinesIndex != -1;
      // Must come before the loop's step, which would turn -1 into an index outside the vector.
      if (p->ParentIndex == -1) break;
    }
    if (!redefines) total += f.Length * times;
  }
  return total;
}

class Corpus : public testing::Test {
 protected:
  void SetUp() override { QMR_SKIP_WITHOUT_CORPUS("copybooks"); }
};

TEST_F(Corpus, EveryCopybookParsesAndAddsUpToItsRecordLength) {
  std::regex recln(R"(RECLN\s*=?\s*(\d+)|Total Record Length:\s*(\d+))");
  int files = 0, checked = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(copybookFolder())) {
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    std::vector<FieldRec> items = itemsOf(entry.path());
    EXPECT_FALSE(items.empty());
    std::smatch m;
    std::string text = readFile(entry.path());
    if (std::regex_search(text, m, recln)) {
      ++checked;
      // Each alternative of the pattern has its own capture group, so only one of the two holds
      // the digits.
      EXPECT_EQ(recordLength(items), std::stoll(m[1].matched ? m[1].str() : m[2].str()));
    }
  }
  // Fixed counts keep the loop from passing on an empty folder, or on texts where the pattern no
  // longer finds a length.
  EXPECT_EQ(files, 18);
  EXPECT_EQ(checked, 12);
}

TEST_F(Corpus, TabsCountAsOneBlank) {
  // The same customer layout (one name differs), once with tabs in its indentation.
  std::vector<FieldRec> tabs = itemsOf(copybookFolder() / "CUSTREC.cpy");
  std::vector<FieldRec> blanks = itemsOf(copybookFolder() / "CVCUS01Y.cpy");
  // Stops the test on a mismatch, because the loop below uses one index for both vectors.
  ASSERT_EQ(tabs.size(), blanks.size());
  for (size_t i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(tabs[i].Length, blanks[i].Length) << tabs[i].Name;
    EXPECT_EQ(tabs[i].Offset, blanks[i].Offset) << tabs[i].Name;
  }
}

TEST_F(Corpus, SequenceNumbersRedefinesAndOccurs) {
  std::vector<FieldRec> items = itemsOf(copybookFolder() / "COADM02Y.cpy");
  ASSERT_EQ(items.size(), 26u);
  EXPECT_STREQ(items[4].Value, "'User List (Security)               '");
  const FieldRec& options = items[21];
  EXPECT_STREQ(options.Name, "CDEMO-ADMIN-OPTIONS");
  // An item number, not an index: 3 means items[2].
  EXPECT_EQ(options.RedefinesIndex, 3);
  EXPECT_EQ(items[22].Occurs, 9);
  EXPECT_EQ(items[23].Offset, 2);

  std::vector<FieldRec> lookups = itemsOf(copybookFolder() / "CSLKPCDY.cpy");
  const FieldRec& areaCodes = lookups[1];
  EXPECT_EQ(areaCodes.Level, 88);
  EXPECT_EQ(std::string(areaCodes.Value).substr(0, 14), "'201', '202', ");
  // With its NUL this fills the 258 bytes of Value.
  EXPECT_EQ(std::string(areaCodes.Value).size(), 257u);
}

}  // namespace
}  // namespace cobparser
