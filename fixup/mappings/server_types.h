#pragma once
// Server types and versions: which servers a function mapping applies to.
// Type names are compared through type codes, so that several names stand for
// one kind of server; versions are dotted texts of up to three numbers.
#include <cstdint>

namespace fixup {

// The code sqlmidst gives for a type name that is not in the table.
inline constexpr int32_t kUnknownServerType = -30073;
// compare_server_types: both names known, different codes.
inline constexpr int32_t kServerTypesDiffer = 12;

// Looks a type name (its first length characters, at most 18) up in the
// server type table. Returns 0 and stores the code in *code when code is not
// null, or prints "Error: sql_code is -30073" and returns -30073.
int32_t sqlmidst(const char* type_name, int32_t length, int32_t* code);

// 0 when both names have the same type code, 12 when the codes differ, or the
// code sqlmidst gives for the first name it does not find.
int32_t compare_server_types(const char* first, int32_t first_length, const char* second,
                             int32_t second_length);

// 0 when the server version satisfies the required one (the first unequal part
// decides, so 5.0 satisfies 4.1), -1 when it does not or a text has more than
// three parts, or the code of a part that cannot be converted. required is
// NUL-terminated; the server version is read over server_length characters.
int32_t compare_server_versions(const char* required, const char* server_version,
                                int32_t server_length);

}  // namespace fixup
