/*
 * Turns the text of a help file into topics and answers look-ups on them. Parse() walks the lines
 * once: a heading closes the topic before it and starts a new one, a keywords line may follow, and
 * other lines gather in a buffer that becomes the topic's text. The first error ends the parse
 * with a line number and a reason, so a HelpFile that Parse() returns has one contents topic and
 * distinct context numbers. Find() and Search() return pointers into the file's own topics, valid
 * only while it keeps them.
 */
#include "platform/help/help_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace help {
namespace {

constexpr std::string_view kTopicMark = "=== ";
constexpr std::string_view kKeywordsMark = "Keywords:";
constexpr std::string_view kContents = "contents";

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

std::string Lower(std::string s) {
  // std::tolower() needs a value in the range of unsigned char, hence the parameter type; a plain
  // char may be negative.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The caller passes the prefix already in lower case. A text shorter than the prefix cannot match,
// and an empty prefix matches any text.
bool StartsWithNoCase(const std::string& text, const std::string& lowerPrefix) {
  return Lower(text.substr(0, lowerPrefix.size())) == lowerPrefix;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline() leaves the '\r' of a CRLF line end in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string At(std::size_t lineIndex, const std::string& what) {
  return "line " + std::to_string(lineIndex + 1) + ": " + what;
}

// Moves the buffered lines into the topic, dropping blank lines at both ends but keeping inner
// ones and indentation. The buffer ends up empty, ready for the next topic.
void FinishText(Topic& topic, std::vector<std::string>& body) {
  while (!body.empty() && Trim(body.back()).empty()) body.pop_back();
  std::size_t first = 0;
  while (first < body.size() && Trim(body[first]).empty()) ++first;
  for (std::size_t i = first; i < body.size(); ++i) {
    if (i > first) topic.text += '\n';
    topic.text += body[i];
  }
  body.clear();
}

}  // namespace

std::optional<HelpFile> HelpFile::Parse(const std::string& text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<HelpFile> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  const std::vector<std::string> lines = Lines(text);
  if (lines.empty() || Trim(lines[0]) != kHelpFileSignature) {
    return fail(At(0, std::string("not a help file (it must start with \"") + kHelpFileSignature +
                          "\")"));
  }
  HelpFile file;
  std::set<long> seen;
  bool haveContents = false;
  std::vector<std::string> body;
  bool keywordsAllowed = false;  // only on the line right after a topic heading
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Notes are skipped before the other checks, so one may stand between a heading and its
    // keywords line.
    if (line.rfind('#', 0) == 0) continue;
    if (line.rfind(kTopicMark, 0) == 0) {
      if (!file.topics_.empty()) FinishText(file.topics_.back(), body);
      const std::string heading = line.substr(kTopicMark.size());
      // Only the first colon splits the heading, so a title may hold colons itself.
      const auto colon = heading.find(':');
      if (colon == std::string::npos) return fail(At(i, "a topic heading needs \"number: title\""));
      const std::string id = Trim(std::string_view(heading).substr(0, colon));
      Topic topic;
      topic.title = Trim(std::string_view(heading).substr(colon + 1));
      if (topic.title.empty()) return fail(At(i, "the topic has no title"));
      if (id == kContents) {
        if (haveContents) return fail(At(i, "a second contents topic"));
        haveContents = true;
        // Taken before push_back(), so it is the place the topic is about to get.
        file.contentsIndex_ = file.topics_.size();
      } else {
        // from_chars() stops at the first character that does not fit: for "12x" it stores 12 but
        // end points at the x, so the id is refused. Zero is refused too, as it marks the
        // contents.
        const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), topic.context);
        if (ec != std::errc() || end != id.data() + id.size() || topic.context <= 0) {
          return fail(At(i, "\"" + id + "\" is not a context number"));
        }
        if (!seen.insert(topic.context).second) {
          return fail(At(i, "context " + id + " has a topic already"));
        }
      }
      file.topics_.push_back(std::move(topic));
      keywordsAllowed = true;
      continue;
    }
    if (file.topics_.empty()) {
      if (Trim(line).empty()) continue;
      return fail(At(i, "text before the first topic"));
    }
    if (keywordsAllowed && line.rfind(kKeywordsMark, 0) == 0) {
      std::istringstream list(line.substr(kKeywordsMark.size()));
      for (std::string keyword; std::getline(list, keyword, ';');) {
        keyword = Trim(keyword);
        if (!keyword.empty()) file.topics_.back().keywords.push_back(keyword);
      }
      keywordsAllowed = false;
      continue;
    }
    keywordsAllowed = false;
    body.push_back(line);
  }
  if (!file.topics_.empty()) FinishText(file.topics_.back(), body);
  if (!haveContents) return fail(At(lines.size() - 1, "the file has no contents topic"));
  return file;
}

std::optional<HelpFile> HelpFile::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = "the file cannot be read";
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return Parse(content.str(), error);
}

const Topic* HelpFile::Find(long context) const {
  // The contents topic keeps context 0, so without this check Find(0) would return it.
  if (context <= 0) return nullptr;
  for (const Topic& topic : topics_) {
    if (topic.context == context) return &topic;
  }
  return nullptr;
}

std::vector<const Topic*> HelpFile::Search(const std::string& key) const {
  const std::string wanted = Lower(Trim(key));
  std::vector<const Topic*> found;
  for (const Topic& topic : topics_) {
    bool match = StartsWithNoCase(topic.title, wanted);
    for (const std::string& keyword : topic.keywords) match = match || StartsWithNoCase(keyword, wanted);
    if (match) found.push_back(&topic);
  }
  return found;
}

}  // namespace help
