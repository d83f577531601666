/*
 * Exercises key allocation against real repository files built in a temporary folder. The fixture
 * tests call repo::NextKey on an open database and then check three things: the returned key or
 * error, the counter as stored, and the transaction depth left behind. The last test goes through
 * glbl_NextKey and the shared table of open repositories instead.
 */
#include "mapper/repository/next_key.h"

#include <gtest/gtest.h>

#include "mapper/repository/open_repositories.h"
#include "mapper/repository/test_fixtures.h"
#include "platform/dbengine/test_support.h"

namespace {

using db::testing::TempDir;

class NextKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("keys.mdb");
    repo::testing::BuildRepositoryFile(path_, repo::testing::EightTableForm());
    db::DbError error;
    database_ = db::OpenDatabase(path_, &error);
    ASSERT_TRUE(database_) << error.message;
  }

  // Reads the counter with its own query, without raising it. "(none)" tells a missing row or a
  // failed query apart from a counter at 0.
  std::string Counter(const std::string& table) {
    db::DbError error;
    auto rs = database_->OpenSnapshot("SELECT KeyValue FROM KeyValues WHERE TableName = '" + table + "'", &error);
    return rs && !rs->EndOfFile() ? rs->Text("KeyValue") : "(none)";
  }

  // Members are destroyed in reverse order, so database_ goes before the TempDir that holds its
  // file; keep it declared last.
  TempDir dir_;
  std::string path_;
  std::unique_ptr<db::Database> database_;
};

TEST_F(NextKeyTest, ConsecutiveKeysAndOtherCountersUnchanged) {
  db::DbError error;
  EXPECT_EQ(repo::NextKey(*database_, "Columns", kUseOwnTransaction, &error), "1");
  EXPECT_EQ(repo::NextKey(*database_, "Columns", kUseOwnTransaction, &error), "2");
  EXPECT_EQ(error.number, 0);
  EXPECT_EQ(Counter("Columns"), "2");
  for (const char* other : {"DBase", "Owner", "Tables", "Sets", "Indexes", "IndexColumns"}) {
    EXPECT_EQ(Counter(other), "0") << other;
  }
  EXPECT_EQ(database_->TransactionDepth(), 0);
}

// The missing row is noticed only after the transaction has begun and the UPDATE has run, so depth
// 0 shows that the failure path rolled back.
TEST_F(NextKeyTest, MissingCounterRowFailsAndLeavesNoTransaction) {
  db::DbError error;
  ASSERT_TRUE(database_->Execute("DELETE FROM KeyValues WHERE TableName = 'Sets'", &error));
  EXPECT_EQ(repo::NextKey(*database_, "Sets", kUseOwnTransaction, &error), "");
  EXPECT_EQ(error.number, db::kErrNoCurrentRecord);
  EXPECT_EQ(database_->TransactionDepth(), 0);
}

TEST_F(NextKeyTest, OnlyTheSevenKeyedTablesAreAccepted) {
  db::DbError error;
  // "columns" shows that the match is case-sensitive. The quoted name would make the WHERE clause
  // true for each row if it reached the SQL, which is why the Columns counter is checked
  // afterwards.
  for (const char* name : {"KeyValues", "columns", "Columns' OR '1'='1", ""}) {
    EXPECT_EQ(repo::NextKey(*database_, name, kUseOwnTransaction, &error), "") << name;
    EXPECT_NE(error.number, 0);
  }
  EXPECT_EQ(Counter("Columns"), "0");
}

TEST_F(NextKeyTest, CraftedCounterIsRefusedAndRolledBack) {
  // Counters that do not come back as a whole number once raised.
  for (const char* crafted : {"0.5", "9223372036854775807"}) {
    db::DbError error;
    ASSERT_TRUE(database_->Execute(std::string("UPDATE KeyValues SET KeyValue = ") + crafted +
                                       " WHERE TableName = 'Tables'",
                                   &error));
    // The starting value is read back rather than compared with the literal, so the check does not
    // depend on how the engine writes such a number as text.
    const std::string before = Counter("Tables");
    EXPECT_EQ(repo::NextKey(*database_, "Tables", kUseOwnTransaction, &error), "") << crafted;
    EXPECT_NE(error.number, 0);
    EXPECT_EQ(Counter("Tables"), before) << "the failed call changed nothing";
    EXPECT_EQ(database_->TransactionDepth(), 0);
  }
}

TEST_F(NextKeyTest, InsideTheCallersTransaction) {
  db::DbError error;
  ASSERT_TRUE(database_->BeginTrans(&error));
  // Own transaction inside the caller's: a savepoint; the caller's rollback undoes it.
  EXPECT_EQ(repo::NextKey(*database_, "Sets", kUseOwnTransaction, &error), "1");
  EXPECT_EQ(database_->TransactionDepth(), 1);
  EXPECT_EQ(repo::NextKey(*database_, "Sets", kUseCallerTransaction, &error), "2");
  EXPECT_EQ(database_->TransactionDepth(), 1);
  // Both raises are undone together, taking the counter from 2 back to 0, although the first call
  // had already committed its own level.
  ASSERT_TRUE(database_->Rollback(&error));
  EXPECT_EQ(Counter("Sets"), "0");

  // A failing nested call rolls back only its own level; the caller's work stays.
  ASSERT_TRUE(database_->BeginTrans(&error));
  EXPECT_EQ(repo::NextKey(*database_, "Sets", kUseCallerTransaction, &error), "1");
  ASSERT_TRUE(database_->Execute("DELETE FROM KeyValues WHERE TableName = 'Owner'", &error));
  EXPECT_EQ(repo::NextKey(*database_, "Owner", kUseOwnTransaction, &error), "");
  EXPECT_EQ(database_->TransactionDepth(), 1);
  // The commit keeps the Sets counter at 1 and the deletion of the Owner row, both made before or
  // around the failed call.
  ASSERT_TRUE(database_->CommitTrans(&error));
  EXPECT_EQ(Counter("Sets"), "1");
  EXPECT_EQ(Counter("Owner"), "(none)");
}

TEST(NextKeyByNumber, NamesTheRepositoryBySlot) {
  // The open repositories are state shared by the whole process, so the test clears them at both
  // ends to stay independent of other tests.
  repo::ResetOpenRepositories();
  TempDir dir;
  const std::string path = dir.File("slot.mdb");
  repo::testing::BuildRepositoryFile(path, repo::testing::EightTableForm());
  db::DbError error;
  EXPECT_EQ(glbl_NextKey(1, "DBase", kUseOwnTransaction, &error), "");
  EXPECT_NE(error.number, 0);
  repo::RegisterRepository(1, db::OpenDatabase(path, &error), path);
  EXPECT_EQ(glbl_NextKey(1, "DBase", kUseOwnTransaction, &error), "1");
  // Slot 7 was never registered, so the call fails even though slot 1 is open.
  EXPECT_EQ(glbl_NextKey(7, "DBase", kUseOwnTransaction, &error), "");
  repo::ResetOpenRepositories();
}

}  // namespace
