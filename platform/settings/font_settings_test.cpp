/*
 * Tests the font reader against store files written by hand in a temporary folder, and the two
 * value parsers against tables of texts. The fixture redirects QSettings before each test, so the
 * developer's own settings are neither read nor changed. Each store test writes its file first and
 * then calls ReadFontSettings, which opens the store anew.
 */
#include "platform/settings/font_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace settings {
namespace {

// Points the per-user store at a fresh temporary folder for each test.
class FontSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // setPath affects only QSettings objects made afterwards; ReadFontSettings makes its own on
    // each call, so it picks up the new folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
  }
  // Writes the store file by hand, as another program or an editor might.
  void WriteStore(const QByteArray& content) {
    // The reader passes kApplication as the organization and no application name, so the native
    // file on Linux lies directly in the folder as DARIR32.conf.
    QFile file(dir_.filePath(QString(kApplication) + ".conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the function returns, so the content is written out before the
    // reader opens it.
    file.write(content);
  }
  QTemporaryDir dir_;
};

TEST_F(FontSettingsTest, NothingStoredMeansNoUserFont) {
  const FontSettings font = ReadFontSettings();
  EXPECT_EQ(font.name, "");
  EXPECT_FALSE(font.size || font.bold || font.italic);
}

TEST_F(FontSettingsTest, ReadsAStoredFont) {
  // Uses a word for one flag and a number for the other, so both forms pass through the store.
  WriteStore("[Font]\nName=DejaVu Sans\nSize=8.25\nBold=True\nItalic=0\n");
  const FontSettings font = ReadFontSettings();
  EXPECT_EQ(font.name, "DejaVu Sans");
  EXPECT_EQ(font.size, 8.25);
  EXPECT_EQ(font.bold, true);
  EXPECT_EQ(font.italic, false);
}

TEST_F(FontSettingsTest, KeysOutsideTheFontSectionAreNotRead) {
  WriteStore("[General]\nName=Wrong\n[Other]\nName=Wrong too\n");
  EXPECT_EQ(ReadFontSettings().name, "");
}

TEST_F(FontSettingsTest, MalformedValuesAreDroppedOneByOne) {
  // Size and Bold are present but unreadable, while Italic is absent; all three must come back
  // empty and the name must stay.
  WriteStore("[Font]\nName=Serif\nSize=big\nBold=perhaps\n");
  const FontSettings font = ReadFontSettings();
  EXPECT_EQ(font.name, "Serif");
  EXPECT_FALSE(font.size);
  EXPECT_FALSE(font.bold);
  EXPECT_FALSE(font.italic);  // missing
}

TEST_F(FontSettingsTest, AGarbledStoreNeverFails) {
  // The explicit length is needed because the data starts with a NUL, where a C string would end.
  WriteStore(QByteArray("\x00\xff[Font\n=\n[[\nName\n\x01\x02", 16));
  const FontSettings font = ReadFontSettings();
  EXPECT_FALSE(font.size || font.bold || font.italic);
}

TEST(ParseFontSize, AcceptsPositiveNumbersOnly) {
  // "8,25" fails because a comma is no decimal point in the C locale, "1e9" parses but exceeds the
  // 1638 limit, and "12pt" has trailing text.
  const struct {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"8", 8.0},        {"8.25", 8.25},         {" 12 ", 12.0},   {"0", std::nullopt},
      {"-3", std::nullopt}, {"8,25", std::nullopt}, {"", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt}, {"1e9", std::nullopt}, {"12pt", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFontSize(c.text), c.expected) << c.text;
}

TEST(ParseFlag, AcceptsWordsAndWholeNumbers) {
  // The words match in any case and blanks are trimmed, but "yes" is not a known word and "1.5" is
  // not a whole number.
  const struct {
    const char* text;
    std::optional<bool> expected;
  } cases[] = {
      {"True", true}, {"FALSE", false}, {"true", true}, {"-1", true},  {"1", true},
      {"0", false},   {" 0 ", false},   {"", std::nullopt}, {"yes", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFlag(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace settings
