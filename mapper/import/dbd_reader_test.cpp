// The DBD reader on small sources: operand values, the statements it reads,
// the comments it passes over, continuation in column 72, and the progress
// it reports while a file is read.
#include "mapper/import/dbd_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/import/dbd_grids.h"
#include "mapper/import/import_test_files.h"
#include "mapper/import/progress_marks.h"
#include "mapper/import/text_file.h"

namespace dbd {

// Compact forms for failure messages and comparisons.
void PrintTo(const Field& f, std::ostream* os) { *os << f.name << "/" << f.start << "/" << f.bytes; }
bool operator==(const Field& a, const Field& b) {
  return a.name == b.name && a.start == b.start && a.bytes == b.bytes;
}

namespace {

// The line from its columns 1..n: text, padded with blanks up to column 71,
// then the mark in column 72 (' ' or a continuation character).
std::string Card(const std::string& text, char column72) {
  std::string card = text;
  card.resize(kContinuationColumn - 1, ' ');
  card += column72;
  return card;
}

Source Read(const std::vector<std::string>& lines) {
  Reader reader;
  for (const std::string& line : lines) reader.ReadLine(line);
  return reader.Finish();
}

// Segments as "name/parent" and the fields of each.
std::vector<std::string> Segments(const Source& s) {
  std::vector<std::string> out;
  for (const Segment& seg : s.segments) out.push_back(seg.name + "/" + seg.parent);
  return out;
}

TEST(DbdParmValue, ValuesOfOperands) {
  const std::string eighty = "         DBD   NAME=" + std::string(60, 'N');
  ASSERT_EQ(eighty.size(), 80u);
  struct Case {
    std::string line;
    std::string keyword;
    std::string value;
  } cases[] = {
      {"  SEGM NAME=ROOT,BYTES=20", "NAME=", "ROOT"},
      {"  SEGM NAME=ROOT", "NAME=", "ROOT"},                               // up to the line's end
      {"  FIELD NAME=(KEY,SEQ,U),BYTES=8", "NAME=", "KEY"},                 // "("
      {"  SEGM NAME=CHILD,PARENT=((ROOT,SNGL))", "PARENT=", "ROOT"},        // "(("
      {"  SEGM NAME=CHILD,PARENT=((ROOT))", "PARENT=", "ROOT"},             // ")" before the end
      {"  SEGM NAME=X,PARENT=()", "PARENT=", ""},
      {"  TITLE NAME='MY DBD, 2',X=1", "NAME=", "MY DBD, 2"},              // quoted
      {"  TITLE NAME='NO CLOSE", "NAME=", ""},                              // unclosed quote
      {"  FIELD NAME=A,START=9   DESCRIPTION, TEXT", "START=", "9"},       // remarks after a blank
      {"  FIELD NAME=,BYTES=4", "NAME=", ""},                               // empty value
      {"  FIELD NAME=", "NAME=", ""},
      {"  FIELD NAME=A", "BYTES=", ""},                                     // no such operand
      {eighty, "NAME=", std::string(51, 'N')},                              // stops before column 72
      {Card("  SEGM NAME=LONGNAME", 'X'), "NAME=", "LONGNAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::size_t at = c.line.find(c.keyword);
    EXPECT_EQ(lcl_GetDbdParmValue(c.line, at == std::string::npos ? c.line.size() + 1 : at + 1), c.value);
  }
  EXPECT_EQ(lcl_GetDbdParmValue("NAME=A", 0), "");
}

TEST(DbdReader, NameSegmentsParentsAndFields) {
  const Source s = Read({
      "         PRINT NOGEN",
      "         DBD   NAME=MYDBD,ACCESS=HIDAM",
      "         FIELD NAME=EARLY,BYTES=2",  // before the first SEGM: nothing
      "         SEGM  NAME=ROOT,BYTES=20",
      "         FIELD NAME=(KEY,SEQ,U),BYTES=8,START=1",
      "         FIELD NAME=AMOUNT,START=9,BYTES=4",
      "         LCHILD NAME=(INDX,XDBD),POINTER=INDX",
      "         XDFLD NAME=XKEY,SRCH=KEY",
      "         SEGM  NAME=CHILD,PARENT=((ROOT,SNGL)),BYTES=10",
      "         FIELD BYTES=3",
      "         FIELD START=5",
      "         DBDGEN",
  });
  EXPECT_EQ(s.name, "MYDBD");
  EXPECT_EQ(Segments(s), (std::vector<std::string>{"ROOT/0", "CHILD/ROOT"}));
  EXPECT_EQ(s.segments[0].fields, (std::vector<Field>{{"KEY", "1", "8"}, {"AMOUNT", "9", "4"}, {"XKEY", "1", "0"}}));
  EXPECT_EQ(s.segments[1].fields, (std::vector<Field>{{"", "1", "3"}, {"", "5", "0"}}));
}

TEST(DbdReader, CommentLinesArePassedOver) {
  const Source s = Read({
      "*        DSNAME=OEM.HSK.DBDLIB",
      "         DBD   NAME=PADFLDBD,ACCESS=(GSAM,BSAM)",
      "*        SEGM  NAME=OLD,BYTES=4",
      ".*       SEGM  NAME=OLDER,BYTES=4",
      "         SEGM  NAME=ROOT,BYTES=4",
      "*        FIELD NAME=GONE,BYTES=1",
      "         FIELD NAME=KEPT,BYTES=1",
  });
  EXPECT_EQ(s.name, "PADFLDBD");
  EXPECT_EQ(Segments(s), std::vector<std::string>{"ROOT/0"});
  EXPECT_EQ(s.segments[0].fields, (std::vector<Field>{{"KEPT", "1", "1"}}));
}

TEST(DbdReader, StatementsContinuedInColumn72) {
  const Source s = Read({
      "         DBD   NAME=CONT",
      // Continued to its PARENT=, with a comment between the two lines.
      Card("         SEGM  NAME=CHILD,BYTES=10,", 'X'),
      "*        A REMARK",
      "               PARENT=ROOT",
      // Complete with its PARENT=, whatever column 72 holds: the next line is
      // read between statements.
      Card("         SEGM  NAME=SECOND,PARENT=ROOT,", 'X'),
      "               NAME=NOTNAME",
      Card("         FIELD NAME=F1,", 'X'),
      "               START=7,BYTES=2",
      Card("         FIELD NAME=F2,", 'X'),
      "               BYTES=3",
      // A statement still open at the end of the file ends there.
      Card("         XDFLD NAME=LAST,", 'X'),
  });
  EXPECT_EQ(Segments(s), (std::vector<std::string>{"CHILD/ROOT", "SECOND/ROOT"}));
  EXPECT_EQ(s.segments[1].fields, (std::vector<Field>{{"F1", "7", "2"}, {"F2", "1", "3"}, {"LAST", "1", "0"}}));
}

TEST(DbdReader, EverySegmStatementHasItsRow) {
  // Without NAME= and PARENT= the statement still has its row, so that the
  // fields that follow stay with their own segment.
  const Source s = Read({
      "         DBD   NAME=D",
      "         SEGM  BYTES=4",
      "         FIELD NAME=A,BYTES=1",
      "         SEGM  NAME=NEXT,PARENT=0",
      "         FIELD NAME=B,BYTES=1",
  });
  EXPECT_EQ(Segments(s), (std::vector<std::string>{"/0", "NEXT/0"}));
  EXPECT_EQ(s.segments[0].fields, (std::vector<Field>{{"A", "1", "1"}}));
  EXPECT_EQ(s.segments[1].fields, (std::vector<Field>{{"B", "1", "1"}}));
}

TEST(DbdReader, NothingToRead) {
  const Source empty = Read({});
  EXPECT_EQ(empty.name, "");
  EXPECT_TRUE(empty.segments.empty());
  // A SEGM on the line that names the DBD is not a segment: that line only names it.
  const Source s = Read({"         SEGM  NAME=FIRST", "         SEGM  NAME=SECOND"});
  EXPECT_EQ(s.name, "FIRST");
  EXPECT_EQ(Segments(s), std::vector<std::string>{"SECOND/0"});
}

TEST(DbdProgress, MarksAboutEveryTwentiethAndNeverAbove100) {
  // 20 lines of 8 bytes and LF (180 bytes), each counted as 10: the count
  // runs ahead of the file and would reach 106 on the last line.
  ProgressMarks marks(180);
  std::vector<int> shown;
  for (int i = 0; i < 20; ++i) {
    if (const int p = marks.BeforeLine(); p >= 0) shown.push_back(p);
    marks.CountLine(8);
  }
  ASSERT_GE(shown.size(), 10u);
  EXPECT_EQ(shown.front(), 6);  // 10 of 180 bytes
  for (int p : shown) EXPECT_LE(p, 100);
  EXPECT_EQ(shown.back(), 100);

  ProgressMarks none(0);  // a file that was empty when measured
  none.BeforeLine();
  none.CountLine(4);
  EXPECT_EQ(none.BeforeLine(), 100);
}

TEST(DbdFile, ReadsThroughTheLineReaderWithProgress) {
  importtest::TempFiles files;
  const std::string path = files.Write("small.dbd",
                                       "         DBD   NAME=SMALL\r\n"
                                       "         SEGM  NAME=ROOT,BYTES=4\r\n"
                                       "         FIELD NAME=K,START=1,BYTES=4\r\n");
  std::vector<int> progress;
  const Source s = ReadDbdFile(path, [&](int p) { progress.push_back(p); });
  EXPECT_EQ(s.name, "SMALL");
  EXPECT_EQ(Segments(s), std::vector<std::string>{"ROOT/0"});
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);

  const std::string tooLong = files.Write("long.dbd", "         DBD   NAME=X\n" + std::string(120, ' ') + "\n");
  EXPECT_THROW(ReadDbdFile(tooLong, [](int) {}), TextReadError);
  EXPECT_THROW(ReadDbdFile(files.Path("missing.dbd"), [](int) {}), TextReadError);
}

TEST(DbdGrids, RowsColumnsAndFieldListsOfTheWindow) {
  Source s;
  s.name = "D";
  s.segments = {{"ROOT", "0", {{"K", "1", "4"}}}, {"SEG\xC4", "ROOT", {}}};
  Grids grids;
  grids.Fill(s);
  const grid::GridModel& segments = grids.segments();
  ASSERT_EQ(segments.MaxRows(), 2);
  EXPECT_EQ(segments.cell(2, segments_col::kName), "SEG\xC3\x84");
  EXPECT_EQ(segments.cell(2, segments_col::kParent), "ROOT");
  EXPECT_EQ(grids.fields(1).MaxRows(), 1);
  EXPECT_EQ(grids.fields(1).cell(1, fields_col::kBytes), "4");
  EXPECT_EQ(grids.fields(2).MaxRows(), 0);
  EXPECT_EQ(grids.fields(3).MaxRows(), 0);  // outside the list: empty
  EXPECT_EQ(grids.fields(0).MaxRows(), 0);

  grids.Fill(Source{});
  EXPECT_EQ(grids.segments().MaxRows(), 0);
  EXPECT_EQ(grids.fields(1).MaxRows(), 0);
}

}  // namespace
}  // namespace dbd
