/*
 * Drives the create, record array and double click commands against five registered fake list
 * windows and checks which editor opens and what state it is handed. Most tests replace the
 * openers with fakes that note the request, the grid's Row and Row2 and the busy cursor, then
 * return at once. A test picks a window, sets the catalog type in the heading of the tables grid,
 * runs the command and reads the notes. Dialog boxes are answered by a script. The last test goes
 * through the real owner editor into a test repository.
 */
#include "mapper/editors/row_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "mapper/edition.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/frm_owner_detail.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/menustate/menu_state.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/status_display.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/grid/grid_model.h"

namespace {

using editors::EditorId;

using editorstest::FakeListWindow;

// Counts the menu refreshes.
class FakeFrame : public StatusDisplay {
 public:
  void SetGaugeVisible(bool) override {}
  void SetGaugeValue(int) override {}
  void SetProgressCaption(const std::string&) override {}
  void ShowInfoText(const std::string&) override {}
  void ApplyMenuState(const MenuState&) override { ++menuRefreshes; }
  int menuRefreshes = 0;
};

// The state at the moment the opener ran. Row and Row2 are copied, since the request only points
// to the grid and later commands change it.
struct Opened {
  EditorId editor;
  std::string caption;
  int row, row2, windowIndex;
  bool busy;
  editors::EditorChoice choice;
};

// The editors that have a dialog, used both to install the fakes and to remove them; None and
// Unsupported are left out because they open none.
constexpr EditorId kAllEditors[] = {
    EditorId::DataCatalog, EditorId::Owner,      EditorId::TableIDMS,  EditorId::TableHSK,  EditorId::TableKSRF,
    EditorId::TableM204,   EditorId::Index,      EditorId::ColumnIDMS, EditorId::ColumnHSK, EditorId::ColumnKSRF,
    EditorId::ColumnM204,  EditorId::ColumnS2K,  EditorId::RecordArray};

class RowCommandsTest : public testing::Test {
 protected:
  // The registry, wait depth and schema flag are global, so each test starts by resetting them.
  // Parents are registered before their children, whose registration needs the parent's slot. Row
  // 2 of 3 is current everywhere, which is why the create tests expect 2 in Row2.
  void SetUp() override {
    editorstest::EnsureApplication();
    glbl_ResetListRegistry();
    g_WaitDepth = 0;
    g_MainForm = &frame_;
    g_SchemaWindowOpen = false;
    catalogs_ = Register(kKindDataCatalogs, 0, lists::kCatalogsGridCols);
    tables_ = Register(kKindTables, catalogs_, lists::kListGridCols);
    columns_ = Register(kKindColumns, tables_, lists::kListGridCols);
    indexes_ = Register(kKindIndexes, tables_, lists::kListGridCols);
    owners_ = Register(kKindOwners, catalogs_, lists::kOwnersGridCols);
    for (int index : {catalogs_, tables_, columns_, indexes_, owners_}) {
      Grid(index).SetMaxRows(3);
      Grid(index).SetRow(2);
    }
    Grid(catalogs_).setCell(2, lists::catalogs_col::kType, "KSRF");
    SetTablesType("HSK");
  }

  void TearDown() override {
    // An empty opener brings the built-in one back. Installed openers outlive the fixture, and the
    // fakes hold its this pointer, so one left behind would write into a destroyed object in a
    // later test.
    for (EditorId id : kAllEditors) editors::SetEditorOpener(id, {});
    g_MainForm = nullptr;
    g_SchemaWindowOpen = false;
    glbl_ResetListRegistry();
  }

  // Parent 0 means a top-level window, registered with a null parent. The slot is looked up
  // afterwards and is what the commands take as window index.
  int Register(int kind, int parent, int cols) {
    windows_.push_back(std::make_unique<FakeListWindow>(cols));
    glbl_RegisterListWindow(windows_.back().get(), parent ? g_ListWindows[parent] : nullptr, parent, kind, 0, 1);
    return glbl_WindowIndex(windows_.back().get());
  }
  grid::GridModel& Grid(int index) { return *g_ListWindows[index]->Grid(); }
  // Row 0 is the heading row. The columns and indexes windows follow this type as well, so one
  // cell steers the editor choice for all three.
  void SetTablesType(const std::string& type) {
    Grid(tables_).setCell(0, lists::tables_col::kHeadingCatalogType, type);
  }

  // Every editor gets a fake opener that records how it was opened; the
  // real editors lower the busy cursor in their load step, so these do too.
  void FakeAllOpeners() {
    for (EditorId id : kAllEditors) {
      editors::SetEditorOpener(id, [this, id](const editors::EditorRequest& r) {
        // Noted before the wait ends below; the other way round, busy would be false for every
        // editor.
        opened_.push_back({id, r.caption, r.grid->Row(), r.grid->Row2(), r.windowIndex, dialogs_.busyCursorShown(),
                           r.choice});
        glbl_EndWait();
      });
    }
  }

  FakeFrame frame_;
  dlg::ScriptedDialogs dialogs_;
  // Declared after dialogs_, so it is destroyed first and the service never refers to a dead
  // script.
  dlg::ScopedDialogService scope_{dialogs_};
  std::vector<std::unique_ptr<FakeListWindow>> windows_;
  std::vector<Opened> opened_;
  int catalogs_ = 0, tables_ = 0, columns_ = 0, indexes_ = 0, owners_ = 0;
};

TEST_F(RowCommandsTest, CreateOpensTheEditorOfTheActiveListWithRowZero) {
  FakeAllOpeners();
  struct Case {
    int* window;
    const char* tablesType;
    EditorId editor;
    const char* caption;
  };
  // Data catalogs and owners are chosen without a type, so HSK has no effect on them. S2K shares
  // the HSK table editor and differs by its caption.
  const Case cases[] = {
      {&catalogs_, "HSK", EditorId::DataCatalog, "Create Data Catalog"},
      {&owners_, "HSK", EditorId::Owner, "Create Owner"},
      {&tables_, "S2K", EditorId::TableHSK, "Create System 2000 Table"},
      {&indexes_, "KSRF", EditorId::Index, "Create KSRF Index"},
      {&columns_, "M204", EditorId::ColumnM204, "Create Model 204 Column"},
  };
  for (const Case& c : cases) {
    opened_.clear();
    SetTablesType(c.tablesType);
    g_ActiveWindow = *c.window;
    Grid(*c.window).SetRow(2);
    const int refreshes = frame_.menuRefreshes;
    mnuInsertRow_Click();
    ASSERT_EQ(opened_.size(), 1u) << c.caption;
    EXPECT_EQ(opened_[0].editor, c.editor);
    EXPECT_EQ(opened_[0].caption, c.caption);
    EXPECT_EQ(opened_[0].row, 0);
    EXPECT_EQ(opened_[0].row2, 2);
    EXPECT_EQ(opened_[0].windowIndex, *c.window);
    // Creating does not raise the busy cursor; only some of the updates do.
    EXPECT_FALSE(opened_[0].busy);
    EXPECT_EQ(frame_.menuRefreshes, refreshes + 1) << "menus follow after the editor closed";
  }
}

TEST_F(RowCommandsTest, CreateWithoutAnEditorForTheType) {
  FakeAllOpeners();
  g_ActiveWindow = tables_;
  SetTablesType("FOCUS");
  // No editor is chosen here, yet the row still moves to Row2 and Row becomes 0. The command
  // returns before the menu refresh, hence the count of 0.
  mnuInsertRow_Click();
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(Grid(tables_).Row(), 0);
  EXPECT_EQ(Grid(tables_).Row2(), 2);
  EXPECT_EQ(frame_.menuRefreshes, 0);

  // No list window: nothing.
  g_ActiveWindow = 0;
  // Slots count from 1, so index 0 gives no grid and the command returns at once.
  mnuInsertRow_Click();
  EXPECT_TRUE(opened_.empty());
}

// Every editor the dispatcher can choose is opened by its built-in opener;
// the two choices that open no dialog have none.
TEST_F(RowCommandsTest, EveryEditorHasItsOpener) {
  // No fakes are installed in this test, so the lookup falls through to the built-in openers.
  for (EditorId editor : {EditorId::DataCatalog, EditorId::Owner, EditorId::TableIDMS, EditorId::TableHSK,
                          EditorId::TableKSRF, EditorId::TableM204, EditorId::Index, EditorId::ColumnIDMS,
                          EditorId::ColumnHSK, EditorId::ColumnKSRF, EditorId::ColumnM204, EditorId::ColumnS2K,
                          EditorId::RecordArray}) {
    EXPECT_TRUE(editors::HasEditorOpener(editor)) << static_cast<int>(editor);
  }
  EXPECT_FALSE(editors::HasEditorOpener(EditorId::None));
  EXPECT_FALSE(editors::HasEditorOpener(EditorId::Unsupported));
}

TEST_F(RowCommandsTest, CreateStopsAtTheColumnLimit) {
  FakeAllOpeners();
  g_ActiveWindow = columns_;
  // The limit itself already refuses: with 32767 rows there is no room for another, while 32766
  // below still leaves one.
  Grid(columns_).SetMaxRows(32767);
  Grid(columns_).SetRow(5);
  dialogs_.AnswerBox(dlg::Answer::OK);
  mnuInsertRow_Click();
  EXPECT_TRUE(opened_.empty());
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, "(W0013) The Maximum Number of Columns for a Table (32767) has been reached");
  EXPECT_EQ(dialogs_.boxes()[0].title, "Table Column Limit Reached");
  EXPECT_EQ(dialogs_.boxes()[0].icon, dlg::Icon::Exclamation);
  // The refusal also leaves Row at 0 and the former row in Row2, as a create without an editor
  // does.
  EXPECT_EQ(Grid(columns_).Row(), 0);
  EXPECT_EQ(Grid(columns_).Row2(), 5);

  Grid(columns_).SetMaxRows(32766);
  // Row is still 0 from the refused attempt, which does not keep the editor from opening.
  mnuInsertRow_Click();
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(RowCommandsTest, ALoadedSchemaCountsInTheFullEditionOnly) {
  FakeAllOpeners();
  g_ActiveWindow = tables_;
  SetTablesType("IDMS");
  g_SchemaWindowOpen = true;
  mnuInsertRow_Click();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].caption, "Create IDMS Table");
  // Compared with the edition constant rather than with true, so the test holds in either edition.
  EXPECT_EQ(opened_[0].choice.recordComboFirst, edition::kFull);
}

TEST_F(RowCommandsTest, CreateRecordArrayPassesTheFirstEnclosedRow) {
  FakeAllOpeners();
  grid::GridModel& columns = Grid(columns_);
  columns.SetMaxRows(10);
  struct Case {
    int selFrom, selTo;  // 0: no block
    int row, row2;
    bool opens;
    int passedRow2;
  };
  // A block wins over the current row: 7 to 3 passes 3, the smaller end, although Row is 5. In the
  // second case Row 4 replaces the old Row2 of 9.
  const Case cases[] = {
      {7, 3, 5, 0, true, 3},   // a block selected upwards
      {0, 0, 4, 9, true, 4},   // the current row
      {0, 0, 0, 6, true, 6},   // Row 0 keeps the earlier Row2
      {0, 0, 0, 0, false, 0},  // nothing to start from
  };
  g_ActiveWindow = columns_;
  for (const Case& c : cases) {
    opened_.clear();
    if (c.selFrom) {
      columns.SetSelection(c.selFrom, c.selTo);
    } else {
      columns.ClearSelection();
    }
    // Set anew for each case, because the command leaves Row at 0 and changes Row2.
    columns.SetRow(c.row);
    columns.SetRow2(c.row2);
    mnuCreateRepeatingGroup_Click();
    ASSERT_EQ(opened_.size(), c.opens ? 1u : 0u) << c.selFrom << " " << c.row;
    if (!c.opens) continue;
    EXPECT_EQ(opened_[0].caption, "Create a Record Array");
    EXPECT_EQ(opened_[0].row, 0);
    EXPECT_EQ(opened_[0].row2, c.passedRow2);
  }

  // Only on a Columns window.
  opened_.clear();
  g_ActiveWindow = tables_;
  // The window kind is tested before the grid is touched.
  mnuCreateRepeatingGroup_Click();
  EXPECT_TRUE(opened_.empty());
}

TEST_F(RowCommandsTest, DoubleClickOpensTheUpdateOnTheRowNumberCellOnly) {
  FakeAllOpeners();
  // Column 1 is not the row-number cell, and row 0 in the next call is the heading; both are
  // ignored.
  glbl_ListRowDblClick(catalogs_, 1, 1);
  glbl_ListRowDblClick(catalogs_, 0, 0);
  EXPECT_TRUE(opened_.empty());

  struct Case {
    int* window;
    const char* tablesType;
    const char* caption;
    bool busy;
  };
  const Case cases[] = {
      {&catalogs_, "HSK", "Update Data Catalog", true},
      {&owners_, "HSK", "Update Owner", true},
      {&tables_, "M204", "Update Model 204 Table", true},
      {&tables_, "IDMS", "Update IDMS Table", true},
      {&columns_, "RB/K NEP", "NEP", true},
      {&indexes_, "HSK", "Update HSK Index", false},  // no busy cursor for the index editor
  };
  for (const Case& c : cases) {
    opened_.clear();
    SetTablesType(c.tablesType);
    // Row 3 is clicked while SetUp left Row at 2, so finding 3 in the opener proves that the click
    // itself sets the row. The Columns row has no marker type and goes to its column editor.
    glbl_ListRowDblClick(*c.window, 0, 3);
    ASSERT_EQ(opened_.size(), 1u) << c.caption;
    EXPECT_EQ(opened_[0].caption, c.caption);
    EXPECT_EQ(opened_[0].row, 3);
    EXPECT_EQ(opened_[0].busy, c.busy) << c.caption;
    // The fake opener has ended the wait by now, as an editor's load step would.
    EXPECT_FALSE(dialogs_.busyCursorShown());
  }
  EXPECT_EQ(frame_.menuRefreshes, 0) << "nothing is refreshed after an update";
}

TEST_F(RowCommandsTest, FocusRowsAreRefusedWithE0021) {
  FakeAllOpeners();
  SetTablesType("FOCUS");
  for (int window : {tables_, columns_}) {
    // A fresh script for each window keeps the box count at 1 per pass; it takes the place of the
    // fixture's dialogs until the pass ends.
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    glbl_ListRowDblClick(window, 0, 1);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "(E0021) Focus not supported");
    EXPECT_EQ(dialogs.boxes()[0].title, "Unsupported Database");
    EXPECT_EQ(dialogs.boxes()[0].icon, dlg::Icon::Exclamation);
    EXPECT_FALSE(dialogs.busyCursorShown());
    // The wait begins before the editor is chosen, so the refusal has to end it too; a depth left
    // at 1 would keep the busy cursor on.
    EXPECT_EQ(g_WaitDepth, 0);
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(RowCommandsTest, MarkerRowsOpenTheirRecordArray) {
  namespace col = lists::columns_col;
  FakeAllOpeners();
  grid::GridModel& columns = Grid(columns_);
  columns.SetMaxRows(6);
  // Row 2 starts the array with Key 40, row 5 ends it; row 3 is a member.
  columns.setCell(2, col::kKey, "40");
  columns.setCell(2, col::kNativeDataType, "!s");
  columns.setCell(3, col::kKey, "41");
  columns.setCell(3, col::kNativeDataType, "C");
  columns.setCell(4, col::kKey, "4");  // a key equal to the tail of 40 is no match
  columns.setCell(5, col::kKey, "42");
  columns.setCell(5, col::kNativeDataType, "!e");
  columns.setCell(5, col::kOccursDependCol, "40");
  columns.setCell(6, col::kNativeDataType, "!e");
  columns.setCell(6, col::kOccursDependCol, "99");  // its start marker is missing

  // From row 5 the search goes upwards for the key 40 and stops at row 2; a click on row 2 needs
  // no search. Both must hand the editor the start marker.
  for (int clicked : {5, 2}) {
    opened_.clear();
    glbl_ListRowDblClick(columns_, 0, clicked);
    ASSERT_EQ(opened_.size(), 1u) << clicked;
    EXPECT_EQ(opened_[0].editor, EditorId::RecordArray);
    EXPECT_EQ(opened_[0].caption, "Update a Record Array");
    EXPECT_EQ(opened_[0].row, 2);
    EXPECT_EQ(columns.Col(), col::kNativeDataType);
  }

  opened_.clear();
  // No row above has the key 99, so nothing opens, not even a column editor, and the wait that had
  // begun is ended.
  glbl_ListRowDblClick(columns_, 0, 6);
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(dialogs_.busyCursorShown());

  SetTablesType("KSRF");
  // A member row inside the array still opens as an ordinary column, with the editor of the
  // current type.
  glbl_ListRowDblClick(columns_, 0, 3);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].caption, "Update KSRF Column");
}

TEST_F(RowCommandsTest, TheOwnerEditorIsShownModallyWithItsCaption) {
  writers::testing::TestRepository repository;
  // The opener takes the repository number from the window's registry entry, so this sends the new
  // owner to the test repository.
  g_ListWindowInfo[owners_].RepositoryNo = repository.number();
  grid::GridModel& owners = Grid(owners_);
  // An empty grid, so the single row found afterwards can only be the new owner.
  owners.SetMaxRows(0);
  owners.SetRow(0);
  g_ActiveWindow = owners_;
  std::string caption;
  // Queued before the command, because the create call blocks until the modal editor closes. The
  // editor's own event loop runs this step, which types a name and presses OK; without it the call
  // would not return.
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<frmOwnerDetail*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    caption = editor->windowTitle().toStdString();
    QTest::keyClicks(editor->txtName(), "PUBLIC");
    editor->cmdOK_Click();
  });
  mnuInsertRow_Click();
  EXPECT_EQ(caption, "Create Owner");
  // The new owner must appear both as a grid row and as a stored record.
  EXPECT_EQ(owners.MaxRows(), 1);
  EXPECT_EQ(owners.cell(1, lists::owners_col::kOwnerName), "PUBLIC");
  EXPECT_EQ(repository.Count("Owner"), 1);
}

}  // namespace
