// The 18 function mappings of the ZEL/KOR server type that the fix drops and
// adds back, in the order of both phases.
#pragma once

#include <array>
#include <cstdint>

namespace fixup {

struct MappingDefinition {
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

inline constexpr std::size_t kMappingCount = 18;
extern const std::array<MappingDefinition, kMappingCount> kMappings;

}  // namespace fixup
