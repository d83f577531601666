/*
 * Drives the table editor with simulated typing, choices and keys against a seeded repository,
 * then checks the dialog, the grid and the stored row. Open refills the grid from the repository,
 * sets the row that picks create or update, and builds the dialog, whose constructor already loads
 * that row. cmdOK_Click then checks the input, writes it and places the row in the grid, while
 * recorded message boxes and SQL statements show what happened on the way. Tests share the grid,
 * repository, recorder and DBD globals, so a loop pass sees what earlier passes left unless it
 * calls Reset.
 */
#include "mapper/editors/frm_table_hsk.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/file_editors_test_support.h"
#include "mapper/editors/hsk_editors_test_support.h"
#include "mapper/editors/list_combo_box.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/shell/shell_globals.h"

namespace {

namespace col = lists::tables_col;
using filetest::Choose;
using Strings = std::vector<std::string>;

// Loops over this list hold the rules that the catalog types share; rules that differ by type get
// cases of their own.
const char* const kTypes[] = {"HSK", "RB/K NEP", "S2K"};

// Every column of a Tables row, in this order.
std::string StoredTable(writers::testing::TestRepository& repo, int tableNo) {
  // The row comes back as one string, with bars between columns and <null> for NULL. Expected
  // strings are matched by position, so a change to this column list means changing them too. Some
  // dialog fields have other column names: the index root is stored in FileName, the PSB in
  // SchemaName, the JOIN PSB in Subschema and the PCB prefix in RecType.
  return repo.Value(
      "SELECT TableNo, DBaseID, TableName, OwnerID, PathName, NameType, VersionNo, LeafSegment, Alias, DDDSName, "
      "RecType, SchemaName, FileName, Subschema, DBDBDName, TableRemarks, RefOnly, RecExitName, RecExitMaxLth "
      "FROM Tables WHERE TableNo = " +
      std::to_string(tableNo));
}

// The catalog holds ALPHA (10, owner SYSADM, DBD ORDDBD, root ORDER, leaf
// ITEM) and MIDDLE (20, owner PUBLIC, DBD OTHERDBD, leaf X).
class HskTableEditor : public filetest::EditorTest<frmTableHSK> {
 protected:
  // A dialog that set the DBD aside turns the flag on again when it goes away. The flag is
  // therefore cleared after the base teardown, so that it cannot stay on for the next test.
  void TearDown() override {
    EditorTest::TearDown();
    g_DbdWindowOpen = false;
  }
  // The table numbers lie below the stored key value of 500, so a created table gets 501 and
  // cannot collide with these rows. The missing FileName of MIDDLE stands for a table without an
  // index root.
  void SeedCatalog() override {
    Seed("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, DBDBDName, FileName, LeafSegment, RefOnly) "
         "VALUES (10, 5, 'ALPHA', 7, 'ORDDBD', 'ORDER', 'ITEM', 'N'), "
         "(20, 5, 'MIDDLE', 3, 'OTHERDBD', NULL, 'X', 'N')");
  }

  // Opens the editor as the Create command (row 0) or a double click does,
  // with the DBD label the opener sets.
  frmTableHSK& Open(const std::string& type, int row, int previousRow = 1) {
    // The old dialog must go before the new one is built. Assigning over it would run the new
    // constructor first, and the old destructor would then switch the DBD flag back on underneath
    // the new dialog.
    editor_.reset();
    // Refilling picks up rows that a test changed by SQL. It must come before the row is set: with
    // the plain seed, row 1 is then ALPHA and row 2 MIDDLE, in name order.
    catalog_->FillTables(grid_);
    editorstest::PrepareOpening(grid_, row, previousRow);
    editor_ = std::make_unique<frmTableHSK>(grid_, repo().number(), type);
    editor_->lblDBDBDName()->setText(type == "S2K" ? "DB Name:" : "DBD Name:");
    return *editor_;
  }

  // Reads the names in grid order from row 1, since row 0 stands for create and holds no table.
  // Comparing the whole list shows both the sorting and that no row was added or lost.
  Strings Names() const {
    Strings names;
    for (int row = 1; row <= grid_.MaxRows(); ++row) names.push_back(grid_.cell(row, col::kTableName));
    return names;
  }
};

// Holds a pointer to the getter rather than to a text box, because the cases are built before
// their dialog exists. The getter is applied to the dialog once it is open.
struct Typing {
  EditorTextBox* (frmTableHSK::*field)() const;
  const char* text;
};

// Pins the order of the checks: table name, DBD name, leaf segment, then uniqueness. The cases
// leave later fields wrong or empty as well, so the message shows which check came first.
TEST_F(HskTableEditor, ChecksOfEachTypeInTheirOrder) {
  const auto name = &frmTableHSK::txtName;
  const auto dbdName = &frmTableHSK::txtDBDName;
  const auto leaf = &frmTableHSK::txtLeafSeg;
  struct Case {
    const char* type;
    bool dbdLoaded;
    std::vector<Typing> typed;
    const char* leafChosen;  // from the DBD's list; nullptr: none
    const char* message;     // nullptr: the table is saved
    const char* focus;
  };
  std::vector<Case> cases;
  for (const char* type : kTypes) {
    cases.push_back({type, false, {}, nullptr, "(V0004) Table Name is Null", "txtName"});
    // The missing name is reported although the DBD name is missing too, so the name is checked
    // before it.
    cases.push_back({type, false, {{leaf, "SEG"}}, nullptr, "(V0004) Table Name is Null", "txtName"});
    cases.push_back({type, false, {{name, "NEWT"}, {leaf, "SEG"}}, nullptr,
                     std::string(type) == "S2K" ? "(V0011) DB Name is Null" : "(V0010) DBD Name is Null",
                     "txtDBDName"});
    cases.push_back({type, false, {{name, "NEWT"}, {dbdName, "DB"}}, nullptr, "(V0012) Leaf Segment Name is Null",
                     "txtLeafSeg"});
    cases.push_back({type, false, {{name, "NEWT"}, {dbdName, "DB"}, {leaf, "SEG"}}, nullptr, nullptr, nullptr});
  }
  // A loaded DBD fills in the DBD name for HSK and RB/K NEP, so typing the table name alone gets
  // as far as the leaf check, and the focus goes to the list instead of the text box. For S2K the
  // same input stops earlier, at the empty DB name. The first "alpha" case has a duplicate name
  // and no leaf, and the leaf is what gets reported.
  const std::vector<Case> more = {
      // With a DBD the leaf comes from its list; System 2000 never reads it.
      {"HSK", true, {{name, "NEWT"}}, nullptr, "(V0012) Leaf Segment Name is Null", "cboLeafSeg"},
      {"RB/K NEP", true, {{name, "NEWT"}}, nullptr, "(V0012) Leaf Segment Name is Null", "cboLeafSeg"},
      {"HSK", true, {{name, "NEWT"}}, "PART", nullptr, nullptr},
      {"S2K", true, {{name, "NEWT"}}, nullptr, "(V0011) DB Name is Null", "txtDBDName"},
      // Names are unique ignoring letter case, checked last.
      {"HSK", false, {{name, "alpha"}, {dbdName, "DB"}}, nullptr, "(V0012) Leaf Segment Name is Null", "txtLeafSeg"},
      {"HSK", false, {{name, "alpha"}, {dbdName, "DB"}, {leaf, "SEG"}}, nullptr, "(V0005) Table Name must be Unique",
       "txtName"},
      {"RB/K NEP", true, {{name, "Middle"}}, "ITEM", "(V0005) Table Name must be Unique", "txtName"},
      {"S2K", false, {{name, "ALPHA"}, {dbdName, "DB"}, {leaf, "SEG"}}, nullptr, "(V0005) Table Name must be Unique",
       "txtName"},
  };
  cases.insert(cases.end(), more.begin(), more.end());

  for (const Case& c : cases) {
    // Saved cases add a table, so without a fresh catalog the count of three and the list of names
    // would fail in later passes.
    Reset();
    SCOPED_TRACE(std::string(c.type) + (c.dbdLoaded ? " with DBD -> " : " -> ") + (c.message ? c.message : "saved"));
    // Loaded before Open, because the constructor decides whether the dialog consults the DBD. The
    // optional builds nothing for cases without one and ends with the pass.
    std::optional<hsktest::LoadedDbd> dbd;
    if (c.dbdLoaded) dbd.emplace(hsktest::kOrderDbd, hsktest::OrderSegments());
    // Given in advance, since the box is answered inside cmdOK_Click. Cases that save give no
    // answer and expect no box.
    if (c.message) dialogs().AnswerBox(dlg::Answer::OK);
    frmTableHSK& editor = Open(c.type, 0);
    for (const Typing& t : c.typed) QTest::keyClicks((editor.*t.field)(), t.text);
    if (c.leafChosen) Choose(editor.cboLeafSeg(), c.leafChosen);
    // Drops the statements that opening the dialog ran, so that what remains comes from OK alone.
    repo().db().clearStatements();
    // Called directly rather than through the button, because OK is disabled while nothing has
    // been changed, as in the case that types nothing.
    editor.cmdOK_Click();
    EXPECT_FALSE(dialogs().busyCursorShown());
    if (!c.message) {
      EXPECT_TRUE(dialogs().boxes().empty());
      EXPECT_EQ(editor.result(), QDialog::Accepted);
      // The two seeded tables and the new one.
      EXPECT_EQ(repo().Count("Tables"), 3);
      continue;
    }
    filetest::ExpectRefusal(dialogs(), &editor, c.message, c.focus);
    // A refusal runs no SQL at all, even for a duplicate name: uniqueness is judged without asking
    // the repository.
    EXPECT_TRUE(repo().db().statements().empty());
    EXPECT_EQ(Names(), (Strings{"ALPHA", "MIDDLE"}));
    // The grid stays on row 0, so a corrected second attempt is still a create.
    EXPECT_EQ(grid_.Row(), 0);
  }
}

// An update that leaves the name alone must not be refused because the table's own row already
// bears that name.
TEST_F(HskTableEditor, UpdateChecksTheNameOnlyWhenItChanges) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    frmTableHSK& editor = Open(type, 1);
    QTest::keyClicks(editor.txtRemarks(), "more");
    editor.cmdOK_Click();
    EXPECT_TRUE(dialogs().boxes().empty());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
  }
  // A rename in other letter case only, or to another table's name.
  for (const char* renamed : {"Alpha", "middle"}) {
    // Boxes add up over this loop, which does not reset, so the count is taken before each opening
    // and must grow by exactly one.
    const size_t shown = dialogs().boxes().size();
    dialogs().AnswerBox(dlg::Answer::OK);
    frmTableHSK& editor = Open("HSK", 1);
    // "Alpha" differs from the stored "ALPHA", so it counts as a rename and the unique check runs.
    // That check ignores letter case and meets the table's own row. "middle" is refused because of
    // the other table.
    editorstest::Retype(editor.txtName(), renamed);
    editor.cmdOK_Click();
    ASSERT_EQ(dialogs().boxes().size(), shown + 1) << renamed;
    EXPECT_EQ(dialogs().boxes().back().text, "(V0005) Table Name must be Unique") << renamed;
    EXPECT_EQ(repo().Value("SELECT TableName FROM Tables WHERE TableNo = 10"), "ALPHA");
  }
}

// Fields that a type hides are stored as NULL, and an owner left unchosen as 0. Typed segment and
// DBD names lose their blanks and become upper case: "ord dbd" is stored as ORDDBD, and "a long
// leaf segment" as the 16 characters ALONGLEAFSEGMENT.
TEST_F(HskTableEditor, CreateStoresEveryColumnOfEachType) {
  struct Case {
    const char* type;
    bool owner;
    std::function<void(frmTableHSK&)> input;
    const char* stored;  // the columns of StoredTable
  };
  const Case cases[] = {
      {"HSK", true,
       [](frmTableHSK& e) {
         QTest::keyClicks(e.txtDBDName(), "ord dbd");
         QTest::keyClicks(e.txtRootSeg(), "order");
         QTest::keyClicks(e.txtLeafSeg(), "item");
         QTest::keyClicks(e.txtPSBName(), "psbord");
         QTest::keyClicks(e.txtJOINPSBName(), "psbjoin");
         QTest::keyClicks(e.txtPCBPrefix(), "pcb");
       },
       "501|5|BETA|7|<null>|<null>|<null>|ITEM|<null>|<null>|PCB|PSBORD|ORDER|PSBJOIN|ORDDBD|one\r\ntwo|Y|"
       "<null>|<null>"},
      {"RB/K NEP", false,
       [](frmTableHSK& e) {
         QTest::keyClicks(e.txtDBDName(), "nepdbd");
         QTest::keyClicks(e.txtRootSeg(), "root");
         QTest::keyClicks(e.txtLeafSeg(), "leaf");
       },
       "501|5|BETA|0|<null>|<null>|<null>|LEAF|<null>|<null>|<null>|<null>|ROOT|<null>|NEPDBD|one\r\ntwo|Y|"
       "<null>|<null>"},
      {"S2K", true,
       [](frmTableHSK& e) {
         QTest::keyClicks(e.txtDBDName(), "parts");
         QTest::keyClicks(e.txtLeafSeg(), "a long leaf segment");
       },
       "501|5|BETA|7|<null>|<null>|<null>|ALONGLEAFSEGMENT|<null>|<null>|<null>|<null>|<null>|<null>|PARTS|"
       "one\r\ntwo|Y|<null>|<null>"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(c.type);
    frmTableHSK& editor = Open(c.type, 0, 2);
    QTest::keyClicks(editor.txtName(), "BETA");
    if (c.owner) Choose(editor.cboOwner(), "SYSADM");
    c.input(editor);
    QTest::keyClicks(editor.txtRemarks(), "one");
    // Return inside the remarks starts a new line instead of pressing OK, and the line break is
    // stored as CR LF.
    QTest::keyClick(editor.txtRemarks(), Qt::Key_Return);
    QTest::keyClicks(editor.txtRemarks(), "two");
    editor.chkRefOnly()->click();
    editor.cmdOK_Click();
    EXPECT_TRUE(dialogs().boxes().empty());
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(StoredTable(repo(), 501), c.stored);
    EXPECT_EQ(Names(), (Strings{"ALPHA", "BETA", "MIDDLE"}));
    // BETA sorts between ALPHA and MIDDLE, so the new table lands on row 2 and the grid selects it
    // there.
    EXPECT_EQ(grid_.Row(), 2);
    EXPECT_EQ(grid_.cell(2, col::kTableNo), "501");
    EXPECT_EQ(grid_.cell(2, col::kDBaseID), "5");
    // The grid row must carry the owner's name as well as the number, since it is shown without
    // being read again from the repository.
    EXPECT_EQ(grid_.cell(2, col::kOwnerName), c.owner ? "SYSADM" : "");
    EXPECT_EQ(grid_.cell(2, col::kOwnerID), c.owner ? "7" : "0");
  }
}

// The dialog shows part of the row, yet an update must not blank the rest. The filled text columns
// hold distinct values, so a swapped or dropped column shows up in the comparison.
TEST_F(HskTableEditor, UpdateKeepsWhatTheDialogDoesNotChange) {
  // A row with every column filled; only the remarks change. The rows a
  // type hides are written back as stored; so is an owner the cache lacks.
  const std::string before =
      "30|5|FULL|42|PATH6|DS|3|LEAF9|ALIAS10|DD11|PCB12|PSB13|ROOT14|JOIN15|DBD16|kept|Y|RX19|20";
  for (const char* type : kTypes) {
    Reset();
    SCOPED_TRACE(type);
    Seed("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, PathName, NameType, VersionNo, LeafSegment, "
         "Alias, DDDSName, RecType, SchemaName, FileName, Subschema, DBDBDName, TableRemarks, RefOnly, RecExitName, "
         "RecExitMaxLth) VALUES (30, 5, 'FULL', 42, 'PATH6', 'DS', 3, 'LEAF9', 'ALIAS10', 'DD11', 'PCB12', 'PSB13', "
         "'ROOT14', 'JOIN15', 'DBD16', 'kept', 'Y', 'RX19', '20')");
    // Checks the seed itself first, so that a later difference must come from the dialog.
    ASSERT_EQ(StoredTable(repo(), 30), before);
    // FULL sorts between ALPHA and MIDDLE, which makes it row 2.
    frmTableHSK& editor = Open(type, 2);
    EXPECT_EQ(editor.txtName()->text(), "FULL");
    EXPECT_EQ(editor.txtRootSeg()->text(), "ROOT14");
    // Loaded for types that hide the field too.
    EXPECT_EQ(editor.txtPCBPrefix()->text(), "PCB12");
    EXPECT_TRUE(editor.chkRefOnly()->isChecked());
    // Owner 42 has no entry in the list, so nothing is selected. The number must still survive the
    // save, so an empty selection at load may not be taken for a cleared owner.
    EXPECT_EQ(editor.cboOwner()->currentIndex(), -1);
    // Filling the fields at load must not count as a change by the user.
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    EXPECT_EQ(g_WaitDepth, 0);
    // Puts the cursor behind the loaded text, so that the typed line follows "kept".
    editor.txtRemarks()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.txtRemarks(), Qt::Key_Return);
    QTest::keyClicks(editor.txtRemarks(), "more");
    ASSERT_TRUE(editor.cmdOK()->isEnabled());
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    std::string expected = before;
    // The bars are part of the search text, so the remarks column is matched whole; 6 is the
    // length of "|kept|".
    expected.replace(expected.find("|kept|"), 6, "|kept\r\nmore|");
    EXPECT_EQ(StoredTable(repo(), 30), expected);
  }
}

// ALPHA starts on row 1. As ZULU it sorts behind MIDDLE, so it moves to row 2 and the selection
// follows it. The table number stays 10, and the segments that were not touched stay in the stored
// row.
TEST_F(HskTableEditor, RenamedTableMovesToItsSortedPlace) {
  frmTableHSK& editor = Open("HSK", 1);
  editorstest::Retype(editor.txtName(), "ZULU");
  Choose(editor.cboOwner(), "PUBLIC");
  editor.cmdOK_Click();
  ASSERT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(Names(), (Strings{"MIDDLE", "ZULU"}));
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.cell(2, col::kTableNo), "10");
  EXPECT_EQ(repo().Value("SELECT TableName, OwnerID, FileName, LeafSegment FROM Tables WHERE TableNo = 10"),
            "ZULU|3|ORDER|ITEM");
}

// On create there is no stored DBD name to compare, so the loaded DBD is used and its name filled
// in. The DBD is loaded outside the loop and must still be available for the second type.
TEST_F(HskTableEditor, CreateWithALoadedDbd) {
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  for (const char* type : {"HSK", "RB/K NEP"}) {
    Reset();
    SCOPED_TRACE(type);
    frmTableHSK& editor = Open(type, 0);
    EXPECT_TRUE(editor.consultsDbd());
    EXPECT_EQ(editor.txtDBDName()->text(), "ORDDBD");
    // The dialog is not shown in this test, so isVisible would be false for its fields.
    // isVisibleTo asks whether a field would appear if the dialog were shown.
    EXPECT_TRUE(editor.cboRootSeg()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.cboLeafSeg()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.txtRootSeg()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.txtLeafSeg()->isVisibleTo(&editor));
    const Strings segments = {"ORDER", "ITEM", "PART", "NOTE"};
    EXPECT_EQ(filetest::Entries(editor.cboRootSeg()), segments);
    EXPECT_EQ(filetest::Entries(editor.cboLeafSeg()), segments);
    EXPECT_EQ(editor.cboLeafSeg()->currentIndex(), -1);
    // The filled-in DBD name is no change by the user, so OK waits for real input.
    EXPECT_FALSE(editor.cmdOK()->isEnabled());

    // A chosen leaf names the empty table; a named one keeps its name.
    Choose(editor.cboLeafSeg(), "PART");
    EXPECT_EQ(editor.txtName()->text(), "PART");
    EXPECT_TRUE(editor.cmdOK()->isEnabled());
    Choose(editor.cboLeafSeg(), "ITEM");
    EXPECT_EQ(editor.txtName()->text(), "PART");
    Choose(editor.cboRootSeg(), "ORDER");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(repo().Value("SELECT TableName, DBDBDName, FileName, LeafSegment FROM Tables WHERE TableNo = 501"),
              "PART|ORDDBD|ORDER|ITEM");
    // Consulting the DBD leaves the flag on; it goes off while a dialog sets the DBD aside.
    EXPECT_TRUE(g_DbdWindowOpen);
  }
}

// Blanks are dropped before the name is cut to 18 characters. Cutting first would leave "A LONG
// SEGMENT NAM" and give the shorter ALONGSEGMENTNAM.
TEST_F(HskTableEditor, ALeafCopiedIntoTheNameObeysItsRules) {
  hsktest::LoadedDbd dbd("ODD", {{"A LONG SEGMENT NAME FOR A TABLE", "0", {}}});
  frmTableHSK& editor = Open("HSK", 0);
  Choose(editor.cboLeafSeg(), 0);
  EXPECT_EQ(editor.txtName()->text(), "ALONGSEGMENTNAMEFO");
}

TEST_F(HskTableEditor, UpdateWithALoadedDbd) {
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  {
    // ALPHA names the loaded DBD: its segments are chosen in the lists.
    frmTableHSK& editor = Open("HSK", 1);
    EXPECT_TRUE(dialogs().boxes().empty());
    EXPECT_TRUE(editor.consultsDbd());
    EXPECT_EQ(editor.cboRootSeg()->currentText(), "ORDER");
    EXPECT_EQ(editor.cboLeafSeg()->currentText(), "ITEM");
    // Choosing the loaded segment again is no change; Delete clears the root.
    Choose(editor.cboLeafSeg(), "ITEM");
    // A choice is compared with the one made at load, so picking the same entry again leaves OK
    // disabled.
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    QTest::keyClick(editor.cboRootSeg(), Qt::Key_Delete);
    EXPECT_EQ(editor.cboRootSeg()->currentIndex(), -1);
    EXPECT_TRUE(editor.cmdOK()->isEnabled());
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    // A cleared index root is stored as NULL, not as an empty string.
    EXPECT_EQ(repo().Value("SELECT FileName, LeafSegment FROM Tables WHERE TableNo = 10"), "<null>|ITEM");
  }
  {
    // Stored segments the DBD does not list join the lists and are kept.
    Seed("UPDATE Tables SET FileName = 'GONE', LeafSegment = 'LOST' WHERE TableNo = 10");
    frmTableHSK& editor = Open("HSK", 1);
    EXPECT_EQ(editor.cboRootSeg()->currentText(), "GONE");
    EXPECT_EQ(editor.cboLeafSeg()->currentText(), "LOST");
    // The unknown leaf is added behind the DBD's own segments. The stored root GONE is absent
    // here, as each list takes in its own stored value.
    EXPECT_EQ(filetest::Entries(editor.cboLeafSeg()), (Strings{"ORDER", "ITEM", "PART", "NOTE", "LOST"}));
    QTest::keyClicks(editor.txtRemarks(), "x");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(repo().Value("SELECT FileName, LeafSegment FROM Tables WHERE TableNo = 10"), "GONE|LOST");
  }
}

// The flag is off while such a dialog is open, so it has to come back on however the dialog ends;
// otherwise one mismatching table would keep later dialogs from using the DBD.
TEST_F(HskTableEditor, AMismatchingDbdIsSetAsideForTheDialogOnly) {
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  // MIDDLE names OTHERDBD. Every way out gives the DBD back.
  const std::vector<std::function<void(frmTableHSK&)>> ways = {
      [](frmTableHSK& e) {
        QTest::keyClicks(e.txtRemarks(), "x");
        e.cmdOK_Click();
      },
      [](frmTableHSK& e) { e.cmdCancel()->click(); },
      [](frmTableHSK& e) { QTest::keyClick(e.txtName(), Qt::Key_Escape); },
      [](frmTableHSK& e) {
        // QDialog turns a close into a reject when it is visible, so the dialog must be shown
        // first for this way out to behave as it does for a user.
        e.show();
        e.close();  // the close button
      },
  };
  for (size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE(way);
    const size_t shown = dialogs().boxes().size();
    // Must come before Open, because the warning is raised by the load step inside the
    // constructor.
    dialogs().AnswerBox(dlg::Answer::OK);
    frmTableHSK& editor = Open("HSK", 2);
    ASSERT_EQ(dialogs().boxes().size(), shown + 1) << "W0003 once";
    const dlg::ShownBox box = dialogs().boxes().back();
    EXPECT_EQ(box.text,
              "(W0003) Table DBD name does not match the loaded DBD.\n\nLoaded DBD information WILL NOT be used!");
    EXPECT_EQ(box.title, "DBD Mismatch");
    EXPECT_EQ(box.icon, dlg::Icon::None);
    EXPECT_EQ(box.buttons, dlg::Buttons::OK);
    // The wait cursor of the load step must be lifted before the box appears, and the depth
    // counter must be back at zero afterwards.
    EXPECT_FALSE(box.busyCursorShown);
    EXPECT_EQ(g_WaitDepth, 0);
    EXPECT_FALSE(g_DbdWindowOpen);
    EXPECT_FALSE(editor.consultsDbd());
    EXPECT_TRUE(editor.txtLeafSeg()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.cboLeafSeg()->isVisibleTo(&editor));
    EXPECT_EQ(editor.txtLeafSeg()->text(), "X");
    EXPECT_EQ(editor.txtDBDName()->text(), "OTHERDBD");
    ways[way](editor);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(g_DbdWindowOpen);
    // The same DBD window is offered again, so it was set aside and not unloaded.
    EXPECT_EQ(glbl_LoadedDbd(), dbd.window());
  }
  // The first way out saves new remarks. Leaf and DBD name come from the text boxes there and must
  // stay as they were.
  EXPECT_EQ(repo().Value("SELECT LeafSegment, DBDBDName FROM Tables WHERE TableNo = 20"), "X|OTHERDBD");

  // The next dialog consults the DBD again; a matching name gives no warning.
  const size_t shown = dialogs().boxes().size();
  frmTableHSK& next = Open("RB/K NEP", 1);
  EXPECT_EQ(dialogs().boxes().size(), shown);
  EXPECT_TRUE(next.consultsDbd());
}

// Both the window and the flag are needed before a DBD counts as loaded. Without the window there
// is no warning, the text boxes are used, and the flag keeps the value it had.
TEST_F(HskTableEditor, WhatCountsAsALoadedMatchingDbd) {
  {
    // The flag without a window is no DBD.
    g_DbdWindow = nullptr;
    g_DbdWindowOpen = true;
    frmTableHSK& editor = Open("HSK", 1);
    EXPECT_TRUE(dialogs().boxes().empty());
    EXPECT_FALSE(editor.consultsDbd());
    EXPECT_EQ(editor.txtLeafSeg()->text(), "ITEM");
    editor.cmdCancel()->click();
    EXPECT_TRUE(g_DbdWindowOpen);
  }
  // The names are compared exactly.
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  // Unlike table names, DBD names differ when their letter case does: "orddbd" does not match the
  // loaded ORDDBD and brings the warning.
  Seed("UPDATE Tables SET DBDBDName = 'orddbd' WHERE TableNo = 10");
  dialogs().AnswerBox(dlg::Answer::OK);
  frmTableHSK& editor = Open("HSK", 1);
  ASSERT_EQ(dialogs().boxes().size(), 1u);
  EXPECT_EQ(dialogs().boxes()[0].title, "DBD Mismatch");
  EXPECT_FALSE(editor.consultsDbd());
}

// MIDDLE on row 2 names a DBD other than the loaded one, which would bring the mismatch warning
// for HSK. For S2K the DBD is set aside silently, on create as well as on update.
TEST_F(HskTableEditor, SystemTwoThousandNeverReadsTheDbd) {
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  for (int row : {0, 2}) {
    SCOPED_TRACE(row);
    frmTableHSK& editor = Open("S2K", row);
    EXPECT_TRUE(dialogs().boxes().empty()) << "no W0003";
    EXPECT_FALSE(editor.consultsDbd());
    EXPECT_FALSE(g_DbdWindowOpen);
    EXPECT_FALSE(editor.cboLeafSeg()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.txtLeafSeg()->isVisibleTo(&editor));
    EXPECT_EQ(editor.txtDBDName()->text(), row == 0 ? "" : "OTHERDBD");
    editor.cmdCancel()->click();
    EXPECT_TRUE(g_DbdWindowOpen);
  }
  // Destroyed without being closed, the dialog gives the DBD back too.
  Open("S2K", 0);
  EXPECT_FALSE(g_DbdWindowOpen);
  // No button or close runs here, so the destructor alone has to turn the flag on again.
  editor_.reset();
  EXPECT_TRUE(g_DbdWindowOpen);
}

TEST_F(HskTableEditor, EachTypeShowsItsRowsCaptionsAndHelp) {
  struct Case {
    const char* type;
    bool indexRoot, psb;
    long help;
  };
  // The types show ever fewer rows from first to last, which the height comparison at the end
  // relies on: RB/K NEP loses the PSB, JOIN PSB and PCB prefix rows, S2K the index root as well.
  const Case cases[] = {{"HSK", true, true, 1036}, {"RB/K NEP", true, false, 1060}, {"S2K", false, false, 1042}};
  std::map<std::string, int> heights;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    frmTableHSK& editor = Open(c.type, 0);
    EXPECT_EQ(editor.txtRootSeg()->isVisibleTo(&editor), c.indexRoot);
    EXPECT_EQ(editor.findChild<QLabel*>("lblRootSeg")->isVisibleTo(&editor), c.indexRoot);
    for (QWidget* w : std::initializer_list<QWidget*>{editor.txtPSBName(), editor.txtJOINPSBName(),
                                                      editor.txtPCBPrefix()})
      EXPECT_EQ(w->isVisibleTo(&editor), c.psb) << w->objectName().toStdString();
    for (const char* label : {"lblPSBName", "lblJOINPSBName", "lblPCBPrefix"})
      EXPECT_EQ(editor.findChild<QLabel*>(label)->isVisibleTo(&editor), c.psb) << label;
    EXPECT_TRUE(editor.txtLeafSeg()->isVisibleTo(&editor));
    const std::map<std::string, std::string> captions = {
        {"lblName", "Name:"},           {"lblOwner", "Owner:"},       {"lblRootSeg", "Index Root:"},
        {"lblLeafSeg", "Leaf Seg:"},    {"lblPSBName", "PSB Name:"},  {"lblJOINPSBName", "JOIN PSB Name:"},
        {"lblPCBPrefix", "PCB Prefix:"}, {"lblRemarks", "Remarks:"}};
    for (const auto& [label, caption] : captions)
      EXPECT_EQ(editor.findChild<QLabel*>(QString::fromStdString(label))->text().toStdString(), caption) << label;
    EXPECT_EQ(editor.chkRefOnly()->text(), "Reference Only");
    EXPECT_EQ(editor.cmdOK()->text(), "OK");
    EXPECT_EQ(editor.cmdCancel()->text(), "Cancel");
    EXPECT_EQ(editor.txtName()->typedLimit(), 18);
    // A limit of 0 means that the length is not restricted;
    // FiltersAndLimitsHoldForTypingAndPasting enters 18 characters here.
    EXPECT_EQ(editor.txtDBDName()->typedLimit(), 0);
    EXPECT_EQ(editor.txtLeafSeg()->typedLimit(), 0);
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    EXPECT_FALSE(dialogs().busyCursorShown());
    heights[c.type] = editor.sizeHint().height();
    EXPECT_EQ(editorstest::PressF1(&editor), std::vector<long>{c.help});
  }
  // Hidden rows take no room.
  EXPECT_LT(heights["RB/K NEP"], heights["HSK"]);
  EXPECT_LT(heights["S2K"], heights["RB/K NEP"]);
}

TEST_F(HskTableEditor, KeyboardAlone) {
  struct Case {
    const char* type;
    bool dbdLoaded;
    Strings reached;
  };
  // The order is the tab order from top to bottom. OK is missing because it is disabled in an
  // untouched dialog and Tab passes over disabled buttons. With a DBD loaded the lists take the
  // places of the two segment text boxes, except for S2K.
  const Case cases[] = {
      {"HSK", false,
       {"txtName", "cboOwner", "txtDBDName", "txtRootSeg", "txtLeafSeg", "txtPSBName", "txtJOINPSBName",
        "txtPCBPrefix", "chkRefOnly", "txtRemarks", "cmdCancel"}},
      {"HSK", true,
       {"txtName", "cboOwner", "txtDBDName", "cboRootSeg", "cboLeafSeg", "txtPSBName", "txtJOINPSBName",
        "txtPCBPrefix", "chkRefOnly", "txtRemarks", "cmdCancel"}},
      {"RB/K NEP", true,
       {"txtName", "cboOwner", "txtDBDName", "cboRootSeg", "cboLeafSeg", "chkRefOnly", "txtRemarks", "cmdCancel"}},
      {"S2K", true, {"txtName", "cboOwner", "txtDBDName", "txtLeafSeg", "chkRefOnly", "txtRemarks", "cmdCancel"}},
  };
  for (const Case& c : cases) {
    std::optional<hsktest::LoadedDbd> dbd;
    if (c.dbdLoaded) dbd.emplace(hsktest::kOrderDbd, hsktest::OrderSegments());
    frmTableHSK& editor = Open(c.type, 0);
    EXPECT_EQ(filetest::TabWalk(&editor), c.reached) << c.type;
    // Each shown field is found by its label.
    for (QLabel* label : editor.findChildren<QLabel*>()) {
      if (!label->isVisibleTo(&editor)) continue;
      ASSERT_NE(label->buddy(), nullptr) << label->objectName().toStdString();
      // The index root and leaf labels serve either a text box or a list. Their buddy must switch
      // along with the field, or the label would point to a hidden one.
      EXPECT_TRUE(label->buddy()->isVisibleTo(&editor)) << label->objectName().toStdString();
    }
  }

  // Space toggles, Delete clears the owner, Enter is OK.
  frmTableHSK& update = Open("HSK", 1);
  filetest::TabWalk(&update);
  QTest::keyClick(update.chkRefOnly(), Qt::Key_Space);
  EXPECT_TRUE(update.chkRefOnly()->isChecked());
  EXPECT_EQ(update.cboOwner()->currentText(), "SYSADM");
  QTest::keyClick(update.cboOwner(), Qt::Key_Delete);
  EXPECT_EQ(update.cboOwner()->currentIndex(), -1);
  QTest::keyClick(update.txtName(), Qt::Key_Return);
  EXPECT_EQ(update.result(), QDialog::Accepted);
  // A cleared owner is stored as 0, the same value as for a table created without one.
  EXPECT_EQ(repo().Value("SELECT OwnerID, RefOnly FROM Tables WHERE TableNo = 10"), "0|Y");

  frmTableHSK& unchanged = Open("HSK", 1);
  filetest::ExpectEnterWaitsForOKAndEscCancels(&unchanged, unchanged.txtName());
}

// Each text is half typed and half pasted, so both paths must drop blanks and respect the limit.
// The table name keeps its letter case while the others become upper case. "psb" and " name 12"
// make PSBNAME12, cut to 8 characters; the PCB prefix is cut to 7.
TEST_F(HskTableEditor, FiltersAndLimitsHoldForTypingAndPasting) {
  frmTableHSK& editor = Open("HSK", 0);
  struct Case {
    EditorTextBox* box;
    const char* typed;
    const char* pasted;
    const char* kept;
  };
  const std::string longName(30, 'n');
  const Case cases[] = {
      {editor.txtName(), "my tab", "le name is long", "mytablenameislong"},
      {editor.txtDBDName(), "dbd", " name of any length", "DBDNAMEOFANYLENGTH"},
      {editor.txtRootSeg(), "ro", "ot seg x", "ROOTSEGX"},
      {editor.txtLeafSeg(), "le", "af segment name", "LEAFSEGMENTNAME"},
      {editor.txtPSBName(), "psb", " name 12", "PSBNAME1"},
      {editor.txtJOINPSBName(), "j", "oin psb 1", "JOINPSB1"},
      {editor.txtPCBPrefix(), "pcb", " prefix", "PCBPREF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    const int beeps = dialogs().beeps();
    QTest::keyClicks(c.box, c.typed);
    filetest::Paste(c.box, c.pasted);
    EXPECT_EQ(c.box->text().toStdString(), c.kept);
    EXPECT_GE(dialogs().beeps(), beeps + 1) << "a refused blank beeps";
  }
  // The name holds 17 characters at this point, so x fits and y and z are refused.
  QTest::keyClicks(editor.txtName(), "xyz");
  EXPECT_EQ(editor.txtName()->text(), "mytablenameislongx") << "18 characters";
}

// The new table's key must be drawn while saving and not while opening, or a cancelled create
// would use up a number. The grid also returns to row 2, where it stood before the create.
TEST_F(HskTableEditor, CancelWritesNothingAndTakesNoKey) {
  frmTableHSK& editor = Open("HSK", 0, 2);
  QTest::keyClicks(editor.txtName(), "NEW");
  QTest::keyClicks(editor.txtDBDName(), "DB");
  QTest::keyClicks(editor.txtLeafSeg(), "SEG");
  repo().db().clearStatements();
  editor.cmdCancel()->click();
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.MaxRows(), 2);
  EXPECT_TRUE(repo().db().statements().empty());
  EXPECT_EQ(repo().Value("SELECT KeyValue FROM KeyValues WHERE TableName = 'Tables'"), "500");
}

TEST_F(HskTableEditor, AWriterFailureKeepsTheDialogAndTheGrid) {
  struct Case {
    int row;
    const char* refused;
  };
  for (const Case& c : {Case{0, "INSERT INTO Tables"}, Case{1, "UPDATE Tables"}}) {
    Reset();
    SCOPED_TRACE(c.refused);
    // Refuses the write itself, so the checks pass and the failure comes from the save step, once
    // for the insert and once for the update.
    repo().db().refuseContaining(c.refused);
    dialogs().AnswerBox(dlg::Answer::OK);
    frmTableHSK& editor = Open("HSK", c.row, 1);
    editorstest::Retype(editor.txtName(), "ZULU");
    QTest::keyClicks(editor.txtDBDName(), "DB");
    QTest::keyClicks(editor.txtLeafSeg(), "SEG");
    // Copied before OK, because the grid may take on the new values only after the write has
    // succeeded.
    const std::vector<std::string> before = editorstest::RowCells(grid_, 1);
    editor.cmdOK_Click();
    editorstest::ExpectSaveError(dialogs(), editor);
    EXPECT_EQ(Names(), (Strings{"ALPHA", "MIDDLE"}));
    EXPECT_EQ(editorstest::RowCells(grid_, 1), before);
    // The row still tells create from update, so it must not move if the user is to try again in
    // the same dialog.
    EXPECT_EQ(grid_.Row(), c.row);
  }
}

}  // namespace
