// Copying columns by dragging a block from one Columns window onto another.
// The offscreen platform runs no real drag: the arming is driven by mouse
// events on the grid's viewport, the drag start is seen by a test starter,
// and the drop handlers are called with the source view as a drop calls them.
#include "mapper/shell/column_drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/resources/images.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/indexes_window.h"
#include "mapper/shell/list_commands.h"
#include "mapper/shell/list_rows_test_support.h"
#include "mapper/writers/test_repository.h"
#include "platform/grid/grid_view.h"

namespace {

using Rows = std::vector<std::string>;
using shelltest::GridColumn;
using shelltest::RowTokens;
namespace col = lists::columns_col;

// DEPT's columns are the source of the copies, EMPLOYEE (EMP_ID, EMP_NAME,
// SALARY) the target; ITEMS holds 97 columns. New Keys start at 1001.
std::string MoreRows() {
  std::vector<std::string> items;
  for (int i = 1; i <= 97; ++i) items.push_back("C" + std::to_string(i));
  return "INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly) VALUES (13, 1, 'ITEMS', 0, 'N');\n"
         "UPDATE KeyValues SET KeyValue = 1000 WHERE TableName = 'Columns';\n" +
         shelltest::ColumnRowsSql(11, 500,
                                  {"D1@0", "CNT@2", "[@4#CNT", "M1@0", "[@2", "N1@0", "]", "]", "D9@50", "EMP_NAME@40",
                                   "[@60", "EMP_ID@0", "]", "[@80#CNT2", "Z@0", "]", "CNT2@90"}) +
         shelltest::ColumnRowsSql(13, 800, items);
}

class ColumnDrag : public shelltest::OpenListsTest {
 protected:
  void SetUp() override {
    OpenListsRepository(MoreRows());
    tables_ = ListTablesOf(1);  // DEPT, EMPLOYEE, ITEMS
    dept_ = ListFromTables<ColumnsWindow>(tables_, 1, "mnuColumns");
    employee_ = ListFromTables<ColumnsWindow>(tables_, 2, "mnuColumns");
    ASSERT_NE(dept_, nullptr);
    ASSERT_NE(employee_, nullptr);
    ColumnsGrid_ResetDrag();
    grid::GridView::setDragStarter([this](grid::GridView* source, const QPixmap& image) {
      drags_.push_back({source, image.size()});
    });
  }
  void TearDown() override { grid::GridView::setDragStarter(nullptr); }

  void MoveMouse(ColumnsWindow* w, int times) {
    for (int i = 0; i < times; ++i) {
      const QPoint at(20 + i, 10);
      QMouseEvent move(QEvent::MouseMove, at, w->gridView()->viewport()->mapToGlobal(at), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w->gridView()->viewport(), &move);
    }
  }
  bool Armed(ColumnsWindow* w) { return w->gridView()->dragMode() == grid::DragMode::Automatic; }

  // The block of rows first..last of the source dropped on the target's grid.
  void Drop(ListWindowBase* source, int first, int last, ListWindowBase* target) {
    source->Grid()->SetSelection(first, last);
    source->gridView()->setDragMode(grid::DragMode::Automatic);
    target->gridView()->events().DragDrop(source->gridView(), 5, 5);
    QApplication::processEvents();
  }

  Rows Stored(int repository, int tableNo, const std::string& fields = "ColumnName",
              const std::string& order = "SeqNo") {
    return shelltest::QueryRows(repository, "SELECT " + fields + " FROM Columns WHERE TableNo_29 = " +
                                                std::to_string(tableNo) + " ORDER BY " + order);
  }
  std::string StoredReference(const std::string& key) {
    return shelltest::QueryRows(1, "SELECT IFNULL(OccursDependCol, '') FROM Columns WHERE Key = " + key).at(0);
  }
  Rows EmployeeInFile() { return Stored(1, 10); }

  struct Drag {
    grid::GridView* source;
    QSize image;
  };
  std::vector<Drag> drags_;
  TablesWindow* tables_ = nullptr;
  ColumnsWindow* dept_ = nullptr;
  ColumnsWindow* employee_ = nullptr;
};

TEST_F(ColumnDrag, MovesOverABlockArmTheDragWhileAnotherColumnsWindowIsShown) {
  dept_->Grid()->SetSelection(2, 3);
  MoveMouse(dept_, 2);
  EXPECT_FALSE(Armed(dept_));
  MoveMouse(dept_, 1);
  EXPECT_TRUE(Armed(dept_));
  MoveMouse(dept_, 20);
  EXPECT_EQ(g_DragScrollCount, 10);

  // The next press drags, with cursor 114 as the image.
  QTest::mousePress(dept_->gridView()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  ASSERT_EQ(drags_.size(), 1u);
  EXPECT_EQ(drags_[0].source, dept_->gridView());
  EXPECT_EQ(drags_[0].image, res::LoadResCursor(res::kCursorColumnDrag).pixmap().size());
  // Dropped outside every list grid, the drag stays armed.
  EXPECT_TRUE(Armed(dept_));

  // A drop on a list grid ends it, and no new one is armed until a click.
  Drop(dept_, 2, 3, dept_);
  EXPECT_FALSE(Armed(dept_));
  EXPECT_EQ(g_Dragging, -1);
  MoveMouse(dept_, 5);
  EXPECT_FALSE(Armed(dept_));
  QTest::mouseClick(dept_->gridView()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(g_Dragging, 0);
  EXPECT_EQ(g_DragScrollCount, 0);
  dept_->Grid()->SetSelection(2, 3);
  MoveMouse(dept_, 3);
  EXPECT_TRUE(Armed(dept_));
  dept_->gridView()->setDragMode(grid::DragMode::Manual);

  // A double click blocks arming as a drop does.
  QTest::mouseDClick(dept_->gridView()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  QApplication::processEvents();
  EXPECT_EQ(g_Dragging, -1);
  dept_->Grid()->SetSelection(2, 3);
  MoveMouse(dept_, 5);
  EXPECT_FALSE(Armed(dept_));
}

TEST_F(ColumnDrag, NoDragIsArmedWithoutABlockOrASecondShownColumnsWindow) {
  // No block.
  dept_->Grid()->ClearSelection();
  MoveMouse(dept_, 5);
  EXPECT_FALSE(Armed(dept_));

  // The other Columns window minimised; a never-shown twin does not count.
  employee_->showMinimized();
  QApplication::processEvents();
  Activate(tables_);
  tables_->Grid()->SetRow(3);
  g_OpenHidden = -1;
  glbl_OpenColumnsWindow();
  ASSERT_NE(glbl_FindListWindow(kKindColumns, 1, 13), 0);
  dept_->Grid()->SetSelection(2, 3);
  MoveMouse(dept_, 5);
  EXPECT_FALSE(Armed(dept_));

  // Shown again, it counts.
  employee_->showNormal();
  QApplication::processEvents();
  MoveMouse(dept_, 1);
  EXPECT_TRUE(Armed(dept_));
}

TEST_F(ColumnDrag, ABlockDroppedOnAnotherTableIsAppendedWithNewKeysAndTranslatedArrayReferences) {
  // The target is not the active window: the source's type is compared.
  auto* orders = ListFromTables<ColumnsWindow>(ListTablesOf(2), 1, "mnuColumns");
  Activate(orders);
  Drop(dept_, 8, 1, employee_);  // selected from the bottom up
  EXPECT_TRUE(dialogs_.boxes().empty());
  grid::GridModel& g = *employee_->Grid();
  EXPECT_EQ(RowTokens(g), (Rows{"EMP_ID", "EMP_NAME", "SALARY", "D1", "CNT", "[", "M1", "[", "N1", "]", "]"}));
  EXPECT_EQ(GridColumn(g, col::kKey),
            (Rows{"100", "101", "102", "1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008"}));
  // The count column, the nested start marker, the two end markers.
  EXPECT_EQ(GridColumn(g, col::kOccursDependCol), (Rows{"", "", "", "", "", "1002", "", "", "", "1005", "1003"}));
  EXPECT_EQ(Stored(1, 10, "Key || ':' || SeqNo || ':' || IFNULL(OccursDependCol, '') || ':' || IFNULL(Offset, '')",
                   "Key"),
            (Rows{"100:1::0", "101:3::6", "102:7::36", "1001:4::0", "1002:5::2", "1003:6:1002:4", "1004:7::0",
                  "1005:8::2", "1006:9::0", "1007:10:1005:", "1008:11:1003:"}));
  // The first copied row is current in the target; the source's block stays,
  // its first row current.
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.ActiveRow(), 4);
  EXPECT_EQ(dept_->Grid()->Row(), 1);
  EXPECT_TRUE(dept_->Grid()->IsBlockSelected());
  EXPECT_EQ(Stored(1, 11).size(), 17u);
  EXPECT_FALSE(dept_->gridView()->dragMode() == grid::DragMode::Automatic);
  EXPECT_EQ(g_Dragging, -1);
  EXPECT_EQ(g_WaitDepth, 0);

  // A start marker whose count column comes later in the block names its copy.
  Drop(dept_, 14, 17, employee_);
  EXPECT_EQ(RowTokens(g).back(), "CNT2");
  const std::string cnt2 = g.cell(g.MaxRows(), col::kKey);
  EXPECT_EQ(g.cell(g.MaxRows() - 3, col::kOccursDependCol), cnt2);
  EXPECT_EQ(StoredReference(g.cell(g.MaxRows() - 3, col::kKey)), cnt2);
}

TEST_F(ColumnDrag, ACountColumnOutsideTheBlockIsFoundByNameInTheTargetOrNotAtAll) {
  grid::GridModel& g = *employee_->Grid();
  Drop(dept_, 3, 8, employee_);
  EXPECT_EQ(RowTokens(g)[3], "[");
  EXPECT_EQ(g.cell(4, col::kOccursDependCol), "");
  EXPECT_EQ(StoredReference(g.cell(4, col::kKey)), "");

  // In another table of that name, the nearest row above of the name.
  auto* items = ListFromTables<ColumnsWindow>(tables_, 3, "mnuColumns");
  Drop(dept_, 2, 2, items);
  Drop(dept_, 3, 8, items);
  const std::string cnt = items->Grid()->cell(98, col::kKey);
  EXPECT_EQ(items->Grid()->cell(98, col::kColumnName), "CNT");
  EXPECT_EQ(items->Grid()->cell(99, col::kOccursDependCol), cnt);
  EXPECT_EQ(StoredReference(items->Grid()->cell(99, col::kKey)), cnt);
}

TEST_F(ColumnDrag, DropsThatCopyNothing) {
  const Rows before = EmployeeInFile();
  // On the source grid itself: its first selected row becomes current.
  Drop(dept_, 5, 3, dept_);
  EXPECT_EQ(dept_->Grid()->MaxRows(), 17);
  EXPECT_EQ(dept_->Grid()->Row(), 3);
  EXPECT_EQ(dept_->Grid()->ActiveRow(), 3);
  EXPECT_TRUE(dialogs_.boxes().empty());

  // Between catalogs of different types.
  auto* orders = ListFromTables<ColumnsWindow>(ListTablesOf(2), 1, "mnuColumns");
  dialogs_.AnswerBox(dlg::Answer::OK);
  Drop(dept_, 1, 2, orders);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, "(W0015) The source and target Data Catalog types do not match");
  EXPECT_EQ(dialogs_.boxes()[0].title, "Incompatible Data Catalog Types");
  EXPECT_EQ(dialogs_.boxes()[0].icon, dlg::Icon::Exclamation);
  EXPECT_EQ(orders->Grid()->MaxRows(), 0);

  // A block that cuts a record array, refused before anything is copied.
  const int beeps = dialogs_.beeps();
  dialogs_.AnswerBox(dlg::Answer::OK);
  Drop(dept_, 2, 4, employee_);
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(dialogs_.boxes()[1].text, "(E0028) Invalid Copy request, requested Columns include a partial Record Array");
  EXPECT_EQ(dialogs_.boxes()[1].title, "Invalid Column Copy Request");
  EXPECT_EQ(dialogs_.boxes()[1].buttons, dlg::Buttons::OK);
  EXPECT_EQ(dialogs_.beeps(), beeps + 1);

  // A block whose array holds a column the target has: the copy stops there
  // and takes the unfinished array back.
  dialogs_.AnswerBox(dlg::Answer::OK);
  Drop(dept_, 11, 13, employee_);
  EXPECT_EQ(dialogs_.boxes()[2].text, "(W0014) The column 'EMP_ID' already exists in the target table, copy ended");
  EXPECT_EQ(dialogs_.boxes()[2].title, "Duplicate Column Found");
  EXPECT_EQ(RowTokens(*employee_->Grid()), (Rows{"EMP_ID", "EMP_NAME", "SALARY"}));
  EXPECT_EQ(EmployeeInFile(), before);
  EXPECT_EQ(shelltest::QueryRows(1, "SELECT KeyValue FROM KeyValues WHERE TableName = 'Columns'"), (Rows{"1000"}));
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(ColumnDrag, TheLimitAndADuplicateNameEndTheCopyKeepingTheRowsBefore) {
  dialogs_.AnswerBox(dlg::Answer::OK);
  Drop(dept_, 9, 10, employee_);
  EXPECT_EQ(dialogs_.boxes().back().text, "(W0014) The column 'EMP_NAME' already exists in the target table, copy ended");
  EXPECT_EQ(RowTokens(*employee_->Grid()), (Rows{"EMP_ID", "EMP_NAME", "SALARY", "D9"}));
  EXPECT_EQ(EmployeeInFile(), (Rows{"EMP_ID", "EMP_NAME", "D9", "SALARY"}));  // D9 has SeqNo 4

  // A target one row short of the limit takes one row.
  grid::GridModel& g = *employee_->Grid();
  g.SetMaxRows(32766);
  dialogs_.AnswerBox(dlg::Answer::OK);
  Drop(dept_, 1, 2, employee_);
  EXPECT_EQ(dialogs_.boxes().back().text, "(W0013) The Maximum Number of Columns for a Table (32767) has been reached");
  EXPECT_EQ(dialogs_.boxes().back().title, "Table Column Limit Reached");
  EXPECT_FALSE(dialogs_.boxes().back().busyCursorShown);
  EXPECT_EQ(g.MaxRows(), 32767);
  EXPECT_EQ(g.cell(32767, col::kColumnName), "D1");
  EXPECT_EQ(Stored(1, 10, "ColumnName || ':' || SeqNo").back(), "D1:32767");
  EXPECT_EQ(g.ColWidth(0), 5);
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(ColumnDrag, ARefusedInsertTakesTheWholeCopyBack) {
  writers::testing::RecordingDatabase& log = shelltest::RecordStatements(1);
  log.refuseContaining("'M1'");
  dialogs_.AnswerBox(dlg::Answer::OK);
  Drop(dept_, 1, 8, employee_);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].title, "Database Error");
  EXPECT_NE(dialogs_.boxes()[0].text.find("INSERT INTO Columns"), std::string::npos);
  EXPECT_EQ(RowTokens(*employee_->Grid()), (Rows{"EMP_ID", "EMP_NAME", "SALARY"}));
  EXPECT_EQ(EmployeeInFile(), (Rows{"EMP_ID", "EMP_NAME", "SALARY"}));
  EXPECT_EQ(shelltest::QueryRows(1, "SELECT KeyValue FROM KeyValues WHERE TableName = 'Columns'"), (Rows{"1000"}));
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(ColumnDrag, AHundredRowsWidenTheRowNumbersAndASecondRepositoryGetsItsOwnKeys) {
  auto* items = ListFromTables<ColumnsWindow>(tables_, 3, "mnuColumns");
  ASSERT_NE(items, nullptr);
  Drop(items, 1, 97, employee_);
  EXPECT_EQ(employee_->Grid()->MaxRows(), 100);
  EXPECT_EQ(employee_->Grid()->ColWidth(0), 4);
  EXPECT_EQ(EmployeeInFile().size(), 100u);

  const std::string second = f_.dataPath("second.mdb");
  shelltest::WriteListsRepository(second);
  OpenRepositoryFile(second);
  auto* otherEmployee = ListFromTables<ColumnsWindow>(ListTablesOf(1, 1), 2, "mnuColumns");
  ASSERT_NE(otherEmployee, nullptr);
  ASSERT_EQ(glbl_GetWindowRepository(otherEmployee), 2);
  Drop(dept_, 1, 2, otherEmployee);
  EXPECT_EQ(Stored(2, 10, "Key || ':' || SeqNo || ':' || ColumnName"),
            (Rows{"100:1:EMP_ID", "101:3:EMP_NAME", "103:4:D1", "104:5:CNT", "102:7:SALARY"}));
  EXPECT_EQ(EmployeeInFile().size(), 100u);
}

TEST_F(ColumnDrag, TheOtherListGridsOnlyEndTheDrag) {
  ListWindowBase* owners = ListOwnersOf(Catalogs());
  auto* indexes = ListFromTables<IndexesWindow>(tables_, 2, "mnuIndexes");
  for (ListWindowBase* target : std::vector<ListWindowBase*>{tables_, indexes, owners, Catalogs()}) {
    SCOPED_TRACE(target->objectName().toStdString());
    const int rows = target->Grid()->MaxRows();
    g_Dragging = 0;
    Drop(dept_, 1, 2, target);
    EXPECT_FALSE(Armed(dept_));
    EXPECT_EQ(g_Dragging, -1);
    EXPECT_EQ(target->Grid()->MaxRows(), rows);
  }
  EXPECT_TRUE(dialogs_.boxes().empty());
}

}  // namespace
