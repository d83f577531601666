/*
 * Compares the built statements with complete expected texts, blanks and commas included, and
 * checks the size limit of statement_text. The rows come from the real mapping table, partly
 * changed in a copy, so an edit to entries 0, 1 or 15 of that table also calls for new expected
 * texts here.
 */
#include "fixup/mappings/mapping_statements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fixup/mapping_table.h"
#include "fixup/run_state.h"

namespace {

using fixup::MappingRow;

// A copy the test may change without touching the fix's own table.
MappingRow row_of(const fixup::MappingDefinition& d) { return d; }

// Ends with the quote that opens the first value, so each expected text goes on directly with the
// mapping name.
const char kInsertHead[] =
    "INSERT INTO SYSKZR.SYSSERVERFUNCTIONS(FUNCTION_MAPPING, FUNCSCHEMA, FUNCNAME, SPECIFICNAME, "
    "DEFINER, FUNCTION_ID, SERVER, SERVER_TYPE, SERVER_VERSION, SERVER_PROTOCOL, REMOTE_FUNCNAME, "
    "USER_DEFINED, IOS_PER_INVOC, INSTS_PER_INVOC, IOS_PER_ARGBYTE, INSTS_PER_ARGBYTE, "
    "PERCENT_ARGBYTES, INITIAL_IOS, INITIAL_INSTS, CREATE_TIME, REMARKS) VALUES('";

TEST(MappingStatements, InsertPutsNullForEveryValueNotGiven) {
  EXPECT_EQ(fixup::insert_mapping_text(row_of(fixup::kMappings[0])),
            std::string(kInsertHead) +
                "SQLZELKOR000013240' , 'SYSKZR' , 'DECIMAL' , NULL,'SYSKZR',489, "
                "NULL,'ZEL/KOR','4.0',NULL,'DECIMAL(:1P)','N',-1,-1,-1,-1,-1,-1,-1, "
                "current timestamp,NULL)");
  // This mapping has no server version, so NULL stands where the first one has '4.0'.
  EXPECT_EQ(fixup::insert_mapping_text(row_of(fixup::kMappings[15])),
            std::string(kInsertHead) +
                "SQLZELKOR000016400' , 'SYSKZR' , 'DIGITS' , NULL,'SYSKZR',523, "
                "NULL,'ZEL/KOR',NULL,NULL,'DIGITS(:1P)','N',-1,-1,-1,-1,-1,-1,-1, "
                "current timestamp,NULL)");

  MappingRow all = row_of(fixup::kMappings[1]);
  all.specific_name = "SPEC";
  all.server = "SRV1";
  all.server_protocol = "TCP";
  // An empty text where the table had one must turn into NULL, just like a value that was not
  // given.
  all.definer = "";
  // Changes the first and the last of the seven figures, which shows a shifted or reversed order.
  all.ios_per_invoc = 7;
  all.initial_insts = 123456;
  EXPECT_EQ(fixup::insert_mapping_text(all),
            std::string(kInsertHead) +
                "SQLZELKOR000013250' , 'SYSKZR' , 'DECIMAL' , 'SPEC',NULL,490, "
                "'SRV1','ZEL/KOR','4.0','TCP','DECIMAL(:1P,:2P)','N',7,-1,-1,-1,-1,-1,123456, "
                "current timestamp,NULL)");
}

TEST(MappingStatements, LiteralsKeepQuotesInside) {
  EXPECT_EQ(fixup::delete_mapping_text("SQLZELKOR000013240"),
            "DELETE FROM SYSKZR.SYSSERVERFUNCTIONS WHERE FUNCTION_MAPPING='SQLZELKOR000013240'");
  // The quote at the end is the hard case: two quotes stand for it and a third closes the literal.
  EXPECT_EQ(fixup::probe_mapping_text("O'NEIL'"),
            "SELECT FUNCTION_MAPPING FROM SYSKZR.SYSSERVERFUNCTIONS WHERE FUNCTION_MAPPING = "
            "'O''NEIL'''");
  MappingRow quoted = row_of(fixup::kMappings[0]);
  quoted.mapping_text = "F(':1P')";
  EXPECT_NE(fixup::insert_mapping_text(quoted).find(",'F('':1P'')',"), std::string::npos);
}

TEST(MappingStatements, EveryStatementFitsTheStatementText) {
  // The longest text depends on the table, so each mapping is tried.
  for (const auto& d : fixup::kMappings) {
    const std::string text = fixup::insert_mapping_text(row_of(d));
    ASSERT_TRUE(fixup::set_statement_text(text)) << d.mapping_name;
    EXPECT_STREQ(fixup::statement_text, text.c_str());
  }
  // A known content shows whether the refused text touched the buffer.
  std::strcpy(fixup::statement_text, "before");
  EXPECT_FALSE(fixup::set_statement_text(std::string(fixup::kStatementTextSize, 'x')));
  EXPECT_STREQ(fixup::statement_text, "before") << "a text that does not fit is not put in";
  // One character less than the buffer's size is the longest text that fits with its terminating
  // zero.
  EXPECT_TRUE(fixup::set_statement_text(std::string(fixup::kStatementTextSize - 1, 'x')));
}

}  // namespace
