// Add of one function mapping: its SYSKZR.SYSSERVERFUNCTIONS row, then its
// record in the packed descriptors of the servers it applies to, appended
// when the row is new, or in place of the first stale record when the row
// was already there.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fixup/fix_routines.h"
#include "fixup/mappings/failure_report.h"
#include "fixup/mappings/handled_servers.h"
#include "fixup/mappings/mapping_statements.h"
#include "fixup/mappings/packed_descriptor.h"
#include "fixup/mappings/row_rewrite.h"
#include "fixup/mappings/server_types.h"
#include "fixup/run_state.h"

namespace fixup {

namespace {

// The descriptor area of one probe: room for one column, taken from the heap
// and given back after the probe, or at the latest when the holder goes.
class ProbeArea {
 public:
  ProbeArea() = default;
  ProbeArea(const ProbeArea&) = delete;
  ProbeArea& operator=(const ProbeArea&) = delete;
  ~ProbeArea() { release(); }

  bool take() {
    release();
    const std::size_t size = SQLDASIZE(1);
    area_ = static_cast<sqlda*>(std::calloc(1, size));
    if (area_ == nullptr) return false;
    std::memcpy(area_->sqldaid, "SQLDA   ", sizeof area_->sqldaid);
    area_->sqldabc = static_cast<int32_t>(size);
    area_->sqln = 1;
    return true;
  }
  void release() {
    std::free(area_);
    area_ = nullptr;
  }
  sqlda* get() const { return area_; }

 private:
  sqlda* area_ = nullptr;
};

std::size_t text_length(const char* text, std::size_t room) { return strnlen(text, room); }

bool given(const char* value) { return value != nullptr && *value != '\0'; }

// Whether the fetched server_row is one the mapping applies to and not yet
// taken up by this call. Tests whose input is not given are passed.
bool applies_to_fetched_row(const MappingRow& m, const HandledServers& handled) {
  ServerRow& row = server_row;
  if (given(m.server) && std::strcmp(m.server, row.server) != 0) return false;
  if (given(m.server_type) &&
      compare_server_types(m.server_type, static_cast<int32_t>(std::strlen(m.server_type)),
                           row.type, static_cast<int32_t>(text_length(row.type, sizeof row.type))) != 0)
    return false;
  if (given(m.server_version) &&
      compare_server_versions(m.server_version, row.version,
                              static_cast<int32_t>(text_length(row.version, sizeof row.version))) != 0)
    return false;
  if (given(m.server_protocol) && std::strcmp(m.server_protocol, row.protocol) != 0) return false;
  return !handled.contains(row.server);
}

descriptor::MappingRecord record_of(const MappingRow& m) {
  descriptor::MappingRecord r;
  r.name = m.mapping_name;
  r.function_id = m.function_id;
  r.text = m.mapping_text;
  r.ios_per_invoc = m.ios_per_invoc;
  r.insts_per_invoc = m.insts_per_invoc;
  r.ios_per_argbyte = m.ios_per_argbyte;
  r.insts_per_argbyte = m.insts_per_argbyte;
  r.percent_argbytes = static_cast<int16_t>(m.percent_argbytes);
  r.initial_ios = m.initial_ios;
  r.initial_insts = m.initial_insts;
  return r;
}

std::uint8_t* bytes(LobValue& lob) { return reinterpret_cast<std::uint8_t*>(lob.data); }

// A fetched descriptor or an edit that cannot be written ends the call: the
// fault is reported and the scan's cursor closed.
int fail_and_close(const char* fault, uint16_t cursor, const char* close_failed) {
  report_descriptor_fault(fault, server_row.server);
  if (close_cursor(cursor) != 0) report_failure(close_failed);
  return -1;
}

int reorganise_servers(int result) {
  sqlureot_api("SYSKZR.SYSSERVERS", nullptr, nullptr, &run_sqlca);
  if (run_sqlca.sqlcode != 0) result = report_failure("%s: Error in REORG-2\n");
  return result;
}

// Insert path: the catalog row is new; every server it applies to gets the
// mapping's record appended.
int append_to_servers(const MappingRow& m) {
  if (open_cursor(section::kCursor916) != 0)
    return report_failure("%s: Error in OPEN cursor916\n");
  const descriptor::MappingRecord record = record_of(m);
  HandledServers handled;
  int result = 0;
  for (;;) {
    const int32_t fetched =
        fetch_server_row(section::kCursor916, statement_number::kCursor916Fetch);
    if (fetched == zel::kNoRow) break;
    if (fetched != 0) return report_failure("%s: Error in FETCH cursor916\n");
    if (!applies_to_fetched_row(m, handled)) continue;
    handled.add(server_row.server);

    LobValue& lob = server_row.packed_desc;
    if (!descriptor::is_valid(bytes(lob), lob.length))
      return fail_and_close(kInvalidDescriptor, section::kCursor916,
                            "%s: Error in CLOSE cursor916\n");
    const auto length = descriptor::append_record(bytes(lob), bytes(work_descriptor), record);
    if (!length)
      return fail_and_close(kDescriptorTooLarge, section::kCursor916,
                            "%s: Error in CLOSE cursor916\n");
    work_descriptor.length = *length;
    if (rewrite_server_row(kAddRewrite, work_descriptor) != 0) {
      result = -1;
      break;
    }
  }
  if (close_cursor(section::kCursor916) != 0)
    return report_failure("%s: Error in CLOSE cursor916\n");
  return reorganise_servers(result);
}

// Looks in the descriptor in work_descriptor for the first record whose
// mapping name has no catalog row; *stale stays null when there is none.
// 0, or -1 after a reported failure.
int find_stale_record(std::uint8_t** stale) {
  *stale = nullptr;
  ProbeArea probe;
  VarText<18> value{};
  int16_t indicator = 0;
  std::uint8_t* d = bytes(work_descriptor);
  std::uint8_t* record = descriptor::desc_first_mapping(d);
  for (int32_t i = 0, count = descriptor::record_count(d); i < count; ++i) {
    // A record name has at most 18 characters: its probe always fits.
    set_statement_text(probe_mapping_text(descriptor::record_name(record)));
    if (!probe.take()) {
      print_out("\n%s: Error attempting to allocate memory for SQLDA\n", kProgramName);
      return -1;
    }
    // A failed prepare shows in the open that follows.
    run_statement({SQLA_PREPARE, section::kCursor916b, nullptr, nullptr, true, probe.get()});
    probe.get()->sqlvar[0].sqldata = reinterpret_cast<char*>(&value);
    probe.get()->sqlvar[0].sqlind = &indicator;
    if (open_cursor(section::kCursor916b) != 0)
      return report_failure("\n%s: Error in OPEN cursor916b\n");
    const int32_t fetched =
        run_statement({SQLA_FETCH, section::kCursor916b, nullptr, nullptr, false, probe.get()});
    if (fetched == zel::kNoRow) {
      *stale = record;
      break;
    }
    if (fetched < 0) return report_failure("\n%s: Error in FETCH cursor916b\n");
    if (close_cursor(section::kCursor916b) != 0)
      return report_failure("\n%s: Error in CLOSE cursor916b\n");
    probe.release();
    record = descriptor::desc_next_mapping(record);
  }
  const int32_t closed = close_cursor(section::kCursor916b);
  if (closed != 0 && closed != zel::kCursorNotOpen)
    return report_failure("\n%s: Error in CLOSE cursor916b\n");
  return 0;
}

// Duplicate path: the catalog row was already there; every server it applies
// to gets the mapping's record in place of its first stale record. A server
// without one is passed over.
int replace_in_servers(const MappingRow& m) {
  if (open_cursor(section::kCursor916a) != 0)
    return report_failure("%s: Error in OPEN cursor916a\n");
  const descriptor::MappingRecord record = record_of(m);
  HandledServers handled;
  int result = 0;
  for (;;) {
    const int32_t fetched =
        fetch_server_row(section::kCursor916a, statement_number::kCursor916aFetch);
    if (fetched == zel::kNoRow) break;
    if (fetched != 0) return report_failure("%s: Error in FETCH cursor916a\n");
    if (!applies_to_fetched_row(m, handled)) continue;
    handled.add(server_row.server);

    LobValue& lob = server_row.packed_desc;
    if (!descriptor::is_valid(bytes(lob), lob.length))
      return fail_and_close(kInvalidDescriptor, section::kCursor916a,
                            "%s: Error in CLOSE cursor916a\n");
    std::memcpy(work_descriptor.data, lob.data, lob.length);
    work_descriptor.length = lob.length;
    std::uint8_t* stale = nullptr;
    if (find_stale_record(&stale) != 0) return -1;
    if (stale == nullptr) continue;
    const auto length = descriptor::replace_record(bytes(work_descriptor), stale, record);
    if (!length)
      return fail_and_close(kDescriptorTooLarge, section::kCursor916a,
                            "%s: Error in CLOSE cursor916a\n");
    work_descriptor.length = *length;
    if (rewrite_server_row(kDuplicateRewrite, work_descriptor) != 0) {
      result = -1;
      break;
    }
  }
  if (close_cursor(section::kCursor916a) != 0)
    return report_failure("%s: Error in CLOSE cursor916a\n");
  return reorganise_servers(result);
}

}  // namespace

int add_function_mapping(const char* mapping_name, const char* function_schema,
                         const char* function_name, const char* specific_name,
                         const char* definer, int32_t function_id, const char* server,
                         const char* server_type, const char* server_version,
                         const char* server_protocol, const char* mapping_text,
                         const char* user_defined, int32_t ios_per_invoc,
                         int32_t insts_per_invoc, int32_t ios_per_argbyte,
                         int32_t insts_per_argbyte, int32_t percent_argbytes,
                         int32_t initial_ios, int32_t initial_insts) {
  const MappingRow m = {mapping_name,      function_schema, function_name,   specific_name,
                        definer,           function_id,     server,          server_type,
                        server_version,    server_protocol, mapping_text,    user_defined,
                        ios_per_invoc,     insts_per_invoc, ios_per_argbyte, insts_per_argbyte,
                        percent_argbytes,  initial_ios,     initial_insts};
  if (!set_statement_text(insert_mapping_text(m)))
    return report_failure_code("%s: Error in EXECUTE IMMEDIATE\n", kStatementTooLong);
  const int32_t inserted = execute_immediate();
  if (inserted == zel::kDuplicateKey) return replace_in_servers(m);
  if (inserted != 0) return report_failure("%s: Error in EXECUTE IMMEDIATE\n");
  return append_to_servers(m);
}

}  // namespace fixup
