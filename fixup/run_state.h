// The state that the whole fix-up run shares between its routines, and the
// one way every routine runs an embedded statement of the KT50317 package.
// Everything here lives in static storage for the whole run.
#pragma once

#include "platform/zel/zel_client.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace fixup {

// The fix's fixed name: program name in every message, fix number and
// package name, whatever name the program was started under.
inline constexpr char kProgramName[] = "KT50317";
inline constexpr std::size_t kMaxDbNameLength = 8;
inline constexpr std::size_t kLobCapacity = 1048576;
// Holds the longest statement built at run time (the function-mapping insert).
inline constexpr std::size_t kStatementTextSize = 1024;

// Varying text host variable: 16-bit length, then the characters.
template <std::size_t N>
struct VarText {
  uint16_t length;
  char data[N];
};

// Large-object host variable: 32-bit length, then room for 1,048,576 bytes.
struct LobValue {
  uint32_t length;
  char data[kLobCapacity];
};

// Host variables of one SYSKZR.SYSSERVERS row, in cursor and insert order.
// An indicator below 0 marks a NULL column.
struct ServerRow {
  char server[19];
  char type[31];
  char version[19];
  char protocol[31];
  LobValue packed_desc;
  int32_t commrate;
  int16_t commrate_ind;
  double cpuratio;
  int16_t cpuratio_ind;
  VarText<18> dbname;
  int16_t dbname_ind;
  double ioratio;
  int16_t ioratio_ind;
  VarText<70> node;
  VarText<254> remarks;
  int16_t remarks_ind;
};

extern char db_name[kMaxDbNameLength + 1];
extern sqlca run_sqlca;
extern const char program_id[kProgramIdLength + 1];  // 40 characters matching the bind file
extern const sqla_runtime_info runtime_info;
extern ServerRow server_row;
extern LobValue work_descriptor;
extern char statement_text[kStatementTextSize];

// ---------------------------------------------------------------------------
// Output: everything the tool says goes to one stream (standard output in
// the program, a test's stream in process).
void set_output(std::ostream& out);
void print_out(const char* format, ...) __attribute__((format(printf, 1, 2)));
void flush_out();

// Prints "Error: sql_code is %d\n" and returns -1. After token_count come,
// for each token, its length (int) and its text (const char*); they are
// accepted for a fuller message and not printed.
int report_sql_error(const char* routine, int32_t sql_code, int token_count, ...);

// ---------------------------------------------------------------------------
// The package's sections and host-variable list statement numbers.
namespace section {
inline constexpr uint16_t kCommit = 0;  // commit and rollback
inline constexpr uint16_t kImmediate = 1;
inline constexpr uint16_t kCursor916 = 2;
inline constexpr uint16_t kS916 = 3;
inline constexpr uint16_t kCursor916a = 4;
inline constexpr uint16_t kCursor916b = 5;
inline constexpr uint16_t kS916a = 6;
inline constexpr uint16_t kCursor3 = 7;
inline constexpr uint16_t kS5 = 8;
inline constexpr uint16_t kS6 = 9;
}  // namespace section

namespace statement_number {
inline constexpr uint16_t kConnect = 10;
inline constexpr uint16_t kCursor916Fetch = 1;
inline constexpr uint16_t kS916Delete = 2;
inline constexpr uint16_t kS916Insert = 3;
inline constexpr uint16_t kCursor916aFetch = 4;
inline constexpr uint16_t kS916aDelete = 5;
inline constexpr uint16_t kS916aInsert = 6;
inline constexpr uint16_t kCursor3Fetch = 7;
inline constexpr uint16_t kS5Delete = 8;
inline constexpr uint16_t kS6Insert = 9;
}  // namespace statement_number

// A host-variable list: count entries in a list reserved with room for
// `allocated` entries (1 for one value, 22 for a server row).
struct HostVars {
  const sqla_setd_list* entries;
  uint16_t count;
  uint16_t allocated;
  uint16_t statement_number;
};

inline constexpr uint16_t kServerRowColumns = 11;
inline constexpr uint16_t kServerRowEntries = 22;

// The eleven server_row entries, with `descriptor` in the packed_desc place
// (server_row.packed_desc, or work_descriptor for a rebuilt row).
std::array<sqla_setd_list, kServerRowColumns> server_row_vars(LobValue& descriptor);
// The one entry of server_row.server.
sqla_setd_list server_name_var();

// One embedded statement: sqlastrt, the input and output lists, the
// statement text, the program's own area, sqlacall, sqlastop.
struct Statement {
  uint16_t call_type;
  uint16_t section;
  const HostVars* input = nullptr;
  const HostVars* output = nullptr;
  bool with_text = false;       // hand statement_text over
  sqlda* own_area = nullptr;    // registered as list 1 and used as the output list
};

// Runs the statement and returns run_sqlca.sqlcode.
int32_t run_statement(const Statement& statement);

// Shorthands for the package's statements; each returns the sqlcode.
int32_t connect_to_database();   // db_name
int32_t connect_reset();
int32_t commit_work();
int32_t rollback_work();
int32_t execute_immediate();     // statement_text, section 1
int32_t prepare_statement(uint16_t section);  // from statement_text
int32_t execute_with_server_name(uint16_t section, uint16_t statement_number);
int32_t execute_with_server_row(uint16_t section, uint16_t statement_number,
                                LobValue& descriptor);
int32_t open_cursor(uint16_t section);
int32_t fetch_server_row(uint16_t section, uint16_t statement_number);
int32_t close_cursor(uint16_t section);

}  // namespace fixup
