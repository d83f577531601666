#pragma once
// The statement texts the drop and the add build at run time.
#include <cstdint>
#include <string>
#include <string_view>

namespace fixup {

struct MappingRow {
  const char* mapping_name;
  const char* function_schema;
  const char* function_name;
  const char* specific_name;
  const char* definer;
  int32_t function_id;
  const char* server;
  const char* server_type;
  const char* server_version;
  const char* server_protocol;
  const char* mapping_text;
  const char* user_defined;
  int32_t ios_per_invoc;
  int32_t insts_per_invoc;
  int32_t ios_per_argbyte;
  int32_t insts_per_argbyte;
  int32_t percent_argbytes;
  int32_t initial_ios;
  int32_t initial_insts;
};

// DELETE of the mapping's SYSKZR.SYSSERVERFUNCTIONS row.
std::string delete_mapping_text(std::string_view mapping_name);

// INSERT of the mapping's SYSKZR.SYSSERVERFUNCTIONS row; an empty text gives
// NULL where the column may be left out.
std::string insert_mapping_text(const MappingRow& row);

// SELECT of the catalog row that has the given mapping name.
std::string probe_mapping_text(std::string_view mapping_name);

// Puts text into statement_text; false (and statement_text untouched) when it
// does not fit.
bool set_statement_text(const std::string& text);

}  // namespace fixup
