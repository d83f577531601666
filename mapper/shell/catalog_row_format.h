#pragma once
// The date and time texts of a listed row: the stored texts shown in the forms
// "mm/dd/yyyy" and "hh:mm:ss AM/PM", joined by one blank.
#include <string>

// "7/2/1998" -> "07/02/1998". A text that is no date is shown as it is.
std::string FormatStoredDate(const std::string& stored);
// "2:05:09 PM" or "14:05:09" -> "02:05:09 PM". A text that is no time is shown as it is.
std::string FormatStoredTime(const std::string& stored);
// The cell of a date and time pair.
std::string DateTimeCell(const std::string& date, const std::string& time);
