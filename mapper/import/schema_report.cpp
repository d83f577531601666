/*
 * Turns schema and subschema reports, read line by line, into lists of records and sets, and works
 * out which rows of a schema a subschema shows. Each parser is a small state machine: it skips to
 * the first ADD, demands the naming line directly after it, then looks for a record or set
 * statement on the line after each later ADD. ReadWithProgress feeds it until the report ends or a
 * line stops the reading, and Finish then judges whether the end came at an acceptable place.
 * Keyword values are views into the current line and hold only as long as it does.
 */
#include "mapper/import/schema_report.h"

#include <unordered_map>

#include "mapper/import/line_source.h"

namespace idms {
namespace {

constexpr std::string_view kAdd = "ADD";
constexpr std::string_view kRecordName = "RECORD NAME IS";
constexpr std::string_view kSetName = "SET NAME IS";
constexpr std::string_view kVersion = "VERSION IS";
// Reports count each line end as one byte (a CR before the LF is not read).
constexpr int kLineEndBytes = 1;

// The name after the keyword when a blank follows it, as the schema and
// subschema lines must have it; nullopt otherwise.
std::optional<std::string_view> NameBeforeBlank(std::string_view line, std::string_view keyword) {
  const std::optional<std::string_view> name = KeywordValue(line, keyword);
  // A value that runs to the end of the line has no blank behind it: "SCHEMA NAME IS ABC" alone
  // fails, while "SCHEMA NAME IS ABC VERSION IS 1" gives ABC.
  if (!name || name->empty() || name->data() + name->size() == line.data() + line.size()) return std::nullopt;
  return name;
}

// The line after the first ADD names the schema; records and sets follow,
// each statement after its own ADD.
class SchemaParser {
 public:
  // False when the report is refused at this line.
  bool ReadLine(std::string_view line) {
    // Counted before the line is looked at, so the first line is 1 and every line counts, skipped
    // ones too.
    ++lineNumber_;
    switch (state_) {
      case State::kFirstAdd:
        if (HasKeyword(line, kAdd)) state_ = State::kSchemaLine;
        return true;
      case State::kSchemaLine:
        return SchemaLine(line);
      case State::kBetween:
        if (HasKeyword(line, kAdd)) state_ = State::kStatement;
        return true;
      case State::kStatement:
        Statement(line);
        return true;
      case State::kSetOwner:
        return SetOwner(line);
      case State::kSetMembers:
        SetMembers(line);
        return true;
    }
    return true;
  }

  // False when the report ended before naming the schema, or inside a set
  // before its owner.
  bool Finish() const {
    // A report that ends among a set's members is accepted, even before the first one; that set's
    // row then has an empty member.
    return state_ != State::kFirstAdd && state_ != State::kSchemaLine && state_ != State::kSetOwner;
  }

  Schema& schema() { return schema_; }

 private:
  enum class State { kFirstAdd, kSchemaLine, kBetween, kStatement, kSetOwner, kSetMembers };

  bool SchemaLine(std::string_view line) {
    const std::optional<std::string_view> name = NameBeforeBlank(line, "SCHEMA NAME IS");
    const std::optional<std::string_view> version = KeywordValue(line, kVersion);
    if (!name || !version) return false;
    schema_.name = *name;
    schema_.version = *version;
    state_ = State::kBetween;
    return true;
  }

  void Statement(std::string_view line) {
    if (const auto record = KeywordValue(line, kRecordName)) {
      // The state stays at kStatement, so the next line is tried as a statement too; one with
      // neither keyword sends the parser back to wait for an ADD.
      schema_.records.push_back(Record{std::string(*record), lineNumber_});
    } else if (const auto set = KeywordValue(line, kSetName)) {
      schema_.sets.push_back(SetMember{std::string(*set), {}, {}, lineNumber_, false});
      state_ = State::kSetOwner;
    } else {
      state_ = State::kBetween;
    }
  }

  // The clauses before OWNER IS are passed over; a set that ends before it
  // has no owner and refuses the report.
  bool SetOwner(std::string_view line) {
    if (const auto owner = KeywordValue(line, "OWNER IS")) {
      schema_.sets.back().owner = *owner;
      members_ = 0;
      state_ = State::kSetMembers;
      return true;
    }
    return !HasKeyword(line, ".");
  }

  void SetMembers(std::string_view line) {
    if (const auto member = KeywordValue(line, "MEMBER IS")) {
      if (members_ > 0) {
        const SetMember& last = schema_.sets.back();
        // The new row is built in full before push_back can move the vector's storage; last may
        // dangle afterwards and must not be used again.
        schema_.sets.push_back(SetMember{last.set, last.owner, {}, 0, false});
      }
      schema_.sets.back().member = *member;
      schema_.sets.back().linked = false;
      ++members_;
    } else if (members_ > 0 && HasKeyword(line, "LINKED TO OWNER")) {
      // Applies to the latest member's row only; before the first MEMBER IS the clause sets
      // nothing.
      schema_.sets.back().linked = true;
    } else if (HasKeyword(line, ".")) {
      state_ = State::kBetween;
    }
  }

  State state_ = State::kFirstAdd;
  int lineNumber_ = 0;
  int members_ = 0;
  Schema schema_;
};

class SubschemaParser {
 public:
  SubschemaParser(std::string_view schemaName, std::string_view version) : schemaName_(schemaName), version_(version) {}

  // False when the reading stops at this line (outcome() tells why).
  bool ReadLine(std::string_view line) {
    switch (state_) {
      case State::kFirstAdd:
        if (HasKeyword(line, kAdd)) state_ = State::kSubschemaLine;
        return true;
      case State::kSubschemaLine:
        return SubschemaLine(line);
      case State::kBetween:
        if (HasKeyword(line, kAdd)) state_ = State::kStatement;
        return true;
      case State::kStatement:
        if (const auto record = KeywordValue(line, kRecordName))
          report_.subschema.records.emplace_back(*record);
        else if (const auto set = KeywordValue(line, kSetName))
          report_.subschema.sets.emplace_back(*set);
        else
          state_ = State::kBetween;
        return true;
    }
    return true;
  }

  SubschemaReport Finish() {
    // The naming line was never accepted, so there is no subschema to hand out.
    if (state_ == State::kFirstAdd || state_ == State::kSubschemaLine) Stop(SubschemaReport::kRefused);
    return std::move(report_);
  }

  SubschemaReport Stopped() { return std::move(report_); }

 private:
  enum class State { kFirstAdd, kSubschemaLine, kBetween, kStatement };

  bool SubschemaLine(std::string_view line) {
    const std::optional<std::string_view> name = NameBeforeBlank(line, "SUBSCHEMA NAME IS");
    const std::optional<std::string_view> schema = NameBeforeBlank(line, "OF SCHEMA NAME IS");
    if (!name || !schema) return Stop(SubschemaReport::kRefused);
    // The schema name is compared before the version is even looked for, so a report of another
    // schema gets that outcome whatever its version clause says.
    if (*schema != schemaName_) return Stop(SubschemaReport::kOtherSchema);
    // The version is searched only behind the schema name. The offset can be taken by subtracting
    // pointers because the name is a view into this same line.
    const std::string_view rest = line.substr(static_cast<std::size_t>(schema->data() + schema->size() - line.data()));
    const std::optional<std::string_view> version = KeywordValue(rest, kVersion);
    if (!version) return Stop(SubschemaReport::kRefused);
    if (*version != version_) return Stop(SubschemaReport::kOtherVersion);
    report_.subschema.name = *name;
    state_ = State::kBetween;
    return true;
  }

  // Always returns false, so a caller can record the outcome and end the reading in one return;
  // anything collected so far is dropped.
  bool Stop(SubschemaReport::Outcome outcome) {
    report_.outcome = outcome;
    report_.subschema = {};
    return false;
  }

  // Both views borrow the caller's text, which must outlive the parser.
  std::string_view schemaName_;
  std::string_view version_;
  State state_ = State::kFirstAdd;
  SubschemaReport report_;
};

}  // namespace

// Finds the keyword anywhere in the line and takes the text after one blank up to the next blank
// or the line's end: " RECORD NAME IS JOB ." gives JOB. A keyword with no blank after it, or with
// two, gives an empty value rather than nullopt, so callers can tell it from an absent keyword.
std::optional<std::string_view> KeywordValue(std::string_view line, std::string_view keyword) {
  const std::size_t at = line.find(keyword);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t from = at + keyword.size();
  if (from >= line.size() || line[from] != ' ') return line.substr(from, 0);
  ++from;
  const std::size_t end = line.find(' ', from);
  return line.substr(from, (end == std::string_view::npos ? line.size() : end) - from);
}

bool HasSeparatorPeriod(std::string_view line) {
  for (std::size_t at = line.find('.'); at != std::string_view::npos; at = line.find('.', at + 1)) {
    // The end of the line is tested first, which keeps the look at the next byte in range. In
    // "ZZ9.9" the period is followed by a 9 and does not count; in "ZZ9.9." the second one does.
    if (at + 1 == line.size() || line[at + 1] == ' ') return true;
  }
  return false;
}

SchemaReport ReadSchemaReport(LineSource& lines, const std::function<void(int)>& progress) {
  SchemaParser parser;
  SchemaReport report;
  const bool complete = ReadWithProgress(lines, kLineEndBytes, progress,
                                         [&parser](std::string_view line) { return parser.ReadLine(line); });
  report.refused = !complete || !parser.Finish();
  // A refused report leaves nothing half read behind.
  if (!report.refused) report.schema = std::move(parser.schema());
  return report;
}

SubschemaReport ReadSubschemaReport(LineSource& lines, std::string_view schemaName, std::string_view version,
                                    const std::function<void(int)>& progress) {
  SubschemaParser parser(schemaName, version);
  const bool complete = ReadWithProgress(lines, kLineEndBytes, progress,
                                         [&parser](std::string_view line) { return parser.ReadLine(line); });
  // A stopped parser is still in kSubschemaLine, so calling Finish here would overwrite
  // kOtherSchema or kOtherVersion with kRefused.
  return complete ? parser.Finish() : parser.Stopped();
}

Visibility SubschemaVisibility(const Schema& schema, const Subschema& subschema) {
  Visibility shown{std::vector<bool>(schema.records.size(), false), std::vector<bool>(schema.sets.size(), false)};
  std::unordered_map<std::string_view, std::size_t> firstRecord;
  // Walks backwards so that the lowest index is written last: with the same name at rows 0 and 2,
  // the map ends up holding 0. The keys are views into the schema's own strings.
  for (std::size_t i = schema.records.size(); i-- > 0;) firstRecord[schema.records[i].name] = i;
  std::unordered_map<std::string_view, std::vector<std::size_t>> setRows;
  // A set has one row per member, so all its rows are gathered and shown together, unlike a
  // record, where only the first of that name is.
  for (std::size_t i = 0; i < schema.sets.size(); ++i) setRows[schema.sets[i].set].push_back(i);
  for (const std::string& name : subschema.records) {
    // A name the schema lacks is passed over without an error.
    if (const auto found = firstRecord.find(name); found != firstRecord.end()) shown.records[found->second] = true;
  }
  for (const std::string& name : subschema.sets) {
    if (const auto found = setRows.find(name); found != setRows.end()) {
      for (std::size_t row : found->second) shown.sets[row] = true;
    }
  }
  return shown;
}

}  // namespace idms
