// The frame's list-dependent menu items and tool-bar buttons follow the active
// list window: its kind, whether its grid has rows, and the catalog type.
#include "mapper/shell/menu_update.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <string>

#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/toolbar_button.h"

namespace {

// The items in the order of the state strings below, with their buttons (0: none).
struct Item {
  const char* name;
  int button;
};
constexpr Item kItems[] = {
    {"mnuCloseDatabase", 2}, {"mnuGenerateUSE", 4}, {"mnuImport", 3},  {"mnuInsertRow", 6},
    {"mnuDeleteRow", 7},     {"mnuCreateRepeatingGroup", 0},           {"mnuMoveUp", 8},
    {"mnuMoveDown", 9},      {"mnuTables", 11},     {"mnuIndexes", 12}, {"mnuColumns", 13},
    {"mnuOwners", 10},
};

class MenuState : public testing::Test {
 protected:
  void SetUp() override {
    const std::string path = f_.dataPath("payroll.mdb");
    shelltest::WriteListsRepository(path);
    f_.dialogs().ChooseFile(path);
    frame_.menuItem("mnuOpenDatabase")->trigger();
    QApplication::processEvents();
  }

  ListWindowBase* Active() { return dynamic_cast<ListWindowBase*>(frame_.mdiArea()->activeSubWindow()); }

  // Runs a menu command on the active window with its grid on a row.
  ListWindowBase* Open(const char* item, int row) {
    Active()->Grid()->SetRow(row);
    frame_.menuItem(item)->trigger();
    QApplication::processEvents();
    return Active();
  }

  void Activate(ListWindowBase* w) {
    w->BringForward();
    QApplication::processEvents();
  }

  // "E" or "D" per item of kItems; every button agrees with its item.
  std::string States() {
    std::string out;
    for (const Item& item : kItems) {
      const bool enabled = frame_.menuItem(item.name)->isEnabled();
      out += enabled ? 'E' : 'D';
      if (item.button != 0)
        EXPECT_EQ(frame_.toolbarButton(item.button)->isEnabled(), enabled) << item.name;
    }
    return out;
  }

  // The state once the active window's grid has lost its rows (as after a
  // delete), set by the call the row-changing commands make.
  std::string StatesWithoutRows() {
    Active()->Grid()->SetMaxRows(0);
    glbl_UpdateMenusForWindow(g_ListWindowInfo[g_ActiveWindow].Kind);
    return States();
  }

  shelltest::FrameFixture f_;
  MainFrame& frame_ = f_.frame();
};

//                                 Close Gen Imp Cre Del Arr Up Dn Tab Idx Col Own
constexpr char kCatalogs[]        = "EEDEEDDDEDDE";
constexpr char kCatalogsEmpty[]   = "EDDEDDDDDDDE";
constexpr char kTables[]          = "DDEEEDDDDEEE";
constexpr char kTablesEmpty[]     = "DDDEDDDDDDDE";
constexpr char kColumns[]         = "DDEEEEEEDDDD";
constexpr char kColumnsEmpty[]    = "DDEEDDEEDDDD";
constexpr char kOneRowCommands[]  = "DDDEEDDDDDDD";  // Owners, Indexes
constexpr char kOneRowEmpty[]     = "DDDEDDDDDDDD";

TEST_F(MenuState, FollowsEachKindOfActiveWindowWithAndWithoutRows) {
  ListWindowBase* catalogs = Active();
  ASSERT_NE(catalogs, nullptr);
  EXPECT_EQ(States(), kCatalogs);
  EXPECT_EQ(frame_.menuItem("mnuInsertRow")->text().toStdString(), "Create a new Data Catalog...");
  EXPECT_EQ(frame_.menuItem("mnuDeleteRow")->text().toStdString(), "Delete the selected Data Catalog");

  ListWindowBase* tables = Open("mnuTables", 1);
  EXPECT_EQ(States(), kTables);
  EXPECT_EQ(frame_.menuItem("mnuInsertRow")->text().toStdString(), "Create a new Table...");
  EXPECT_EQ(frame_.menuItem("mnuDeleteRow")->text().toStdString(), "Delete the selected Table");

  ListWindowBase* columns = Open("mnuColumns", 2);
  EXPECT_EQ(States(), kColumns);
  EXPECT_EQ(frame_.menuItem("mnuDeleteRow")->text().toStdString(), "Delete the selected Column");

  Activate(tables);
  ListWindowBase* indexes = Open("mnuIndexes", 2);
  EXPECT_EQ(States(), kOneRowCommands);
  EXPECT_EQ(frame_.menuItem("mnuInsertRow")->text().toStdString(), "Create a new Index...");

  Activate(catalogs);
  ListWindowBase* owners = Open("mnuOwners", 1);
  EXPECT_EQ(States(), kOneRowCommands);
  EXPECT_EQ(frame_.menuItem("mnuInsertRow")->text().toStdString(), "Create a new Owner...");

  EXPECT_EQ(StatesWithoutRows(), kOneRowEmpty);
  Activate(indexes);
  EXPECT_EQ(StatesWithoutRows(), kOneRowEmpty);
  Activate(columns);
  EXPECT_EQ(StatesWithoutRows(), kColumnsEmpty);
  Activate(tables);
  EXPECT_EQ(StatesWithoutRows(), kTablesEmpty);
  Activate(catalogs);
  EXPECT_EQ(StatesWithoutRows(), kCatalogsEmpty);

  // Closing the Data Catalogs window leaves no list window.
  frame_.menuItem("mnuCloseDatabase")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(States(), "DDDDDDDDDDDD");
  EXPECT_EQ(frame_.menuItem("mnuInsertRow")->text().toStdString(), "Create a new ...");
  EXPECT_EQ(frame_.menuItem("mnuDeleteRow")->text().toStdString(), "Delete the selected ");
  EXPECT_EQ(frame_.infoLabel()->text().toStdString(), "Press F1 at any time for Help");
}

TEST_F(MenuState, ListIndexesOnlyForTheCatalogTypesWithIndexes) {
  Open("mnuTables", 2);  // Sales, a Model 204 catalog
  EXPECT_FALSE(frame_.menuItem("mnuIndexes")->isEnabled());
  EXPECT_TRUE(frame_.menuItem("mnuColumns")->isEnabled());
  EXPECT_FALSE(frame_.toolbarButton(12)->isEnabled());
}

}  // namespace
