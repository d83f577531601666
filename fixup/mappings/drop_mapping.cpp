// Drop of one function mapping: its SYSKZR.SYSSERVERFUNCTIONS row, then its
// record in the packed descriptor of every server that holds one.
#include <cstdint>

#include "fixup/fix_routines.h"
#include "fixup/mappings/failure_report.h"
#include "fixup/mappings/handled_servers.h"
#include "fixup/mappings/mapping_statements.h"
#include "fixup/mappings/packed_descriptor.h"
#include "fixup/mappings/row_rewrite.h"
#include "fixup/run_state.h"

namespace fixup {

namespace {

// Takes the first record of the mapping out of the fetched row's descriptor
// and writes the row back. 1 when the row holds no such record, 0 when it was
// written, -1 after a reported failure.
int drop_from_fetched_row(const char* mapping_name, HandledServers& rewritten) {
  LobValue& lob = server_row.packed_desc;
  auto* d = reinterpret_cast<std::uint8_t*>(lob.data);
  if (!descriptor::is_valid(d, lob.length))
    return report_descriptor_fault(kInvalidDescriptor, server_row.server);
  std::uint8_t* record = descriptor::find_record(d, mapping_name);
  if (record == nullptr) return 1;
  lob.length = descriptor::remove_record(d, record);
  rewritten.add(server_row.server);
  return rewrite_server_row(kDropRewrite, lob);
}

}  // namespace

int drop_function_mapping(const char* mapping_name) {
  if (!set_statement_text(delete_mapping_text(mapping_name)))
    return report_failure_code("%s: Error in EXECUTE IMMEDIATE\n", kStatementTooLong);
  const int32_t deleted = execute_immediate();
  // No catalog row of that name: no descriptor is looked at.
  if (deleted == zel::kNoRow) return 0;
  if (deleted != 0) return report_failure("%s: Error in EXECUTE IMMEDIATE\n");

  if (open_cursor(section::kCursor3) != 0) return report_failure("%s: Error in OPEN cursor3\n");
  // A row written back comes again later in the scan; it has lost its first
  // record of the mapping and is left as it is, even if it holds another one.
  HandledServers rewritten;
  int result = 0;
  for (;;) {
    const int32_t fetched = fetch_server_row(section::kCursor3, statement_number::kCursor3Fetch);
    if (fetched == zel::kNoRow) break;
    if (fetched != 0) return report_failure("%s: Error in FETCH cursor3\n");
    if (rewritten.contains(server_row.server)) continue;
    if (drop_from_fetched_row(mapping_name, rewritten) < 0) {
      result = -1;
      break;
    }
  }
  if (close_cursor(section::kCursor3) != 0) {
    report_failure("%s: Error in CLOSE cursor3\n");
    result = -1;
  }
  return result;
}

}  // namespace fixup
