// The text-file functions over the parser library: lines as the library cuts
// them, and every failure an error for the reader instead of an empty line.
#include "mapper/import/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "mapper/import/import_test_files.h"

namespace {

using Lines = std::vector<std::string>;

Lines ReadAll(const std::string& path) {
  const int16_t handle = glbl_OpenTextFile(path);
  TextFileCloser closer(handle);
  Lines lines;
  while (glbl_TextFileEof(handle) == 0) lines.push_back(glbl_ReadTextLine(handle));
  return lines;
}

TEST(TextFile, LinesAsTheLibraryCutsThem) {
  importtest::TempFiles files;
  const std::string line99(99, 'a');
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"\n\nlast", {"", "", "last"}},
      {line99 + "\n", {line99}},
      // A NUL ends the line's text; the next line is read as usual.
      {std::string("  05 A\0 PIC X.\nnext", 20), {"  05 A", "next"}},
      // Latin-1 bytes stay single bytes.
      {"caf\xE9\n", {"caf\xE9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(ReadAll(files.Write("lines.txt", c.bytes)), c.lines);
  }
}

TEST(TextFile, ALineOfAHundredCharactersIsAReadError) {
  importtest::TempFiles files;
  const std::string path = files.Write("long.txt", "short\n" + std::string(100, 'x') + "\nafter\n");
  const int16_t handle = glbl_OpenTextFile(path);
  TextFileCloser closer(handle);
  EXPECT_EQ(glbl_ReadTextLine(handle), "short");
  EXPECT_THROW(glbl_ReadTextLine(handle), TextReadError);
}

TEST(TextFile, WhatCannotBeOpenedOrReadIsAReadError) {
  importtest::TempFiles files;
  const std::string fifo = files.Path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {files.Path("missing.txt"), files.Path(""), fifo}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(glbl_OpenTextFile(path), TextReadError);
  }
  // A handle the library never gave: no line, and the end is reported.
  EXPECT_THROW(glbl_ReadTextLine(999), TextReadError);
  EXPECT_NE(glbl_TextFileEof(999), 0);
}

TEST(TextFile, ALibraryThatCannotBeLoadedIsNamed) {
  cobparser::ParserLibrary::SetProgramFolder("/nonexistent-folder");
  try {
    glbl_OpenTextFile("/etc/hostname");
    ADD_FAILURE() << "no LoadError";
  } catch (const cobparser::LoadError& error) {
    EXPECT_NE(std::string(error.what()).find("libQMRCOBP.so cannot be loaded"), std::string::npos) << error.what();
  }
  importtest::UseProgramLibrary();
}

TEST(TextFile, Latin1BecomesTheProgramsText) {
  EXPECT_EQ(Latin1ToUtf8("SEG\xC4" "1\xFF"), "SEG\xC3\x84" "1\xC3\xBF");
  EXPECT_EQ(Latin1ToUtf8("PLAIN"), "PLAIN");
  // And back, byte for byte; what Latin-1 cannot hold becomes "?".
  EXPECT_EQ(Utf8ToLatin1("SEG\xC3\x84" "1\xC3\xBF"), "SEG\xC4" "1\xFF");
  EXPECT_EQ(Utf8ToLatin1("A\xE2\x82\xAC" "B\xC5\x81" "C\xF0\x9F\x98\x80" "D\xC3"), "A?B?C?D?");
}

}  // namespace
