// libQMRCOBP.so as the program uses it: loaded from a folder, each function
// bound at its first call, and a clear message when that cannot be done.
#include "platform/cobparser/cobparser_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace cobparser {
namespace {

// Each test gets its own temporary folder and its own ParserLibrary. QMR_PROGRAM_DIR must name the
// folder holding libQMRCOBP.so when the tests run.
class LibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "cobparser_lib_XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be writable and is copied to
    // dir_ only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_EQ(lib_.Fp_Init(), kStatusOk);
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Fetches the error text the way a caller must: ask for the length, then pass a buffer. The
  // extra '#' at the end shows that no NUL is added, so the length is the only way to know where
  // the text stops.
  std::string errorText() {
    int16_t n = lib_.Fp_GetErrMsgStrLen();
    std::string buffer(n + 1, '#');
    EXPECT_EQ(lib_.Fp_GetErrMsgStr(buffer.data()), 0);
    EXPECT_EQ(buffer[n], '#');  // nothing written beyond the text's length
    return buffer.substr(0, n);
  }

  std::string dir_;
  ParserLibrary lib_{std::getenv("QMR_PROGRAM_DIR")};
};

TEST_F(LibraryTest, ParseFetchConvertAndStoreBack) {
  EXPECT_GT(lib_.Fp_Version(), 0.0);
  // Seven blanks put the level numbers in column 8, where fixed-format code begins.
  std::string path = write("rec.fd",
                           "       01  REC.\n"
                           "           05  KEY-X     PIC X(8).\n"
                           "           05  AMOUNT    PIC S9(7)V99 COMP-3.\n"
                           "               88  ZERO-AMOUNT VALUE 0.\n");
  int32_t count = -1;
  ASSERT_EQ(lib_.Fp_StartP(path.data(), &count), kStatusOk);
  // The level-88 condition name counts as an item too: REC, KEY-X, AMOUNT and ZERO-AMOUNT.
  ASSERT_EQ(count, 4);

  FieldRec rec;
  ASSERT_EQ(lib_.Fp_GetFld(&rec, 3, 1), kStatusOk);
  EXPECT_STREQ(rec.Name, "AMOUNT");
  // KEY-X fills bytes 0 to 7, so AMOUNT starts at 8. Its 9 packed digits and the sign take 10 half
  // bytes, which makes 5 bytes.
  EXPECT_EQ(rec.Offset, 8);
  EXPECT_EQ(rec.Length, 5);
  FieldRec converted = rec;
  ASSERT_EQ(lib_.Fp_CvrtFld(&converted, 1), kStatusOk);
  // Conversion must leave a fetched record unchanged, compared over its whole size and not field
  // by field.
  EXPECT_EQ(std::memcmp(&converted, &rec, sizeof rec), 0);

  // A stored record comes back byte for byte, spare bytes included.
  std::memset(&rec, 0x5A, sizeof rec);
  rec.Name[33] = '\0';
  ASSERT_EQ(lib_.Fp_RetFld(&rec, 3, 1), kStatusOk);
  FieldRec again;
  ASSERT_EQ(lib_.Fp_GetFld(&again, 3, 1), kStatusOk);
  EXPECT_EQ(std::memcmp(&again, &rec, sizeof rec), 0);
  // Storing item 3 must not disturb its neighbour.
  ASSERT_EQ(lib_.Fp_GetFld(&again, 2, 1), kStatusOk);
  EXPECT_STREQ(again.Name, "KEY-X");

  EXPECT_EQ(lib_.Fp_EndPAll(), kStatusOk);
  // After the parse is ended even a valid item number fails, and with the status for a missing
  // parse, not for a bad argument.
  EXPECT_EQ(lib_.Fp_GetFld(&again, 1, 1), kStatusNoParse);
  EXPECT_EQ(lib_.Fp_Exit(), kStatusOk);
}

TEST_F(LibraryTest, FailuresLeaveTheirTextWithTheLine) {
  EXPECT_EQ(lib_.Fp_GetErrMsgStrLen(), 0);
  std::string path = write("bad.fd", "01 R.\n  05 A PIC X.\n  05 B PIC Q(3).\n");
  int32_t count = -1;
  EXPECT_EQ(lib_.Fp_StartP(path.data(), &count), kStatusSyntaxError);
  // count started at -1, so the 0 shows that a failed parse overwrites the caller's value.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(errorText(), "line 3: invalid PICTURE string 'Q(3)'");
  EXPECT_EQ(lib_.LastErrorText(), "line 3: invalid PICTURE string 'Q(3)'");

  std::string missing = dir_ + "/missing.fd";
  EXPECT_EQ(lib_.Fp_StartP(missing.data(), &count), kStatusFileError);
  EXPECT_EQ(errorText(), "cannot read " + missing + ": No such file or directory");
  // The folder exists, so this failure comes from the file type check and not from a failed
  // lookup.
  EXPECT_EQ(lib_.Fp_StartP(dir_.data(), &count), kStatusFileError);
  EXPECT_EQ(errorText(), "cannot read " + dir_ + ": not a regular file");

  EXPECT_EQ(lib_.Fp_Init(), kStatusOk);
  EXPECT_EQ(lib_.Fp_GetErrMsgStrLen(), 0);
  EXPECT_EQ(lib_.LastErrorText(), "");
}

TEST_F(LibraryTest, ItemAndParseNumbersAreChecked) {
  FieldRec rec;
  // Without a parse the status is kStatusNoParse, although item 1 and parse 1 are otherwise
  // acceptable numbers.
  EXPECT_EQ(lib_.Fp_GetFld(&rec, 1, 1), kStatusNoParse);
  EXPECT_EQ(errorText(), "no copybook has been parsed");
  std::string path = write("two.fd", "01 R.\n 05 A PIC X.\n");
  int32_t count = 0;
  ASSERT_EQ(lib_.Fp_StartP(path.data(), &count), kStatusOk);
  // 0 and 3 are the nearest numbers outside the valid range of 1 to 2.
  EXPECT_EQ(lib_.Fp_GetFld(&rec, 0, 1), kStatusBadArgument);
  EXPECT_EQ(lib_.Fp_GetFld(&rec, 3, 1), kStatusBadArgument);
  EXPECT_EQ(errorText(), "item 3 is not between 1 and 2");
  EXPECT_EQ(lib_.Fp_RetFld(&rec, -1, 1), kStatusBadArgument);
  EXPECT_EQ(lib_.Fp_GetFld(&rec, 1, 2), kStatusBadArgument);
  EXPECT_EQ(lib_.Fp_GetFld(nullptr, 1, 1), kStatusBadArgument);
  EXPECT_EQ(lib_.Fp_GetFld(&rec, 2, 1), kStatusOk);
  // The successful fetch just before has cleared the text left by the failed calls.
  EXPECT_EQ(lib_.Fp_GetErrMsgStrLen(), 0);

  // A new start replaces the parse; Fp_Init drops it.
  std::string other = write("one.fd", "01 S PIC X.\n");
  ASSERT_EQ(lib_.Fp_StartP(other.data(), &count), kStatusOk);
  EXPECT_EQ(count, 1);
  // Item 2 existed in the first parse, so this fails only if the new one-item parse has fully
  // replaced it.
  EXPECT_EQ(lib_.Fp_GetFld(&rec, 2, 1), kStatusBadArgument);
  EXPECT_EQ(lib_.Fp_Init(), kStatusOk);
  EXPECT_EQ(lib_.Fp_GetFld(&rec, 1, 1), kStatusNoParse);
}

TEST_F(LibraryTest, LineReaderThroughTheLibrary) {
  std::string path = write("lines.txt", "first\r\nsecond");
  int16_t h = lib_.hcOpenFile(path.data());
  ASSERT_GT(h, 0);
  char buffer[kLineBufferSize];
  EXPECT_EQ(lib_.hcFileEof(h), 0);
  lib_.hcLineInput(buffer, h);
  EXPECT_STREQ(buffer, "first");
  // The last line has no newline and must still be delivered before the end is reported.
  lib_.hcLineInput(buffer, h);
  EXPECT_STREQ(buffer, "second");
  EXPECT_NE(lib_.hcFileEof(h), 0);
  EXPECT_EQ(lib_.hcCloseFile(h), 0);
  EXPECT_EQ(lib_.hcOpenFile(dir_.data()), -1);
}

TEST(LibraryLoading, AMissingLibraryIsNamedWithTheSystemsReason) {
  // Construction does not load anything, so a wrong folder shows up only at the first call, inside
  // the try block.
  ParserLibrary lib("/nonexistent-folder");
  try {
    lib.Fp_Version();
    FAIL() << "loaded a library that is not there";
  } catch (const LoadError& e) {
    std::string text = e.what();
    // rfind with position 0 matches only at the start, so this checks the prefix; the rest of the
    // message is the system's own wording and is searched for fragments.
    EXPECT_EQ(text.rfind("The library libQMRCOBP.so cannot be loaded: ", 0), 0u) << text;
    EXPECT_NE(text.find("/nonexistent-folder/libQMRCOBP.so"), std::string::npos) << text;
    EXPECT_NE(text.find("No such file"), std::string::npos) << text;
  }
}

TEST(LibraryLoading, AMissingFunctionIsNamedWhenFirstCalled) {
  // The stub library has Fp_Version but lacks Fp_Init. A missing function therefore fails on its
  // own call and leaves the others usable.
  ParserLibrary lib(COBPARSER_STUB_DIR);
  EXPECT_EQ(lib.Fp_Version(), 0.5);  // the functions it has work
  try {
    lib.Fp_Init();
    FAIL() << "bound a function that is not there";
  } catch (const LoadError& e) {
    std::string text = e.what();
    EXPECT_EQ(text.rfind("The function Fp_Init cannot be found in the library libQMRCOBP.so: ", 0), 0u) << text;
    EXPECT_NE(text.find("undefined symbol: Fp_Init"), std::string::npos) << text;
  }
}

// program() hands out a shared instance, so changing the folder affects later callers in the same
// process. The steps build on each other: default path, switch, repeated switch, switch back.
TEST(LibraryLoading, TheProgramsLibraryCanComeFromAnotherFolder) {
  EXPECT_EQ(ParserLibrary::program().path(), programFolder() + "/libQMRCOBP.so");
  ParserLibrary::SetProgramFolder(std::getenv("QMR_PROGRAM_DIR"));
  ParserLibrary* first = &ParserLibrary::program();
  EXPECT_EQ(first->path(), std::string(std::getenv("QMR_PROGRAM_DIR")) + "/libQMRCOBP.so");
  EXPECT_GT(first->Fp_Version(), 0.0);
  // The same folder again keeps the library and its bindings.
  ParserLibrary::SetProgramFolder(std::getenv("QMR_PROGRAM_DIR"));
  // Comparing addresses shows that the repeated switch did not build a new instance, which would
  // have left earlier pointers dangling.
  EXPECT_EQ(&ParserLibrary::program(), first);
  ParserLibrary::SetProgramFolder("");
  EXPECT_EQ(ParserLibrary::program().path(), programFolder() + "/libQMRCOBP.so");
}

}  // namespace
}  // namespace cobparser
