#pragma once
// The frame of the command tests: the lists repository open, the import
// commands installed, the parser library of the build's program folder, and
// the windows a user opens from the menus.
#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/import/import_command.h"
#include "mapper/import/import_test_files.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/data_catalogs_window.h"
#include "mapper/shell/import_command_hooks.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/tables_window.h"

namespace importtest {

using shelltest::WindowsOf;

class CommandsTest : public testing::Test {
 protected:
  CommandsTest() {
    InstallImportCommands();
    const std::string path = f_.dataPath("payroll.mdb");
    shelltest::WriteListsRepository(path);
    dialogs_.ChooseFile(path);
    frame_.menuItem("mnuOpenDatabase")->trigger();
    QApplication::processEvents();
  }
  ~CommandsTest() override { SetImportCommandHooks({}); }

  void Activate(ListWindowBase* w) {
    w->BringForward();
    QApplication::processEvents();
    ASSERT_EQ(g_ActiveWindow, glbl_WindowIndex(w));
  }

  DataCatalogsWindow* Catalogs() { return WindowsOf<DataCatalogsWindow>(frame_).at(0); }

  // The tables of Payroll: DEPT (11) on row 1, EMPLOYEE (10) on row 2.
  TablesWindow* ListTables() {
    Activate(Catalogs());
    Catalogs()->Grid()->SetRow(1);
    frame_.menuItem("mnuTables")->trigger();
    QApplication::processEvents();
    return dynamic_cast<TablesWindow*>(frame_.mdiArea()->activeSubWindow());
  }

  ColumnsWindow* ListColumns(TablesWindow* tables, int row) {
    Activate(tables);
    tables->Grid()->SetRow(row);
    frame_.menuItem("mnuColumns")->trigger();
    QApplication::processEvents();
    return dynamic_cast<ColumnsWindow*>(frame_.mdiArea()->activeSubWindow());
  }

  // Every box and file dialog so far showed with the default pointer.
  void ExpectDefaultPointerThroughout() {
    for (const dlg::ShownBox& box : dialogs_.boxes()) EXPECT_FALSE(box.busyCursorShown) << box.text;
    for (const dlg::ShownFileDialog& d : dialogs_.fileDialogs())
      EXPECT_FALSE(d.busyCursorShown) << d.request.title;
    EXPECT_EQ(g_WaitDepth, 0);
    EXPECT_FALSE(dialogs_.busyCursorShown());
  }

  std::vector<std::string> BoxTexts(std::size_t from = 0) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < dialogs_.boxes().size(); ++i) out.push_back(dialogs_.boxes()[i].text);
    return out;
  }

  TempFiles files_;
  shelltest::FrameFixture f_;
  MainFrame& frame_ = f_.frame();
  dlg::ScriptedDialogs& dialogs_ = f_.dialogs();
};

}  // namespace importtest
