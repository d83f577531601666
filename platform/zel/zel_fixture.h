// Test fixtures for the client layer: creates a database file with its
// catalog tables, servers (with packed descriptors) and function mappings,
// reads rows back, and dumps a database as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zel::fixture {

// One function-mapping record of a packed descriptor.
struct MappingRecord {
  std::string name;
  int32_t function_id = 0;
  std::string text;
};

// A packed descriptor: `head_size` bytes of header (at least 100), the
// records, then `tail`. Header bytes the layout does not use are filled with
// a recognisable pattern.
std::vector<unsigned char> make_descriptor(const std::vector<MappingRecord>& records,
                                           const std::vector<unsigned char>& tail = {'T', 'A', 'I', 'L'},
                                           std::size_t head_size = 100);

// The records of a descriptor as far as its header describes them; empty
// when its shape is broken.
std::vector<MappingRecord> descriptor_records(const std::vector<unsigned char>& descriptor);

struct Server {
  std::string server;
  std::string type = "ZEL/KOR";
  std::string version = "4.0";
  std::string protocol = "ZELKOR";
  std::vector<unsigned char> packed_desc = make_descriptor({});
  std::optional<int32_t> commrate = 2;
  std::optional<double> cpuratio = 1.5;
  std::optional<std::string> dbname = "DBASE";
  std::optional<double> ioratio;
  std::string node = "NODE1";
  std::optional<std::string> remarks;
};

struct FunctionMapping {
  std::string function_mapping;
  std::string funcschema = "SYSKZR";
  std::string funcname = "DECIMAL";
  int32_t function_id = 0;
  std::string server_type = "ZEL/KOR";
  std::string remote_funcname = "DECIMAL(:1P)";
};

// Creates <folder>/<name>.db with the catalog tables and the given rows;
// fails (false, with a reason) when the file exists already.
bool create_database(const std::string& folder, const std::string& name,
                     const std::vector<Server>& servers,
                     const std::vector<FunctionMapping>& mappings, std::string* error = nullptr);

// The server rows and mapping names of a database, in key order.
std::vector<Server> read_servers(const std::string& folder, const std::string& name);
std::vector<std::string> read_mapping_names(const std::string& folder, const std::string& name);

// Every row of both catalog tables as text, descriptors with their records.
std::string dump_database(const std::string& folder, const std::string& name);

// Reads a fixture description (see the fixture tool) into servers and mappings.
bool parse_spec(const std::string& text, std::vector<Server>& servers,
                std::vector<FunctionMapping>& mappings, std::string* error = nullptr);

}  // namespace zel::fixture
