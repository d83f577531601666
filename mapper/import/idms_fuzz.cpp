// libFuzzer target of the IDMS readers: any bytes as a schema report, as a
// subschema report applied to the schema read from them, and as the report
// each of its records is extracted from, the extracted lines then parsed as
// a copybook. Lines are cut as the line reader cuts them, so a line of 100
// characters or more is the read failure it is in the program.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapper/import/line_source.h"
#include "mapper/import/record_extract.h"
#include "mapper/import/schema_report.h"
#include "platform/cobparser/parse_session.h"

namespace {

constexpr std::size_t kMaxPicks = 16;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void CheckSchema(const idms::Schema& schema) {
  int last = 0;
  for (const idms::Record& record : schema.records) {
    Check(record.line > last);
    last = record.line;
  }
}

void ApplySubschema(const std::string& text, const idms::Schema& schema) {
  idms::SubschemaReport report;
  try {
    MemoryLines lines(text);
    report = idms::ReadSubschemaReport(lines, schema.name, schema.version,
                                       [](int percent) { Check(percent >= 0 && percent <= 100); });
  } catch (const TextReadError&) {
    return;
  }
  if (report.outcome != idms::SubschemaReport::kLoaded) {
    Check(report.outcome == idms::SubschemaReport::kOtherSchema ||
          report.outcome == idms::SubschemaReport::kOtherVersion || report.outcome == idms::SubschemaReport::kRefused);
    Check(report.subschema.name.empty() && report.subschema.records.empty() && report.subschema.sets.empty());
    return;
  }
  const idms::Visibility shown = idms::SubschemaVisibility(schema, report.subschema);
  Check(shown.records.size() == schema.records.size() && shown.sets.size() == schema.sets.size());
}

void ExtractRecords(const std::string& text, const idms::Schema& schema) {
  std::vector<idms::RecordPick> picks;
  for (const idms::Record& record : schema.records) {
    if (picks.size() == kMaxPicks) break;
    picks.push_back({record.name, record.line});
  }
  // A record the report lacks, and one whose line number misses.
  picks.push_back({"NO-SUCH-RECORD", 0});
  if (!schema.records.empty()) picks.push_back({schema.records.front().name, 1});
  idms::Extraction extraction;
  try {
    extraction = idms::ExtractRecords(
        picks, [&text] { return std::make_unique<MemoryLines>(text); }, [](const std::string&) {});
  } catch (const TextReadError&) {
    return;
  }
  if (extraction.failedRecord) {
    Check(extraction.lines.empty() && extraction.records.empty());
    return;
  }
  Check(extraction.records.size() == picks.size());
  int row = 1;
  for (const idms::ExtractedRecord& record : extraction.records) {
    Check(record.firstRow >= row && record.firstRow <= static_cast<int>(extraction.lines.size()) + 1);
    row = record.firstRow;
  }
  std::string copybook;
  for (const std::string& line : extraction.lines) {
    Check(line.size() < static_cast<std::size_t>(cobparser::kLineBufferSize));
    copybook += line + "\n";
  }
  cobparser::ParseSession session;
  int32_t count = 0;
  if (session.startFromText(copybook, &count) != cobparser::kStatusOk) return;
  cobparser::FieldRec item;
  for (int32_t i = 1; i <= count; ++i) Check(session.getField(&item, static_cast<int16_t>(i), 1) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  idms::SchemaReport report;
  try {
    MemoryLines lines(text);
    report = idms::ReadSchemaReport(lines, [](int percent) { Check(percent >= 0 && percent <= 100); });
  } catch (const TextReadError&) {
    return 0;
  }
  if (report.refused) {
    Check(report.schema.name.empty() && report.schema.records.empty() && report.schema.sets.empty());
    return 0;
  }
  CheckSchema(report.schema);
  ApplySubschema(text, report.schema);
  ExtractRecords(text, report.schema);
  return 0;
}
