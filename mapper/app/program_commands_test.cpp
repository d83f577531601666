// The frame's Create command and the list windows' double clicks reach the
// editors' dispatcher once the program's commands are installed.
#include "mapper/app/program_commands.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/editors/row_commands.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/import_command_hooks.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/row_command_hooks.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/toolbar_button.h"
#include "platform/grid/grid_view.h"

namespace {

using editors::EditorId;

// Copies the request's values while the opener runs, since the grid row can move afterwards. A
// gridRow of -1 means the request had no grid.
struct Opened {
  EditorId editor;
  std::string caption;
  int windowIndex;
  int gridRow;  // Row of the list grid when the editor opened (0: create)
};

// Drives the installed commands through a real main frame with scripted dialogs. Openers that only
// record add to opened_, which the tests read in order.
class ProgramCommands : public testing::Test {
 protected:
  void SetUp() override {
    InstallProgramCommands();
    // Every editor is recorded instead of shown.
    for (EditorId id : {EditorId::DataCatalog, EditorId::Owner, EditorId::TableHSK, EditorId::ColumnHSK,
                        EditorId::Index}) {
      // The opener captures this and is kept outside the fixture, so TearDown has to remove it
      // before the fixture is gone.
      editors::SetEditorOpener(id, [this](const editors::EditorRequest& r) {
        opened_.push_back({r.choice.editor, r.caption, r.windowIndex, r.grid ? r.grid->Row() : -1});
        glbl_EndWait();  // as an editor's load step does
      });
    }
    const std::string path = f_.dataPath("payroll.mdb");
    shelltest::WriteListsRepository(path);
    // The answer is queued before the menu item is triggered, because the dialog asks for it
    // during the trigger.
    f_.dialogs().ChooseFile(path);
    frame_.menuItem("mnuOpenDatabase")->trigger();
    QApplication::processEvents();
  }

  void TearDown() override {
    for (EditorId id : {EditorId::DataCatalog, EditorId::Owner, EditorId::TableHSK, EditorId::ColumnHSK,
                        EditorId::Index})
      editors::SetEditorOpener(id, nullptr);
    // The hooks are global as well; empty ones keep this test's commands from reaching the next
    // test.
    SetRowCommandHooks({});
    SetImportCommandHooks({});
  }

  // Gives null when no subwindow is active or the active one is not a list window.
  ListWindowBase* Active() { return dynamic_cast<ListWindowBase*>(frame_.mdiArea()->activeSubWindow()); }

  // Sets the row on whichever list is active at that moment, so the parent list must be in front
  // before the call. It returns the list that is active afterwards, normally the one just opened.
  ListWindowBase* Open(const char* item, int row) {
    Active()->Grid()->SetRow(row);
    frame_.menuItem(item)->trigger();
    QApplication::processEvents();
    return Active();
  }

  // The user double-clicks the row-number cell of a row.
  void DoubleClickRowNumber(ListWindowBase* w, int row) {
    QHeaderView* numbers = w->gridView()->verticalHeader();
    // Header sections count from 0 and grid rows from 1, so row 2 is section 1.
    emit numbers->sectionDoubleClicked(row - 1);
    QApplication::processEvents();
  }

  shelltest::FrameFixture f_;
  // Must stay below f_, since members are initialized in order of declaration and this one comes
  // from f_.
  MainFrame& frame_ = f_.frame();
  std::vector<Opened> opened_;
};

TEST_F(ProgramCommands, CreateAndRowNumberDoubleClicksOpenTheEditorOfTheList) {
  ListWindowBase* catalogs = Active();
  ASSERT_NE(catalogs, nullptr);
  const int catalogsSlot = glbl_WindowIndex(catalogs);

  frame_.toolbarButton(6)->click();  // Create, as mnuInsertRow
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].editor, EditorId::DataCatalog);
  EXPECT_EQ(opened_[0].windowIndex, catalogsSlot);
  // Create works on no existing row, so the grid stands at 0; the double click below has to move
  // it to the clicked row.
  EXPECT_EQ(opened_[0].gridRow, 0);

  DoubleClickRowNumber(catalogs, 2);
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[1].editor, EditorId::DataCatalog);
  EXPECT_EQ(opened_[1].gridRow, 2);
  // Each wait that was begun must have been ended, or the busy cursor would stay on.
  EXPECT_EQ(g_WaitDepth, 0);

  ListWindowBase* tables = Open("mnuTables", 1);
  DoubleClickRowNumber(tables, 2);
  ASSERT_EQ(opened_.size(), 3u);
  EXPECT_EQ(opened_[2].editor, EditorId::TableHSK);
  EXPECT_EQ(opened_[2].caption, res::LoadResString(2192));
  EXPECT_EQ(opened_[2].windowIndex, glbl_WindowIndex(tables));

  ListWindowBase* columns = Open("mnuColumns", 2);
  DoubleClickRowNumber(columns, 3);
  ASSERT_EQ(opened_.size(), 4u);
  EXPECT_EQ(opened_[3].editor, EditorId::ColumnHSK);
  EXPECT_EQ(opened_[3].gridRow, 3);

  // The column list is in front now, but the index list is opened from a row of the table list, so
  // that one is brought forward first.
  tables->BringForward();
  QApplication::processEvents();
  ListWindowBase* indexes = Open("mnuIndexes", 2);
  DoubleClickRowNumber(indexes, 1);
  ASSERT_EQ(opened_.size(), 5u);
  EXPECT_EQ(opened_[4].editor, EditorId::Index);

  // Owners are opened from a catalog row, so the catalog list has to be active again.
  catalogs->BringForward();
  QApplication::processEvents();
  ListWindowBase* owners = Open("mnuOwners", 1);
  DoubleClickRowNumber(owners, 2);
  ASSERT_EQ(opened_.size(), 6u);
  EXPECT_EQ(opened_[5].editor, EditorId::Owner);
  EXPECT_EQ(opened_[5].gridRow, 2);

  // A double click on a data cell opens nothing.
  const QModelIndex cell = owners->gridView()->model()->index(0, 0);
  emit owners->gridView()->doubleClicked(cell);
  // The count stays at the six editors opened so far.
  EXPECT_EQ(opened_.size(), 6u);
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(ProgramCommands, DeleteAsksToDeleteTheSelectedRow) {
  ListWindowBase* catalogs = Active();
  ASSERT_NE(catalogs, nullptr);
  catalogs->Grid()->SetRow(2);
  // Answering No lets the test check the question's text, while the unchanged count of 2 rows
  // shows that nothing was deleted.
  f_.dialogs().AnswerBox(dlg::Answer::No);
  frame_.toolbarButton(7)->click();
  ASSERT_EQ(f_.dialogs().boxes().size(), 1u);
  EXPECT_EQ(f_.dialogs().boxes()[0].text, "(W0005) Are you sure you want to delete the Data Catalog 'Sales'?");
  EXPECT_EQ(catalogs->Grid()->MaxRows(), 2);
}

TEST_F(ProgramCommands, TheImportCommandsAskForTheirFiles) {
  ListWindowBase* tables = Open("mnuTables", 1);
  ASSERT_NE(tables, nullptr);
  // Queues one cancel for each of the two commands, so both dialogs open and no file is read.
  f_.dialogs().CancelFile().CancelFile();
  frame_.menuItem("mnuImport")->trigger();
  frame_.menuItem("mnuDBD")->trigger();
  const auto& dialogs = f_.dialogs().fileDialogs();
  ASSERT_GE(dialogs.size(), 2u);
  // Counts from the end, because the list may also hold the dialog that SetUp used to open the
  // database.
  EXPECT_EQ(dialogs[dialogs.size() - 2].request.title, "Import File");
  EXPECT_EQ(dialogs.back().request.title, "Load DBD File");
}

}  // namespace
