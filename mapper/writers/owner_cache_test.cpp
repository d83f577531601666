/*
 * Tests of the shared owner cache against real test repositories. Each test seeds Owner rows,
 * loads them with glbl_LoadOwnerList and then reads the result back through the look-up functions
 * or straight from g_Owners. Because the cache is one global array, two repositories are used to
 * show that loading, freeing or renaming in one leaves the entries of the other alone. The last
 * test goes the whole way from an owner row write to the names shown in registered list grids.
 */
#include "mapper/writers/owner_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/lists/grid_layouts.h"
#include "mapper/writers/row_writers.h"
#include "mapper/writers/test_repository.h"

namespace writers {
namespace {

using testing::FakeRegistry;
using testing::TestRepository;

// Gives owner id the name OWNER followed by 100 - id, so ids 1, 2, 3 become OWNER99, OWNER98,
// OWNER97 and load in the order 3, 2, 1. The ids used here stay at 19 or below, which keeps the
// number at two digits and text order the exact reverse of id order.
void SeedOwners(TestRepository& r, int first, int count) {
  for (int id = first; id < first + count; ++id) {
    // Names sort against the ids, so cache order must come from the query.
    r.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (" + std::to_string(id) + ", 'OWNER" +
           std::to_string(100 - id) + "')");
  }
}

// RepositoryNo of every entry 1..size-1.
std::vector<int> Slots() {
  // Starts at 1 because element 0 of the array is unused; a 0 in the result is a free entry.
  std::vector<int> out;
  for (std::size_t i = 1; i < g_Owners.size(); ++i) out.push_back(g_Owners[i].RepositoryNo);
  return out;
}

class OwnerCacheTest : public ::testing::Test {
 protected:
  // The cache outlives a test, so without this reset the entry counts and positions checked below
  // would depend on which tests ran before.
  void SetUp() override { ResetOwnerCache(); }
  TestRepository a_, b_;
};

TEST_F(OwnerCacheTest, EntriesInNameOrderWithFixedWidthNames) {
  a_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (2, 'ZED'), (1, 'ADAM'), "
          "(3, 'A_NAME_OF_THIRTY_NINE_CHARACTERS_123456'), (4, NULL), (5, 'b')");
  // Ten free entries plus the unused element 0 make a size of 11.
  ASSERT_EQ(g_Owners.size(), static_cast<std::size_t>(kOwnerCacheInitialEntries + 1));
  ASSERT_TRUE(glbl_LoadOwnerList(a_.number()));
  const std::vector<OwnerEntry> entries = OwnerEntriesOf(a_.number());
  ASSERT_EQ(entries.size(), 5u);
  std::vector<int> ids;
  for (const OwnerEntry& e : entries) {
    ids.push_back(e.OwnerID);
    EXPECT_EQ(e.OwnerName.size(), static_cast<std::size_t>(kOwnerNameWidth));
  }
  // The underscore of A_NAME sorts before the D of ADAM, and lower-case b falls between ADAM and
  // ZED.
  EXPECT_EQ(ids, (std::vector<int>{4, 3, 1, 5, 2}));  // NULL first, then case ignored
  EXPECT_EQ(entries[2].OwnerName, "ADAM" + std::string(31, ' '));
  EXPECT_EQ(OwnerNameOf(a_.number(), 3), "A_NAME_OF_THIRTY_NINE_CHARACTERS_12");  // cut to 35
  // Owner 4 does have an entry, but its NULL name is stored as blanks and trims to "", the same
  // answer as for the unknown owner 99.
  EXPECT_EQ(OwnerNameOf(a_.number(), 4), "");
  EXPECT_EQ(OwnerNameOf(a_.number(), 99), "");
  // Repository b was not loaded, so an id that exists in a finds nothing under b's number.
  EXPECT_EQ(OwnerNameOf(b_.number(), 1), "");
  EXPECT_EQ(OwnerIdOfName(a_.number(), "ZED"), 2);
  // The look-up by name compares case exactly, unlike the order of the query.
  EXPECT_EQ(OwnerIdOfName(a_.number(), "zed"), std::nullopt);
  const lists::OwnerLookup lookup = OwnerLookupFor(a_.number());
  EXPECT_EQ(lookup(1), "ADAM");
  EXPECT_EQ(lookup(6), "");
}

// The cache grows by 5 when a load runs past its end, and a reload puts a
// repository's owners into the free entries from the front without touching
// the other repository's.
TEST_F(OwnerCacheTest, GrowsInStepsOfFiveAndKeepsOtherRepositories) {
  SeedOwners(a_, 1, 3);
  SeedOwners(b_, 11, 9);
  ASSERT_TRUE(glbl_LoadOwnerList(a_.number()));
  ASSERT_TRUE(glbl_LoadOwnerList(b_.number()));
  const int a = a_.number(), b = b_.number();
  // 3 + 9 = 12 owners do not fit into 10 entries, so one growth step makes 15 and leaves three
  // free at the end.
  EXPECT_EQ(Slots(), (std::vector<int>{a, a, a, b, b, b, b, b, b, b, b, b, 0, 0, 0}));

  SeedOwners(a_, 4, 1);
  ASSERT_TRUE(glbl_LoadOwnerList(a_.number()));
  // The reload frees entries 1 to 3 and fills them again; the fourth owner goes to the next free
  // entry, 13, behind those of b.
  EXPECT_EQ(Slots(), (std::vector<int>{a, a, a, b, b, b, b, b, b, b, b, b, a, 0, 0}));
  EXPECT_EQ(OwnerEntriesOf(a).size(), 4u);
  EXPECT_EQ(OwnerEntriesOf(b).size(), 9u);
  EXPECT_EQ(OwnerNameOf(b, 11), "OWNER89");

  SeedOwners(a_, 5, 6);  // 10 owners: 3 freed entries, then 13 to 15, then one growth
  ASSERT_TRUE(glbl_LoadOwnerList(a_.number()));
  // 10 + 9 = 19 owners need 20 entries, and element 0 makes the size 21.
  EXPECT_EQ(g_Owners.size(), 21u);
  EXPECT_EQ(OwnerEntriesOf(a).size(), 10u);
  EXPECT_EQ(OwnerEntriesOf(b).size(), 9u);

  glbl_FreeOwnerEntries(a);
  EXPECT_TRUE(OwnerEntriesOf(a).empty());
  EXPECT_EQ(OwnerEntriesOf(b).size(), 9u);
}

TEST_F(OwnerCacheTest, FailedLoadKeepsTheEntries) {
  SeedOwners(a_, 1, 2);
  ASSERT_TRUE(glbl_LoadOwnerList(a_.number()));
  // Without the table the query itself fails, which must happen before any entry is freed.
  a_.Seed("DROP TABLE Owner");
  db::DbError error;
  EXPECT_FALSE(glbl_LoadOwnerList(a_.number(), &error));
  EXPECT_NE(error.number, 0);
  EXPECT_EQ(OwnerEntriesOf(a_.number()).size(), 2u);
  EXPECT_FALSE(glbl_LoadOwnerList(99, &error));
}

// After a rename the open Tables and Indexes grids of that repository show the
// new name in the rows of that owner; other owners' rows, other repositories'
// grids and other kinds of grid are left alone.
TEST_F(OwnerCacheTest, RenameReachesOpenTablesAndIndexesGrids) {
  a_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (3, 'OLD'), (4, 'OTHER')");
  b_.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (3, 'OLD')");
  ASSERT_TRUE(glbl_LoadOwnerList(a_.number()));
  ASSERT_TRUE(glbl_LoadOwnerList(b_.number()));

  // Builds a list grid from (OwnerID, owner name) pairs; the vector counts from 0 and the grid
  // from 1. The cursor is parked on row 1, column 1, so that a rename that moves it is noticed at
  // the end.
  auto listGrid = [](int idCol, int nameCol, const std::vector<std::pair<std::string, std::string>>& rows) {
    auto g = std::make_unique<grid::GridModel>(static_cast<int>(rows.size()), lists::kListGridCols);
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      g->setCell(r, idCol, rows[static_cast<std::size_t>(r - 1)].first);
      g->setCell(r, nameCol, rows[static_cast<std::size_t>(r - 1)].second);
    }
    g->SetRow(1);
    g->SetCol(1);
    return g;
  };
  using lists::indexes_col::kOwnerID;
  using lists::tables_col::kOwnerName;
  const int tId = lists::tables_col::kOwnerID, iName = lists::indexes_col::kOwnerName;
  auto tablesA = listGrid(tId, kOwnerName, {{"3", "OLD"}, {"4", "OTHER"}, {"0", ""}, {"3", "OLD"}});
  auto indexesA = listGrid(kOwnerID, iName, {{"4", "OTHER"}, {"3", "OLD"}});
  auto twinA = listGrid(tId, kOwnerName, {{"3", "OLD"}});
  auto tablesB = listGrid(tId, kOwnerName, {{"3", "OLD"}});
  // The cells sit in the same columns as in a Tables grid, so an update that ignored the kind of
  // window would change them.
  auto columnsA = listGrid(tId, kOwnerName, {{"3", "OLD"}});  // a Columns grid has no owner column
  FakeRegistry registry;
  registry.Add(kKindTables, a_.number(), tablesA.get());
  registry.Add(kKindIndexes, a_.number(), indexesA.get());
  // A second Tables window of the same repository: the update must not stop at the first match.
  registry.Add(kKindTables, a_.number(), twinA.get());
  registry.Add(kKindTables, b_.number(), tablesB.get());
  registry.Add(kKindColumns, a_.number(), columnsA.get());
  // An entry without a window or grid, which the walk over the registry has to pass over.
  registry.Add(kKindNone, 0, nullptr);
  ScopedListWindowRegistry scoped(registry);

  grid::GridModel owners(1, lists::kOwnersGridCols);
  // The blanks around the name must be gone by the time it reaches the grids, which are expected
  // to show "NEW".
  owners.setCell(1, lists::owners_col::kOwnerName, " NEW ");
  owners.setCell(1, lists::owners_col::kOwnerID, "3");
  owners.SetRow(1);
  db::DbError error;
  ASSERT_EQ(glbl_UpdateOwnerRow(a_.number(), owners, &error), kDone) << error.message;

  auto names = [](const grid::GridModel& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r <= g.MaxRows(); ++r) out.push_back(g.cell(r, col));
    return out;
  };
  EXPECT_EQ(names(*tablesA, kOwnerName), (std::vector<std::string>{"NEW", "OTHER", "", "NEW"}));
  EXPECT_EQ(names(*indexesA, iName), (std::vector<std::string>{"OTHER", "NEW"}));
  EXPECT_EQ(names(*twinA, kOwnerName), (std::vector<std::string>{"NEW"}));
  EXPECT_EQ(names(*tablesB, kOwnerName), (std::vector<std::string>{"OLD"}));
  EXPECT_EQ(names(*columnsA, kOwnerName), (std::vector<std::string>{"OLD"}));
  EXPECT_EQ(tablesA->Row(), 1);
  EXPECT_EQ(tablesA->Col(), 1);
  // Both repositories have an owner 3, so the id alone must not decide which entry is renamed.
  EXPECT_EQ(OwnerNameOf(b_.number(), 3), "OLD");
}

}  // namespace
}  // namespace writers
