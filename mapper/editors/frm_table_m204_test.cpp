/*
 * Drives the Model 204 table editor directly, without the list windows, against a test repository
 * and a grid filled from it. SetUp seeds three tables and two owners, Open puts the grid on a row
 * and builds the editor, and the tests then type into the fields and call or click its commands.
 * Results are read from both sides: Names and Row look at the grid, Stored and the repository
 * queries at the database, so that a save must change both and a cancelled or refused one neither.
 * Message boxes are answered by a script instead of a user.
 */
#include "mapper/editors/frm_table_m204.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

namespace col = lists::tables_col;

// Every column of a Tables row, in this order.
constexpr char kAllColumns[] =
    "SELECT TableNo, DBaseID, TableName, OwnerID, FileName, RecType, TableRemarks, RefOnly, PathName, NameType, "
    "VersionNo, LeafSegment, Alias, DDDSName, SchemaName, Subschema, DBDBDName, RecExitName, RecExitMaxLth "
    "FROM Tables WHERE ";

// Model 204 catalog 5 with ALPHA (owned by SYSA), GAMMA (ZED) and OMEGA, whose
// OwnerID 42 no owner has; the grid is filled as the Tables window fills it.
class TableM204EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    editorstest::EnsureApplication();
    // The owner cache and the wait depth outlive a single test, so both are put back before
    // anything is loaded.
    writers::ResetOwnerCache();
    g_WaitDepth = 0;
    repo_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (1, 'SYSA'), (2, 'ZED')");
    // ALPHA has a value in each column, so that an update that drops one the editor does not offer
    // can be seen. GAMMA and OMEGA leave the optional columns NULL.
    repo_.Seed(
        "INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, FileName, RecType, TableRemarks, RefOnly, "
        "PathName, NameType, VersionNo, LeafSegment, Alias, DDDSName, SchemaName, Subschema, DBDBDName, "
        "RecExitName, RecExitMaxLth) VALUES "
        "(1, 5, 'ALPHA', 1, 'AFILE', 'A REC', 'first' || char(13, 10) || 'line two', 'Y', 'P', 'NT', 1.5, 'LEAF', "
        "'AL', 'DD', 'SCH', 'SUB', 'DBD', 'EXIT', '100'), "
        "(2, 5, 'GAMMA', 2, 'GFILE', NULL, NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL), "
        "(3, 5, 'OMEGA', 42, 'OFILE', NULL, NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL)");
    // The last number handed out, kept well above the three seeded tables: the next table created
    // gets 21.
    repo_.Seed("UPDATE KeyValues SET KeyValue = 20 WHERE TableName = 'Tables'");
    // Loaded after the Owner rows are seeded, so that the owner list offers SYSA and ZED.
    ASSERT_TRUE(glbl_LoadOwnerList(repo_.number()));
    grid_.SetMaxCols(lists::kListGridCols);
    // The same catalog as in the query below; the editor takes the DBaseID of a new row from this
    // Tag.
    grid_.SetTag("5");
    db::DbError error;
    lists::glbl_FillTablesGrid(grid_, repo_.db().OpenSnapshot(lists::TablesQuery(5), &error),
                               writers::OwnerLookupFor(repo_.number()));
    // The tests address the rows by number, so this order is a precondition: 1 is ALPHA, 2 GAMMA
    // and 3 OMEGA.
    ASSERT_EQ(Names(), (std::vector<std::string>{"ALPHA", "GAMMA", "OMEGA"}));
  }

  // As the Create command (row 0, the current row in Row2) or a double click
  // (the busy cursor raised first) opens the editor.
  std::unique_ptr<frmTableM204> Open(int row, int previousRow = 2) {
    editorstest::PrepareOpening(grid_, row, previousRow);
    return std::make_unique<frmTableM204>(grid_, repo_.number());
  }

  // Starts at row 1, the first data row; row 0 stands for create mode.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 1; row <= grid_.MaxRows(); ++row) names.push_back(grid_.cell(row, col::kTableName));
    return names;
  }
  std::vector<std::string> Row(int row) const { return editorstest::RowCells(grid_, row); }
  // The "1 = 1" completes the open WHERE of kAllColumns so that no row is left out. Ordering by
  // TableNo puts table 1 at index 0 whatever its name has become.
  std::vector<std::string> Stored() { return repo_.Rows(std::string(kAllColumns) + "1 = 1 ORDER BY TableNo"); }

  writers::testing::TestRepository repo_;
  grid::GridModel grid_;
  // Declared before scope_, which refers to it: members are destroyed in reverse order, so the
  // scope ends while the script still exists.
  dlg::ScriptedDialogs dialogs_;
  dlg::ScopedDialogService scope_{dialogs_};
};

// Checks the blank create form, then a loaded row, then that each kind of edit turns OK on.
TEST_F(TableM204EditorTest, LoadsTheRowAndWaitsForAChange) {
  auto create = Open(0);
  EXPECT_EQ(create->objectName(), "frmTableM204");
  EXPECT_EQ(editorstest::TabOrder(create.get()),
            (std::vector<std::string>{"txtName", "cboOwner", "txtFileName", "txtRecordType", "chkRefOnly",
                                      "txtRemarks", "cmdOK", "cmdCancel"}));
  std::vector<std::string> captions;
  for (const char* label : {"lblName", "lblOwner", "lblFileName", "lblRecordType", "lblRemarks"}) {
    auto* found = create->findChild<QLabel*>(label);
    ASSERT_NE(found, nullptr) << label;
    captions.push_back(found->text().toStdString());
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Name:", "Owner:", "File Name:", "Record Type:", "Remarks:"}));
  EXPECT_EQ(create->chkRefOnly()->text(), "Reference Only");
  EXPECT_EQ(create->cboOwner()->count(), 2);
  // No owner is selected in a new table, although the list already holds both.
  EXPECT_EQ(create->cboOwner()->currentIndex(), -1);
  EXPECT_FALSE(create->cmdOK()->isEnabled());
  EXPECT_EQ(create->property("helpContext").toLongLong(), 1038);

  auto update = Open(1);
  EXPECT_EQ(update->txtName()->text(), "ALPHA");
  EXPECT_EQ(update->cboOwner()->currentText(), "SYSA");
  EXPECT_EQ(update->txtFileName()->text(), "AFILE");
  EXPECT_EQ(update->txtRecordType()->text(), "A REC");
  EXPECT_TRUE(update->chkRefOnly()->isChecked());
  // The remarks are stored with CR LF, but the text box holds a plain line feed between its lines.
  EXPECT_EQ(update->txtRemarks()->toPlainText(), "first\nline two");
  EXPECT_FALSE(update->cmdOK()->isEnabled());
  // An opening by double click raises the busy cursor first; by the time the editor is built, the
  // load has brought it down again.
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_FALSE(dialogs_.busyCursorShown());

  // Each kind of change enables OK.
  const std::vector<std::function<void(frmTableM204&)>> changes = {
      [](frmTableM204& e) { QTest::keyClick(e.txtName(), Qt::Key_Backspace); },
      [](frmTableM204& e) { QTest::keyClick(e.txtFileName(), Qt::Key_A); },
      [](frmTableM204& e) { QTest::keyClick(e.txtRecordType(), Qt::Key_Space); },
      [](frmTableM204& e) { QTest::keyClick(e.txtRemarks(), Qt::Key_A); },
      [](frmTableM204& e) { e.chkRefOnly()->click(); },
      [](frmTableM204& e) { QTest::keyClick(e.cboOwner(), Qt::Key_Down); },
      [](frmTableM204& e) { QTest::keyClick(e.cboOwner(), Qt::Key_Delete); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    // A new editor for each change, so that OK starts disabled and nothing but this change can
    // have enabled it.
    auto editor = Open(1);
    // For the owner, Down moves from SYSA, the entry the load selected, to ZED, and Delete clears
    // the choice to index -1. Both therefore pass the index test in cboOwner_Click.
    changes[i](*editor);
    EXPECT_TRUE(editor->cmdOK()->isEnabled()) << "change " << i;
  }
}

// Runs the checks of OK one case at a time, in the order in which the editor makes them: name,
// file name, then uniqueness.
TEST_F(TableM204EditorTest, ChecksAndTheirMessages) {
  struct Case {
    int row;  // 0: create
    const char* name;
    const char* fileName;
    const char* message;  // nullptr: saved
    const char* focus;
  };
  // The cases with two faults show the order: "gamma" without a file name reports the file name,
  // although GAMMA exists. Uniqueness ignores case, so "Omega" collides with OMEGA. In an update
  // the row's own name passes when it is spelled exactly as before.
  const Case cases[] = {
      {0, "", "", "(V0004) Table Name is Null", "txtName"},
      {0, "", "F", "(V0004) Table Name is Null", "txtName"},
      {0, "NEW", "", "(V0013) File Name is Null", "txtFileName"},
      {0, "gamma", "", "(V0013) File Name is Null", "txtFileName"},
      {0, "gamma", "F", "(V0005) Table Name must be Unique", "txtName"},
      {0, "Omega", "F", "(V0005) Table Name must be Unique", "txtName"},
      {2, "alpha", "GFILE", "(V0005) Table Name must be Unique", "txtName"},
      {2, "Gamma", "GFILE", "(V0005) Table Name must be Unique", "txtName"},  // its own name, other case
      {2, "GAMMA", "", "(V0013) File Name is Null", "txtFileName"},
      {2, "GAMMA", "G2", nullptr, nullptr},  // its own name unchanged
  };
  for (const Case& c : cases) {
    // Each case gets a script of its own, so that boxes() holds nothing from the cases before it.
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    // Queued for the saving case too, where the empty box list then proves that no message came
    // up.
    dialogs.AnswerBox(dlg::Answer::OK);
    auto editor = Open(c.row);
    editorstest::Retype(editor->txtName(), c.name);
    editorstest::Retype(editor->txtFileName(), c.fileName);
    editor->cmdOK_Click();
    const std::string label = std::to_string(c.row) + " " + c.name + " " + c.fileName;
    if (c.message == nullptr) {
      EXPECT_TRUE(dialogs.boxes().empty()) << label;
      EXPECT_EQ(editor->result(), QDialog::Accepted) << label;
      continue;
    }
    editorstest::ExpectValidationError(dialogs, *editor, c.message, c.focus, label);
    // A failed check must not leave a half-made or moved row in the grid.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "GAMMA", "OMEGA"}));
  }
  // Of the ten cases only the last one saves, and it updates GAMMA, so the count is still that of
  // the seed.
  EXPECT_EQ(repo_.Count("Tables"), 3);
}

// Follows a new table from the keys typed to the grid row and the repository row.
TEST_F(TableM204EditorTest, CreateStoresTheTableAtItsSortedPlace) {
  auto editor = Open(0, 3);
  QTest::keyClicks(editor->txtName(), "BETA");
  QTest::keyClick(editor->cboOwner(), Qt::Key_Down);  // SYSA
  // Typed in lower case on purpose: the key filter of the file name turns it into BFILE.
  QTest::keyClicks(editor->txtFileName(), "bfile");
  // The record type accepts blanks, unlike the name and the file name. The outer ones are trimmed
  // on saving and the inner one stays, which gives "EMP REC".
  QTest::keyClicks(editor->txtRecordType(), " emp rec ");
  QTest::keyClicks(editor->txtRemarks(), "it's new");
  // The line break typed here must reach the repository as CR LF, as the expected row below shows.
  QTest::keyClick(editor->txtRemarks(), Qt::Key_Return);
  QTest::keyClicks(editor->txtRemarks(), "second line");
  editor->cmdOK_Click();
  EXPECT_TRUE(dialogs_.boxes().empty());
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_FALSE(dialogs_.busyCursorShown());

  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "BETA", "GAMMA", "OMEGA"}));
  // BETA sorts between ALPHA and GAMMA, so the new row is row 2, and it is left as the current
  // one.
  EXPECT_EQ(grid_.Row(), 2);
  // The seeded key value 20 plus one.
  EXPECT_EQ(grid_.cell(2, col::kTableNo), "21");
  EXPECT_EQ(grid_.cell(2, col::kDBaseID), "5");
  EXPECT_EQ(grid_.cell(2, col::kOwnerName), "SYSA");
  EXPECT_EQ(grid_.cell(2, col::kOwnerID), "1");
  EXPECT_EQ(grid_.cell(2, col::kFileName), "BFILE");
  EXPECT_EQ(grid_.cell(2, col::kRecType), "EMP REC");
  EXPECT_EQ(grid_.cell(2, col::kRefOnly), "N");
  // The eleven columns after RefOnly have no field in this editor and stay NULL in a new row.
  EXPECT_EQ(repo_.Value(std::string(kAllColumns) + "TableNo = 21"),
            "21|5|BETA|1|BFILE|EMP REC|it's new\r\nsecond line|N|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
            "<null>|<null>|<null>|<null>");
  EXPECT_EQ(repo_.Count("Tables"), 4);
}

// Renames ALPHA so that its row must move from the top of the grid to the end, and changes two
// more fields on the way.
TEST_F(TableM204EditorTest, UpdateMovesARenamedRowAndKeepsTheOtherColumns) {
  const std::vector<std::string> before = Stored();
  auto editor = Open(1);
  editorstest::Retype(editor->txtName(), "ZULU");
  // An emptied record type is stored as NULL, not as an empty string.
  editorstest::Retype(editor->txtRecordType(), "");
  // ALPHA was loaded with the flag "Y", so one click clears it and "N" is stored.
  editor->chkRefOnly()->click();
  editor->cmdOK_Click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(Names(), (std::vector<std::string>{"GAMMA", "OMEGA", "ZULU"}));
  EXPECT_EQ(grid_.Row(), 3);
  // Still number 1: the row was moved, not deleted and created anew under another number.
  EXPECT_EQ(grid_.cell(3, col::kTableNo), "1");
  EXPECT_EQ(grid_.cell(3, col::kOwnerName), "SYSA");
  const std::vector<std::string> after = Stored();
  // From PathName on, the values are those of the seed, though the editor never shows them. The
  // remarks were loaded and saved untouched and kept their CR LF.
  EXPECT_EQ(after[0], "1|5|ZULU|1|AFILE|<null>|first\r\nline two|N|P|NT|1.5|LEAF|AL|DD|SCH|SUB|DBD|EXIT|100");
  // The tables that were not edited must be the same in each column.
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[2], before[2]);
}

// The owner is the row's OwnerID until the user chooses; Delete is a choice.
TEST_F(TableM204EditorTest, OwnerStoredByItsId) {
  struct Case {
    int row;
    Qt::Key key;  // Key_unknown: no owner key pressed, only the remarks changed
    const char* shownAfterLoad;
    const char* storedName;
    const char* storedId;
  };
  // The create case has to come last. It adds NEWONE between GAMMA and OMEGA, which makes NEWONE
  // row 3, while the cases before it count on OMEGA being there.
  const Case cases[] = {
      {1, Qt::Key_unknown, "SYSA", "SYSA", "1"},
      {3, Qt::Key_unknown, "", "", "42"},  // an OwnerID the cache lacks is kept
      {1, Qt::Key_Down, "SYSA", "ZED", "2"},
      {3, Qt::Key_Down, "", "SYSA", "1"},
      {1, Qt::Key_Delete, "SYSA", "", "0"},
      {3, Qt::Key_Delete, "", "", "0"},
      {0, Qt::Key_unknown, "", "", "0"},
  };
  for (const Case& c : cases) {
    // Each case starts from the rows as stored.
    if (c.row == 1) {
      // The grid is reset along with the repository, because the editor loads from the grid while
      // the last check reads the repository.
      repo_.Seed("UPDATE Tables SET OwnerID = 1 WHERE TableNo = 1");
      grid_.setCell(1, col::kOwnerID, "1");
      grid_.setCell(1, col::kOwnerName, "SYSA");
    } else if (c.row == 3) {
      repo_.Seed("UPDATE Tables SET OwnerID = 42 WHERE TableNo = 3");
      grid_.setCell(3, col::kOwnerID, "42");
      grid_.setCell(3, col::kOwnerName, "");
    }
    auto editor = Open(c.row);
    const std::string label = std::to_string(c.row) + " " + std::to_string(c.key);
    EXPECT_EQ(editor->cboOwner()->currentText().toStdString(), c.shownAfterLoad) << label;
    // A create needs a name and a file name to get past the checks; the rows loaded from the grid
    // already have both.
    if (c.row == 0) {
      QTest::keyClicks(editor->txtName(), "NEWONE");
      QTest::keyClicks(editor->txtFileName(), "F");
    }
    if (c.key == Qt::Key_unknown) {
      QTest::keyClicks(editor->txtRemarks(), "x");
    } else {
      QTest::keyClick(editor->cboOwner(), c.key);
      EXPECT_TRUE(editor->cmdOK()->isEnabled()) << label;
    }
    editor->cmdOK_Click();
    ASSERT_EQ(editor->result(), QDialog::Accepted) << label;
    // Read after the save, since for the create case the row was 0 until then.
    const int row = grid_.Row();
    EXPECT_EQ(grid_.cell(row, col::kOwnerName), c.storedName) << label;
    EXPECT_EQ(grid_.cell(row, col::kOwnerID), c.storedId) << label;
    // Having no owner is stored as the ID 0, not as NULL.
    EXPECT_EQ(repo_.Value("SELECT OwnerID FROM Tables WHERE TableNo = " + grid_.cell(row, col::kTableNo)),
              c.storedId)
        << label;
  }
}

// Leaves the editor in three ways after real edits, once creating and once updating, and expects
// grid and repository untouched.
TEST_F(TableM204EditorTest, CancelEscapeAndCloseWriteNothing) {
  const std::vector<std::function<void(frmTableM204&)>> ways = {
      [](frmTableM204& e) { e.cmdCancel()->click(); },
      [](frmTableM204& e) { QTest::keyClick(&e, Qt::Key_Escape); },
      [](frmTableM204& e) {
        // Shown first, because QDialog turns a close into a reject only while the dialog is
        // visible.
        e.show();
        e.close();
      },
  };
  const std::vector<std::string> stored = Stored();
  for (size_t i = 0; i < ways.size(); ++i) {
    auto create = Open(0, 3);
    QTest::keyClicks(create->txtName(), "BETA");
    QTest::keyClicks(create->txtFileName(), "F");
    ways[i](*create);
    EXPECT_EQ(create->result(), QDialog::Rejected) << i;
    // Create mode had set the row to 0; leaving must bring back row 3, the one given to Open as
    // the previous row.
    EXPECT_EQ(grid_.Row(), 3) << i;
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "GAMMA", "OMEGA"})) << i;

    // Copied before the update editor opens, to compare each cell afterwards.
    const std::vector<std::string> row = Row(1);
    auto update = Open(1);
    editorstest::Retype(update->txtName(), "ZULU");
    ways[i](*update);
    EXPECT_EQ(grid_.Row(), 1) << i;
    EXPECT_EQ(Row(1), row) << i;
  }
  EXPECT_EQ(Stored(), stored);
}

// Makes the database refuse first the insert, then the update, and expects an error box, an open
// editor and unchanged data.
TEST_F(TableM204EditorTest, ARefusedWriteLeavesTheGridAndTheRepositoryAsTheyWere) {
  const std::vector<std::string> stored = Stored();
  repo_.db().refuseContaining("INSERT INTO Tables");
  // One answer for each of the two error boxes that follow.
  dialogs_.AnswerBox(dlg::Answer::OK).AnswerBox(dlg::Answer::OK);
  auto create = Open(0, 3);
  QTest::keyClicks(create->txtName(), "BETA");
  QTest::keyClicks(create->txtFileName(), "F");
  create->cmdOK_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_NE(dialogs_.boxes()[0].text.find("refused for the test"), std::string::npos);
  EXPECT_EQ(dialogs_.boxes()[0].title, "Database Error");
  EXPECT_EQ(create->result(), 0) << "the editor stays open";
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "GAMMA", "OMEGA"}));
  // The row is back at 0, so the open editor is still in create mode and OK would try an insert
  // again.
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_FALSE(dialogs_.busyCursorShown());

  repo_.db().refuseContaining("UPDATE Tables");
  const std::vector<std::string> row = Row(1);
  auto update = Open(1);
  editorstest::Retype(update->txtName(), "ZULU");
  update->cmdOK_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(dialogs_.boxes()[1].title, "Database Error");
  EXPECT_EQ(update->result(), 0);
  // ZULU would sort last, so an update that moved the row before the refusal would show up in this
  // order.
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "GAMMA", "OMEGA"}));
  EXPECT_EQ(Row(1), row);
  EXPECT_EQ(grid_.Row(), 1);
  // Compared with the state before both attempts, so neither may have left a trace.
  EXPECT_EQ(Stored(), stored);
}

}  // namespace
