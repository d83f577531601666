#pragma once
// The statement texts the drop and the add build at run time.
#include <cstdint>
#include <string>
#include <string_view>

#include "fixup/mapping_table.h"

namespace fixup {

// The values of one mapping's catalog row: those of the fix's mapping table.
using MappingRow = MappingDefinition;

// DELETE of the mapping's SYSKZR.SYSSERVERFUNCTIONS row.
std::string delete_mapping_text(std::string_view mapping_name);

// INSERT of the mapping's SYSKZR.SYSSERVERFUNCTIONS row; an empty text gives
// NULL where the column may be left out.
std::string insert_mapping_text(const MappingRow& row);

// SELECT of the catalog row that has the given mapping name.
std::string probe_mapping_text(std::string_view mapping_name);

// Puts text into statement_text; false (and statement_text untouched) when it
// does not fit.
bool set_statement_text(const std::string& text);

}  // namespace fixup
