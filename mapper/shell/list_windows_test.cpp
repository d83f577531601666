// The Tables, Columns, Indexes and Owners windows end to end: a repository file
// opened through the frame, the list commands run from its menus, the grids,
// the registry and the repository file checked afterwards.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/repository/open_repositories.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/data_catalogs_window.h"
#include "mapper/shell/hidden_list_windows.h"
#include "mapper/shell/list_rows_test_support.h"
#include "mapper/shell/indexes_window.h"
#include "mapper/shell/list_commands.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/owners_window.h"
#include "mapper/shell/row_command_hooks.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/tables_window.h"
#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_table_model.h"
#include "platform/grid/grid_view.h"

namespace {

using shelltest::WindowsOf;

// The shown columns of a grid: heading, width.
std::vector<std::pair<std::string, double>> ShownColumns(const grid::GridModel& g) {
  std::vector<std::pair<std::string, double>> out;
  // Column 0 holds the row numbers and row 0 the headings, so the count starts at column 1. Hidden
  // columns are left out, which is why the Tables grid with its 27 columns compares as three
  // pairs.
  for (int c = 1; c <= g.MaxCols(); ++c)
    if (!g.ColHidden(c)) out.emplace_back(g.cell(0, c), g.ColWidth(c));
  return out;
}

std::vector<std::string> Column(const grid::GridModel& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r <= g.MaxRows(); ++r) out.push_back(g.cell(r, col));
  return out;
}

class ListWindows : public shelltest::OpenListsTest {
 protected:
  void SetUp() override {
    path_ = f_.dataPath("payroll.mdb");
    OpenListsRepository();
  }

  // Reads table 10 (EMPLOYEE) from the repository file and not from the grid, so a test sees what
  // was really written. The order is by Key, not by SeqNo: a renumbering turns "3 EMP_NAME" into
  // "2 EMP_NAME" but leaves the entry in its place.
  std::vector<std::string> StoredColumns() {
    db::DbError error;
    auto rs = repo::RepositoryDatabase(1)->OpenSnapshot(
        "Select SeqNo, ColumnName from Columns where TableNo_29 = 10 order by Key", &error);
    std::vector<std::string> out;
    for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext())
      out.push_back(rs->Text("SeqNo") + " " + rs->Text("ColumnName"));
    return out;
  }

  std::string path_;
};

TEST_F(ListWindows, ListsTablesColumnsIndexesAndOwnersOfARepositoryFile) {
  TablesWindow* tables = ListTablesOf(1);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->windowTitle().toStdString(), "HSK Tables for Data Catalog Payroll");
  EXPECT_EQ(tables->objectName().toStdString(), "frmViewTables");
  EXPECT_EQ(tables->property("helpContext").toLongLong(), 1021);
  const grid::GridModel& t = *tables->Grid();
  EXPECT_EQ(ShownColumns(t), (std::vector<std::pair<std::string, double>>{
                                 {"Table Name", 20}, {"Owner", 20}, {"Remarks", 40}}));
  EXPECT_EQ(t.MaxCols(), 27);
  EXPECT_EQ(t.ColWidth(0), 3);
  EXPECT_EQ(t.RowHeight(0), 14);
  // The tag of a shown list is the key of the row it was opened from: catalog 1 here, table 10 for
  // the Columns and Indexes grids below.
  EXPECT_EQ(t.Tag(), "1");
  // The heading cell of a hidden column carries a value for the whole list, here the catalog's
  // type. The Indexes grid keeps its table number in cell (0, 3) in the same way.
  EXPECT_EQ(t.cell(0, 4), "HSK");
  // DEPT comes first although its number 11 is the higher one, so the rows follow the name. Column
  // 2 must hold the table number, because ListFromTables finds the opened window by the number it
  // reads there.
  EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"DEPT", "EMPLOYEE"}));
  EXPECT_EQ(Column(t, 3), (std::vector<std::string>{"ADAMS", "SMITH"}));
  EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"11", "10"}));
  EXPECT_EQ(Column(t, 17), (std::vector<std::string>{"", "Staff"}));
  EXPECT_TRUE(t.Lock(1, 1));
  EXPECT_EQ(t.cellType(2, 17), grid::CellType::StaticText);
  EXPECT_TRUE(t.RowBlockSelection());
  EXPECT_EQ(t.cellType(0, 0), grid::CellType::Picture);
  EXPECT_EQ(t.CellPicture(0, 0), 30);
  EXPECT_EQ(t.Row(), 1);
  EXPECT_EQ(t.Col(), 1);

  auto* columns = ListFromTables<ColumnsWindow>(tables, 2, "mnuColumns");
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->windowTitle().toStdString(), "Columns for HSK Table EMPLOYEE");
  EXPECT_EQ(columns->property("helpContext").toLongLong(), 1017);
  const grid::GridModel& c = *columns->Grid();
  EXPECT_EQ(ShownColumns(c), (std::vector<std::pair<std::string, double>>{{"Column Name", 20},
                                                                          {"Offset", 5},
                                                                          {"Lth", 5},
                                                                          {"SQL Datatype", 14},
                                                                          {"Remarks", 46}}));
  EXPECT_EQ(c.Tag(), "10");
  EXPECT_EQ(Column(c, 1), (std::vector<std::string>{"EMP_ID", "EMP_NAME", "SALARY"}));
  EXPECT_EQ(Column(c, 8), (std::vector<std::string>{"6", "30", "4"}));
  EXPECT_EQ(Column(c, 10), (std::vector<std::string>{"CHAR(6)", "CHAR(30)", "INTEGER"}));
  // Only the name can be edited in place.
  EXPECT_TRUE(c.IsCellEditable(1, 1));
  EXPECT_FALSE(c.IsCellEditable(1, 7));
  EXPECT_FALSE(c.IsCellEditable(1, 18));
  EXPECT_EQ(c.CellPicture(0, 0), 33);

  auto* indexes = ListFromTables<IndexesWindow>(tables, 2, "mnuIndexes");
  ASSERT_NE(indexes, nullptr);
  EXPECT_EQ(indexes->windowTitle().toStdString(), "Indexes for HSK Table EMPLOYEE");
  EXPECT_EQ(indexes->property("helpContext").toLongLong(), 1070);
  const grid::GridModel& x = *indexes->Grid();
  EXPECT_EQ(ShownColumns(x),
            (std::vector<std::pair<std::string, double>>{{"Index Name", 20}, {"Remarks", 40}}));
  EXPECT_EQ(x.Tag(), "10");
  EXPECT_EQ(x.cell(0, 3), "10");
  EXPECT_EQ(Column(x, 1), (std::vector<std::string>{"EMPIDX"}));
  EXPECT_EQ(Column(x, 5), (std::vector<std::string>{"SMITH"}));
  EXPECT_EQ(Column(x, 9), (std::vector<std::string>{"primary"}));
  EXPECT_EQ(x.CellPicture(0, 0), 42);
  EXPECT_EQ(glbl_GetCatalogType(glbl_WindowIndex(indexes)), "HSK");
  EXPECT_EQ(glbl_GetCatalogType(glbl_WindowIndex(columns)), "HSK");

  Activate(Catalogs());
  frame_.menuItem("mnuOwners")->trigger();
  QApplication::processEvents();
  auto* owners = dynamic_cast<OwnersWindow*>(frame_.mdiArea()->activeSubWindow());
  ASSERT_NE(owners, nullptr);
  EXPECT_EQ(owners->windowTitle().toStdString(), "Owners for payroll.mdb");
  EXPECT_EQ(owners->property("helpContext").toLongLong(), 1019);
  const grid::GridModel& o = *owners->Grid();
  EXPECT_EQ(ShownColumns(o), (std::vector<std::pair<std::string, double>>{
                                 {"Owner Name", 20}, {"Remarks", 20}, {"Creation Date", 19}, {"Update Date", 19}}));
  EXPECT_EQ(Column(o, 1), (std::vector<std::string>{"ADAMS", "SMITH"}));
  EXPECT_EQ(Column(o, 2), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(Column(o, 3), (std::vector<std::string>{"", "Main owner"}));
  EXPECT_EQ(Column(o, 4), (std::vector<std::string>{"01/02/1999 09:15:00 AM", "07/27/1998 02:05:09 PM"}));
  EXPECT_EQ(Column(o, 5), (std::vector<std::string>{"01/02/1999 09:15:00 AM", "08/01/1998 10:00:00 AM"}));
  EXPECT_EQ(o.CellPicture(0, 0), 27);
  EXPECT_EQ(glbl_GetCatalogType(glbl_WindowIndex(owners)), "???");

  // The date column of 19 units shows the whole date.
  const QString stamp = QString::fromStdString(o.cell(2, 4));
  // Grid column 4 is section 3 of the view, where the row-number column 0 is not counted. The
  // stamp "07/27/1998 02:05:09 PM" has 22 characters against a width of 19 units, so the check
  // that it fits has to be made in pixels.
  EXPECT_GE(owners->gridView()->columnWidth(3), owners->gridView()->fontMetrics().horizontalAdvance(stamp));

  // The registry knows what each window shows.
  const ListWindowInfo& ti = g_ListWindowInfo[glbl_WindowIndex(tables)];
  EXPECT_EQ(ti.Kind, kKindTables);
  EXPECT_EQ(ti.ParentKey, 1);
  // ParentKey is the key of the row a list was opened from, ParentIndex the slot of the window
  // holding that row. The Indexes list therefore points to the Tables slot with key 10, and Tables
  // to the Data Catalogs slot with key 1.
  EXPECT_EQ(ti.ParentIndex, glbl_WindowIndex(Catalogs()));
  EXPECT_EQ(ti.Hidden, 0);
  EXPECT_EQ(g_ListWindowInfo[glbl_WindowIndex(indexes)].ParentKey, 10);
  EXPECT_EQ(g_ListWindowInfo[glbl_WindowIndex(indexes)].ParentIndex, glbl_WindowIndex(tables));
  EXPECT_EQ(glbl_GetFocusIndexForGrid(columns->Grid()), glbl_WindowIndex(columns));
}

TEST_F(ListWindows, AnEmptyListShowsHeadingsOnly) {
  db::DbError error;
  ASSERT_TRUE(repo::RepositoryDatabase(1)->Execute("DELETE FROM Tables WHERE DBaseID = 2", &error));
  TablesWindow* tables = ListTablesOf(2);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->windowTitle().toStdString(), "M204 Tables for Data Catalog Sales");
  EXPECT_EQ(tables->Grid()->MaxRows(), 0);
  EXPECT_EQ(tables->Grid()->cell(0, 1), "Table Name");
}

TEST_F(ListWindows, AnOpenListIsShownAgainInsteadOfASecondOne) {
  TablesWindow* tables = ListTablesOf(1);
  auto* columns = ListFromTables<ColumnsWindow>(tables, 2, "mnuColumns");
  // This counts the slots of the registry, used or free, and not the open windows. The same number
  // is therefore expected at the end, after an Owners window has been opened as well.
  const int slotCount = glbl_ListWindowSlotCount();

  // List Tables on the same row brings the open Tables window forward.
  EXPECT_EQ(ListTablesOf(1), tables);
  EXPECT_EQ(WindowsOf<TablesWindow>(frame_).size(), 1u);

  // List Columns on the same table restores a minimised Columns window but
  // does not bring it forward.
  columns->showMinimized();
  QApplication::processEvents();
  Activate(tables);
  tables->Grid()->SetRow(2);
  frame_.menuItem("mnuColumns")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(WindowsOf<ColumnsWindow>(frame_).size(), 1u);
  EXPECT_FALSE(columns->isMinimized());
  // The MDI area activates a window it restores, so SetNormalState hands the activation back
  // afterwards; that keeps Tables in front here.
  EXPECT_EQ(frame_.mdiArea()->activeSubWindow(), tables);

  // List Owners from the Tables window shows the Owners window opened from
  // the Data Catalogs window.
  Activate(Catalogs());
  frame_.menuItem("mnuOwners")->trigger();
  QApplication::processEvents();
  OwnersWindow* owners = WindowsOf<OwnersWindow>(frame_).at(0);
  Activate(tables);
  frame_.menuItem("mnuOwners")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(WindowsOf<OwnersWindow>(frame_).size(), 1u);
  EXPECT_EQ(frame_.mdiArea()->activeSubWindow(), owners);
  EXPECT_EQ(glbl_ListWindowSlotCount(), slotCount);
}

TEST_F(ListWindows, ClosingAListClosesWhatWasOpenedFromItAndFreesTheSlots) {
  TablesWindow* tables = ListTablesOf(1);
  const int tablesSlot = glbl_WindowIndex(tables);
  auto* columns = ListFromTables<ColumnsWindow>(tables, 2, "mnuColumns");
  ListFromTables<IndexesWindow>(tables, 2, "mnuIndexes");
  ASSERT_NE(columns, nullptr);
  const int columnsSlot = glbl_WindowIndex(columns);

  // The close runs on to the Columns and Indexes windows opened from this one. The Columns window
  // stores its row order on the way, so the SeqNo values 1, 3, 7 in the file become 1, 2, 3.
  tables->close();
  QApplication::processEvents();
  EXPECT_TRUE(WindowsOf<TablesWindow>(frame_).empty());
  EXPECT_TRUE(WindowsOf<ColumnsWindow>(frame_).empty());
  EXPECT_TRUE(WindowsOf<IndexesWindow>(frame_).empty());
  for (int slot : {tablesSlot, columnsSlot}) EXPECT_EQ(g_ListWindowInfo[slot].Kind, kKindNone);
  // The closed Columns window stored its row order (the gaps are gone).
  EXPECT_EQ(StoredColumns(), (std::vector<std::string>{"1 EMP_ID", "2 EMP_NAME", "3 SALARY"}));

  // The next list takes the lowest free slot.
  TablesWindow* again = ListTablesOf(2);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(glbl_WindowIndex(again), tablesSlot);
  // Four windows were open before the close and two are open now, yet five slots are counted: a
  // freed slot is kept for reuse and not taken out of the count.
  EXPECT_EQ(glbl_ListWindowSlotCount(), 5);

  // Closing the repository's Data Catalogs window closes everything of it.
  ListFromTables<ColumnsWindow>(again, 1, "mnuColumns");
  Activate(Catalogs());
  frame_.menuItem("mnuCloseDatabase")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(frame_.mdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(g_ActiveWindow, 0);
  EXPECT_FALSE(frame_.menuItem("mnuTables")->isEnabled());
}

TEST_F(ListWindows, OpenHiddenAsksForOneTwinAndIsClearedByTheNextOpener) {
  Activate(Catalogs());
  const int catalogsSlot = g_ActiveWindow;
  const int shown = frame_.mdiArea()->subWindowList().size();
  // The value -1 asks the next opener to make its list as a hidden twin, which gets a slot in the
  // registry but no window in the MDI area. The opener sets the flag back to 0, so the request
  // holds for one call.
  g_OpenHidden = -1;
  glbl_OpenTablesWindow();
  EXPECT_EQ(g_OpenHidden, 0);
  EXPECT_EQ(frame_.mdiArea()->subWindowList().size(), shown);  // nothing shown
  EXPECT_EQ(g_ActiveWindow, catalogsSlot);                     // never active
  const int twinSlot = glbl_FindListWindow(kKindTables, 1, 1);
  ASSERT_NE(twinSlot, 0);
  EXPECT_EQ(g_ListWindowInfo[twinSlot].Hidden, -1);
  ListWindow* twin = g_ListWindows[twinSlot];
  // The twin has 20 columns where a shown Tables window has 27. Name and owner sit in columns 1
  // and 3 in both, but the tag and the heading values are empty, so code that reads those cannot
  // work on a twin.
  EXPECT_EQ(twin->Grid()->MaxCols(), 20);
  EXPECT_EQ(Column(*twin->Grid(), 1), (std::vector<std::string>{"DEPT", "EMPLOYEE"}));
  EXPECT_EQ(Column(*twin->Grid(), 3), (std::vector<std::string>{"ADAMS", "SMITH"}));
  EXPECT_EQ(twin->Grid()->Tag(), "");
  EXPECT_EQ(glbl_GetCatalogType(twinSlot), "");  // twins carry no heading values

  // The one-shot is spent: the next List Tables on another row shows a window.
  Catalogs()->Grid()->SetRow(2);
  frame_.menuItem("mnuTables")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(WindowsOf<TablesWindow>(frame_).size(), 1u);

  // With the flag set and the list already there, nothing is created and the
  // flag is cleared: the caller uses the twin found by glbl_FindListWindow.
  Activate(Catalogs());
  Catalogs()->Grid()->SetRow(1);
  g_OpenHidden = -1;
  const int twins = glbl_OpenHiddenWindowCount();
  glbl_OpenTablesWindow();
  EXPECT_EQ(g_OpenHidden, 0);
  EXPECT_EQ(glbl_OpenHiddenWindowCount(), twins);

  // A twin's close frees its slot and releases it.
  twin->CloseWindow();
  EXPECT_EQ(g_ListWindowInfo[twinSlot].Kind, kKindNone);
  EXPECT_EQ(glbl_OpenHiddenWindowCount(), twins - 1);
}

TEST_F(ListWindows, AListThatCannotBeReadSpendsTheTwinRequest) {
  Activate(Catalogs());
  grid::GridModel& catalogs = *Catalogs()->Grid();
  catalogs.SetRow(1);
  const std::string key = catalogs.cell(1, 3);
  catalogs.setCell(1, 3, "1 OR 1=1");  // a key that is no number opens nothing
  g_OpenHidden = -1;
  glbl_OpenTablesWindow();
  // The request must be cleared on the failing path too. Were it left at -1, the next List Tables
  // given by the user would make a twin and no window would appear.
  EXPECT_EQ(g_OpenHidden, 0);
  EXPECT_EQ(glbl_OpenHiddenWindowCount(), 0);

  // The user's next List Tables shows its window instead of making a twin.
  catalogs.setCell(1, 3, key);
  frame_.menuItem("mnuTables")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(glbl_OpenHiddenWindowCount(), 0);
  EXPECT_EQ(WindowsOf<TablesWindow>(frame_).size(), 1u);
}

TEST_F(ListWindows, ClosingTheRepositoryReleasesItsTwins) {
  Activate(Catalogs());
  g_OpenHidden = -1;
  glbl_OpenTablesWindow();
  ASSERT_EQ(glbl_OpenHiddenWindowCount(), 1);
  // A twin is not among the area's sub windows, so closing those does not reach it. No events are
  // run before the count is read below, so the release has to happen within the command itself.
  frame_.menuItem("mnuCloseDatabase")->trigger();
  EXPECT_EQ(glbl_OpenHiddenWindowCount(), 0);
}

TEST_F(ListWindows, ListCommandsDoNothingOnTheWrongWindow) {
  TablesWindow* tables = ListTablesOf(1);
  const int shown = frame_.mdiArea()->subWindowList().size();
  Activate(tables);
  glbl_OpenTablesWindow();  // needs a Data Catalogs window
  Activate(Catalogs());
  glbl_OpenColumnsWindow();  // need a Tables window
  glbl_OpenIndexesWindow();
  EXPECT_EQ(frame_.mdiArea()->subWindowList().size(), shown);
  // A Data Catalogs row that is not the current one is taken as row 1.
  tables->close();
  // Row 0 is the heading row and names no catalog. The command falls back to row 1, hence the
  // title of Payroll expected below.
  Catalogs()->Grid()->SetRow(0);
  frame_.menuItem("mnuTables")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(WindowsOf<TablesWindow>(frame_).size(), 1u);
  EXPECT_EQ(WindowsOf<TablesWindow>(frame_)[0]->windowTitle().toStdString(),
            "HSK Tables for Data Catalog Payroll");
}

TEST_F(ListWindows, OnlyTheColumnsListWidensItsRowNumbersForLongLists) {
  // 150 tables in Sales, 150 columns in DEPT.
  db::Database& database = *repo::RepositoryDatabase(1);
  db::DbError error;
  // The numbers start at 1001 and 5001 to stay clear of rows that are there already, such as
  // tables 10 and 11. The tables go to catalog 2 (Sales), the columns to table 11 (DEPT).
  for (int i = 1; i <= 150; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_TRUE(database.Execute("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly) VALUES (" +
                                     std::to_string(1000 + i) + ", 2, 'T" + n + "', 0, 'N')",
                                 &error));
    ASSERT_TRUE(database.Execute("INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName) VALUES (" +
                                     std::to_string(5000 + i) + ", 11, " + n + ", 'C" + n + "')",
                                 &error));
  }
  TablesWindow* sales = ListTablesOf(2);
  // Sales has one table of its own, so 150 more make 151. Its row-number column keeps width 3
  // although the numbers now reach three digits.
  EXPECT_EQ(sales->Grid()->MaxRows(), 151);
  EXPECT_EQ(sales->Grid()->ColWidth(0), 3);
  TablesWindow* payroll = ListTablesOf(1);
  auto* columns = ListFromTables<ColumnsWindow>(payroll, 1, "mnuColumns");
  EXPECT_EQ(columns->Grid()->MaxRows(), 150);
  EXPECT_EQ(columns->Grid()->ColWidth(0), 4);
}

TEST_F(ListWindows, AClickOnTheHeadingRowMovesOnlyTheTablesRow) {
  TablesWindow* tables = ListTablesOf(1);
  tables->Grid()->SetRow(2);
  // Sending the heading's signal directly needs no mouse position. Section 0 of the view is grid
  // column 1, and the click counts as one on row 0.
  emit tables->gridView()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(tables->Grid()->Row(), 0);
  auto* columns = ListFromTables<ColumnsWindow>(tables, 2, "mnuColumns");
  columns->Grid()->SetRow(2);
  emit columns->gridView()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(columns->Grid()->Row(), 2);
}

TEST_F(ListWindows, HiddenSetsHoldThePathOfTheActiveTablesRow) {
  db::DbError error;
  // The rows go in out of order, 2 ahead of 1, so the order expected below has to come from the
  // load. The third set belongs to table 11 and must stay out while EMPLOYEE, table 10, is the
  // current row.
  ASSERT_TRUE(repo::RepositoryDatabase(1)->Execute(
      "INSERT INTO Sets VALUES (2, 2, 10, 'DEPT-REC', 'DEPT-EMP', 'DE'), (1, 1, 10, 'DIV-REC', 'DIV-DEPT', NULL), "
      "(3, 1, 11, 'X', 'Y', NULL)",
      &error))
      << error.message;
  TablesWindow* tables = ListTablesOf(1);
  tables->Grid()->SetRow(2);  // EMPLOYEE
  // The caller owns the returned grid, which gets no slot in the registry. The table is taken from
  // the current row of the active Tables window.
  std::unique_ptr<grid::GridModel> sets = glbl_LoadHiddenSets();
  ASSERT_EQ(sets->MaxRows(), 2);
  EXPECT_EQ(Column(*sets, 0), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Column(*sets, 1), (std::vector<std::string>{"DIV-DEPT", "DEPT-EMP"}));
  EXPECT_EQ(Column(*sets, 3), (std::vector<std::string>{"", "DE"}));
  EXPECT_EQ(glbl_FindListWindow(kKindTables, 1, 1), glbl_WindowIndex(tables));  // not registered
  EXPECT_EQ(glbl_OpenHiddenWindowCount(), 0);
}

// --- The in-place rename -------------------------------------------------------

class ColumnRename : public ListWindows {
 protected:
  // The base SetUp must run first, as it opens the repository. If the ASSERT fails, GoogleTest
  // skips the test body, so the tests can use columns_ and view_ without a check.
  void SetUp() override {
    ListWindows::SetUp();
    TablesWindow* tables = ListTablesOf(1);
    columns_ = ListFromTables<ColumnsWindow>(tables, 2, "mnuColumns");
    ASSERT_NE(columns_, nullptr);
    view_ = columns_->gridView();
  }

  // The line edit is there while a cell is being edited, so it is looked up at the current cell
  // when needed and not stored. Null means that no edit is running.
  QLineEdit* editor() { return qobject_cast<QLineEdit*>(view_->indexWidget(view_->currentIndex())); }

  void StartEditing(int row) {
    grid::GridModel& g = *columns_->Grid();
    g.SetRow(row);
    g.SetCol(1);
    g.SetAction(grid::kActionActiveCell);
    QApplication::processEvents();
    QTest::keyClick(view_, Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
  }

  // Return ends the edit. Events are run afterwards so that a commit queued by the view is done
  // before a test looks at the grid or the file.
  void Commit() {
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
  }

  // Types (or pastes) a new name into row's cell and ends the edit.
  void Rename(int row, const std::string& name, bool paste = false) {
    StartEditing(row);
    if (paste) {
      QApplication::clipboard()->setText(QString::fromStdString(name));
      QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    } else if (name.empty()) {
      QTest::keyClick(editor(), Qt::Key_Delete);
    } else {
      QTest::keyClicks(editor(), QString::fromStdString(name));
    }
    Commit();
  }

  ColumnsWindow* columns_ = nullptr;
  grid::GridView* view_ = nullptr;
};

TEST_F(ColumnRename, StoresANewNameOfOneToEighteenCharactersWithoutBlanks) {
  Rename(2, "FULL NAME OF THE EMPLOYEE");  // blanks refused, 18 characters kept
  EXPECT_EQ(columns_->Grid()->cell(2, 1), "FULLNAMEOFTHEEMPLO");
  EXPECT_EQ(StoredColumns(), (std::vector<std::string>{"1 EMP_ID", "3 FULLNAMEOFTHEEMPLO", "7 SALARY"}));
  // The four refused blanks account for the four beeps. The last three letters, YEE, fall to the
  // limit of 18 characters without a sound.
  EXPECT_EQ(dialogs_.beeps(), 4);
  EXPECT_TRUE(dialogs_.boxes().empty());

  Rename(3, "PAY RATE AND SALARY GRADE", /*paste=*/true);
  // Blanks are taken out before the cut at 18 characters. In the other order "PAY RATE AND SALAR"
  // would be left, and the name would have just 15 characters.
  EXPECT_EQ(columns_->Grid()->cell(3, 1), "PAYRATEANDSALARYGR");
  EXPECT_EQ(StoredColumns().at(2), "7 PAYRATEANDSALARYGR");

  // Its own name in another letter case is not a duplicate.
  Rename(1, "emp_id");
  EXPECT_EQ(StoredColumns().at(0), "1 emp_id");
}

TEST_F(ColumnRename, RefusesAnEmptyOrDuplicateNameAndWritesNothing) {
  struct Case {
    std::string name;
    std::string message;
  };
  // Row 2, EMP_NAME, is the one renamed. The duplicates lie on both sides of it, EMP_ID in row 1
  // and SALARY in row 3, and differ from the stored names in letter case, so the check must ignore
  // case and look both ways.
  const Case cases[] = {
      {"", "(V0016) Column Name is Null"},
      {"salary", "(V0017) Column Name must be Unique"},
      {"Emp_Id", "(V0017) Column Name must be Unique"},
  };
  for (const Case& c : cases) {
    // Boxes and beeps add up over the cases, so each case compares with its own starting counts.
    // The answer is set before the rename, because the box comes up in the middle of it.
    const std::size_t shown = dialogs_.boxes().size();
    const int beeps = dialogs_.beeps();
    dialogs_.AnswerBox(dlg::Answer::OK);
    Rename(2, c.name);
    ASSERT_EQ(dialogs_.boxes().size(), shown + 1) << c.name;
    const dlg::ShownBox& box = dialogs_.boxes().back();
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.title, "Validation Error");
    EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
    EXPECT_EQ(dialogs_.beeps(), beeps + 1);
    // The cell shows the stored name again and is the active cell.
    EXPECT_EQ(columns_->Grid()->cell(2, 1), "EMP_NAME") << c.name;
    EXPECT_EQ(columns_->Grid()->ActiveRow(), 2);
    EXPECT_EQ(StoredColumns().at(1), "3 EMP_NAME");
  }
}

TEST_F(ColumnRename, WritesToTheRepositoryOfItsOwnWindow) {
  // A second repository becomes the active one.
  const std::string other = f_.dataPath("other.mdb");
  shelltest::WriteRepository(other, {{"Other", "HSK", ""}});
  // Number 10 is also the table number in the first file, so a rename sent to the wrong repository
  // would find a table of that number here.
  shelltest::ExecSql(other,
                     "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName) VALUES (101, 10, 1, 'KEEP');");
  OpenRepositoryFile(other);
  ASSERT_EQ(g_ActiveRepository, 2);

  columns_->Grid()->SetRow(2);
  columns_->Grid()->SetCol(1);
  columns_->Grid()->setCell(2, 1, "SURNAME");
  // The handler is called directly, with no edit in the view, so that repository 2 can stay active
  // while a window of repository 1 stores its change. Its arguments are column, then row, the
  // reverse of setCell.
  columns_->grdList_Change(1, 2);
  EXPECT_EQ(StoredColumns().at(1), "3 SURNAME");
  db::DbError error;
  auto rs = repo::RepositoryDatabase(2)->OpenSnapshot("Select ColumnName from Columns", &error);
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Text("ColumnName"), "KEEP");
}

TEST_F(ColumnRename, DeleteWhileEditingANameDeletesNothing) {
  int deletes = 0;
  // A counter takes the place of the Delete command. The hooks outlive this test and the lambda
  // refers to a local variable, so the empty set must be installed again at the end.
  SetRowCommandHooks({.deleteSelectedRows = [&] { ++deletes; }});
  StartEditing(1);
  QTest::keyClick(editor(), Qt::Key_Delete);
  EXPECT_EQ(deletes, 0);
  // Escape ends the edit without a new name. The next Delete goes to the grid itself, whose key
  // handler now acts because no cell is being edited.
  QTest::keyClick(editor(), Qt::Key_Escape);
  QApplication::processEvents();
  QTest::keyClick(view_, Qt::Key_Delete);
  EXPECT_EQ(deletes, 1);
  SetRowCommandHooks({});
}

}  // namespace
