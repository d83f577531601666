// Moving values between host variables and the engine: binding input
// values to a statement's markers and assigning a fetched row to output
// variables, never truncating and never dropping a NULL silently.
#pragma once

#include "platform/zel/zel_client.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zel::internal {

// Binds entries to the markers 1..n of stmt; an sqlcode.
int32_t bind_inputs(sqlite3_stmt* stmt, const std::vector<sqla_setd_list>& entries);

// Assigns the current row of stmt to the entries, all or none; an sqlcode.
int32_t assign_row(sqlite3_stmt* stmt, const std::vector<sqla_setd_list>& entries);

// The entries of a program's own area, as sqlasetd would have set them.
std::vector<sqla_setd_list> own_area_entries(const sqlda& area);

// Describes the result columns of stmt into the area.
void describe_columns(sqlite3* db, sqlite3_stmt* stmt, sqlda& area);

// The statement text with the family's "current timestamp" written in the
// engine's terms; literals and quoted names are left alone.
std::string engine_text(const std::string& text);

}  // namespace zel::internal
