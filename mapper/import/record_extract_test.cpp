// Records taken out of the employee schema report: the exact COBOL lines
// (dropped clauses, synonyms, comments, condition names, bit runs), the
// copybook parser's offsets on them, positioning by line number and the scan
// after the report changed, and the runs whose length is unknown.
#include "mapper/import/record_extract.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mapper/import/line_source.h"
#include "mapper/import/schema_report.h"
#include "mapper/import/testing/idms_fixtures.h"
#include "platform/cobparser/parse_session.h"

namespace idms {
namespace {

using idmstest::Fixture;
using Lines = std::vector<std::string>;

// The report in memory; counts how often it was opened.
struct Report {
  explicit Report(std::string text) : text(std::move(text)) {}
  OpenReport opener() {
    return [this] {
      ++opens;
      return std::make_unique<MemoryLines>(text);
    };
  }
  std::string text;
  int opens = 0;
};

// The picks with the line numbers the employee schema gives them.
std::vector<RecordPick> Picks(const std::vector<std::string>& names) {
  MemoryLines lines(Fixture("employee.sch"));
  const Schema schema = ReadSchemaReport(lines, [](int) {}).schema;
  std::vector<RecordPick> picks;
  for (const std::string& name : names) {
    RecordPick pick{name, 0};
    for (const Record& r : schema.records) {
      if (r.name == name) {
        pick.line = r.line;
        break;
      }
    }
    picks.push_back(pick);
  }
  return picks;
}

Extraction Extract(Report& report, const std::vector<RecordPick>& picks) {
  return ExtractRecords(picks, report.opener(), [](const std::string&) {});
}

Lines RecordLines(const Extraction& e, std::size_t record) {
  const std::size_t from = static_cast<std::size_t>(e.records[record].firstRow) - 1;
  const std::size_t to =
      record + 1 < e.records.size() ? static_cast<std::size_t>(e.records[record + 1].firstRow) - 1 : e.lines.size();
  return Lines(e.lines.begin() + static_cast<long>(from), e.lines.begin() + static_cast<long>(to));
}

std::string Join(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

const Lines kDepartment = {
    "       02 DEPT-ID-0410",
    "           PICTURE IS 9(4)",
    "           USAGE IS DISPLAY",
    "           .",
    "       02 DEPT-NAME-0410",
    "           PICTURE IS X(45)",
    "           USAGE IS DISPLAY",
    "           .",  // the period that ends the synonym clauses
    "       02 DEPT-HEAD-ID-0410",
    "           PICTURE IS 9(4)",
    "           .",  // a synonym clause with its own period
};

// Three bit elements from position 5 up to the element at 7: one FILLER of
// two bytes. Both kinds of COMMENTS and both condition names are gone; the
// edited picture does not end its element.
const Lines kEmployee = {
    "       02 EMP-ID-0415",
    "           PICTURE IS 9(4)",
    "           USAGE IS DISPLAY",
    "           .",
    "       02 FILLER",
    "           PICTURE IS X(2)",
    "           .",
    "       02 EMP-STATUS-0415",
    "           PICTURE IS XX",
    "           USAGE IS DISPLAY",
    "           .",
    "       02 EMP-SALARY-0415",
    "           PICTURE IS S9(7)V99",
    "           USAGE IS COMP-3",
    "           .",
    "       02 EMP-PAY-EDIT",
    "           REDEFINES EMP-SALARY-0415",
    "           PICTURE IS ZZ9.9",
    "           .",
    "       02 EMP-PHONE-0415",
    "           PICTURE IS 9(10)",
    "           OCCURS 2 TIMES",
    "           .",
};

// A run before a condition name closes at the next ordinary element; a run
// at the record's end has no length and is dropped.
const Lines kCoverage = {
    "       02 COV-TYPE-0400", "           PICTURE IS X",    "           .",
    "       02 FILLER",        "           PICTURE IS X(1)", "           .",
    "       02 COV-PLAN-0400", "           PICTURE IS X(3)", "           .",
};

// A run at level 15 keeps its level.
const Lines kJob = {
    "       02 JOB-ID-0440",
    "           PICTURE IS 9(4)",
    "           .",
    "       02 JOB-FLAGS",
    "           .",
    "           15 FILLER",
    "               PICTURE IS X(1)",
    "               .",
    "       02 JOB-TITLE-0440",
    "           PICTURE IS X(20)",
    "           .",
};

TEST(RecordExtract, GivesTheCobolLinesOfEachRecord) {
  Report report(Fixture("employee.sch"));
  std::vector<std::string> heard;
  const Extraction e = ExtractRecords(Picks({"DEPARTMENT", "EMPLOYEE", "COVERAGE", "JOB", "OFFICE"}), report.opener(),
                                      [&](const std::string& name) { heard.push_back(name); });
  ASSERT_FALSE(e.failedRecord);
  ASSERT_EQ(e.records.size(), 5u);
  EXPECT_EQ(heard, (std::vector<std::string>{"DEPARTMENT", "EMPLOYEE", "COVERAGE", "JOB", "OFFICE"}));
  EXPECT_EQ(RecordLines(e, 0), kDepartment);
  EXPECT_EQ(RecordLines(e, 1), kEmployee);
  EXPECT_EQ(RecordLines(e, 2), kCoverage);
  EXPECT_EQ(RecordLines(e, 3), kJob);
  // The last record ends at the next ADD, a set's.
  EXPECT_EQ(RecordLines(e, 4), (Lines{"       02 OFFICE-CODE-0450", "           PICTURE IS X(3)", "           ."}));
  EXPECT_EQ(e.records[0].firstRow, 1);
  EXPECT_EQ(e.records[1].firstRow, 1 + static_cast<int>(kDepartment.size()));
  // Read from their line numbers: one opening each.
  EXPECT_EQ(report.opens, 5);
  for (const std::string& line : e.lines) EXPECT_LT(line.size(), 100u) << line;

  // The same from a CR LF copy.
  Report crlf(idmstest::WithCrLf(Fixture("employee.sch")));
  EXPECT_EQ(Extract(crlf, Picks({"DEPARTMENT", "EMPLOYEE", "COVERAGE", "JOB", "OFFICE"})).lines, e.lines);
}

TEST(RecordExtract, TheFillerKeepsTheOffsetsOfTheElementsAfterIt) {
  // What the copybook import makes of the lines: every element after a bit
  // run starts at its position in the record.
  struct Case {
    const char* record;
    const char* element;
    int offset;  // 0-based: its POSITION IS less 1
  } cases[] = {
      {"EMPLOYEE", "EMP-STATUS-0415", 6}, {"EMPLOYEE", "EMP-SALARY-0415", 8}, {"EMPLOYEE", "EMP-PHONE-0415", 13},
      {"COVERAGE", "COV-PLAN-0400", 2},   {"JOB", "JOB-TITLE-0440", 5},       {"DEPARTMENT", "DEPT-HEAD-ID-0410", 49},
  };
  for (const Case& c : cases) {
    Report report(Fixture("employee.sch"));
    const Extraction e = Extract(report, Picks({c.record}));
    cobparser::ParseSession session;
    int32_t count = 0;
    ASSERT_EQ(session.startFromText(Join(e.lines), &count), 0) << c.record << ": " << session.errorText();
    bool found = false;
    for (int16_t i = 1; i <= count; ++i) {
      cobparser::FieldRec item;
      ASSERT_EQ(session.getField(&item, i, 1), 0);
      if (std::string(item.Name) != c.element) continue;
      found = true;
      EXPECT_EQ(item.Offset, c.offset) << c.element;
    }
    EXPECT_TRUE(found) << c.element;
  }
}

TEST(RecordExtract, PicksTheSameRecordTwiceAndGivesAMissingOneNoLines) {
  Report report(Fixture("employee.sch"));
  std::vector<RecordPick> picks = Picks({"JOB", "PAYROLL", "JOB"});
  const Extraction e = Extract(report, picks);
  ASSERT_EQ(e.records.size(), 3u);
  EXPECT_EQ(RecordLines(e, 0), kJob);
  EXPECT_TRUE(RecordLines(e, 1).empty());
  EXPECT_EQ(e.records[1].firstRow, e.records[2].firstRow);
  EXPECT_EQ(RecordLines(e, 2), kJob);
  EXPECT_EQ(e.lines.size(), 2 * kJob.size());
}

TEST(RecordExtract, ScansFromTheTopOnceALineNumberMisses) {
  // Two lines more at the top: every stored line number is off by two.
  Report changed("1 REPORT OF A LATER RUN\n\n" + Fixture("employee.sch"));
  const Extraction e = Extract(changed, Picks({"COVERAGE", "JOB"}));
  EXPECT_EQ(RecordLines(e, 0), kCoverage);
  EXPECT_EQ(RecordLines(e, 1), kJob);
  // COVERAGE: its line, then the scan; JOB is scanned at once.
  EXPECT_EQ(changed.opens, 3);

  // A line number that names another record, and one past the end.
  Report report(Fixture("employee.sch"));
  std::vector<RecordPick> picks = Picks({"JOB", "OFFICE"});
  picks[0].line = 11;  // DEPARTMENT's
  EXPECT_EQ(RecordLines(Extract(report, picks), 0), kJob);
  picks = {{"JOB", 100000}};
  EXPECT_EQ(RecordLines(Extract(report, picks), 0), kJob);
}

TEST(RecordExtract, AReadFailureAtTheLineNumberScansAndOneInTheScanIsThrown) {
  // Without DEPARTMENT's lines JOB stands 25 lines higher, and a line that
  // cannot be read follows it where its old line number points.
  std::string text = Fixture("employee.sch");
  const std::size_t department = text.find("       ADD\n       RECORD NAME IS DEPARTMENT");
  text.erase(department, text.find("       ADD\n       RECORD NAME IS EMPLOYEE") - department);
  text.insert(text.find("       ADD\n       RECORD NAME IS HOSPITAL-CLAIM") + 11, std::string(100, 'X') + "\n");
  Report moved(text);
  EXPECT_EQ(RecordLines(Extract(moved, Picks({"JOB"})), 0), kJob);
  EXPECT_EQ(moved.opens, 2);
  // A failure inside the record, after some of its lines were taken: the
  // scan starts it again with none of them (here the report reads clean the
  // second time).
  std::string flawed = Fixture("employee.sch");
  flawed.insert(flawed.find("       02 JOB-FLAGS\n") + 20, std::string(100, 'X') + "\n");
  int opens = 0;
  const OpenReport flawedFirst = [&]() -> std::unique_ptr<LineSource> {
    return std::make_unique<MemoryLines>(opens++ == 0 ? flawed : Fixture("employee.sch"));
  };
  const Extraction again = ExtractRecords(Picks({"JOB", "OFFICE"}), flawedFirst, [](const std::string&) {});
  EXPECT_EQ(RecordLines(again, 0), kJob);
  EXPECT_EQ(again.records[1].firstRow, 1 + static_cast<int>(kJob.size()));
  EXPECT_EQ(opens, 3);  // JOB twice, then OFFICE scanned at once
  // HOSPITAL-CLAIM's line cannot be reached when the report is read from the top either.
  Report broken(std::string(100, 'X') + "\n" + Fixture("employee.sch"));
  EXPECT_THROW(Extract(broken, Picks({"HOSPITAL-CLAIM"})), TextReadError);
  // A report that cannot be opened.
  const OpenReport none = []() -> std::unique_ptr<LineSource> { throw TextReadError("cannot open"); };
  EXPECT_THROW(ExtractRecords(Picks({"JOB"}), none, [](const std::string&) {}), TextReadError);
}

TEST(RecordExtract, ARunWhoseLengthIsUnknownExtractsNothing) {
  const std::string head = " ADD\n RECORD NAME IS R\n .\n";
  const std::string first = "       02 A\n           PICTURE IS X\n           POSITION IS 1\n           .\n";
  const std::string bit = "       02 F\n           USAGE IS BIT\n           POSITION IS 2\n           .\n";
  struct Case {
    const char* what;
    std::string text;
    bool fails;
  } cases[] = {
      {"a run and the element after it",
       head + first + bit +
           "       02 B\n           PICTURE IS X\n"
           "           POSITION IS 3\n           .\n",
       false},
      {"the position before USAGE IS BIT",
       head + first +
           "       02 F\n           POSITION IS 2\n"
           "           USAGE IS BIT\n           .\n"
           "       02 B\n           POSITION IS 3\n           .\n",
       false},
      {"a first bit element without a position",
       head + first +
           "       02 F\n           USAGE IS BIT\n           .\n"
           "       02 B\n           POSITION IS 3\n           .\n",
       true},
      {"an element after the run without a position",
       head + first + bit + "       02 B\n           PICTURE IS X\n           .\n", true},
      {"an element after the run at the same position",
       head + first + bit + "       02 B\n           POSITION IS 2\n           .\n", true},
      {"an element after the run before it",
       head + first + bit + "       02 B\n           POSITION IS 1\n           .\n", true},
      {"a bit element without a level number",
       head + first +
           "       F\n           USAGE IS BIT\n           POSITION IS 2\n"
           "           .\n       02 B\n           POSITION IS 3\n           .\n",
       true},
  };
  for (const Case& c : cases) {
    Report report(c.text);
    const Extraction e = Extract(report, {{"Q", 0}, {"R", 0}});
    EXPECT_EQ(e.failedRecord.has_value(), c.fails) << c.what;
    if (c.fails) {
      EXPECT_EQ(e.failedRecord.value_or(""), "R") << c.what;
      EXPECT_TRUE(e.lines.empty() && e.records.empty()) << c.what;
    } else {
      ASSERT_GE(e.lines.size(), 5u) << c.what;
      EXPECT_EQ(e.lines[3], "       02 FILLER") << c.what;
      EXPECT_EQ(e.lines[4], "           PICTURE IS X(1)") << c.what;
    }
  }
}

TEST(RecordExtract, RecordNamesAreBytes) {
  Report report(" ADD\n RECORD NAME IS B\xDCRO\n .\n       02 B\xDC-CODE\n           PICTURE IS X\n           .\n");
  const Extraction e = Extract(report, {{"B\xFCRO", 0}, {"B\xDCRO", 0}});
  EXPECT_TRUE(RecordLines(e, 0).empty());
  EXPECT_EQ(RecordLines(e, 1), (Lines{"       02 B\xDC-CODE", "           PICTURE IS X", "           ."}));
}

}  // namespace
}  // namespace idms
