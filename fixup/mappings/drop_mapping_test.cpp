/*
 * Runs drop_function_mapping against a small database made for each test and compares the result,
 * the printed lines, the client calls and what stays in the catalog. A test builds servers from
 * record shapes, passes them to open together with the catalog rows, and reads the committed state
 * back afterwards. Expected descriptors are built from shapes too, so the comparison is byte for
 * byte. Call counts tell apart paths that leave the same data behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixup/fix_routines.h"
#include "fixup/mappings/descriptor_fixture.h"
#include "fixup/mappings/mapping_test_env.h"
#include "fixup/mappings/packed_descriptor.h"
#include "fixup/run_state.h"
#include "platform/zel/zel_client.h"

namespace {

namespace fx = fixup::descriptor::fixture;
using fixup::testenv::catalog_row;
using fixup::testenv::server;
using zel::FaultPoint;
using zel::fixture::Server;
using Bytes = std::vector<unsigned char>;

// The name that rec(13240) gives its record, so the two have to change together.
constexpr char kName[] = "SQLZELKOR000013240";

fx::Shape shape(std::vector<fx::Record> records) {
  fx::Shape s;
  s.records = std::move(records);
  return s;
}

fx::Record rec(int n, std::size_t text = 12) { return fx::numbered_record(n, text); }

// Replaces the generated name, which lets a test use one that is only a prefix of kName.
fx::Record named(const std::string& name, std::size_t text = 5) {
  fx::Record r = fx::numbered_record(1, text);
  r.name = name;
  return r;
}

Bytes bytes_of(const fx::Shape& s) {
  const auto b = fx::build(s);
  return Bytes(b.begin(), b.end());
}

// Counts since the last reset; open ends with one, so its own connect and bind are left out.
int calls(uint16_t call_type, uint16_t section) {
  return zel::test::count(FaultPoint::kCall, call_type, section);
}

class DropMapping : public fixup::testenv::MappingDatabase {};

TEST_F(DropMapping, WithoutItsCatalogRowNoDescriptorIsLookedAt) {
  open({server("KOR1", "ZEL/KOR", "4.0", shape({rec(13240), rec(13250)}))},
       {catalog_row("SQLZELKOR000013250")});
  EXPECT_EQ(fixup::drop_function_mapping(kName), 0);
  EXPECT_EQ(printed(), "");
  // Section 7 is cursor3: the drop returns on the missing row before it opens the scan.
  EXPECT_EQ(calls(SQLA_OPEN, 7), 0);
  EXPECT_EQ(committed_descriptor("KOR1"), bytes_of(shape({rec(13240), rec(13250)})));
  EXPECT_EQ(committed_mapping_names(), std::vector<std::string>{"SQLZELKOR000013250"});
}

TEST_F(DropMapping, TakesTheFirstRecordOfTheNameFromEveryServer) {
  // Same name as the record before it but another text and function id, so the result shows which
  // of the two was taken out.
  fx::Record second = rec(13240, 30);
  second.function_id = 7777;
  // The row is deleted and inserted again, so its empty columns must come back empty and the
  // others unchanged.
  Server nulls = server("ORA1", "ORACLE", "9", shape({rec(13240)}));
  nulls.commrate.reset();
  nulls.cpuratio.reset();
  nulls.dbname.reset();
  nulls.ioratio = 0.25;
  nulls.remarks = "kept as fetched";
  open({server("KOR1", "ZEL/KOR", "4.0", shape({rec(13250), rec(13240), rec(13260)})), nulls,
        server("KOR2", "ZEL/KOR", "5", shape({rec(13240), second})),
        server("KOR3", "ZEL/KOR", "4.0", shape({rec(13250)})),
        server("EMPTY", "ZEL/KOR", "4.0", shape({})),
        server("PREFIX", "ZEL/KOR", "4.0", shape({named("SQLZELKOR00001324"), rec(13250)}))},
       {catalog_row(kName), catalog_row("SQLZELKOR000013250"),
        catalog_row("SQLZELKOR00001324")});

  EXPECT_EQ(fixup::drop_function_mapping(kName), 0);
  EXPECT_EQ(printed(), "");
  // Section 9 is S6, run once for each row written back: KOR1, ORA1 and KOR2.
  EXPECT_EQ(calls(SQLA_EXECUTE, 9), 3) << "only the servers that held the record are written";

  const std::vector<Server> after = committed_servers();
  ASSERT_EQ(after.size(), 6u);
  // In order of server name, as the rows are compared by index.
  const struct {
    const char* server;
    fx::Shape expected;
  } rows[] = {
      {"EMPTY", shape({})},
      {"KOR1", shape({rec(13250), rec(13260)})},
      {"KOR2", shape({second})},
      {"KOR3", shape({rec(13250)})},
      {"ORA1", shape({})},
      {"PREFIX", shape({named("SQLZELKOR00001324"), rec(13250)})},
  };
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].server, rows[i].server);
    EXPECT_EQ(after[i].packed_desc, bytes_of(rows[i].expected)) << rows[i].server;
  }
  // Index 4 is ORA1, after EMPTY, KOR1, KOR2 and KOR3.
  const Server& ora = after[4];
  EXPECT_FALSE(ora.commrate.has_value());
  EXPECT_FALSE(ora.cpuratio.has_value());
  EXPECT_FALSE(ora.dbname.has_value());
  EXPECT_EQ(ora.ioratio, 0.25);
  EXPECT_EQ(ora.remarks, "kept as fetched");
  EXPECT_EQ(ora.type, "ORACLE");
  EXPECT_EQ(ora.node, nulls.node);
  EXPECT_EQ(committed_mapping_names(),
            (std::vector<std::string>{"SQLZELKOR00001324", "SQLZELKOR000013250"}));
}

TEST_F(DropMapping, EachFailureIsReportedWithItsSqlcode) {
  // A failed OPEN or FETCH returns at once, while a failed rewrite leaves the loop and still
  // passes the CLOSE.
  const struct {
    const char* line;
    uint16_t call_type;
    uint16_t section;
    int closes;  // how often the scan's cursor is closed afterwards
  } cases[] = {
      {"KT50317: Error in EXECUTE IMMEDIATE\n", SQLA_EXECUTE_IMMEDIATE, 1, 0},
      {"KT50317: Error in OPEN cursor3\n", SQLA_OPEN, 7, 0},
      {"KT50317: Error in FETCH cursor3\n", SQLA_FETCH, 7, 0},
      {"KT50317: Error in PREPARE S5\n", SQLA_PREPARE, 8, 1},
      {"KT50317: Error in EXECUTE S5\n", SQLA_EXECUTE, 8, 1},
      {"KT50317: Error in PREPARE S6\n", SQLA_PREPARE, 9, 1},
      {"KT50317: Error in EXECUTE S6\n", SQLA_EXECUTE, 9, 1},
      {"KT50317: Error in CLOSE cursor3\n", SQLA_CLOSE, 7, 1},
  };
  open({server("KOR1", "ZEL/KOR", "4.0", shape({rec(13240)}))}, {catalog_row(kName)});
  for (const auto& c : cases) {
    // Brings back the catalog row the previous case deleted; without it the drop would find no row
    // and return 0 before reaching the later statements.
    ASSERT_EQ(fixup::rollback_work(), 0);
    zel::test::reset();
    // The 1 picks the first call of that type and section.
    zel::test::inject({FaultPoint::kCall, -911, 1, c.call_type, c.section});
    EXPECT_EQ(fixup::drop_function_mapping(kName), -1) << c.line;
    EXPECT_EQ(printed(), std::string(c.line) + "sqlcode = -911\n");
    EXPECT_EQ(calls(SQLA_CLOSE, 7), c.closes) << c.line;
  }
}

TEST_F(DropMapping, ABrokenDescriptorIsNeverWritten) {
  Bytes broken = bytes_of(shape({rec(13240)}));
  fixup::descriptor::write_i32(broken.data() + 96, 2);  // one record more than there is
  // KOR1 has no record of the mapping, so no row at all is written before BAD stops the scan.
  open({server("KOR1", "ZEL/KOR", "4.0", shape({rec(13250)})),
        [&] {
          Server s = server("BAD", "ZEL/KOR", "4.0", shape({}));
          s.packed_desc = broken;
          return s;
        }()},
       {catalog_row(kName)});
  EXPECT_EQ(fixup::drop_function_mapping(kName), -1);
  EXPECT_EQ(printed(), "KT50317: Invalid packed descriptor for server BAD\n");
  EXPECT_EQ(calls(SQLA_CLOSE, 7), 1);
  EXPECT_EQ(calls(SQLA_EXECUTE, 8), 0);
  EXPECT_EQ(committed_descriptor("BAD"), broken);
}

}  // namespace
