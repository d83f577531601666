#pragma once
// Turns the Jet forms of the program's statements into SQLite's. Statements
// SQLite already understands pass through unchanged.
#include <optional>
#include <string>

#include "platform/dbengine/db_engine.h"

namespace db {

// "DROP INDEX x ON t"             -> DROP INDEX "t_x"
// "CREATE [UNIQUE] INDEX x ON t"  -> CREATE [UNIQUE] INDEX "t_x" ON t
// "ALTER TABLE t ADD [COLUMN] c <Jet type>" -> the SQLite type of the Jet type
// "ALTER TABLE t DROP [COLUMN] c" -> ALTER TABLE t DROP COLUMN c
// A trailing ";" is dropped.
std::string TranslateJetSql(const std::string& sql);

// The index and table of "DROP INDEX x ON t", without their quoting. The
// engine drops the index of t stored as "t_x" or, failing that, as "x".
struct DropIndexOn {
  std::string index;
  std::string table;
};
std::optional<DropIndexOn> ParseDropIndexOn(const std::string& sql);

// The name the program knows an index of table by: its name in the file
// without the "table_" the engine puts before it (IndexNameInFile).
std::string IndexNameOfTable(const std::string& table, const std::string& nameInFile);

// The SQLite column type of a Jet type name with its optional width
// ("Text", 14 -> "Text(14) COLLATE NOCASE"; "Memo" -> "TEXT COLLATE NOCASE";
// "Long" -> "INTEGER"; "Number" -> "NUMERIC"). An unknown name is kept.
std::string SqliteTypeOfJet(const std::string& jetType, int width);

// The SQLite column type of a field definition.
std::string SqliteTypeOf(const FieldDef& field);

// name in double quotes, embedded double quotes doubled.
std::string QuoteIdentifier(const std::string& name);

// An identifier as written in a statement without its [ ] or " " quoting.
std::string UnquoteIdentifier(const std::string& name);

}  // namespace db
