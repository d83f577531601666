/*
 * Holds the function mappings as constant data, one line per mapping, built by a constexpr helper
 * that widens the five values that differ to a full definition. The add treats an empty string in
 * a server field as no restriction, so an entry selects its servers by type and, where given, by
 * version. Tests pick entries by index, so position matters as well as content.
 */
#include "fixup/mapping_table.h"

namespace fixup {
namespace {

// Every mapping shares schema and definer SYSKZR, user-defined flag "N", the
// seven cost figures -1, and gives no specific name, server or protocol.
constexpr MappingDefinition mapping(const char* name, const char* function_name,
                                    int32_t function_id, const char* version,
                                    const char* text) {
  // Values are matched to the struct's fields by position, and many neighbours share a type, so
  // swapping two of them would still compile.
  return {name, "SYSKZR", function_name, "", "SYSKZR", function_id, "", "ZEL/KOR", version,
          "", text, "N", -1, -1, -1, -1, -1, -1, -1};
}

}  // namespace

// The last three entries have no version and apply to the type whatever its version. The list must
// match kMappingCount: an extra entry does not compile, a missing one leaves null names at the
// end.
const std::array<MappingDefinition, kMappingCount> kMappings = {{
    mapping("SQLZELKOR000013240", "DECIMAL", 489, "4.0", "DECIMAL(:1P)"),
    mapping("SQLZELKOR000013250", "DECIMAL", 490, "4.0", "DECIMAL(:1P,:2P)"),
    mapping("SQLZELKOR000013260", "DECIMAL", 491, "4.0", "DECIMAL(:1P,:2P,:3P)"),
    mapping("SQLZELKOR000013270", "DECIMAL", 492, "4.0", "DECIMAL(:1P,:2P,:3P,:4P)"),
    mapping("SQLZELKOR000015840", "DECIMAL", 651, "4.0", "DECIMAL(:1P)"),
    mapping("SQLZELKOR000015950", "DECIMAL", 662, "4.0", "DECIMAL(:1P,:2P)"),
    mapping("SQLZELKOR000015960", "DECIMAL", 663, "4.0", "DECIMAL(:1P,:2P)"),
    mapping("SQLZELKOR000015970", "DECIMAL", 664, "4.0", "DECIMAL(:1P,:2P)"),
    mapping("SQLZELKOR000016130", "DECIMAL", 680, "4.0", "DECIMAL(:1P,:2P,:3P)"),
    mapping("SQLZELKOR000016140", "DECIMAL", 681, "4.0", "DECIMAL(:1P,:2P,:3P)"),
    mapping("SQLZELKOR000016150", "DECIMAL", 682, "4.0", "DECIMAL(:1P,:2P,:3P)"),
    mapping("SQLZELKOR000016160", "DECIMAL", 683, "4.0", "DECIMAL(:1P,:2P,:3P)"),
    mapping("SQLZELKOR000016170", "DECIMAL", 684, "4.0", "DECIMAL(:1P,:2P,:3P)"),
    mapping("SQLZELKOR000016180", "DECIMAL", 685, "4.0", "DECIMAL(:1P,:2P,:3P)"),
    mapping("SQLZELKOR000016190", "DECIMAL", 686, "4.0", "DECIMAL(:1P,:2P,:3P)"),
    mapping("SQLZELKOR000016400", "DIGITS", 523, "", "DIGITS(:1P)"),
    mapping("SQLZELKOR000016410", "DECIMAL", 1057, "", "DIGITS(:1P)"),
    mapping("SQLZELKOR000016420", "DECIMAL", 1058, "", "DIGITS(:1P)"),
}};

}  // namespace fixup
