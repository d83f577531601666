/*
 * Checks the translation as plain string work, without opening a database. The statements cover
 * each rewritten form with its variations in case, spacing and quoting, and some that must come
 * through unrewritten.
 */
#include "platform/dbengine/jet_dialect.h"

#include <gtest/gtest.h>

namespace {

TEST(TranslateJetSql, JetFormsBecomeSqlite) {
  // Each pair holds a statement and the exact text expected for it. The table after ON keeps its
  // spelling, while the index name is always built anew in double quotes.
  struct Case {
    const char* jet;
    const char* sqlite;
  } cases[] = {
      {"DROP INDEX DBType ON DBase", R"(DROP INDEX "DBase_DBType")"},
      {"drop index [Node_Name_DBType] on [DBase];", R"(DROP INDEX "DBase_Node_Name_DBType")"},
      {"DROP\tINDEX  DBType\r\n ON DBase", R"(DROP INDEX "DBase_DBType")"},
      {"CREATE UNIQUE INDEX PrimaryKey ON Indexes (Key)", R"(CREATE UNIQUE INDEX "Indexes_PrimaryKey" ON Indexes (Key))"},
      {"CREATE INDEX TableKeyIndex ON Indexes(TableKey)", R"(CREATE INDEX "Indexes_TableKeyIndex" ON Indexes(TableKey))"},
      {"ALTER TABLE Tables ADD COLUMN RefOnly Text(1)", "ALTER TABLE Tables ADD COLUMN RefOnly Text(1) COLLATE NOCASE"},
      {"ALTER TABLE DBase ADD COLUMN DBType2 Text (14)", "ALTER TABLE DBase ADD COLUMN DBType2 Text(14) COLLATE NOCASE"},
      {"ALTER TABLE DBase ADD Note Text", "ALTER TABLE DBase ADD COLUMN Note Text(255) COLLATE NOCASE"},
      {"ALTER TABLE Columns ADD COLUMN OccursDependCol Number", "ALTER TABLE Columns ADD COLUMN OccursDependCol NUMERIC"},
      {"ALTER TABLE Indexes ADD COLUMN Remarks Memo", "ALTER TABLE Indexes ADD COLUMN Remarks TEXT COLLATE NOCASE"},
      {"ALTER TABLE Sets ADD COLUMN Key2 Long NOT NULL", "ALTER TABLE Sets ADD COLUMN Key2 INTEGER NOT NULL"},
      {"ALTER TABLE DBase DROP COLUMN Y2K", "ALTER TABLE DBase DROP COLUMN Y2K"},
      {"ALTER TABLE DBase DROP DBType2", "ALTER TABLE DBase DROP COLUMN DBType2"},
      // Everything else passes unchanged, apart from the trailing semicolon.
      {"Select * from DBase Where Y2K IS NULL OR Y2K <> 'Y' order by DBaseName",
       "Select * from DBase Where Y2K IS NULL OR Y2K <> 'Y' order by DBaseName"},
      {"UPDATE DBase SET Remarks = 'DROP INDEX a ON b';", "UPDATE DBase SET Remarks = 'DROP INDEX a ON b'"},
  };
  // The input is printed on failure, as all cases share this one check.
  for (const Case& c : cases) EXPECT_EQ(db::TranslateJetSql(c.jet), c.sqlite) << c.jet;
}

// Quoting and unquoting undo each other, even with a quote inside the name. The last check shows
// that brackets are removed before the names are joined, or they would end up within the stored
// index name.
TEST(TranslateJetSql, IdentifierQuoting) {
  EXPECT_EQ(db::QuoteIdentifier(R"(a"b)"), R"("a""b")");
  EXPECT_EQ(db::UnquoteIdentifier("[Key]"), "Key");
  EXPECT_EQ(db::UnquoteIdentifier(R"("a""b")"), R"(a"b)");
  EXPECT_EQ(db::IndexNameInFile("[DBase]", "DBType"), "DBase_DBType");
}

}  // namespace
