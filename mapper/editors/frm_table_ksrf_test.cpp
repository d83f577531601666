/*
 * Drives frmTableKSRF with simulated keys, clicks and pastes against a seeded test repository,
 * then checks the stored Tables row, the grid, the focus and the message boxes. Open refills the
 * grid from the repository, sets the opening row and builds a new dialog, so rows must be seeded
 * before it. A message box needs its scripted answer before the OK that raises it. Most tests walk
 * a table of cases over the catalog types, and the loops that save rows call Reset first, so that
 * each round starts from the same two tables.
 */
#include "mapper/editors/frm_table_ksrf.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/file_editors_test_support.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"

namespace {

namespace col = lists::tables_col;
using filetest::Choose;

// The catalog types as the dialog's constructor takes them. The checks that hold for all of them
// are generated from this list.
const char* const kFileTypes[] = {"KSRF", "SEQUENTIAL", "RMS", "KSRF NEP", "SEQUENTIAL NEP"};

// Every column of a Tables row, in this order.
std::string StoredTable(writers::testing::TestRepository& repo, int tableNo) {
  // The values come back as one text, joined by "|" with "<null>" for NULL, so a column added here
  // shifts every expected string below. For the NEP types PathName holds the catalog or the LRECL,
  // SchemaName the BLKSIZE and FileName the record format.
  return repo.Value(
      "SELECT TableNo, DBaseID, TableName, OwnerID, PathName, NameType, VersionNo, LeafSegment, Alias, DDDSName, "
      "RecType, SchemaName, FileName, Subschema, DBDBDName, TableRemarks, RefOnly, RecExitName, RecExitMaxLth "
      "FROM Tables WHERE TableNo = " +
      std::to_string(tableNo));
}

// The catalog holds ALPHA (10, owner SYSADM) and MIDDLE (20, owner PUBLIC).
class FileTableEditor : public testing::Test {
 protected:
  void SetUp() override { Reset(); }

  // The old dialog goes before the catalog it works on, and the old catalog before the new one is
  // built. Without the explicit reset, make_unique would construct the second catalog while the
  // first still existed.
  void Reset() {
    editor_.reset();
    catalog_.reset();
    catalog_ = std::make_unique<filetest::FileCatalog>();
    // Row 1 opens with DS chosen and row 2 with DD, which many tests rely on when they pass 1 or 2
    // to Open.
    Seed("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, NameType, DDDSName, RefOnly) VALUES "
         "(10, 5, 'ALPHA', 7, 'DS', 'A.FILE', 'N'), (20, 5, 'MIDDLE', 3, 'DD', 'MIDDD', 'N')");
  }
  void Seed(const std::string& sql) { catalog_->repo.Seed(sql); }
  writers::testing::TestRepository& repo() { return catalog_->repo; }
  dlg::ScriptedDialogs& dialogs() { return catalog_->dialogs; }

  // Opens the editor as the Create command (row 0) or a double click does.
  frmTableKSRF& Open(const std::string& type, int row, int previousRow = 1) {
    // The old dialog holds a reference to the grid, so it is destroyed before the grid is
    // refilled. A reference returned by an earlier Open is dead from here on.
    editor_.reset();
    catalog_->FillTables(grid_);
    // previousRow is the row that was current before the command. After Cancel the grid is
    // expected to stand on it again.
    editorstest::PrepareOpening(grid_, row, previousRow);
    // The constructor runs the load step on the grid's current row, so the grid must be filled and
    // positioned by now.
    editor_ = std::make_unique<frmTableKSRF>(grid_, repo().number(), type);
    return *editor_;
  }

  // Table names in grid order. Data rows count from 1, so row 1 is element 0 of the result.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 1; row <= grid_.MaxRows(); ++row) names.push_back(grid_.cell(row, col::kTableName));
    return names;
  }

  // Members are destroyed in reverse order: the editor first, then the grid it refers to, then the
  // catalog. Keep this order when adding members.
  std::unique_ptr<filetest::FileCatalog> catalog_;
  grid::GridModel grid_;
  std::unique_ptr<frmTableKSRF> editor_;
};

// One text typed into one field. The field is given as a pointer to its getter because the cases
// are built before any dialog exists; it is applied to each new editor in turn.
struct Typing {
  EditorTextBox* (frmTableKSRF::*field)() const;
  const char* text;
};

// Each case fills in a new table up to a certain point and presses OK. Since several fields can be
// missing at once, the message and the focus show which check comes first.
TEST_F(FileTableEditor, ChecksOfEachTypeInTheirOrder) {
  const auto name = &frmTableKSRF::txtName;
  const auto dataset = &frmTableKSRF::txtDDDSName;
  const auto catalog = &frmTableKSRF::txtCatalog;
  const auto blksize = &frmTableKSRF::txtBLKSIZE;
  const auto exitName = &frmTableKSRF::txtRecExitName;
  const auto exitLength = &frmTableKSRF::txtRecExitMaxLth;
  struct Case {
    const char* type;
    std::vector<Typing> typed;
    bool chooseDD;
    const char* recordFormat;  // nullptr: none chosen
    const char* message;       // nullptr: the table is saved
    const char* focus;
  };
  std::vector<Case> cases;
  for (const char* type : kFileTypes) {
    // The dataset name is empty here as well, yet the table name must be reported.
    cases.push_back({type, {}, false, nullptr, "(V0004) Table Name is Null", "txtName"});
    // In the NEP types the catalog or LRECL is still empty too, so this case places the dataset
    // check before the NEP ones.
    cases.push_back({type, {{name, "NEWT"}}, false, nullptr, "(V0014) Dataset Name is Null", "txtDDDSName"});
  }
  // What the cases pin down: DD frees KSRF NEP from needing a catalog, FB and VB need a BLKSIZE
  // while F and V do not, and a record exit name needs a length but a length alone is accepted.
  // The duplicate names come with all other required fields filled, so only the name is left to
  // refuse.
  const std::vector<Case> more = {
      // The NEP messages are the one word "NEP"; the focus tells them apart.
      {"KSRF NEP", {{name, "NEWT"}, {dataset, "NEW.FILE"}}, false, nullptr, "NEP", "txtCatalog"},
      {"KSRF NEP", {{name, "NEWT"}, {dataset, "NEWDD"}}, true, nullptr, nullptr, nullptr},
      {"SEQUENTIAL NEP", {{name, "NEWT"}, {dataset, "NEWDD"}}, false, "F", "NEP", "txtCatalog"},
      {"SEQUENTIAL NEP", {{name, "NEWT"}, {dataset, "NEWDD"}, {catalog, "80"}}, false, nullptr, "NEP", "cboRECFM"},
      {"SEQUENTIAL NEP", {{name, "NEWT"}, {dataset, "NEWDD"}, {catalog, "80"}}, false, "FB", "NEP", "txtBLKSIZE"},
      {"SEQUENTIAL NEP", {{name, "NEWT"}, {dataset, "NEWDD"}, {catalog, "80"}}, false, "VB", "NEP", "txtBLKSIZE"},
      {"SEQUENTIAL NEP", {{name, "NEWT"}, {dataset, "NEWDD"}, {catalog, "80"}}, false, "F", nullptr, nullptr},
      {"SEQUENTIAL NEP", {{name, "NEWT"}, {dataset, "NEWDD"}, {catalog, "80"}}, false, "V", nullptr, nullptr},
      {"SEQUENTIAL NEP", {{name, "NEWT"}, {dataset, "NEWDD"}, {catalog, "80"}, {blksize, "800"}}, false, "VB",
       nullptr, nullptr},
      {"KSRF NEP", {{name, "NEWT"}, {dataset, "N.F"}, {catalog, "CAT"}, {exitName, "RX"}}, false, nullptr, "NEP",
       "txtRecExitMaxLth"},
      {"KSRF NEP", {{name, "NEWT"}, {dataset, "N.F"}, {catalog, "CAT"}, {exitLength, "100"}}, false, nullptr,
       nullptr, nullptr},
      // Names are unique ignoring letter case.
      {"KSRF", {{name, "alpha"}, {dataset, "X"}}, false, nullptr, "(V0005) Table Name must be Unique", "txtName"},
      {"SEQUENTIAL", {{name, "Middle"}, {dataset, "X"}}, false, nullptr, "(V0005) Table Name must be Unique",
       "txtName"},
      {"RMS", {{name, "ALPHA"}, {dataset, "X"}}, false, nullptr, "(V0005) Table Name must be Unique", "txtName"},
      {"KSRF NEP", {{name, "alpha"}, {dataset, "X"}, {catalog, "C"}}, false, nullptr,
       "(V0005) Table Name must be Unique", "txtName"},
      {"SEQUENTIAL NEP", {{name, "alpha"}, {dataset, "X"}, {catalog, "80"}}, false, "F",
       "(V0005) Table Name must be Unique", "txtName"},
  };
  cases.insert(cases.end(), more.begin(), more.end());

  for (const Case& c : cases) {
    // A saved case leaves a third table behind, which would upset the counts and name lists of the
    // cases after it.
    Reset();
    const std::string trace = std::string(c.type) + " -> " + (c.message ? c.message : "saved") + " at " +
                              (c.focus ? c.focus : "-");
    SCOPED_TRACE(trace);
    // Only a refused case gets an answer; a saved one must raise no box at all.
    if (c.message) dialogs().AnswerBox(dlg::Answer::OK);
    frmTableKSRF& editor = Open(c.type, 0);
    // DD has to be chosen before typing, because the first key typed into the name field chooses
    // DS when neither option is set.
    if (c.chooseDD) editor.optDD()->click();
    for (const Typing& t : c.typed) QTest::keyClicks((editor.*t.field)(), t.text);
    if (c.recordFormat) Choose(editor.cboRECFM(), c.recordFormat);
    // Drops what opening the dialog has logged, so that the log shows only what OK sends.
    repo().db().clearStatements();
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
    // A refusal must come before any database statement. This covers the duplicate name too, so
    // that check has to work without a query.
    EXPECT_TRUE(repo().db().statements().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "MIDDLE"}));
    // Row 0 is create mode, so the dialog is still creating after a refusal.
    EXPECT_EQ(grid_.Row(), 0);
  }
}

// An unchanged name is not looked up, or every update would clash with its own row.
TEST_F(FileTableEditor, UpdateChecksTheNameOnlyWhenItChanges) {
  {
    frmTableKSRF& editor = Open("KSRF", 1);
    QTest::keyClicks(editor.txtRemarks(), "more");
    editor.cmdOK_Click();
    EXPECT_TRUE(dialogs().boxes().empty());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
  }
  // "Alpha" differs from the loaded ALPHA only in letter case and is refused because of the
  // table's own row; "middle" clashes with the other table.
  for (const char* renamed : {"Alpha", "middle"}) {
    dialogs().AnswerBox(dlg::Answer::OK);
    frmTableKSRF& editor = Open("KSRF", 1);
    editor.txtName()->selectAll();
    QTest::keyClicks(editor.txtName(), renamed);
    editor.cmdOK_Click();
    ASSERT_FALSE(dialogs().boxes().empty());
    // Both rounds share one set of dialogs, so the latest box is the one that belongs to this
    // round.
    EXPECT_EQ(dialogs().boxes().back().text, "(V0005) Table Name must be Unique") << renamed;
    EXPECT_EQ(repo().Value("SELECT TableName FROM Tables WHERE TableNo = 10"), "ALPHA");
  }
}

// Name, owner, remarks and the reference flag are entered alike for all types in the loop; each
// case's input fills only the fields special to its type.
TEST_F(FileTableEditor, CreateStoresEveryColumnOfEachType) {
  struct Case {
    const char* type;
    std::function<void(frmTableKSRF&)> input;
    const char* stored;  // the columns of StoredTable
  };
  // Fifty letters are typed and 44 must be stored, the typed limit of a DS name.
  const std::string longName(50, 'D');
  const std::string dsName(44, 'D');
  // Dataset names are raised to upper case and lose their blanks: "seq.data set" is stored as
  // SEQ.DATASET.
  const Case cases[] = {
      // The first typed key chooses DS; a DS name takes 44 characters.
      {"KSRF", [&](frmTableKSRF& e) { QTest::keyClicks(e.txtDDDSName(), QString::fromStdString(longName)); },
       ""},
      // A pasted name chooses DS too.
      {"SEQUENTIAL", [](frmTableKSRF& e) { filetest::Paste(e.txtDDDSName(), "seq.data set"); },
       "501|5|BETA|7|<null>|DS|<null>|<null>|<null>|SEQ.DATASET|<null>|<null>|<null>|<null>|<null>|"
       "one\r\ntwo|Y|<null>|<null>"},
      // RMS shows no options, and still stores DS.
      {"RMS", [](frmTableKSRF& e) { QTest::keyClicks(e.txtDDDSName(), "[acct]pay.dat"); },
       "501|5|BETA|7|<null>|DS|<null>|<null>|<null>|[ACCT]PAY.DAT|<null>|<null>|<null>|<null>|<null>|"
       "one\r\ntwo|Y|<null>|<null>"},
      {"KSRF NEP",
       [](frmTableKSRF& e) {
         // The dataset, the catalog and the exit name are typed in lower case and expected in
         // upper case. The exit's name and length fill the last two columns, RECX and 256.
         QTest::keyClicks(e.txtDDDSName(), "nep.file");
         QTest::keyClicks(e.txtCatalog(), "user.cat");
         QTest::keyClicks(e.txtRecExitName(), "recx");
         QTest::keyClicks(e.txtRecExitMaxLth(), "256");
       },
       "501|5|BETA|7|USER.CAT|DS|<null>|<null>|<null>|NEP.FILE|<null>|<null>|<null>|<null>|<null>|"
       "one\r\ntwo|Y|RECX|256"},
      // Opens with DD chosen; a NEP DD name takes 7 characters; LRECL and
      // BLKSIZE take digits only.
      {"SEQUENTIAL NEP",
       [](frmTableKSRF& e) {
         EXPECT_TRUE(e.optDD()->isChecked());
         EXPECT_FALSE(e.optDS()->isEnabled());
         // Nine keys are typed and seven kept, giving SEQFILE.
         QTest::keyClicks(e.txtDDDSName(), "seqfile01");
         // The letter is refused and the digits around it stay, so the LRECL is stored as 80.
         QTest::keyClicks(e.txtCatalog(), "8x0");
         Choose(e.cboRECFM(), "FB");
         QTest::keyClicks(e.txtBLKSIZE(), "8000");
       },
       "501|5|BETA|7|80|DD|<null>|<null>|<null>|SEQFILE|<null>|8000|FB|<null>|<null>|one\r\ntwo|Y|<null>|<null>"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(c.type);
    frmTableKSRF& editor = Open(c.type, 0, 2);
    QTest::keyClicks(editor.txtName(), "BETA");
    Choose(editor.cboOwner(), "SYSADM");
    c.input(editor);
    QTest::keyClicks(editor.txtRemarks(), "one");
    // Return inside the remarks must start a new line and not press OK. The line break is stored
    // as CR LF.
    QTest::keyClick(editor.txtRemarks(), Qt::Key_Return);
    QTest::keyClicks(editor.txtRemarks(), "two");
    editor.chkRefOnly()->click();
    editor.cmdOK_Click();
    EXPECT_TRUE(dialogs().boxes().empty());
    // Stops here on failure, since the checks below need the saved table 501. That number follows
    // from the last key used, 500.
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const std::string expected =
        *c.stored ? c.stored
                  : "501|5|BETA|7|<null>|DS|<null>|<null>|<null>|" + dsName +
                        "|<null>|<null>|<null>|<null>|<null>|one\r\ntwo|Y|<null>|<null>";
    EXPECT_EQ(StoredTable(repo(), 501), expected);
    // BETA sorts between the seeded names, so the new row goes in at 2 and MIDDLE moves down to 3.
    // The grid ends up on the new row.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "BETA", "MIDDLE"}));
    EXPECT_EQ(grid_.Row(), 2);
    EXPECT_EQ(grid_.cell(2, col::kTableNo), "501");
    EXPECT_EQ(grid_.cell(2, col::kDBaseID), "5");
    EXPECT_EQ(grid_.cell(2, col::kOwnerName), "SYSADM");
  }
}

// Columns that a type does not show must survive an update, for example CAT.HIDDEN in PathName for
// KSRF. The record format is the exception: the seeded FB remains only for SEQUENTIAL NEP.
TEST_F(FileTableEditor, UpdateKeepsWhatTheDialogDoesNotChange) {
  // A row with every column filled; only the remarks are changed.
  struct Case {
    const char* type;
    const char* nameType;
    const char* pathName;
    // Inserted into the SQL without quotes, so it must be a number.
    const char* ownerId;
    const char* stored;
  };
  // 46 characters in all. The first 44 are 43 times "C" and the "_", which is then dropped, so 43
  // characters are stored. The string must outlive the cases, which keep a pointer into it.
  const std::string longCatalog = std::string(43, 'C') + "_XY";  // "_" at 44
  const Case cases[] = {
      {"KSRF", "DS", "CAT.HIDDEN", "7",
       "30|5|FULL|7|CAT.HIDDEN|DS|3|LEAF9|ALIAS10|THE.FILE|REC12|13|<null>|SUB15|DBD16|kept\r\nmore|Y|RX19|20"},
      {"SEQUENTIAL", "DD", "CAT.HIDDEN", "42",  // an owner the cache does not know is kept
       "30|5|FULL|42|CAT.HIDDEN|DD|3|LEAF9|ALIAS10|THE.FILE|REC12|13|<null>|SUB15|DBD16|kept\r\nmore|Y|RX19|20"},
      {"RMS", "DS", "CAT.HIDDEN", "7",
       "30|5|FULL|7|CAT.HIDDEN|DS|3|LEAF9|ALIAS10|THE.FILE|REC12|13|<null>|SUB15|DBD16|kept\r\nmore|Y|RX19|20"},
      // A stored catalog longer than the field is cut; the "_" the cut
      // leaves at the end goes too.
      {"KSRF NEP", "DS", longCatalog.c_str(), "7",
       ""},
      {"SEQUENTIAL NEP", "DD", "80", "7",
       "30|5|FULL|7|80|DD|3|LEAF9|ALIAS10|THE.FILE|REC12|13|FB|SUB15|DBD16|kept\r\nmore|Y|RX19|20"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(c.type);
    Seed(std::string("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, PathName, NameType, LeafSegment, "
                     "Alias, DDDSName, RecType, SchemaName, FileName, Subschema, DBDBDName, VersionNo, "
                     "TableRemarks, RefOnly, RecExitName, RecExitMaxLth) VALUES (30, 5, 'FULL', ") +
         c.ownerId + ", '" + c.pathName + "', '" +
         c.nameType +
         "', 'LEAF9', 'ALIAS10', 'THE.FILE', 'REC12', '13', 'FB', 'SUB15', 'DBD16', 3, 'kept', 'Y', 'RX19', '20')");
    // FULL sorts between ALPHA and MIDDLE, so it is row 2.
    frmTableKSRF& editor = Open(c.type, 2);
    EXPECT_EQ(editor.txtRemarks()->toPlainText(), "kept");
    // Loading is not a change, even where the stored catalog was cut to fit its field.
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    EXPECT_EQ(g_WaitDepth, 0);
    // Puts the cursor behind the loaded text, so that the new line follows "kept".
    editor.txtRemarks()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.txtRemarks(), Qt::Key_Return);
    QTest::keyClicks(editor.txtRemarks(), "more");
    ASSERT_TRUE(editor.cmdOK()->isEnabled());
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const std::string expected =
        *c.stored ? c.stored
                  : "30|5|FULL|7|" + std::string(43, 'C') +
                        "|DS|3|LEAF9|ALIAS10|THE.FILE|REC12|13|<null>|SUB15|DBD16|kept\r\nmore|Y|RX19|20";
    // The record format is the list's text, empty where the type has none.
    EXPECT_EQ(StoredTable(repo(), 30), expected);
  }
}

// ALPHA is row 1. Renamed to ZULU it must sort behind MIDDLE, keep its number 10 and stay the
// grid's current row, now row 2.
TEST_F(FileTableEditor, RenamedTableMovesToItsSortedPlace) {
  frmTableKSRF& editor = Open("KSRF", 1);
  editor.txtName()->selectAll();
  QTest::keyClicks(editor.txtName(), "ZULU");
  Choose(editor.cboOwner(), "PUBLIC");
  editor.cmdOK_Click();
  ASSERT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(Names(), (std::vector<std::string>{"MIDDLE", "ZULU"}));
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.cell(2, col::kTableNo), "10");
  EXPECT_EQ(repo().Value("SELECT TableName, OwnerID, NameType, DDDSName FROM Tables WHERE TableNo = 10"),
            "ZULU|3|DS|A.FILE");
}

TEST_F(FileTableEditor, DatasetOrDDAndTheNameLimits) {
  {
    // Neither chosen: the first key chooses DS, also for RMS.
    for (const char* type : {"KSRF", "RMS", "KSRF NEP"}) {
      // Nothing is saved in this loop, so the rounds can share one catalog.
      frmTableKSRF& editor = Open(type, 0);
      EXPECT_FALSE(editor.optDS()->isChecked() || editor.optDD()->isChecked()) << type;
      QTest::keyClicks(editor.txtDDDSName(), "a");
      EXPECT_TRUE(editor.optDS()->isChecked()) << type;
      EXPECT_EQ(editor.txtDDDSName()->text(), "A");
    }
  }
  // DD bounds what is typed to 8 characters, 7 in the NEP types; a DS name
  // longer than that is not cut when DD is chosen.
  struct Case {
    const char* type;
    int ddLimit;
  };
  for (const Case& c : {Case{"KSRF", 8}, Case{"SEQUENTIAL", 8}, Case{"KSRF NEP", 7}}) {
    // The round before has saved table 10 as DD, and each round must open it as DS.
    Reset();
    SCOPED_TRACE(c.type);
    Seed("UPDATE Tables SET DDDSName = 'A.VERY.LONG.DATASET.NAME', PathName = 'CAT' WHERE TableNo = 10");
    frmTableKSRF& editor = Open(c.type, 1);
    EXPECT_TRUE(editor.optDS()->isChecked());
    editor.optDD()->click();
    EXPECT_TRUE(editor.cmdOK()->isEnabled());
    // The 24 characters exceed the DD limit, but the limit applies to typing and not to text
    // already in the field.
    EXPECT_EQ(editor.txtDDDSName()->text(), "A.VERY.LONG.DATASET.NAME");
    editor.txtDDDSName()->clear();
    // Of ten typed letters eight remain, or seven in the NEP type.
    QTest::keyClicks(editor.txtDDDSName(), "ABCDEFGHIJ");
    EXPECT_EQ(editor.txtDDDSName()->text().size(), c.ddLimit);
    // setText is not bound by the typed limit either, and OK stores all 24 characters under DD.
    editor.txtDDDSName()->setText("A.VERY.LONG.DATASET.NAME");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(repo().Value("SELECT NameType, DDDSName FROM Tables WHERE TableNo = 10"),
              "DD|A.VERY.LONG.DATASET.NAME");
  }
  // Choosing the loaded option again is no change.
  frmTableKSRF& editor = Open("KSRF", 2);
  editor.optDD()->click();
  EXPECT_FALSE(editor.cmdOK()->isEnabled());
  editor.optDS()->click();
  EXPECT_TRUE(editor.cmdOK()->isEnabled());
  // The limit follows the option: going back to DS raises it to 44 again.
  EXPECT_EQ(editor.txtDDDSName()->typedLimit(), 44);
}

TEST_F(FileTableEditor, KsrfNepCatalogFollowsTheOption) {
  Seed("UPDATE Tables SET PathName = 'THE.CAT' WHERE TableNo = 20");
  frmTableKSRF& editor = Open("KSRF NEP", 2);  // MIDDLE, named by DD
  EXPECT_TRUE(editor.optDD()->isChecked());
  EXPECT_FALSE(editor.txtCatalog()->isEnabled());
  EXPECT_FALSE(editor.lblCatalog()->isEnabled());
  // The disabled field still shows the stored catalog.
  EXPECT_EQ(editor.txtCatalog()->text(), "THE.CAT");
  editor.optDS()->click();
  EXPECT_TRUE(editor.txtCatalog()->isEnabled());
  EXPECT_TRUE(editor.lblCatalog()->isEnabled());
  editor.optDD()->click();
  EXPECT_FALSE(editor.txtCatalog()->isEnabled());
}

TEST_F(FileTableEditor, AStoredRecordFormatOutsideTheListIsNoChoice) {
  // "U" is not one of the four formats in the list, so the dialog opens with none chosen.
  Seed("UPDATE Tables SET FileName = 'U', PathName = '80' WHERE TableNo = 20");
  dialogs().AnswerBox(dlg::Answer::OK);
  frmTableKSRF& editor = Open("SEQUENTIAL NEP", 2);
  EXPECT_EQ(filetest::Entries(editor.cboRECFM()), (std::vector<std::string>{"F", "V", "FB", "VB"}));
  EXPECT_EQ(editor.cboRECFM()->currentIndex(), -1);
  // A change elsewhere enables OK, so the refusal can only be about the missing record format.
  QTest::keyClicks(editor.txtRemarks(), "x");
  editor.cmdOK_Click();
  ASSERT_EQ(dialogs().boxes().size(), 1u);
  EXPECT_EQ(editor.focusWidget(), editor.cboRECFM());
  // The refused OK must leave the stored "U" as it is.
  EXPECT_EQ(repo().Value("SELECT FileName FROM Tables WHERE TableNo = 20"), "U");

  // A stored format in the list is chosen; choosing it again is no change.
  Seed("UPDATE Tables SET FileName = 'VB' WHERE TableNo = 20");
  frmTableKSRF& again = Open("SEQUENTIAL NEP", 2);
  EXPECT_EQ(again.cboRECFM()->currentText(), "VB");
  Choose(again.cboRECFM(), "VB");
  EXPECT_FALSE(again.cmdOK()->isEnabled());
  Choose(again.cboRECFM(), "F");
  EXPECT_TRUE(again.cmdOK()->isEnabled());
}

TEST_F(FileTableEditor, EachTypeShowsItsRowsCaptionsAndHelp) {
  struct Case {
    const char* type;
    bool options, catalog, recordFormat, recordExit;
    const char* frame;
    const char* optionCaption;  // optDS
    long help;
  };
  const Case cases[] = {
      {"KSRF", true, false, false, false, "Dataset", "DS", 1045},
      {"SEQUENTIAL", true, false, false, false, "Dataset", "DS", 1047},
      {"RMS", false, false, false, false, "File", "DS", 1048},
      {"KSRF NEP", true, true, false, true, "Dataset", "NEP", 1064},
      {"SEQUENTIAL NEP", true, true, true, false, "Dataset", "NEP", 1062},
  };
  std::map<std::string, int> heights;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    frmTableKSRF& editor = Open(c.type, 0);
    // isVisibleTo tells whether the widget would show if the editor did, so the test does not
    // depend on the window being on screen.
    EXPECT_EQ(editor.optDS()->isVisibleTo(&editor), c.options);
    EXPECT_EQ(editor.optDD()->isVisibleTo(&editor), c.options);
    EXPECT_TRUE(editor.txtDDDSName()->isVisibleTo(&editor));
    EXPECT_EQ(editor.txtCatalog()->isVisibleTo(&editor), c.catalog);
    EXPECT_EQ(editor.cboRECFM()->isVisibleTo(&editor), c.recordFormat);
    EXPECT_EQ(editor.txtBLKSIZE()->isVisibleTo(&editor), c.recordFormat);
    EXPECT_EQ(editor.frmRecExit()->isVisibleTo(&editor), c.recordExit);
    EXPECT_EQ(editor.frmDataset()->title().toStdString(), c.frame);
    EXPECT_EQ(editor.optDS()->text().toStdString(), c.optionCaption);
    EXPECT_EQ(editor.lblDDDSName()->text(), "Name:");
    EXPECT_EQ(editor.chkRefOnly()->text(), "Reference Only");
    EXPECT_EQ(editor.cmdOK()->text(), "OK");
    EXPECT_EQ(editor.txtName()->typedLimit(), 18);
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    EXPECT_FALSE(catalog_->dialogs.busyCursorShown());
    heights[c.type] = editor.sizeHint().height();
    // F1 must ask for exactly one help topic, the one of this type.
    EXPECT_EQ(editorstest::PressF1(&editor), std::vector<long>{c.help});
  }
  // Hidden rows take no room.
  EXPECT_EQ(heights["KSRF"], heights["SEQUENTIAL"]);
  // RMS lacks the DS and DD options and must be shorter than KSRF; the NEP types have extra rows
  // and must be taller.
  EXPECT_LT(heights["RMS"], heights["KSRF"]);
  EXPECT_LT(heights["KSRF"], heights["KSRF NEP"]);
  EXPECT_LT(heights["KSRF"], heights["SEQUENTIAL NEP"]);
}

TEST_F(FileTableEditor, KeyboardAlone) {
  struct Case {
    const char* type;
    int row;
    // Object names in the order in which Tab reaches them. The cmdOK button is absent because an
    // unchanged dialog keeps it disabled.
    std::vector<std::string> reached;
  };
  const Case cases[] = {
      {"KSRF", 0, {"txtName", "cboOwner", "optDS", "txtDDDSName", "chkRefOnly", "txtRemarks", "cmdCancel"}},
      // Tab goes to the chosen option (MIDDLE is named by DD).
      {"SEQUENTIAL", 2, {"txtName", "cboOwner", "optDD", "txtDDDSName", "chkRefOnly", "txtRemarks", "cmdCancel"}},
      {"RMS", 0, {"txtName", "cboOwner", "txtDDDSName", "chkRefOnly", "txtRemarks", "cmdCancel"}},
      // The catalog is disabled while DD is chosen.
      {"KSRF NEP", 2,
       {"txtName", "cboOwner", "optDD", "txtDDDSName", "txtRecExitName", "txtRecExitMaxLth", "chkRefOnly",
        "txtRemarks", "cmdCancel"}},
      // DS is disabled; the disabled OK is skipped too.
      {"SEQUENTIAL NEP", 0,
       {"txtName", "cboOwner", "optDD", "txtDDDSName", "txtCatalog", "cboRECFM", "txtBLKSIZE", "chkRefOnly",
        "txtRemarks", "cmdCancel"}},
  };
  for (const Case& c : cases) {
    frmTableKSRF& editor = Open(c.type, c.row);
    EXPECT_EQ(filetest::TabWalk(&editor), c.reached) << c.type;
  }

  // Each field is found by its label.
  frmTableKSRF& editor = Open("SEQUENTIAL NEP", 0);
  for (const char* label : {"lblName", "lblOwner", "lblDDDSName", "lblCatalog", "lblRECFM", "lblBLKSIZE",
                            "lblRemarks"}) {
    // Most of these labels have no getter, so they are looked up by object name. The buddy is the
    // field that a label's shortcut key moves the focus to.
    auto* l = editor.findChild<QLabel*>(QString::fromLatin1(label));
    ASSERT_NE(l, nullptr) << label;
    EXPECT_NE(l->buddy(), nullptr) << label;
  }

  // Arrow keys move between DS and DD; Space toggles; Delete clears the owner.
  frmTableKSRF& update = Open("KSRF", 1);
  filetest::TabWalk(&update);
  update.optDS()->setFocus();
  QTest::keyClick(update.optDS(), Qt::Key_Right);
  // Choosing DD by arrow key must count as a change just as a click does.
  EXPECT_TRUE(update.optDD()->isChecked());
  EXPECT_TRUE(update.cmdOK()->isEnabled());
  QTest::keyClick(update.optDD(), Qt::Key_Left);
  EXPECT_TRUE(update.optDS()->isChecked());
  QTest::keyClick(update.chkRefOnly(), Qt::Key_Space);
  EXPECT_TRUE(update.chkRefOnly()->isChecked());
  EXPECT_EQ(update.cboOwner()->currentText(), "SYSADM");
  QTest::keyClick(update.cboOwner(), Qt::Key_Delete);
  EXPECT_EQ(update.cboOwner()->currentIndex(), -1);
  // Enter is OK.
  QTest::keyClick(update.txtName(), Qt::Key_Return);
  EXPECT_EQ(update.result(), QDialog::Accepted);
  // A cleared owner is stored as 0, not as NULL.
  EXPECT_EQ(repo().Value("SELECT OwnerID, RefOnly FROM Tables WHERE TableNo = 10"), "0|Y");

  // Enter does nothing while OK is disabled; Esc cancels.
  frmTableKSRF& unchanged = Open("KSRF", 1);
  filetest::TabWalk(&unchanged);
  QTest::keyClick(unchanged.txtName(), Qt::Key_Return);
  EXPECT_TRUE(unchanged.isVisible());
  QTest::keyClick(unchanged.txtName(), Qt::Key_Escape);
  EXPECT_EQ(unchanged.result(), QDialog::Rejected);
  EXPECT_FALSE(unchanged.isVisible());
}

TEST_F(FileTableEditor, DigitFieldsRefuseLettersTypedOrPasted) {
  frmTableKSRF& editor = Open("SEQUENTIAL NEP", 0);
  for (EditorTextBox* digits : {editor.txtCatalog(), editor.txtBLKSIZE()}) {
    const int beeps = dialogs().beeps();
    // The "a" is refused with one beep, and the paste drops its "b" with one more. That leaves
    // 1234 and two beeps.
    QTest::keyClicks(digits, "1a2");
    filetest::Paste(digits, "3b4");
    EXPECT_EQ(digits->text(), "1234") << digits->objectName().toStdString();
    EXPECT_EQ(dialogs().beeps(), beeps + 2);
    // The 5 still fits and the 6 does not.
    QTest::keyClicks(digits, "56");
    EXPECT_EQ(digits->text(), "12345") << "five digits at most";
  }
  frmTableKSRF& nep = Open("KSRF NEP", 0);
  QTest::keyClicks(nep.txtRecExitMaxLth(), "x12");
  EXPECT_EQ(nep.txtRecExitMaxLth()->text(), "12");
  // Blanks are dropped and do not use up the limit: MYEXITNAME is cut to its first eight letters.
  QTest::keyClicks(nep.txtRecExitName(), "my exit name");
  EXPECT_EQ(nep.txtRecExitName()->text(), "MYEXITNA");
}

TEST_F(FileTableEditor, CancelWritesNothingAndTakesNoKey) {
  frmTableKSRF& editor = Open("KSRF", 0, 2);
  QTest::keyClicks(editor.txtName(), "NEW");
  QTest::keyClicks(editor.txtDDDSName(), "NEW.FILE");
  repo().db().clearStatements();
  editor.cmdCancel()->click();
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  // The grid leaves row 0 and returns to the row that was current before the command.
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.MaxRows(), 2);
  EXPECT_TRUE(repo().db().statements().empty());
  // The key counter has not moved, so the next table created still gets 501.
  EXPECT_EQ(repo().Value("SELECT KeyValue FROM KeyValues WHERE TableName = 'Tables'"), "500");
}

TEST_F(FileTableEditor, AWriterFailureKeepsTheDialogAndTheGrid) {
  // Makes only the insert fail, so the dialog passes its own checks first and the error comes from
  // the writer.
  repo().db().refuseContaining("INSERT INTO Tables");
  dialogs().AnswerBox(dlg::Answer::OK);
  frmTableKSRF& editor = Open("KSRF", 0, 1);
  QTest::keyClicks(editor.txtName(), "BETA");
  QTest::keyClicks(editor.txtDDDSName(), "B.FILE");
  editor.cmdOK_Click();
  ASSERT_EQ(dialogs().boxes().size(), 1u);
  EXPECT_EQ(dialogs().boxes()[0].title, "Database Error");
  EXPECT_NE(dialogs().boxes()[0].text.find("refused for the test"), std::string::npos);
  // 0 is the result a new QDialog starts with and also the value of Rejected; it rules out
  // Accepted.
  EXPECT_EQ(editor.result(), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "MIDDLE"}));
  // Both row values are still those set on opening, so the dialog remains in create mode and no
  // half-made row is left in the grid.
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_EQ(grid_.Row2(), 1);
  EXPECT_FALSE(dialogs().busyCursorShown());
}

}  // namespace
