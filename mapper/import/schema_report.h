#pragma once
// IDMS schema and subschema reports (dictionary listings) as the schema
// reference reads them: the schema's name, version, records and sets, and
// the records and sets a subschema names. Only the keywords below are read,
// each with its value on the same line; nothing else in a report is
// interpreted. Plain C++; lines are bytes, compared by byte.
//
// Keywords are found case-sensitively anywhere in a line, and only their
// first occurrence counts. A value runs from the character after the keyword
// and its blank up to the next blank or the end of the line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LineSource;

namespace idms {

// The line holds the keyword.
inline bool HasKeyword(std::string_view line, std::string_view keyword) {
  return line.find(keyword) != std::string_view::npos;
}

// The value after the keyword's first occurrence; nullopt without the
// keyword. Empty when no blank follows the keyword.
std::optional<std::string_view> KeywordValue(std::string_view line, std::string_view keyword);

// A "." followed by a blank or the end of the line: the period that ends a
// statement or an element, unlike the one in PICTURE IS ZZ9.99.
bool HasSeparatorPeriod(std::string_view line);

struct Record {
  std::string name;
  int line = 0;  // 1-based report line that holds its RECORD NAME IS
};

// One row per set and member, in report order.
struct SetMember {
  std::string set;
  std::string owner;
  std::string member;   // empty for a set without MEMBER IS
  int line = 0;         // the report line of SET NAME IS, on a set's first row only
  bool linked = false;  // LINKED TO OWNER follows the member's MEMBER IS
};

struct Schema {
  std::string name;
  std::string version;
  std::vector<Record> records;
  std::vector<SetMember> sets;
};

struct SchemaReport {
  // Refused: the line after the first ADD does not hold "SCHEMA NAME IS",
  // a name and a blank, and "VERSION IS"; the report ends before that line;
  // or a set statement ends (its period, or the report's end) before its
  // OWNER IS.
  bool refused = false;
  Schema schema;
};

// Reads a schema report. `progress` as ReadWithProgress gives it, lines
// counting one byte for their end. TextReadError passes through.
SchemaReport ReadSchemaReport(LineSource& lines, const std::function<void(int)>& progress);

struct Subschema {
  std::string name;
  std::vector<std::string> records;  // RECORD NAME IS values, in report order
  std::vector<std::string> sets;     // SET NAME IS values
};

struct SubschemaReport {
  enum Outcome {
    kLoaded,
    kOtherSchema,   // names another schema
    kOtherVersion,  // names another version of the schema
    kRefused,       // no subschema line as below, or the report ends before it
  };
  Outcome outcome = kLoaded;
  Subschema subschema;
};

// Reads a subschema report of the schema `schemaName`, version `version`.
// The line after the first ADD must hold "SUBSCHEMA NAME IS" with a name and
// a blank, "OF SCHEMA NAME IS" with a name and a blank, and after that name
// "VERSION IS"; the schema's name and version are compared there, and a
// mismatch stops the reading. TextReadError passes through.
SubschemaReport ReadSubschemaReport(LineSource& lines, std::string_view schemaName, std::string_view version,
                                    const std::function<void(int)>& progress);

// Which rows of a schema a subschema keeps: the first record of each name it
// lists, and every set row of each set it lists. Names it lists that the
// schema lacks change nothing.
struct Visibility {
  std::vector<bool> records;  // parallel to Schema::records
  std::vector<bool> sets;     // parallel to Schema::sets
};
Visibility SubschemaVisibility(const Schema& schema, const Subschema& subschema);

}  // namespace idms
