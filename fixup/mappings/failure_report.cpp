/*
 * Prints the failure lines through print_out and returns -1 from each routine, so a caller can
 * report and fail in one return statement.
 */
#include "fixup/mappings/failure_report.h"

#include "fixup/run_state.h"

namespace fixup {

int report_failure(const char* format) { return report_failure_code(format, run_sqlca.sqlcode); }

int report_failure_code(const char* format, int32_t code) {
  print_out(format, kProgramName);
  print_out("sqlcode = %d\n", code);
  return -1;
}

int report_descriptor_fault(const char* format, const char* server) {
  print_out(format, kProgramName, server);
  return -1;
}

}  // namespace fixup
