// The frame window as it starts: title, menus, tool bar with its hints,
// status bar, and the window commands.
#include "mapper/shell/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <filesystem>

#include "mapper/edition.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/shell_globals.h"
#include "platform/help/help_engine.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/status_display.h"
#include "mapper/shell/toolbar_button.h"

namespace {

using shelltest::FrameFixture;
namespace fs = std::filesystem;

// The visible entries of a menu: captions, "-" for a separator, ">" before a submenu.
std::vector<std::string> Entries(QMenu* menu) {
  // The list keeps the menu's own order and the ampersands of the captions, so comparing it checks
  // position and access keys along with the wording.
  std::vector<std::string> out;
  for (QAction* a : menu->actions()) {
    if (!a->isVisible()) continue;
    // Separators are told apart before the text is read; a separator's text is normally empty and
    // would otherwise be listed as a blank caption.
    if (a->isSeparator())
      out.push_back("-");
    else
      out.push_back((a->menu() != nullptr ? ">" : "") + a->text().toStdString());
  }
  return out;
}

// The search by object name goes down through nested children, which is how the submenu mnuTile is
// found as well. The name must exist: a miss gives null, and Entries uses the pointer unchecked.
QMenu* Menu(MainFrame& frame, const char* name) {
  return frame.findChild<QMenu*>(QString::fromLatin1(name));
}

TEST(MainFrame, StartsWithTitleMenusAndStatusText) {
  FrameFixture f;
  MainFrame& frame = f.frame();
  EXPECT_EQ(frame.windowTitle().toStdString(), "Omnibridge Kestrel data mapper");
  EXPECT_EQ(frame.infoLabel()->text().toStdString(), "Press F1 at any time for Help");
  EXPECT_FALSE(frame.gauge()->isVisible());
  EXPECT_EQ(frame.progressLabel()->text().toStdString(), "");

  std::vector<std::string> top;
  for (QAction* a : frame.menuBar()->actions()) top.push_back(a->text().toStdString());
  EXPECT_EQ(top, (std::vector<std::string>{"&File", "&Edit", "&Window", "&Help"}));

  // The expected list is built in menu order, because the entry that depends on the edition sits
  // in the middle: eight fixed entries, the IDMS one if kFull is set, then the separator and Exit,
  // making eleven or ten in all.
  std::vector<std::string> file = {"&New Repository...",       "&Open Repository...",
                                   "&Close Repository",        "Close &All Repositories",
                                   "-",                        "&Import External File...",
                                   "&Generate USE Statements...", "Load HSK &DBD for Reference..."};
  if (edition::kFull) file.push_back("&Load IDMS Schema for Reference...");
  file.insert(file.end(), {"-", "E&xit"});
  EXPECT_EQ(Entries(Menu(frame, "mnuFile")), file);

  // With no list window open, the captions for creating and deleting name no kind of object. The
  // blank at the end of "Delete the selected " is part of the expected text.
  EXPECT_EQ(Entries(Menu(frame, "mnuEdit")),
            (std::vector<std::string>{"Create a new ...", "Create a Record Array...",
                                      "Delete the selected ", "Move Column &Up",
                                      "Move Column Do&wn"}));
  EXPECT_EQ(Entries(Menu(frame, "mnuWindow")),
            (std::vector<std::string>{"&Cascade", ">&Tile", "&Arrange Icons", "-", "List Ta&bles",
                                      "List &Indexes", "List Co&lumns", "List &Owners"}));
  EXPECT_EQ(Entries(Menu(frame, "mnuTile")),
            (std::vector<std::string>{"&Horizontal", "&Vertical"}));

  std::vector<std::string> help = {"&Contents", "&Search For Help On..."};
  if (edition::kFull) help.push_back("&Obtaining Technical Support...");
  help.insert(help.end(), {"-", "&How To Use Help", "-", "&About Kestrel data mapper..."});
  EXPECT_EQ(Entries(Menu(frame, "mnuHelp")), help);
}

TEST(MainFrame, NoListWindowEnablesOnlyTheCommandsThatNeedNone) {
  FrameFixture f;
  MainFrame& frame = f.frame();
  // One expectation serves the whole list of names, so the name is streamed into the message to
  // tell which item failed.
  for (const char* name : {"mnuNewDatabase", "mnuOpenDatabase", "mnuCloseAllDatabases", "mnuExit",
                           "mnuCascade", "mnuHelpContents", "mnuAbout"})
    EXPECT_TRUE(frame.menuItem(name)->isEnabled()) << name;
  for (const char* name : {"mnuCloseDatabase", "mnuImport", "mnuGenerateUSE", "mnuInsertRow",
                           "mnuDeleteRow", "mnuTables", "mnuColumns", "mnuIndexes", "mnuOwners"})
    EXPECT_FALSE(frame.menuItem(name)->isEnabled()) << name;
  // A button shares its menu item's state.
  EXPECT_TRUE(frame.toolbarButton(1)->isEnabled());
  // Button 2 closes a repository and is grey like mnuCloseDatabase above, while buttons 1, 5 and
  // 14 (open, exit, help) need no list window.
  EXPECT_FALSE(frame.toolbarButton(2)->isEnabled());
  EXPECT_TRUE(frame.toolbarButton(5)->isEnabled());
  EXPECT_TRUE(frame.toolbarButton(14)->isEnabled());
}

TEST(MainFrame, FourteenButtonsShowTheirHintsInTheStatusBar) {
  FrameFixture f;
  MainFrame& frame = f.frame();
  const char* hints[] = {
      "Open a Repository",
      "Close a Repository",
      "Import an External File",
      "Generate USE Statements for a Data Catalog",
      "Exit Kestrel data mapper",
      "Create a new ",
      "Delete the selected ",
      "Move a Table Column Up in the List",
      "Move a Table Column Down in the List",
      "List Owners for the current Database",
      "List Tables for the selected ",
      "List Indexes for the selected ",
      "List Columns for the selected ",
      "Help for using the Kestrel data mapper",
  };
  // The count covers every ToolbarButton below the tool bar, so an extra button fails here even
  // though the loop only asks for numbers 1 to 14.
  EXPECT_EQ(frame.toolbar()->findChildren<ToolbarButton*>().size(), 14u);
  // Starting at -1 lets the first button stand at x = 0 and still pass the strict comparison.
  int previousRight = -1;
  for (int i = 1; i <= 14; ++i) {
    ToolbarButton* button = frame.toolbarButton(i);
    ASSERT_NE(button, nullptr) << i;
    EXPECT_TRUE(button->isVisible()) << i;
    EXPECT_GT(button->x(), previousRight) << "buttons stand in order, button " << i;
    // right() is the last pixel inside the button, so a neighbour starting one pixel further on is
    // accepted, while an overlap of a single pixel is not.
    previousRight = button->geometry().right();
    // The enter event is sent straight to the button, so the hint is set before the next line
    // reads it and the real pointer plays no part.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(frame.infoLabel()->text().toStdString(), hints[i - 1]) << "button " << i;
  }
  // Groups are set apart: the gap before button 6 is wider than between 1 and 2.
  const int inGroup = frame.toolbarButton(2)->x() - frame.toolbarButton(1)->geometry().right();
  // Both gaps are measured from the last pixel of the left button, so touching buttons give 1, not
  // 0. The same offset is in both values and does not affect the comparison.
  const int betweenGroups = frame.toolbarButton(6)->x() - frame.toolbarButton(5)->geometry().right();
  EXPECT_GT(betweenGroups, inGroup);

  // Over the tool bar but outside the buttons: no hint.
  QMouseEvent move(QEvent::MouseMove, QPointF(frame.toolbar()->width() - 2, 2),
                   frame.toolbar()->mapToGlobal(QPointF(frame.toolbar()->width() - 2, 2)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // The point lies two pixels in from the right end of the bar. The label still holds the hint of
  // button 14 from the loop, so an empty text shows that the move cleared it.
  QApplication::sendEvent(frame.toolbar(), &move);
  EXPECT_EQ(frame.infoLabel()->text().toStdString(), "");
}

TEST(MainFrame, AButtonRunsItsCommandOnlyWhenReleasedOverIt) {
  FrameFixture f;
  ToolbarButton* open = f.frame().toolbarButton(1);
  const QPoint inside = open->rect().center();

  // The press lands on the button but the release comes five pixels past its right edge, which
  // must cancel the command. An untouched list of file dialogs proves that Open Repository did not
  // run.
  QTest::mousePress(open, Qt::LeftButton, {}, inside);
  QTest::mouseRelease(open, Qt::LeftButton, {}, QPoint(open->width() + 5, inside.y()));
  EXPECT_TRUE(f.dialogs().fileDialogs().empty());
  EXPECT_FALSE(open->isDown());

  // The answer is set up before the click because the command runs, and asks for a file, while the
  // click is still being handled.
  f.dialogs().CancelFile();
  QTest::mouseClick(open, Qt::LeftButton, {}, inside);
  ASSERT_EQ(f.dialogs().fileDialogs().size(), 1u);
  EXPECT_EQ(f.dialogs().fileDialogs()[0].request.title, "Open Repository");
  EXPECT_FALSE(open->isDown()) << "momentary: up again after the command";
  // A cancelled command must also leave the wait count where it began, at zero.
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST(MainFrame, StatusHelpersDrawOnTheFrame) {
  FrameFixture f;
  MainFrame& frame = f.frame();
  // The glbl_ helpers are given no frame; the checks below mean something only if the global
  // points to this one.
  ASSERT_EQ(g_MainForm, &frame);
  // Zero per cent already counts as progress: the gauge appears, the caption reads "0%" and the
  // start-up text leaves the info label.
  glbl_ShowProgress(0);
  EXPECT_TRUE(frame.gauge()->isVisible());
  EXPECT_EQ(frame.gauge()->value(), 0);
  EXPECT_EQ(frame.progressLabel()->text().toStdString(), "0%");
  EXPECT_EQ(frame.infoLabel()->text().toStdString(), "");
  glbl_ShowProgress(75);
  EXPECT_EQ(frame.gauge()->value(), 75);
  EXPECT_EQ(frame.progressLabel()->text().toStdString(), "75%");
  // Status text ends the progress display, so the gauge is hidden and its caption emptied without
  // a separate call.
  glbl_ShowStatusText("Ready");
  EXPECT_FALSE(frame.gauge()->isVisible());
  EXPECT_EQ(frame.progressLabel()->text().toStdString(), "");
  EXPECT_EQ(frame.infoLabel()->text().toStdString(), "Ready");
}

// Plain child windows stand in for list windows: the arrangement ignores kinds.
std::vector<QMdiSubWindow*> AddChildren(MainFrame& frame, int count) {
  std::vector<QMdiSubWindow*> children;
  for (int i = 0; i < count; ++i) {
    // The area wraps the plain widget in a sub-window and owns both, so the tests keep bare
    // pointers and delete nothing.
    QMdiSubWindow* w = frame.mdiArea()->addSubWindow(new QWidget);
    // The starting size differs from a tiled one, so the width and height checks pass only if the
    // tiling command really resized the windows.
    w->resize(200, 150);
    w->show();
    children.push_back(w);
  }
  return children;
}

TEST(MainFrame, TilesChildrenAboveAndBesideEachOther) {
  FrameFixture f;
  MainFrame& frame = f.frame();
  auto children = AddChildren(frame, 3);
  const QRect area = frame.mdiArea()->viewport()->rect();

  frame.menuItem("mnuTileHorizontal")->trigger();
  for (QMdiSubWindow* w : children) EXPECT_EQ(w->width(), area.width());
  EXPECT_LT(children[0]->y(), children[1]->y());
  EXPECT_LT(children[1]->y(), children[2]->y());
  // The last window has to reach the edge even when the height does not divide by three: in an
  // area 400 high, three rows of 133 would stop at 399, so the remainder must be handed out.
  EXPECT_EQ(children[2]->geometry().bottom(), area.bottom());

  frame.menuItem("mnuTileVertical")->trigger();
  for (QMdiSubWindow* w : children) EXPECT_EQ(w->height(), area.height());
  EXPECT_LT(children[0]->x(), children[1]->x());
  EXPECT_EQ(children[2]->geometry().right(), area.right());
}

TEST(MainFrame, ArrangeIconsLinesUpMinimisedChildrenAtTheBottom) {
  FrameFixture f;
  MainFrame& frame = f.frame();
  auto children = AddChildren(frame, 3);
  children[0]->showMinimized();
  children[2]->showMinimized();
  // The icons are placed against their creation order, children[2] at x = 50 and children[0] at x
  // = 300. The result therefore shows that they are lined up by creation, not by where they stood.
  children[0]->move(300, 10);
  children[2]->move(50, 50);
  frame.menuItem("mnuArrange")->trigger();
  const QRect area = frame.mdiArea()->viewport()->rect();
  EXPECT_EQ(children[0]->geometry().bottom(), area.bottom());
  EXPECT_EQ(children[2]->geometry().bottom(), area.bottom());
  EXPECT_EQ(children[0]->x(), 0);
  // The second icon follows the first directly; children[1], which is not minimised, takes up no
  // place in the row.
  EXPECT_EQ(children[2]->x(), children[0]->width());
  EXPECT_FALSE(children[1]->isMinimized());
}

TEST(MainFrame, AboutBoxShowsNameAndVersion) {
  FrameFixture f;
  // The About box is modal, so trigger() does not return until it is closed. The timer is set
  // beforehand and fires inside the box's own event loop, where the checks can run.
  QTimer::singleShot(0, [] {
    QWidget* about = QApplication::activeModalWidget();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle().toStdString(), "About Kestrel data mapper");
    EXPECT_EQ(about->findChild<QLabel*>("Label1")->text().toStdString(),
              "Omnibridge Kestrel data mapper");
    EXPECT_EQ(about->findChild<QLabel*>("Label2")->text().toStdString(), "Version 2.1.1");
    // This key press is what lets the trigger() call below return; without it the test would wait
    // for ever.
    QTest::keyClick(about, Qt::Key_Return);  // the default button closes it
  });
  f.frame().menuItem("mnuAbout")->trigger();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

namespace {

// Records what the help commands asked for.
class RecordingHelp : public help::HelpEngine {
 public:
  bool ShowContents(const std::string& file) override { return Log("contents " + file); }
  bool ShowContext(const std::string& file, long context) override {
    return Log("context " + std::to_string(context) + " " + file);
  }
  // The quotes make an empty search key visible in the log, as in "search '' " followed by the
  // file.
  bool ShowSearch(const std::string& file, const std::string& key) override {
    return Log("search '" + key + "' " + file);
  }
  void ShowHelpOnHelp() override { Log("help on help"); }
  std::vector<std::string> calls;

 private:
  // Every request becomes one string in a single list, so one comparison checks calls, arguments
  // and order together. The constant true tells the caller that help was shown.
  bool Log(const std::string& call) {
    calls.push_back(call);
    return true;
  }
};

TEST(MainFrameHelp, CommandsAndF1OpenTheHelpFileBesideTheProgram) {
  FrameFixture f;
  RecordingHelp recorder;
  // The engine is a global pointer to a local object, so it has to be reset before this test ends;
  // the recorder is destroyed before the fixture, which was declared earlier.
  help::SetHelpEngine(&recorder);
  MainFrame& frame = f.frame();
  const std::string file = f.programDir() + "/VODED.AVI";
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));  // F1 belongs to the active window

  frame.menuItem("mnuHelpContents")->trigger();
  frame.menuItem("mnuHelpSearch")->trigger();
  frame.menuItem("mnuHelpHow")->trigger();
  QTest::mouseClick(frame.toolbarButton(14), Qt::LeftButton);
  QTest::keyClick(&frame, Qt::Key_F1);  // no list window: the contents
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"contents " + file, "search '' " + file,
                                                      "help on help", "contents " + file,
                                                      "contents " + file}));

  // F1 in a Data Catalogs window opens its own topic.
  const std::string path = f.dataPath("help.mdb");
  // The repository file must exist and be chosen as the dialog's answer before OpenRepository asks
  // for it.
  shelltest::WriteRepository(path);
  f.dialogs().ChooseFile(path);
  frame.OpenRepository();
  // Dropping the five earlier calls leaves only what the next key press causes.
  recorder.calls.clear();
  // The key goes to the list window, not the frame. Exactly one call is expected, so the frame
  // must not open the contents as well.
  QTest::keyClick(frame.mdiArea()->activeSubWindow(), Qt::Key_F1);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"context 1018 " + file}));
  help::SetHelpEngine(nullptr);
}

TEST(MainFrameStartUp, RepositoryFolderIsTheStartFolderPlusDmdata) {
  FrameFixture f;
  EXPECT_EQ(g_DataDir, f.dataPath("DMDATA"));
  // Taking the parent of the DMDATA path gives the start folder itself, which is what g_AppDir
  // must hold.
  EXPECT_EQ(g_AppDir, fs::path(f.dataPath("DMDATA")).parent_path().string());
  // The folder does not exist; the Open dialog is asked to start there anyway.
  f.dialogs().CancelFile();
  f.frame().OpenRepository();
  ASSERT_EQ(f.dialogs().fileDialogs().size(), 1u);
  EXPECT_EQ(f.dialogs().fileDialogs()[0].request.initialDir, f.dataPath("DMDATA"));
  EXPECT_EQ(f.dialogs().fileDialogs()[0].request.filter, "Databases (*.mdb);;All Files (*)");
}

}  // namespace
