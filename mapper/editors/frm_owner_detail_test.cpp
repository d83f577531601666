/*
 * Drives the owner editor through typed keys and button clicks against a scripted dialog service
 * and a test repository. Each test fills the grid and the Owner table with the same rows, opens
 * the editor on row 0 to create or on a later row to update, and then compares the grid, the
 * database and the messages shown. The owner cache, the clock and the wait depth are shared by the
 * whole process, so they are set again before each test.
 */
#include "mapper/editors/frm_owner_detail.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/row_writers.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

namespace col = lists::owners_col;

// Member order matters: scope_ refers to dialogs_, so it is built after it and destroyed before
// it.
class OwnerEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    editorstest::EnsureApplication();
    // A moment just after midnight checks the 12-hour form: hour 0 must print as 12:07:00 AM.
    writers::SetStampClockForTesting([] { return writers::testing::StampMoment(2001, 12, 3, 0, 7, 0); });
    writers::ResetOwnerCache();
    g_WaitDepth = 0;
  }
  // An empty function takes the fixed clock away again, so later tests in the process do not
  // inherit it.
  void TearDown() override { writers::SetStampClockForTesting({}); }

  // Owners grid and repository rows; OwnerIDs 1, 2, ...
  void Fill(const std::vector<std::string>& names) {
    grid_.SetMaxCols(lists::kOwnersGridCols);
    grid_.SetMaxRows(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
      // Grid rows count from 1, so names[0] goes to row 1 and gets OwnerID 1.
      const int row = static_cast<int>(i) + 1;
      const std::string id = std::to_string(row);
      grid_.setCell(row, col::kOwnerName, names[i]);
      grid_.setCell(row, col::kOwnerID, id);
      grid_.setCell(row, col::kOwnerDesc, "about " + names[i]);
      repo_.Seed("INSERT INTO Owner (OwnerID, OwnerName, OwnerDesc) VALUES (" + id + ", '" + names[i] + "', 'about " +
                 names[i] + "')");
    }
    // The last key used becomes 50, well clear of the seeded IDs, so the next owner created gets
    // 51.
    repo_.Seed("UPDATE KeyValues SET KeyValue = 50 WHERE TableName = 'Owner'");
  }

  std::unique_ptr<frmOwnerDetail> Open(int row, int previousRow = 0) {
    // Row2 keeps the row to return to when a create is cancelled; it is set before Row becomes 0.
    if (row == 0) grid_.SetRow2(previousRow);
    grid_.SetRow(row);
    // An update is opened with a wait already running, and loading the editor must end it.
    if (row > 0) glbl_BeginWait();
    return std::make_unique<frmOwnerDetail>(grid_, repo_.number());
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 1; row <= grid_.MaxRows(); ++row) names.push_back(grid_.cell(row, col::kOwnerName));
    return names;
  }

  writers::testing::TestRepository repo_;
  grid::GridModel grid_;
  dlg::ScriptedDialogs dialogs_;
  dlg::ScopedDialogService scope_{dialogs_};
};

TEST_F(OwnerEditorTest, ChecksAndTheirMessages) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"", "(V0026) Owner Name is Null"},
      {" ", "(V0026) Owner Name is Null"},  // the blank is refused as it is typed
      {"sysadm", "(V0027) Owner Name must be Unique"},
      {"SysAdm", "(V0027) Owner Name must be Unique"},
  };
  Fill({"PUBLIC", "SYSADM"});
  for (const Case& c : cases) {
    // A fresh script for each case keeps boxes() down to that case's own message; it stands in for
    // the fixture's service until the end of the loop body.
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    auto editor = Open(0, 1);
    QTest::keyClicks(editor->txtName(), c.typed);
    editor->cmdOK_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.boxes()[0].text, c.message);
    EXPECT_EQ(dialogs.boxes()[0].title, "Validation Error");
    EXPECT_EQ(dialogs.boxes()[0].icon, dlg::Icon::Exclamation);
    // cmdOK_Click begins a wait before its checks, so this proves the wait has ended by the time
    // the box is up.
    EXPECT_FALSE(dialogs.boxes()[0].busyCursorShown);
    EXPECT_EQ(editor->focusWidget(), editor->txtName());
    // 0 is the result a dialog starts with, so the editor has not been accepted.
    EXPECT_EQ(editor->result(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"PUBLIC", "SYSADM"}));
  }
}

TEST_F(OwnerEditorTest, NameRefusesBlanksAndStopsAtEightCharacters) {
  Fill({});
  auto editor = Open(0);
  EXPECT_EQ(editor->lblName()->text(), "Name:");
  EXPECT_EQ(editor->lblRemarks()->text(), "Remarks:");
  EXPECT_FALSE(editor->cmdOK()->isEnabled());
  EXPECT_EQ(editorstest::TabOrder(editor.get()),
            (std::vector<std::string>{"txtName", "txtRemarks", "cmdOK", "cmdCancel"}));
  // The two blanks are refused with a beep each, M Y O W N E R N fill the eight places, and A, M
  // and E are dropped without a beep.
  QTest::keyClicks(editor->txtName(), "MY OWNER NAME");
  EXPECT_EQ(editor->txtName()->text(), "MYOWNERN");
  EXPECT_EQ(dialogs_.beeps(), 2);
}

TEST_F(OwnerEditorTest, CreateWritesTheOwnerAndReloadsTheCache) {
  Fill({"PUBLIC", "SYSADM"});
  auto editor = Open(0, 2);
  QTest::keyClicks(editor->txtName(), "QMR");
  QTest::keyClicks(editor->txtRemarks(), "mapper tables");
  editor->cmdOK_Click();
  EXPECT_TRUE(dialogs_.boxes().empty());
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  // QMR sorts between the two seeded names, so the new row lands at 2 and SYSADM moves down to 3.
  EXPECT_EQ(Names(), (std::vector<std::string>{"PUBLIC", "QMR", "SYSADM"}));
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.cell(2, col::kOwnerID), "51");
  EXPECT_EQ(grid_.cell(2, col::kCreated), "12/03/2001 12:07:00 AM");
  EXPECT_EQ(grid_.cell(2, col::kUpdated), "12/03/2001 12:07:00 AM");
  EXPECT_EQ(repo_.Value("SELECT OwnerName, OwnerDesc, DateCreated, TimeCreated FROM Owner WHERE OwnerID = 51"),
            "QMR|mapper tables|12/03/2001|12:07:00 AM");
  // The cache was emptied in SetUp, so finding the new name here shows that it holds what was just
  // saved.
  EXPECT_EQ(writers::OwnerNameOf(repo_.number(), 51), "QMR");
  EXPECT_FALSE(dialogs_.busyCursorShown());
}

TEST_F(OwnerEditorTest, RenamedOwnerMovesUpAndTheCacheFollows) {
  Fill({"ALPHA", "MIDDLE", "ZED"});
  auto editor = Open(3);
  EXPECT_EQ(editor->txtName()->text(), "ZED");
  EXPECT_EQ(editor->txtRemarks()->text(), "about ZED");
  EXPECT_FALSE(editor->cmdOK()->isEnabled());
  EXPECT_EQ(g_WaitDepth, 0);
  editor->txtName()->selectAll();
  // With the old name selected, the first key replaces it, so the eight-character limit does not
  // get in the way.
  QTest::keyClicks(editor->txtName(), "BETA");
  editor->cmdOK_Click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "BETA", "MIDDLE"}));
  EXPECT_EQ(grid_.Row(), 2);
  // The row moved from 3 to 2 but keeps its OwnerID, so the update reaches the same database
  // record.
  EXPECT_EQ(grid_.cell(2, col::kOwnerID), "3");
  EXPECT_EQ(repo_.Value("SELECT OwnerName FROM Owner WHERE OwnerID = 3"), "BETA");
  std::vector<std::string> cached;
  for (const OwnerEntry& e : writers::OwnerEntriesOf(repo_.number())) {
    // Trailing blanks are cut before comparing; for an all-blank name find_last_not_of gives npos,
    // and adding 1 wraps to 0, an empty string.
    cached.push_back(e.OwnerName.substr(0, e.OwnerName.find_last_not_of(' ') + 1));
  }
  EXPECT_EQ(cached, (std::vector<std::string>{"ALPHA", "BETA", "MIDDLE"}));
}

TEST_F(OwnerEditorTest, CancelAfterCreateRestoresTheCurrentRow) {
  Fill({"ALPHA", "BETA"});
  auto editor = Open(0, 2);
  QTest::keyClicks(editor->txtName(), "NEW");
  editor->cmdCancel()->click();
  // Row was 0 while the editor was open; Cancel brings back the 2 that Open stored in Row2.
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.MaxRows(), 2);
  EXPECT_EQ(repo_.Count("Owner"), 2);
}

TEST_F(OwnerEditorTest, ADatabaseErrorIsReportedAndPlacesNoRow) {
  Fill({"ALPHA", "BETA"});
  // Only the insert is refused, so the name passes its checks and the failure comes from the
  // writer.
  repo_.db().refuseContaining("INSERT INTO Owner");
  dialogs_.AnswerBox(dlg::Answer::OK);
  auto editor = Open(0, 1);
  QTest::keyClicks(editor->txtName(), "AARDVARK");
  editor->cmdOK_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_NE(dialogs_.boxes()[0].text.find("refused for the test"), std::string::npos);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "BETA"}));
  // Row is still 0, so the editor remains in create mode after the failure.
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_FALSE(dialogs_.busyCursorShown());
}

}  // namespace
