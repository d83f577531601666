// File, Generate USE Statements end to end: a repository file opened in the
// frame, the save dialog answered, the script file compared byte for byte, the
// completion question and the viewer started with the script's path.
#include "mapper/shell/generate_use_command.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/toolbar_button.h"
#include "platform/textviewer/text_viewer.h"

namespace {

// Records what would be started instead of starting it. Program and arguments go into one flat
// list, so opening a script gives two entries, "xdg-open" and the path. A failing start is
// recorded too, since fail is looked at afterwards.
class RecordingLauncher : public textviewer::ProcessLauncher {
 public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     std::string* error) override {
    started.push_back(program);
    for (const std::string& a : arguments) started.push_back(a);
    if (!fail) return true;
    *error = "not found";
    return false;
  }
  std::vector<std::string> started;
  bool fail = false;
};

// The HSK catalog Payroll: DEPT, a reference-only table, is left out; EMPLOYEE
// has three columns in segment EMPSEG of DBD EMPDBD and its index EMPIDX on
// EMP_ID.
constexpr char kScript[] =
    "/* pay */\r\n"
    "/* Staff */\r\n"
    "DROP TABLE SMITH.EMPLOYEE\r\n"
    "USE TABLE SMITH.EMPLOYEE DBTYPE HSK\r\n"
    " EMPDBD EMPSEG\r\n"
    "(\r\n"
    "  /* the key */\r\n"
    "  EMP_ID SOURCE DEFINITION ENTRY EMPSEG\r\n"
    "   DATAMAP OFFSET 0 LENGTH 6\r\n"
    "   USE AS CHAR(6),\r\n"
    "  EMP_NAME SOURCE DEFINITION ENTRY EMPSEG\r\n"
    "   DATAMAP OFFSET 6 LENGTH 30\r\n"
    "   USE AS CHAR(30),\r\n"
    "  SALARY SOURCE DEFINITION ENTRY EMPSEG\r\n"
    "   DATAMAP OFFSET 36 LENGTH 4\r\n"
    "   USE AS INTEGER\r\n"
    ")\r\n"
    "/* primary */\r\n"
    "USE UNIQUE INDEX SMITH.EMPIDX\r\n"
    " ON SMITH.EMPLOYEE\r\n"
    "    (EMP_ID)\r\n";

// Every test starts with the payroll repository open in the frame and its Data Catalogs window
// active, so fileDialogs() already holds one entry, the Open Repository dialog.
class GenerateUse : public testing::Test {
 protected:
  void SetUp() override {
    textviewer::SetProcessLauncher(&launcher_);
    const std::string path = f_.dataPath("payroll.mdb");
    shelltest::WriteListsRepository(path);
    // Adapts the stock rows to kScript: table 10 and its columns get their segment and DBD, table
    // 11 becomes reference-only, and an index column is added. This must happen before the file is
    // opened below, so that the lists show the changed rows.
    shelltest::ExecSql(path, R"(
      UPDATE Tables SET LeafSegment = 'EMPSEG', DBDBDName = 'EMPDBD' WHERE TableNo = 10;
      UPDATE Tables SET RefOnly = 'Y' WHERE TableNo = 11;
      UPDATE Columns SET SegName = 'EMPSEG' WHERE TableNo_29 = 10;
      INSERT INTO IndexColumns VALUES (300, 200, 10, 1, 100, 'A');
    )");
    // The answer is queued before the trigger, because the dialog is answered while the menu
    // command is still running.
    f_.dialogs().ChooseFile(path);
    frame_.menuItem("mnuOpenDatabase")->trigger();
    QApplication::processEvents();
    script_ = f_.dataPath("payroll.use");
  }
  // The launcher is a member of the fixture, so the global pointer to it must be cleared before
  // the fixture is destroyed.
  void TearDown() override { textviewer::SetProcessLauncher(nullptr); }

  // Null when no sub-window is active or the active one is not a list window.
  ListWindowBase* Active() { return dynamic_cast<ListWindowBase*>(frame_.mdiArea()->activeSubWindow()); }

  // f_ must stay first: frame_ and dialogs_ are references into it and are initialised in
  // declaration order.
  shelltest::FrameFixture f_;
  MainFrame& frame_ = f_.frame();
  dlg::ScriptedDialogs& dialogs_ = f_.dialogs();
  RecordingLauncher launcher_;
  std::string script_;
};

TEST_F(GenerateUse, WritesTheCatalogsScriptAndOffersToShowIt) {
  ListWindowBase* catalogs = Active();
  ASSERT_NE(catalogs, nullptr);
  // Row 1 selects the catalog; column 4 plays no part in the choice and is there to be compared
  // again after the run.
  catalogs->Grid()->SetRow(1);
  catalogs->Grid()->SetCol(4);
  // Answers are used in the order the command asks: first the file to save, then Yes to viewing
  // it.
  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::Yes);
  frame_.menuItem("mnuGenerateUSE")->trigger();

  // Read as raw bytes so that the CRLF line ends count in the comparison.
  const std::string bytes = shelltest::ReadFileBytes(script_);
  EXPECT_EQ(bytes, kScript);

  ASSERT_EQ(dialogs_.fileDialogs().size(), 2u);  // Open Repository, then the script
  EXPECT_EQ(dialogs_.fileDialogs()[1].request.title, "Generate USE Statements");
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  const dlg::ShownBox& question = dialogs_.boxes()[0];
  EXPECT_EQ(question.text, "USE Generation is complete, would you like to view the generated script?");
  EXPECT_EQ(question.title, "Data Catalog USE Generation Results");
  EXPECT_EQ(question.icon, dlg::Icon::Question);
  EXPECT_EQ(question.buttons, dlg::Buttons::YesNo);
  // The wait cursor has to be gone by the time the user is asked something.
  EXPECT_FALSE(question.busyCursorShown);
  EXPECT_EQ(launcher_.started,
            (std::vector<std::string>{"xdg-open", std::filesystem::absolute(script_).string()}));

  // No window, twin or current cell is left changed.
  EXPECT_EQ(frame_.mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(g_OpenHidden, 0);
  EXPECT_EQ(catalogs->Grid()->Row(), 1);
  EXPECT_EQ(catalogs->Grid()->Col(), 4);
  EXPECT_EQ(g_ActiveWindow, glbl_WindowIndex(catalogs));
  // Zero means each glbl_BeginWait was matched by a glbl_EndWait; a leftover level would show
  // here.
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_EQ(frame_.infoLabel()->text().toStdString(), "USE generation complete");
}

TEST_F(GenerateUse, ToolbarButtonRunsTheCommandAndNoMeansNoViewer) {
  // No row is set first, so this also shows that a newly opened catalogs window already has a
  // current row; with Row() below 1 the command would return without a dialog.
  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::No);
  frame_.toolbarButton(4)->click();
  EXPECT_EQ(shelltest::ReadFileBytes(script_).substr(0, 9), "/* pay */");
  EXPECT_TRUE(launcher_.started.empty());
}

TEST_F(GenerateUse, AViewerThatCannotStartIsReported) {
  launcher_.fail = true;
  // Three answers are needed: the file, Yes to viewing, and OK for the failure message. Only the
  // last two are boxes, hence the count of 2 below.
  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::OK);
  frame_.menuItem("mnuGenerateUSE")->trigger();
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(dialogs_.boxes()[1].text, "(E0011) An error occurred when trying to start xdg-open");
  EXPECT_EQ(dialogs_.boxes()[1].title, "xdg-open Failure");
  EXPECT_EQ(dialogs_.boxes()[1].buttons, dlg::Buttons::OK);
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(GenerateUse, AnOpenTablesWindowIsReadAsItStands) {
  // The Tables window is opened from the catalog in this row and becomes the active window.
  Active()->Grid()->SetRow(1);
  frame_.menuItem("mnuTables")->trigger();
  QApplication::processEvents();
  ListWindowBase* tables = Active();
  ASSERT_NE(tables, nullptr);
  // The open list is what counts: EMPLOYEE under a name not yet stored.
  ASSERT_EQ(tables->Grid()->cell(2, 1), "EMPLOYEE");
  // Changes the grid cell only; the repository still says EMPLOYEE, so the name in the script
  // reveals which of the two was read.
  tables->Grid()->setCell(2, 1, "STAFF");
  tables->Grid()->SetRow(2);
  tables->Grid()->SetCol(3);
  // The Tables window's ParentIndex is the slot of the catalogs window it was opened from. That
  // window must be active again, because the command returns for any other kind.
  ListWindowBase* catalogs = dynamic_cast<ListWindowBase*>(g_ListWindows[g_ListWindowInfo[g_ActiveWindow].ParentIndex]);
  catalogs->BringForward();
  QApplication::processEvents();

  dialogs_.ChooseFile(script_).AnswerBox(dlg::Answer::No);
  frame_.menuItem("mnuGenerateUSE")->trigger();
  const std::string bytes = shelltest::ReadFileBytes(script_);
  EXPECT_NE(bytes.find("DROP TABLE SMITH.STAFF\r\n"), std::string::npos) << bytes;
  // The full script names the table in its DROP, USE and index ON lines, so finding no EMPLOYEE at
  // all proves that each of them took the edited name.
  EXPECT_EQ(bytes.find("EMPLOYEE"), std::string::npos) << bytes;
  // Reading the open grid must leave the user's current cell, row 2 and column 3, where it was.
  EXPECT_EQ(tables->Grid()->Row(), 2);
  EXPECT_EQ(tables->Grid()->Col(), 3);
}

TEST_F(GenerateUse, ACancelledSaveDialogWritesNothingAndAsksNothing) {
  // Only the save dialog is answered; a completion question would show up in boxes(), which must
  // stay empty.
  dialogs_.CancelFile();
  frame_.menuItem("mnuGenerateUSE")->trigger();
  EXPECT_FALSE(std::filesystem::exists(script_));
  EXPECT_TRUE(dialogs_.boxes().empty());
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(GenerateUse, DoesNothingWithoutACatalogRow) {
  // Row 0 is the heading row, so the guard Row() < 1 stops the command before it asks for a file.
  Active()->Grid()->SetRow(0);
  mnuGenerateUSE_Click();
  EXPECT_EQ(dialogs_.fileDialogs().size(), 1u);  // only Open Repository's
}

}  // namespace
