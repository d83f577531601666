#pragma once
// What the copybook import tests share: the frame with a repository that
// holds a catalog of every type the import tells apart, each with a table,
// copybooks written to files, FD_ImportCopybook run on a table's row, and the
// stored columns read back.
//
// Catalogs (DBaseID, type, tables with their TableNo and leaf segment):
//   Payroll  1 HSK      EMPLOYEE 10 (3 columns, index EMPIDX, leaf GRAND), DEPT 11
//   Sales    2 M204     ORDERS 12
//   Files    3 KSRF     ACCOUNTS 30, LEDGER 31 (columns A_COL, B_COL, index LEDGERIDX)
//   Nep      4 RB/K NEP PAUTDTL 40 (leaf PAUTDTL1)
//   Network  5 IDMS     EMPREC 50 (record name EMP-REC)
//   Systems  6 S2K      PEOPLE 60 (leaf PERSON)
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mapper/import/import_test_files.h"
#include "mapper/import/testing/when_modal_shows.h"
#include "mapper/shell/list_rows_test_support.h"
#include "mapper/shell/tables_window.h"

namespace importtest {

// The arguments of FD_ImportCopybook after the path, as the dialog passes
// them by default (replace, no offset, the whole copybook, group items,
// record arrays), changed by the calls.
struct ImportArgs {
  int replace = -1;
  int offsetOption = -1;
  std::string sourceName;
  int selectedLevel = 0;
  std::string selectedName;
  int keepRow = 0;
  int groupItems = -1;
  int occursMode = 0;

  ImportArgs& Append() { return replace = 0, *this; }
  ImportArgs& Offset(int option) { return offsetOption = option, *this; }
  ImportArgs& Source(std::string name) { return sourceName = std::move(name), *this; }
  ImportArgs& Select(int level, std::string name) {
    selectedLevel = level;
    selectedName = std::move(name);
    return *this;
  }
  ImportArgs& KeepRow() { return keepRow = -1, *this; }
  ImportArgs& NoGroups() { return groupItems = 0, *this; }
  ImportArgs& Groups(int option) { return groupItems = option, *this; }
  ImportArgs& Mode(int mode) { return occursMode = mode, *this; }
};

class CopybookImportTest : public shelltest::OpenListsTest {
 protected:
  void SetUp() override;
  // Closes the DBD windows a test loaded and clears g_ImportIntoColumns; a
  // dialog awaited by WhenModalShows that never showed fails the test.
  void TearDown() override;

  // Acts on the next modal dialog of type T once it shows (exec runs the
  // event loop that finds it).
  template <typename T>
  void WhenModalShows(std::function<void(T&)> act) {
    awaited_.push_back(importtest::WhenModalShows<T>(std::move(act)));
  }
  // Stops waiting for dialogs that are not to show; true when one did.
  bool AnyAwaitedShowed();

  // The Tables window of a catalog, active.
  TablesWindow* TablesOf(const std::string& catalog);
  // The table of that TableNo current in its active Tables window.
  TablesWindow* Target(long tableNo);
  // FD_ImportCopybook on the table of that TableNo.
  int Import(long tableNo, const std::string& copybook, const ImportArgs& args = {});
  int ImportFile(long tableNo, const std::string& path, const ImportArgs& args = {});

  // The table's stored columns in SeqNo order, the fields named (a comma
  // list) of each joined by "|".
  std::vector<std::string> Stored(long tableNo, const std::string& fields = "ColumnName, Offset, Length");
  // The texts of the boxes shown from `from` on.
  std::vector<std::string> BoxTexts(size_t from = 0) const;

  TempFiles files_;

 private:
  std::vector<QPointer<QTimer>> awaited_;
};

}  // namespace importtest
