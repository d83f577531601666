// Kind recognition of import files in this edition: each kind, comments, the
// order of the tests, lines the reader refuses and files that cannot be read.
#include "mapper/import/detect_file_type.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "mapper/edition.h"
#include "mapper/import/file_kind.h"
#include "mapper/import/import_test_files.h"
#include "mapper/shell/busy_cursor.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

constexpr char kReadErrorTitle[] = "File Read Error";

// Runs the detection with scripted dialogs in place of real ones. use_ is built from dialogs_, so
// it must stay declared after it; it is then also destroyed first.
class DetectFileType : public testing::Test {
 protected:
  // The kind, and whether E0002 was shown for the path.
  std::pair<int, bool> Detect(const std::string& path) {
    // Boxes of earlier calls stay in the list, so only those from this index on belong to this
    // call. Without it, one error would count for every later path of the same test.
    const std::size_t before = dialogs_.boxes().size();
    // The answer has to be queued before the call, because the box is shown and answered inside
    // it.
    if (expectReadError_) dialogs_.AnswerBox(dlg::Answer::OK);
    const int kind = glbl_DetectFileType(path);
    bool shown = false;
    for (std::size_t i = before; i < dialogs_.boxes().size(); ++i)
      shown = shown || dialogs_.boxes()[i].title == kReadErrorTitle;
    return {kind, shown};
  }

  importtest::TempFiles files_;
  dlg::ScriptedDialogs dialogs_;
  dlg::ScopedDialogService use_{dialogs_};
  bool expectReadError_ = false;
};

TEST_F(DetectFileType, KindsByTheFirstMeaningfulLine) {
  // 92 blanks and the 7 characters of " PIC X." make 99, a length that is still read; the 100
  // blanks in long.fd below are refused.
  const std::string line99 = std::string(92, ' ') + " PIC X.";
  ASSERT_EQ(line99.size(), 99u);
  // Each row has the kind expected in the restricted and in the full edition. They differ only for
  // the two reports: the schema report is 2 in full but 1 in restricted, where its PIC line makes
  // it a copybook, and the subschema report is 3 or 0. The NUL case passes its length, 20, because
  // a plain literal would end at the NUL and lose the PIC after it.
  struct Case {
    const char* what;
    std::string bytes;
    int restricted;
    int full;
  } cases[] = {
      {"copybook by PIC", "       01  REC.\n           05  A  PIC X(4).\n", 1, 1},
      {"copybook by USAGE", "       01  REC.\n           05  B  USAGE COMP-1.\n", 1, 1},
      {"USE statements", "DROP TABLE O.T\r\nUSE TABLE O.T DBTYPE HSK\r\n", 4, 4},
      {"DBD source", "         TITLE 'X'\n         DBD   NAME=X,ACCESS=HIDAM\n", 5, 5},
      {"schema report", "     ADD SCHEMA NAME IS EMPSCHM VERSION IS 1\n         05 NAME PIC X.\n", 1, 2},
      {"subschema report", "     SUBSCHEMA NAME IS EMPSS OF SCHEMA NAME IS EMPSCHM\n", 0, 3},
      {"nothing known", "hello\nworld\n", 0, 0},
      {"empty file", "", 0, 0},
      {"only blank and comment lines", "\n      * 05 A PIC X.\n*\n", 0, 0},
      {"blank and comment lines first", "\n   *  05 A PIC X.\n       05 B PIC X.\n", 1, 1},
      {"* in column 7 is a comment", "      * 05 A PIC X.\n", 0, 0},
      {"* in column 8 is not", "       * 05 A PIC X.\n", 1, 1},
      {"a line starting *+ is examined", "*+ 05 A PIC X.\n", 1, 1},
      {"*+ after the first * is still a comment", "**+ 05 A PIC X.\n", 0, 0},
      {"the first matching line decides", "       DBD   NAME=X\n       05 A PIC X.\n", 5, 5},
      {"USE TABLE with PIC", "USE TABLE O.T PIC\n", 4, 4},
      {"DBTYPE alone", " X DBTYPE HSK\n", 4, 4},
      {"DBTYPE with PIC: a field named DBTYPE", "       05 DBTYPE PIC X(8).\n", 1, 1},
      {"case counts", " pic x.\nuse table x\n dbd \n", 0, 0},
      {"a line of 99 characters", line99 + "\n", 1, 1},
      {"a NUL ends the line's text", std::string("       05 A\0 PIC X.\n", 20), 0, 0},
      {"LF line ends", "       05 A PIC X.\n", 1, 1},
      {"CR LF line ends", "       05 A PIC X.\r\n", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [kind, readError] = Detect(files_.Write("file.txt", c.bytes));
    // A build checks just the column of its own edition; the other column needs a build of the
    // other edition.
    EXPECT_EQ(kind, edition::kFull ? c.full : c.restricted);
    EXPECT_FALSE(readError);
  }
  // No case may show a box of any title, while Detect looks only for the read error.
  EXPECT_TRUE(dialogs_.boxes().empty());
}

TEST_F(DetectFileType, FilesThatCannotBeReadAreReportedAndNotRecognised) {
  const std::string fifo = files_.Path("pipe.fd");
  // Nothing ever writes to this pipe, so a plain open for reading would wait forever and hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // In long.fd the PIC line stands after the line of 100 blanks, so reading fails before a line
  // that would make the file a copybook is reached.
  std::vector<std::string> paths = {
      files_.Write("long.fd", "       01 REC.\n" + std::string(100, ' ') + "\n       05 A PIC X.\n"),
      fifo,                          // would block a plain open
      files_.Path(""),               // a folder
      files_.Path("missing.fd"),
  };
  if (geteuid() != 0) {  // root reads any file
    paths.push_back(files_.Write("locked.fd", "       05 A PIC X.\n"));
    // The mode is taken away only after the content is written; the owner then cannot open the
    // file either.
    chmod(paths.back().c_str(), 0);
  }
  // From here on each Detect call queues one OK, one for each path in the loop.
  expectReadError_ = true;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Detect(path), std::make_pair(0, true));
  }
}

TEST_F(DetectFileType, TheReadErrorMessage) {
  const std::string path = files_.Path("missing.fd");
  // Starts a wait as a calling command would, so the test can tell whether the box suspends the
  // busy pointer and then gives it back.
  glbl_BeginWait();
  dialogs_.AnswerBox(dlg::Answer::OK);
  EXPECT_EQ(glbl_DetectFileType(path), 0);
  // Checked with ASSERT because the next line takes the first box, which must exist.
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  const dlg::ShownBox& box = dialogs_.boxes()[0];
  EXPECT_EQ(box.text, "(E0002) An error occurred when reading " + path +
                          ". Its possible the file is either corrupt or is missing CrLf characters.\n\n"
                          "Please verify the file's contents before trying the operation again.");
  EXPECT_EQ(box.title, kReadErrorTitle);
  EXPECT_EQ(box.icon, dlg::Icon::Information);
  EXPECT_EQ(box.buttons, dlg::Buttons::OK);
  EXPECT_EQ(dialogs_.beeps(), 1);
  // The box shows with the default pointer; the caller's wait is its own again.
  EXPECT_FALSE(box.busyCursorShown);
  // The depth is still the 1 set by the BeginWait above: showing the box must neither end the
  // caller's wait nor add another.
  EXPECT_EQ(g_WaitDepth, 1);
  EXPECT_TRUE(dialogs_.busyCursorShown());
  // Pairs with the BeginWait above, so that the wait does not carry over into tests that run later
  // in the same process.
  glbl_EndWait();
}

}  // namespace
