/*
 * Tests the registry with fake windows that hold a real grid and unregister themselves on closing,
 * so the closing cascade runs as a chain of calls between window and registry. The registry is
 * global state, hence the fixture resets it before each test; slot numbers then follow the order
 * of registration from 1, and the tests rely on that. Most checks read the global arrays directly,
 * besides the functions' results.
 */
#include "mapper/shell/list_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/dialogs/scripted_dialogs.h"
#include "platform/grid/grid_model.h"

namespace {

// A window that unregisters itself when closed, as every list window's unload
// step does, and records what was done to it.
class FakeWindow : public ListWindow {
 public:
  explicit FakeWindow(std::vector<FakeWindow*>* closed = nullptr) : closed_(closed) {}
  // Logs itself before unregistering, and unregistering is what closes the children. The log
  // therefore shows the order in which closings begin, a parent ahead of its children, not the
  // order in which slots are freed.
  void CloseWindow() override {
    ++closes;
    if (closed_ != nullptr) closed_->push_back(this);
    glbl_UnregisterListWindow(this);
  }
  void BringForward() override { ++broughtForward; }
  grid::GridModel* Grid() override { return &grid; }

  int closes = 0;
  int broughtForward = 0;
  grid::GridModel grid;

 private:
  // Not owned; shared by the windows of one test, or null when no log is wanted.
  std::vector<FakeWindow*>* closed_;
};

class ListRegistryTest : public testing::Test {
 protected:
  // Drops the pointers an earlier test left in the arrays; its windows are gone by now.
  void SetUp() override { glbl_ResetListRegistry(); }

  // The fixture owns the window until the test ends, even after it is closed, so a test can still
  // read its counters. The returned pointer stays valid when the vector grows, as just the
  // unique_ptr moves.
  FakeWindow* NewWindow() {
    windows_.push_back(std::make_unique<FakeWindow>(&closed_));
    return windows_.back().get();
  }

  std::vector<std::unique_ptr<FakeWindow>> windows_;
  std::vector<FakeWindow*> closed_;
};

TEST_F(ListRegistryTest, GrowsByFiveAndReusesTheLowestFreeSlot) {
  EXPECT_EQ(glbl_ListWindowSlotCount(), 5);
  std::vector<FakeWindow*> w;
  // Six windows are one more than the first 5 slots hold, which forces a single growth step.
  for (int i = 0; i < 6; ++i) {
    w.push_back(NewWindow());
    glbl_RegisterListWindow(w.back(), nullptr, 0, kKindDataCatalogs, 0, i + 1);
  }
  EXPECT_EQ(glbl_ListWindowSlotCount(), 10);
  EXPECT_EQ(w[5]->Tag(), "6");
  // Ten slots plus the unused element 0.
  EXPECT_EQ(g_ListWindows.size(), 11u);
  EXPECT_EQ(g_ListWindowOpeners.size(), 11u);

  // The vector counts from 0 and the slots from 1, so w[1] sits in slot 2. That leaves a gap below
  // the used slots 3 to 6, which the next registration must fill.
  glbl_UnregisterListWindow(w[1]);
  EXPECT_EQ(g_ListWindowInfo[2].Kind, kKindNone);
  FakeWindow* next = NewWindow();
  glbl_RegisterListWindow(next, w[0], 1, kKindTables, 42, 1);
  EXPECT_EQ(next->Tag(), "2");
  EXPECT_EQ(g_ListWindowOpeners[2], w[0]);
  EXPECT_EQ(g_ListWindowInfo[2].ParentIndex, 1);
  EXPECT_EQ(g_ListWindowInfo[2].ParentKey, 42);
  EXPECT_EQ(glbl_ListWindowSlotCount(), 10);
}

TEST_F(ListRegistryTest, ClosingAWindowClosesWhatWasOpenedFromItChildrenFirst) {
  FakeWindow* catalogs = NewWindow();
  FakeWindow* otherCatalogs = NewWindow();
  FakeWindow* tables = NewWindow();
  FakeWindow* owners = NewWindow();
  FakeWindow* columns = NewWindow();
  glbl_RegisterListWindow(catalogs, nullptr, 0, kKindDataCatalogs, 0, 1);       // 1
  glbl_RegisterListWindow(otherCatalogs, nullptr, 0, kKindDataCatalogs, 0, 2);  // 2
  glbl_RegisterListWindow(tables, catalogs, 1, kKindTables, 7, 1);              // 3
  glbl_RegisterListWindow(owners, catalogs, 1, kKindOwners, 0, 1);              // 4
  glbl_RegisterListWindow(columns, tables, 3, kKindColumns, 9, 1);              // 5
  // The active window is two levels below the one being closed, so the final 0 shows that the
  // cascade clears it and not just the top call.
  g_ActiveWindow = 5;

  catalogs->CloseWindow();

  // The Tables window closes its Columns window before it is freed itself.
  EXPECT_EQ(closed_, (std::vector<FakeWindow*>{catalogs, tables, columns, owners}));
  // Slot 2 is left out: it belongs to the other repository's window, which was not opened from
  // slot 1.
  for (int slot : {1, 3, 4, 5}) EXPECT_EQ(g_ListWindowInfo[slot].Kind, kKindNone) << slot;
  EXPECT_EQ(g_ListWindowInfo[2].Kind, kKindDataCatalogs);
  EXPECT_EQ(otherCatalogs->closes, 0);
  EXPECT_EQ(g_ActiveWindow, 0);
}

TEST_F(ListRegistryTest, UnloadChildWindowsKeepsTheWindowItself) {
  FakeWindow* tables = NewWindow();
  FakeWindow* columns = NewWindow();
  glbl_RegisterListWindow(tables, nullptr, 0, kKindTables, 7, 1);
  glbl_RegisterListWindow(columns, tables, 1, kKindColumns, 9, 1);
  // Called directly rather than through CloseWindow, so slot 1 must keep its kind while its child
  // in slot 2 is freed.
  glbl_UnloadChildWindows(tables);
  EXPECT_EQ(columns->closes, 1);
  EXPECT_EQ(g_ListWindowInfo[1].Kind, kKindTables);
  EXPECT_EQ(g_ListWindowInfo[2].Kind, kKindNone);
}

TEST_F(ListRegistryTest, FindsWindowsByKindRepositoryAndKey) {
  FakeWindow* catalogs1 = NewWindow();
  FakeWindow* catalogs2 = NewWindow();
  FakeWindow* tables = NewWindow();
  glbl_RegisterListWindow(catalogs1, nullptr, 0, kKindDataCatalogs, 0, 1);
  glbl_RegisterListWindow(catalogs2, nullptr, 0, kKindDataCatalogs, 0, 2);
  glbl_RegisterListWindow(tables, catalogs2, 2, kKindTables, 7, 2);

  EXPECT_EQ(glbl_FindListWindow(kKindDataCatalogs, 2, 999), 2);  // the key is ignored for kind 1
  EXPECT_EQ(glbl_FindListWindow(kKindTables, 2, 7), 3);
  EXPECT_EQ(glbl_FindListWindow(kKindTables, 2, 8), 0);
  // Kind and key match slot 3 here; the repository alone rules it out.
  EXPECT_EQ(glbl_FindListWindow(kKindTables, 1, 7), 0);
  EXPECT_EQ(glbl_GetWindowRepository(tables), 2);

  glbl_ActivateCatalogsWindow(2);
  EXPECT_EQ(catalogs2->broughtForward, 1);
  EXPECT_EQ(catalogs1->broughtForward, 0);
  glbl_ActivateCatalogsWindow(3);  // none open: nothing happens
}

TEST_F(ListRegistryTest, WindowsWithoutAValidTagAreNotInTheRegistry) {
  FakeWindow stranger;
  // The empty tag and "1x" fail as numbers; "0", "-1" and "99" parse but lie outside slots 1 to 5.
  for (const char* tag : {"", "0", "99", "1x", "-1"}) {
    stranger.SetTag(tag);
    EXPECT_EQ(glbl_WindowIndex(&stranger), 0) << tag;
    EXPECT_EQ(glbl_GetWindowRepository(&stranger), 0) << tag;
  }
  // A window whose Tag names another window's slot does not free that slot.
  FakeWindow* owner = NewWindow();
  glbl_RegisterListWindow(owner, nullptr, 0, kKindDataCatalogs, 0, 1);
  // Now the Tag is valid and names a used slot, so it is the pointer comparison that has to
  // refuse.
  stranger.SetTag("1");
  glbl_UnregisterListWindow(&stranger);
  EXPECT_EQ(g_ListWindowInfo[1].Kind, kKindDataCatalogs);
}

TEST_F(ListRegistryTest, OpenHiddenMarksOnlyTheNextRegistration) {
  // Set after the fixture's reset, which would clear it.
  g_OpenHidden = -1;
  FakeWindow* twin = NewWindow();
  FakeWindow* shown = NewWindow();
  glbl_RegisterListWindow(twin, nullptr, 0, kKindTables, 1, 1);
  EXPECT_EQ(g_OpenHidden, 0);
  glbl_RegisterListWindow(shown, nullptr, 0, kKindTables, 2, 1);
  EXPECT_EQ(g_ListWindowInfo[1].Hidden, -1);
  EXPECT_EQ(g_ListWindowInfo[2].Hidden, 0);
}

TEST_F(ListRegistryTest, CatalogTypeComesFromTheTablesWindowOrTheCatalogRow) {
  FakeWindow* catalogs = NewWindow();
  FakeWindow* tables = NewWindow();
  FakeWindow* columns = NewWindow();
  FakeWindow* indexes = NewWindow();
  FakeWindow* owners = NewWindow();
  catalogs->grid.SetMaxCols(12);
  catalogs->grid.SetMaxRows(2);
  catalogs->grid.setCell(1, 2, "HSK");
  catalogs->grid.setCell(2, 2, "KSRF");
  // Row 2 is current, so "KSRF" is expected and "HSK" would mean the first row was read. The
  // column is set to 5, away from the type column, so that a moved cursor shows up at the end.
  catalogs->grid.SetRow(2);
  catalogs->grid.SetCol(5);
  tables->grid.SetMaxCols(27);
  tables->grid.setCell(0, 4, "M204");
  glbl_RegisterListWindow(catalogs, nullptr, 0, kKindDataCatalogs, 0, 1);  // 1
  glbl_RegisterListWindow(tables, catalogs, 1, kKindTables, 2, 1);         // 2
  glbl_RegisterListWindow(columns, tables, 2, kKindColumns, 7, 1);         // 3
  glbl_RegisterListWindow(indexes, tables, 2, kKindIndexes, 7, 1);         // 4
  glbl_RegisterListWindow(owners, catalogs, 1, kKindOwners, 0, 1);         // 5

  // Index 3 is answered through its parent in slot 2, index 4 likewise through the Tables window;
  // 0 and 11 lie outside the five slots.
  const std::pair<int, std::string> cases[] = {
      {1, "KSRF"}, {2, "M204"}, {3, "M204"}, {4, "M204"}, {5, "???"}, {0, "???"}, {11, "???"}};
  for (const auto& [index, type] : cases) EXPECT_EQ(glbl_GetCatalogType(index), type) << index;
  // The grids' cursors are left where they were.
  EXPECT_EQ(catalogs->grid.Row(), 2);
  EXPECT_EQ(catalogs->grid.Col(), 5);
}

TEST_F(ListRegistryTest, FocusIndexIsTheSlotHoldingTheGrid) {
  // Takes the place of the real dialogs, so the message box is recorded instead of waiting for a
  // user.
  dlg::ScriptedDialogs dialogs;
  dlg::ScopedDialogService scope(dialogs);
  FakeWindow* catalogs = NewWindow();
  FakeWindow* tables = NewWindow();
  glbl_RegisterListWindow(catalogs, nullptr, 0, kKindDataCatalogs, 0, 1);
  glbl_RegisterListWindow(tables, catalogs, 1, kKindTables, 2, 1);
  // Differs from the slot expected next, so 2 can come just from the search, while the later 1 can
  // come just from the fallback.
  g_ActiveWindow = 1;
  EXPECT_EQ(glbl_GetFocusIndexForGrid(&tables->grid), 2);
  EXPECT_TRUE(dialogs.boxes().empty());

  // A grid of no registered window is reported; the active window is used.
  grid::GridModel stray;
  // Queued before the call that shows the box.
  dialogs.AnswerBox(dlg::Answer::OK);
  EXPECT_EQ(glbl_GetFocusIndexForGrid(&stray), 1);
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, "Internal error locating form window in glbl_GetFocusIndexForGrid");
  EXPECT_EQ(dialogs.boxes()[0].title, "Error!");
  EXPECT_EQ(dialogs.boxes()[0].icon, dlg::Icon::Critical);
}

}  // namespace
