// Repository files of earlier versions through the File commands: opened and
// listed like new ones, refused unchanged when the upgrade cannot be made, and
// a new repository made from an older template upgraded on its first open.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <filesystem>

#include "mapper/repository/older_repository.h"
#include "mapper/repository/repository_check.h"
#include "mapper/repository/repository_schema.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/data_catalogs_window.h"
#include "mapper/shell/indexes_window.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/tables_window.h"
#include "platform/dbengine/db_engine.h"
#include "platform/dbengine/test_support.h"

namespace {

namespace fs = std::filesystem;
using db::testing::FolderContents;
using repo::testing::OldInEveryWay;
using repo::testing::WriteOlderRepository;
using shelltest::FrameFixture;

// Collects the text of one grid column. Row 0 holds the headings, so reading runs from 1 through
// MaxRows, and an empty grid gives an empty vector.
std::vector<std::string> Column(const grid::GridModel& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r <= g.MaxRows(); ++r) out.push_back(g.cell(r, col));
  return out;
}

// The form count of a closed file, read through the engine.
int FormCount(const std::string& path) {
  db::DbError error;
  auto database = db::OpenDatabase(path, &error);
  // A failed open returns the engine's error number negated, so a mismatch with the expected form
  // count shows which error it was. The frame must have closed the file before, as it holds an
  // open repository exclusively.
  return database ? repo::CountRepositoryForm(*database) : -error.number;
}

class OlderRepository : public testing::Test {
 protected:
  void SetUp() override {
    // The repository gets a folder of its own, so a test can compare the whole folder and notice
    // any file left beside it.
    folder_ = f_.dataPath("older");
    fs::create_directory(folder_);
    path_ = folder_ + "/older.mdb";
  }

  template <typename W>
  W* Active() {
    // Pending events run first so that a window activation still in the queue takes effect. The
    // cast gives nullptr when no window is active or the active one is of another type.
    QApplication::processEvents();
    return dynamic_cast<W*>(frame_.mdiArea()->activeSubWindow());
  }

  // Runs a list command on a row of the active window's grid.
  template <typename W>
  W* List(ListWindowBase* from, int row, const char* item) {
    // The list commands work on the active window and its current row, so both are set before the
    // item is triggered.
    from->BringForward();
    QApplication::processEvents();
    from->Grid()->SetRow(row);
    frame_.menuItem(item)->trigger();
    return Active<W>();
  }

  void CloseAll() {
    frame_.menuItem("mnuCloseAllDatabases")->trigger();
    QApplication::processEvents();
  }

  FrameFixture f_;
  // Bound to parts of f_, which must stay declared above them because members are initialised in
  // declaration order.
  MainFrame& frame_ = f_.frame();
  dlg::ScriptedDialogs& dialogs_ = f_.dialogs();
  std::string folder_;
  std::string path_;
};

TEST_F(OlderRepository, OpensAndListsLikeANewOne) {
  WriteOlderRepository(path_, OldInEveryWay());
  dialogs_.ChooseFile(path_);
  frame_.menuItem("mnuOpenDatabase")->trigger();

  auto* catalogs = Active<DataCatalogsWindow>();
  ASSERT_NE(catalogs, nullptr);
  // The upgrade runs without asking or telling the user anything.
  EXPECT_TRUE(dialogs_.boxes().empty());
  const grid::GridModel& c = *catalogs->Grid();
  // Rows are in name order with digits ahead of letters, which makes Payroll row 2, the row the
  // table list is opened from below.
  EXPECT_EQ(Column(c, 1), (std::vector<std::string>{"007", "Payroll", "Sales", "Stock"}));
  // Leading zeros must survive the upgrade, here and in the remarks, so these values have to stay
  // text throughout.
  EXPECT_EQ(Column(c, 2), (std::vector<std::string>{"0000000042", "HSK", "SEQUENTIAL", "RB/K NEP"}));
  EXPECT_EQ(Column(c, 4), (std::vector<std::string>{"0.50", "00123", "", ""}));
  // Stock is created one second before midnight at the end of 1999 and updated one second after
  // it, which covers both the PM and the AM side of the 12-hour clock.
  EXPECT_EQ(Column(c, 5), (std::vector<std::string>{"03/04/1998 08:00:00 AM", "07/27/1998 02:05:09 PM",
                                                    "01/02/1999 09:15:00 AM", "12/31/1999 11:59:59 PM"}));
  EXPECT_EQ(Column(c, 6), (std::vector<std::string>{"03/04/1998 08:00:00 AM", "08/01/1998 10:00:00 AM",
                                                    "01/02/1999 09:15:00 AM", "01/01/2000 12:00:01 AM"}));

  auto* tables = List<TablesWindow>(catalogs, 2, "mnuTables");
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(Column(*tables->Grid(), 1), (std::vector<std::string>{"DEPT", "EMPLOYEE"}));
  EXPECT_EQ(Column(*tables->Grid(), 3), (std::vector<std::string>{"0042", "SMITH"}));

  auto* columns = List<ColumnsWindow>(tables, 2, "mnuColumns");
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(Column(*columns->Grid(), 1), (std::vector<std::string>{"EMP_ID", "EMP_NAME"}));
  EXPECT_EQ(Column(*columns->Grid(), 8), (std::vector<std::string>{"6", "30.5"}));

  // Row 2 is EMPLOYEE again; the window title below confirms both the table and the catalog type
  // HSK that came from Payroll.
  auto* indexes = List<IndexesWindow>(tables, 2, "mnuIndexes");
  ASSERT_NE(indexes, nullptr);
  EXPECT_EQ(indexes->windowTitle().toStdString(), "Indexes for HSK Table EMPLOYEE");
  EXPECT_EQ(indexes->Grid()->MaxRows(), 0);

  // Closing releases the exclusive hold, without which FormCount could not open the file.
  CloseAll();
  EXPECT_EQ(FormCount(path_), kEightTableFormCount);
}

// SQLite will not drop a column that a view selects, so the upgrade fails.
TEST_F(OlderRepository, AnUpgradeThatFailsGivesE0001AndLeavesTheFileAsItWas) {
  repo::testing::OlderForm form = OldInEveryWay();
  form.viewOnCatalogType = true;
  WriteOlderRepository(path_, form);
  const std::string bytes = shelltest::ReadFileBytes(path_);
  // The answers are used in order: the file, OK for the error box, then a cancel for the Open
  // dialog that returns, which ends the loop in RunOpenRepository.
  dialogs_.ChooseFile(path_).AnswerBox(dlg::Answer::OK).CancelFile();
  frame_.OpenRepository();

  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, "(E0001) Requested Repository is Invalid");
  EXPECT_EQ(dialogs_.fileDialogs().size(), 2u) << "the Open dialog is shown again";
  EXPECT_EQ(Active<DataCatalogsWindow>(), nullptr);
  // Compared as a bool, so a failure does not print two whole database files.
  EXPECT_TRUE(shelltest::ReadFileBytes(path_) == bytes);
  EXPECT_EQ(FolderContents(folder_), (std::vector<std::string>{"older.mdb"})) << "no backup, no journal";
}

TEST_F(OlderRepository, NewFromASixTableTemplateIsUpgradedOnItsFirstOpen) {
  // The fixture's own template is replaced by one in the old form under the name that the New
  // command looks for.
  const std::string templatePath = f_.programDir() + "/initial.idb";
  WriteOlderRepository(templatePath, OldInEveryWay());
  const std::string templateBytes = shelltest::ReadFileBytes(templatePath);
  // One answer is enough, as New passes the chosen path on to Open, which then shows no dialog.
  dialogs_.ChooseFile(path_);
  frame_.NewRepository();

  auto* catalogs = Active<DataCatalogsWindow>();
  ASSERT_NE(catalogs, nullptr);
  EXPECT_EQ(catalogs->windowTitle().toStdString(), "older.mdb");
  EXPECT_EQ(catalogs->Grid()->MaxRows(), 4);
  CloseAll();
  EXPECT_EQ(FormCount(path_), kEightTableFormCount);
  // The upgrade applies to the copy only, so the template can serve the next New command
  // unchanged.
  EXPECT_TRUE(shelltest::ReadFileBytes(templatePath) == templateBytes);

  // The file has its new form by now, so opening and closing it once more must not write a single
  // byte.
  const std::string upgraded = shelltest::ReadFileBytes(path_);
  dialogs_.ChooseFile(path_);
  frame_.OpenRepository();
  ASSERT_NE(Active<DataCatalogsWindow>(), nullptr);
  CloseAll();
  EXPECT_TRUE(shelltest::ReadFileBytes(path_) == upgraded) << "a later open leaves the file as it is";
}

}  // namespace
