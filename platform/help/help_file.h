#pragma once
// The help file: a text file of numbered topics (see VODED.AVI for the format).
// Parsing and look-ups are plain C++; the viewer only shows what they find.
#include <optional>
#include <string>
#include <vector>

namespace help {

struct Topic {
  long context = 0;                   // the number windows ask for; 0 for the contents
  std::string title;
  std::vector<std::string> keywords;
  std::string text;                   // lines joined with '\n', no trailing blank lines
};

class HelpFile {
 public:
  // The text of a help file; nullopt with `error` set (line number and reason)
  // when it is not one.
  static std::optional<HelpFile> Parse(const std::string& text, std::string* error);
  // Reads and parses a file; `error` says why it could not.
  static std::optional<HelpFile> Load(const std::string& path, std::string* error);

  const std::vector<Topic>& topics() const { return topics_; }  // file order
  const Topic& contents() const { return topics_[contentsIndex_]; }
  const Topic* Find(long context) const;
  // Topics with a keyword or a title that begins with `key` (case-insensitive);
  // every topic for an empty key.
  std::vector<const Topic*> Search(const std::string& key) const;

 private:
  std::vector<Topic> topics_;
  std::size_t contentsIndex_ = 0;
};

// The first line every help file starts with.
inline constexpr const char* kHelpFileSignature = "QMR HELP 1";

}  // namespace help
