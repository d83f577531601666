// The fix-up run in process: every message path, in order, with its exact
// output and result, against fixture databases of the client layer.
#include "fixup/fixup_run.h"
#include "fixup/mapping_table.h"
#include "platform/zel/zel_client.h"
#include "platform/zel/zel_fixture.h"
#include "platform/zel/zel_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zel::FaultPoint;
using zel::test::Fault;

const std::string kUsage =
    "USAGE: KT50317 <dbname>\n\n"
    "\n*** WARNING: BACKUP DATABASE BEFORE USING THIS TOOL ***\n";
const std::string kFailed =
    "\nDatabase fixup for PTF KT50317 failed.\n"
    "\n*** WARNING: RECOVER DATABASE BEFORE DOING ANYTHING ELSE ***\n";
const std::string kSucceeded = "\nDatabase fixup for PTF KT50317 has completed successfully.\n";
const std::string kInProgress = "Database fixup for PTF KT50317 in progress\n";
// One dot is printed per entry of kMappings, first for the drops and again for the adds, so a
// changed table size changes this count.
const std::string kDots(18, '.');
// The expected outputs build on one another, each adding the text of the next phase. Objects in
// one source file are initialised from top to bottom, so each of these strings must stay below the
// ones it uses.
const std::string kUntilDrops =
    "\n Finished REORG-1\n"
    "\nStart correcting function mappings\n" +
    kDots;
const std::string kUntilAdds = kUntilDrops +
                               "\nDone dropping function mappings\n"
                               "\nAbout to do RUD2 function mapping add" +
                               kDots + "\nDone correcting function mappings\n";
const std::string kUntilReorg3 = kUntilAdds + "\n Finished REORG-3\n";
const std::string kCleanRun = kInProgress + kUntilReorg3 + kSucceeded;

std::vector<zel::fixture::FunctionMapping> all_mappings() {
  std::vector<zel::fixture::FunctionMapping> rows;
  for (const auto& m : fixup::kMappings) rows.push_back({m.mapping_name});
  return rows;
}

// A database folder with TESTDB (no servers, no mappings unless asked), and
// a run folder holding the build's bind file, which is the current folder
// while the test runs.
class FixupRun : public testing::Test {
 protected:
  // ASSERT_TRUE leaves only this helper when it fails. The calling test is marked as failed but
  // carries on with its next line.
  void make_database(const std::string& name,
                     const std::vector<zel::fixture::FunctionMapping>& mappings = {}) {
    std::string error;
    ASSERT_TRUE(zel::fixture::create_database(folder_.db_folder(), name, {}, mappings, &error))
        << error;
  }

  std::string run(const std::vector<std::string>& arguments, int& result) {
    std::ostringstream out;
    result = fixup::run_fixup(arguments, out);
    return out.str();
  }

  // How often a clean run reaches a point, taken from a run of its own.
  int clean_run_count(FaultPoint point, uint16_t call_type = 0) {
    // A new name for each probe, PROBE1 and then PROBE2, gives each one a database of its own. The
    // names must stay within the 8 characters that the argument check allows.
    const std::string name = "PROBE" + std::to_string(++probes_);
    make_database(name);
    // The reset comes after the database is made and before the run, so that the count covers the
    // run alone.
    zel::test::reset();
    int result = 1;
    run({"kt50317", name}, result);
    EXPECT_EQ(result, 0);
    // The count has to be read before the reset below, which clears it so that the calling test
    // starts afresh.
    const int n = zel::test::count(point, call_type);
    zel::test::reset();
    return n;
  }

  zel::test::RunFolder folder_;
  int probes_ = 0;
};

// One run and what it must produce: the arguments, the faults to inject before it, the complete
// output text and the result.
struct PathCase {
  const char* what;
  std::vector<std::string> arguments;
  std::vector<Fault> faults;
  std::string output;
  int result;
};

TEST_F(FixupRun, MessagePathsBeforeTheSequence) {
  make_database("TESTDB");
  // This name has exactly 8 characters, the longest that is accepted; TESTDB123 with 9 is the
  // shortest that is refused.
  make_database("EIGHT_08");
  const std::string bind_failed = "KT50317: Error binding to database\nsqlcode = -204\n";
  const PathCase cases[] = {
      {"no argument", {"kt50317"}, {}, kUsage + kFailed, -1},
      {"two arguments", {"kt50317", "TESTDB", "MORE"}, {}, kUsage + kFailed, -1},
      {"name of 9 characters", {"kt50317", "TESTDB123"}, {},
       "KT50317: Max database name length is 8 \n" + kUsage + kFailed, -1},
      {"name of 8 characters", {"kt50317", "EIGHT_08"}, {}, kCleanRun, 0},
      {"connect failure", {"kt50317", "NOSUCH"}, {},
       kInProgress + "KT50317: Error connecting to database\nsqlcode = -1013\n" + kFailed, -1},
      {"start code 0", {"kt50317", "TESTDB"}, {{FaultPoint::kStart, 0}}, kCleanRun, 0},
      {"start code -1026", {"kt50317", "TESTDB"}, {{FaultPoint::kStart, -1026}}, kCleanRun, 0},
      {"start code -1092", {"kt50317", "TESTDB"}, {{FaultPoint::kStart, -1092}}, kCleanRun, 0},
      {"another start code", {"kt50317", "TESTDB"}, {{FaultPoint::kStart, -1042}},
       kInProgress + "KT50317: Start Database Manager failed (rc = -1042).\n" + kFailed, -1042},
      {"bind with an sqlcode", {"kt50317", "TESTDB"}, {{FaultPoint::kBindSqlcode, -204}},
       kInProgress + bind_failed + kFailed, -1},
      {"bind with a return code", {"kt50317", "TESTDB"}, {{FaultPoint::kBindReturn, -2031}},
       kInProgress + "KT50317: Error binding to database (rc = -2031).\n" + kFailed, -2031},
  };
  for (const PathCase& c : cases) {
    // Each case starts as a new process would, so no case leans on a
    // manager that an earlier one started.
    zel::test::restart_layer();
    // Faults must be injected after the reset, or it would remove them. It also sets the counts
    // back, so the single connection reset checked below belongs to this case.
    zel::test::reset();
    for (const Fault& f : c.faults) zel::test::inject(f);
    // Starts at 1, which no case expects, so a result that was not assigned cannot pass as a
    // success.
    int result = 1;
    EXPECT_EQ(run(c.arguments, result), c.output) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    // The connection is reset on every path, the argument faults included.
    EXPECT_EQ(zel::test::count(FaultPoint::kCall, SQLA_CONNECT, SQLA_CONNECT_RESET), 1) << c.what;
  }
}

TEST_F(FixupRun, MissingBindFileEndsWithTheBindReturnCode) {
  make_database("TESTDB");
  // The relative name works because the fixture makes the run folder the current one.
  fs::remove("KT50317.bnd");
  int result = 0;
  EXPECT_EQ(run({"kt50317", "TESTDB"}, result),
            kInProgress + "KT50317: Error binding to database (rc = -2032).\n" + kFailed);
  EXPECT_EQ(result, -2032);
}

TEST_F(FixupRun, CleanRunPrintsEveryStepAndBindsInTheCurrentFolder) {
  make_database("TESTDB", all_mappings());
  int result = 1;
  EXPECT_EQ(run({"kt50317", "TESTDB"}, result), kCleanRun);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::is_regular_file("KT50317.msg"));
  // The two requests are the opening one with code 2 and the closing one with code 3.
  EXPECT_EQ(zel::test::count(FaultPoint::kRequest), 2);
  EXPECT_EQ(zel::test::count(FaultPoint::kCall, SQLA_ROLLBACK), 0);
}

TEST_F(FixupRun, MessagePathsOfTheSequence) {
  // Measures how many reorganisations and commits a clean run makes, so that the faults below can
  // be aimed at the last of each instead of at a fixed number.
  const int reorgs = clean_run_count(FaultPoint::kReorg);
  const int commits = clean_run_count(FaultPoint::kCall, SQLA_COMMIT);
  ASSERT_GE(reorgs, 2);
  // The sum is 1 + 18 + 1 = 20. The final commit is therefore number 20, and the commit after the
  // first add is number 2.
  ASSERT_EQ(commits, 20) << "after the drops, after each of 18 adds, at the end";
  make_database("TESTDB");
  const std::vector<std::string> args = {"kt50317", "TESTDB"};
  const std::string commit_failed = "KT50317: Error in COMMIT\nsqlcode = -911\n";
  // The third value selects the occurrence that fails, here the first commit, which is the one
  // after the drops.
  const Fault lock_commit = {FaultPoint::kCall, -911, 1, SQLA_COMMIT};
  // Adds the two counts that the output cannot show. A failed reorganisation skips the closing
  // request, so 1 is sent instead of 2. A failed final commit is not followed by a rollback, so
  // that case expects 0.
  struct SequenceCase {
    PathCase path;
    int requests;   // database requests sent
    int rollbacks;  // rollbacks made at the end
  } cases[] = {
      {{"request 2 fails", args, {{FaultPoint::kRequest, -1234, 1}},
        kInProgress + "KT50317: DB request error 1 : rc = -1234 \n" + kFailed, -1234},
       2, 1},
      {{"request 3 fails", args, {{FaultPoint::kRequest, -77, 2}},
        kInProgress + kUntilReorg3 + "KT50317: DB request error 2 : rc = -77 \n" + kFailed, -77},
       2, 1},
      {{"both requests fail: the first code stays", args,
        {{FaultPoint::kRequest, -5, 1}, {FaultPoint::kRequest, -6, 2}},
        kInProgress + "KT50317: DB request error 1 : rc = -5 \n" +
            "KT50317: DB request error 2 : rc = -6 \n" + kFailed,
        -5},
       2, 1},
      {{"REORG-1 fails", args, {{FaultPoint::kReorg, -911, 1}},
        kInProgress + "KT50317: Error in REORG-1\nsqlcode = -911\n" + kFailed, -1},
       1, 1},
      {{"REORG-3 fails", args, {{FaultPoint::kReorg, -911, reorgs}},
        kInProgress + kUntilAdds + "KT50317: Error in REORG-3\nsqlcode = -911\n" + kFailed, -1},
       1, 1},
      {{"commit after the drops fails", args, {lock_commit},
        kInProgress + kUntilDrops + commit_failed + kFailed, -1},
       2, 1},
      {{"commit after the first add fails", args, {{FaultPoint::kCall, -911, 2, SQLA_COMMIT}},
        kInProgress + kUntilDrops + "\nDone dropping function mappings\n" +
            "\nAbout to do RUD2 function mapping add." + commit_failed + kFailed,
        -1},
       2, 1},
      {{"final commit fails", args, {{FaultPoint::kCall, -911, commits, SQLA_COMMIT}},
        kInProgress + kUntilReorg3 + commit_failed + kFailed, -1},
       2, 0},
      {{"rollback fails after REORG-1: the result stays", args,
        {{FaultPoint::kReorg, -911, 1}, {FaultPoint::kCall, -30081, 1, SQLA_ROLLBACK}},
        kInProgress + "KT50317: Error in REORG-1\nsqlcode = -911\n" +
            "KT50317: Error in ROLLBACK\nsqlcode = -30081\n" + kFailed,
        -1},
       1, 1},
  };
  for (const SequenceCase& c : cases) {
    zel::test::reset();
    for (const Fault& f : c.path.faults) zel::test::inject(f);
    int result = 1;
    EXPECT_EQ(run(c.path.arguments, result), c.path.output) << c.path.what;
    EXPECT_EQ(result, c.path.result) << c.path.what;
    EXPECT_EQ(zel::test::count(FaultPoint::kRequest), c.requests) << c.path.what;
    EXPECT_EQ(zel::test::count(FaultPoint::kCall, SQLA_ROLLBACK), c.rollbacks) << c.path.what;
  }
}

TEST_F(FixupRun, FailureAtTheFirstReorganisationAttemptsNoDrop) {
  make_database("TESTDB", all_mappings());
  // Only the first reorganisation fails. No EXECUTE IMMEDIATE and 18 names still in the catalog
  // then show that the run stopped before the first drop.
  zel::test::inject({FaultPoint::kReorg, -911, 1});
  int result = 0;
  run({"kt50317", "TESTDB"}, result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(zel::test::count(FaultPoint::kCall, SQLA_EXECUTE_IMMEDIATE), 0);
  EXPECT_EQ(zel::fixture::read_mapping_names(folder_.db_folder(), "TESTDB").size(), 18u);
}

// What a failing drop or add leaves in the database depends on the commits
// of the sequence; it needs the real drop and add routines.
TEST_F(FixupRun, CommitsDecideWhatSurvivesAFailure) {
  if (clean_run_count(FaultPoint::kCall, SQLA_EXECUTE_IMMEDIATE) == 0) {
    GTEST_SKIP() << "the drop and add routines are stand-ins in this build";
  }
  const std::string folder = folder_.db_folder();
  std::vector<std::string> names;
  for (const auto& m : fixup::kMappings) names.push_back(m.mapping_name);

  // The fifth drop fails: the four before it are rolled back, request 3 is sent.
  make_database("FIFTH", all_mappings());
  // Each drop makes one EXECUTE IMMEDIATE, so the fifth call belongs to the fifth mapping. Four
  // dots are printed before it, and as no commit has happened yet the rollback brings back all
  // four rows.
  zel::test::inject({FaultPoint::kCall, -911, 5, SQLA_EXECUTE_IMMEDIATE});
  int result = 0;
  EXPECT_EQ(run({"kt50317", "FIFTH"}, result),
            kInProgress + "\n Finished REORG-1\n\nStart correcting function mappings\n...." +
                "KT50317: Error in EXECUTE IMMEDIATE\nsqlcode = -911\n" + kFailed);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(zel::test::count(FaultPoint::kRequest), 2);
  EXPECT_EQ(zel::fixture::read_mapping_names(folder, "FIFTH"), names);

  // The third add fails: the drops and the first two adds stay committed.
  zel::test::reset();
  make_database("THIRD", all_mappings());
  // The 18 drops use calls 1 to 18, so the third add is call 18 + 3 = 21. By then the drops and
  // two adds are committed, and the rollback reaches back only to the commit after the second add.
  zel::test::inject({FaultPoint::kCall, -911, 18 + 3, SQLA_EXECUTE_IMMEDIATE});
  const std::string out = run({"kt50317", "THIRD"}, result);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(out.ends_with("add..KT50317: Error in EXECUTE IMMEDIATE\nsqlcode = -911\n" + kFailed))
      << out;
  // Just the first two names remain: the drops removed all 18, and only two adds were committed
  // before the failure.
  EXPECT_EQ(zel::fixture::read_mapping_names(folder, "THIRD"),
            (std::vector<std::string>{names[0], names[1]}));
}

// Covers a plain 0, low bytes that pass through and low bytes of 0. For example -1042 is -1280 +
// 238 and gives 238, while 256 has the low byte 0 and must give 255.
TEST(FixupExitStatus, KeepsEightBitsAndNeverTurnsAFailureIntoZero) {
  const struct {
    int result;
    int status;
  } cases[] = {{0, 0}, {-1, 255}, {1, 1}, {-2032, 16}, {256, 255}, {-256, 255}, {-1042, 238}};
  for (const auto& c : cases) EXPECT_EQ(fixup::exit_status(c.result), c.status) << c.result;
}

}  // namespace
