// The plain helpers of the shell: busy cursor, status bar, start-up folders,
// and window arrangement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/startup_folders.h"
#include "mapper/shell/status_display.h"
#include "mapper/shell/window_arrange.h"
#include "mapper/menustate/menu_state.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

TEST(BusyCursor, NestsAndNeverGoesBelowZero) {
  dlg::ScriptedDialogs dialogs;
  dlg::ScopedDialogService scope(dialogs);
  // The depth is a global that outlives a test, so the counts below need a known start.
  g_WaitDepth = 0;

  glbl_BeginWait();
  glbl_BeginWait();
  EXPECT_EQ(g_WaitDepth, 2);
  glbl_EndWait();
  EXPECT_TRUE(dialogs.busyCursorShown()) << "an outer operation is still running";
  glbl_EndWait();
  EXPECT_FALSE(dialogs.busyCursorShown());

  // One end too many: the default pointer, depth 0, and the next begin shows
  // the hourglass again.
  glbl_EndWait();
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_FALSE(dialogs.busyCursorShown());
  glbl_BeginWait();
  EXPECT_EQ(g_WaitDepth, 1);
  EXPECT_TRUE(dialogs.busyCursorShown());
  glbl_EndWait();
}

// The status bar as the helpers leave it.
class FakeStatus : public StatusDisplay {
 public:
  void SetGaugeVisible(bool visible) override { gaugeVisible = visible; }
  void SetGaugeValue(int percent) override { gauge = percent; }
  void SetProgressCaption(const std::string& text) override { progress = text; }
  void ShowInfoText(const std::string& text) override { info = text; }
  void ApplyMenuState(const MenuState&) override {}

  bool gaugeVisible = false;
  // Neither -1 nor "unset" is a value these tests expect from the helpers, so a check on them
  // passes only after a real call.
  int gauge = -1;
  std::string progress = "unset", info = "unset";
};

class StatusHelpers : public testing::Test {
 protected:
  // The helpers reach the status bar through this global; TearDown clears it before status_ is
  // destroyed, so no later test meets a dangling pointer.
  void SetUp() override { g_MainForm = &status_; }
  void TearDown() override { g_MainForm = nullptr; }
  FakeStatus status_;
  dlg::ScriptedDialogs dialogs_;
  // Declared after dialogs_ and so destroyed before it: the scope ends while the dialogs it refers
  // to still exist.
  dlg::ScopedDialogService scope_{dialogs_};
};

TEST_F(StatusHelpers, ProgressAtZeroClearsTheTextAndShowsTheGauge) {
  glbl_ShowStatusText("Loading");
  // A value of 0 marks the start of an operation: it shows the gauge and wipes "Loading", while
  // later values only move the gauge and its caption.
  glbl_ShowProgress(0);
  EXPECT_TRUE(status_.gaugeVisible);
  EXPECT_EQ(status_.gauge, 0);
  EXPECT_EQ(status_.progress, "0%");
  EXPECT_EQ(status_.info, "");
  // One call in total after a status text and a progress step, so only one of the two let events
  // run.
  EXPECT_EQ(dialogs_.processEventsCalls(), 1);

  glbl_ShowProgress(57);
  EXPECT_EQ(status_.gauge, 57);
  EXPECT_EQ(status_.progress, "57%");
  EXPECT_TRUE(status_.gaugeVisible);

  // A status text also ends the progress display: the gauge is hidden and "57%" is emptied.
  glbl_ShowStatusText("Done");
  EXPECT_FALSE(status_.gaugeVisible);
  EXPECT_EQ(status_.progress, "");
  EXPECT_EQ(status_.info, "Done");
}

TEST_F(StatusHelpers, ProgressAboveZeroKeepsTheText) {
  glbl_ShowStatusText("Reading DBD");
  // No step at 0 came first, so the text stays and the gauge remains hidden even though a
  // percentage arrives.
  glbl_ShowProgress(30);
  EXPECT_EQ(status_.info, "Reading DBD");
  EXPECT_FALSE(status_.gaugeVisible) << "only a start at 0 shows the gauge";
}

TEST(StatusHelpersBeforeTheFrame, DoNothing) {
  g_MainForm = nullptr;
  glbl_ShowStatusText("x");  // must not crash
  glbl_ShowProgress(10);
}

TEST(StartupFolders, RepositoryFolderFollowsTheStartFolderAndHelpTheProgram) {
  // The data folder is the start folder plus the given suffix, whose backslash comes out as a
  // forward slash; the help file is joined to the program folder instead.
  const StartupFolders f =
      ComputeStartupFolders("/home/ann/work", "/opt/qmrdm", "\\DMDATA", "VODED.AVI", false);
  EXPECT_FALSE(f.developmentFolder);
  EXPECT_EQ(f.appDir, "/home/ann/work");
  EXPECT_EQ(f.dataDir, "/home/ann/work/DMDATA");
  EXPECT_EQ(f.helpFile, "/opt/qmrdm/VODED.AVI");

  // An empty help name must give an empty path, not the bare program folder.
  EXPECT_EQ(ComputeStartupFolders("/w", "/p", "\\DMDATA", "", false).helpFile, "");
}

TEST(StartupFolders, DevelopmentFolderInAnyLetterCase) {
  struct Case {
    const char* folder;
    bool full;
    const char* help;
  } cases[] = {
      {"C:\\DOZEVEV\\WIN32", false, "C:\\DOZEVEV\\HELP\\QMR\\VODED.AVI"},
      {"c:\\dozevev\\win32", false, "C:\\DOZEVEV\\HELP\\QMR\\VODED.AVI"},
      {"C:\\Dozevev\\Win32", true, "C:\\DOZEVEV\\HELP\\HC\\VODED.AVI"},
  };
  for (const Case& c : cases) {
    // The results keep one fixed spelling whatever the case of the input, and "/p" and "\\DMDATA"
    // play no part in them; the full flag picks HELP\HC over HELP\QMR.
    const StartupFolders f = ComputeStartupFolders(c.folder, "/p", "\\DMDATA", "VODED.AVI", c.full);
    EXPECT_TRUE(f.developmentFolder) << c.folder;
    EXPECT_EQ(f.appDir, "C:\\DOZEVEV\\DATABASE");
    EXPECT_EQ(f.dataDir, "C:\\DOZEVEV\\DATABASE");
    EXPECT_EQ(f.helpFile, c.help);
  }
  // The whole path has to match apart from letter case: a trailing backslash or forward slashes
  // make it an ordinary folder.
  EXPECT_FALSE(IsDevelopmentFolder("C:\\DOZEVEV\\WIN32\\"));
  EXPECT_FALSE(IsDevelopmentFolder("/C:/DOZEVEV/WIN32"));
}

TEST(WindowArrange, TilesCoverTheAreaExactly) {
  const ArrangeRect area{0, 0, 800, 601};
  const auto rows = TileRects(3, area, TileDirection::Horizontal);
  ASSERT_EQ(rows.size(), 3u);
  // 601 / 3 is 200 with 1 left over; the last tile takes the remainder, so the heights 200 + 200 +
  // 201 leave no gap at the bottom.
  EXPECT_EQ(rows[0], (ArrangeRect{0, 0, 800, 200}));
  EXPECT_EQ(rows[1], (ArrangeRect{0, 200, 800, 200}));
  EXPECT_EQ(rows[2], (ArrangeRect{0, 400, 800, 201}));

  const auto columns = TileRects(2, {10, 20, 301, 100}, TileDirection::Vertical);
  ASSERT_EQ(columns.size(), 2u);
  // The area's own origin counts: 301 / 2 is 150, so the second column starts at 10 + 150 = 160
  // and is 151 wide.
  EXPECT_EQ(columns[0], (ArrangeRect{10, 20, 150, 100}));
  EXPECT_EQ(columns[1], (ArrangeRect{160, 20, 151, 100}));

  EXPECT_TRUE(TileRects(0, area, TileDirection::Vertical).empty());
}

TEST(WindowArrange, IconsFillRowsFromTheBottomLeft) {
  const ArrangeRect area{0, 0, 350, 400};
  const auto icons = IconRects(4, area, 160, 30);  // two fit in a row
  ASSERT_EQ(icons.size(), 4u);
  // Rows are stacked upwards: the first has its top at 400 - 30 = 370, and the third icon opens
  // the next one at 340.
  EXPECT_EQ(icons[0], (ArrangeRect{0, 370, 160, 30}));
  EXPECT_EQ(icons[1], (ArrangeRect{160, 370, 160, 30}));
  EXPECT_EQ(icons[2], (ArrangeRect{0, 340, 160, 30}));
  // Four icons at two per row need two rows, 2 * 30 = 60; without icons no band is kept.
  EXPECT_EQ(IconBandHeight(4, area, 160, 30), 60);
  EXPECT_EQ(IconBandHeight(0, area, 160, 30), 0);
  // An area narrower than one icon still takes one per row.
  EXPECT_EQ(IconRects(2, {0, 0, 50, 100}, 160, 30)[1], (ArrangeRect{0, 40, 160, 30}));
}

}  // namespace
