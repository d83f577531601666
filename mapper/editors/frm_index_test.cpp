/*
 * Drives the index editor through its widgets against a seeded test repository and checks what
 * reaches the database, the Indexes grid and the dialogs. The fixture registers a Tables window
 * and an Indexes window in the global registry, fills both by the regular list queries and opens
 * editors on the latter, with row 0 for a create. Scripted dialogs stand in for message boxes, so
 * their texts and beeps can be counted. The cases cover validation, saving, loading, the HSK and
 * KSRF variants, the source of the columns, refused writes and cancelling.
 */
#include "mapper/editors/frm_index.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/editors/row_commands.h"
#include "mapper/editors/editors_use_script.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/hidden_list_windows.h"
#include "mapper/shell/list_registry.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/grid/grid_view.h"

namespace {

namespace col = lists::indexes_col;
using editorstest::FakeListWindow;

// Table EMPLOYEE (10, owner SMITH) of catalog 1 with the columns EMP_ID (100),
// a record array of one member ITEM (markers 103 and 105), EMP_NAME (101) and
// SALARY (102); its index OLDIX (200) on SALARY and EMP_ID, with a stored
// membership of the start marker. Table DEPT (11) has the index DEPTIX.
constexpr char kFixture[] = R"(
  INSERT INTO Owner (OwnerID, OwnerName) VALUES (1, 'SMITH');
  INSERT INTO Owner (OwnerID, OwnerName) VALUES (2, 'ADAMS');
  INSERT INTO DBase (DBaseID, DBaseName, DBType) VALUES (1, 'Payroll', 'HSK');
  INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly, DBDBDName, LeafSegment)
    VALUES (10, 1, 'EMPLOYEE', 1, 'N', 'EMPDBD', 'EMPSEG');
  INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly) VALUES (11, 1, 'DEPT', 2, 'N');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, Offset, Length, NativeDataType, SQLDataType)
    VALUES (100, 10, 1, 'EMP_ID', 'EMPSEG', 0, 6, 'C', 'CHAR(6)');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, WithConversion, ExitProc)
    VALUES (103, 10, 2, '-- Record Array (2) --', 6, 4, '!s', '1', '2');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, Offset, Length, NativeDataType, SQLDataType)
    VALUES (104, 10, 3, 'ITEM', 'EMPSEG', 0, 4, 'C', 'CHAR(4)');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, NativeDataType, OccursDependCol)
    VALUES (105, 10, 4, '-- End of Array --', '!e', 103);
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, Offset, Length, NativeDataType, SQLDataType)
    VALUES (101, 10, 5, 'EMP_NAME', 'EMPSEG', 14, 30, 'C', 'CHAR(30)');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, Offset, Length, NativeDataType, SQLDataType)
    VALUES (102, 10, 6, 'SALARY', 'EMPSEG', 44, 4, 'I', 'INTEGER');
  INSERT INTO Indexes (Key, TableKey, OwnerID, IndexName, IndexUnique, PCBPrefix, Remarks)
    VALUES (200, 10, 2, 'OLDIX', 'Y', 'PCBX', 'old one');
  INSERT INTO Indexes (Key, TableKey, OwnerID, IndexName, IndexUnique) VALUES (201, 11, 2, 'DEPTIX', 'N');
  INSERT INTO IndexColumns VALUES (400, 200, 10, 1, 102, 'A');
  INSERT INTO IndexColumns VALUES (401, 200, 10, 2, 103, 'A');
  INSERT INTO IndexColumns VALUES (402, 200, 10, 3, 100, 'A');
  UPDATE KeyValues SET KeyValue = 300 WHERE TableName = 'Indexes';
  UPDATE KeyValues SET KeyValue = 500 WHERE TableName = 'IndexColumns';
)";

// Holds the repository, the scripted dialogs and the windows for one test. scope_ refers to
// dialogs_ and is declared after it, so it is destroyed first.
class IndexEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    editorstest::EnsureApplication();
    // The owner cache, the window registry and the wait depth are global and would otherwise carry
    // over from the test before.
    writers::ResetOwnerCache();
    glbl_ResetListRegistry();
    g_WaitDepth = 0;
    editorstest::SeedAll(repo_, kFixture);
    ASSERT_TRUE(glbl_LoadOwnerList(repo_.number()));
    // The Indexes window is registered with the Tables window as its parent and table 10 as its
    // key; the editor finds EMPLOYEE through these. The parent has to come first because its slot
    // number is passed on.
    tables_ = Register(kKindTables, 0, 1);
    indexes_ = Register(kKindIndexes, tables_, 10);
    lists::glbl_FillTablesGrid(Tables(), Query(lists::TablesQuery(1)), writers::OwnerLookupFor(repo_.number()));
    // The catalog type is read from a heading cell of the Tables grid, so writing this one cell is
    // enough to switch the editor between its variants.
    Tables().setCell(0, lists::tables_col::kHeadingCatalogType, "HSK");
    Tables().SetRow(1);  // DEPT: the editor finds EMPLOYEE's row itself
    Tables().SetCol(3);
    lists::glbl_FillIndexesGrid(Indexes(), Query(lists::IndexesQuery(10)), writers::OwnerLookupFor(repo_.number()));
    // The tag supplies the table key of a created index, which is why the create test finds 10 in
    // that cell.
    Indexes().SetTag("10");
    g_ActiveWindow = indexes_;
    g_ActiveRepository = repo_.number();
  }
  // The registry holds bare pointers to the fake windows, so it is cleared before windows_ frees
  // them.
  void TearDown() override { glbl_ResetListRegistry(); }

  // Returns the slot the registry assigned. windows_ owns the fake window, and a parent of 0
  // registers it without one.
  int Register(int kind, int parent, long key) {
    windows_.push_back(std::make_unique<FakeListWindow>(lists::kListGridCols));
    glbl_RegisterListWindow(windows_.back().get(), parent ? g_ListWindows[parent] : nullptr, parent, kind, key,
                            repo_.number());
    return glbl_WindowIndex(windows_.back().get());
  }
  grid::GridModel& Tables() { return *g_ListWindows[tables_]->Grid(); }
  grid::GridModel& Indexes() { return *g_ListWindows[indexes_]->Grid(); }
  std::unique_ptr<db::Snapshot> Query(const std::string& sql) {
    db::DbError error;
    auto rs = repo_.db().inner().OpenSnapshot(sql, &error);
    EXPECT_TRUE(rs) << error.message;
    return rs;
  }
  void SetCatalogType(const char* type) { Tables().setCell(0, lists::tables_col::kHeadingCatalogType, type); }

  // Row 0 creates (the previous row in Row2), any other row is updated.
  std::unique_ptr<frmIndex> Open(int row) {
    if (row == 0) Indexes().SetRow2(1);
    Indexes().SetRow(row);
    return std::make_unique<frmIndex>(Indexes(), repo_.number(), indexes_);
  }

  static std::vector<std::string> Names(const grid::GridModel& g, int col) {
    std::vector<std::string> names;
    for (int r = 1; r <= g.MaxRows(); ++r) names.push_back(g.cell(r, col));
    return names;
  }
  static void Choose(grid::GridModel& g, const std::string& name) {
    // The current row is set directly in the model, without a click. A name that is not found
    // leaves the row unchanged, so a mistyped name would show up as a wrong member.
    for (int r = 1; r <= g.MaxRows(); ++r) {
      if (g.cell(r, 2) == name) g.SetRow(r);
    }
  }
  void Include(frmIndex& editor, const std::string& name) {
    Choose(editor.grdColumns(), name);
    editor.cmdInclude()->click();
  }

  writers::testing::TestRepository repo_;
  dlg::ScriptedDialogs dialogs_;
  dlg::ScopedDialogService scope_{dialogs_};
  std::vector<std::unique_ptr<FakeListWindow>> windows_;
  int tables_ = 0, indexes_ = 0;
};

// Each case opens a fresh editor, types a name and expects exactly one message box, with nothing
// written and the grid unchanged. The order of the checks shows in the cases: the name comes first
// and the missing columns last.
TEST_F(IndexEditorTest, ChecksAndTheirMessages) {
  struct Case {
    int row;            // 0: create; 1: update OLDIX
    const char* typed;  // replaces the name
    bool withMember;
    const char* message;
  };
  const Case cases[] = {
      {0, "", true, "(V0046) Index Name is Null"},
      {0, "   ", true, "(V0046) Index Name is Null"},
      {0, "IX'1", true, "(V0048) Index Name must be Unique"},
      {0, "DEPTIX", true, "(V0048) Index Name must be Unique"},  // another table's index
      {0, "oldix", true, "(V0048) Index Name must be Unique"},   // other letter case
      {0, "  OLDIX", true, "(V0048) Index Name must be Unique"},  // blanks do not make it new
      {1, "oldix", true, "(V0048) Index Name must be Unique"},   // a rename of the letter case only
      {0, "NEWIX", false, "(V0047) Index contains no Column definitions"},
  };
  for (const Case& c : cases) {
    // These shadow the fixture's dialogs for the length of one case, so the box and beep counts
    // start at zero each time.
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    repo_.db().clearStatements();
    auto editor = Open(c.row);
    // With the old text selected, typing replaces it. The empty case sends no keys and relies on
    // the name being blank on a create.
    editor->txtName()->selectAll();
    QTest::keyClicks(editor->txtName(), c.typed);
    if (c.withMember) Include(*editor, "EMP_NAME");
    editor->cmdOK_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.boxes()[0].text, c.message) << c.typed;
    EXPECT_EQ(dialogs.boxes()[0].title, "Validation Error");
    EXPECT_EQ(dialogs.boxes()[0].icon, dlg::Icon::Exclamation);
    EXPECT_FALSE(dialogs.boxes()[0].busyCursorShown);
    EXPECT_EQ(dialogs.beeps(), 1) << c.typed;
    // The name field gets the focus even when the complaint is about missing columns.
    EXPECT_EQ(editor->focusWidget(), editor->txtName()) << c.typed;
    EXPECT_EQ(editor->result(), 0);
    // DEPTIX belongs to another table and is not in this grid, so that clash can only be found by
    // asking the repository; even then no statement is recorded.
    EXPECT_TRUE(repo_.db().statements().empty()) << c.typed;
    EXPECT_EQ(Names(Indexes(), col::kIndexName), (std::vector<std::string>{"OLDIX"}));
  }

  // An update that keeps its name is never refused for it.
  dialogs_.AnswerBox(dlg::Answer::OK);
  // OLDIX exists in the repository, so this save passes only because an unchanged name is not
  // counted. The click turns the stored Y into N.
  auto editor = Open(1);
  editor->chkUnique()->click();
  editor->cmdOK_Click();
  EXPECT_TRUE(dialogs_.boxes().empty());
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(repo_.Value("SELECT IndexUnique FROM Indexes WHERE Key = 200"), "N");
}

// Follows one create from the empty form to the stored rows and the USE script. The members are
// included out of order, repeated and excluded, so the stored sequence proves that the grid's
// final order counts.
TEST_F(IndexEditorTest, CreateStoresTheIndexAndItsMembersInIncludedOrder) {
  auto editor = Open(0);
  // The order lists optDD and optDS even though the HSK variant hides them.
  EXPECT_EQ(editorstest::TabOrder(editor.get()),
            (std::vector<std::string>{"txtName", "cboOwner", "chkUnique", "optDD", "optDS", "txtDDDSName", "grdInclude",
                                      "cmdInclude", "cmdExclude", "grdColumns", "txtRemarks", "cmdOK", "cmdCancel"}));
  EXPECT_FALSE(editor->cmdOK()->isEnabled());
  // The table's owner is proposed; marker rows are no columns to choose.
  EXPECT_EQ(editor->cboOwner()->currentText(), "SMITH");
  EXPECT_EQ(Names(editor->grdColumns(), 2), (std::vector<std::string>{"EMP_ID", "ITEM", "EMP_NAME", "SALARY"}));
  EXPECT_EQ(editor->grdColumns().Row(), 1);
  EXPECT_EQ(editor->grdInclude().Row(), 0);

  QTest::keyClicks(editor->txtName(), "EMPIX");
  Include(*editor, "EMP_NAME");
  Include(*editor, "EMP_ID");
  Include(*editor, "SALARY");
  Include(*editor, "EMP_NAME");  // included again: it moves to the end
  // After EMP_NAME, EMP_ID, SALARY the second EMP_NAME removes row 1 and appends, so the new last
  // row, 3, is current.
  EXPECT_EQ(Names(editor->grdInclude(), 2), (std::vector<std::string>{"EMP_ID", "SALARY", "EMP_NAME"}));
  EXPECT_EQ(editor->grdInclude().Row(), 3);
  editor->grdInclude().SetRow(3);
  editor->cmdExclude()->click();  // the last row: the one above becomes current
  EXPECT_EQ(editor->grdInclude().Row(), 2);
  Include(*editor, "EMP_NAME");
  editor->chkUnique()->click();
  // Typed in lower case and stored as PCB1, because the field's key filter raises letters to upper
  // case.
  QTest::keyClicks(editor->txtDDDSName(), "pcb1");
  editor->txtRemarks()->setPlainText("first line\nsecond");
  editor->cmdOK_Click();

  EXPECT_TRUE(dialogs_.boxes().empty());
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  // EMPIX sorts before OLDIX, so the new row stands first and is the current one.
  EXPECT_EQ(Names(Indexes(), col::kIndexName), (std::vector<std::string>{"EMPIX", "OLDIX"}));
  EXPECT_EQ(Indexes().Row(), 1);
  // The fixture sets the last used index key to 300, so the next is 301; the member keys follow
  // 500 in the same way.
  EXPECT_EQ(Indexes().cell(1, col::kKey), "301");
  EXPECT_EQ(Indexes().cell(1, col::kTableKey), "10");
  EXPECT_EQ(Indexes().cell(1, col::kOwnerName), "SMITH");
  // For HSK the DD/DS cells are not written and stay null. The line break in the remarks is stored
  // as a carriage return and line feed.
  EXPECT_EQ(repo_.Rows("SELECT Key, TableKey, OwnerID, IndexName, IndexUnique, DDDS, DDDSName, PCBPrefix, Remarks "
                       "FROM Indexes WHERE Key = 301"),
            (std::vector<std::string>{"301|10|1|EMPIX|Y|<null>|<null>|PCB1|first line\r\nsecond"}));
  // Sequence numbers 1, 2, 3 go to columns 100, 102, 101: EMP_ID, SALARY, EMP_NAME as they stood
  // in the grid.
  EXPECT_EQ(repo_.Rows("SELECT * FROM IndexColumns WHERE IndexKey = 301 ORDER BY SeqNo"),
            (std::vector<std::string>{"501|301|10|1|100|A", "502|301|10|2|102|A", "503|301|10|3|101|A"}));
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_FALSE(dialogs_.busyCursorShown());

  // The USE script carries it.
  const std::string script = editorstest::UseScriptOf(repo_.number(), "HSK", "1");
  EXPECT_NE(script.find("USE UNIQUE INDEX SMITH.EMPIX\r\n"
                        " ON SMITH.EMPLOYEE\r\n"
                        "    (EMP_ID,\r\n"
                        "     SALARY,\r\n"
                        "     EMP_NAME)\r\n"
                        "    PCBPREFIX PCB1\r\n"),
            std::string::npos)
      << script;
}

// The index keeps its key 200 while its members are replaced as a whole, including the stored
// membership of the marker row, which the editor never showed.
TEST_F(IndexEditorTest, UpdateRewritesEveryMemberWithNewKeys) {
  auto editor = Open(1);
  EXPECT_EQ(editor->txtName()->text(), "OLDIX");
  EXPECT_EQ(editor->cboOwner()->currentText(), "ADAMS");
  EXPECT_TRUE(editor->chkUnique()->isChecked());
  EXPECT_EQ(editor->txtDDDSName()->text(), "PCBX");
  EXPECT_EQ(editor->txtRemarks()->toPlainText(), "old one");
  // The stored membership of the marker row is no member.
  EXPECT_EQ(Names(editor->grdInclude(), 2), (std::vector<std::string>{"SALARY", "EMP_ID"}));
  EXPECT_EQ(editor->grdInclude().Row(), 1);
  EXPECT_FALSE(editor->cmdOK()->isEnabled());

  // The list grows to SALARY, EMP_ID, EMP_NAME; including SALARY again moves it to the end and
  // leaves EMP_ID, EMP_NAME, SALARY.
  Include(*editor, "EMP_NAME");
  Include(*editor, "SALARY");
  editor->txtName()->selectAll();
  QTest::keyClicks(editor->txtName(), "AAIX");
  editor->cmdOK_Click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(Names(Indexes(), col::kIndexName), (std::vector<std::string>{"AAIX"}));
  EXPECT_EQ(repo_.Value("SELECT Key || '|' || IndexName || '|' || OwnerID FROM Indexes WHERE TableKey = 10"),
            "200|AAIX|2");
  // Members 400 to 402 are gone, and three new ones stand in the grid's order for columns 100, 101
  // and 102.
  EXPECT_EQ(repo_.Rows("SELECT * FROM IndexColumns WHERE IndexKey = 200 ORDER BY SeqNo"),
            (std::vector<std::string>{"501|200|10|1|100|A", "502|200|10|2|101|A", "503|200|10|3|102|A"}));
}

TEST_F(IndexEditorTest, TheKeyboardChoosesAndIncludesColumns) {
  auto editor = Open(0);
  editor->show();
  editor->activateWindow();
  // Focus changes need an active window, so the dialog is really shown here, unlike in tests that
  // only call its handlers.
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  grid::GridView* columns = editor->grdColumnsView();
  columns->setFocus();
  QTest::keyClick(columns, Qt::Key_Down);
  QTest::keyClick(columns, Qt::Key_Down);
  // The load step makes row 1 current, so two presses of Down reach row 3, which is EMP_NAME as
  // the marker rows are left out.
  EXPECT_EQ(editor->grdColumns().Row(), 3);
  QTest::keyClick(editor->cmdInclude(), Qt::Key_Space);
  EXPECT_EQ(Names(editor->grdInclude(), 2), (std::vector<std::string>{"EMP_NAME"}));
  // Tab leaves a grid for the next field.
  QTest::keyClick(columns, Qt::Key_Tab);
  // The column grid comes just before the remarks in the tab order, so leaving it lands there.
  EXPECT_EQ(editor->focusWidget(), editor->txtRemarks());
}

TEST_F(IndexEditorTest, OwnerProposalDeleteAndTheEnablingOfOK) {
  auto editor = Open(0);
  ASSERT_EQ(editor->cboOwner()->currentText(), "SMITH");
  // Delete clears the proposed owner, and the index is then stored with owner id 0 and an empty
  // name.
  QTest::keyClick(editor->cboOwner(), Qt::Key_Delete);
  EXPECT_TRUE(editor->cmdOK()->isEnabled());
  QTest::keyClicks(editor->txtName(), "NOOWNER");
  Include(*editor, "EMP_ID");
  editor->cmdOK_Click();
  EXPECT_EQ(repo_.Value("SELECT OwnerID FROM Indexes WHERE IndexName = 'NOOWNER'"), "0");
  EXPECT_EQ(Indexes().cell(Indexes().Row(), col::kOwnerName), "");

  // Each kind of change enables OK, from a fresh load each time.
  const std::vector<std::function<void(frmIndex&)>> changes = {
      [](frmIndex& e) { QTest::keyClicks(e.txtName(), "X"); },
      [](frmIndex& e) { e.chkUnique()->click(); },
      [](frmIndex& e) { QTest::keyClicks(e.txtDDDSName(), "P"); },
      [](frmIndex& e) { QTest::keyClicks(e.txtRemarks(), "r"); },
      [this](frmIndex& e) { Include(e, "EMP_NAME"); },
      [](frmIndex& e) { e.cmdExclude()->click(); },
  };
  for (const auto& change : changes) {
    // NOOWNER was saved above and sorts before OLDIX, which therefore moved from row 1 to row 2.
    auto update = Open(2);  // OLDIX
    ASSERT_EQ(update->txtName()->text(), "OLDIX");
    ASSERT_FALSE(update->cmdOK()->isEnabled());
    // No editor in this loop is saved, so each change starts from the same stored row. Exclude
    // works without choosing a row because the load step makes the first member current.
    change(*update);
    EXPECT_TRUE(update->cmdOK()->isEnabled());
  }
}

// Goes through the DD and DS choice of the KSRF variant: nothing chosen, chosen by typing, chosen
// by a click, and loaded from a row. The limit of the name field has to follow the choice, 8 for
// DD and 44 for DS.
TEST_F(IndexEditorTest, KsrfDatasetChoice) {
  SetCatalogType("KSRF");
  auto editor = Open(0);
  EXPECT_EQ(editor->frmDatabaseSpecific()->title(), "KSRF Alternate Index");
  EXPECT_EQ(editor->lblDDDSName()->text(), "Name:");
  EXPECT_EQ(editor->helpContext(), 1072);
  EXPECT_FALSE(editor->optDD()->isChecked());
  EXPECT_FALSE(editor->optDS()->isChecked());
  EXPECT_EQ(editor->txtDDDSName()->typedLimit(), 44);
  // Neither chosen is stored as DD.
  QTest::keyClicks(editor->txtName(), "KIX");
  Include(*editor, "EMP_ID");
  editor->cmdOK_Click();
  EXPECT_EQ(repo_.Value("SELECT DDDS || '|' || IFNULL(DDDSName, '<null>') FROM Indexes WHERE IndexName = 'KIX'"),
            "DD|<null>");

  // The first character typed chooses DS; names are upper case without blanks.
  auto typed = Open(0);
  QTest::keyClicks(typed->txtDDDSName(), "my ds");
  EXPECT_TRUE(typed->optDS()->isChecked());
  // The blank in the typed name is dropped and the letters are raised, so "my ds" arrives as MYDS.
  EXPECT_EQ(typed->txtDDDSName()->text(), "MYDS");
  typed->optDD()->click();
  EXPECT_EQ(typed->txtDDDSName()->typedLimit(), 8);

  // A stored DD name chooses DD; a choice of the loaded option is no change.
  constexpr int kKix = 1;
  ASSERT_EQ(Indexes().cell(kKix, col::kIndexName), "KIX");
  // Only the grid cells are changed, not the database. That is enough, since the editor loads
  // these fields from the grid row.
  Indexes().setCell(kKix, col::kDDDS, "DD");
  Indexes().setCell(kKix, col::kDDDSName, "DDALT");
  auto loaded = Open(kKix);
  EXPECT_TRUE(loaded->optDD()->isChecked());
  EXPECT_EQ(loaded->txtDDDSName()->typedLimit(), 8);
  // Clicking the option that was loaded leaves OK disabled; the click on DS after it enables OK
  // and widens the limit again.
  loaded->optDD()->click();
  EXPECT_FALSE(loaded->cmdOK()->isEnabled());
  loaded->optDS()->click();
  EXPECT_TRUE(loaded->cmdOK()->isEnabled());
  EXPECT_EQ(loaded->txtDDDSName()->typedLimit(), 44);
  loaded->cmdOK_Click();
  EXPECT_EQ(repo_.Value("SELECT DDDS || '|' || DDDSName FROM Indexes WHERE IndexName = 'KIX'"), "DS|DDALT");

  // An empty stored name chooses neither.
  Indexes().setCell(kKix, col::kDDDSName, "");
  auto empty = Open(kKix);
  EXPECT_FALSE(empty->optDD()->isChecked());
  EXPECT_FALSE(empty->optDS()->isChecked());
}

TEST_F(IndexEditorTest, PcbPrefixTakesSevenCharactersOnCreateAndUpdate) {
  for (int row : {0, 1}) {
    auto editor = Open(row);
    EXPECT_EQ(editor->frmDatabaseSpecific()->title(), "HSK Specific Information");
    EXPECT_EQ(editor->lblDDDSName()->text(), "PCB Prefix:");
    // The dialog is never shown here, so isVisible() would be false for all its widgets;
    // isHidden() tells whether the option itself was hidden.
    EXPECT_TRUE(editor->optDD()->isHidden());
    EXPECT_TRUE(editor->optDS()->isHidden());
    EXPECT_EQ(editor->helpContext(), 1071);
    // Puts the cursor at the end without selecting, so typing adds to the stored prefix. On the
    // update PCBX already takes four of the seven places and three more characters fit; on the
    // create the first seven are kept.
    editor->txtDDDSName()->end(false);
    QTest::keyClicks(editor->txtDDDSName(), "abcdefghij");
    EXPECT_EQ(editor->txtDDDSName()->text().size(), 7) << row;
  }
}

// Covers both sources of the columns. Without a Columns window a hidden one must come and go
// without a trace in the registry, the open flag, the active window or the place in the Tables
// grid; an open one must be read and left as it is.
TEST_F(IndexEditorTest, ColumnsComeFromATwinClosedAgainOrFromTheOpenWindow) {
  const int hiddenBefore = glbl_OpenHiddenWindowCount();
  {
    auto editor = Open(0);
    EXPECT_EQ(editor->grdColumns().MaxRows(), 4);
  }
  EXPECT_EQ(glbl_OpenHiddenWindowCount(), hiddenBefore);
  EXPECT_EQ(glbl_FindListWindow(kKindColumns, repo_.number(), 10), 0);
  EXPECT_EQ(g_OpenHidden, 0);
  EXPECT_EQ(g_ActiveWindow, indexes_);
  EXPECT_EQ(Tables().Row(), 1);
  EXPECT_EQ(Tables().Col(), 3);

  // An open Columns window counts as it stands: its order, saved or not, and
  // its current cell stays.
  const int columns = Register(kKindColumns, tables_, 10);
  grid::GridModel& list = *g_ListWindows[columns]->Grid();
  lists::glbl_FillColumnsGrid(list, Query(lists::ColumnsQuery(10)));
  // Rows 1 and 6 trade places, EMP_ID with SALARY, while the markers stay at 2 and 4. The editor
  // therefore lists SALARY, ITEM, EMP_NAME, EMP_ID.
  lists::glbl_SwapGridRows(list, 1, 6);  // SALARY moved to the top, not yet stored
  list.SetRow(4);
  list.SetCol(7);
  auto editor = Open(0);
  EXPECT_EQ(Names(editor->grdColumns(), 2), (std::vector<std::string>{"SALARY", "ITEM", "EMP_NAME", "EMP_ID"}));
  EXPECT_EQ(list.Row(), 4);
  EXPECT_EQ(list.Col(), 7);
  // The window is still registered under the same slot, so the editor did not close one it had not
  // opened.
  EXPECT_EQ(glbl_FindListWindow(kKindColumns, repo_.number(), 10), columns);
}

// Refuses the member insert to show that a save is all or nothing, for a create as well as for an
// update.
TEST_F(IndexEditorTest, ARefusedMemberLeavesNoIndexAndNoRow) {
  repo_.db().refuseContaining("INSERT INTO IndexColumns");
  dialogs_.AnswerBox(dlg::Answer::OK);
  auto editor = Open(0);
  QTest::keyClicks(editor->txtName(), "BADIX");
  Include(*editor, "EMP_ID");
  editor->cmdOK_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_NE(dialogs_.boxes()[0].text.find("refused for the test"), std::string::npos);
  EXPECT_EQ(dialogs_.boxes()[0].title, "Database Error");
  EXPECT_EQ(editor->result(), 0);
  // Only the two seeded indexes remain, and the key counter is back at 300, so the failed create
  // used up no key.
  EXPECT_EQ(repo_.Count("Indexes"), 2);
  EXPECT_EQ(repo_.Value("SELECT KeyValue FROM KeyValues WHERE TableName = 'Indexes'"), "300");
  EXPECT_EQ(Names(Indexes(), col::kIndexName), (std::vector<std::string>{"OLDIX"}));
  // The row is 0 again as before the save, so another OK in the same editor would still be a
  // create.
  EXPECT_EQ(Indexes().Row(), 0);
  EXPECT_FALSE(dialogs_.busyCursorShown());

  // The same on an update: the old members stay.
  dialogs_.AnswerBox(dlg::Answer::OK);
  auto update = Open(1);
  // Only the unique flag changes, but an update writes all members anew, so it meets the same
  // refusal. Members 400 to 402 and the flag Y must survive both in the database and in the grid.
  update->chkUnique()->click();
  update->cmdOK_Click();
  EXPECT_EQ(repo_.Rows("SELECT Key FROM IndexColumns WHERE IndexKey = 200 ORDER BY SeqNo"),
            (std::vector<std::string>{"400", "401", "402"}));
  EXPECT_EQ(repo_.Value("SELECT IndexUnique FROM Indexes WHERE Key = 200"), "Y");
  EXPECT_EQ(Indexes().cell(1, col::kIndexUnique), "Y");
}

TEST_F(IndexEditorTest, CreateOpensFromTheIndexesWindowAndCancelLeavesRowZero) {
  std::string caption;
  // The menu command blocks in the modal dialog, so the input is queued beforehand and runs from
  // the dialog's own event loop, where the editor is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<frmIndex*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    caption = editor->windowTitle().toStdString();
    QTest::keyClicks(editor->txtName(), "GONE");
    editor->cmdCancel()->click();
  });
  Indexes().SetRow(1);
  mnuInsertRow_Click();
  EXPECT_EQ(caption, "Create HSK Index");
  // The insert command sets the row to 0 and keeps the former row 1 in Row2; cancelling restores
  // neither, and the typed name never reaches the repository.
  EXPECT_EQ(Indexes().Row(), 0);
  EXPECT_EQ(Indexes().Row2(), 1);
  EXPECT_EQ(repo_.Count("Indexes"), 2);
}

}  // namespace
