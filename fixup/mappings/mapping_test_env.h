#pragma once
// Test support for the drop and add: a database made by the client layer's
// fixture in a folder of its own, connected and bound as the run does it,
// with everything the routines print caught in a string.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixup/mappings/descriptor_fixture.h"
#include "platform/zel/zel_fixture.h"
#include "platform/zel/zel_test_support.h"

namespace fixup::testenv {

inline constexpr char kDatabase[] = "TESTDB";

// A fixture server whose descriptor is built from the given shape.
zel::fixture::Server server(const std::string& name, const std::string& type,
                            const std::string& version,
                            const descriptor::fixture::Shape& shape);

// A catalog row of SYSKZR.SYSSERVERFUNCTIONS with the given name.
zel::fixture::FunctionMapping catalog_row(const std::string& name);

class MappingDatabase : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the database and connects to it with the package bound.
  void open(const std::vector<zel::fixture::Server>& servers,
            const std::vector<zel::fixture::FunctionMapping>& mappings);
  // Commits the unit of work and reads the server rows back, in key order.
  std::vector<zel::fixture::Server> committed_servers();
  std::vector<std::string> committed_mapping_names();
  // The descriptor of one server as committed.
  std::vector<unsigned char> committed_descriptor(const std::string& server);
  // What the routines printed since the last call.
  std::string printed();

  std::string folder_;
  std::ostringstream out_;
};

}  // namespace fixup::testenv
