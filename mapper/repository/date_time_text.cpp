/*
 * Writes dates and times in the string table's patterns. Stored texts are matched against a
 * regular expression, range-checked and put into a tm, which then takes the same path through
 * FormatDateTime as the current time, so old and new stamps look alike. A text that fails the
 * match or the range check comes back unchanged.
 */
#include "mapper/repository/date_time_text.h"

#include <cctype>
#include <cstdio>
#include <regex>

#include "mapper/repository/sql_literals.h"
#include "mapper/resources/string_table.h"

namespace repo {
namespace {

enum : int { kDatePattern = 2001, kTimePattern = 2002 };

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

// Only the text is folded to upper case, so word must be given in capitals. A text that ends
// before the word does is no match.
bool StartsWithAt(const std::string& text, std::size_t pos, const char* word) {
  for (std::size_t i = 0; word[i]; ++i) {
    if (pos + i >= text.size() || std::toupper(static_cast<unsigned char>(text[pos + i])) != word[i]) return false;
  }
  return true;
}

}  // namespace

std::string FormatDateTime(const std::tm& when, const std::string& pattern) {
  // The whole pattern is searched beforehand, because the hour field normally stands before the
  // AM/PM that decides its form.
  const bool twelveHour = pattern.find("AM/PM") != std::string::npos || pattern.find("am/pm") != std::string::npos;
  std::string out;
  bool afterHour = false;  // "mm" right after an hour field means minutes
  for (std::size_t i = 0; i < pattern.size();) {
    if (StartsWithAt(pattern, i, "YYYY")) {
      out += std::to_string(when.tm_year + 1900);
      i += 4;
      afterHour = false;
    } else if (StartsWithAt(pattern, i, "MM")) {
      // In "hh:mm:ss" the hour sets afterHour, the colon leaves it set, and "mm" becomes minutes
      // and clears it. With no hour before it, as in "mm/dd/yyyy", "mm" is the month.
      out += TwoDigits(afterHour ? when.tm_min : when.tm_mon + 1);
      i += 2;
      afterHour = false;
    } else if (StartsWithAt(pattern, i, "DD")) {
      out += TwoDigits(when.tm_mday);
      i += 2;
    } else if (StartsWithAt(pattern, i, "HH")) {
      int hour = when.tm_hour;
      // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
      if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
      out += TwoDigits(hour);
      i += 2;
      afterHour = true;
    } else if (StartsWithAt(pattern, i, "SS")) {
      out += TwoDigits(when.tm_sec);
      i += 2;
    } else if (StartsWithAt(pattern, i, "AM/PM")) {
      out += when.tm_hour < 12 ? "AM" : "PM";
      i += 5;
    } else {
      out += pattern[i];
      ++i;
    }
  }
  return repo::TrimTrailingBlanks(out);
}

std::string DateText(const std::tm& when) { return FormatDateTime(when, res::LoadResString(kDatePattern)); }
std::string TimeText(const std::tm& when) { return FormatDateTime(when, res::LoadResString(kTimePattern)); }

namespace {
std::tm Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
}  // namespace

std::string NowDateText() { return DateText(Now()); }
std::string NowTimeText() { return TimeText(Now()); }

std::string FormatStoredDate(const std::string& stored) {
  static const std::regex date(R"(^\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})\s*$)");
  std::smatch m;
  if (!std::regex_match(stored, m, date)) return stored;
  std::tm when{};
  when.tm_mon = std::stoi(m[1].str()) - 1;
  when.tm_mday = std::stoi(m[2].str());
  when.tm_year = std::stoi(m[3].str()) - 1900;
  // The pattern admits one or two digits of any value, so 13/01/1998 gets this far and is returned
  // as stored.
  if (when.tm_mon < 0 || when.tm_mon > 11 || when.tm_mday < 1 || when.tm_mday > 31) return stored;
  return DateText(when);
}

std::string FormatStoredTime(const std::string& stored) {
  static const std::regex time(R"(^\s*([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\s*([AaPp][Mm])?\s*$)");
  std::smatch m;
  if (!std::regex_match(stored, m, time)) return stored;
  std::tm when{};
  when.tm_hour = std::stoi(m[1].str());
  when.tm_min = std::stoi(m[2].str());
  when.tm_sec = m[3].matched ? std::stoi(m[3].str()) : 0;
  if (m[4].matched) {
    if (when.tm_hour < 1 || when.tm_hour > 12) return stored;
    const bool pm = std::toupper(static_cast<unsigned char>(m[4].str()[0])) == 'P';
    // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12
    // and 2 PM gives 14.
    when.tm_hour = when.tm_hour % 12 + (pm ? 12 : 0);
  }
  // Without AM/PM the hour is read on the 24-hour clock, so 14:05 is accepted and 24:00 is kept as
  // text.
  if (when.tm_hour > 23 || when.tm_min > 59 || when.tm_sec > 59) return stored;
  return TimeText(when);
}

// Each part is converted on its own, so one unreadable half does not affect the other. Two empty
// texts give a single blank.
std::string ListDateTime(const std::string& storedDate, const std::string& storedTime) {
  return FormatStoredDate(storedDate) + " " + FormatStoredTime(storedTime);
}

}  // namespace repo
