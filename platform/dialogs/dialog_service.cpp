/*
 * Decides which dialog service receives the program's questions and converts pipe-separated file
 * filters to the form Qt reads. Dialogs() looks at one global pointer on each call; a setter or a
 * scope object replaces it, and null selects a Qt service.
 */
#include "platform/dialogs/dialog_service.h"

#include <vector>

#include "platform/dialogs/qt_dialog_service.h"

namespace dlg {
namespace {

// Not owned: an installed service has to outlive the time it is installed.
DialogService* g_installed = nullptr;

DialogService& DefaultService() {
  // Built on the first call that finds nothing installed.
  static QtDialogService service;
  return service;
}

// Empty parts are kept, so "a||b" gives "a", "" and "b", and empty text gives one empty part.
// Pairs depend on this to stay aligned.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// "*.fd;*.cpy" -> "*.fd *.cpy"; "*.*" -> "*".
std::string QtPatterns(const std::string& patterns) {
  std::string out;
  for (const std::string& raw : Split(patterns, ';')) {
    std::string pattern = Trim(raw);
    if (pattern.empty()) continue;
    if (pattern == "*.*") pattern = "*";
    if (!out.empty()) out += ' ';
    out += pattern;
  }
  return out;
}

// The description without a trailing "(...)", which the dialogs would read as patterns.
std::string BareDescription(const std::string& description) {
  std::string d = Trim(description);
  if (!d.empty() && d.back() == ')') {
    // Searching from the end drops the last group alone: "Files (old) (*.fd)" becomes "Files
    // (old)".
    const auto open = d.rfind('(');
    if (open != std::string::npos) d = Trim(d.substr(0, open));
  }
  return d;
}

}  // namespace

DialogService& Dialogs() { return g_installed != nullptr ? *g_installed : DefaultService(); }

void SetDialogService(DialogService* service) { g_installed = service; }

// Nested scopes must end in reverse order, or an older pointer is put back too early.
ScopedDialogService::ScopedDialogService(DialogService& service) : previous_(g_installed) {
  g_installed = &service;
}

ScopedDialogService::~ScopedDialogService() { g_installed = previous_; }

std::string FileFilterFromPairs(const std::string& pairs) {
  const std::vector<std::string> parts = Split(pairs, '|');
  std::string out;
  // The bound leaves out a last description that has no pattern after it.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string patterns = QtPatterns(parts[i + 1]);
    if (patterns.empty()) continue;
    std::string description = BareDescription(parts[i]);
    if (!out.empty()) out += ";;";
    out += description.empty() ? patterns : description + " (" + patterns + ")";
  }
  return out;
}

}  // namespace dlg
