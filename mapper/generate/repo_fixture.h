#pragma once
// Repository files for the generator's tests and benchmark, written with plain
// SQLite: the tables the generator reads, and rows added by SQL text.
#include <string>

// Creates path with the Tables, Sets, Columns, Indexes and IndexColumns tables
// (and DBase, Owner, KeyValues) and runs extraSql in it. False with the reason
// in why when SQLite refuses.
bool MakeUseRepository(const std::string& path, const std::string& extraSql, std::string* why);

// Adds a generated catalog (DBaseID 1, type HSK) of tables x columns rows, each
// table with a remark, a record array of four members every 50 rows, column
// remarks and one two-column index.
bool FillGeneratedCatalog(const std::string& path, int tables, int columnsPerTable, std::string* why);
