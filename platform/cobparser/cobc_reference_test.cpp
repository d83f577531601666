// Item lengths against an independent reference: the GnuCOBOL compiler's
// symbol listing in its mainframe dialect. Skipped where cobc is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "platform/cobparser/copybook_parser.h"

namespace cobparser {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Symbol {
  long size;
  int level;
  std::string name;
};

// The data items of the listing's symbol table, condition names left out.
std::vector<Symbol> cobcSymbols(const std::string& copybook, bool wrap, const fs::path& dir) {
  fs::path source = dir / "probe.cob", listing = dir / "probe.lst";
  std::ofstream out(source, std::ios::binary);
  out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. PROBE.\n       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n";
  if (wrap) out << "       01  PROBE-WRAPPER.\n";
  out << copybook << "\n       PROCEDURE DIVISION.\n           GOBACK.\n";
  out.close();
  // A tab counts as one blank, as in the parser.
  std::string command = "cobc -std=ibm -ftab-width=1 -fsyntax-only --tsymbols -t '" + listing.string() + "' '" + source.string() +
                        "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<Symbol> symbols;
  std::istringstream lines(readFile(listing));
  std::string line;
  bool inTable = false;
  while (std::getline(lines, line)) {
    if (line.rfind("SIZE  TYPE", 0) == 0) inTable = true;
    bool sized = line.size() > 27 && line[5] == ' ' &&
                 line.find_first_not_of("0123456789") == 5;  // "00040 GROUP   01  NAME"
    if (!inTable || !sized) continue;
    std::istringstream fields(line);
    Symbol s;
    std::string type;
    fields >> s.size >> type >> s.level >> s.name;
    symbols.push_back(s);
  }
  if (wrap && !symbols.empty()) symbols.erase(symbols.begin());
  return symbols;
}

class CobcReference : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v cobc > /dev/null 2>&1") != 0) GTEST_SKIP() << "cobc is not installed";
    std::string pattern = testing::TempDir() + "cobparser_cobc_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Groups carry all their occurrences in the listing, elementary items one.
  void compare(const fs::path& path) {
    SCOPED_TRACE(path.filename().string());
    std::string text = readFile(path);
    std::vector<Item> items = parseCopybook(text);
    std::vector<const Item*> data;
    for (const Item& it : items)
      if (it.level < 50 || it.level == 77) data.push_back(&it);
    ASSERT_FALSE(data.empty());
    std::vector<Symbol> symbols = cobcSymbols(text, data.front()->level != 1, dir_);
    ASSERT_EQ(symbols.size(), data.size());
    for (size_t i = 0; i < data.size(); ++i) {
      const Item& it = *data[i];
      long expected = it.cls == 10 ? it.length * it.occurs : it.length;
      EXPECT_EQ(symbols[i].level, it.level) << it.name;
      EXPECT_EQ(symbols[i].size, expected) << it.name << " at line " << it.line;
    }
  }

  fs::path dir_;
};

TEST_F(CobcReference, EveryUsageForm) { compare(fs::path(std::getenv("QMR_TEST_DATA")) / "testing/usage_sample.cpy"); }

TEST_F(CobcReference, EveryRealCopybook) {
  QMR_SKIP_WITHOUT_CORPUS("copybooks");
  for (const fs::directory_entry& entry : fs::directory_iterator(qmrtest::CorpusFolder("copybooks")))
    compare(entry.path());
}

}  // namespace
}  // namespace cobparser
