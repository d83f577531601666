/*
 * Replaces a server's catalog row by a delete and an insert, each prepared and then executed. The
 * three constant tables supply the section, statement number and failure lines for each path, so
 * one routine serves the drop and both add paths. Statement text passes through one shared buffer.
 */
#include "fixup/mappings/row_rewrite.h"

#include <cstring>

#include "fixup/mappings/failure_report.h"

namespace fixup {

namespace {

constexpr char kDeleteServer[] = "DELETE FROM SYSKZR.SYSSERVERS WHERE SERVER = ?";
constexpr char kInsertServer[] =
    "INSERT INTO SYSKZR.SYSSERVERS(server,type,version,protocol,packed_desc,commrate,cpuratio,"
    "dbname,ioratio,node,remarks) values(?,?,?,?,?,?,?,?,?,?,?)";
// sizeof counts the closing zero, so the unbounded strcpy below fits; the delete text is shorter.
static_assert(sizeof kInsertServer <= kStatementTextSize);

void put_statement_text(const char* text) { std::strcpy(statement_text, text); }

}  // namespace

const RowRewrite kDropRewrite = {
    section::kS5,
    statement_number::kS5Delete,
    section::kS6,
    statement_number::kS6Insert,
    "%s: Error in PREPARE S5\n",
    "%s: Error in EXECUTE S5\n",
    "%s: Error in PREPARE S6\n",
    "%s: Error in EXECUTE S6\n",
};

// Delete and insert share one section here and differ by statement number.
const RowRewrite kAddRewrite = {
    section::kS916,
    statement_number::kS916Delete,
    section::kS916,
    statement_number::kS916Insert,
    "%s: Error in PREPARE S916\n",
    "%s: Error in EXECUTE S916\n",
    "%s: Error in PREPARE S916\n",
    "%s: Error in EXECUTE S916\n",
};

const RowRewrite kDuplicateRewrite = {
    section::kS916a,
    statement_number::kS916aDelete,
    section::kS916a,
    statement_number::kS916aInsert,
    "%s: Error in PREPARE S916a\n",
    "%s: Error in EXECUTE S916a\n",
    "%s: Error in PREPARE S916a\n",
    "%s: Error in EXECUTE S916a\n",
};

// When an insert step fails, the delete has already run, so -1 does not mean that nothing changed.
int rewrite_server_row(const RowRewrite& s, LobValue& descriptor) {
  put_statement_text(kDeleteServer);
  if (prepare_statement(s.delete_section) != 0) return report_failure(s.delete_prepare_failed);
  if (execute_with_server_name(s.delete_section, s.delete_number) != 0)
    return report_failure(s.delete_execute_failed);
  // Overwrites the delete's text, so it must wait until that statement is prepared.
  put_statement_text(kInsertServer);
  if (prepare_statement(s.insert_section) != 0) return report_failure(s.insert_prepare_failed);
  if (execute_with_server_row(s.insert_section, s.insert_number, descriptor) != 0)
    return report_failure(s.insert_execute_failed);
  return 0;
}

}  // namespace fixup
