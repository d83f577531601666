#pragma once
// The COBOL text of IDMS records, taken out of a schema report for the
// copybook import. A record's elements are copied line by line (each line
// with its first two characters blanked); the dictionary's own clauses are
// dropped, and a run of bit elements becomes one alphanumeric FILLER as long
// as the bytes from the first bit element up to the element after the run.
// Plain C++; lines are bytes, names compared by byte.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LineSource;

namespace idms {

struct RecordPick {
  std::string name;
  // The report line of the record's RECORD NAME IS as the schema was loaded;
  // 0 when the record has none. The report is read from there while the
  // line numbers hold, and scanned from its top once one misses.
  int line = 0;
};

struct ExtractedRecord {
  std::string name;
  int firstRow = 1;  // 1-based row in Extraction::lines where its text starts
};

struct Extraction {
  // A bit run of this record ended where its length cannot be computed
  // (no position for its first element or for the element after it, a
  // length below 1, or no level number to give the FILLER): nothing is
  // extracted. nullopt when every record went.
  std::optional<std::string> failedRecord;
  // The generated lines, record after record; a record's lines end where
  // the next record's begin. A record the report lacks has none.
  std::vector<std::string> lines;
  std::vector<ExtractedRecord> records;  // one per pick, in pick order
};

// Opens the report anew, from its first line; throws TextReadError when it
// cannot be opened.
using OpenReport = std::function<std::unique_ptr<LineSource>()>;

// Extracts each picked record in turn; `onRecord` hears each name before its
// record is read. A read failure while positioned by line number falls back
// to scanning; a read failure while scanning throws TextReadError.
Extraction ExtractRecords(const std::vector<RecordPick>& picks, const OpenReport& open,
                          const std::function<void(const std::string& name)>& onRecord);

}  // namespace idms
