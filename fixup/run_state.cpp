/*
 * Owns the run's static storage and sends every embedded statement through run_statement, which
 * makes a fixed sequence of runtime calls and returns the sqlcode left in run_sqlca. The functions
 * after it only choose the call type, the section and the host variables. Row data travels through
 * the shared server_row: a fetch fills it, and later deletes and inserts read from it. Because
 * that storage, statement_text and run_sqlca are shared without locking, statements have to run
 * one at a time.
 */
#include "fixup/run_state.h"

#include "kt50317_program_id.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

namespace fixup {

char db_name[kMaxDbNameLength + 1];
sqlca run_sqlca;
const char program_id[kProgramIdLength + 1] = KT50317_PROGRAM_ID;
// A shorter text would still compile and be padded with zeros, so its size is checked here; sizeof
// counts the closing NUL too.
static_assert(sizeof(KT50317_PROGRAM_ID) == kProgramIdLength + 1,
              "the program-ID record is 40 characters");
const sqla_runtime_info runtime_info = {{'S', 'Q', 'L', 'A', 'R', 'T', 'I', 'N'}, 2,
                                        {' ', ' ', ' ', ' '}};
ServerRow server_row;
LobValue work_descriptor;
char statement_text[kStatementTextSize];

namespace {
std::ostream* output = &std::cout;
}

// Keeps only the address, so the stream must outlive its use or be replaced before it is
// destroyed.
void set_output(std::ostream& out) { output = &out; }

void print_out(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy, taken beforehand.
  va_list again;
  va_copy(again, args);
  // With no buffer, vsnprintf only returns the length needed. A result of 0, or a negative one for
  // a formatting error, writes nothing.
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    // Writes length characters, which leaves out the NUL that the buffer has an extra place for.
    output->write(text.data(), length);
  }
  va_end(again);
}

void flush_out() { output->flush(); }

int report_sql_error(const char* /*routine*/, int32_t sql_code, int /*token_count*/, ...) {
  print_out("Error: sql_code is %d\n", sql_code);
  return -1;
}

// ---------------------------------------------------------------------------

std::array<sqla_setd_list, kServerRowColumns> server_row_vars(LobValue& descriptor) {
  ServerRow& r = server_row;
  // The entries point into server_row and descriptor, so the array may be a temporary while the
  // data stays in place. For the varying texts the size covers the characters alone, 70 for node,
  // though the pointer is to the whole struct with its length field. Only the nullable types carry
  // an indicator.
  return {{
      {SQL_TYP_CSTR, sizeof r.server, r.server, nullptr},
      {SQL_TYP_CSTR, sizeof r.type, r.type, nullptr},
      {SQL_TYP_CSTR, sizeof r.version, r.version, nullptr},
      {SQL_TYP_CSTR, sizeof r.protocol, r.protocol, nullptr},
      {SQL_TYP_BLOB, kLobCapacity, &descriptor, nullptr},
      {SQL_TYP_NINTEGER, sizeof r.commrate, &r.commrate, &r.commrate_ind},
      {SQL_TYP_NFLOAT, sizeof r.cpuratio, &r.cpuratio, &r.cpuratio_ind},
      {SQL_TYP_NVARCHAR, sizeof r.dbname.data, &r.dbname, &r.dbname_ind},
      {SQL_TYP_NFLOAT, sizeof r.ioratio, &r.ioratio, &r.ioratio_ind},
      {SQL_TYP_VARCHAR, sizeof r.node.data, &r.node, nullptr},
      {SQL_TYP_NVARCHAR, sizeof r.remarks.data, &r.remarks, &r.remarks_ind},
  }};
}

sqla_setd_list server_name_var() {
  return {SQL_TYP_CSTR, sizeof server_row.server, server_row.server, nullptr};
}

namespace {

// The list must be reserved before its entries are set. A server row reserves 22 places and fills
// the first 11.
void set_list(uint16_t list_id, const HostVars& vars) {
  sqlaaloc(list_id, vars.allocated, vars.statement_number, nullptr);
  sqlasetd(list_id, 0, vars.count, vars.entries, nullptr);
}

}  // namespace

int32_t run_statement(const Statement& statement) {
  sqlastrt(program_id, &runtime_info, &run_sqlca);
  if (statement.input != nullptr) set_list(SQLA_INPUT, *statement.input);
  if (statement.output != nullptr) set_list(SQLA_OUTPUT, *statement.output);
  if (statement.with_text) sqlastls(0, statement_text, nullptr);
  // List number 0 means no list. A program's own area takes the place of the output list when both
  // are given.
  uint16_t output_id = statement.output != nullptr ? SQLA_OUTPUT : 0;
  if (statement.own_area != nullptr) {
    sqlausda(SQLA_OWN_AREA, statement.own_area, nullptr);
    output_id = SQLA_OWN_AREA;
  }
  const uint16_t input_id = statement.input != nullptr ? SQLA_INPUT : 0;
  sqlacall(statement.call_type, statement.section, input_id, output_id, nullptr);
  sqlastop(nullptr);
  return run_sqlca.sqlcode;
}

int32_t connect_to_database() {
  const sqla_setd_list name = {SQL_TYP_CSTR, sizeof db_name, db_name, nullptr};
  // The entry and the list are locals, which is enough because the call is finished before
  // run_statement returns.
  const HostVars input = {&name, 1, 1, statement_number::kConnect};
  return run_statement({SQLA_CONNECT, SQLA_CONNECT_TO, &input});
}

int32_t connect_reset() { return run_statement({SQLA_CONNECT, SQLA_CONNECT_RESET}); }

int32_t commit_work() { return run_statement({SQLA_COMMIT, section::kCommit}); }

// Shares its section with commit; the call type alone tells them apart.
int32_t rollback_work() { return run_statement({SQLA_ROLLBACK, section::kCommit}); }

int32_t execute_immediate() {
  return run_statement({SQLA_EXECUTE_IMMEDIATE, section::kImmediate, nullptr, nullptr, true});
}

int32_t prepare_statement(uint16_t section) {
  return run_statement({SQLA_PREPARE, section, nullptr, nullptr, true});
}

// Binds server_row.server, so the name must be there already, from a fetch or set by the caller.
int32_t execute_with_server_name(uint16_t section, uint16_t statement_number) {
  const sqla_setd_list name = server_name_var();
  const HostVars input = {&name, 1, 1, statement_number};
  return run_statement({SQLA_EXECUTE, section, &input});
}

// Takes the descriptor from the argument and the other ten columns from server_row, so a fetched
// row can be written back with a rebuilt descriptor.
int32_t execute_with_server_row(uint16_t section, uint16_t statement_number,
                                LobValue& descriptor) {
  const auto vars = server_row_vars(descriptor);
  const HostVars input = {vars.data(), kServerRowColumns, kServerRowEntries, statement_number};
  return run_statement({SQLA_EXECUTE, section, &input});
}

int32_t open_cursor(uint16_t section) { return run_statement({SQLA_OPEN, section}); }

// Overwrites server_row, packed_desc included, so anything needed from the previous row must be
// used or copied first.
int32_t fetch_server_row(uint16_t section, uint16_t statement_number) {
  const auto vars = server_row_vars(server_row.packed_desc);
  const HostVars output = {vars.data(), kServerRowColumns, kServerRowEntries, statement_number};
  return run_statement({SQLA_FETCH, section, nullptr, &output});
}

int32_t close_cursor(uint16_t section) { return run_statement({SQLA_CLOSE, section}); }

}  // namespace fixup
