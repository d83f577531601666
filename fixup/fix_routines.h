// The routines of the fix-up sequence that change function mappings: the
// drop and the add. Each prints its own failure lines, returns 0 when done or
// -1 after a reported failure, and neither commits nor rolls back.
#pragma once

#include <cstdint>

namespace fixup {

// Removes a mapping's SYSKZR.SYSSERVERFUNCTIONS row and, when there was one,
// its record from every server's packed descriptor.
int drop_function_mapping(const char* mapping_name);

// Inserts a mapping's SYSKZR.SYSSERVERFUNCTIONS row and brings the packed
// descriptors of the servers it applies to in step. Texts are NUL-terminated;
// an empty text stands for a value that is not given.
int add_function_mapping(const char* mapping_name, const char* function_schema,
                         const char* function_name, const char* specific_name,
                         const char* definer, int32_t function_id, const char* server,
                         const char* server_type, const char* server_version,
                         const char* server_protocol, const char* mapping_text,
                         const char* user_defined, int32_t ios_per_invoc,
                         int32_t insts_per_invoc, int32_t ios_per_argbyte,
                         int32_t insts_per_argbyte, int32_t percent_argbytes,
                         int32_t initial_ios, int32_t initial_insts);

}  // namespace fixup
