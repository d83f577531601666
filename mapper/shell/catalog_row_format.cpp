/*
 * Turns stored date and time texts into one fixed display form. Each formatter trims the text, has
 * Numbers split it at its separator and checks the ranges; when a step fails it returns the stored
 * text unchanged, blanks included. DateTimeCell joins the two results.
 */
#include "mapper/shell/catalog_row_format.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Splits "a<sep>b<sep>c" into numbers; false when a part is not 1 to maxDigits digits.
bool Numbers(const std::string& text, char separator, std::size_t maxDigits,
             std::vector<int>* out) {
  out->clear();
  std::string part;
  // The loop runs one step past the last character, so the end of the text closes the last part
  // just as a separator does.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      // Empty parts fail, as in "7//1998", and the digit limit keeps std::stoi within the range of
      // int.
      if (part.empty() || part.size() > maxDigits) return false;
      out->push_back(std::stoi(part));
      part.clear();
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      part += text[i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string FormatStoredDate(const std::string& stored) {
  const std::string text = Trimmed(stored);
  std::vector<int> parts;
  if (!Numbers(text, '/', 4, &parts) || parts.size() != 3) return stored;
  const int month = parts[0], day = parts[1], year = parts[2];
  // Two-digit years are not expanded: "7/2/98" comes back as stored.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 100 || year > 9999) return stored;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", month, day, year);
  return buffer;
}

std::string FormatStoredTime(const std::string& stored) {
  std::string text = Trimmed(stored);
  std::string suffix;
  if (text.size() > 3) {
    std::string tail = text.substr(text.size() - 2);
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (tail == "AM" || tail == "PM") {
      suffix = tail;
      text = Trimmed(text.substr(0, text.size() - 2));
    }
  }
  std::vector<int> parts;
  if (!Numbers(text, ':', 2, &parts) || parts.size() < 2 || parts.size() > 3) return stored;
  int hour = parts[0];
  const int minute = parts[1], second = parts.size() == 3 ? parts[2] : 0;
  if (minute > 59 || second > 59) return stored;
  // Without a suffix the hour is read on the 24-hour clock: 14 becomes 2 PM, 12 stays 12 PM and 0
  // becomes 12 AM. With one, it must be 1 to 12.
  if (suffix.empty()) {
    if (hour > 23) return stored;
    suffix = hour < 12 ? "AM" : "PM";
    hour = hour % 12 == 0 ? 12 : hour % 12;
  } else if (hour < 1 || hour > 12) {
    return stored;
  }
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d %s", hour, minute, second, suffix.c_str());
  return buffer;
}

// Two empty texts give a single blank, not an empty cell.
std::string DateTimeCell(const std::string& date, const std::string& time) {
  return FormatStoredDate(date) + " " + FormatStoredTime(time);
}
