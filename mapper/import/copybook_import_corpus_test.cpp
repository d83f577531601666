// The real copybooks of the sample corpus imported into a KSRF table in each
// OCCURS mode, group items on, each record of a copybook with several in
// turn: every column's offset and length, for its item and occurrence, equal
// what the GnuCOBOL compiler gives in its mainframe dialect. The expected
// rows are built from the compiler's items by a walk of their tree, apart
// from the import's own walk. Skipped without the corpus or without cobc.
#include <gtest/gtest.h>
#include <strings.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "mapper/import/copybook_import.h"
#include "mapper/import/copybook_import_test_support.h"
#include "mapper/import/copybook_names.h"
#include "mapper/import/dbd_window.h"
#include "mapper/import/testing/library_copybook.h"
#include "platform/cobparser/testing/cobc_probe.h"
#include "platform/dbengine/test_support.h"
#include "platform/dialogs/dialog_service.h"

namespace {

namespace fs = std::filesystem;
namespace probe = cobparser::probe;
using cobparser::FieldRec;
using importtest::ImportArgs;

constexpr long kTable = 30;  // ACCOUNTS, a KSRF table

// Declines every question (the VARCHAR conversions, stopping at 250
// columns), confirms every message, and keeps the texts.
class Decliner : public dlg::DialogService {
 public:
  dlg::Answer MessageBox(const std::string& text, const std::string&, dlg::Icon, dlg::Buttons buttons) override {
    texts.push_back(text);
    return buttons == dlg::Buttons::YesNo ? dlg::Answer::No : dlg::Answer::OK;
  }
  std::optional<std::string> OpenFileName(const dlg::FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const dlg::FileDialogRequest&) override { return std::nullopt; }
  void Beep() override {}
  void SetBusyCursor(bool) override {}
  void ProcessEvents() override {}
  std::vector<std::string> texts;
};

// One data item: the compiler's offset in its record and length, with the
// parser's level, name and number of occurrences.
struct Item {
  int level;
  std::string name;
  long offset, length;
  int occurs;
  int parent;  // -1 for a record or an item outside any
  std::vector<int> members;
};

// The rows an import of `roots` gives in `mode`: "NAME@offset+length" (the
// COBOL name), "[offset+length*occurs" and "]" for the markers.
class ExpectedRows {
 public:
  ExpectedRows(const std::vector<Item>& items, int mode) : items_(items), mode_(mode) {}

  std::vector<std::string> Of(const std::vector<int>& roots) {
    rows_.clear();
    for (int r : roots) Visit(r, 0, {});
    return rows_;
  }

 private:
  void Visit(int i, long displacement, std::vector<long> arrays) {
    const Item& it = items_[static_cast<size_t>(i)];
    const bool repeated = it.occurs > 1 && mode_ != 2;
    if (repeated && mode_ == 0) {
      rows_.push_back("[" + std::to_string(it.offset - (arrays.empty() ? 0 : arrays.back())) + "+" +
                      std::to_string(it.length) + "*" + std::to_string(it.occurs));
      arrays.push_back(it.offset);
      Column(it, 0, arrays);
      for (int m : it.members) Visit(m, 0, arrays);
      rows_.push_back("]");
      return;
    }
    const int times = repeated ? it.occurs : 1;
    for (int k = 0; k < times; ++k) {
      const long d = displacement + k * it.length;
      Column(it, d, arrays);
      for (int m : it.members) Visit(m, d, arrays);
    }
  }

  void Column(const Item& it, long displacement, const std::vector<long>& arrays) {
    if (it.level == 1 || it.level == 77 || strcasecmp(it.name.c_str(), "FILLER") == 0) return;
    if (it.length > 254) return;
    const long offset = it.offset + displacement - (arrays.empty() ? 0 : arrays.back());
    rows_.push_back(it.name + "@" + std::to_string(offset) + "+" + std::to_string(it.length));
  }

  const std::vector<Item>& items_;
  const int mode_;
  std::vector<std::string> rows_;
};

class CorpusImport : public importtest::CopybookImportTest {
 protected:
  void SetUp() override {
    QMR_SKIP_WITHOUT_CORPUS("copybooks");
    if (!probe::CobcInstalled()) GTEST_SKIP() << "cobc is not installed";
    CopybookImportTest::SetUp();
  }

  // The data items of a copybook, with the compiler's offsets and lengths.
  std::vector<Item> Items(const fs::path& path) {
    std::vector<FieldRec> parsed = library_.LoadFile(path.string());
    std::vector<const FieldRec*> data;
    for (const FieldRec& it : parsed)
      if (it.Class != cobparser::kClassNoData && it.Level != 88) data.push_back(&it);
    std::string error;
    const std::vector<probe::CobcItem> cobc = probe::CobcItemLayout(
        db::testing::ReadBytes(path.string()), !data.empty() && data.front()->Level != 1, dir_.path(), error);
    EXPECT_EQ(cobc.size(), data.size()) << error;
    std::vector<Item> items;
    std::vector<int> open;  // the items of rising level before the next one
    for (size_t i = 0; i < data.size() && i < cobc.size(); ++i) {
      const FieldRec& it = *data[i];
      const std::string name = copybook::FD_TrimAtNul({it.Name, sizeof it.Name});
      EXPECT_EQ(strcasecmp(cobc[i].name.c_str(), name.c_str()), 0) << cobc[i].name << " / " << name;
      // A level-77 item stands alone.
      if (it.Level == 77) open.clear();
      while (!open.empty() && items[static_cast<size_t>(open.back())].level >= it.Level) open.pop_back();
      const int index = static_cast<int>(items.size());
      const int parent = open.empty() ? -1 : open.back();
      if (parent >= 0) items[static_cast<size_t>(parent)].members.push_back(index);
      items.push_back({it.Level, name, cobc[i].offset, cobc[i].length, it.Occurs, parent, {}});
      open.push_back(index);
    }
    return items;
  }

  // The stored rows in the same form, by the COBOL name in the remarks.
  std::vector<std::string> StoredRows() {
    std::vector<std::string> out;
    for (const std::string& row : Stored(kTable, "Remarks, Offset, Length, NativeDataType, ExitProc")) {
      std::vector<std::string> f;
      size_t from = 0;
      for (size_t bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1) f.push_back(row.substr(from, bar - from));
      f.push_back(row.substr(from));
      if (f[3] == "!s") out.push_back("[" + f[1] + "+" + f[2] + "*" + f[4]);
      else if (f[3] == "!e") out.push_back("]");
      else out.push_back(f[0].substr(11, f[0].find(',') - 11) + "@" + f[1] + "+" + f[2]);
    }
    return out;
  }

  copybook::fixture::LibraryCopybook library_;
  db::testing::TempDir dir_;
};

TEST_F(CorpusImport, EveryCopybookInEveryModeLaysOutItsColumnsAsCobcDoes) {
  Decliner decliner;
  dlg::ScopedDialogService scope(decliner);
  int imports = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(qmrtest::CorpusFolder("copybooks"))) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<Item> items = Items(entry.path());
    // Each record of a copybook with several, else the whole copybook.
    std::vector<std::vector<int>> structures;
    std::vector<int> roots, records;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].parent < 0) roots.push_back(static_cast<int>(i));
      if (items[i].level == 1) records.push_back(static_cast<int>(i));
    }
    if (records.size() > 1) {
      for (int r : records) structures.push_back({r});
    } else {
      structures.push_back(roots);
    }
    for (int mode = 0; mode <= 2; ++mode) {
      for (const std::vector<int>& structure : structures) {
        const Item& first = items[static_cast<size_t>(structure.front())];
        SCOPED_TRACE(testing::Message() << "mode " << mode << (records.size() > 1 ? " record " + first.name : ""));
        const std::vector<std::string> expected = ExpectedRows(items, mode).Of(structure);
        ImportArgs args;
        args.occursMode = mode;
        if (records.size() > 1) {
          args.selectedLevel = 1;
          args.selectedName = first.name;
        }
        decliner.texts.clear();
        const int result = ImportFile(kTable, entry.path().string(), args);
        ++imports;
        if (expected.empty()) {
          EXPECT_EQ(result, 0);
          EXPECT_EQ(decliner.texts, std::vector<std::string>{"(W0019) The import file contains no columns to import"});
          continue;
        }
        ASSERT_EQ(result, -1);
        EXPECT_EQ(StoredRows(), expected);
      }
    }
  }
  EXPECT_GT(imports, 0);
}

TEST_F(CorpusImport, TheKeyGroupOfASegmentTakesItsDbdFieldName) {
  QMR_SKIP_WITHOUT_CORPUS("dbd");
  ASSERT_EQ(lcl_LoadDbdFile((qmrtest::CorpusFolder("dbd") / "DBPAUTP0.dbd").string()), 0);
  ASSERT_EQ(ImportFile(40, (qmrtest::CorpusFolder("copybooks") / "CIPAUDTY.cpy").string(),
                       ImportArgs().Source("PAUTDTL1")),
            -1);
  const std::vector<std::string> rows = Stored(40, "ColumnName, Offset, Length, SegName, FieldName");
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "PA_AUTHORIZATION_K|0|8|PAUTDTL1|PAUT9CTS");
  EXPECT_EQ(rows[1], "PA_AUTH_DATE_9C|0|3|PAUTDTL1|<null>");
}

}  // namespace
