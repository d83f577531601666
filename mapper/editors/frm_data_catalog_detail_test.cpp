/*
 * Exercises the Data Catalog editor against a grid and a test repository that start with the same
 * catalogs. Fill loads both, a helper opens the editor for create or update as the matching
 * command would, and the test then types, saves or cancels and compares grid, repository and
 * recorded message boxes. The time stamps come from a fixed clock, so they can be compared as
 * exact text. Order in the grid matters throughout, because a saved catalog is placed by its name.
 */
#include "mapper/editors/frm_data_catalog_detail.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "mapper/datatypes/data_types.h"
#include "mapper/edition.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/writers/row_writers.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

namespace col = lists::catalogs_col;

// The id is text but goes into the SQL unquoted, so it has to be a number. The other fields are
// placed between single quotes as they are and must not contain one.
struct Catalog {
  std::string name, type, id, remarks;
};

class DataCatalogEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    editorstest::EnsureApplication();
    // Fixes the time at 14:05:09 on 27 July 1998, which the saved rows show as 07/27/1998 02:05:09
    // PM.
    writers::SetStampClockForTesting([] { return writers::testing::StampMoment(1998, 7, 27, 14, 5, 9); });
    g_WaitDepth = 0;
  }
  // The clock setting outlives the fixture, so it is cleared here to keep it from reaching later
  // tests.
  void TearDown() override { writers::SetStampClockForTesting({}); }

  // The Data Catalogs grid and the repository hold the same catalogs.
  void Fill(const std::vector<Catalog>& catalogs) {
    grid_.SetMaxCols(lists::kCatalogsGridCols);
    grid_.SetMaxRows(static_cast<int>(catalogs.size()));
    int row = 0;
    for (const Catalog& c : catalogs) {
      ++row;
      grid_.setCell(row, col::kName, c.name);
      grid_.setCell(row, col::kType, c.type);
      grid_.setCell(row, col::kDBaseID, c.id);
      grid_.setCell(row, col::kRemarks, c.remarks);
      // A creation stamp different from the fixed clock, so that an update which wrongly replaced
      // it would show.
      grid_.setCell(row, col::kCreated, "01/02/1997 08:00:00 AM");
      repo_.Seed("INSERT INTO DBase (DBaseID, DBaseName, NodeID, DBType, Remarks, Y2K) VALUES (" + c.id + ", '" +
                 c.name + "', 0, '" + c.type + "', '" + c.remarks + "', 'N')");
    }
    // The next new catalog is expected under id 101, clear of the small ids used in the tests.
    repo_.Seed("UPDATE KeyValues SET KeyValue = 100 WHERE TableName = 'DBase'");
  }

  // Opens the editor as the Create command does.
  std::unique_ptr<frmDataCatalogDetail> OpenForCreate(int previousRow) {
    // Row2 remembers where the grid stood, since Row itself becomes 0 to mean create; cancelling
    // is expected to return there.
    grid_.SetRow2(previousRow);
    grid_.SetRow(0);
    return std::make_unique<frmDataCatalogDetail>(grid_, repo_.number());
  }
  // Opens the editor as a double click does: busy cursor first.
  std::unique_ptr<frmDataCatalogDetail> OpenForUpdate(int row) {
    grid_.SetRow(row);
    // Raises the wait depth before the editor exists, and the load step has to lower it again. An
    // update test can therefore check that the depth is back at 0 once the editor is open.
    glbl_BeginWait();
    return std::make_unique<frmDataCatalogDetail>(grid_, repo_.number());
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 1; row <= grid_.MaxRows(); ++row) names.push_back(grid_.cell(row, col::kName));
    return names;
  }

  writers::testing::TestRepository repo_;
  grid::GridModel grid_;
  dlg::ScriptedDialogs dialogs_;
  dlg::ScopedDialogService scope_{dialogs_};
};

TEST_F(DataCatalogEditorTest, CreateModeLoadsEmptyWithTheOfferedTypes) {
  Fill({{"ALPHA", "HSK", "1", ""}});
  auto editor = OpenForCreate(1);
  EXPECT_EQ(editor->lblName()->text(), "Name:");
  EXPECT_EQ(editor->lblType()->text(), "Type:");
  EXPECT_EQ(editor->lblRemarks()->text(), "Remarks:");
  EXPECT_EQ(editor->cmdOK()->text(), "OK");
  EXPECT_EQ(editor->cmdCancel()->text(), "Cancel");
  std::vector<std::string> offered;
  for (int i = 0; i < editor->cboType()->count(); ++i) offered.push_back(editor->cboType()->itemText(i).toStdString());
  EXPECT_EQ(offered, g_CatalogTypes());
  EXPECT_EQ(offered.size(), edition::kFull ? 10u : 2u);
  EXPECT_EQ(editor->cboType()->currentIndex(), -1);
  EXPECT_TRUE(editor->txtName()->text().isEmpty());
  EXPECT_FALSE(editor->cmdOK()->isEnabled());
  EXPECT_FALSE(dialogs_.busyCursorShown());
  EXPECT_EQ(editorstest::TabOrder(editor.get()),
            (std::vector<std::string>{"txtName", "cboType", "txtRemarks", "cmdOK", "cmdCancel"}));
}

TEST_F(DataCatalogEditorTest, ChecksComeInTheirOrderWithTheirMessages) {
  struct Case {
    const char* name;
    int typeKeyDowns;  // Down presses in cboType (0: no type chosen)
    const char* message;
    const char* focus;
  };
  // The order is name present, type chosen, name unique. "alpha" without a type gets the type
  // message although ALPHA already exists, and only with a type does the duplicate message appear.
  // Blanks around the name and its letter case do not make it different, so " alpha  " is refused
  // too.
  const Case cases[] = {
      {"", 0, "(V0001) Data Catalog Name is Null", "txtName"},
      {"", 1, "(V0001) Data Catalog Name is Null", "txtName"},
      {"   ", 1, "(V0001) Data Catalog Name is Null", "txtName"},
      {"NEW", 0, "(V0003) Data Catalog Type is Null", "cboType"},
      {"alpha", 0, "(V0003) Data Catalog Type is Null", "cboType"},
      {"alpha", 1, "(V0002) Data Catalog Name must be Unique", "txtName"},
      {"Alpha", 2, "(V0002) Data Catalog Name must be Unique", "txtName"},
      {" alpha  ", 1, "(V0002) Data Catalog Name must be Unique", "txtName"},
  };
  Fill({{"ALPHA", "HSK", "1", ""}, {"GAMMA", "KSRF", "2", ""}});
  for (const Case& c : cases) {
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    auto editor = OpenForCreate(2);
    QTest::keyClicks(editor->txtName(), c.name);
    // No type is selected at first, so one press picks the first entry and two presses the second.
    for (int i = 0; i < c.typeKeyDowns; ++i) QTest::keyClick(editor->cboType(), Qt::Key_Down);
    editor->cmdOK_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u) << c.name;
    const dlg::ShownBox& box = dialogs.boxes()[0];
    EXPECT_EQ(box.text, c.message) << c.name;
    EXPECT_EQ(box.title, "Validation Error");
    EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
    EXPECT_EQ(box.buttons, dlg::Buttons::OK);
    EXPECT_FALSE(box.busyCursorShown) << c.name;
    EXPECT_EQ(dialogs.beeps(), 1);
    ASSERT_NE(editor->focusWidget(), nullptr);
    EXPECT_EQ(editor->focusWidget()->objectName().toStdString(), c.focus) << c.name;
    EXPECT_EQ(editor->result(), 0) << "the editor stays open";
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "GAMMA"}));
    // Row 0 still means create, so a refused check has not started placing a row.
    EXPECT_EQ(grid_.Row(), 0);
  }
  EXPECT_EQ(repo_.Count("DBase"), 2);
}

// The typed " Beta " is stored without its blanks but with its letter case, and lands between
// ALPHA and GAMMA as row 2. The sorted place thus decides the row, not the end of the grid.
TEST_F(DataCatalogEditorTest, CreateWritesTheCatalogAtItsSortedPlace) {
  Fill({{"ALPHA", "HSK", "1", ""}, {"GAMMA", "KSRF", "2", ""}});
  auto editor = OpenForCreate(2);
  QTest::keyClicks(editor->txtName(), " Beta ");
  EXPECT_TRUE(editor->cmdOK()->isEnabled());
  QTest::keyClick(editor->cboType(), Qt::Key_Down);
  QTest::keyClick(editor->cboType(), Qt::Key_Down);
  const std::string type = g_CatalogTypes()[1];
  ASSERT_EQ(editor->cboType()->currentText().toStdString(), type);
  // The apostrophes must reach the database unchanged and not end the SQL text early.
  QTest::keyClicks(editor->txtRemarks(), "O'Brien's file");
  editor->cmdOK_Click();

  EXPECT_TRUE(dialogs_.boxes().empty());
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_FALSE(dialogs_.busyCursorShown());
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "Beta", "GAMMA"}));
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.cell(2, col::kDBaseID), "101");
  EXPECT_EQ(grid_.cell(2, col::kType), type);
  EXPECT_EQ(grid_.cell(2, col::kRemarks), "O'Brien's file");
  EXPECT_EQ(grid_.cell(2, col::kCreated), "07/27/1998 02:05:09 PM");
  EXPECT_EQ(grid_.cell(2, col::kUpdated), "07/27/1998 02:05:09 PM");
  // The grid holds each stamp as one text, while the repository splits it into a date and a time
  // column.
  EXPECT_EQ(repo_.Value("SELECT DBaseName, NodeID, DBType, Remarks, Y2K, DateCreated, TimeCreated, "
                        "DateLastUpdated, TimeLastUpdated FROM DBase WHERE DBaseID = 101"),
            "Beta|0|" + type + "|O'Brien's file|N|07/27/1998|02:05:09 PM|07/27/1998|02:05:09 PM");
}

// ALPHA renamed to DELTA leaves row 1 and settles between BETA and GAMMA as row 2. The id 1, the
// remarks and the creation stamp must travel with it, and only the update stamp is new.
TEST_F(DataCatalogEditorTest, UpdateLoadsTheRowAndMovesItWhenRenamed) {
  Fill({{"ALPHA", "HSK", "1", "first"}, {"BETA", "KSRF", "2", "second"}, {"GAMMA", "HSK", "3", "third"}});
  auto editor = OpenForUpdate(1);
  EXPECT_EQ(editor->txtName()->text(), "ALPHA");
  EXPECT_EQ(editor->cboType()->currentText(), "HSK");
  EXPECT_EQ(editor->txtRemarks()->text(), "first");
  EXPECT_FALSE(editor->cmdOK()->isEnabled()) << "OK waits for a change";
  EXPECT_FALSE(dialogs_.busyCursorShown()) << "the load step lowers the busy cursor";
  EXPECT_EQ(g_WaitDepth, 0);

  editor->txtName()->selectAll();
  QTest::keyClicks(editor->txtName(), "DELTA");
  editor->cmdOK_Click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(Names(), (std::vector<std::string>{"BETA", "DELTA", "GAMMA"}));
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.cell(2, col::kDBaseID), "1");
  EXPECT_EQ(grid_.cell(2, col::kRemarks), "first");
  EXPECT_EQ(grid_.cell(2, col::kCreated), "01/02/1997 08:00:00 AM");
  EXPECT_EQ(grid_.cell(2, col::kUpdated), "07/27/1998 02:05:09 PM");
  EXPECT_EQ(repo_.Value("SELECT DBaseName, DBType, Remarks FROM DBase WHERE DBaseID = 1"), "DELTA|HSK|first");
}

TEST_F(DataCatalogEditorTest, UniquenessOnUpdateOnlyWhenTheNameChanges) {
  Fill({{"ALPHA", "HSK", "1", ""}, {"BETA", "KSRF", "2", ""}});
  {
    // Same name, other remarks: the row's own name is no duplicate.
    auto editor = OpenForUpdate(2);
    QTest::keyClicks(editor->txtRemarks(), " more");
    editor->cmdOK_Click();
    EXPECT_TRUE(dialogs_.boxes().empty());
    EXPECT_EQ(editor->result(), QDialog::Accepted);
  }
  // Whether the name changed is judged exactly, but uniqueness ignores letter case. "Beta"
  // therefore counts as a change from BETA and then collides with the row's own old name, just as
  // "alpha" collides with ALPHA in row 1.
  for (const char* name : {"Beta", "alpha"}) {
    // Only the letter case of its own name, or another row's name: refused.
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    auto editor = OpenForUpdate(2);
    editor->txtName()->selectAll();
    QTest::keyClicks(editor->txtName(), name);
    editor->cmdOK_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "(V0002) Data Catalog Name must be Unique");
    EXPECT_EQ(grid_.cell(2, col::kName), "BETA");
  }
}

TEST_F(DataCatalogEditorTest, TypeComboReactsToTheUsersChoiceOnly) {
  Fill({{"ALPHA", "KSRF", "1", ""}});
  auto editor = OpenForUpdate(1);
  QComboBox* types = editor->cboType();
  // The loaded type must not be the first entry, or the Up key at the end would have nothing to
  // move to.
  const int loaded = types->currentIndex();
  // Choosing the loaded entry again is no change.
  Q_EMIT types->activated(loaded);
  EXPECT_FALSE(editor->cmdOK()->isEnabled());
  types->setCurrentIndex(0);  // the program's own selection
  types->setCurrentIndex(loaded);
  EXPECT_FALSE(editor->cmdOK()->isEnabled());
  // A key press is the user's choice and raises activated with another index than the loaded one,
  // unlike setCurrentIndex above.
  QTest::keyClick(types, Qt::Key_Up);
  EXPECT_TRUE(editor->cmdOK()->isEnabled());
}

TEST_F(DataCatalogEditorTest, AStoredTypeNotOfferedJoinsTheListAndIsKept) {
  // FOCUS is offered in no edition; IDMS only in the full one.
  for (const char* stored : {"FOCUS", "IDMS"}) {
    // Grid and table are emptied on each pass, because both passes use id 7 and would otherwise
    // clash.
    grid_.SetMaxRows(0);
    repo_.Seed("DELETE FROM DBase");
    Fill({{"OLD", stored, "7", "kept"}});
    auto editor = OpenForUpdate(1);
    const bool offered = edition::kFull && std::string(stored) == "IDMS";
    // A type already offered is only selected and adds no entry; one not offered makes the list
    // longer by one.
    EXPECT_EQ(editor->cboType()->count(), static_cast<int>(g_CatalogTypes().size()) + (offered ? 0 : 1)) << stored;
    EXPECT_EQ(editor->cboType()->currentText().toStdString(), stored);
    QTest::keyClicks(editor->txtRemarks(), "!");
    editor->cmdOK_Click();
    EXPECT_TRUE(dialogs_.boxes().empty());
    EXPECT_EQ(repo_.Value("SELECT DBType, Remarks FROM DBase WHERE DBaseID = 7"), std::string(stored) + "|kept!");
  }
}

// An empty type is not added to the list, so the catalog can be opened but not saved until a type
// is chosen, even when only the remarks change.
TEST_F(DataCatalogEditorTest, AnEmptyStoredTypeLoadsWithoutSelectionAndIsRefused) {
  Fill({{"OLD", "", "7", ""}});
  dialogs_.AnswerBox(dlg::Answer::OK);
  auto editor = OpenForUpdate(1);
  EXPECT_EQ(editor->cboType()->currentIndex(), -1);
  QTest::keyClicks(editor->txtRemarks(), "x");
  editor->cmdOK_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, "(V0003) Data Catalog Type is Null");
}

TEST_F(DataCatalogEditorTest, CancelPutsThePreviousRowBack) {
  Fill({{"ALPHA", "HSK", "1", ""}, {"GAMMA", "KSRF", "2", ""}});
  for (bool escape : {false, true}) {
    auto editor = OpenForCreate(2);
    QTest::keyClicks(editor->txtName(), "BETA");
    if (escape) {
      // Escape in a QDialog ends in reject, so calling it stands for the key.
      editor->reject();
    } else {
      editor->cmdCancel()->click();
    }
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(grid_.Row(), 2);
    EXPECT_EQ(grid_.MaxRows(), 2);
  }
  EXPECT_EQ(repo_.Count("DBase"), 2);
}

// The limit of 32 applies to typing and not to loading. A stored name of 40 characters shows in
// full and takes no further character, while typing 40 into an empty field stops at 32.
TEST_F(DataCatalogEditorTest, ALongStoredNameLoadsWholeAndTypingIsLimited) {
  const std::string longName(40, 'N');
  Fill({{longName, "HSK", "1", ""}});
  auto editor = OpenForUpdate(1);
  EXPECT_EQ(editor->txtName()->text().toStdString(), longName);
  // Moves the cursor to the end without selecting, so the X would be added and not replace text.
  editor->txtName()->end(false);
  QTest::keyClicks(editor->txtName(), "X");
  EXPECT_EQ(editor->txtName()->text().toStdString(), longName);

  auto fresh = OpenForCreate(1);
  QTest::keyClicks(fresh->txtName(), QString(40, 'Z'));
  EXPECT_EQ(fresh->txtName()->text().size(), 32);
}

TEST_F(DataCatalogEditorTest, ADatabaseErrorIsReportedAndPlacesNoRow) {
  Fill({{"ALPHA", "HSK", "1", ""}, {"GAMMA", "KSRF", "2", ""}});
  repo_.db().refuseContaining("INSERT INTO DBase");
  dialogs_.AnswerBox(dlg::Answer::OK);
  auto editor = OpenForCreate(1);
  QTest::keyClicks(editor->txtName(), "BETA");
  QTest::keyClick(editor->cboType(), Qt::Key_Down);
  editor->cmdOK_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].title, "Database Error");
  EXPECT_NE(dialogs_.boxes()[0].text.find("refused for the test"), std::string::npos);
  EXPECT_FALSE(dialogs_.busyCursorShown());
  EXPECT_EQ(editor->result(), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "GAMMA"}));
  // Row 0 and Row2 1 are the values set on opening, so the grid still stands in create mode with
  // its previous row remembered.
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_EQ(grid_.Row2(), 1);

  // Updating with a rename: the row goes back to its place unchanged.
  repo_.db().refuseContaining("UPDATE DBase");
  dialogs_.AnswerBox(dlg::Answer::OK);
  auto update = OpenForUpdate(1);
  update->txtName()->selectAll();
  // ZETA would sort below GAMMA, so a successful save would move the row to 2. After the refusal
  // the name ALPHA has to be back and the row at 1.
  QTest::keyClicks(update->txtName(), "ZETA");
  update->cmdOK_Click();
  // The script is shared with the refused create above, so the count includes its box.
  EXPECT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "GAMMA"}));
  EXPECT_EQ(grid_.Row(), 1);
  EXPECT_EQ(repo_.Value("SELECT DBaseName FROM DBase WHERE DBaseID = 1"), "ALPHA");
}

}  // namespace
