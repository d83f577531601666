// The Delete command end to end: a repository opened through the frame, rows
// selected in its list windows, the command run from the Edit menu, its
// questions answered by script, the file read back with SQL.
#include "mapper/shell/delete_command.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/indexes_window.h"
#include "mapper/shell/list_rows_test_support.h"
#include "mapper/shell/row_command_hooks.h"
#include "mapper/shell/toolbar_button.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/test_repository.h"
#include "platform/grid/grid_view.h"

namespace {

using shelltest::GridColumn;
using shelltest::RowTokens;
using Rows = std::vector<std::string>;
namespace col = lists::columns_col;

// Delete() puts "before" into the info label ahead of each run, so finding this text there
// afterwards shows that the menu update ran.
constexpr char kStatusAfterMenus[] = "Press F1 at any time for Help";

// Beside the lists repository: owners BROWN (4) and JONES (3); a second index
// of EMPLOYEE and one member in each; DEPT's columns with a record array
// counted by CNT that holds a nested one; ORDERS' columns with two arrays
// side by side and an end marker naming no start; table ITEMS with 12 columns.
std::string MoreRows() {
  // Column keys count up from the number passed to ColumnRowsSql: in DEPT, D_ID is 500, CNT 501,
  // the outer markers 502 and 509, TAIL 510. In a token, "[" and "]" are start and end markers,
  // "@" gives the offset and "#" the count column; without "@" the offset stays empty. Index
  // member 300 refers to column 100 and member 301 to column 101, so the tests can tell which of
  // the two went.
  return R"(
    INSERT INTO Owner VALUES (3, '09:15:00 AM', 'JONES', NULL, '01/02/1999', '09:15:00 AM', '01/02/1999');
    INSERT INTO Owner VALUES (4, '09:15:00 AM', 'BROWN', NULL, '01/02/1999', '09:15:00 AM', '01/02/1999');
    INSERT INTO Indexes (Key, TableKey, OwnerID, IndexName, IndexUnique) VALUES (201, 10, 1, 'NAMEIDX', 'N');
    INSERT INTO IndexColumns VALUES (300, 200, 10, 1, 100, 'A');
    INSERT INTO IndexColumns VALUES (301, 201, 10, 1, 101, 'A');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly) VALUES (13, 1, 'ITEMS', 0, 'N');
  )" + shelltest::ColumnRowsSql(11, 500, {"D_ID@0", "CNT@4", "[@10#CNT", "A1@0", "A2@4", "[@8", "N1@0", "]",
                                           "A3", "]", "TAIL@60"}) +
         shelltest::ColumnRowsSql(12, 600, {"O1", "[@0", "X", "]", "[@20", "Y", "]", "O2", "]"}) +
         shelltest::ColumnRowsSql(13, 700, {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C11",
                                            "C12"});
}

// Runs the real command behind the frame's menu item, tool-bar button and key by installing it as
// the row command hook. The hooks are global, so TearDown empties them again for whatever test
// follows.
class DeleteCommand : public shelltest::OpenListsTest {
 protected:
  void SetUp() override {
    RowCommandHooks hooks;
    hooks.deleteSelectedRows = [] { DeleteSelectedListRows(); };
    SetRowCommandHooks(std::move(hooks));
    OpenListsRepository(MoreRows());
  }
  void TearDown() override { SetRowCommandHooks({}); }

  // Selects rows first..last of the window's grid (one row: no block).
  void Select(ListWindowBase* w, int first, int last) {
    Activate(w);
    grid::GridModel& g = *w->Grid();
    if (first == last) {
      g.ClearSelection();
    } else {
      // first may be greater than last, which stands for a block selected upwards; the command has
      // to order the two ends itself.
      g.SetSelection(first, last);
    }
    // Without a block the command takes the grid's current row as the one to delete, so this line
    // makes the selection in the single-row case.
    g.SetRow(first);
  }

  // Runs the command from the Edit menu with the answers given.
  void Delete(std::vector<dlg::Answer> answers = {dlg::Answer::Yes}) {
    // The answers must be queued before the trigger, in the order the boxes appear, because the
    // command shows its boxes while trigger() is still running.
    for (dlg::Answer a : answers) dialogs_.AnswerBox(a);
    frame_.infoLabel()->setText("before");
    frame_.menuItem("mnuDeleteRow")->trigger();
    QApplication::processEvents();
  }

  Rows Query(const std::string& sql) { return shelltest::QueryRows(1, sql); }
  // Reads the columns in SeqNo order, the order of the grid's rows, so a result can be compared
  // directly with RowTokens when the table has no marker rows.
  Rows ColumnsOf(int tableNo, const std::string& fields = "ColumnName") {
    return Query("SELECT " + fields + " FROM Columns WHERE TableNo_29 = " + std::to_string(tableNo) +
                 " ORDER BY SeqNo");
  }

  // tablesRow is a row of Payroll's Tables grid, not a TableNo: row 1 opens DEPT (11), row 2
  // EMPLOYEE (10) and row 3 ITEMS (13).
  ColumnsWindow* ColumnsOfTable(int tablesRow) {
    return ListFromTables<ColumnsWindow>(ListTablesOf(1), tablesRow, "mnuColumns");
  }
  ColumnsWindow* ColumnsOfOrders() { return ListFromTables<ColumnsWindow>(ListTablesOf(2), 1, "mnuColumns"); }
  bool MenusRefreshed() { return frame_.infoLabel()->text() == kStatusAfterMenus; }
};

// Each case is answered No, so one repository serves the whole table of cases. The index warning
// depends on the table having an index, not on the chosen columns. The count warning appears only
// when the array stays: rows 1 to 2 of DEPT take CNT but leave its start marker in row 3, while
// rows 2 to 10 take both and ask without a warning.
TEST_F(DeleteCommand, AsksTheQuestionOfEachListWithItsWarnings) {
  const std::string indexWarning =
      "\n\nWARNING: Any Columns deleted which are part of an Index will be removed from the Index";
  const std::string countWarning =
      "\n\nWARNING: Any Columns deleted which are the count or compare Column of a Record Array will be removed "
      "from the Record Array";
  struct Case {
    const char* what;
    std::function<ListWindowBase*()> open;
    int first, last;
    std::string question;
  };
  // Tables of Payroll: DEPT, EMPLOYEE, ITEMS.
  const Case cases[] = {
      {"catalog", [&] { return Catalogs(); }, 1, 1, "(W0005) Are you sure you want to delete the Data Catalog 'Payroll'?"},
      {"catalogs", [&] { return Catalogs(); }, 1, 2, "(W0006) Are you sure you want to delete all the selected Data Catalogs?"},
      {"table", [&] { return ListTablesOf(1); }, 2, 2, "(W0007) Are you sure you want to delete the Table 'EMPLOYEE'?"},
      {"tables", [&] { return ListTablesOf(1); }, 1, 3, "(W0008) Are you sure you want to delete all the selected Tables?"},
      {"indexed column", [&] { return ColumnsOfTable(2); }, 2, 2,
       "(W0009) Are you sure you want to delete the Column 'EMP_NAME'?" + indexWarning},
      {"indexed columns", [&] { return ColumnsOfTable(2); }, 1, 2,
       "(W0010) Are you sure you want to delete all the selected Columns?" + indexWarning},
      {"marker row", [&] { return ColumnsOfTable(1); }, 6, 6,
       "(W0009) Are you sure you want to delete the Column '-- Record Array (5) --'?"},
      {"count column", [&] { return ColumnsOfTable(1); }, 2, 2,
       "(W0009) Are you sure you want to delete the Column 'CNT'?" + countWarning},
      {"count column in a block", [&] { return ColumnsOfTable(1); }, 1, 2,
       "(W0010) Are you sure you want to delete all the selected Columns?" + countWarning},
      {"count column with its array", [&] { return ColumnsOfTable(1); }, 2, 10,
       "(W0010) Are you sure you want to delete all the selected Columns?"},
      {"owner", [&] { return ListOwnersOf(Catalogs()); }, 4, 4, "(W0011) Are you sure you want to delete the Owner 'SMITH'?"},
      {"owners", [&] { return ListOwnersOf(Catalogs()); }, 1, 4, "(W0012) Are you sure you want to delete all the selected Owners?"},
      {"index", [&] { return ListFromTables<IndexesWindow>(ListTablesOf(1), 2, "mnuIndexes"); }, 1, 1,
       "(W0016) Are you sure you want to delete the Index 'EMPIDX'?"},
      {"indexes", [&] { return ListFromTables<IndexesWindow>(ListTablesOf(1), 2, "mnuIndexes"); }, 1, 2,
       "(W0017) Are you sure you want to delete all the selected Indexes?"},
  };
  // Joins the row counts of the six tables into one string, so a single comparison notices a row
  // lost from one of them.
  const std::string everything = "SELECT (SELECT COUNT(*) FROM DBase) || (SELECT COUNT(*) FROM Tables) || "
                                 "(SELECT COUNT(*) FROM Columns) || (SELECT COUNT(*) FROM Indexes) || "
                                 "(SELECT COUNT(*) FROM IndexColumns) || (SELECT COUNT(*) FROM Owner)";
  const Rows before = Query(everything);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListWindowBase* w = c.open();
    ASSERT_NE(w, nullptr);
    Select(w, c.first, c.last);
    const int rows = w->Grid()->MaxRows();
    const size_t shown = dialogs_.boxes().size();
    Delete({dlg::Answer::No});
    // Exactly one more box: the question itself, with no message after the No.
    ASSERT_EQ(dialogs_.boxes().size(), shown + 1);
    const dlg::ShownBox& box = dialogs_.boxes().back();
    EXPECT_EQ(box.text, c.question);
    EXPECT_EQ(box.title, "Confirm Delete");
    EXPECT_EQ(box.icon, dlg::Icon::Question);
    EXPECT_EQ(box.buttons, dlg::Buttons::YesNo);
    // The Data Catalogs window asks with the normal pointer, the others busy.
    EXPECT_EQ(box.busyCursorShown, w != Catalogs());
    // No deletes nothing and still refreshes the menus.
    EXPECT_EQ(w->Grid()->MaxRows(), rows);
    EXPECT_EQ(Query(everything), before);
    EXPECT_TRUE(MenusRefreshed());
    // The wait calls must balance on the No path too, including the extra end and begin around the
    // Data Catalogs question.
    EXPECT_EQ(g_WaitDepth, 0);
  }
}

// Guards the use of the Columns grid's Tag for the index count. EMPLOYEE has two indexes and DEPT
// none, so a count based on the Tables window's current row would give the opposite warning in
// both halves.
TEST_F(DeleteCommand, TheIndexWarningCountsTheIndexesOfTheWindowsOwnTable) {
  // The Tables window's current row is another table than the Columns window's.
  TablesWindow* tables = ListTablesOf(1);
  ColumnsWindow* employee = ListFromTables<ColumnsWindow>(tables, 2, "mnuColumns");
  ColumnsWindow* dept = ListFromTables<ColumnsWindow>(tables, 1, "mnuColumns");
  // Now DEPT is current in the Tables window while the rows to delete are EMPLOYEE's.
  tables->Grid()->SetRow(1);
  Select(employee, 1, 1);
  Delete({dlg::Answer::No});
  EXPECT_NE(dialogs_.boxes().back().text.find("part of an Index"), std::string::npos);
  tables->Grid()->SetRow(2);
  Select(dept, 1, 1);
  Delete({dlg::Answer::No});
  // The whole text is compared, since D_ID is no count column either and the question must carry
  // no warning at all.
  EXPECT_EQ(dialogs_.boxes().back().text, "(W0009) Are you sure you want to delete the Column 'D_ID'?");
}

TEST_F(DeleteCommand, ACatalogGoesWithEverythingItHoldsAndTheListsOpenedFromItsWindow) {
  TablesWindow* payroll = ListTablesOf(1);
  ListFromTables<ColumnsWindow>(payroll, 2, "mnuColumns");
  ListTablesOf(2);  // Sales, which stays
  // The slot number is noted now because the Tables window is unloaded by the command and can't be
  // asked for it afterwards.
  const int opened = glbl_WindowIndex(payroll);
  Select(Catalogs(), 1, 1);
  Delete();
  EXPECT_FALSE(dialogs_.boxes().back().busyCursorShown);
  EXPECT_EQ(Query("SELECT DBaseID, DBaseName FROM DBase"), (Rows{"2|Sales"}));
  EXPECT_EQ(Query("SELECT TableName FROM Tables"), (Rows{"ORDERS"}));
  // Table 12 is ORDERS in Sales; the columns of Payroll's three tables went with their catalog.
  EXPECT_EQ(Query("SELECT DISTINCT TableNo_29 FROM Columns"), (Rows{"12"}));
  EXPECT_EQ(Query("SELECT COUNT(*) FROM Indexes"), (Rows{"0"}));
  EXPECT_EQ(Query("SELECT COUNT(*) FROM IndexColumns"), (Rows{"0"}));
  // Owners don't belong to a catalog, so the four of them stay even though Payroll's tables are
  // gone.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM Owner"), (Rows{"4"}));
  EXPECT_EQ(GridColumn(*Catalogs()->Grid(), 1), (Rows{"Sales"}));
  EXPECT_EQ(Catalogs()->Grid()->Row(), 1);
  // Every list opened from the Data Catalogs window closed, Sales' too.
  for (int i = 1; i <= glbl_ListWindowSlotCount(); ++i) {
    if (i != glbl_WindowIndex(Catalogs())) {
      EXPECT_EQ(g_ListWindowInfo[i].Kind, kKindNone) << i;
    }
  }
  EXPECT_EQ(g_ListWindowInfo[opened].Kind, kKindNone);
  // Unloading the child windows can change the active window; the command sets it back before it
  // deletes, and the Data Catalogs window must still be the active one at the end.
  EXPECT_EQ(g_ActiveWindow, glbl_WindowIndex(Catalogs()));
  EXPECT_EQ(g_WaitDepth, 0);
}

// Deletes EMPLOYEE, row 2, while its Columns and Indexes windows are open. Both indexes of the
// repository belong to it, so Indexes and IndexColumns end up empty, while DEPT keeps its 11
// columns. ITEMS moves up into row 2 and becomes current.
TEST_F(DeleteCommand, ATableGoesWithItsColumnsIndexesAndTheirWindows) {
  TablesWindow* tables = ListTablesOf(1);
  ColumnsWindow* columns = ListFromTables<ColumnsWindow>(tables, 2, "mnuColumns");
  ListFromTables<IndexesWindow>(tables, 2, "mnuIndexes");
  const int columnsSlot = glbl_WindowIndex(columns);
  Select(tables, 2, 2);
  Delete();
  EXPECT_EQ(Query("SELECT TableName FROM Tables WHERE DBaseID = 1 ORDER BY TableName"), (Rows{"DEPT", "ITEMS"}));
  EXPECT_TRUE(ColumnsOf(10).empty());
  EXPECT_EQ(Query("SELECT Key FROM Indexes"), (Rows{}));
  EXPECT_EQ(Query("SELECT COUNT(*) FROM IndexColumns"), (Rows{"0"}));
  EXPECT_EQ(ColumnsOf(11).size(), 11u);
  EXPECT_EQ(GridColumn(*tables->Grid(), 1), (Rows{"DEPT", "ITEMS"}));
  EXPECT_EQ(tables->Grid()->Row(), 2);
  EXPECT_EQ(g_ListWindowInfo[columnsSlot].Kind, kKindNone);
  EXPECT_EQ(g_ActiveWindow, glbl_WindowIndex(tables));
  EXPECT_TRUE(MenusRefreshed());
}

TEST_F(DeleteCommand, AColumnGoesWithItsIndexMembershipsAndAnIndexWithItsMembers) {
  ColumnsWindow* columns = ColumnsOfTable(2);
  Select(columns, 1, 1);
  Delete();
  EXPECT_EQ(ColumnsOf(10), (Rows{"EMP_NAME", "SALARY"}));
  // Member 300 referred to the deleted column 100; member 301 refers to EMP_NAME and stays until
  // its index is deleted below.
  EXPECT_EQ(Query("SELECT Key FROM IndexColumns"), (Rows{"301"}));
  EXPECT_EQ(RowTokens(*columns->Grid()), (Rows{"EMP_NAME", "SALARY"}));
  EXPECT_EQ(columns->Grid()->Row(), 1);
  EXPECT_EQ(columns->Grid()->ActiveRow(), 1);

  auto* indexes = ListFromTables<IndexesWindow>(ListTablesOf(1), 2, "mnuIndexes");
  Select(indexes, 2, 2);
  Delete();
  EXPECT_EQ(Query("SELECT IndexName FROM Indexes"), (Rows{"EMPIDX"}));
  EXPECT_EQ(Query("SELECT Key FROM IndexColumns"), (Rows{}));
  EXPECT_EQ(GridColumn(*indexes->Grid(), 1), (Rows{"EMPIDX"}));
  // Row 2 was the last one, so the selection falls back to the new last row: min(2, 1) = 1.
  EXPECT_EQ(indexes->Grid()->Row(), 1);
}

// Rows 2 to 4 are BROWN, JONES and SMITH, handled from the bottom up. SMITH is refused first, and
// the run must go on to JONES and BROWN and still commit. The second scripted answer closes the
// message about SMITH.
TEST_F(DeleteCommand, OwnersInUseStayWithOneMessageWhileTheOthersGo) {
  ListWindowBase* owners = ListOwnersOf(Catalogs());
  ASSERT_EQ(GridColumn(*owners->Grid(), 1), (Rows{"ADAMS", "BROWN", "JONES", "SMITH"}));
  Select(owners, 2, 4);
  Delete({dlg::Answer::Yes, dlg::Answer::OK});
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(dialogs_.boxes()[1].text, "(V0030) Owner is currently referenced by existing Tables");
  EXPECT_EQ(Query("SELECT OwnerName FROM Owner ORDER BY OwnerName"), (Rows{"ADAMS", "SMITH"}));
  EXPECT_EQ(GridColumn(*owners->Grid(), 1), (Rows{"ADAMS", "SMITH"}));
  // The owner cache has to follow the file: the names that went can no longer be looked up, the
  // refused one still can.
  EXPECT_TRUE(writers::OwnerIdOfName(1, "SMITH"));
  EXPECT_FALSE(writers::OwnerIdOfName(1, "JONES"));
  EXPECT_FALSE(writers::OwnerIdOfName(1, "BROWN"));
  // The first selected row was 2, and after BROWN and JONES went SMITH stands there.
  EXPECT_EQ(owners->Grid()->Row(), 2);
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(DeleteCommand, TheRowThatFollowsIsSelectedAndABlockGoesFromTheBottomUp) {
  ColumnsWindow* items = ColumnsOfTable(3);
  grid::GridModel& g = *items->Grid();
  writers::testing::RecordingDatabase& log = shelltest::RecordStatements(1);

  // A block selected from row 9 up to row 4: row 9 goes first.
  Select(items, 9, 4);
  // Drops what was logged while the windows were opened and filled, so that front() is the first
  // statement of the delete itself.
  log.clearStatements();
  Delete();
  ASSERT_FALSE(log.statements().empty());
  // ITEMS' keys start at 700, so row 9 has key 708. The index memberships of a column are deleted
  // before the column itself.
  EXPECT_EQ(log.statements().front(), "DELETE FROM IndexColumns WHERE ColumnID = 708");
  EXPECT_EQ(RowTokens(g), (Rows{"C1", "C2", "C3", "C10", "C11", "C12"}));
  EXPECT_EQ(ColumnsOf(13), RowTokens(g));
  // Six of the twelve rows went, and row 4, where the block began, now holds C10.
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.ActiveRow(), 4);
  EXPECT_FALSE(g.IsBlockSelected());

  // The last three rows: the new last row is current.
  Select(items, 4, 6);
  Delete();
  EXPECT_EQ(RowTokens(g), (Rows{"C1", "C2", "C3"}));
  // The block began at row 4 but three rows are left, so the selection is min(4, 3) = 3.
  EXPECT_EQ(g.Row(), 3);

  // All rows: Row 0, and nothing is left to delete.
  Select(items, 1, 3);
  Delete();
  EXPECT_EQ(g.MaxRows(), 0);
  EXPECT_EQ(g.Row(), 0);
  EXPECT_TRUE(ColumnsOf(13).empty());
  // With no row left, the menu update must turn off the menu item and the button, as there is
  // nothing they could delete.
  EXPECT_FALSE(frame_.menuItem("mnuDeleteRow")->isEnabled());
  EXPECT_FALSE(frame_.toolbarButton(7)->isEnabled());
}

// Row 3 is the start marker and its partner is row 10, so keys 502 and 509 go and the nine rows
// between and around them stay. The array's offset 10 is added to A1 (0 to 10), A2 (4 to 14) and
// the nested start marker (8 to 18). N1 keeps 0 because its offset counts from the nested array.
TEST_F(DeleteCommand, OneMarkerRowDissolvesItsArrayIntoColumnsAtTheirOwnOffsets) {
  ColumnsWindow* dept = ColumnsOfTable(1);
  grid::GridModel& g = *dept->Grid();
  // Rows: D_ID CNT [ A1 A2 [ N1 ] A3 ] TAIL; the outer array at offset 10.
  Select(dept, 3, 3);
  Delete();
  const Rows after{"D_ID", "CNT", "A1", "A2", "[", "N1", "]", "A3", "TAIL"};
  EXPECT_EQ(RowTokens(g), after);
  // Direct members and the nested start marker map the first occurrence;
  // the nested array's member keeps its offset, an empty offset stays empty.
  const Rows offsets{"0", "4", "10", "14", "18", "0", "", "", "60"};
  EXPECT_EQ(GridColumn(g, col::kOffset), offsets);
  // The file is checked beside the grid because the offsets are written twice: by SQL inside the
  // transaction, then into the cells after the commit.
  EXPECT_EQ(ColumnsOf(11, "IFNULL(Offset, '')"), offsets);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM Columns WHERE Key IN (502, 509)"), (Rows{"0"}));
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.cell(g.Row(), col::kColumnName), "A1");
}

// Same array as in the test before, but chosen by its end marker, so the partner to remove stands
// above the selected row. That shifts the rows by one more than a single delete below it would.
TEST_F(DeleteCommand, AnEndMarkerTakesItsStartMarkerAboveAndTheSelectionMovesUpWithIt) {
  ColumnsWindow* dept = ColumnsOfTable(1);
  grid::GridModel& g = *dept->Grid();
  writers::testing::RecordingDatabase& log = shelltest::RecordStatements(1);
  log.clearStatements();
  Select(dept, 10, 10);
  Delete();
  EXPECT_EQ(RowTokens(g), (Rows{"D_ID", "CNT", "A1", "A2", "[", "N1", "]", "A3", "TAIL"}));
  // The partner goes first.
  EXPECT_EQ(log.statements().at(1), "DELETE FROM Columns WHERE Key = 502");
  // Row 10 was selected and row 3 went as well, so the place to select is 10 - 1 = 9, where TAIL
  // has moved up from row 11.
  EXPECT_EQ(g.Row(), 9);
  EXPECT_EQ(g.cell(9, col::kColumnName), "TAIL");
  EXPECT_EQ(ColumnsOf(11), (Rows{"D_ID", "CNT", "A1", "A2", "-- Record Array (5) --", "N1", "-- End of Array --",
                                 "A3", "TAIL"}));
}

TEST_F(DeleteCommand, AWholeArrayGoesInABlockAndPartsOfArraysAreRefused) {
  ColumnsWindow* orders = ColumnsOfOrders();
  grid::GridModel& g = *orders->Grid();
  // O1 [ X ] [ Y ] O2 ] (the last end marker names no start).
  const Rows all{"O1", "[", "X", "]", "[", "Y", "]", "O2", "]"};
  struct Refusal {
    int first, last;
    int boxes;  // E0023 or no message at all
  } refusals[] = {{1, 2, 1}, {4, 5, 1}, {3, 4, 1}, {9, 9, 0}};
  // Rows 1 to 2 hold a start marker without its end, and 3 to 4 an end without its start. Rows 4
  // to 5 hold one marker of each sort, but from two different arrays, so comparing the number of
  // starts and ends would not catch them. Row 9 is a single marker without a partner, for which
  // the command only beeps.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(std::to_string(r.first) + ".." + std::to_string(r.last));
    Select(orders, r.first, r.last);
    const size_t shown = dialogs_.boxes().size();
    const int beeps = dialogs_.beeps();
    // An answer is queued only when a box is expected, so none is left over for the next case.
    Delete(r.boxes == 1 ? std::vector<dlg::Answer>{dlg::Answer::OK} : std::vector<dlg::Answer>{});
    ASSERT_EQ(dialogs_.boxes().size(), shown + r.boxes);
    if (r.boxes == 1) {
      EXPECT_EQ(dialogs_.boxes().back().text,
                "(E0023) Invalid Delete request, requested Columns include a partial Record Array");
      EXPECT_EQ(dialogs_.boxes().back().title, "Invalid Column Delete Request");
      EXPECT_EQ(dialogs_.boxes().back().buttons, dlg::Buttons::OK);
      EXPECT_FALSE(dialogs_.boxes().back().busyCursorShown);
    }
    EXPECT_EQ(dialogs_.beeps(), beeps + 1);
    // A refused request returns before the menu update, so the label still reads "before".
    EXPECT_FALSE(MenusRefreshed());
    EXPECT_EQ(RowTokens(g), all);
    EXPECT_EQ(g_WaitDepth, 0);
  }
  // Rows 5 to 7 are the second array with both its markers. The unmatched end marker in row 9 lies
  // outside the block and doesn't prevent the delete.
  Select(orders, 5, 7);
  Delete();
  EXPECT_EQ(RowTokens(g), (Rows{"O1", "[", "X", "]", "O2", "]"}));
  EXPECT_EQ(ColumnsOf(12).size(), 6u);
}

TEST_F(DeleteCommand, DeletingTheCountColumnOfAnArrayTakesItOutOfTheArray) {
  ColumnsWindow* dept = ColumnsOfTable(1);
  grid::GridModel& g = *dept->Grid();
  // 501 is the key of CNT in row 2: the start marker refers to its count column by key, not by
  // name.
  ASSERT_EQ(g.cell(3, col::kOccursDependCol), "501");
  Select(dept, 2, 2);
  Delete();
  // The start marker has moved up from row 3 to row 2. It is still a start marker, only its
  // reference to the count column is empty.
  EXPECT_EQ(g.cell(2, col::kNativeDataType), "!s");
  EXPECT_EQ(g.cell(2, col::kOccursDependCol), "");
  // IFNULL gives 'empty' for NULL alone, so this also shows that the reference was set to NULL and
  // not to an empty string.
  EXPECT_EQ(Query("SELECT IFNULL(OccursDependCol, 'empty') FROM Columns WHERE Key = 502"), (Rows{"empty"}));
  EXPECT_EQ(ColumnsOf(11).size(), 10u);
}

// Both halves let one row's delete succeed before the next is refused, because only then is there
// something to roll back.
TEST_F(DeleteCommand, AFailureInTheMiddleLeavesFileGridAndOwnerCacheAsTheyWere) {
  ColumnsWindow* employee = ColumnsOfTable(2);
  writers::testing::RecordingDatabase& log = shelltest::RecordStatements(1);
  const Rows columnsBefore = ColumnsOf(10);
  const Rows membersBefore = Query("SELECT Key FROM IndexColumns ORDER BY Key");
  // The second of three rows (deleted from the bottom up) is refused.
  log.refuseContaining("DELETE FROM Columns WHERE Key = 101");
  // Row 3 is already deleted when row 2 is refused, and row 1 is never reached; the rollback has
  // to bring row 3 back.
  Select(employee, 1, 3);
  Delete({dlg::Answer::Yes, dlg::Answer::OK});
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(dialogs_.boxes()[1].title, "Database Error");
  EXPECT_NE(dialogs_.boxes()[1].text.find("DELETE FROM Columns WHERE Key = 101"), std::string::npos);
  EXPECT_FALSE(dialogs_.boxes()[1].busyCursorShown);
  EXPECT_EQ(ColumnsOf(10), columnsBefore);
  EXPECT_EQ(Query("SELECT Key FROM IndexColumns ORDER BY Key"), membersBefore);
  EXPECT_EQ(RowTokens(*employee->Grid()), columnsBefore);
  // The failure path leaves the selection alone, so the same block is still chosen when the user
  // has read the message.
  EXPECT_TRUE(employee->Grid()->IsBlockSelected());
  EXPECT_TRUE(MenusRefreshed());
  EXPECT_EQ(g_WaitDepth, 0);

  // Owners: JONES goes first, then BROWN is refused; the cache keeps JONES.
  ListWindowBase* owners = ListOwnersOf(Catalogs());
  // Going up from row 3, JONES (3) is deleted and dropped from the cache before BROWN (4) fails. A
  // rollback of the file doesn't reach the cache, so the command restores it from the copy taken
  // at the start of the run.
  log.refuseContaining("DELETE FROM Owner WHERE OwnerID = 4");
  Select(owners, 2, 3);
  Delete({dlg::Answer::Yes, dlg::Answer::OK});
  EXPECT_EQ(dialogs_.boxes().back().title, "Database Error");
  EXPECT_EQ(Query("SELECT COUNT(*) FROM Owner"), (Rows{"4"}));
  EXPECT_EQ(GridColumn(*owners->Grid(), 1), (Rows{"ADAMS", "BROWN", "JONES", "SMITH"}));
  EXPECT_EQ(writers::OwnerIdOfName(1, "JONES"), 3);
  EXPECT_EQ(g_WaitDepth, 0);
}

// Covers the two other ways to start the command. The button deletes C1, leaving 11 of 12 rows,
// and the key then deletes C2, which has become row 1, so C3 comes first and 10 rows remain.
TEST_F(DeleteCommand, TheDeleteKeyAndTheToolBarButtonRunTheCommand) {
  ColumnsWindow* items = ColumnsOfTable(3);
  Select(items, 1, 1);
  dialogs_.AnswerBox(dlg::Answer::Yes);
  frame_.toolbarButton(7)->click();
  QApplication::processEvents();
  EXPECT_EQ(items->Grid()->MaxRows(), 11);
  dialogs_.AnswerBox(dlg::Answer::Yes);
  QTest::keyClick(items->gridView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(RowTokens(*items->Grid()).front(), "C3");
  EXPECT_EQ(ColumnsOf(13).size(), 10u);
}

}  // namespace
