/*
 * Checks the help file parser on small texts held in the code, then the shipped help file on disk.
 * Two parser tests share one sample that mixes CRLF line ends, a note, stray separators and a
 * topic without text; a table of broken texts covers the refusals. The last test needs the
 * environment variable QMR_PROGRAM_DIR, which names the folder that holds the help file.
 */
#include "platform/help/help_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace help {
namespace {

// The second "Keywords:" line under 1018 comes after a line of text, so it counts as text, and the
// empty parts of "repository;;" give no keywords.
const char* const kSmall =
    "QMR HELP 1\r\n"
    "# a note\r\n"
    "=== contents: Overview\r\n"
    "Keywords: start; Overview\r\n"
    "\r\n"
    "First line.\r\n"
    "  Indented line.\r\n"
    "\r\n"
    "=== 1018: The Data Catalogs window\r\n"
    "Keywords: Data Catalog ; repository;;\r\n"
    "Lists catalogs.\r\n"
    "Keywords: this line is text\r\n"
    "=== 1019: Owners\r\n";

TEST(HelpFile, ParsesTopicsKeywordsAndText) {
  std::string error;
  const auto file = HelpFile::Parse(kSmall, &error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->topics().size(), 3u);
  EXPECT_EQ(file->contents().title, "Overview");
  // The blank lines around the text are gone, while the indent of the second line stays.
  EXPECT_EQ(file->contents().text, "First line.\n  Indented line.");
  const Topic* catalogs = file->Find(1018);
  ASSERT_NE(catalogs, nullptr);
  EXPECT_EQ(catalogs->title, "The Data Catalogs window");
  EXPECT_EQ(catalogs->keywords, (std::vector<std::string>{"Data Catalog", "repository"}));
  EXPECT_EQ(catalogs->text, "Lists catalogs.\nKeywords: this line is text");
  EXPECT_EQ(file->Find(1019)->text, "");
  EXPECT_EQ(file->Find(1017), nullptr);
  EXPECT_EQ(file->Find(0), nullptr);  // the contents are not a context
}

TEST(HelpFile, SearchMatchesTheStartOfKeywordsAndTitles) {
  // A null error pointer is allowed; Parse() then drops the reason.
  const auto file = HelpFile::Parse(kSmall, nullptr);
  ASSERT_TRUE(file);
  auto titles = [&](const std::string& key) {
    std::vector<std::string> out;
    for (const Topic* t : file->Search(key)) out.push_back(t->title);
    return out;
  };
  EXPECT_EQ(titles("data"), (std::vector<std::string>{"The Data Catalogs window"}));
  // The key is trimmed and lowered to "repos", which begins the keyword "repository".
  EXPECT_EQ(titles("  REPOS "), (std::vector<std::string>{"The Data Catalogs window"}));
  EXPECT_EQ(titles("own"), (std::vector<std::string>{"Owners"}));
  // "atalog" occurs inside "Catalogs" but begins no keyword or title.
  EXPECT_EQ(titles("atalog"), (std::vector<std::string>{}));
  EXPECT_EQ(titles("").size(), 3u);
}

TEST(HelpFile, RefusesMalformedFilesSayingWhere) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "line 1: not a help file"},
      {"HELP\n=== contents: A\n", "line 1: not a help file"},
      {"QMR HELP 1\n=== contents: A\n=== 12 B\n", "line 3: a topic heading needs"},
      {"QMR HELP 1\n=== contents: A\n=== 12x: B\n", "line 3: \"12x\" is not a context number"},
      {"QMR HELP 1\n=== contents: A\n=== -4: B\n", "line 3: \"-4\" is not a context number"},
      {"QMR HELP 1\n=== contents: A\n=== 5: B\n=== 5: C\n", "line 4: context 5 has a topic"},
      {"QMR HELP 1\n=== contents: A\n=== contents: B\n", "line 3: a second contents topic"},
      {"QMR HELP 1\n=== 5: B\n", "the file has no contents topic"},
      {"QMR HELP 1\nstray\n=== contents: A\n", "line 2: text before the first topic"},
      {"QMR HELP 1\n=== contents:   \n", "line 2: the topic has no title"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(HelpFile::Parse(c.text, &error)) << c.text;
    // The expected text is only a part of the message, so the wording around it may change.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(HelpFile, LoadReportsAMissingFile) {
  std::string error;
  EXPECT_FALSE(HelpFile::Load("/nonexistent/VODED.AVI", &error));
  EXPECT_EQ(error, "the file cannot be read");
}

TEST(ShippedHelpFile, HasATopicForEveryWindowContext) {
  const std::string path = std::string(std::getenv("QMR_PROGRAM_DIR")) + "/VODED.AVI";
  std::string error;
  const auto file = HelpFile::Load(path, &error);
  ASSERT_TRUE(file) << path << ": " << error;
  EXPECT_FALSE(file->contents().text.empty());
  // The numbers the windows and editors ask for, including the editors' variants.
  for (long context : {1017, 1018, 1019, 1021, 1022, 1028, 1029, 1030, 1032, 1033, 1034, 1035,
                       1036, 1037, 1038, 1039, 1041, 1042, 1044, 1045, 1046, 1047, 1048, 1049,
                       1051, 1060, 1061, 1062, 1063, 1064, 1065, 1070, 1071, 1072}) {
    const Topic* topic = file->Find(context);
    ASSERT_NE(topic, nullptr) << context;
    // Beyond existing, a window's topic must have something to read and at least one keyword to be
    // searched by.
    EXPECT_FALSE(topic->text.empty()) << context;
    EXPECT_FALSE(topic->keywords.empty()) << context;
  }
}

}  // namespace
}  // namespace help
