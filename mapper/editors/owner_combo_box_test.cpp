/*
 * Checks how owners get from the repository through the owner cache into the combo box, and from
 * there into the name and key columns of a grid row. Two repositories with different owners show
 * that neither sees the other's. The last test runs the combo box through loading, an optional
 * choice and storing, once for each kind of loaded ID.
 */
#include "mapper/editors/owner_combo_box.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "mapper/editors/editors_test_app.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/test_repository.h"
#include "platform/grid/grid_model.h"

namespace {

class OwnerComboTest : public testing::Test {
 protected:
  void SetUp() override {
    editorstest::EnsureApplication();
    // The cache outlives a single test, so entries left by an earlier one are dropped first.
    // Seeding comes before the load, because the combo box reads the cache and not the tables.
    writers::ResetOwnerCache();
    // SYSADM goes in before PUBLIC, so that the expected name order is not simply the order of
    // insertion.
    repo_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (7, 'SYSADM')");
    repo_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (3, 'PUBLIC')");
    other_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (9, 'OTHER')");
    ASSERT_TRUE(glbl_LoadOwnerList(repo_.number()));
    ASSERT_TRUE(glbl_LoadOwnerList(other_.number()));
  }

  writers::testing::TestRepository repo_;
  writers::testing::TestRepository other_;
};

TEST_F(OwnerComboTest, ListsTheRepositorysOwnersInNameOrder) {
  OwnerComboBox combo;
  combo.LoadOwners(repo_.number());
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(0), "PUBLIC");
  EXPECT_EQ(combo.itemText(1), "SYSADM");
  EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(OwnerComboTest, DeleteClearsTheSelectionAsTheUsersChoice) {
  OwnerComboBox combo;
  combo.LoadOwners(repo_.number());
  combo.setCurrentIndex(1);
  QSignalSpy chosen(&combo, &QComboBox::activated);
  QTest::keyClick(&combo, Qt::Key_Delete);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_TRUE(combo.currentText().isEmpty());
  // Clearing by key emits activated exactly once, which is what marks it as the user's choice.
  ASSERT_EQ(chosen.count(), 1);
}

TEST_F(OwnerComboTest, OwnerColumnsTakeTheNameAndItsKey) {
  grid::GridModel grid(1, lists::kListGridCols);
  // WriteOwnerColumns writes to the grid's current row, so one has to be set.
  grid.SetRow(1);
  namespace col = lists::tables_col;
  editors::WriteOwnerColumns(grid, col::kOwnerName, col::kOwnerID, repo_.number(), "SYSADM");
  EXPECT_EQ(grid.cell(1, col::kOwnerName), "SYSADM");
  EXPECT_EQ(grid.cell(1, col::kOwnerID), "7");
  // An empty name overwrites the 7 just stored with "0", so no old key stays beside an empty name.
  editors::WriteOwnerColumns(grid, col::kOwnerName, col::kOwnerID, repo_.number(), "");
  EXPECT_EQ(grid.cell(1, col::kOwnerID), "0");
  // Another repository's owner is not this repository's.
  EXPECT_EQ(editors::OwnerKeyForName(repo_.number(), "OTHER"), "0");
  EXPECT_EQ(editors::OwnerKeyForName(other_.number(), "OTHER"), "9");
}

// A row's owner is found by its OwnerID, not by its name; an ID the cache
// does not know is stored again unless the user chooses.
TEST_F(OwnerComboTest, OwnerIdIsKeptUntilTheUserChooses) {
  namespace col = lists::tables_col;
  struct Case {
    const char* loadedId;
    int userChoice;  // -2: no choice; -1: Delete; else the entry index
    const char* shown;  // after the load
    const char* storedName;
    const char* storedId;
  };
  // In the third case ID 42 has no entry, so nothing is shown; choosing index 0 then stores PUBLIC
  // with its ID 3. With Delete instead, the kept 42 gives way to "0".
  const Case cases[] = {
      {"7", -2, "SYSADM", "SYSADM", "7"},
      {"42", -2, "", "", "42"},  // unknown to the cache: kept
      {"42", 0, "", "PUBLIC", "3"},
      {"42", -1, "", "", "0"},
      {"7", -1, "SYSADM", "", "0"},
      {"", -2, "", "", "0"},  // a new row without owner
      {"0", -2, "", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("loaded ") + c.loadedId + ", choice " + std::to_string(c.userChoice));
    OwnerComboBox combo;
    combo.LoadOwners(repo_.number());
    combo.SelectOwnerById(c.loadedId);
    EXPECT_EQ(combo.currentText().toStdString(), c.shown);
    EXPECT_FALSE(combo.userChose());
    if (c.userChoice == -1) {
      QTest::keyClick(&combo, Qt::Key_Delete);
    } else if (c.userChoice >= 0) {
      combo.setCurrentIndex(c.userChoice);
      // setCurrentIndex alone emits no activated, so the test emits it as a pick from the list
      // would.
      Q_EMIT combo.activated(c.userChoice);
    }
    grid::GridModel grid(1, lists::kListGridCols);
    grid.SetRow(1);
    editors::WriteOwnerColumns(grid, col::kOwnerName, col::kOwnerID, combo);
    EXPECT_EQ(grid.cell(1, col::kOwnerName), c.storedName);
    EXPECT_EQ(grid.cell(1, col::kOwnerID), c.storedId);
  }
}

}  // namespace
