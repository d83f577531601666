/*
 * Drives a GridView with simulated keys, clicks, moves and focus changes, and its GridModel with
 * direct calls, then checks that each side follows the other. Most tests use one fixture whose
 * handlers append a line per event to a shared log, so the order and number of events can be
 * compared as text. Grid cells count from 1, with 0 for the headings, while Qt rows, columns and
 * header sections count from 0. Handlers get the column before the row, whereas model calls and
 * indexOf take the row first. Work that the view queues is let through with processEvents before
 * results are read.
 */
#include "platform/grid/grid_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/grid/grid_table_model.h"

namespace grid {
namespace {

// Widgets need a QApplication, and a process may hold just one, so every test shares the instance
// made on the first call. QApplication keeps references to argc and argv, which is why they are
// static. The instance is never deleted.
QApplication& app() {
  static int argc = 1;
  static char name[] = "grid_view_test";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

// A small list grid: column 1 names (editable), 2 a hidden key, 3 remarks (static text).
struct ListFixture : ::testing::Test {
  // Outlives the view within a test, because TearDown deletes the view before the fixture's
  // members are destroyed.
  GridModel model{3, 3};
  GridView* view = nullptr;
  // Handler calls in the order they fired, as "Name column,row" plus details. Tests clear it to
  // look at one step alone.
  std::vector<std::string> calls;

  // Fills the model before the view exists, so the view has to take widths, hidden columns and
  // texts from the model as it finds them. Tests rely on the values: row 2 holds NAME2, 102 and
  // "remark 2".
  void SetUp() override {
    app();
    model.setCell(0, 1, "Column Name");
    model.setCell(0, 3, "Remarks");
    model.SetColWidth(0, 3);
    model.SetColWidth(1, 20);
    model.SetColHidden(2, true);
    model.SetColWidth(3, 40);
    model.SetRowHeight(0, 14);
    model.SetColumnLock(2, true);
    model.SetCellType(kAllRows, 3, CellType::StaticText);
    model.SetRowBlockSelection(true);
    for (int r = 1; r <= 3; ++r) {
      model.setCell(r, 1, "NAME" + std::to_string(r));
      model.setCell(r, 2, std::to_string(100 + r));
      model.setCell(r, 3, "remark " + std::to_string(r));
    }
    view = new GridView(&model);
    view->resize(700, 300);
    view->show();
    // Mouse tests take click positions from the laid-out view, so it must be on screen first. A
    // failure here keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  }
  // The view has no parent to delete it. A test that gives it one must take it back before it
  // ends.
  void TearDown() override { delete view; }

  // Replaces the listed handlers with ones that log. Tests call it after their preparation if
  // those events should stay out of the log, and may then replace single handlers.
  void recordEverything() {
    GridEvents& e = view->events();
    auto at = [](const char* what, int c, int r) {
      return std::string(what) + " " + std::to_string(c) + "," + std::to_string(r);
    };
    // The handlers outlive this function, so the local helper is captured by copy; the log is
    // reached through the fixture.
    e.Click = [&, at](int c, int r) { calls.push_back(at("Click", c, r)); };
    e.DblClick = [&, at](int c, int r) { calls.push_back(at("DblClick", c, r)); };
    // Leaves the cancel flag untouched, so recording does not hold the cursor back.
    e.LeaveCell = [&, at](int c, int r, int nc, int nr, bool&) {
      calls.push_back(at("LeaveCell", c, r) + "->" + std::to_string(nc) + "," + std::to_string(nr));
    };
    e.Change = [&, at](int c, int r) { calls.push_back(at("Change", c, r)); };
    e.EditMode = [&, at](int c, int r, int mode, bool changed) {
      calls.push_back(at("EditMode", c, r) + " " + std::to_string(mode) + (changed ? " changed" : ""));
    };
    e.KeyPress = [&](int& k) { calls.push_back("KeyPress " + std::to_string(k)); };
    e.KeyDown = [&](int& k, int) { calls.push_back("KeyDown " + std::to_string(k)); };
    e.KeyUp = [&](int& k, int) { calls.push_back("KeyUp " + std::to_string(k)); };
    e.MouseMove = [&](int, int, int, int) { calls.push_back("MouseMove"); };
  }

  // Gives viewport coordinates from a grid row and column, so the mouse events that use it must go
  // to the viewport and not to the view itself.
  QPoint cellCenter(int row, int col) {
    return view->visualRect(view->tableModel()->indexOf(row, col)).center();
  }
  // Finds the editor through the current cell. The result is null when no editor is open there and
  // also when the editor is a combo box, since the cast accepts line edits only.
  QLineEdit* editor() {
    return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
  }
  // Ends the edit with a key; the view closes editors through queued calls.
  void endEditing(Qt::Key key) {
    QTest::keyClick(editor(), key);
    QApplication::processEvents();
  }
  // SetRow and SetCol only address a cell; the action then moves the visible cursor there, and F2
  // opens the editor as a user would. Queued work is handled first. A failing assertion ends this
  // helper but not the test that called it.
  void startEditing(int row, int col) {
    QApplication::processEvents();
    model.SetRow(row);
    model.SetCol(col);
    model.SetAction(kActionActiveCell);
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
  }
};

// The style paints a cell's text in the cell (its rectangle ends before the grid
// line) less the style's text margins; a list's date and time fits there whole.
TEST_F(ListFixture, ADateAndTimeShowsWholeInAColumnNineteenUnitsWide) {
  model.SetColWidth(3, 19);
  QApplication::processEvents();
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.font = view->font();
  // The style lays out a text area only for an item that says it has text to display.
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.rect = view->visualRect(view->tableModel()->indexOf(1, 3));
  // The painter keeps the focus-frame margin and one pixel more free on either side.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  for (const char* stamp : {"07/27/1998 02:05:09 PM", "08/01/1998 10:00:00 AM"}) {
    option.text = QString::fromLatin1(stamp);
    const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    // The margin is taken off both sides: with a focus margin of 2 pixels, margin is 3 and the
    // text has 6 pixels less than the style's rectangle.
    EXPECT_LE(QFontMetricsF(view->font()).horizontalAdvance(option.text), text.width() - 2 * margin) << stamp;
  }
}

// Covers the mapping from grid to Qt numbers: heading section 0 is grid column 1, and rowCount
// leaves out the heading row.
TEST_F(ListFixture, HeadingsCellsAndLayoutReachTheItemViewAndAccessibility) {
  GridTableModel* table = view->tableModel();
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Column Name");
  // Section 1 is grid row 2. The fixture sets no text in column 0, so the heading shows the row
  // number.
  EXPECT_EQ(table->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "2");
  EXPECT_EQ(table->data(table->indexOf(2, 3), Qt::DisplayRole).toString(), "remark 2");

  // Qt column 1 is grid column 2, the hidden key.
  EXPECT_TRUE(view->isColumnHidden(1));
  EXPECT_FALSE(view->isColumnHidden(0));
  const double charWidth = view->characterUnit();
  EXPECT_NEAR(view->columnWidth(0), 20 * charWidth, 8);
  EXPECT_NEAR(view->columnWidth(2), 40 * charWidth, 8);
  // A date and time of 22 characters fits a column 19 units wide.
  const QString stamp = QStringLiteral("07/27/1998 02:05:09 PM");
  EXPECT_LE(QFontMetricsF(view->font()).horizontalAdvance(stamp) + 6, view->pixelsForWidth(19));
  // The row headings are grid column 0, so their width comes from SetColWidth(0, 3).
  EXPECT_EQ(view->verticalHeader()->width(), view->pixelsForWidth(3));
  EXPECT_GT(view->horizontalHeader()->height(), view->rowHeight(0));

  // Only column 1 can be edited: column 2 is locked, column 3 static text.
  EXPECT_TRUE(table->flags(table->indexOf(1, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(table->flags(table->indexOf(1, 2)) & Qt::ItemIsEditable);
  EXPECT_FALSE(table->flags(table->indexOf(1, 3)) & Qt::ItemIsEditable);

  // Layout changes made later reach the view.
  model.SetColHidden(2, false);
  model.SetColWidth(2, 5);
  EXPECT_FALSE(view->isColumnHidden(1));
  // A width of 0 hides the column even though its hidden flag was just cleared. The view follows
  // at once, without a turn of the event loop.
  model.SetColWidth(2, 0);
  EXPECT_TRUE(view->isColumnHidden(1));

  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(access, nullptr);
  QAccessibleTableInterface* tableAccess = access->tableInterface();
  ASSERT_NE(tableAccess, nullptr);
  EXPECT_EQ(tableAccess->rowCount(), 3);
  EXPECT_EQ(tableAccess->columnDescription(0), "Column Name");
  // The accessible table counts from 0 and leaves the headings out, so cell (1, 0) is grid row 2,
  // column 1.
  QAccessibleInterface* cell = tableAccess->cellAt(1, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name), "NAME2");
}

// Handlers are for what the user does. The calls here resize, fill, insert, delete, move the
// cursor and select, and the log must still be empty once queued work has run.
TEST_F(ListFixture, CodeThatFillsAndMovesTheGridFiresNoHandler) {
  recordEverything();
  model.SetMaxRows(5);
  for (int r = 1; r <= 5; ++r) model.setCell(r, 1, "X" + std::to_string(r));
  model.SetMaxRows(6);
  model.SetRow(2);
  // The blank row 2 pushes X2 to X5 down by one, and the delete takes it out again, so X5 is back
  // in row 5 before the grid shrinks to five rows.
  model.SetAction(kActionInsertRow);
  model.SetAction(kActionDeleteRow);
  model.SetMaxRows(5);
  model.SetCol(1);
  model.SetAction(kActionActiveCell);
  model.SetSelection(2, 4);
  model.ClearSelection();
  QApplication::processEvents();
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty log.
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_EQ(view->currentIndex(), view->tableModel()->indexOf(2, 1));
  EXPECT_EQ(view->tableModel()->rowCount(), 5);
  EXPECT_EQ(view->tableModel()->data(view->tableModel()->indexOf(5, 1), Qt::DisplayRole).toString(), "X5");
}

TEST_F(ListFixture, UserEditFiresEditModeKeyPressAndChangeWithinTheLimit) {
  recordEverything();
  view->events().EditMode = [&](int c, int r, int mode, bool changed) {
    calls.push_back("EditMode " + std::to_string(c) + "," + std::to_string(r) + " " +
                    std::to_string(mode) + (changed ? " changed" : ""));
    // The limit is set from inside the handler that announces the edit, and it must already hold
    // for the editor being opened.
    if (mode == kEditModeEnter) model.SetMaxEditLength(6);
  };
  view->events().KeyPress = [&](int& k) {
    // Setting the key to 0 drops it before it reaches the text.
    if (k == ' ') k = 0;  // blanks refused
  };
  startEditing(2, 1);
  EXPECT_TRUE(model.IsEditing());
  editor()->selectAll();
  // The blank is refused and does not count towards the limit of 6, so A to F get in and G and H
  // do not.
  QTest::keyClicks(editor(), "AB CDEFGH");
  EXPECT_EQ(editor()->text(), "ABCDEF");
  endEditing(Qt::Key_Return);
  EXPECT_FALSE(model.IsEditing());
  EXPECT_EQ(model.cell(2, 1), "ABCDEF");
  // Key events lie between these entries, so only the edit events are compared. The end of the
  // edit is reported before the change.
  std::vector<std::string> edits;
  for (const std::string& c : calls) {
    if (c.rfind("EditMode", 0) == 0 || c.rfind("Change", 0) == 0) edits.push_back(c);
  }
  EXPECT_EQ(edits, (std::vector<std::string>{"EditMode 1,2 1", "EditMode 1,2 0 changed", "Change 1,2"}));

  // Escape: no change reported.
  calls.clear();
  startEditing(3, 1);
  QTest::keyClicks(editor(), "Z");
  endEditing(Qt::Key_Escape);
  EXPECT_EQ(model.cell(3, 1), "NAME3");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Change 1,3"), 0);
}

TEST_F(ListFixture, TypingIntoACellStartsEditingAndReportsEachKeyOnce) {
  recordEverything();
  model.SetRow(1);
  model.SetCol(1);
  model.SetAction(kActionActiveCell);
  // The press goes to the view, which opens the editor and hands the key on; the release also goes
  // to the view. The next key is sent to the editor directly, so both ways of reporting are
  // covered.
  QTest::keyClick(view, Qt::Key_Q);
  ASSERT_NE(editor(), nullptr);
  QTest::keyClick(editor(), Qt::Key_R);  // the editor has the focus now
  EXPECT_EQ(editor()->text(), "qr");  // the typed key replaces the old text
  // KeyDown and KeyUp carry the Qt key code, KeyPress the character typed: the Q key gives 81 and
  // then 113 for a small q. The edit starts between the two.
  const std::vector<std::string> expected = {
      "KeyDown " + std::to_string(Qt::Key_Q), "EditMode 1,1 1", "KeyPress " + std::to_string('q'),
      "KeyUp " + std::to_string(Qt::Key_Q),   "KeyDown " + std::to_string(Qt::Key_R),
      "KeyPress " + std::to_string('r'),      "KeyUp " + std::to_string(Qt::Key_R)};
  EXPECT_EQ(calls, expected);

  // A key typed on a cell that cannot be edited is still reported, once.
  endEditing(Qt::Key_Return);
  // Column 3 is static text, so no editor opens and the view itself has to report the key.
  model.SetCol(3);
  model.SetAction(kActionActiveCell);
  calls.clear();
  QTest::keyClick(view, Qt::Key_X);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "KeyPress " + std::to_string('x')), 1);
  EXPECT_FALSE(model.IsEditing());
}

TEST_F(ListFixture, PastingPassesTheKeyFilterAndTheLimit) {
  view->events().EditMode = [&](int, int, int mode, bool) {
    if (mode == kEditModeEnter) model.SetMaxEditLength(8);
  };
  int dropped = 0;
  view->events().KeyPress = [&](int& k) {
    if (k == ' ') {
      k = 0;
      ++dropped;
    }
  };
  startEditing(1, 1);
  editor()->selectAll();
  // Only the first line is taken. Its two blanks are filtered out first, leaving 11 characters,
  // and the limit then keeps 8. Cutting first would give ABCDEF, and a pasted second line would
  // raise the count of dropped blanks to 3.
  QApplication::clipboard()->setText("A B CDEFGHIJK\nsecond line");
  QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor()->text(), "ABCDEFGH");
  EXPECT_EQ(dropped, 2);

  // A stored text longer than the limit is not cut when editing starts.
  endEditing(Qt::Key_Escape);
  model.setCell(2, 1, "ABCDEFGHIJKL");
  startEditing(2, 1);
  EXPECT_EQ(editor()->text(), "ABCDEFGHIJKL");
  // Moves to the end and drops any selection, so that the M would be added to the text and not
  // replace it. The text already has 12 characters against a limit of 8, so the M is refused.
  QTest::keyClick(editor(), Qt::Key_End);
  QTest::keyClicks(editor(), "M");
  EXPECT_EQ(editor()->text(), "ABCDEFGHIJKL");
}

// The visible cursor and the addressing cursor are separate: user input moves ActiveRow and
// ActiveCol, while Row keeps what code last set.
TEST_F(ListFixture, ClicksKeysAndCursorMovesReachTheHandlersAndTheModel) {
  recordEverything();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCenter(2, 3));
  EXPECT_EQ(model.ActiveRow(), 2);
  EXPECT_EQ(model.ActiveCol(), 3);
  EXPECT_EQ(model.Row(), 0);  // the addressing cursor is the windows' business
  EXPECT_FALSE(model.IsBlockSelected());  // a cell click selects no block
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Click 3,2"), calls.end());
  // Showing the view put the cursor on the first cell; the click moves it.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "LeaveCell 1,1->3,2"), calls.end())
      << ::testing::PrintToString(calls);

  calls.clear();
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(model.ActiveRow(), 3);
  // The whole log is compared: the cell is left while the key is down, between its two key events,
  // and a move by key counts as no click.
  EXPECT_EQ(calls, (std::vector<std::string>{"KeyDown " + std::to_string(Qt::Key_Down),
                                             "LeaveCell 3,2->3,3",
                                             "KeyUp " + std::to_string(Qt::Key_Down)}));

  // LeaveCell can keep the cursor where it is.
  view->events().LeaveCell = [](int, int, int, int, bool& cancel) { cancel = true; };
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(model.ActiveRow(), 3);
  // A refused move must leave the item view's own cursor in place as well, or it would part from
  // the model's.
  EXPECT_EQ(view->currentIndex(), view->tableModel()->indexOf(3, 3));
  view->events().LeaveCell = nullptr;

  // Headings: row 0 and column 0.
  calls.clear();
  QHeaderView* top = view->horizontalHeader();
  // Section 0 across the top is grid column 1 in row 0, hence "Click 1,0"; section 0 down the side
  // is row 1 in column 0, hence "DblClick 0,1".
  QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                    QPoint(top->sectionViewportPosition(0) + top->sectionSize(0) / 2, top->height() / 2));
  QHeaderView* side = view->verticalHeader();
  QTest::mouseDClick(side->viewport(), Qt::LeftButton, {},
                     QPoint(side->width() / 2, side->sectionViewportPosition(0) + side->sectionSize(0) / 2));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Click 1,0"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "DblClick 0,1"), calls.end());
  // A double click on a row heading must not open the editor of the first cell.
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "EditMode 1,1 1"), calls.end());
}

TEST_F(ListFixture, RowBlocksTheUserSelectsAreMirroredIntoTheModel) {
  QHeaderView* side = view->verticalHeader();
  // Turns a grid row into a point on its heading; the header's sections start at 0, so row 3 is
  // section 2.
  auto rowHeading = [&](int row) {
    return QPoint(side->width() / 2, side->sectionViewportPosition(row - 1) + side->sectionSize(row - 1) / 2);
  };
  QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, rowHeading(3));
  EXPECT_TRUE(model.IsBlockSelected());
  EXPECT_EQ(model.SelBlockRow(), 3);
  EXPECT_EQ(model.SelBlockRow2(), 3);
  // Extending upwards: the block runs from the lower row to the upper one.
  QTest::mouseClick(side->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowHeading(1));
  EXPECT_EQ(std::min(model.SelBlockRow(), model.SelBlockRow2()), 1);
  EXPECT_EQ(std::max(model.SelBlockRow(), model.SelBlockRow2()), 3);
  // The block keeps its direction: it began at row 3, so SelBlockRow stays 3 and SelBlockRow2
  // becomes 1.
  EXPECT_EQ(model.SelBlockRow2(), 1);
  // A plain click in a cell ends the block.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCenter(2, 1));
  EXPECT_FALSE(model.IsBlockSelected());
  // A heading click selects nothing either.
  QHeaderView* top = view->horizontalHeader();
  QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                    QPoint(top->sectionViewportPosition(0) + top->sectionSize(0) / 2, top->height() / 2));
  EXPECT_FALSE(model.IsBlockSelected());
  // By default a table view selects the whole column on a heading click; here nothing may be
  // selected on the Qt side either.
  EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty());

  // Dragging across the cells of rows 3 to 2 selects them as a block.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cellCenter(3, 1));
  // Built by hand so that it reports the left button as held, which makes the move a drag across
  // cells. The button that caused the event is none, as for every move.
  QMouseEvent move(QEvent::MouseMove, cellCenter(2, 1), view->viewport()->mapToGlobal(cellCenter(2, 1)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cellCenter(2, 1));
  EXPECT_TRUE(model.IsBlockSelected());
  EXPECT_EQ(model.SelBlockRow(), 3);
  EXPECT_EQ(model.SelBlockRow2(), 2);

  // A block set by code is shown.
  model.SetSelection(1, 2);
  EXPECT_EQ(view->selectionModel()->selectedRows().size(), 2);
}

TEST_F(ListFixture, MovesReachMouseMoveAndAPressInAutomaticModeStartsTheDrag) {
  recordEverything();
  std::vector<std::pair<GridView*, QSize>> drags;
  // The starter is static and so serves all views. It refers to a local list and is therefore
  // reset at the end of the test. Returning at once stands for a drag that has ended.
  GridView::setDragStarter([&](GridView* source, const QPixmap& image) { drags.emplace_back(source, image.size()); });
  QPixmap icon(32, 32);
  icon.fill(Qt::blue);
  view->setDragIcon(icon);

  // A move with no button pressed is reported.
  QTest::mouseMove(view->viewport(), cellCenter(2, 1));
  // Goes to another cell and states that no button is held, so the report cannot depend on a
  // press.
  QMouseEvent move(QEvent::MouseMove, cellCenter(3, 1), view->viewport()->mapToGlobal(cellCenter(3, 1)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "MouseMove"), calls.end());

  // Manual mode: a press is a click, no drag.
  calls.clear();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCenter(2, 1));
  EXPECT_TRUE(drags.empty());
  EXPECT_EQ(model.ActiveRow(), 2);

  // Automatic mode: the press starts the drag with the icon and moves nothing.
  view->setDragMode(DragMode::Automatic);
  calls.clear();
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cellCenter(3, 1));
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].first, view);
  EXPECT_EQ(drags[0].second, QSize(32, 32));
  // The press was on row 3, but the cursor stays on row 2, where the earlier click put it.
  EXPECT_EQ(model.ActiveRow(), 2);
  // Only the left button drags.
  QTest::mousePress(view->viewport(), Qt::RightButton, {}, cellCenter(3, 1));
  EXPECT_EQ(drags.size(), 1u);
  GridView::setDragStarter(nullptr);
}

TEST_F(ListFixture, CornerCellShowsItsPicture) {
  model.SetCellType(0, 0, CellType::Picture);
  model.SetCellPicture(0, 0, 30);
  // Starts at a value other than the cell's picture number, so the check shows that the provider
  // was really asked.
  int asked = -1;
  view->setPictureProvider([&](int number) {
    asked = number;
    QPixmap p(6, 6);
    p.fill(Qt::red);
    return p;
  });
  auto* corner = view->findChild<QAbstractButton*>();
  ASSERT_NE(corner, nullptr);
  // Grabbing paints the button, and the painting asks the provider for picture 30. The picture is
  // only 6 by 6 pixels, so a red middle pixel shows that it covers the centre.
  const QImage shot = corner->grab().toImage();
  EXPECT_EQ(asked, 30);
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));
}

// A Qt item view moves its cursor and selection along with inserted and removed rows, whereas the
// grid keeps them at their row numbers. The view has to put Qt's back.
TEST_F(ListFixture, RowsDeletedAndInsertedByCodeLeaveCursorAndBlockToTheGrid) {
  model.SetMaxRows(5);
  model.SetSelection(2, 3);
  model.SetRow(3);
  model.SetCol(1);
  model.SetAction(kActionActiveCell);
  recordEverything();
  model.SetRow(3);
  model.SetAction(kActionDeleteRow);  // the row under the cursor goes
  model.SetMaxRows(4);
  model.SetMaxRows(5);
  model.SetRow(1);
  // Left to itself, Qt would carry a cursor on row 3 down to row 4 here; it must stay at 3, with
  // the block still at 2 to 3.
  model.SetAction(kActionInsertRow);
  QApplication::processEvents();
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_EQ(model.ActiveRow(), 3);
  EXPECT_EQ(model.SelBlockRow(), 2);
  EXPECT_EQ(model.SelBlockRow2(), 3);
  EXPECT_EQ(view->currentIndex(), view->tableModel()->indexOf(3, 1));
  EXPECT_EQ(view->selectionModel()->selectedRows().size(), 2);
}

TEST_F(ListFixture, LongRowLoopsReachTheViewAsOneReloadKeepingCursorAndBlock) {
  recordEverything();
  // Well past the number of structural changes after which the table model turns to a single
  // reload.
  const int rows = 3 * GridTableModel::kStructuralChangesBeforeReset;
  model.SetMaxRows(3);
  for (int i = 0; i < rows; ++i) {  // one row at a time, as an import appends
    model.SetMaxRows(model.MaxRows() + 1);
    model.setCell(model.MaxRows(), 1, "ADDED" + std::to_string(i));
  }
  model.SetRow(2);
  model.SetMaxRows(model.MaxRows() + 1);
  // The rows now run NAME1, blank, NAME2, NAME3, ADDED0, ADDED1. Deleting row 5 below takes ADDED0
  // out, so ADDED1 moves up to row 5.
  model.SetAction(kActionInsertRow);  // a blank row 2
  model.SetRow(5);
  model.SetAction(kActionDeleteRow);
  model.SetMaxRows(model.MaxRows() - 1);
  model.SetRow(4);
  model.SetCol(1);
  model.SetAction(kActionActiveCell);
  model.SetSelection(3, 6);
  QApplication::processEvents();

  GridTableModel* table = view->tableModel();
  ASSERT_EQ(table->rowCount(), model.MaxRows());
  EXPECT_EQ(table->data(table->indexOf(2, 1), Qt::DisplayRole).toString(), "");
  EXPECT_EQ(table->data(table->indexOf(3, 1), Qt::DisplayRole).toString(), "NAME2");
  EXPECT_EQ(table->data(table->indexOf(4, 1), Qt::DisplayRole).toString(), "NAME3");
  EXPECT_EQ(table->data(table->indexOf(5, 1), Qt::DisplayRole).toString(), "ADDED1");  // ADDED0 deleted
  EXPECT_EQ(table->data(table->indexOf(model.MaxRows(), 1), Qt::DisplayRole).toString(),
            QString("ADDED%1").arg(rows - 1));
  EXPECT_EQ(view->currentIndex(), table->indexOf(4, 1));
  // Rows 3 to 6 make four. Cursor and block were set while the reload was still pending, and both
  // must survive it.
  EXPECT_EQ(view->selectionModel()->selectedRows().size(), 4);
  EXPECT_TRUE(view->isColumnHidden(1));
  EXPECT_EQ(view->verticalHeader()->width(), view->pixelsForWidth(3));
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_TRUE(model.IsBlockSelected());
  EXPECT_EQ(model.SelBlockRow(), 3);

  // The next turn of the event loop reports single changes directly again.
  model.SetMaxRows(model.MaxRows() + 1);
  // Read without processEvents, so the row must have arrived directly and not through a queued
  // reload.
  EXPECT_EQ(table->rowCount(), model.MaxRows());
}

TEST_F(ListFixture, HiddenRowsAreNotShownAndFollowTheirRows) {
  model.SetRowHidden(2, true);
  EXPECT_TRUE(view->isRowHidden(1));
  model.SetMaxRows(4);
  model.SetRow(1);
  model.SetAction(kActionInsertRow);
  QApplication::processEvents();
  // The hidden flag travels with its row: grid row 2 became row 3 through the insert, which is Qt
  // row 2.
  EXPECT_EQ(std::vector<bool>({view->isRowHidden(0), view->isRowHidden(1), view->isRowHidden(2)}),
            std::vector<bool>({false, false, true}));
  model.SetRowHidden(3, false);
  EXPECT_FALSE(view->isRowHidden(2));
  // A reload of the whole grid keeps what is hidden.
  model.SetRowHidden(4, true);
  // Each pass makes two structural changes, so the count goes beyond the limit and forces a
  // reload. Only row 5 comes and goes, so the hidden row 4 is not touched.
  for (int i = 0; i <= GridTableModel::kStructuralChangesBeforeReset; ++i) {
    model.SetMaxRows(5);
    model.SetMaxRows(4);
  }
  QApplication::processEvents();
  EXPECT_TRUE(view->isRowHidden(3));
  EXPECT_FALSE(view->isRowHidden(0));
}

TEST_F(ListFixture, AComboBoxCellOffersItsListAndTakesTypedText) {
  recordEverything();
  view->events().KeyPress = [](int& k) {
    // Turns small letters into capitals by changing the key in place; 'o' is 111 and becomes 79,
    // 'O'.
    if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
  };
  model.SetCellType(2, 1, CellType::ComboBox);
  // Tabs separate the entries, so this list has two.
  model.SetTypeComboBoxList(2, 1, "EMP-DEPT\tDEPT-EMP");
  QApplication::processEvents();
  model.SetRow(2);
  model.SetCol(1);
  model.SetAction(kActionActiveCell);
  QTest::keyClick(view, Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(view->indexWidget(view->currentIndex()));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1), "DEPT-EMP");
  // The cell's own text is shown although the list does not hold it.
  EXPECT_EQ(combo->currentText(), "NAME2");

  // Picking an entry ends the edit as a change.
  combo->setCurrentIndex(1);
  // Setting the index from code does not emit activated, which Qt sends only when a user picks an
  // entry, so the test emits it.
  emit combo->activated(1);
  QApplication::processEvents();
  EXPECT_EQ(model.cell(2, 1), "DEPT-EMP");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Change 1,2"), 1);
  EXPECT_FALSE(model.IsEditing());

  // Typed text that no entry holds passes the key filter and is kept.
  calls.clear();
  QTest::keyClick(view, Qt::Key_F2);
  // The first editor closed with its edit, so the combo box has to be looked up again.
  combo = qobject_cast<QComboBox*>(view->indexWidget(view->currentIndex()));
  ASSERT_NE(combo, nullptr);
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), "own");
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(model.cell(2, 1), "OWN");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Change 1,2"), 1);
}

TEST_F(ListFixture, FocusGoingToAControlOutsideLeavesTheCellForNone) {
  QWidget window;
  auto* outside = new QPushButton("outside", &window);
  // The window now owns the view and would delete it on leaving the test. The last line takes the
  // view back so that TearDown can delete it.
  view->setParent(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(view);
  layout->addWidget(outside);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  recordEverything();
  model.SetRow(2);
  model.SetCol(1);
  model.SetAction(kActionActiveCell);
  view->setFocus();
  // Into the cell editor and back: still inside the grid.
  QTest::keyClick(view, Qt::Key_F2);
  ASSERT_NE(editor(), nullptr);
  QTest::keyClicks(editor(), "X");
  // Drops the events from opening the editor and typing, so that only those caused by leaving are
  // compared.
  calls.clear();
  outside->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  // The edit is finished before the cell is left.
  EXPECT_EQ(calls, (std::vector<std::string>{"EditMode 1,2 0 changed", "Change 1,2", "LeaveCell 1,2->-1,-1"}));
  EXPECT_EQ(model.cell(2, 1), "X");

  // The focus gone nowhere (no control took it) leaves no cell.
  calls.clear();
  view->setFocus();
  view->clearFocus();
  EXPECT_TRUE(calls.empty());
  view->setParent(nullptr);
}

// The cursor and block are set before the view exists, so no change notice can bring them; the
// constructor has to read them from the model.
TEST(GridViewLifetime, AViewOverAFilledGridShowsItsCursorAndBlock) {
  app();
  GridModel model(4, 2);
  model.SetRowBlockSelection(true);
  model.SetSelection(2, 3);
  model.SetRow(3);
  model.SetCol(2);
  model.SetAction(kActionActiveCell);
  GridView view(&model);
  EXPECT_EQ(view.currentIndex(), view.tableModel()->indexOf(3, 2));
  EXPECT_EQ(view.selectionModel()->selectedRows().size(), 2);
}

TEST(GridViewLifetime, ModelDestroyedBeforeTheView) {
  app();
  auto* model = new GridModel(2, 2);
  GridView view(model);
  // The view must let go of the model now: its table becomes empty, and its own destructor, which
  // runs later at the end of the scope, may not use the model any more.
  delete model;
  EXPECT_EQ(view.tableModel()->rowCount(), 0);
}

}  // namespace
}  // namespace grid
