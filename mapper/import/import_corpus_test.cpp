// The DBD and PSB sources and the copybooks of the sample corpus: their kinds,
// and what the DBD reader finds in the DBDs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "mapper/import/dbd_reader.h"
#include "mapper/import/file_kind.h"
#include "mapper/import/import_test_files.h"

namespace {

namespace fs = std::filesystem;

dbd::Source ReadDbd(const fs::path& path) { return dbd::ReadDbdFile(path.string(), [](int) {}); }

// Gives each segment as name/parent, so a root whose parent is "0" reads PAUTSUM0/0.
std::vector<std::string> Segments(const dbd::Source& s) {
  std::vector<std::string> out;
  for (const dbd::Segment& seg : s.segments) out.push_back(seg.name + "/" + seg.parent);
  return out;
}

// Gives name/start/bytes: a field at position 1 that is 6 bytes long reads ACCNTID/1/6.
std::vector<std::string> Fields(const dbd::Segment& seg) {
  std::vector<std::string> out;
  for (const dbd::Field& f : seg.fields) out.push_back(f.name + "/" + f.start + "/" + f.bytes);
  return out;
}

class CorpusDbd : public testing::Test {
 protected:
  void SetUp() override { QMR_SKIP_WITHOUT_CORPUS("dbd"); }
  fs::path Dbd(const std::string& name) const { return qmrtest::CorpusFolder("dbd") / name; }
  // Its constructor also sets the parser library's program folder, needed here even by tests that
  // write no file.
  importtest::TempFiles files_;
};

TEST_F(CorpusDbd, SegmentsAndFieldsOfTheDatabaseAndItsIndex) {
  const dbd::Source main = ReadDbd(Dbd("DBPAUTP0.dbd"));
  EXPECT_EQ(main.name, "DBPAUTP0");
  EXPECT_EQ(Segments(main), (std::vector<std::string>{"PAUTSUM0/0", "PAUTDTL1/PAUTSUM0"}));
  ASSERT_EQ(main.segments.size(), 2u);
  // The LCHILD statement adds nothing.
  EXPECT_EQ(Fields(main.segments[0]), std::vector<std::string>{"ACCNTID/1/6"});
  EXPECT_EQ(Fields(main.segments[1]), std::vector<std::string>{"PAUT9CTS/1/8"});

  const dbd::Source index = ReadDbd(Dbd("DBPAUTX0.dbd"));
  EXPECT_EQ(index.name, "DBPAUTX0");
  EXPECT_EQ(Segments(index), std::vector<std::string>{"PAUTINDX/0"});
  ASSERT_EQ(index.segments.size(), 1u);
  EXPECT_EQ(Fields(index.segments[0]), std::vector<std::string>{"INDXSEQ/1/6"});
}

TEST_F(CorpusDbd, FileDatabasesHaveANameAndNoSegments) {
  // The name expected is the file name without its extension, and the reader must report no
  // segments for either.
  for (const char* name : {"PADFLDBD", "PASFLDBD"}) {
    const dbd::Source s = ReadDbd(Dbd(std::string(name) + ".DBD"));
    EXPECT_EQ(s.name, name);
    EXPECT_TRUE(s.segments.empty()) << name;
  }
}

TEST_F(CorpusDbd, WithoutItsTitleLineTheNameComesFromTheDbdStatement) {
  // The comment lines after the title hold a DSNAME=; they name nothing.
  std::ifstream in(Dbd("PADFLDBD.DBD"), std::ios::binary);
  // The copy without the title line goes under another file name, so PADFLDBD can come neither
  // from the title nor from the path.
  std::ostringstream kept;
  std::string line;
  int titles = 0;
  while (std::getline(in, line)) {
    if (line.find(" TITLE ") != std::string::npos) {
      ++titles;
      continue;
    }
    kept << line << '\n';
  }
  // Makes sure a title line was really dropped; with none removed the name could still come from
  // it and the test would prove nothing.
  ASSERT_EQ(titles, 1);
  EXPECT_EQ(ReadDbd(files_.Write("untitled.dbd", kept.str())).name, "PADFLDBD");
}

TEST_F(CorpusDbd, KindsOfDbdAndPsbSources) {
  // The kinds must be the same whether the detection runs for the full edition or the restricted
  // one.
  for (bool full : {false, true}) {
    for (const char* name : {"DBPAUTP0.dbd", "DBPAUTX0.dbd", "PADFLDBD.DBD", "PASFLDBD.DBD"})
      EXPECT_EQ(DetectFileKind(Dbd(name).string(), full).kind, kFileDbdSource) << name;
    for (const char* name : {"PSBPAUTB.psb", "PSBPAUTL.psb"}) {
      const DetectedKind psb = DetectFileKind(Dbd(name).string(), full);
      EXPECT_EQ(psb.kind, kFileUnknown) << name;
      // kFileUnknown alone would not tell an unrecognised source from one that could not be read.
      EXPECT_FALSE(psb.readFailed) << name;
    }
  }
}

TEST(CorpusCopybooks, EveryCopybookIsACopybook) {
  QMR_SKIP_WITHOUT_CORPUS("copybooks");
  // This test has no TempFiles member to set the library's folder for it.
  importtest::UseProgramLibrary();
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(qmrtest::CorpusFolder("copybooks"))) {
    ++count;
    for (bool full : {false, true})
      EXPECT_EQ(DetectFileKind(entry.path().string(), full).kind, kFileCopybook) << entry.path().filename();
  }
  // An empty folder would pass the loop without checking anything.
  EXPECT_GT(count, 0);
}

}  // namespace
