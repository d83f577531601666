#include "mapper/import/record_extract.h"

#include <algorithm>
#include <string_view>

#include "mapper/import/line_source.h"
#include "mapper/import/schema_report.h"
#include "platform/cobparser/field_rec.h"

namespace idms {
namespace {

constexpr std::string_view kFiller = "FILLER";
constexpr std::size_t kMaxPictureIndent = 24;
// Positions beyond nine digits are no record's.
constexpr std::size_t kMaxPositionDigits = 9;

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// The number after "POSITION IS": its leading digits.
std::optional<long> Position(std::string_view line) {
  const std::optional<std::string_view> value = KeywordValue(line, "POSITION IS");
  if (!value) return std::nullopt;
  std::size_t digits = 0;
  while (digits < value->size() && (*value)[digits] >= '0' && (*value)[digits] <= '9') ++digits;
  if (digits == 0 || digits > kMaxPositionDigits) return std::nullopt;
  return std::stol(std::string(value->substr(0, digits)));
}

// The report line as the copybook gets it: its first two characters blanked
// (they carry the report's own marks).
std::string Copied(std::string_view line) {
  std::string text(line);
  std::fill_n(text.begin(), std::min<std::size_t>(2, text.size()), ' ');
  return text;
}

// Clauses of the dictionary that are no COBOL.
bool IsDictionaryClause(std::string_view line) {
  for (std::string_view clause :
       {"ELEMENT LENGTH IS", "POSITION IS", "OCCURS LEVEL IS", "REDEFINES LEVEL IS", "VALUE IS", "BIT LENGTH IS"}) {
    if (HasKeyword(line, clause)) return true;
  }
  return false;
}

enum class Step {
  kGoOn,
  kEnded,   // the record is complete (or the report has no such record)
  kMissed,  // positioned by line number, the line there is not the record's
  kBitRunFailed,
};

// One record's scan through the report, writing its lines to `out`.
class RecordScanner {
 public:
  RecordScanner(std::string_view name, std::vector<std::string>& out, bool positioned)
      : name_(name), out_(out), positioned_(positioned), state_(positioned ? State::kExpectName : State::kSeeking) {}

  Step ReadLine(std::string_view line) {
    switch (state_) {
      case State::kSeeking:
        if (HasKeyword(line, "ADD")) state_ = State::kExpectName;
        return Step::kGoOn;
      case State::kExpectName:
        return ExpectName(line);
      case State::kHeader:
        // The record's own clauses are not copied.
        if (HasSeparatorPeriod(line)) state_ = State::kElement;
        return Step::kGoOn;
      case State::kElement:
        return Element(line);
      case State::kClauses:
        return Clause(line);
      case State::kSkipping:
        if (HasSeparatorPeriod(line)) state_ = State::kElement;
        return Step::kGoOn;
      case State::kBitClauses:
        if (const std::optional<long> position = Position(line)) runStart_ = elementPosition_ = position;
        if (HasSeparatorPeriod(line)) state_ = State::kElement;
        return Step::kGoOn;
      case State::kSynonym:
        return Synonym(line);
      case State::kCommentText:
        state_ = State::kClauses;
        return Step::kGoOn;
    }
    return Step::kGoOn;
  }

  // The end of the report ends the record.
  Step Finish() {
    if (positioned_) return Step::kMissed;
    DropOpenRun();
    return Step::kEnded;
  }

 private:
  enum class State {
    kSeeking,      // looking for an ADD
    kExpectName,   // the line after it names a record
    kHeader,       // the record's clauses, up to their period
    kElement,      // the next element, a condition name or the next ADD
    kClauses,      // the clauses of the current element
    kSkipping,     // a condition name or a further bit element, up to its period
    kBitClauses,   // the clauses of a bit run's first element
    kSynonym,      // an ELEMENT NAME SYNONYM clause, up to its period
    kCommentText,  // the line of comment text after COMMENTS
  };

  Step ExpectName(std::string_view line) {
    const bool first = positioned_;
    positioned_ = false;
    const std::optional<std::string_view> name = KeywordValue(line, "RECORD NAME IS");
    if (name && *name == name_) {
      state_ = State::kHeader;
      return Step::kGoOn;
    }
    if (first) return Step::kMissed;
    if (!name) state_ = State::kSeeking;
    return Step::kGoOn;
  }

  Step Element(std::string_view line) {
    if (HasKeyword(line, "  ADD")) {
      // A run needs the element after it for its length.
      DropOpenRun();
      return Step::kEnded;
    }
    if (HasKeyword(line, " 88 ")) {
      state_ = HasSeparatorPeriod(line) ? State::kElement : State::kSkipping;
      return Step::kGoOn;
    }
    if (IsBlankLine(line)) return Step::kGoOn;
    out_.push_back(Copied(line));
    elementRow_ = out_.size() - 1;
    elementPosition_.reset();
    state_ = State::kClauses;
    return HasSeparatorPeriod(line) ? CompleteElement() : Step::kGoOn;
  }

  Step Clause(std::string_view line) {
    if (HasKeyword(line, "USAGE IS BIT")) return BitElement(line);
    if (IsDictionaryClause(line)) {
      if (const std::optional<long> position = Position(line)) elementPosition_ = position;
      return Step::kGoOn;
    }
    if (HasKeyword(line, "ELEMENT NAME SYNONYM")) {
      state_ = State::kSynonym;
      return Synonym(line);
    }
    if (HasKeyword(line, "COMMENTS")) {
      // Without an apostrophe the text stands on the next line.
      if (!HasKeyword(line, "'")) state_ = State::kCommentText;
      return Step::kGoOn;
    }
    out_.push_back(Copied(line));
    return HasSeparatorPeriod(line) ? CompleteElement() : Step::kGoOn;
  }

  // The synonym clause runs to the element's period; the line that holds it
  // gives only its indentation and the period.
  Step Synonym(std::string_view line) {
    if (!HasSeparatorPeriod(line)) return Step::kGoOn;
    const std::string copied = Copied(line);
    out_.push_back(copied.substr(0, copied.find_first_not_of(' ')) + ".");
    return CompleteElement();
  }

  // The first bit element opens a run of three rows that its end turns into
  // the FILLER; the run's further bit elements leave no rows of their own.
  Step BitElement(std::string_view line) {
    if (!runRow_) {
      runRow_ = elementRow_;
      out_.resize(*runRow_ + 3);
      runStart_ = elementPosition_;
      state_ = State::kBitClauses;
    } else {
      out_.resize(*runRow_ + 3);
      state_ = State::kSkipping;
    }
    if (HasSeparatorPeriod(line)) state_ = State::kElement;
    return Step::kGoOn;
  }

  Step CompleteElement() {
    state_ = State::kElement;
    return runRow_ && !CloseRun() ? Step::kBitRunFailed : Step::kGoOn;
  }

  // The run's rows become "<level> FILLER", "PICTURE IS X(<length>)" and
  // ".", the length reaching up to the position of the element just ended.
  bool CloseRun() {
    const std::size_t row = *runRow_;
    runRow_.reset();
    if (!runStart_ || !elementPosition_ || *elementPosition_ - *runStart_ < 1) return false;
    // The level number: the first run of digits after the leading blanks,
    // and the blank after it.
    const std::string& first = out_[row];
    const std::size_t level = first.find_first_not_of(' ');
    std::size_t end = level;
    while (end < first.size() && first[end] >= '0' && first[end] <= '9') ++end;
    if (level == std::string::npos || end == level || end >= first.size() || first[end] != ' ') return false;
    const std::size_t prefix = end + 1;
    if (prefix + kFiller.size() >= static_cast<std::size_t>(cobparser::kLineBufferSize)) return false;
    const std::string indent(std::min(prefix + 1, kMaxPictureIndent), ' ');
    out_[row] = first.substr(0, prefix) + std::string(kFiller);
    out_[row + 1] = indent + "PICTURE IS X(" + std::to_string(*elementPosition_ - *runStart_) + ")";
    out_[row + 2] = indent + ".";
    return true;
  }

  void DropOpenRun() {
    if (runRow_) out_.resize(*runRow_);
    runRow_.reset();
  }

  std::string_view name_;
  std::vector<std::string>& out_;
  bool positioned_;  // the first line read must name the record
  State state_;
  std::size_t elementRow_ = 0;
  std::optional<long> elementPosition_;
  std::optional<std::size_t> runRow_;  // the open bit run's first row
  std::optional<long> runStart_;
};

// Reads one record, from the top or from its line number.
Step Scan(LineSource& report, const RecordPick& pick, bool positioned, std::vector<std::string>& out) {
  if (positioned) {
    for (int skip = 1; skip < pick.line; ++skip) {
      if (report.AtEnd()) return Step::kMissed;
      (void)report.ReadLine();
    }
  }
  RecordScanner scanner(pick.name, out, positioned);
  while (!report.AtEnd()) {
    if (const Step step = scanner.ReadLine(report.ReadLine()); step != Step::kGoOn) return step;
  }
  return scanner.Finish();
}

}  // namespace

Extraction ExtractRecords(const std::vector<RecordPick>& picks, const OpenReport& open,
                          const std::function<void(const std::string& name)>& onRecord) {
  Extraction extraction;
  std::vector<std::string>& lines = extraction.lines;
  bool positioning = true;
  for (const RecordPick& pick : picks) {
    const std::size_t start = lines.size();
    extraction.records.push_back(ExtractedRecord{pick.name, static_cast<int>(start) + 1});
    onRecord(pick.name);
    Step step = Step::kMissed;
    if (positioning && pick.line > 0) {
      try {
        step = Scan(*open(), pick, true, lines);
      } catch (const TextReadError&) {
        step = Step::kMissed;
      }
      // The report changed since it was loaded: every record from here on
      // is found by scanning, and this one starts again with no rows.
      if (step == Step::kMissed) {
        positioning = false;
        lines.resize(start);
      }
    }
    if (step == Step::kMissed) step = Scan(*open(), pick, false, lines);
    if (step == Step::kBitRunFailed) {
      Extraction failed;
      failed.failedRecord = pick.name;
      return failed;
    }
  }
  return extraction;
}

}  // namespace idms
