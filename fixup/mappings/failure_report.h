#pragma once
// The failure lines of the drop and add routines: the routine's own line with
// the program name, then the statement's sqlcode.
#include <cstdint>

namespace fixup {

// Prints format (one "%s" for the program name) and "sqlcode = %d\n" with the
// run's current sqlcode; returns -1.
int report_failure(const char* format);

// The same with a code of the routine's own, for a statement it did not run.
int report_failure_code(const char* format, int32_t code);

// Prints format (one "%s" for the program name, one for the server) alone;
// returns -1. For faults of a row's descriptor, which have no sqlcode.
int report_descriptor_fault(const char* format, const char* server);

inline constexpr char kInvalidDescriptor[] = "%s: Invalid packed descriptor for server %s\n";
inline constexpr char kDescriptorTooLarge[] =
    "%s: Packed descriptor of server %s would exceed 1048576 bytes\n";

// A statement that does not fit statement_text is never run; it is reported
// with the family's code for a statement that is too long.
inline constexpr int32_t kStatementTooLong = -101;

}  // namespace fixup
