/*
 * Drives frmOccurs through its real widgets against a seeded repository and a Columns grid filled
 * from it. ColumnsList supplies both and opens the dialog in create or update mode; scripted
 * dialogs stand in for message boxes, beeps and the busy cursor. The tests then compare the grid,
 * the stored rows and the logged statements, since a save has to leave grid and file in agreement.
 * Helpers send key events or emit activated because the dialog reacts to user signals, not to
 * values set from code.
 */
#include "mapper/editors/frm_occurs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/editors_use_script.h"
#include "mapper/editors/record_array_rows.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/editors/row_commands.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

namespace col = lists::columns_col;

// Table EMPLOYEE (10) of the HSK catalog 1, its columns by row:
//  1 ID INTEGER 0/4     2 CNT SMALLINT 4/2    3 NAME CHAR 6/14
//  4 A 20/4             5 B 24/6              6 C 30/4
//  7 TAIL FLOAT 34/2    8 start of an array (key 110) at 36, length 10,
//  of 2 occurrences, NULL IS X'00' repeated, compared with Q
//  9 P 0/8             10 Q 8/2              11 its end marker
// 12 LAST DECIMAL 46/4 13 AMT FLOAT 50/8
constexpr char kFixture[] = R"(
  INSERT INTO DBase (DBaseID, DBaseName, DBType) VALUES (1, 'Payroll', 'HSK');
  INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly, DBDBDName, LeafSegment)
    VALUES (10, 1, 'EMPLOYEE', 0, 'N', 'EMPDBD', 'EMPSEG');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, Offset, Length, NativeDataType, SQLDataType) VALUES
    (100, 10, 1, 'ID', 'EMPSEG', 0, 4, 'I', 'INTEGER'),
    (101, 10, 2, 'CNT', 'EMPSEG', 4, 2, 'H', 'SMALLINT'),
    (102, 10, 3, 'NAME', 'EMPSEG', 6, 14, 'C', 'CHAR(14)'),
    (103, 10, 4, 'A', 'EMPSEG', 20, 4, 'C', 'CHAR(4)'),
    (104, 10, 5, 'B', 'EMPSEG', 24, 6, 'C', 'CHAR(6)'),
    (105, 10, 6, 'C', 'EMPSEG', 30, 4, 'C', 'CHAR(4)'),
    (106, 10, 7, 'TAIL', 'EMPSEG', 34, 2, 'FP', 'FLOAT'),
    (111, 10, 9, 'P', 'EMPSEG', 0, 8, 'C', 'CHAR(8)'),
    (112, 10, 10, 'Q', 'EMPSEG', 8, 2, 'C', 'CHAR(2)'),
    (107, 10, 12, 'LAST', 'EMPSEG', 46, 4, 'P', 'DECIMAL(7,2)'),
    (108, 10, 13, 'AMT', 'EMPSEG', 50, 8, 'FP', 'FLOAT');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, ExitProc, WithConversion, NullIs, DDDS,
    NativeDataType, OccursDependCol) VALUES (110, 10, 8, '-- Record Array (2) --', 36, 10, '2', '3', 'X''00''', '1',
    '!s', 112);
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, NativeDataType, OccursDependCol)
    VALUES (113, 10, 11, '-- End of Array --', '!e', 110);
  UPDATE KeyValues SET KeyValue = 200 WHERE TableName = 'Columns';
)";

// Eleven columns plus the two marker rows of the fixture's array.
constexpr int kRows = 13;

// A repository with the fixture and the table's Columns grid filled from it.
struct ColumnsList {
  // The statement log is cleared last, so what a test finds there was sent after the setup.
  ColumnsList() {
    editorstest::SeedAll(repo, kFixture);
    db::DbError error;
    lists::glbl_FillColumnsGrid(grid, repo.db().inner().OpenSnapshot(lists::ColumnsQuery(10), &error));
    grid.SetTag("10");
    repo.db().clearStatements();
  }
  // Create mode with Row2 on row2 and, when given, the rows selected.
  std::unique_ptr<frmOccurs> Create(int row2, int selFrom = 0, int selTo = 0) {
    if (selFrom) {
      // The bounds may be given in either direction; one case selects from row 7 up to row 3.
      grid.SetSelection(selFrom, selTo);
    } else {
      // Tests reuse one grid for several dialogs, and a block left from an earlier call would be
      // proposed in place of the Row2 row.
      grid.ClearSelection();
    }
    grid.SetRow2(row2);
    // Row 0 is what makes the dialog choose create mode.
    grid.SetRow(0);
    return std::make_unique<frmOccurs>(grid, repo.number());
  }
  // Begins a wait before opening, as a caller would, so a test can check that loading the dialog
  // has brought g_WaitDepth back to 0.
  std::unique_ptr<frmOccurs> Update(int startRow) {
    grid.SetRow(startRow);
    glbl_BeginWait();
    return std::make_unique<frmOccurs>(grid, repo.number());
  }
  // Entry 0 of the result is grid row 1.
  std::vector<std::string> Cells(int c) const {
    std::vector<std::string> cells;
    for (int r = 1; r <= grid.MaxRows(); ++r) cells.push_back(grid.cell(r, c));
    return cells;
  }
  // Indexed by column first and then by row, both shifted by one from the grid's own numbers. Used
  // as a snapshot to show that a refused or invalid save changed no cell.
  std::vector<std::vector<std::string>> AllCells() const {
    std::vector<std::vector<std::string>> all;
    for (int c = 1; c <= grid.MaxCols(); ++c) all.push_back(Cells(c));
    return all;
  }
  std::vector<std::string> Stored() { return repo.Rows("SELECT * FROM Columns ORDER BY Key"); }
  // Statements that stored a Columns row (the SeqNo renumbering aside).
  int RowWrites() {
    int n = 0;
    for (const std::string& sql : repo.db().statements()) {
      // The prefix test is case-sensitive, so a statement spelled UPDATE COLUMNS, as in the
      // renumbering case of the refusal test, is not counted.
      if (sql.rfind("INSERT INTO Columns", 0) == 0 || sql.rfind("UPDATE Columns SET", 0) == 0) ++n;
    }
    return n;
  }

  writers::testing::TestRepository repo;
  // Starts without rows; glbl_FillColumnsGrid adds them.
  grid::GridModel grid{0, lists::kListGridCols};
};

std::vector<std::string> Entries(const QComboBox* list) {
  std::vector<std::string> names;
  for (int i = 0; i < list->count(); ++i) names.push_back(list->itemText(i).toStdString());
  return names;
}

// Acts as a user's pick: setCurrentIndex alone emits no activated signal, and the dialog's
// handlers listen to that one. findText returns the first match, so a test with duplicate names
// has to choose by index.
void Choose(QComboBox* list, const char* name) {
  const int index = list->findText(QString::fromLatin1(name));
  ASSERT_GE(index, 0) << name;
  list->setCurrentIndex(index);
  Q_EMIT list->activated(index);
}

// Types through key events so that textEdited fires and OK is enabled, which setText would not do.
// An empty text deletes the selected content, as there are no keys to click.
void Retype(EditorTextBox* box, const char* text) {
  box->selectAll();
  if (*text) {
    QTest::keyClicks(box, text);
  } else {
    QTest::keyClick(box, Qt::Key_Delete);
  }
}

class RecordArrayEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    editorstest::EnsureApplication();
    // The owner cache and the wait depth outlive a single test, so both start fresh here.
    writers::ResetOwnerCache();
    g_WaitDepth = 0;
  }

  dlg::ScriptedDialogs dialogs_;
  // Declared after dialogs_, which it refers to, and therefore destroyed before it.
  dlg::ScopedDialogService scope_{dialogs_};
};

TEST(RecordArrayRows, MarkerRowsBalanceOnlyOverWholeArrays) {
  grid::GridModel g(8, lists::kListGridCols);
  // 2 starts an array ending at 4; 5 starts one ending at 8 with one nested
  // in it from 6 to 7.
  for (int row : {2, 5, 6}) g.setCell(row, col::kNativeDataType, "!s");
  for (int row : {4, 7, 8}) g.setCell(row, col::kNativeDataType, "!e");
  // Equal numbers of start and end markers are not enough. Rows 4 to 5 hold one of each but begin
  // with an end, so the block cuts two arrays. Row 3 alone passes because it contains no marker,
  // even though it lies inside an array.
  struct Case {
    int first, last;
    bool whole;
  } const cases[] = {
      {1, 1, true}, {1, 4, true},  {2, 4, true},  {3, 3, true},  {5, 8, true}, {6, 7, true},
      {1, 2, false}, {3, 4, false}, {4, 5, false}, {5, 7, false}, {3, 6, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lists::BlockHoldsWholeRecordArrays(g, c.first, c.last), c.whole) << c.first << ".." << c.last;
}

TEST_F(RecordArrayEditorTest, ProposalOfTheCreate) {
  ColumnsList list;
  // The proposed length runs from the first column's offset to the end of the last one. For NAME
  // to TAIL that is 34 + 2 - 6 = 30; for P to Q it is 8 + 2 - 0 = 10.
  struct Case {
    int row2, selFrom, selTo;
    const char *first, *last, *offset, *length;
  } const cases[] = {
      {3, 7, 3, "NAME", "TAIL", "6", "30"},  // a block selected from row 7 up to row 3
      {5, 0, 0, "B", "B", "24", "6"},        // no block: the row in Row2 alone
      {8, 8, 11, "P", "Q", "0", "10"},       // narrowed past the marker rows at both ends
      {7, 7, 8, "TAIL", "TAIL", "34", "2"},
  };
  for (const Case& c : cases) {
    auto editor = list.Create(c.row2, c.selFrom, c.selTo);
    EXPECT_EQ(editor->cboFirstCol()->currentText().toStdString(), c.first) << c.row2;
    EXPECT_EQ(editor->cboLastCol()->currentText().toStdString(), c.last) << c.row2;
    EXPECT_EQ(editor->txtOffset()->text().toStdString(), c.offset) << c.row2;
    EXPECT_EQ(editor->txtLength()->text().toStdString(), c.length) << c.row2;
    EXPECT_TRUE(editor->txtMaxOccurrences()->text().isEmpty());
    EXPECT_EQ(editor->focusWidget(), editor->txtMaxOccurrences()) << c.row2;
    EXPECT_TRUE(editor->optNONULL()->isChecked());
    // The proposal is set from code, which does not count as an edit, so OK waits for the user's
    // first change.
    EXPECT_FALSE(editor->cmdOK()->isEnabled());
    EXPECT_EQ(list.grid.Row(), 0);
  }

  // Members are the columns from Row2 down, count columns the numeric ones
  // above it; markers are neither.
  auto editor = list.Create(4);
  EXPECT_EQ(editorstest::TabOrder(editor.get()),
            (std::vector<std::string>{"cboFirstCol", "cboLastCol", "txtOffset", "txtLength", "txtMaxOccurrences",
                                      "optNONULL", "optCount", "cboCountIsCol", "optNULLIS", "txtValue", "chkRepeat",
                                      "cboNULLISCol", "cmdOK", "cmdCancel"}));
  // Rows 8 and 11 are markers and are skipped, but P and Q between them are offered.
  EXPECT_EQ(Entries(editor->cboFirstCol()),
            (std::vector<std::string>{"A", "B", "C", "TAIL", "P", "Q", "LAST", "AMT"}));
  EXPECT_EQ(Entries(editor->cboNULLISCol()), Entries(editor->cboFirstCol()));
  // NAME also lies above row 4 but is a CHAR column and cannot hold a count.
  EXPECT_EQ(Entries(editor->cboCountIsCol()), (std::vector<std::string>{"ID", "CNT"}));
  editor = list.Create(13);
  // AMT is numeric too, yet it is row 13 itself and not above it. P and Q drop out as CHAR
  // columns.
  EXPECT_EQ(Entries(editor->cboCountIsCol()), (std::vector<std::string>{"ID", "CNT", "TAIL", "LAST"}));
  EXPECT_TRUE(editor->optCount()->isEnabled());
  // Candidates exist, so the option can be chosen, but its list stays closed until it is.
  EXPECT_FALSE(editor->cboCountIsCol()->isEnabled());
  editor->optCount()->click();
  EXPECT_TRUE(editor->cboCountIsCol()->isEnabled());
  EXPECT_TRUE(editor->cmdOK()->isEnabled());

  // Nothing to count with above row 1; a marker row alone proposes nothing.
  editor = list.Create(1);
  EXPECT_FALSE(editor->optCount()->isEnabled());
  editor = list.Create(8);
  // Row 8 is a start marker, so narrowing leaves no column and the load stops before filling the
  // offset.
  EXPECT_EQ(editor->cboFirstCol()->currentIndex(), -1);
  EXPECT_TRUE(editor->txtOffset()->text().isEmpty());
}

TEST_F(RecordArrayEditorTest, ColumnChoicesKeepTheirOrder) {
  ColumnsList list;
  auto editor = list.Create(4);
  QComboBox* first = editor->cboFirstCol();
  QComboBox* last = editor->cboLastCol();
  QComboBox* compare = editor->cboNULLISCol();
  // The compare list is enabled by this option; the proposal for row 4 has set both first and last
  // to A.
  editor->optNULLIS()->click();
  Choose(compare, "B");  // outside A..A
  EXPECT_EQ(compare->currentIndex(), -1);
  EXPECT_EQ(dialogs_.beeps(), 1);
  Choose(last, "C");
  Choose(compare, "B");
  EXPECT_EQ(compare->currentText(), "B");
  // TAIL has index 3 and last stood at C, index 2. The range becomes TAIL..TAIL, which no longer
  // holds B.
  Choose(first, "TAIL");  // after the last: the last follows, B is outside now
  EXPECT_EQ(last->currentText(), "TAIL");
  EXPECT_EQ(compare->currentIndex(), -1);
  Choose(last, "A");  // before the first: the first follows
  EXPECT_EQ(first->currentText(), "A");
  // Still the one beep from the refused pick: a compare column dropped because the range moved is
  // cleared silently.
  EXPECT_EQ(dialogs_.beeps(), 1);
}

TEST_F(RecordArrayEditorTest, OfTwoColumnsOfOneNameTheChosenOneIsTaken) {
  ColumnsList list;
  list.grid.setCell(12, col::kColumnName, "A");  // LAST shown under the name of row 4
  auto editor = list.Create(4);
  // The members from row 4 down are rows 4, 5, 6, 7, 9, 10, 12 and 13, so index 6 stands for row
  // 12. Choose would have found the A of row 4.
  editor->cboFirstCol()->setCurrentIndex(6);
  Q_EMIT editor->cboFirstCol()->activated(6);
  ASSERT_EQ(editor->cboLastCol()->currentIndex(), 6);
  QTest::keyClicks(editor->txtMaxOccurrences(), "2");
  editor->cmdOK_Click();
  ASSERT_EQ(editor->result(), QDialog::Accepted);
  // The start marker takes row 12 and pushes the chosen column, key 107, to row 13; the end marker
  // follows it. The other A keeps its place in row 4.
  EXPECT_EQ(list.grid.cell(12, col::kNativeDataType), "!s");
  EXPECT_EQ(list.grid.cell(13, col::kKey), "107");
  EXPECT_EQ(list.grid.cell(14, col::kNativeDataType), "!e");
  EXPECT_EQ(list.grid.cell(4, col::kColumnName), "A");
}

TEST_F(RecordArrayEditorTest, ChecksAndTheirMessages) {
  struct Case {
    const char* name;
    int row2, selFrom, selTo;
    std::function<void(frmOccurs&)> fill;  // after a maximum of 3 is typed
    const char* message;                    // nullptr: accepted and stored
    const char* focus;
  };
  // The option is clicked first because the value box and the repeat box are disabled until then,
  // and a click on a disabled button has no effect.
  auto nullIs = [](const char* value) {
    return [value](frmOccurs& e) {
      e.optNULLIS()->click();
      QTest::keyClicks(e.txtValue(), value);
      e.chkRepeat()->click();
    };
  };
  // The cases follow the order of the checks in cmdOK_Click, each with the earlier checks
  // satisfied. In the block from row 7 to row 9 the start marker of row 8 lies inside without its
  // end marker. The last three are accepted with no compare column chosen, since that column is
  // optional.
  const Case cases[] = {
      {"no first", 8, 0, 0, {}, "(V0039) First Column in Record Array is Null", "cboFirstCol"},
      {"no last", 4, 0, 0, [](frmOccurs& e) { e.cboLastCol()->setCurrentIndex(-1); },
       "(V0040) Last Column in Record Array Null", "cboLastCol"},
      {"part of an array", 7, 7, 9, {}, "(V0034) Record Array must not include part of another Record Array",
       "cboLastCol"},
      {"no offset", 4, 0, 0, [](frmOccurs& e) { Retype(e.txtOffset(), ""); },
       "(V0041) Offset to Array in parent is Null", "txtOffset"},
      {"no length", 4, 0, 0, [](frmOccurs& e) { Retype(e.txtLength(), ""); }, "(V0023) Length is Null",
       "txtLength"},
      {"no maximum", 4, 0, 0, [](frmOccurs& e) { Retype(e.txtMaxOccurrences(), ""); },
       "(V0042) Maximum number of Array occurrences is Null", "txtMaxOccurrences"},
      {"no count column", 4, 0, 0, [](frmOccurs& e) { e.optCount()->click(); },
       "(V0043) Column containing count of occurrences is Null", "cboCountIsCol"},
      {"no value", 4, 0, 0, [](frmOccurs& e) { e.optNULLIS()->click(); },
       "(V0044) Value defining Null occurrence is Null", "txtValue"},
      {"X'0'", 4, 0, 0, nullIs("X'0'"), "(V0045) Value must be single character value when repeat for length of "
       "compare specified", "txtValue"},
      {"'AB'", 4, 0, 0, nullIs("'AB'"), "(V0045) Value must be single character value when repeat for length of "
       "compare specified", "txtValue"},
      {"AB", 4, 0, 0, nullIs("AB"), "(V0045) Value must be single character value when repeat for length of "
       "compare specified", "txtValue"},
      {"x'00'", 4, 0, 0, nullIs("x'00'"), "(V0045) Value must be single character value when repeat for length of "
       "compare specified", "txtValue"},
      {"X'00'", 4, 0, 0, nullIs("X'00'"), nullptr, nullptr},
      {"'A'", 4, 0, 0, nullIs("'A'"), nullptr, nullptr},
      {"A", 4, 0, 0, nullIs("A"), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ColumnsList list;
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    // An answer is queued just for the cases that expect a box.
    if (c.message) dialogs.AnswerBox(dlg::Answer::OK);
    auto editor = list.Create(c.row2, c.selFrom, c.selTo);
    // Typed before the case's own step, so that the later checks are reached; the case for a
    // missing maximum deletes it again.
    QTest::keyClicks(editor->txtMaxOccurrences(), "3");
    if (c.fill) c.fill(*editor);
    const auto before = list.AllCells();
    editor->cmdOK_Click();
    EXPECT_FALSE(dialogs.busyCursorShown()) << c.name;
    if (!c.message) {
      EXPECT_TRUE(dialogs.boxes().empty()) << c.name;
      EXPECT_EQ(editor->result(), QDialog::Accepted) << c.name;
      // In the accepted cases the case name is also the typed value, and row 4 has become the
      // start marker that stores it.
      EXPECT_EQ(list.grid.cell(4, col::kNullIs), c.name);
      continue;
    }
    ASSERT_EQ(dialogs.boxes().size(), 1u) << c.name;
    EXPECT_EQ(dialogs.boxes()[0].text, c.message) << c.name;
    EXPECT_EQ(dialogs.boxes()[0].title, "Validation Error");
    EXPECT_EQ(dialogs.boxes()[0].icon, dlg::Icon::Exclamation);
    EXPECT_EQ(dialogs.beeps(), 1) << c.name;
    EXPECT_EQ(editor->focusWidget()->objectName().toStdString(), c.focus) << c.name;
    EXPECT_EQ(editor->result(), 0);
    // Validation fails before the save, so no statement may reach the repository.
    EXPECT_TRUE(list.repo.db().statements().empty()) << c.name;
    EXPECT_EQ(list.AllCells(), before) << c.name;
  }
}

TEST_F(RecordArrayEditorTest, CreateFramesTheColumnsAndMakesTheirOffsetsRelative) {
  ColumnsList list;
  // An arbitrary column, set so that the test can see the save put the grid's Col back.
  list.grid.SetCol(7);
  auto editor = list.Create(4, 4, 6);
  ASSERT_EQ(editor->txtOffset()->text(), "20");
  // A begins at 20 and C ends at 30 + 4 = 34, which gives 14.
  ASSERT_EQ(editor->txtLength()->text(), "14");
  QTest::keyClicks(editor->txtMaxOccurrences(), "5");
  editor->optCount()->click();
  Choose(editor->cboCountIsCol(), "CNT");
  editor->cmdOK_Click();
  EXPECT_TRUE(dialogs_.boxes().empty());
  EXPECT_EQ(editor->result(), QDialog::Accepted);

  const std::vector<std::string> names = {"ID", "CNT", "NAME", "-- Record Array (5) --", "A", "B", "C",
                                          "-- End of Array --", "TAIL", "-- Record Array (2) --", "P", "Q",
                                          "-- End of Array --", "LAST", "AMT"};
  EXPECT_EQ(list.Cells(col::kColumnName), names);
  // Members become relative to the array's offset of 20: 20, 24 and 30 turn into 0, 4 and 10. TAIL
  // lies outside the block and keeps 34.
  EXPECT_EQ(list.Cells(col::kOffset), (std::vector<std::string>{"0", "4", "6", "20", "0", "4", "10", "", "34", "36",
                                                                "0", "8", "", "46", "50"}));
  // After a create, Row stands on the new start marker instead of 0.
  EXPECT_EQ(list.grid.Row(), 4);
  EXPECT_EQ(list.grid.Col(), 7);
  // The marker rows' cells: 1, 2, 3, 4, 7, 8, 9, 11, 14, 16, 19.
  auto markerCells = [&](int row) {
    std::string cells;
    for (int c : {1, 2, 3, 4, 7, 8, 9, 11, 14, 16, 19}) cells += list.grid.cell(row, c) + "|";
    return cells;
  };
  // Key 201 is the next after the 200 seeded in KeyValues. The 2 after the sequence number is the
  // rule, and the closing 101 is the Key of CNT, the count column.
  EXPECT_EQ(markerCells(4), "-- Record Array (5) --|201|4|2|20|14|5||!s||101|");
  // The end marker has no offset, length or rule; its link cell holds 201, the Key of its start
  // marker.
  EXPECT_EQ(markerCells(8), "-- End of Array --|202|8||||||!e||201|");
  for (int r = 1; r <= list.grid.MaxRows(); ++r) EXPECT_EQ(list.grid.cell(r, col::kSeqNo), std::to_string(r));
  // Opened again, the array shows its rule and count column.
  auto again = list.Update(4);
  EXPECT_TRUE(again->optCount()->isChecked());
  EXPECT_EQ(again->cboCountIsCol()->currentText(), "CNT");
  EXPECT_EQ(again->cboLastCol()->currentText(), "C");

  // In the file: the markers, the rebased members, SeqNo in grid order.
  std::vector<std::string> stored;
  for (size_t i = 0; i < names.size(); ++i) stored.push_back(std::to_string(i + 1) + "|" + names[i]);
  EXPECT_EQ(list.repo.Rows("SELECT SeqNo, ColumnName FROM Columns WHERE TableNo_29 = 10 ORDER BY SeqNo"), stored);
  // Keys above 200 belong to the two new markers. Cells that are empty in the grid are stored as
  // NULL, not as empty text.
  EXPECT_EQ(list.repo.Rows("SELECT Key, WithConversion, Offset, Length, ExitProc, NullIs, NativeDataType, DDDS, "
                           "OccursDependCol FROM Columns WHERE Key > 200 ORDER BY Key"),
            (std::vector<std::string>{"201|2|20|14|5|<null>|!s|<null>|101",
                                      "202|<null>|<null>|<null>|<null>|<null>|!e|<null>|201"}));
  // Key 106 is TAIL, included to show that a column after the array is not rebased in the file.
  EXPECT_EQ(list.repo.Rows("SELECT Offset FROM Columns WHERE Key IN (103, 104, 105, 106) ORDER BY Key"),
            (std::vector<std::string>{"0", "4", "10", "34"}));

  // The USE script carries the array.
  const std::string script = editorstest::UseScriptOf(list.repo.number(), "HSK", "1");
  EXPECT_NE(script.find(" BEGINLEVEL 1 OFFSET 20 LENGTH 14 MAXOCCURS 5\r\n"
                        "   DEPENDING ON COLUMN CNT,\r\n"),
            std::string::npos)
      << script;
  // C is the last member, so its relative offset of 10 must come directly before the end of the
  // level.
  EXPECT_NE(script.find("DATAMAP OFFSET 10 LENGTH 4 DATATYPE C\r\n   USE AS CHAR(4),\r\n ENDLEVEL 1,\r\n"), std::string::npos)
      << script;
}

TEST_F(RecordArrayEditorTest, TheRebaseTakesTheTypedOffsetAndLeavesNestedMembers) {
  // With 24 typed, B and C become 0 and 6, while A keeps 20 because 20 - 24 would be negative. In
  // the nested case the inner start marker moves from 36 to 30, but P and Q keep 0 and 8, being
  // relative to the inner array already. Offsets that are empty or not whole numbers are left as
  // they are.
  struct Case {
    const char* name;
    int selFrom, selTo;
    const char* typedOffset;  // nullptr: the proposal
    std::vector<std::string> offsets;  // rows from the start marker on
    const char* offsetOfB = nullptr;   // another offset of row 5
  } const cases[] = {
      {"offset typed", 4, 6, "24", {"24", "20", "0", "6", ""}},
      {"first offset 0", 1, 2, nullptr, {"0", "0", "4", ""}},
      {"nested array", 3, 12, "6", {"6", "0", "14", "18", "24", "28", "30", "0", "8", "", "40", ""}},
      {"no whole number", 4, 6, nullptr, {"20", "0", "24.5", "10", ""}, "24.5"},
      {"an empty offset", 4, 6, nullptr, {"20", "0", "", "10", ""}, ""},
  };
  for (const Case& c : cases) {
    ColumnsList list;
    // The list has already been filled, so the changed offset has to be put into both the grid and
    // the file. An empty cell corresponds to NULL in the table.
    if (c.offsetOfB) {
      list.grid.setCell(5, col::kOffset, c.offsetOfB);
      list.repo.Seed(std::string("UPDATE Columns SET Offset = ") + (*c.offsetOfB ? c.offsetOfB : "NULL") +
                     " WHERE Key = 104");
    }
    auto editor = list.Create(c.selFrom, c.selFrom, c.selTo);
    if (c.typedOffset) Retype(editor->txtOffset(), c.typedOffset);
    QTest::keyClicks(editor->txtMaxOccurrences(), "2");
    editor->cmdOK_Click();
    ASSERT_EQ(editor->result(), QDialog::Accepted) << c.name;
    std::vector<std::string> offsets;
    // The start marker takes over the first selected row, so reading begins at selFrom.
    for (size_t i = 0; i < c.offsets.size(); ++i)
      offsets.push_back(list.grid.cell(c.selFrom + static_cast<int>(i), col::kOffset));
    EXPECT_EQ(offsets, c.offsets) << c.name;
    // Grid and file agree.
    for (int r = 1; r <= list.grid.MaxRows(); ++r) {
      // Rows are matched by Key because the inserted markers have shifted the grid's row numbers.
      // IFNULL turns the end marker's missing offset into the empty text its cell shows.
      const std::string stored = list.repo.Value("SELECT IFNULL(Offset, '') FROM Columns WHERE Key = " +
                                                 list.grid.cell(r, col::kKey));
      EXPECT_EQ(stored, list.grid.cell(r, col::kOffset)) << c.name << " row " << r;
    }
  }
}

TEST_F(RecordArrayEditorTest, UpdateWritesOnlyTheMarkersAndKeepsTheRuleCells) {
  ColumnsList list;
  // Gives Col a known position, which the save has to leave unchanged.
  list.grid.SetCol(col::kNativeDataType);
  auto editor = list.Update(8);
  // Update began a wait, and loading the dialog has ended it.
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_EQ(editor->cboFirstCol()->currentText(), "P");
  EXPECT_EQ(editor->cboLastCol()->currentText(), "Q");
  EXPECT_FALSE(editor->cboFirstCol()->isEnabled());
  EXPECT_FALSE(editor->cboLastCol()->isEnabled());
  EXPECT_EQ(editor->txtOffset()->text(), "36");
  EXPECT_EQ(editor->txtLength()->text(), "10");
  EXPECT_EQ(editor->txtMaxOccurrences()->text(), "2");
  EXPECT_TRUE(editor->optNULLIS()->isChecked());
  EXPECT_EQ(editor->txtValue()->text(), "X'00'");
  EXPECT_TRUE(editor->chkRepeat()->isChecked());
  EXPECT_EQ(editor->cboNULLISCol()->currentText(), "Q");
  // TAIL in row 7 is numeric and above the array, so it joins ID and CNT; the numeric columns
  // after the array are not offered.
  EXPECT_EQ(Entries(editor->cboCountIsCol()), (std::vector<std::string>{"ID", "CNT", "TAIL"}));
  EXPECT_FALSE(editor->cmdOK()->isEnabled());

  editor->optNONULL()->click();
  // The value box is disabled but not cleared by the change of rule.
  EXPECT_FALSE(editor->txtValue()->isEnabled());
  Retype(editor->txtMaxOccurrences(), "12");
  editor->cmdOK_Click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(list.RowWrites(), 2);
  // Two statements in all, one for each marker: an update adds no rows, so neither renumbering nor
  // member writes are needed.
  EXPECT_EQ(list.repo.db().statements().size(), 2u);
  EXPECT_EQ(list.grid.cell(8, col::kColumnName), "-- Record Array (12) --");
  // The rule changes from 3 to 1, but the null value, the repeat flag and the compare link keep
  // their former contents in the row.
  EXPECT_EQ(list.repo.Rows("SELECT ColumnName, WithConversion, ExitProc, NullIs, DDDS, OccursDependCol FROM Columns "
                           "WHERE Key = 110"),
            (std::vector<std::string>{"-- Record Array (12) --|1|12|X'00'|1|112"}));
  EXPECT_EQ(list.grid.Row(), 8);
  EXPECT_EQ(list.grid.Col(), col::kNativeDataType);
}

TEST_F(RecordArrayEditorTest, ADoubleClickOnTheEndMarkerOpensTheArray) {
  ColumnsList list;
  // The registry is shared by the whole process, so windows left from other tests must go before
  // this one takes an index.
  glbl_ResetListRegistry();
  editorstest::FakeListWindow window(lists::kListGridCols);
  glbl_RegisterListWindow(&window, nullptr, 0, kKindColumns, 10, list.repo.number());
  const int index = glbl_WindowIndex(&window);
  db::DbError error;
  lists::glbl_FillColumnsGrid(window.grid, list.repo.db().inner().OpenSnapshot(lists::ColumnsQuery(10), &error));
  g_ActiveWindow = index;
  std::string caption, maximum;
  int row = 0;
  bool firstEnabled = true;
  // The double-click call blocks in the modal dialog. The timer fires inside that dialog's event
  // loop, copies what the test needs into the locals and cancels, which lets the call return.
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<frmOccurs*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    caption = editor->windowTitle().toStdString();
    maximum = editor->txtMaxOccurrences()->text().toStdString();
    row = window.grid.Row();
    firstEnabled = editor->cboFirstCol()->isEnabled();
    editor->cmdCancel()->click();
  });
  // Row 11 is the end marker of the array that starts in row 8.
  glbl_ListRowDblClick(index, 0, 11);
  EXPECT_EQ(caption, "Update a Record Array");
  EXPECT_EQ(maximum, "2");
  // Row was moved to the start marker before the dialog read it; with 11 the dialog would have
  // treated the end marker as the start.
  EXPECT_EQ(row, 8);
  EXPECT_FALSE(firstEnabled);
  EXPECT_EQ(g_WaitDepth, 0);
  // The fake window is a local object and has to leave the registry before it is destroyed.
  glbl_ResetListRegistry();
}

TEST_F(RecordArrayEditorTest, CancelAfterCreateLeavesRowZero) {
  ColumnsList list;
  auto editor = list.Create(4);
  QTest::keyClicks(editor->txtMaxOccurrences(), "3");
  editor->cmdCancel()->click();
  // Row 0 tells the caller that nothing was created, and Row2 still marks where the user was.
  EXPECT_EQ(list.grid.Row(), 0);
  EXPECT_EQ(list.grid.Row2(), 4);
  EXPECT_EQ(list.grid.MaxRows(), kRows);
  EXPECT_TRUE(list.repo.db().statements().empty());
}

TEST_F(RecordArrayEditorTest, ARefusedWriteLeavesFileAndGridAsTheyWere) {
  // Each refusal strikes a different part of a save: the renumbering after the inserts, one
  // member's new offset, or one marker of the pair. None may leave the other writes of the same
  // save behind.
  struct Case {
    const char* name;
    int startRow;        // 0: a create over rows 4 to 6
    const char* refuse;  // a fragment of the statement the file refuses
  } const cases[] = {
      {"create, the renumbering", 0, "UPDATE COLUMNS SET SeqNo"},
      {"create, a member", 0, "WHERE Key = 105"},
      {"update, the end marker", 8, "WHERE Key = 113"},
  };
  for (const Case& c : cases) {
    ColumnsList list;
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    const auto storedBefore = list.Stored();
    // A create draws two new keys, so the key counter has to return to its former value together
    // with the rows.
    const auto keysBefore = list.repo.Value("SELECT KeyValue FROM KeyValues WHERE TableName = 'Columns'");
    auto editor = c.startRow ? list.Update(c.startRow) : list.Create(4, 4, 6);
    // Retype serves both modes: it replaces the loaded 2 in an update and fills the empty box in a
    // create.
    Retype(editor->txtMaxOccurrences(), "7");
    const auto cellsBefore = list.AllCells();
    // Set after the dialog is open and the snapshots are taken, so the refusal concerns the save
    // alone.
    list.repo.db().refuseContaining(c.refuse);
    editor->cmdOK_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u) << c.name;
    EXPECT_NE(dialogs.boxes()[0].text.find("refused for the test"), std::string::npos) << c.name;
    EXPECT_EQ(dialogs.boxes()[0].title, "Database Error");
    EXPECT_EQ(editor->result(), 0) << c.name;
    EXPECT_EQ(list.Stored(), storedBefore) << c.name;
    EXPECT_EQ(list.repo.Value("SELECT KeyValue FROM KeyValues WHERE TableName = 'Columns'"), keysBefore);
    EXPECT_EQ(list.grid.MaxRows(), kRows) << c.name;
    EXPECT_EQ(list.AllCells(), cellsBefore) << c.name;
    // A failed create must leave Row at 0, because another Row would be taken for a start marker;
    // a failed update stays on row 8.
    EXPECT_EQ(list.grid.Row(), c.startRow) << c.name;
    EXPECT_FALSE(dialogs.busyCursorShown());
  }
}

}  // namespace
