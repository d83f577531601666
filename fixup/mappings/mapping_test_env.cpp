/*
 * Provides the database fixture for the mapping tests: a temporary folder, a connected and bound
 * database, and captured output. SetUp prepares the folder and the client layer, and open must
 * follow before a test calls a routine that runs SQL. The committed_ methods commit first and then
 * read the database folder, so a test can no longer roll back what it did before them.
 */
#include "fixup/mappings/mapping_test_env.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "fixup/run_state.h"
#include "platform/zel/zel_client.h"

namespace fixup::testenv {

namespace fs = std::filesystem;

zel::fixture::Server server(const std::string& name, const std::string& type,
                            const std::string& version,
                            const descriptor::fixture::Shape& shape) {
  zel::fixture::Server s;
  s.server = name;
  s.type = type;
  s.version = version;
  const auto bytes = descriptor::fixture::build(shape);
  s.packed_desc.assign(bytes.begin(), bytes.end());
  return s;
}

zel::fixture::FunctionMapping catalog_row(const std::string& name) {
  zel::fixture::FunctionMapping m;
  m.function_mapping = name;
  return m;
}

void MappingDatabase::SetUp() {
  // mkdtemp writes the final name into this array, so it cannot be a constant.
  char pattern[] = "/tmp/fixmap_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  setenv("ZEL_DB_DIR", folder_.c_str(), 1);
  zel::test::restart_layer();
  zel::test::reset();
  set_output(out_);
}

void MappingDatabase::TearDown() {
  zel::test::reset();
  connect_reset();
  zel::test::restart_layer();
  // Output goes back to std::cout before the fixture and its out_ are destroyed.
  set_output(std::cout);
  std::error_code ignored;
  // With an error code the removal does not throw, so a leftover file cannot fail the test.
  fs::remove_all(folder_, ignored);
}

void MappingDatabase::open(const std::vector<zel::fixture::Server>& servers,
                           const std::vector<zel::fixture::FunctionMapping>& mappings) {
  std::string error;
  ASSERT_TRUE(zel::fixture::create_database(folder_, kDatabase, servers, mappings, &error))
      << error;
  ASSERT_EQ(sqlestar_api(), 0);
  std::strcpy(db_name, kDatabase);
  ASSERT_EQ(connect_to_database(), 0);
  const std::string bind_file = std::string(std::getenv("QMR_PROGRAM_DIR")) + "/KT50317.bnd";
  const std::string msg_file = folder_ + "/KT50317.msg";
  sqlopt options{};
  // Room for one option but none in use, so the bind runs without any.
  options.header.allocated = 1;
  options.header.used = 0;
  ASSERT_EQ(sqlabndx(bind_file.c_str(), msg_file.c_str(), &options, &run_sqlca), 0);
  ASSERT_EQ(run_sqlca.sqlcode, 0) << "bind of " << bind_file;
  // Clears the counts of the calls made above, so a test sees only those of the routine it runs.
  zel::test::reset();
}

std::vector<zel::fixture::Server> MappingDatabase::committed_servers() {
  // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value.
  EXPECT_EQ(commit_work(), 0);
  return zel::fixture::read_servers(folder_, kDatabase);
}

std::vector<std::string> MappingDatabase::committed_mapping_names() {
  EXPECT_EQ(commit_work(), 0);
  return zel::fixture::read_mapping_names(folder_, kDatabase);
}

std::vector<unsigned char> MappingDatabase::committed_descriptor(const std::string& name) {
  for (const auto& s : committed_servers())
    if (s.server == name) return s.packed_desc;
  ADD_FAILURE() << "no server " << name;
  return {};
}

std::string MappingDatabase::printed() {
  std::string s = out_.str();
  // Emptied after reading, so the next call returns only what was printed since.
  out_.str("");
  return s;
}

}  // namespace fixup::testenv
