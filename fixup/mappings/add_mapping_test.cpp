/*
 * Runs the add of a mapping against servers and catalog rows set up with open, then compares the
 * result, the printed text, the number of database calls and the committed descriptors. Whether
 * the mapping's catalog row is there beforehand decides the path: without it a record is appended,
 * with it the first stale record is replaced. Calls are told apart by section: 1 is the insert of
 * the catalog row, 2 and 3 are scan and rewrite on the insert path, 4, 5 and 6 are scan, probe and
 * rewrite on the duplicate path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixup/fix_routines.h"
#include "fixup/mapping_table.h"
#include "fixup/mappings/descriptor_fixture.h"
#include "fixup/mappings/mapping_test_env.h"
#include "fixup/mappings/packed_descriptor.h"
#include "fixup/run_state.h"
#include "platform/zel/zel_client.h"

namespace {

namespace fx = fixup::descriptor::fixture;
using fixup::MappingDefinition;
using fixup::testenv::catalog_row;
using fixup::testenv::server;
using zel::FaultPoint;
using zel::fixture::Server;
using Bytes = std::vector<unsigned char>;

// Both are picked by position, so reordering the table changes which mapping the tests add.
const MappingDefinition& kDecimal1 = fixup::kMappings[0];   // SQLZELKOR000013240, 4.0
const MappingDefinition& kDigits = fixup::kMappings[15];    // SQLZELKOR000016400, no version

// Keeps the fixture's default gap of 20 bytes and tail of 37, so a shape without records builds to
// 100 + 20 + 37 = 157 bytes.
fx::Shape shape(std::vector<fx::Record> records) {
  fx::Shape s;
  s.records = std::move(records);
  return s;
}

fx::Record rec(int n, std::size_t text = 12) { return fx::numbered_record(n, text); }

// The function id stays 3 whatever the name. The probe looks a record up by name alone, so the
// name is enough to make it stale or current.
fx::Record named(const std::string& name, std::size_t text = 5) {
  fx::Record r = fx::numbered_record(3, text);
  r.name = name;
  return r;
}

// The record the add writes for a mapping.
fx::Record record_of(const MappingDefinition& m) {
  fx::Record r;
  r.name = m.mapping_name;
  r.function_id = m.function_id;
  r.text = m.mapping_text;
  return r;  // the seven figures are -1, as the fixture's default
}

Bytes bytes_of(const fx::Shape& s) {
  const auto b = fx::build(s);
  return Bytes(b.begin(), b.end());
}

int add(const MappingDefinition& m) {
  return fixup::add_function_mapping(
      m.mapping_name, m.function_schema, m.function_name, m.specific_name, m.definer,
      m.function_id, m.server, m.server_type, m.server_version, m.server_protocol,
      m.mapping_text, m.user_defined, m.ios_per_invoc, m.insts_per_invoc, m.ios_per_argbyte,
      m.insts_per_argbyte, m.percent_argbytes, m.initial_ios, m.initial_insts);
}

int calls(uint16_t call_type, uint16_t section) {
  return zel::test::count(FaultPoint::kCall, call_type, section);
}
int reorganisations() { return zel::test::count(FaultPoint::kReorg); }

const char kUnknownType[] = "Error: sql_code is -30073\n";

class AddMapping : public fixup::testenv::MappingDatabase {};

TEST_F(AddMapping, AppendsToTheServersOfTheTypeAndVersion) {
  const std::vector<fx::Record> before = {rec(13250)};
  open({server("KOR40", "ZEL/KOR", "4.0", shape(before)),
        server("KOR31", "ZEL/KOR", "3.1", shape({})),
        server("KOR401", "ZEL/KOR", "4.0.1", shape(before)),
        server("KOR5", "ZEL/KOR", "5", shape({})),
        server("KOR4102", "ZEL/KOR", "4.1.0.2", shape(before)),
        server("ORA", "ORACLE", "9.0", shape(before)),
        server("ODD", "FOOBAR", "4.0", shape(before)),
        server("CX", "ZEL/CX", "4.0", shape(before))},
       {catalog_row("SQLZELKOR000013250")});

  EXPECT_EQ(add(kDecimal1), 0);
  EXPECT_EQ(printed(), kUnknownType) << "once for the server of unknown type";
  EXPECT_EQ(calls(SQLA_EXECUTE, 3), 6) << "a delete and an insert for each of three servers";
  EXPECT_EQ(reorganisations(), 1);
  zel::test::reset();
  EXPECT_EQ(add(kDigits), 0);
  EXPECT_EQ(printed(), kUnknownType);
  // Five servers at two executes each; the reset keeps the six of the first add out of this count.
  EXPECT_EQ(calls(SQLA_EXECUTE, 3), 10);

  const fx::Record d1 = record_of(kDecimal1);
  const fx::Record dg = record_of(kDigits);
  // Listed by ascending server name, the order in which committed_servers returns them, not the
  // order of the setup.
  const struct {
    const char* server;
    std::vector<fx::Record> records;
  } expected[] = {
      {"CX", before},
      {"KOR31", {dg}},
      {"KOR40", {rec(13250), d1, dg}},
      {"KOR401", {rec(13250), d1, dg}},
      {"KOR4102", {rec(13250), dg}},
      {"KOR5", {d1, dg}},
      {"ODD", before},
      {"ORA", before},
  };
  const std::vector<Server> after = committed_servers();
  ASSERT_EQ(after.size(), std::size(expected));
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].server, expected[i].server);
    // Whole descriptors are compared, so the header's filler bytes, the gap and the tail must come
    // through the edit unchanged.
    EXPECT_EQ(after[i].packed_desc, bytes_of(shape(expected[i].records))) << expected[i].server;
  }
  EXPECT_EQ(committed_mapping_names(),
            (std::vector<std::string>{"SQLZELKOR000013240", "SQLZELKOR000013250",
                                      "SQLZELKOR000016400"}));
}

TEST_F(AddMapping, WithoutAServerOfTheTypeTheRowIsStillInserted) {
  open({server("ORA", "ORACLE", "9.0", shape({}))}, {});
  EXPECT_EQ(add(kDecimal1), 0);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(calls(SQLA_EXECUTE, 3), 0);
  // The scan finds nothing to edit, but the insert path still reorganises the table before it
  // returns.
  EXPECT_EQ(reorganisations(), 1);
  EXPECT_EQ(committed_mapping_names(), std::vector<std::string>{"SQLZELKOR000013240"});
  EXPECT_EQ(committed_descriptor("ORA"), bytes_of(shape({})));
}

// KOR1 has two stale records and only the first may change. In KOR3 the quote in the record name
// has to get through the probe's statement text. The new record takes 96 + 12 = 108 bytes, so KOR1
// shrinks by 28 (its stale record has 96 + 40) and KOR3 grows by 10 (96 + 2), which covers moving
// the following bytes both ways.
TEST_F(AddMapping, ADuplicateRowReplacesTheFirstStaleRecord) {
  const fx::Record stale = named("SQLZELKOR000099991", 40);
  const fx::Record quoted = named("SQLZELKOR'0000001", 2);
  const std::vector<fx::Record> current = {rec(13250), rec(13260, 3)};
  open({server("KOR1", "ZEL/KOR", "4.0", shape({rec(13250), rec(13260), stale, named("SQLZELKOR000099992")})),
        server("KOR2", "ZEL/KOR", "4.0", shape(current)),
        server("KOR3", "ZEL/KOR", "5.0", shape({quoted, rec(13250)})),
        server("KOR4", "ZEL/KOR", "4.0", shape({})),
        server("OLD", "ZEL/KOR", "3.9", shape({stale})),
        server("ORA", "ORACLE", "9.0", shape({stale}))},
       {catalog_row(kDecimal1.mapping_name), catalog_row("SQLZELKOR000013250"),
        catalog_row("SQLZELKOR000013260")});

  EXPECT_EQ(add(kDecimal1), 0);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(calls(SQLA_EXECUTE, 6), 4) << "KOR1 and KOR3 written; servers without a stale record passed over";
  // Passing over a server must go on with the same scan, so its cursor is closed just once, at the
  // end.
  EXPECT_EQ(calls(SQLA_CLOSE, 4), 1);
  EXPECT_EQ(reorganisations(), 1);

  const fx::Record d1 = record_of(kDecimal1);
  const std::vector<Server> after = committed_servers();
  const struct {
    const char* server;
    fx::Shape expected;
  } rows[] = {
      {"KOR1", shape({rec(13250), rec(13260), d1, named("SQLZELKOR000099992")})},
      {"KOR2", shape(current)},
      {"KOR3", shape({d1, rec(13250)})},
      {"KOR4", shape({})},
      {"OLD", shape({stale})},
      {"ORA", shape({stale})},
  };
  ASSERT_EQ(after.size(), std::size(rows));
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].server, rows[i].server);
    EXPECT_EQ(after[i].packed_desc, bytes_of(rows[i].expected)) << rows[i].server;
  }
  EXPECT_EQ(committed_mapping_names().size(), 3u) << "nothing inserted on the duplicate path";
}

// line is the expected text up to the sqlcode line, which the loops add; reorganisations counts
// attempts, so a reorganisation that fails still counts as one.
struct FailureCase {
  const char* line;
  zel::test::Fault fault;
  int result;
  int reorganisations;
};

// occurrence counts from 1 among the calls of the same type and section, so 2 lets the first such
// call through and fails the second.
zel::test::Fault call_fault(uint16_t call_type, uint16_t section, int occurrence = 1) {
  return {FaultPoint::kCall, -911, occurrence, call_type, section};
}

// A failed rewrite leaves the loop with -1, but the cursor is still closed and the table
// reorganised, hence the count of 1 with a failing result. A failure of the insert, open, fetch or
// close returns before the reorganisation, hence 0. S916 runs twice for the one server, so each of
// its two rounds gets its own cases.
TEST_F(AddMapping, EachFailureOfTheInsertPathIsReportedWithItsSqlcode) {
  const FailureCase cases[] = {
      {"KT50317: Error in EXECUTE IMMEDIATE\n", call_fault(SQLA_EXECUTE_IMMEDIATE, 1), -1, 0},
      {"KT50317: Error in OPEN cursor916\n", call_fault(SQLA_OPEN, 2), -1, 0},
      {"KT50317: Error in FETCH cursor916\n", call_fault(SQLA_FETCH, 2), -1, 0},
      {"KT50317: Error in PREPARE S916\n", call_fault(SQLA_PREPARE, 3, 1), -1, 1},
      {"KT50317: Error in EXECUTE S916\n", call_fault(SQLA_EXECUTE, 3, 1), -1, 1},
      {"KT50317: Error in PREPARE S916\n", call_fault(SQLA_PREPARE, 3, 2), -1, 1},
      {"KT50317: Error in EXECUTE S916\n", call_fault(SQLA_EXECUTE, 3, 2), -1, 1},
      {"KT50317: Error in CLOSE cursor916\n", call_fault(SQLA_CLOSE, 2), -1, 0},
      {"KT50317: Error in REORG-2\n", {FaultPoint::kReorg, -911}, -1, 1},
  };
  open({server("KOR1", "ZEL/KOR", "4.0", shape({rec(13250)}))}, {});
  for (const FailureCase& c : cases) {
    // Undoes what the case before left, above all the inserted catalog row: with it still there,
    // the add would take the duplicate path and miss the fault.
    ASSERT_EQ(fixup::rollback_work(), 0);
    zel::test::reset();
    zel::test::inject(c.fault);
    EXPECT_EQ(add(kDecimal1), c.result) << c.line;
    // Equality with the full text also proves that one failure gives one report, even where
    // closing and reorganising follow it.
    EXPECT_EQ(printed(), std::string(c.line) + "sqlcode = -911\n");
    EXPECT_EQ(reorganisations(), c.reorganisations) << c.line;
  }
}

TEST_F(AddMapping, EachFailureOfTheDuplicatePathIsReportedWithItsSqlcode) {
  const FailureCase cases[] = {
      {"KT50317: Error in OPEN cursor916a\n", call_fault(SQLA_OPEN, 4), -1, 0},
      {"KT50317: Error in FETCH cursor916a\n", call_fault(SQLA_FETCH, 4), -1, 0},
      {"\nKT50317: Error in OPEN cursor916b\n", call_fault(SQLA_OPEN, 5), -1, 0},
      {"\nKT50317: Error in FETCH cursor916b\n", call_fault(SQLA_FETCH, 5), -1, 0},
      // The first record has its catalog row: its probe is closed in the walk.
      {"\nKT50317: Error in CLOSE cursor916b\n", call_fault(SQLA_CLOSE, 5, 1), -1, 0},
      // The second record is stale: its probe is closed after the walk.
      {"\nKT50317: Error in CLOSE cursor916b\n", call_fault(SQLA_CLOSE, 5, 2), -1, 0},
      {"KT50317: Error in PREPARE S916a\n", call_fault(SQLA_PREPARE, 6, 1), -1, 1},
      {"KT50317: Error in EXECUTE S916a\n", call_fault(SQLA_EXECUTE, 6, 1), -1, 1},
      {"KT50317: Error in PREPARE S916a\n", call_fault(SQLA_PREPARE, 6, 2), -1, 1},
      {"KT50317: Error in EXECUTE S916a\n", call_fault(SQLA_EXECUTE, 6, 2), -1, 1},
      {"KT50317: Error in CLOSE cursor916a\n", call_fault(SQLA_CLOSE, 4), -1, 0},
      {"KT50317: Error in REORG-2\n", {FaultPoint::kReorg, -911}, -1, 1},
  };
  // One current record followed by a stale one gives exactly two probes, which lets the cases fail
  // a probe's close both inside the walk and after it.
  open({server("KOR1", "ZEL/KOR", "4.0", shape({rec(13250), named("SQLZELKOR000099991")}))},
       {catalog_row(kDecimal1.mapping_name), catalog_row("SQLZELKOR000013250")});
  for (const FailureCase& c : cases) {
    // Brings the stale record back after a case that replaced it; without one, the rewrite would
    // not be reached.
    ASSERT_EQ(fixup::rollback_work(), 0);
    zel::test::reset();
    zel::test::inject(c.fault);
    EXPECT_EQ(add(kDecimal1), c.result) << c.line;
    EXPECT_EQ(printed(), std::string(c.line) + "sqlcode = -911\n");
    EXPECT_EQ(reorganisations(), c.reorganisations) << c.line;
  }
}

TEST_F(AddMapping, ProbeOutcomesOtherThanNoRowCountAsARowThatExists) {
  open({server("KOR1", "ZEL/KOR", "4.0", shape({named("SQLZELKOR000099991"), named("SQLZELKOR000099992")}))},
       {catalog_row(kDecimal1.mapping_name)});
  // The prepare's outcome is not looked at: the open of the cursor it left
  // unprepared is what fails.
  zel::test::inject(call_fault(SQLA_PREPARE, 5));
  EXPECT_EQ(add(kDecimal1), -1);
  EXPECT_EQ(printed(), "\nKT50317: Error in OPEN cursor916b\nsqlcode = -514\n");

  // A warning from the first probe's fetch: that record is taken as current
  // and the second one is replaced.
  ASSERT_EQ(fixup::rollback_work(), 0);
  zel::test::reset();
  // Code 1 is neither the no-row code nor negative, so the walk goes on to the next record. The
  // fault hits only the first fetch; the second probe truly finds no row.
  zel::test::inject({FaultPoint::kCall, 1, 1, SQLA_FETCH, 5});
  EXPECT_EQ(add(kDecimal1), 0);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(committed_descriptor("KOR1"),
            bytes_of(shape({named("SQLZELKOR000099991"), record_of(kDecimal1)})));
}

// These faults are found before anything is written, so the call ends without a reorganisation and
// with the stored bytes as they were. No SQL call has failed, so the message has no sqlcode line.
TEST_F(AddMapping, ADescriptorThatCannotBeWrittenFailsTheCall) {
  Bytes broken = bytes_of(shape({rec(13250)}));
  fixup::descriptor::write_u32(broken.data() + 40, 90);  // tail offset inside the header
  Server bad = server("BAD", "ZEL/KOR", "4.0", shape({}));
  bad.packed_desc = broken;
  // A descriptor with room for less than the 108 bytes of the new record.
  fx::Shape full;
  // The 120 is the 100-byte header plus the default gap of 20. The descriptor is thus 1048576 -
  // 107 = 1048469 bytes long, and 108 more make 1048577, one byte over the limit.
  full.tail_bytes = fixup::descriptor::kMaxBytes - 120 - 107;
  Server big = server("BIG", "ZEL/KOR", "4.0", full);

  const struct {
    Server server;
    bool duplicate;
    const char* line;
  } cases[] = {
      {bad, false, "KT50317: Invalid packed descriptor for server BAD\n"},
      {bad, true, "KT50317: Invalid packed descriptor for server BAD\n"},
      {big, false, "KT50317: Packed descriptor of server BIG would exceed 1048576 bytes\n"},
  };
  for (const auto& c : cases) {
    // Each case opens its own set of servers, so the fixture is taken down and set up by hand
    // between cases.
    TearDown();
    SetUp();
    std::vector<zel::fixture::FunctionMapping> rows;
    // The mapping's own row in the catalog makes the insert report a duplicate key, which leads to
    // the scan in section 4 instead of 2.
    if (c.duplicate) rows.push_back(catalog_row(kDecimal1.mapping_name));
    open({c.server}, rows);
    EXPECT_EQ(add(kDecimal1), -1) << c.line;
    EXPECT_EQ(printed(), c.line);
    EXPECT_EQ(calls(SQLA_CLOSE, c.duplicate ? 4 : 2), 1) << "the scan's cursor is closed";
    EXPECT_EQ(reorganisations(), 0);
    EXPECT_EQ(committed_descriptor(c.server.server), c.server.packed_desc);
  }
}

}  // namespace
