/*
 * Builds the SQL texts for the catalog row of a mapping and puts a finished text into the shared
 * statement_text buffer. The three builders only return strings; set_statement_text is the one
 * step that changes shared state, and its result has to be checked before the statement is run.
 */
#include "fixup/mappings/mapping_statements.h"

#include <cstring>

#include "fixup/run_state.h"

namespace fixup {

namespace {

// Values go in as single-quoted literals with every quote inside doubled, so
// no value can end its literal early.
void append_literal_body(std::string& s, std::string_view value) {
  for (char c : value) {
    // O'NEIL becomes O''NEIL; the enclosing quotes are written by the caller.
    if (c == '\'') s += '\'';
    s += c;
  }
}

// "'text'," or "NULL," for a text that is not given.
void append_optional(std::string& s, const char* value) {
  // A null pointer and an empty text both give NULL. The comma is part of the output, so another
  // value must follow.
  if (value == nullptr || *value == '\0') {
    s += "NULL,";
    return;
  }
  s += '\'';
  append_literal_body(s, value);
  s += "',";
}

}  // namespace

std::string delete_mapping_text(std::string_view mapping_name) {
  std::string s = "DELETE FROM SYSKZR.SYSSERVERFUNCTIONS WHERE FUNCTION_MAPPING='";
  append_literal_body(s, mapping_name);
  s += '\'';
  return s;
}

std::string insert_mapping_text(const MappingRow& r) {
  std::string s =
      "INSERT INTO SYSKZR.SYSSERVERFUNCTIONS(FUNCTION_MAPPING, FUNCSCHEMA, FUNCNAME, "
      "SPECIFICNAME, DEFINER, FUNCTION_ID, SERVER, SERVER_TYPE, SERVER_VERSION, "
      "SERVER_PROTOCOL, REMOTE_FUNCNAME, USER_DEFINED, IOS_PER_INVOC, INSTS_PER_INVOC, "
      "IOS_PER_ARGBYTE, INSTS_PER_ARGBYTE, PERCENT_ARGBYTES, INITIAL_IOS, INITIAL_INSTS, "
      "CREATE_TIME, REMARKS) VALUES('";
  // From here on the values must keep the order of the column list above, as SQL matches them by
  // position.
  append_literal_body(s, r.mapping_name);
  s += "' , '";
  append_literal_body(s, r.function_schema);
  s += "' , '";
  append_literal_body(s, r.function_name);
  s += "' , ";
  append_optional(s, r.specific_name);
  append_optional(s, r.definer);
  s += std::to_string(r.function_id);
  s += ", ";
  for (const char* v : {r.server, r.server_type, r.server_version, r.server_protocol,
                        r.mapping_text, r.user_defined})
    append_optional(s, v);
  const int32_t figures[] = {r.ios_per_invoc,     r.insts_per_invoc,  r.ios_per_argbyte,
                             r.insts_per_argbyte, r.percent_argbytes, r.initial_ios,
                             r.initial_insts};
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    // The last optional value already ended with a comma, so the first figure gets none.
    if (i > 0) s += ',';
    s += std::to_string(figures[i]);
  }
  s += ", current timestamp";
  s += ",NULL";
  s += ')';
  return s;
}

std::string probe_mapping_text(std::string_view mapping_name) {
  std::string s =
      "SELECT FUNCTION_MAPPING FROM SYSKZR.SYSSERVERFUNCTIONS WHERE FUNCTION_MAPPING = '";
  append_literal_body(s, mapping_name);
  s += '\'';
  return s;
}

bool set_statement_text(const std::string& text) {
  // A text of exactly the buffer's size is refused too, because the terminating zero needs the
  // last byte.
  if (text.size() >= kStatementTextSize) return false;
  std::memcpy(statement_text, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace fixup
