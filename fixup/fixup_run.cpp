/*
 * Runs the whole repair: check the argument, start the database manager, connect, bind the
 * package, then drop and add again each entry of kMappings between two reorganisations. fixup_main
 * does the set-up and prints the closing lines, while fix_function_mappings brackets run_phases
 * with the closing request and the final commit or rollback. The steps share run_sqlca, db_name
 * and the output stream from the run state. A result of 0 means success, and the first failure
 * decides any other value.
 */
#include "fixup/fixup_run.h"

#include "fixup/db_request.h"
#include "fixup/fix_routines.h"
#include "fixup/mapping_table.h"
#include "fixup/run_state.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace fixup {
namespace {

constexpr char kServersTable[] = "SYSKZR.SYSSERVERS";
constexpr int32_t kRequestAtStart = 2;
constexpr int32_t kRequestAtEnd = 3;

void print_usage() {
  print_out("USAGE: %s <dbname>\n\n", kProgramName);
  print_out("\n*** WARNING: BACKUP DATABASE BEFORE USING THIS TOOL ***\n");
}

// Prints the sqlcode held in the shared run_sqlca, so it must be called before another database
// call overwrites that code.
void print_failure(const char* operation) {
  print_out("%s: %s\n", kProgramName, operation);
  print_out("sqlcode = %d\n", run_sqlca.sqlcode);
}

int32_t send_request(int16_t code) {
  const RequestRecord request = {code, 0, nullptr};
  return send_db_request(request, run_sqlca);
}

int32_t reorganise_servers() {
  sqlureot_api(kServersTable, nullptr, nullptr, &run_sqlca);
  return run_sqlca.sqlcode;
}

// The commits between the phases are checked like the final one.
bool commit_checked() {
  if (commit_work() == 0) return true;
  print_failure("Error in COMMIT");
  return false;
}

// Steps 1 to 8 of the sequence; false when the reorganisation failed, which
// skips the closing request.
bool run_phases(int& result) {
  if (const int32_t rc = send_request(kRequestAtStart)) {
    print_out("%s: DB request error 1 : rc = %d \n", kProgramName, rc);
    result = rc;
    // Returning true after a failed opening request still lets the caller send the closing one;
    // the code kept in result is what makes the run fail.
    return true;
  }
  if (reorganise_servers() != 0) {
    print_failure("Error in REORG-1");
    result = -1;
    return false;
  }
  print_out("\n Finished REORG-1\n");
  print_out("\nStart correcting function mappings\n");
  flush_out();

  for (const MappingDefinition& m : kMappings) {
    if (const int rc = drop_function_mapping(m.mapping_name)) {
      result = rc;
      return true;
    }
    print_out(".");
    flush_out();
  }
  if (!commit_checked()) {
    result = -1;
    return true;
  }
  print_out("\nDone dropping function mappings\n");
  flush_out();
  print_out("\nAbout to do RUD2 function mapping add");

  for (const MappingDefinition& m : kMappings) {
    const int rc = add_function_mapping(
        m.mapping_name, m.function_schema, m.function_name, m.specific_name, m.definer,
        m.function_id, m.server, m.server_type, m.server_version, m.server_protocol,
        m.mapping_text, m.user_defined, m.ios_per_invoc, m.insts_per_invoc, m.ios_per_argbyte,
        m.insts_per_argbyte, m.percent_argbytes, m.initial_ios, m.initial_insts);
    if (rc != 0) {
      result = rc;
      return true;
    }
    print_out(".");
    flush_out();
    // Committing after each add limits what a later rollback can undo. If the third add fails, the
    // drops and the first two adds stay in the database.
    if (!commit_checked()) {
      result = -1;
      return true;
    }
  }
  print_out("\nDone correcting function mappings\n");
  flush_out();

  if (reorganise_servers() != 0) {
    print_failure("Error in REORG-3");
    result = -1;
    return false;
  }
  print_out("\n Finished REORG-3\n");
  return true;
}

}  // namespace

int fix_function_mappings() {
  int result = 0;
  if (run_phases(result)) {
    if (const int32_t rc = send_request(kRequestAtEnd)) {
      print_out("%s: DB request error 2 : rc = %d \n", kProgramName, rc);
      // The earlier failure wins: if the opening request gave -5 and this one gives -6, both are
      // printed and the result stays -5.
      if (result == 0) result = rc;
    }
  }
  if (result != 0) {
    // A failed rollback is only printed, so the caller still gets the code of the failure that led
    // to it.
    if (rollback_work() != 0) print_failure("Error in ROLLBACK");
  } else if (commit_work() != 0) {
    print_failure("Error in COMMIT");
    result = -1;
  }
  return result;
}

int fixup_main(int argc, char** argv) {
  int result = 0;
  if (argc != 2) {
    print_usage();
    result = -1;
  } else if (std::strlen(argv[1]) > kMaxDbNameLength) {
    print_out("%s: Max database name length is %d \n", kProgramName,
              static_cast<int>(kMaxDbNameLength));
    print_usage();
    result = -1;
  } else {
    // Clears what a longer name from an earlier run in the same process could leave behind. The
    // length test above has to come first, since strcpy copies without a limit.
    std::memset(db_name, 0, sizeof db_name);
    std::strcpy(db_name, argv[1]);
    print_out("Database fixup for PTF %s in progress\n", kProgramName);
    // The lambda lets each failed step return its own code at once, while the connection reset and
    // the closing message below still run.
    result = [] {
      const int rc = sqlestar_api();
      // The codes 0, -1026 and -1092 let the run go on to the connect. Any other code becomes the
      // result, so -1042 is returned as it is.
      if (rc != 0 && rc != -1026 && rc != -1092) {
        print_out("%s: Start Database Manager failed (rc = %d).\n", kProgramName, rc);
        return rc;
      }
      if (connect_to_database() != 0) {
        print_failure("Error connecting to database");
        return -1;
      }
      // The 4 extra bytes are for the extension: KT50317.bnd has 11 characters and needs 12 bytes
      // with its NUL.
      char bind_file[sizeof kProgramName + 4];
      char message_file[sizeof kProgramName + 4];
      std::snprintf(bind_file, sizeof bind_file, "%s.bnd", kProgramName);
      std::snprintf(message_file, sizeof message_file, "%s.msg", kProgramName);
      sqlopt options = {};
      options.header.allocated = 1;
      options.header.used = 0;
      const int bind_rc = sqlabndx(bind_file, message_file, &options, &run_sqlca);
      // A bind can fail in two ways: a return code is passed on as the result, while an sqlcode is
      // printed and turned into -1.
      if (bind_rc != 0) {
        print_out("%s: Error binding to database (rc = %d).\n", kProgramName, bind_rc);
        return bind_rc;
      }
      if (run_sqlca.sqlcode != 0) {
        print_failure("Error binding to database");
        return -1;
      }
      return fix_function_mappings();
    }();
  }
  connect_reset();
  if (result != 0) {
    print_out("\nDatabase fixup for PTF %s failed.\n", kProgramName);
    print_out("\n*** WARNING: RECOVER DATABASE BEFORE DOING ANYTHING ELSE ***\n");
  } else {
    print_out("\nDatabase fixup for PTF %s has completed successfully.\n", kProgramName);
  }
  return result;
}

int run_fixup(const std::vector<std::string>& arguments, std::ostream& out) {
  // Holds writable, NUL-terminated copies of the arguments, because fixup_main takes char** as
  // main does. argv points into these buffers, so they must live until that call returns.
  std::vector<std::vector<char>> storage;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    storage.emplace_back(argument.begin(), argument.end());
    storage.back().push_back('\0');
  }
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  set_output(out);
  const int result = fixup_main(static_cast<int>(arguments.size()), argv.data());
  flush_out();
  set_output(std::cout);  // the caller's stream may not outlive the call
  return result;
}

int exit_status(int result) {
  if (result == 0) return 0;
  // The mask takes the low byte of the two's complement value: -2032 is -2048 + 16 and gives 16,
  // while -256 gives 0 and is therefore reported as 255.
  const int low = result & 0xff;
  return low != 0 ? low : 255;
}

}  // namespace fixup
