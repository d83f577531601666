// The fix-up run: argument checks, database manager start, connect, package
// bind and the fix-up sequence, with its messages and result.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fixup {

// The run as the program entry performs it; returns the run's result.
int fixup_main(int argc, char** argv);

// Runs the fix-up sequence inside the open connection: 0 on success, -1
// after a reported failure, or the code of a failed database request.
int fix_function_mappings();

// The whole run in process: `arguments` as the program receives them (the
// program name first), output to `out`; returns the full result.
int run_fixup(const std::vector<std::string>& arguments, std::ostream& out);

// The process exit status for a result: only 8 bits survive, so a failure
// whose low byte is 0 exits 255 rather than 0.
int exit_status(int result);

}  // namespace fixup
