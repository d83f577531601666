/*
 * Runs tables of cases through the type lookup, the type comparison and the version comparison,
 * labelling each failure with the row it came from. The lookup and type tests use a fixture that
 * sends the run's shared output to a string, so they can check both the returned code and the
 * exact text printed. The version tests look at return codes alone and need no fixture.
 */
#include "fixup/mappings/server_types.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "fixup/run_state.h"

namespace {

using fixup::compare_server_types;
using fixup::compare_server_versions;
using fixup::sqlmidst;

const char kUnknownLine[] = "Error: sql_code is -30073\n";

class ServerTypes : public testing::Test {
 protected:
  void SetUp() override { fixup::set_output(out_); }
  // The output stream is process-wide and kept as a pointer. It must go back to std::cout here, or
  // later output would go to the destroyed out_.
  void TearDown() override { fixup::set_output(std::cout); }
  // Hands over what was printed since the last call and empties the buffer, so each case in a loop
  // sees its own output only.
  std::string printed() {
    std::string s = out_.str();
    out_.str("");
    return s;
  }
  std::ostringstream out_;
};

// Folds both results into one number, which works because table codes are positive and the failure
// code is negative. A result of -999 means the lookup returned 0 without storing a code.
int32_t lookup(const char* name) {
  int32_t code = -999;
  const int32_t rc = sqlmidst(name, static_cast<int32_t>(std::strlen(name)), &code);
  return rc == 0 ? code : rc;
}

TEST_F(ServerTypes, EveryTableNameGivesItsCode) {
  const struct {
    const char* name;
    int32_t code;
  } table[] = {
      {"ZEL/KOR", 6},     {"ZEL/UNISERVER", 5}, {"ZEL/CX", 5},       {"ZEL/9100", 5},
      {"ZEL/W2", 5},      {"ZEL/SUN", 5},       {"ZEL/HP", 5},       {"ZEL/PX", 5},
      {"ZEL/NT", 5},      {"OMNIBRIDGE", 5},    {"ZEL/JV", 7},       {"ZEL/NEP", 7},
      {"ZQL/TS", 7},      {"ZEL/TRX", 8},       {"ORACLE", 1},       {"SYBASE", 2},
      {"MSSQLSERVER", 14}, {"EDA", 9},          {"GENERIC", 10},     {"HALCYONX", 11},
      {"HALCYON", 11},    {"INFORMIX", 3},      {"KESTREL", 11},     {"RDB", 15},
      {"SQLANYWHERE", 16},
  };
  for (const auto& row : table) EXPECT_EQ(lookup(row.name), row.code) << row.name;
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(sqlmidst("ZEL/KOR", 7, nullptr), 0) << "the code place may be left out";
}

TEST_F(ServerTypes, LooksUpAtMostEighteenCharactersUpToTheFirstZero) {
  const struct {
    const char* what;
    // A std::string, so that a row can hold a zero byte in the middle: the constructor with a
    // count keeps all 20 bytes, where a plain literal would end at the zero.
    std::string name;
    int32_t length;
    int32_t expected;
  } cases[] = {
      {"length shorter than the text", "ORACLE7", 6, 1},
      {"zero byte inside the first 18", std::string("ORACLE\0XXXXXXXXXXXXX", 20), 20, 1},
      {"20 characters, first 18 unknown", "ZEL/KORZEL/KORZEL/K", 20, fixup::kUnknownServerType},
      {"prefix of a table name", "ZEL/KO", 6, fixup::kUnknownServerType},
      {"longer than a table name", "ZEL/KORX", 8, fixup::kUnknownServerType},
      {"case counts", "zel/kor", 7, fixup::kUnknownServerType},
      {"empty", "", 0, fixup::kUnknownServerType},
  };
  for (const auto& c : cases) {
    int32_t code = -999;
    const int32_t rc = sqlmidst(c.name.c_str(), c.length, &code);
    EXPECT_EQ(rc == 0 ? code : rc, c.expected) << c.what;
    // A negative expected value stands for a failed lookup, which must print its line exactly
    // once; a found name must print nothing.
    EXPECT_EQ(printed(), c.expected < 0 ? kUnknownLine : "") << c.what;
  }
}

TEST_F(ServerTypes, ComparesTypesThroughTheirCodes) {
  const struct {
    const char* first;
    const char* second;
    int32_t expected;
    // Tells one failed lookup from two, which the return code alone cannot show.
    int unknown_lines;
  } cases[] = {
      {"ZEL/CX", "ZEL/9100", 0, 0},
      {"HALCYONX", "KESTREL", 0, 0},
      {"ZEL/KOR", "ZEL/KOR", 0, 0},
      {"ZEL/KOR", "ORACLE", fixup::kServerTypesDiffer, 0},
      {"ZEL/KOR", "ZEL/UNISERVER", fixup::kServerTypesDiffer, 0},
      {"ZEL/KOR", "NOSUCH", fixup::kUnknownServerType, 1},
      // The second name is not looked up once the first is unknown.
      {"NOSUCH", "ALSONOT", fixup::kUnknownServerType, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare_server_types(c.first, static_cast<int32_t>(std::strlen(c.first)), c.second,
                                   static_cast<int32_t>(std::strlen(c.second))),
              c.expected)
        << c.first << " / " << c.second;
    std::string lines;
    for (int i = 0; i < c.unknown_lines; ++i) lines += kUnknownLine;
    EXPECT_EQ(printed(), lines) << c.first << " / " << c.second;
  }
}

TEST(ServerVersions, FirstUnequalPartDecides) {
  const struct {
    const char* required;
    const char* server;
    int32_t expected;
  } cases[] = {
      {"4.0", "4", 0},
      {"4.0", "4.0", 0},
      {"4.0", "4.0.1", 0},
      {"4.0", "5", 0},
      {"4.0", "3.9", -1},
      {"4.0", "3.9.9", -1},
      {"4.0", "", -1},
      {"4.0", "4.0.0.1", -1},
      {"4.0", "4.0.1.", -1},
      {"4.0", "4.1.0.2", -1},
      {"4.0", "4.0.1", 0},
      {"4.1", "5.0", 0},
      {"4.1", "5.1", 0},
      {"4.1", "4.1.0", 0},
      {"4.1", "4.0.9", -1},
      {"4.1", "4..1", 0},
      {"4.2", "4..1", -1},
      {"4.0", "10", 0},
      {"4.0.2", "4.0.10", 0},
      {"1.2.3.4", "9", -1},
      {"", "", 0},
      {"4.0", "4.", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare_server_versions(c.required, c.server,
                                      static_cast<int32_t>(std::strlen(c.server))),
              c.expected)
        << "required " << c.required << ", server " << c.server;
  }
}

TEST(ServerVersions, ReadsTheServerVersionOverItsLengthAndPassesConversionCodes) {
  // Over 5 characters the text reads 4.0.0 and passes; over its full length its four parts would
  // give -1.
  EXPECT_EQ(compare_server_versions("4.0", "4.0.0.1", 5), 0);
  EXPECT_EQ(compare_server_versions("4.0", "3.9", 1), -1);
  const int32_t bad = compare_server_versions("4.0", "4.x", 3);
  EXPECT_NE(bad, 0);
  EXPECT_NE(bad, -1) << "a part that cannot be converted gives the conversion's own code";
  // The required text goes through the same conversion, so a bad part there gives the same code as
  // one in the server version.
  EXPECT_EQ(compare_server_versions("4.y", "5", 1), bad);
}

}  // namespace
