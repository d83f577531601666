#pragma once
// The date and time texts of the repository: "mm/dd/yyyy" and "hh:mm:ss AM/PM"
// (strings 2001 and 2002), for example 07/27/1998 and 02:05:09 PM.
#include <ctime>
#include <string>

namespace repo {

// A local date and time in a pattern of the string table's kind: yyyy, mm
// (month, or minutes after hh), dd, hh (12-hour when the pattern has AM/PM),
// ss, AM/PM; other characters stand as they are. Trailing blanks removed.
std::string FormatDateTime(const std::tm& when, const std::string& pattern);

// The stamps written into a row.
std::string DateText(const std::tm& when);
std::string TimeText(const std::tm& when);
std::string NowDateText();
std::string NowTimeText();

// A stored date or time text in the list's form: a text that reads as a date
// (m/d/yyyy) or a time (h:mm[:ss] with or without AM/PM) is written in the
// pattern again; any other text is kept as it is.
std::string FormatStoredDate(const std::string& stored);
std::string FormatStoredTime(const std::string& stored);

// What the lists show for a date and time pair: the date, one blank, the time.
std::string ListDateTime(const std::string& storedDate, const std::string& storedTime);

}  // namespace repo
