// Reading text files by lines through handles, as the program's readers do.
#include "platform/cobparser/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cobparser/field_rec.h"

namespace cobparser {
namespace {

// Works on LineReaderTable directly, without the shared library. Each test has an empty table, so
// handles start at 1.
class LineReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "cobparser_lines_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string write(const std::string& name, const std::string& bytes) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Every line of the file, read while hcFileEof says there is one.
  std::vector<std::string> readAll(const std::string& path) {
    int16_t h = table_.open(path.c_str());
    EXPECT_GT(h, 0);
    std::vector<std::string> lines;
    char buffer[kLineBufferSize];
    // Asking for the end before each read is the calling pattern under test: every read inside the
    // loop must succeed, and an empty file must never enter it.
    while (!table_.atEnd(h)) {
      EXPECT_EQ(table_.readLine(buffer, h), 0);
      lines.emplace_back(buffer);
    }
    EXPECT_EQ(table_.close(h), 0);
    return lines;
  }

  std::string dir_;
  LineReaderTable table_;
};

using Lines = std::vector<std::string>;

TEST_F(LineReaderTest, LinesAndLineEnds) {
  // The pairs mark the boundary cases: no bytes give no lines, a lone newline gives one empty
  // line, and a final newline adds nothing.
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"tab\there\n\xe9t\xe9\n", {"tab\there", "\xe9t\xe9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // Every case rewrites the same file, which works because readAll closes its handle before
    // returning.
    EXPECT_EQ(readAll(write("f.txt", c.bytes)), c.lines);
  }
}

TEST_F(LineReaderTest, ALineOf100CharactersOrMoreFails) {
  // 99 characters and the NUL fill the 100-byte buffer exactly; one character more leaves no room
  // for the NUL.
  std::string fits(99, 'a');
  std::string tooLong(100, 'b');
  std::string path = write("long.txt", fits + "\n" + tooLong + "xyz\nafter\n");
  int16_t h = table_.open(path.c_str());
  // One byte longer than the reader may use, with a marker in it to reveal a write past the end.
  char buffer[kLineBufferSize + 1];
  buffer[kLineBufferSize] = '#';

  EXPECT_EQ(table_.readLine(buffer, h), 0);
  EXPECT_EQ(std::string(buffer), fits);

  EXPECT_NE(table_.readLine(buffer, h), 0);
  // Needs the explicit length, because the full buffer has no NUL to stop at.
  EXPECT_EQ(std::string(buffer, kLineBufferSize), tooLong);  // full, and no NUL in it
  EXPECT_EQ(buffer[kLineBufferSize], '#');                   // nothing written beyond it

  EXPECT_EQ(table_.readLine(buffer, h), 0);  // the long line is passed over
  EXPECT_STREQ(buffer, "after");
  EXPECT_NE(table_.atEnd(h), 0);
  EXPECT_NE(table_.readLine(buffer, h), 0);
  // The failed read still clears the buffer, so "after" does not linger from the previous call.
  EXPECT_STREQ(buffer, "");
  table_.close(h);
}

TEST_F(LineReaderTest, SeveralFilesAtOnce) {
  int16_t a = table_.open(write("a.txt", "a1\na2\n").c_str());
  int16_t b = table_.open(write("b.txt", "b1\n").c_str());
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  char buffer[kLineBufferSize];
  table_.readLine(buffer, a);
  EXPECT_STREQ(buffer, "a1");
  table_.readLine(buffer, b);
  EXPECT_STREQ(buffer, "b1");
  EXPECT_NE(table_.atEnd(b), 0);
  EXPECT_EQ(table_.close(b), 0);
  // Reaching the end of b and closing it must not move a, which still has its second line to give.
  EXPECT_EQ(table_.atEnd(a), 0);
  table_.readLine(buffer, a);
  EXPECT_STREQ(buffer, "a2");
  EXPECT_NE(table_.close(b), 0);  // already closed
  int16_t c = table_.open(write("c.txt", "c1\n").c_str());
  // Here a is 1 and b was 2. Closing b shrank the table to one slot, so the next file is appended
  // as 2 again.
  EXPECT_EQ(c, b);  // a closed handle is reused
  EXPECT_EQ(table_.close(a), 0);
  EXPECT_EQ(table_.close(c), 0);
}

TEST_F(LineReaderTest, OnlyRegularFilesOpen) {
  std::string fifo = dir_ + "/fifo";
  // A plain open for reading would block on a FIFO without a writer, so a missing type check would
  // hang this test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {dir_, dir_ + "/missing.txt", std::string("/dev/null"), fifo}) {
    SCOPED_TRACE(path);
    int16_t h = table_.open(path.c_str());
    EXPECT_EQ(h, -1);
    // The failed handle is accepted: at its end, nothing to read.
    char buffer[kLineBufferSize] = "x";
    EXPECT_NE(table_.atEnd(h), 0);
    EXPECT_NE(table_.readLine(buffer, h), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_NE(table_.close(h), 0);
  }
  EXPECT_EQ(table_.open(nullptr), -1);
}

}  // namespace
}  // namespace cobparser
