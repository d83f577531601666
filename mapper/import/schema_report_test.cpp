// The schema and subschema report readers on the fixtures and on small
// reports made in place: what they read, every refusal, the progress they
// report, and which rows a subschema keeps.
#include "mapper/import/schema_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/import/line_source.h"
#include "mapper/import/testing/idms_fixtures.h"

namespace idms {
namespace {

using idmstest::Fixture;
using idmstest::WithCrLf;

// Runs the reader on text held in memory. The callback given to the reader is callable even when
// the caller passes no vector; the percentages are then dropped. With a vector, each call appends
// one value, so its contents show both the values and their order.
SchemaReport ReadSchema(const std::string& text, std::vector<int>* progress = nullptr) {
  MemoryLines lines(text);
  return ReadSchemaReport(lines, [progress](int percent) {
    if (progress != nullptr) progress->push_back(percent);
  });
}

// The default schema and version are those the employee fixture yields, EMPSCHM and 100, so a test
// that passes only text asks whether that text belongs to the employee schema.
SubschemaReport ReadSubschema(const std::string& text, const std::string& schema = "EMPSCHM",
                              const std::string& version = "100") {
  MemoryLines lines(text);
  return ReadSubschemaReport(lines, schema, version, [](int) {});
}

// Joins name and report line, as in "JOB@126", so that one vector comparison checks names, lines,
// order and count together.
std::vector<std::string> Records(const Schema& s) {
  std::vector<std::string> out;
  for (const Record& r : s.records) out.push_back(r.name + "@" + std::to_string(r.line));
  return out;
}

// Joins the five fields of each row with bars in the order set, owner, member, line, linked. A set
// without a member shows as two bars in a row, and a line of 0 marks a further member of the set
// above it.
std::vector<std::string> Sets(const Schema& s) {
  std::vector<std::string> out;
  for (const SetMember& m : s.sets)
    out.push_back(m.set + "|" + m.owner + "|" + m.member + "|" + std::to_string(m.line) + "|" + (m.linked ? "Y" : "N"));
  return out;
}

// Keeps a missing keyword apart from an empty value: "RECORD NAME IS" at the end of a line is
// found with "", while the lower-case spelling is not found. With two blanks after the keyword,
// the first is skipped and the second ends the value at once, so it is empty too.
TEST(KeywordValues, RunFromAfterTheKeywordsBlankToTheNextBlank) {
  struct Case {
    const char* line;
    const char* keyword;
    bool found;
    const char* value;
  } cases[] = {
      {"       RECORD NAME IS EMPLOYEE", "RECORD NAME IS", true, "EMPLOYEE"},
      {"  RECORD NAME IS EMPLOYEE  ", "RECORD NAME IS", true, "EMPLOYEE"},
      {"  RECORD NAME IS A RECORD NAME IS B", "RECORD NAME IS", true, "A"},  // the first occurrence
      {"  RECORD NAME IS", "RECORD NAME IS", true, ""},
      {"  RECORD NAME IS  TWO-BLANKS", "RECORD NAME IS", true, ""},
      {"  record name is employee", "RECORD NAME IS", false, ""},  // case-sensitive
      {"  POSITION IS 12.", "POSITION IS", true, "12."},
  };
  for (const Case& c : cases) {
    const auto value = KeywordValue(c.line, c.keyword);
    // Has to stop the test on a mismatch, because the comparison below dereferences the optional
    // and relies on it holding a value whenever found is true.
    ASSERT_EQ(value.has_value(), c.found) << c.line;
    if (c.found) {
      EXPECT_EQ(*value, c.value) << c.line;
    }
  }
  EXPECT_TRUE(HasSeparatorPeriod("           ."));
  EXPECT_TRUE(HasSeparatorPeriod("  POSITION IS 5. "));
  // The period here is followed by 9, neither a blank nor the end of the line, so it belongs to
  // the picture and ends nothing.
  EXPECT_FALSE(HasSeparatorPeriod("           PICTURE IS ZZ9.99"));
  EXPECT_FALSE(HasSeparatorPeriod("  NO PERIOD"));
}

TEST(SchemaReport, ReadsTheRecordsAndSetsOfTheEmployeeSchema) {
  const SchemaReport report = ReadSchema(Fixture("employee.sch"));
  ASSERT_FALSE(report.refused);
  EXPECT_EQ(report.schema.name, "EMPSCHM");
  EXPECT_EQ(report.schema.version, "100");
  // The AREA statement adds nothing; each record with its line.
  EXPECT_EQ(Records(report.schema), (std::vector<std::string>{"DEPARTMENT@11", "EMPLOYEE@36", "COVERAGE@98", "JOB@126",
                                                              "HOSPITAL-CLAIM@150", "DENTAL-CLAIM@158", "OFFICE@166"}));
  // Clauses before OWNER IS are passed over ("LINKED TO PRIOR" is no link to
  // the owner); a set of two members has two rows, its line on the first.
  EXPECT_EQ(Sets(report.schema), (std::vector<std::string>{
                                     "DEPT-EMPLOYEE|DEPARTMENT|EMPLOYEE|174|Y",
                                     "EMP-COVERAGE|EMPLOYEE|COVERAGE|187|N",
                                     "COVERAGE-CLAIMS|COVERAGE|HOSPITAL-CLAIM|195|N",
                                     "COVERAGE-CLAIMS|COVERAGE|DENTAL-CLAIM|0|Y",
                                     "OFFICE-EMPLOYEE|OFFICE|EMPLOYEE|206|Y",
                                     "JOB-EMPLOYEE|JOB|EMPLOYEE|212|N",
                                 }));

  // CR LF line ends read the same, the version included.
  const SchemaReport crlf = ReadSchema(WithCrLf(Fixture("employee.sch")));
  ASSERT_FALSE(crlf.refused);
  // A value runs to the next blank or the end of the line, so a carriage return left in the line
  // would become part of a value standing last on it.
  EXPECT_EQ(crlf.schema.version, "100");
  EXPECT_EQ(Records(crlf.schema), Records(report.schema));
  EXPECT_EQ(Sets(crlf.schema), Sets(report.schema));
}

// The table pairs each refusal with near misses that are accepted. VERSION IS must be present but
// its value may be empty, and a set needs an owner but neither a member nor a closing period. The
// name must be followed by a blank, so a name that ends its line is refused even though VERSION IS
// stands before it.
TEST(SchemaReport, RefusesAReportThatDoesNotNameItsSchemaOrLeavesASetWithoutOwner) {
  const std::string name = " ADD\n SCHEMA NAME IS S1 VERSION IS 2\n";
  // Placed after the ownerless set, this complete statement shows that the set's own period causes
  // the refusal, not the end of the report. Placed before such a set, it gives the reader a record
  // to discard.
  const std::string record = " ADD\n RECORD NAME IS R1\n .\n";
  struct Case {
    const char* what;
    std::string text;
    bool refused;
  } cases[] = {
      {"empty", "", true},
      {"no ADD", " SCHEMA NAME IS S1 VERSION IS 2\n", true},
      {"ends after the first ADD", " ADD\n", true},
      {"the schema on the ADD line itself", " ADD SCHEMA NAME IS S1 VERSION IS 2\n", true},
      {"no VERSION IS", " ADD\n SCHEMA NAME IS S1\n", true},
      {"no blank after the name", " ADD\n VERSION IS 2 SCHEMA NAME IS S1\n", true},
      {"no name", " ADD\n SCHEMA NAME IS  VERSION IS 2\n", true},
      {"a set that ends before its owner", name + " ADD\n SET NAME IS S\n ORDER IS FIRST\n .\n" + record, true},
      {"a report that ends before the owner", name + record + " ADD\n SET NAME IS S\n ORDER IS FIRST\n", true},
      {"a schema and nothing else", name, false},
      {"an empty version", " ADD\n SCHEMA NAME IS S1 VERSION IS\n", false},
      {"a set without members", name + " ADD\n SET NAME IS S\n OWNER IS R1\n .\n", false},
      {"a set without its period", name + " ADD\n SET NAME IS S\n OWNER IS R1\n MEMBER IS R2\n", false},
  };
  for (const Case& c : cases) {
    const SchemaReport report = ReadSchema(c.text);
    EXPECT_EQ(report.refused, c.refused) << c.what;
    // Nothing half read is handed on.
    if (c.refused) {
      // In the case that ends before the owner, S1 and R1 have been passed before the reading
      // fails, so the empty schema shows that earlier results are dropped as well.
      EXPECT_TRUE(report.schema.name.empty() && report.schema.records.empty()) << c.what;
    }
  }
}

TEST(SchemaReport, ProgressRunsFrom0To100AndNeverPastIt) {
  std::vector<int> shown;
  ASSERT_FALSE(ReadSchema(Fixture("employee.sch"), &shown).refused);
  // Stops the test on a short list, since front and back below need at least one value.
  ASSERT_GE(shown.size(), 12u);
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), 100);
  // Starts at 1 because each value is compared with the one before it. Equal neighbours are
  // allowed; a step back is not. With 0 as the first value, this keeps the whole run within 0 to
  // 100.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_LE(shown[i], 100);
  }
  // CR LF lines count one byte for their end: the count never runs past the file.
  shown.clear();
  ReadSchema(WithCrLf(Fixture("employee.sch")), &shown);
  // Looks at the value before the closing 100. Each line's carriage return goes uncounted, so the
  // count stays short of the file's size until the end is reported.
  EXPECT_LT(shown[shown.size() - 2], 100);

  shown.clear();
  // An empty report is refused, yet it still reports both ends of the scale although there are no
  // bytes to measure.
  ReadSchema("", &shown);
  EXPECT_EQ(shown, (std::vector<int>{0, 100}));
}

TEST(SchemaReport, ALineOf100CharactersCannotBeRead) {
  // The text before the filler on the second line is 32 characters long, so 67 more make 99, the
  // longest line that is read; the 68 used further down make 100 and throw.
  const std::string line99 = " ADD\n SCHEMA NAME IS S1 VERSION IS 2 " + std::string(67, 'X') + "\n";
  // The first line with its line feed takes 5 characters, so the second starts at index 5 and the
  // distance to the next line feed is its length.
  ASSERT_EQ(line99.find('\n', 5) - 5, 99u);
  EXPECT_FALSE(ReadSchema(line99).refused);
  EXPECT_FALSE(ReadSchema(WithCrLf(line99)).refused);  // the CR is not part of the line
  EXPECT_THROW(ReadSchema(" ADD\n SCHEMA NAME IS S1 VERSION IS 2 " + std::string(68, 'X') + "\n"), TextReadError);
}

// The hex escapes end where they should because M and R are no hex digits; a letter from A to F
// straight after one would be taken into it.
TEST(SchemaReport, NamesAreBytes) {
  const SchemaReport report =
      ReadSchema(" ADD\n SCHEMA NAME IS \xC4MTER VERSION IS 1\n ADD\n RECORD NAME IS B\xDCRO\n");
  ASSERT_FALSE(report.refused);
  EXPECT_EQ(report.schema.name, "\xC4MTER");
  EXPECT_EQ(Records(report.schema), std::vector<std::string>{"B\xDCRO@4"});
  // A subschema of that schema matches it byte for byte.
  EXPECT_EQ(
      ReadSubschema(" ADD\n SUBSCHEMA NAME IS S OF SCHEMA NAME IS \xC4MTER VERSION IS 1\n", "\xC4MTER", "1").outcome,
      SubschemaReport::kLoaded);
  // In Latin-1 these two bytes are the small and the capital form of one letter. They must count
  // as different schemas, so the comparison may not fold case.
  EXPECT_EQ(
      ReadSubschema(" ADD\n SUBSCHEMA NAME IS S OF SCHEMA NAME IS \xE4MTER VERSION IS 1\n", "\xC4MTER", "1").outcome,
      SubschemaReport::kOtherSchema);
}

// The order of the checks decides the outcome where more than one could apply: the schema's name
// is compared first, and the version is looked for only after that name. VERSION IS 100 standing
// before OF SCHEMA NAME IS therefore does not count, and the line is refused.
TEST(SubschemaReport, TellsEachOutcome) {
  struct Case {
    const char* what;
    std::string text;
    SubschemaReport::Outcome outcome;
  } cases[] = {
      {"empss01", Fixture("empss01.sub"), SubschemaReport::kLoaded},
      {"empss01, CR LF", WithCrLf(Fixture("empss01.sub")), SubschemaReport::kLoaded},
      {"another schema", Fixture("otherschema.sub"), SubschemaReport::kOtherSchema},
      {"another version", Fixture("otherversion.sub"), SubschemaReport::kOtherVersion},
      {"no OF SCHEMA NAME IS", Fixture("broken.sub"), SubschemaReport::kRefused},
      {"empty", "", SubschemaReport::kRefused},
      {"ends after the first ADD", " ADD\n", SubschemaReport::kRefused},
      {"no blank after the schema name", " ADD\n SUBSCHEMA NAME IS S OF SCHEMA NAME IS EMPSCHM\n",
       SubschemaReport::kRefused},
      {"no version after the schema name", " ADD\n SUBSCHEMA NAME IS S VERSION IS 100 OF SCHEMA NAME IS EMPSCHM \n",
       SubschemaReport::kRefused},
      // The schema is compared before the version is looked for.
      {"another schema without a version", " ADD\n SUBSCHEMA NAME IS S OF SCHEMA NAME IS OTHER \n",
       SubschemaReport::kOtherSchema},
      // A mismatch stops the reading before a later line that cannot be read.
      {"another version, then a long line", Fixture("otherversion.sub") + std::string(120, 'X') + "\n",
       SubschemaReport::kOtherVersion},
  };
  for (const Case& c : cases) {
    const SubschemaReport report = ReadSubschema(c.text);
    EXPECT_EQ(report.outcome, c.outcome) << c.what;
    if (c.outcome != SubschemaReport::kLoaded) {
      EXPECT_TRUE(report.subschema.name.empty()) << c.what;
    }
  }
  // The counterpart of the last case above: here the subschema line matches, so the reading goes
  // on, meets the line of 120 bytes and lets the exception through.
  EXPECT_THROW(ReadSubschema(Fixture("empss01.sub") + std::string(120, 'X') + "\n"), TextReadError);
}

TEST(SubschemaReport, KeepsTheRecordsAndSetsItNames) {
  const Schema schema = ReadSchema(Fixture("employee.sch")).schema;
  const SubschemaReport report = ReadSubschema(Fixture("empss01.sub"));
  ASSERT_EQ(report.outcome, SubschemaReport::kLoaded);
  EXPECT_EQ(report.subschema.name, "EMPSS01");
  // PAYROLL is no record of the schema; the AREA statement names nothing.
  EXPECT_EQ(report.subschema.records, (std::vector<std::string>{"DEPARTMENT", "EMPLOYEE", "COVERAGE", "PAYROLL"}));
  EXPECT_EQ(report.subschema.sets, (std::vector<std::string>{"DEPT-EMPLOYEE", "COVERAGE-CLAIMS"}));

  const Visibility shown = SubschemaVisibility(schema, report.subschema);
  // The flags follow the schema's seven records, not the subschema's list of four, so PAYROLL has
  // no place here and the last four records are hidden.
  EXPECT_EQ(shown.records, (std::vector<bool>{true, true, true, false, false, false, false}));
  // Both rows of COVERAGE-CLAIMS.
  EXPECT_EQ(shown.sets, (std::vector<bool>{true, false, true, true, false, false}));

  // Of two records of one name only the first shows again.
  Schema twice;
  twice.records = {{"A", 1}, {"A", 2}};
  Subschema a;
  a.records = {"A"};
  // The one listed name matches both records, but only the first is flagged.
  EXPECT_EQ(SubschemaVisibility(twice, a).records, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace idms
