// The whole fix on catalogs with servers of several types and versions: what
// a clean run leaves in the catalog, what stays committed when a drop or an
// add fails part-way, and the program run as an administrator runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fixup/fixup_run.h"
#include "fixup/mapping_table.h"
#include "fixup/mappings/descriptor_fixture.h"
#include "platform/zel/zel_client.h"
#include "platform/zel/zel_fixture.h"
#include "platform/zel/zel_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace fx = fixup::descriptor::fixture;
using fixup::kMappings;
using fixup::MappingDefinition;
using zel::FaultPoint;
using zel::fixture::Server;
using Bytes = std::vector<unsigned char>;

const std::string kInProgress = "Database fixup for PTF KT50317 in progress\n";
// One dot for each of the 18 drops.
const std::string kDots(18, '.');
const std::string kUntilDrops =
    kInProgress + "\n Finished REORG-1\n\nStart correcting function mappings\n";
// Ends without a line break, so the output of the first add follows on the same line.
const std::string kAddsStart =
    "\nDone dropping function mappings\n\nAbout to do RUD2 function mapping add";
const std::string kFailed =
    "\nDatabase fixup for PTF KT50317 failed.\n"
    "\n*** WARNING: RECOVER DATABASE BEFORE DOING ANYTHING ELSE ***\n";
const std::string kSucceeded = "\nDatabase fixup for PTF KT50317 has completed successfully.\n";
// Expected once in every completed add, in front of its dot.
const std::string kUnknownType = "Error: sql_code is -30073\n";

// The record a mapping has before the fix: same name, an older text.
fx::Record old_record(const MappingDefinition& m) {
  fx::Record r;
  r.name = m.mapping_name;
  r.function_id = m.function_id;
  r.text = "OLD";
  // This figure and the text differ from what new_record gives, so an old record left behind
  // cannot pass for a new one.
  r.ios_per_invoc = 3;
  return r;
}

// The record the fix writes for a mapping.
fx::Record new_record(const MappingDefinition& m) {
  fx::Record r;
  r.name = m.mapping_name;
  r.function_id = m.function_id;
  r.text = m.mapping_text;
  return r;
}

// A record of no mapping in the table; it has to come through drops and adds unchanged.
fx::Record unrelated() {
  fx::Record r = fx::numbered_record(99999, 21);
  r.function_id = 42;
  return r;
}

// The range is half open: old_records(15, 18) gives the mappings 15, 16 and 17.
std::vector<fx::Record> old_records(std::size_t from, std::size_t to) {
  std::vector<fx::Record> v;
  for (std::size_t i = from; i < to; ++i) v.push_back(old_record(kMappings[i]));
  return v;
}

// Keeps the order of the table, which is the order in which the adds are expected to append their
// records.
std::vector<fx::Record> new_records(std::size_t from, std::size_t to) {
  std::vector<fx::Record> v;
  for (std::size_t i = from; i < to; ++i) v.push_back(new_record(kMappings[i]));
  return v;
}

// Lets the expected lists be written as sums. A bare braced list cannot be an operand, which is
// why the callers spell out std::vector.
std::vector<fx::Record> operator+(std::vector<fx::Record> a, const std::vector<fx::Record>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Builds stored and expected descriptors the same way, so the tests can compare whole byte
// strings, record order included.
Bytes descriptor(const std::vector<fx::Record>& records) {
  fx::Shape s;
  s.records = records;
  const auto b = fx::build(s);
  return Bytes(b.begin(), b.end());
}

Server server(const std::string& name, const std::string& type, const std::string& version,
              const std::vector<fx::Record>& records) {
  Server s;
  s.server = name;
  s.type = type;
  s.version = version;
  s.packed_desc = descriptor(records);
  return s;
}

// One row per mapping: a drop that finds no catalog row returns before it scans the servers.
std::vector<zel::fixture::FunctionMapping> catalog_rows() {
  std::vector<zel::fixture::FunctionMapping> rows;
  for (const auto& m : kMappings) rows.push_back({m.mapping_name});
  return rows;
}

// The names are compared in order, so the table's order must be the one in which the rows are read
// back.
std::vector<std::string> mapping_names(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back(kMappings[i].mapping_name);
  return names;
}

// A catalog of servers of several types and versions, each of which starts
// with the records the fix drops.
struct Catalog {
  // Listed by server name, the order in which they are compared after a run. KOR4102 starts empty
  // and KOR5 with two records, yet both are to receive new ones; ODD and ORA only lose theirs.
  std::vector<Server> servers = {
      server("CX", "ZEL/CX", "4.0", {unrelated()}),
      server("KOR31", "ZEL/KOR", "3.1", old_records(15, 18)),
      server("KOR40", "ZEL/KOR", "4.0", std::vector{unrelated()} + old_records(0, 18)),
      server("KOR4102", "ZEL/KOR", "4.1.0.2", {}),
      server("KOR5", "ZEL/KOR", "5", old_records(4, 6)),
      server("ODD", "NEWTYPE", "4.0", old_records(0, 1)),
      server("ORA", "ORACLE", "9.0", old_records(2, 3) + std::vector{unrelated()}),
  };
};

// Gives each test its own run folder and database, runs the whole job in this process and reads
// the stored descriptors back from the database folder.
class FixRun : public testing::Test {
 protected:
  std::string db_folder() const { return folder_.db_folder(); }

  void make_database(const Catalog& catalog) {
    std::string error;
    ASSERT_TRUE(zel::fixture::create_database(db_folder(), "TESTDB", catalog.servers,
                                              catalog_rows(), &error))
        << error;
  }

  // Returns the printed text; the job's own result goes out through the reference.
  std::string run(int& result) {
    std::ostringstream out;
    result = fixup::run_fixup({"kt50317", "TESTDB"}, out);
    return out.str();
  }

  // Every server's descriptor compared with the expected records.
  void expect_descriptors(
      const std::vector<std::pair<std::string, std::vector<fx::Record>>>& expected) {
    const std::vector<Server> servers = zel::fixture::read_servers(db_folder(), "TESTDB");
    // Stops here on a different count, as the loop indexes expected by the position of the server.
    ASSERT_EQ(servers.size(), expected.size());
    for (std::size_t i = 0; i < servers.size(); ++i) {
      EXPECT_EQ(servers[i].server, expected[i].first);
      // Compared inside EXPECT_TRUE so that a mismatch prints the server and its record count
      // instead of two long byte lists.
      EXPECT_TRUE(servers[i].packed_desc == descriptor(expected[i].second))
          << expected[i].first << " holds "
          << zel::fixture::descriptor_records(servers[i].packed_desc).size() << " records";
    }
  }

  zel::test::RunFolder folder_;
};

// After a clean run: every record of the 18 mappings is gone from every
// server, and the ZEL/KOR servers of a sufficient version have the new ones.
const std::vector<std::pair<std::string, std::vector<fx::Record>>> kFixed = {
    {"CX", {unrelated()}},
    {"KOR31", new_records(15, 18)},
    {"KOR40", std::vector{unrelated()} + new_records(0, 18)},
    {"KOR4102", new_records(15, 18)},
    {"KOR5", new_records(0, 18)},
    {"ODD", {}},
    {"ORA", {unrelated()}},
};

// The output of 18 adds that all succeed.
std::string adds_with_unknown_type() {
  std::string s;
  for (std::size_t i = 0; i < kMappings.size(); ++i) s += kUnknownType + ".";
  return s;
}

TEST_F(FixRun, CleanRunRepairsEveryServer) {
  make_database(Catalog{});
  // Starts at a value other than the expected 0, so the check below shows that the run set it.
  int result = 1;
  EXPECT_EQ(run(result), kUntilDrops + kDots + kAddsStart + adds_with_unknown_type() +
                             "\nDone correcting function mappings\n\n Finished REORG-3\n" +
                             kSucceeded);
  EXPECT_EQ(result, 0);
  expect_descriptors(kFixed);
  EXPECT_EQ(zel::fixture::read_mapping_names(db_folder(), "TESTDB"), mapping_names(18));
}

TEST_F(FixRun, AFailingFifthDropLeavesTheCatalogAsItWas) {
  const Catalog catalog;
  make_database(catalog);
  // Each drop runs one immediate statement, its DELETE, so the fifth such call belongs to the
  // fifth drop and four dots come before the failure.
  zel::test::inject({FaultPoint::kCall, -911, 5, SQLA_EXECUTE_IMMEDIATE, 1});
  int result = 0;
  EXPECT_EQ(run(result), kUntilDrops + "...." + "KT50317: Error in EXECUTE IMMEDIATE\n" +
                             "sqlcode = -911\n" + kFailed);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(zel::test::count(FaultPoint::kRequest), 2) << "the closing request is still sent";
  // The first four drops had already changed rows, so equal descriptors and all 18 names show that
  // their work was undone as well.
  const std::vector<Server> after = zel::fixture::read_servers(db_folder(), "TESTDB");
  ASSERT_EQ(after.size(), catalog.servers.size());
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_TRUE(after[i].packed_desc == catalog.servers[i].packed_desc) << after[i].server;
  EXPECT_EQ(zel::fixture::read_mapping_names(db_folder(), "TESTDB"), mapping_names(18));
}

TEST_F(FixRun, AFailingThirdAddKeepsTheDropsAndTheFirstTwoAdds) {
  make_database(Catalog{});
  // The drops' 18 immediate statements come first, then one per add.
  zel::test::inject({FaultPoint::kCall, -911, 18 + 3, SQLA_EXECUTE_IMMEDIATE, 1});
  int result = 0;
  // Two adds end with their dot; the third fails at its immediate statement, before it prints
  // anything else.
  EXPECT_EQ(run(result), kUntilDrops + kDots + kAddsStart + kUnknownType + "." + kUnknownType +
                             "." + "KT50317: Error in EXECUTE IMMEDIATE\nsqlcode = -911\n" +
                             kFailed);
  EXPECT_EQ(result, -1);
  // The drops stay committed, so every old record is gone. KOR40 and KOR5 hold the first two new
  // ones, while KOR31 and KOR4102 are empty because their mappings, 15 to 17, come later in the
  // table.
  expect_descriptors({
      {"CX", {unrelated()}},
      {"KOR31", {}},
      {"KOR40", std::vector{unrelated()} + new_records(0, 2)},
      {"KOR4102", {}},
      {"KOR5", new_records(0, 2)},
      {"ODD", {}},
      {"ORA", {unrelated()}},
  });
  EXPECT_EQ(zel::fixture::read_mapping_names(db_folder(), "TESTDB"), mapping_names(2));
}

// Runs the program in the current folder; its standard output and exit status.
std::string run_program(const std::vector<std::string>& arguments, int& status) {
  std::string command;
  // The shell started by popen reads this line; single quotes keep blanks in a path together, and
  // an argument must not contain a single quote itself.
  for (const std::string& a : arguments) command += "'" + a + "' ";
  FILE* pipe = popen(command.c_str(), "r");
  // The message takes the place of the output, so the caller's comparison fails and shows it.
  if (pipe == nullptr) return "cannot start " + command;
  std::string out;
  std::array<char, 4096> chunk;
  std::size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), n);
  const int raw = pclose(pipe);
  // A program ended by a signal has no exit status and gives -1.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Starts the built program as a process of its own and expects the same output and catalog as the
// run inside the test. QMR_PROGRAM_DIR must be set, as it is used without a fallback.
TEST_F(FixRun, TheProgramRepairsACatalogAsAnAdministratorRunsIt) {
  make_database(Catalog{});
  const std::string program = std::string(std::getenv("QMR_PROGRAM_DIR")) + "/kt50317";
  int status = -1;
  EXPECT_EQ(run_program({program, "TESTDB"}, status),
            kUntilDrops + kDots + kAddsStart + adds_with_unknown_type() +
                "\nDone correcting function mappings\n\n Finished REORG-3\n" + kSucceeded);
  EXPECT_EQ(status, 0);
  expect_descriptors(kFixed);
  EXPECT_EQ(zel::fixture::read_mapping_names(db_folder(), "TESTDB"), mapping_names(18));

  // A second run finds the catalog repaired and leaves it as it is.
  EXPECT_EQ(run_program({program, "TESTDB"}, status).substr(0, kUntilDrops.size()), kUntilDrops);
  EXPECT_EQ(status, 0);
  expect_descriptors(kFixed);
}

}  // namespace
