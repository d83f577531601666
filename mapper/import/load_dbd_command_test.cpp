// File, Load HSK DBD for Reference and the reference window: loading,
// replacing and keeping the reference, the messages, the gauge and the
// status text, and the registration the editors read.
#include "mapper/import/load_dbd_command.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "mapper/import/commands_test_fixture.h"
#include "mapper/import/dbd_window.h"
#include "mapper/shell/shell_globals.h"
#include "platform/grid/grid_view.h"

namespace {

using shelltest::WindowsOf;

// ROOT has no PARENT and XDFLD neither START nor BYTES, so the reader's defaults show up in the
// grids: parent 0, start 1 and 0 bytes.
constexpr char kSmallDbd[] =
    "         DBD   NAME=SMALL,ACCESS=HIDAM\r\n"
    "         SEGM  NAME=ROOT,BYTES=10\r\n"
    "         FIELD NAME=(KEY,SEQ,U),START=1,BYTES=4\r\n"
    "         SEGM  NAME=CHILD,PARENT=ROOT,BYTES=6\r\n"
    "         XDFLD NAME=XKEY\r\n";

class LoadDbd : public importtest::CommandsTest {
 protected:
  // Closes the reference windows while frame_, which belongs to the base class, still exists.
  ~LoadDbd() override {
    for (DbdWindow* w : WindowsOf<DbdWindow>(frame_)) w->close();
  }

  // The command on a chosen file, with the boxes it shows answered.
  void RunLoad(const std::string& path, int boxes = 0) {
    // The file and the answers are queued before the trigger, because the command runs through its
    // dialogs within that call.
    dialogs_.ChooseFile(path);
    for (int i = 0; i < boxes; ++i) dialogs_.AnswerBox(dlg::Answer::OK);
    frame_.menuItem("mnuDBD")->trigger();
    QApplication::processEvents();
  }

  std::string Info() const { return frame_.infoLabel()->text().toStdString(); }
  std::string Label(DbdWindow* w, const char* name) const {
    return w->findChild<QLabel*>(QString::fromLatin1(name))->text().toStdString();
  }
};

TEST_F(LoadDbd, LoadsTheReferenceWindowWithTheGaugeAndGivesTheFocusBack) {
  TablesWindow* tables = ListTables();
  const int active = g_ActiveWindow;
  const std::string path = files_.Write("small.dbd", kSmallDbd);
  std::vector<int> gauge;
  // Samples the gauge each time the command lets events run, as it is hidden again by the time the
  // load returns.
  dialogs_.OnProcessEvents([&] {
    if (frame_.gauge()->isVisible()) gauge.push_back(frame_.gauge()->value());
  });
  RunLoad(path);
  // The callback refers to the local gauge list and must not outlive it.
  dialogs_.OnProcessEvents(nullptr);

  const dlg::ShownFileDialog& d = dialogs_.fileDialogs().back();
  EXPECT_EQ(d.request.title, "Load DBD File");
  EXPECT_EQ(d.request.filter, "HSK DBD's (*.dbd);;All Files (*)");
  EXPECT_TRUE(d.request.mustExist);

  const std::vector<DbdWindow*> windows = WindowsOf<DbdWindow>(frame_);
  ASSERT_EQ(windows.size(), 1u);
  DbdWindow* w = windows[0];
  EXPECT_EQ(glbl_LoadedDbd(), w);
  EXPECT_TRUE(g_DbdWindowOpen);
  EXPECT_EQ(w->objectName().toStdString(), "frmOpenDBD");
  EXPECT_EQ(w->windowTitle().toStdString(), "HSK DBD");
  EXPECT_EQ(w->property("helpContext").toLongLong(), 1022);
  EXPECT_EQ(w->DbdFile(), path);
  EXPECT_EQ(Label(w, "lblDBDFile"), path);
  EXPECT_EQ(w->DbdName(), "SMALL");
  EXPECT_EQ(Label(w, "lblDBDName"), "SMALL");
  EXPECT_EQ(Label(w, "Label1"), "DBD Name:");

  const grid::GridModel& segments = w->grdDBD();
  ASSERT_EQ(segments.MaxRows(), 2);
  EXPECT_EQ(segments.cell(0, 1), "Segment Name");
  EXPECT_EQ(segments.cell(0, 2), "Parent Name");
  EXPECT_EQ(segments.ColWidth(1), 20);
  EXPECT_EQ(segments.ColWidth(2), 20);
  EXPECT_FALSE(segments.IsCellEditable(1, 1));
  EXPECT_FALSE(segments.IsCellEditable(2, 2));
  EXPECT_EQ(segments.cell(1, 1), "ROOT");
  EXPECT_EQ(segments.cell(1, 2), "0");
  EXPECT_EQ(segments.cell(2, 1), "CHILD");
  EXPECT_EQ(segments.cell(2, 2), "ROOT");
  EXPECT_EQ(w->grdFlds(1).MaxRows(), 1);
  // NAME=(KEY,SEQ,U) yields its first entry alone as the name.
  EXPECT_EQ(w->grdFlds(1).cell(1, 1), "KEY");
  EXPECT_EQ(w->grdFlds(1).cell(1, 3), "4");
  EXPECT_EQ(w->grdFlds(2).cell(1, 1), "XKEY");
  EXPECT_EQ(w->grdFlds(2).cell(1, 2), "1");
  EXPECT_EQ(w->grdFlds(2).cell(1, 3), "0");
  // The view must show the window's own model, not a copy of it.
  EXPECT_EQ(w->findChild<grid::GridView*>("grdDBD")->gridModel(), &segments);

  // The gauge from 0 to 100; the list window has the focus again and the
  // status text is the load's, not the activation's.
  ASSERT_FALSE(gauge.empty());
  EXPECT_EQ(gauge.front(), 0);
  EXPECT_EQ(gauge.back(), 100);
  EXPECT_FALSE(frame_.gauge()->isVisible());
  EXPECT_EQ(Info(), "DBD load complete");
  EXPECT_EQ(g_ActiveWindow, active);
  EXPECT_EQ(frame_.mdiArea()->activeSubWindow(), tables);
  ExpectDefaultPointerThroughout();
}

TEST_F(LoadDbd, TheSamePathTwiceKeepsTheWindowAnotherSpellingReplacesIt) {
  const std::string path = files_.Write("small.dbd", kSmallDbd);
  RunLoad(path);
  DbdWindow* first = glbl_LoadedDbd();
  ASSERT_NE(first, nullptr);
  // A marker text: the second load of the same path returns before it touches the status text, so
  // the marker must survive.
  frame_.infoLabel()->setText("before");
  RunLoad(path);
  EXPECT_EQ(glbl_LoadedDbd(), first);
  EXPECT_EQ(WindowsOf<DbdWindow>(frame_).size(), 1u);
  EXPECT_EQ(Info(), "before");

  // The same file with /./ in its path; the loader compares the paths as text, so this counts as
  // another file and the window is replaced.
  const std::string respelt = files_.Path(".") + "/small.dbd";
  RunLoad(respelt);
  QApplication::processEvents();
  const std::vector<DbdWindow*> windows = WindowsOf<DbdWindow>(frame_);
  ASSERT_EQ(windows.size(), 1u);
  // The old pointer is compared and not followed, as its window has been closed. The new window
  // was made before that, so the two addresses differ.
  EXPECT_NE(windows[0], first);
  EXPECT_EQ(glbl_LoadedDbd(), windows[0]);
  EXPECT_EQ(windows[0]->DbdFile(), respelt);
  EXPECT_TRUE(g_DbdWindowOpen);
  EXPECT_EQ(Info(), "DBD load complete");
  EXPECT_TRUE(dialogs_.boxes().empty());
}

TEST_F(LoadDbd, AReadFailureKeepsTheReferenceBefore) {
  RunLoad(files_.Write("small.dbd", kSmallDbd));
  DbdWindow* before = glbl_LoadedDbd();
  ASSERT_NE(before, nullptr);
  // Recognised by its first line; its third line cannot be read.
  const std::string broken = files_.Write("broken.dbd", "         DBD   NAME=BROKEN\n         SEGM  NAME=A\n" +
                                                            std::string(100, ' ') + "\n");
  // A line of 100 spaces is the shortest that cannot be read, so the loader fails after its new
  // window is already showing.
  RunLoad(broken, 1);
  QApplication::processEvents();

  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].title, "File Read Error");
  // rfind with position 0 tests that the text begins with this.
  EXPECT_EQ(dialogs_.boxes()[0].text.rfind("(E0002) An error occurred when reading " + broken + ".", 0), 0u);
  EXPECT_EQ(dialogs_.beeps(), 1);
  // The half-made window is gone and the earlier reference stays, because the loader closes the
  // old one only after a complete read.
  EXPECT_EQ(WindowsOf<DbdWindow>(frame_), std::vector<DbdWindow*>{before});
  EXPECT_EQ(glbl_LoadedDbd(), before);
  EXPECT_TRUE(before->isVisible());
  EXPECT_FALSE(frame_.gauge()->isVisible());
  // The loader empties the status text when it gives up, after closing its new window.
  EXPECT_EQ(Info(), "");
  ExpectDefaultPointerThroughout();
}

TEST_F(LoadDbd, WhatIsNoDbdSourceIsRefused) {
  const std::string fifo = files_.Path("pipe.dbd");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string copybook = files_.Write("rec.fd", "       01 REC.\n         05 A PIC X.\n");
  const std::string empty = files_.Write("empty.dbd", "");
  RunLoad(copybook, 1);
  RunLoad(empty, 1);
  // A pipe cannot be read as a file here: telling its kind shows E0002, and the unknown kind then
  // makes the command add E0005.
  RunLoad(fifo, 2);  // E0002 first
  const std::vector<std::string> expected = {"(E0005) DBD file is invalid", "(E0005) DBD file is invalid",
                                             "", "(E0005) DBD file is invalid"};
  ASSERT_EQ(dialogs_.boxes().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The E0002 text is left out here; the title of its box is checked below.
    if (expected[i].empty()) continue;
    EXPECT_EQ(dialogs_.boxes()[i].text, expected[i]);
    EXPECT_EQ(dialogs_.boxes()[i].title, "File error");
    EXPECT_EQ(dialogs_.boxes()[i].icon, dlg::Icon::None);
  }
  EXPECT_EQ(dialogs_.boxes()[2].title, "File Read Error");
  EXPECT_TRUE(WindowsOf<DbdWindow>(frame_).empty());
  EXPECT_EQ(glbl_LoadedDbd(), nullptr);
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
  ExpectDefaultPointerThroughout();

  // A cancelled dialog: nothing at all.
  dialogs_.CancelFile();
  frame_.menuItem("mnuDBD")->trigger();
  // The count is the one from before, so the cancelled run showed no box.
  EXPECT_EQ(dialogs_.boxes().size(), expected.size());
}

TEST_F(LoadDbd, AnEmptyFileThroughTheLoaderIsAnEmptyReference) {
  // The loader does not ask for the file's kind, so an empty file that the command refuses with
  // E0005 is taken here.
  EXPECT_EQ(lcl_LoadDbdFile(files_.Write("empty.dbd", "")), 0);
  DbdWindow* w = glbl_LoadedDbd();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->DbdName(), "");
  EXPECT_EQ(w->grdDBD().MaxRows(), 0);
  EXPECT_EQ(Info(), "DBD load complete");
  // The loader takes no wait itself; the command around it does.
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(LoadDbd, ClosingTheRegisteredWindowEndsTheRegistration) {
  ASSERT_EQ(lcl_LoadDbdFile(files_.Write("small.dbd", kSmallDbd)), 0);
  // QPointer turns null when the window is deleted, which the last check relies on.
  QPointer<DbdWindow> w = glbl_LoadedDbd();
  ASSERT_TRUE(w);
  // An editor that clears the flag for its lifetime hides the reference.
  g_DbdWindowOpen = false;
  EXPECT_EQ(glbl_LoadedDbd(), nullptr);
  g_DbdWindowOpen = true;
  EXPECT_EQ(glbl_LoadedDbd(), w);
  w->close();
  // processEvents does not carry out deferred deletes outside an event loop, so they are sent by
  // hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(g_DbdWindowOpen);
  EXPECT_EQ(glbl_LoadedDbd(), nullptr);
  EXPECT_FALSE(w);
}

TEST_F(LoadDbd, ALibraryThatCannotBeLoadedStopsTheCommand) {
  cobparser::ParserLibrary::SetProgramFolder("/nonexistent-folder");
  RunLoad(files_.Write("small.dbd", kSmallDbd), 1);
  // Restored before the first ASSERT, which could end the test.
  importtest::UseProgramLibrary();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_NE(dialogs_.boxes()[0].text.find("libQMRCOBP.so cannot be loaded"), std::string::npos);
  EXPECT_TRUE(WindowsOf<DbdWindow>(frame_).empty());
  // The command still reaches its glbl_EndWait after the catch, so the failed load leaves no busy
  // pointer behind.
  ExpectDefaultPointerThroughout();
}

TEST_F(LoadDbd, TheCorpusSources) {
  QMR_SKIP_WITHOUT_CORPUS("dbd");
  const auto dbd = [](const char* name) { return (qmrtest::CorpusFolder("dbd") / name).string(); };
  RunLoad(dbd("DBPAUTP0.dbd"));
  DbdWindow* w = glbl_LoadedDbd();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->DbdName(), "DBPAUTP0");
  ASSERT_EQ(w->grdDBD().MaxRows(), 2);
  EXPECT_EQ(w->grdDBD().cell(2, 1), "PAUTDTL1");
  EXPECT_EQ(w->grdDBD().cell(2, 2), "PAUTSUM0");
  EXPECT_EQ(w->grdFlds(2).cell(1, 1), "PAUT9CTS");

  // Each load replaces the reference before it, so PASFLDBD is the one left after the loop.
  for (const char* name : {"PADFLDBD", "PASFLDBD"}) {
    RunLoad(dbd((std::string(name) + ".DBD").c_str()));
    w = glbl_LoadedDbd();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DbdName(), name);
    EXPECT_EQ(w->grdDBD().MaxRows(), 0);
  }
  for (const char* name : {"PSBPAUTB.psb", "PSBPAUTL.psb"}) {
    RunLoad(dbd(name), 1);
  }
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"(E0005) DBD file is invalid", "(E0005) DBD file is invalid"}));
  // Both PSB sources were refused before the loader was called, so the reference is untouched.
  EXPECT_EQ(glbl_LoadedDbd()->DbdName(), "PASFLDBD");
}

}  // namespace
