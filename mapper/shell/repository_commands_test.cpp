// The File commands end to end: scripted dialogs answer, repository files on
// disk, the frame with its Data Catalogs windows.
#include "mapper/shell/repository_commands.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <filesystem>

#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/data_catalogs_window.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/toolbar_button.h"
#include "platform/dbengine/db_engine.h"

namespace {

namespace fs = std::filesystem;
using shelltest::CatalogRow;
using shelltest::FrameFixture;

// Creation order makes index 0 the window opened earliest among those still open, whichever is
// active. Subwindows of other types are left out.
std::vector<DataCatalogsWindow*> CatalogWindows(MainFrame& frame) {
  std::vector<DataCatalogsWindow*> out;
  for (QMdiSubWindow* w : frame.mdiArea()->subWindowList(QMdiArea::CreationOrder))
    if (auto* c = dynamic_cast<DataCatalogsWindow*>(w)) out.push_back(c);
  return out;
}

// The shown columns of a grid row: name, type, remarks, created, updated.
std::vector<std::string> Row(DataCatalogsWindow* w, int row) {
  // Column 3 is skipped because it is the hidden DBaseID key.
  const grid::GridModel& g = *w->Grid();
  return {g.cell(row, 1), g.cell(row, 2), g.cell(row, 4), g.cell(row, 5), g.cell(row, 6)};
}

// Closing the window in Qt's own way, as the user does with its close button.
void CloseByUser(QMdiSubWindow* w) {
  w->close();
  // Closing can leave work in the event queue, such as deferred deletion and the activation of the
  // next window, which the checks afterwards rely on.
  QApplication::processEvents();
}

// Whether another opener could take the file (the repository holds it exclusively).
bool FileIsFree(const std::string& path) {
  db::DbError error;
  // The database returned is a temporary and is closed at the end of this statement, so the probe
  // does not keep the file busy itself.
  return db::OpenDatabase(path, &error) != nullptr;
}

class RepositoryCommands : public testing::Test {
 protected:
  // Must stay the first member: the two references below are bound to parts of it, and members are
  // initialised in declaration order.
  FrameFixture f_;
  MainFrame& frame_ = f_.frame();
  dlg::ScriptedDialogs& dialogs_ = f_.dialogs();
};

TEST_F(RepositoryCommands, OpenShowsTheVisibleCatalogsInNameOrder) {
  const std::string path = f_.dataPath("sales.mdb");
  // The rows are written out of name order, with a fourth value of Y marking the hidden one. Alpha
  // is written second, which is why its key is expected to be 2 further down.
  shelltest::WriteRepository(path, {{"zeta", "HSK", "last"},
                                    {"Alpha", "KSRF", "first"},
                                    {"hidden", "HSK", "", "Y"},
                                    {"beta", "IDMS", ""}});
  // Answers are queued before the command, because the dialog takes its answer while trigger is
  // still running.
  dialogs_.ChooseFile(path);
  frame_.menuItem("mnuOpenDatabase")->trigger();

  auto windows = CatalogWindows(frame_);
  ASSERT_EQ(windows.size(), 1u);
  DataCatalogsWindow* w = windows[0];
  EXPECT_EQ(w->windowTitle().toStdString(), "sales.mdb");
  EXPECT_EQ(dialogs_.fileDialogs()[0].request.title, "Open Repository");
  EXPECT_FALSE(dialogs_.fileDialogs()[0].save);
  // Four catalogs were written and one is hidden.
  ASSERT_EQ(w->Grid()->MaxRows(), 3);
  // The test gives no dates, so these are the ones WriteRepository fills in.
  EXPECT_EQ(Row(w, 1), (std::vector<std::string>{"Alpha", "KSRF", "first", "07/27/1998 02:05:09 PM",
                                                 "08/01/1998 10:00:00 AM"}));
  EXPECT_EQ(w->Grid()->cell(2, 1), "beta");
  EXPECT_EQ(w->Grid()->cell(3, 1), "zeta");
  EXPECT_EQ(w->Grid()->cell(1, 3), "2") << "the hidden key column holds DBaseID";
  EXPECT_TRUE(w->Grid()->ColHidden(3));
  EXPECT_TRUE(w->Grid()->Lock(1, 1)) << "the list is read-only";
  EXPECT_TRUE(w->Grid()->RowBlockSelection());
  EXPECT_EQ(w->Grid()->cellType(1, 4), grid::CellType::StaticText);
  EXPECT_EQ(w->Grid()->cell(0, 1), "Data Catalog Name");
  // RunOpenRepository turns the corner cell into a picture once the window is shown.
  EXPECT_EQ(w->Grid()->cellType(0, 0), grid::CellType::Picture);
  EXPECT_EQ(w->Grid()->Row(), 1);

  // The window is registered and active; the repository folder follows the file.
  EXPECT_EQ(w->Tag(), "1");
  EXPECT_EQ(g_ActiveWindow, 1);
  EXPECT_EQ(g_ActiveRepository, 1);
  EXPECT_EQ(g_DataDir, fs::path(path).parent_path().string());
  EXPECT_TRUE(frame_.menuItem("mnuCloseDatabase")->isEnabled());
  EXPECT_TRUE(frame_.toolbarButton(2)->isEnabled());
  EXPECT_EQ(frame_.menuItem("mnuInsertRow")->text().toStdString(), "Create a new Data Catalog...");
  EXPECT_EQ(frame_.menuItem("mnuDeleteRow")->text().toStdString(), "Delete the selected Data Catalog");
  // A made-up enter event stands in for the mouse reaching the button, which puts the button's
  // hint into the status label.
  QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
  QApplication::sendEvent(frame_.toolbarButton(11), &enter);
  EXPECT_EQ(frame_.infoLabel()->text().toStdString(), "List Tables for the selected Data Catalog");
  // Zero shows that the command ended every wait it began.
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_FALSE(FileIsFree(path)) << "an open repository is held exclusively";
}

TEST_F(RepositoryCommands, TheSameFileTwiceBringsItsWindowForward) {
  const std::string a = f_.dataPath("a.mdb");
  const std::string b = f_.dataPath("b.mdb");
  shelltest::WriteRepository(a);
  shelltest::WriteRepository(b);
  dialogs_.ChooseFile(a).ChooseFile(b);
  frame_.OpenRepository();
  frame_.OpenRepository();
  // Each open activates its window, so b in slot 2 is active now and the return to a will be
  // visible.
  ASSERT_EQ(g_ActiveWindow, 2);

  // Another spelling of the same file.
  dialogs_.ChooseFile(f_.dataPath("./a.mdb"));
  frame_.OpenRepository();
  // The paths differ only as text. No third window may appear, and the active slot goes from 2
  // back to 1.
  EXPECT_EQ(CatalogWindows(frame_).size(), 2u);
  EXPECT_EQ(g_ActiveWindow, 1);
  EXPECT_EQ(frame_.mdiArea()->activeSubWindow(), CatalogWindows(frame_)[0]);
  EXPECT_TRUE(dialogs_.boxes().empty());
}

TEST_F(RepositoryCommands, AClosedRepositoryFreesItsSlotForTheNextOpen) {
  const std::string a = f_.dataPath("a.mdb"), b = f_.dataPath("b.mdb"), c = f_.dataPath("c.mdb");
  for (const auto& p : {a, b, c}) shelltest::WriteRepository(p);
  dialogs_.ChooseFile(a).ChooseFile(b).ChooseFile(c);
  frame_.OpenRepository();
  frame_.OpenRepository();
  // The first window in creation order is a, which holds slot 1.
  CloseByUser(CatalogWindows(frame_)[0]);
  EXPECT_TRUE(FileIsFree(a)) << "closing the window closes its repository";
  frame_.OpenRepository();

  auto windows = CatalogWindows(frame_);
  // In creation order the windows are now b and c, so index 1 is c although it sits in the lower
  // slot.
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1]->windowTitle().toStdString(), "c.mdb");
  EXPECT_EQ(glbl_GetWindowRepository(windows[1]), 1) << "c takes the free first slot";
  EXPECT_EQ(glbl_GetWindowRepository(windows[0]), 2);
  // The table was not extended to a third slot, as the freed one was used.
  EXPECT_EQ(repo::SlotCount(), 2);
  EXPECT_EQ(repo::RepositoryPath(1), c);
}

TEST_F(RepositoryCommands, AnInvalidFileIsRefusedUnchangedAndTheDialogComesBack) {
  const std::string text = f_.dataPath("notes.mdb");
  const std::string bytes = "These are notes, not a repository.\r\n";
  shelltest::WriteFileBytes(text, bytes);
  // Three answers in the order they are needed: the text file, OK for the error box, and a cancel
  // for the second Open dialog, which ends the command.
  dialogs_.ChooseFile(text).AnswerBox(dlg::Answer::OK).CancelFile();
  frame_.OpenRepository();

  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  const dlg::ShownBox& box = dialogs_.boxes()[0];
  EXPECT_EQ(box.text, "(E0001) Requested Repository is Invalid");
  EXPECT_EQ(box.title, "Validation Error");
  EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
  // The wait has to be ended before the message is shown and begun again after it.
  EXPECT_FALSE(box.busyCursorShown);
  // The first dialog got the text file and the second the cancel.
  EXPECT_EQ(dialogs_.fileDialogs().size(), 2u) << "the Open dialog is shown again";
  EXPECT_TRUE(CatalogWindows(frame_).empty());
  // A refused file must keep its exact bytes, as it may belong to some other program.
  EXPECT_EQ(shelltest::ReadFileBytes(text), bytes);
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_FALSE(dialogs_.busyCursorShown());
}

TEST_F(RepositoryCommands, ADatabaseWithoutTheRepositoryTablesIsRefused) {
  const std::string other = f_.dataPath("other.mdb");
  // Starts as a full repository and then loses one table, so the file still opens as a database
  // and is refused by the content check alone.
  shelltest::WriteRepository(other);
  {
    // The inner scope closes this connection before the frame tries to open the same file.
    db::DbError error;
    auto database = db::OpenDatabase(other, &error);
    ASSERT_TRUE(database) << error.message;
    ASSERT_TRUE(database->Execute("DROP TABLE DBase", &error)) << error.message;
  }
  dialogs_.ChooseFile(other).AnswerBox(dlg::Answer::OK).CancelFile();
  frame_.OpenRepository();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, "(E0001) Requested Repository is Invalid");
  EXPECT_TRUE(CatalogWindows(frame_).empty());
}

TEST_F(RepositoryCommands, NewCopiesTheTemplateAndOpensTheCopy) {
  const std::string target = f_.dataPath("fresh.mdb");
  // Only the save dialog needs an answer; a second dialog would show that the path was not handed
  // over to Open.
  dialogs_.ChooseFile(target);
  frame_.menuItem("mnuNewDatabase")->trigger();

  ASSERT_EQ(dialogs_.fileDialogs().size(), 1u) << "Open takes the new file without asking";
  EXPECT_TRUE(dialogs_.fileDialogs()[0].save);
  EXPECT_EQ(dialogs_.fileDialogs()[0].request.title, "Create a New Repository");
  EXPECT_EQ(dialogs_.fileDialogs()[0].request.filter, "Databases (*.mdb);;All Files (*)");
  auto windows = CatalogWindows(frame_);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->windowTitle().toStdString(), "fresh.mdb");
  // The fixture's template holds no catalogs, and an empty list still has to give a window.
  EXPECT_EQ(windows[0]->Grid()->MaxRows(), 0);
  // A path left here would make the next Open command skip its dialog.
  EXPECT_TRUE(frame_.pendingRepositoryPath().empty());
}

TEST_F(RepositoryCommands, NewRefusesToReplaceARepositoryOpenHere) {
  const std::string path = f_.dataPath("busy.mdb");
  // The row named keep serves as a marker: it would be gone if the empty template replaced the
  // file.
  shelltest::WriteRepository(path, {{"keep", "HSK", ""}});
  dialogs_.ChooseFile(path);
  frame_.OpenRepository();
  dialogs_.ChooseFile(path).AnswerBox(dlg::Answer::OK);
  frame_.NewRepository();

  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // gives 0 on success.
  EXPECT_EQ(dialogs_.boxes()[0].text.rfind("(E0024)", 0), 0u) << dialogs_.boxes()[0].text;
  EXPECT_NE(dialogs_.boxes()[0].text.find(path), std::string::npos);
  // The refusal also ends the command, so Open does not run and no second window appears.
  EXPECT_EQ(CatalogWindows(frame_).size(), 1u);
  EXPECT_EQ(CatalogWindows(frame_)[0]->Grid()->cell(1, 1), "keep");
}

TEST_F(RepositoryCommands, CancelledDialogsChangeNothing) {
  // One cancel for each of the two commands, as a cancelled New does not go on to Open.
  dialogs_.CancelFile().CancelFile();
  frame_.NewRepository();
  frame_.OpenRepository();
  EXPECT_TRUE(CatalogWindows(frame_).empty());
  EXPECT_TRUE(dialogs_.boxes().empty());
  EXPECT_TRUE(fs::is_empty(fs::path(f_.dataPath(""))) ||
              !fs::exists(f_.dataPath("fresh.mdb")));
  // Both commands leave early here, and these exits must balance the wait count too.
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(RepositoryCommands, ClosingTheLastWindowLeavesMenusForNoWindow) {
  const std::string a = f_.dataPath("a.mdb"), b = f_.dataPath("b.mdb");
  shelltest::WriteRepository(a);
  shelltest::WriteRepository(b);
  dialogs_.ChooseFile(a).ChooseFile(b);
  frame_.OpenRepository();
  frame_.OpenRepository();

  frame_.menuItem("mnuCloseDatabase")->trigger();  // closes b, the active one
  // The window gives up its slot and the next one becomes active only as events are processed, so
  // the checks have to wait for that.
  QApplication::processEvents();
  auto windows = CatalogWindows(frame_);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->windowTitle().toStdString(), "a.mdb");
  EXPECT_EQ(g_ActiveWindow, 1) << "the remaining Data Catalogs window takes over";
  EXPECT_TRUE(FileIsFree(b));

  // Acts on a, which became the active window when b was closed; the command closes only the
  // active one.
  frame_.CloseRepository();
  QApplication::processEvents();
  EXPECT_TRUE(CatalogWindows(frame_).empty());
  // Slots count from 1, so 0 means that no list window is active.
  EXPECT_EQ(g_ActiveWindow, 0);
  EXPECT_FALSE(frame_.menuItem("mnuCloseDatabase")->isEnabled());
  EXPECT_FALSE(frame_.toolbarButton(2)->isEnabled());
  EXPECT_EQ(frame_.infoLabel()->text().toStdString(), "Press F1 at any time for Help");
  EXPECT_TRUE(FileIsFree(a));
  // Both slots must be empty again, or a later open could mistake a closed file for an open one.
  EXPECT_EQ(repo::RepositoryPath(1), "");
  EXPECT_EQ(repo::RepositoryPath(2), "");
}

TEST_F(RepositoryCommands, CloseAllAndExitCloseEveryRepository) {
  const std::string a = f_.dataPath("a.mdb"), b = f_.dataPath("b.mdb");
  shelltest::WriteRepository(a);
  shelltest::WriteRepository(b);
  dialogs_.ChooseFile(a).ChooseFile(b);
  frame_.OpenRepository();
  frame_.OpenRepository();
  // Both windows must go in one command, whichever of them is active.
  frame_.menuItem("mnuCloseAllDatabases")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(CatalogWindows(frame_).empty());
  EXPECT_TRUE(FileIsFree(a));
  EXPECT_TRUE(FileIsFree(b));

  // Everything is closed by now, so one repository is opened again to give the exit something to
  // close.
  dialogs_.ChooseFile(a);
  frame_.OpenRepository();
  frame_.menuItem("mnuExit")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(frame_.isVisible());
  // The frame object still exists at this point, so the file was released by closing it and not by
  // destroying it.
  EXPECT_TRUE(FileIsFree(a)) << "closing the frame closes its repositories first";
}

TEST(RepositoryCommandsWithoutTemplate, NewReportsTheMissingTemplate) {
  // These tests build their own fixture, since the one in RepositoryCommands is made with a
  // template present.
  FrameFixture f(/*withTemplate=*/false);
  f.dialogs().AnswerBox(dlg::Answer::OK);
  // No file answer is queued, because the template check comes before the save dialog; the last
  // line of the test confirms that none was shown.
  f.frame().NewRepository();
  ASSERT_EQ(f.dialogs().boxes().size(), 1u);
  const dlg::ShownBox& box = f.dialogs().boxes()[0];
  // Joined in the same way as the program does it, so that the separators in the message match on
  // each platform.
  const std::string templatePath = (fs::path(f.programDir()) / "initial.idb").string();
  EXPECT_EQ(box.text, "(E0020) Initial copy repository " + templatePath + " not found");
  EXPECT_EQ(box.title, "Database Create Error");
  EXPECT_EQ(box.icon, dlg::Icon::Information);
  EXPECT_EQ(f.dialogs().beeps(), 1);
  EXPECT_TRUE(f.dialogs().fileDialogs().empty());
}

TEST(RepositoryCommandsWithoutTemplate, ATemplateInTheStartFolderIsNotUsed) {
  FrameFixture f(/*withTemplate=*/false);
  // The template is looked up in the program folder only, so a valid one elsewhere must not change
  // the outcome.
  shelltest::WriteRepository(f.dataPath("initial.idb"));  // planted where the program started
  f.dialogs().AnswerBox(dlg::Answer::OK);
  f.frame().NewRepository();
  ASSERT_EQ(f.dialogs().boxes().size(), 1u);
  // The prefix is enough to identify the message, as its full text is checked in the test above.
  EXPECT_EQ(f.dialogs().boxes()[0].text.rfind("(E0020)", 0), 0u);
}

}  // namespace
