/*
 * Decides whether two servers are of the same type and whether a server's version is recent
 * enough. Type names are turned into numeric codes through a fixed table and the codes are
 * compared; versions are split into three numbers and compared part by part. Errors from either
 * lookup or split go straight back to the caller.
 */
#include "fixup/mappings/server_types.h"

#include <array>
#include <cstring>

#include "fixup/run_state.h"
#include "platform/zel/zel_client.h"

namespace fixup {

namespace {

struct ServerType {
  const char* name;
  int32_t code;
};

// Searched in this order; the first row with the name gives the code.
constexpr std::array<ServerType, 25> server_type_table = {{
    {"ZEL/KOR", 6},       {"ZEL/UNISERVER", 5}, {"ZEL/CX", 5},    {"ZEL/9100", 5},
    {"ZEL/W2", 5},        {"ZEL/SUN", 5},       {"ZEL/HP", 5},    {"ZEL/PX", 5},
    {"ZEL/NT", 5},        {"OMNIBRIDGE", 5},    {"ZEL/JV", 7},    {"ZEL/NEP", 7},
    {"ZQL/TS", 7},        {"ZEL/TRX", 8},       {"ORACLE", 1},    {"SYBASE", 2},
    {"MSSQLSERVER", 14},  {"EDA", 9},           {"GENERIC", 10},  {"HALCYONX", 11},
    {"HALCYON", 11},      {"INFORMIX", 3},      {"KESTREL", 11},  {"RDB", 15},
    {"SQLANYWHERE", 16},
}};

constexpr int32_t kMaxTypeName = 18;

// Splits a version into its three parts (missing ones 0). Empty pieces take no
// part; a fourth piece, even an empty one, makes the version unusable.
int32_t split_version(const char* text, int32_t length, std::array<int32_t, 3>& parts) {
  parts = {0, 0, 0};
  int taken = 0;
  int32_t start = 0;
  for (int32_t i = 0; i <= length; ++i) {
    // Running to i == length lets the end of the text close the last piece like a dot. "9.1" gives
    // 9, 1, 0 and "1..2" gives 1, 2, 0, while "1.2.3." fails on its empty fourth piece.
    if (i < length && text[i] != '.') continue;
    if (taken == 3) return -1;
    if (i > start) {
      const int32_t rc = sqlrxa2l(text + start, i - start, &parts[taken]);
      if (rc != 0) return rc;
      ++taken;
    }
    start = i + 1;
  }
  return 0;
}

}  // namespace

int32_t sqlmidst(const char* type_name, int32_t length, int32_t* code) {
  char looked_up[kMaxTypeName + 1] = {};
  // type_name needs no closing zero; the zeroed copy supplies one. A length of 0 or less gives an
  // empty name, which matches no row.
  const int32_t copied = length < kMaxTypeName ? (length > 0 ? length : 0) : kMaxTypeName;
  std::memcpy(looked_up, type_name, static_cast<std::size_t>(copied));
  const std::size_t looked_up_length = std::strlen(looked_up);

  for (const ServerType& row : server_type_table) {
    if (std::strlen(row.name) == looked_up_length &&
        sqlomcpi(row.name, looked_up, static_cast<uint32_t>(looked_up_length)) == 0) {
      if (code != nullptr) *code = row.code;
      return 0;
    }
  }
  report_sql_error("sqlmidst", kUnknownServerType, 2, 11, "Server Type", static_cast<int>(length),
                   type_name);
  return kUnknownServerType;
}

// Different names can count as equal: "ZEL/NT" and "ZEL/SUN" both have code 5.
int32_t compare_server_types(const char* first, int32_t first_length, const char* second,
                             int32_t second_length) {
  int32_t first_code = 0;
  int32_t second_code = 0;
  if (const int32_t rc = sqlmidst(first, first_length, &first_code); rc != 0) return rc;
  if (const int32_t rc = sqlmidst(second, second_length, &second_code); rc != 0) return rc;
  return first_code == second_code ? 0 : kServerTypesDiffer;
}

int32_t compare_server_versions(const char* required, const char* server_version,
                                int32_t server_length) {
  std::array<int32_t, 3> server{};
  std::array<int32_t, 3> wanted{};
  if (const int32_t rc = split_version(server_version, server_length, server); rc != 0) return rc;
  if (const int32_t rc =
          split_version(required, static_cast<int32_t>(std::strlen(required)), wanted);
      rc != 0)
    return rc;
  for (std::size_t i = 0; i < 3; ++i) {
    // The first differing part decides: a server at 8.1.4 meets "8.1" but not "8.2". -1 also comes
    // back for a version with a fourth piece.
    if (server[i] != wanted[i]) return server[i] > wanted[i] ? 0 : -1;
  }
  return 0;
}

}  // namespace fixup
