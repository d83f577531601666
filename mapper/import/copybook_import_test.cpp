// FD_ImportCopybook into the tables of a repository, read back from Columns:
// names, offsets, lengths and types, record arrays and expanded occurrences,
// the questions and stops, and the failures that leave the table as it was.
#include "mapper/import/copybook_import.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "mapper/import/copybook_import_test_support.h"
#include "mapper/import/dbd_window.h"
#include "mapper/import/frm_select_cobol01.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/writers/test_repository.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

namespace {

using importtest::ImportArgs;
using dlg::Answer;

// Cuts a stored row at its bars, so "A||C" gives three fields with the middle one empty. A value
// that itself holds a bar would shift the fields after it, so the columns asked for must not
// contain one.
std::vector<std::string> Split(const std::string& row) {
  std::vector<std::string> out;
  std::stringstream in(row);
  std::string part;
  while (std::getline(in, part, '|')) out.push_back(part);
  // getline reports no field after a closing bar, so "A|" would come back as one field. The empty
  // last one is put back here, which keeps the fixed indexes used by the callers within range.
  if (!row.empty() && row.back() == '|') out.emplace_back();
  return out;
}

// Each test imports a small copybook and compares the stored rows, the grid of the Columns window
// and the boxes shown. Answers to boxes are queued before the import that asks for them, because
// the import does not return until they are given.
class CopybookImport : public importtest::CopybookImportTest {
 protected:
  // Statements run on the open repository, past the program.
  void Seed(const std::string& statements) {
    // The text is cut at each semicolon without regard to quotes, so no literal in it may hold
    // one, and a last statement without its semicolon is not run. A failed ASSERT leaves this
    // helper but not the test that called it.
    db::DbError error;
    for (size_t from = 0, to; (to = statements.find(';', from)) != std::string::npos; from = to + 1) {
      const std::string sql = statements.substr(from, to - from);
      if (sql.find_first_not_of(" \n") == std::string::npos) continue;
      ASSERT_TRUE(shelltest::RecordStatements(1).inner().Execute(sql, &error)) << sql << ": " << error.message;
    }
  }

  // Answers the record choice when it shows: the entry at `index`, or Cancel
  // for -1; the entries offered go to `offered`.
  void ChooseRecordWhenAsked(int index, std::vector<std::string>* offered) {
    // Has to be called before the import, which waits inside the modal dialog. The lambda keeps
    // the pointer, so `offered` must outlive the import, and entries are appended to it: a test
    // that looks at a second choice clears the vector first.
    WhenModalShows<frmSelectCobol01>([index, offered](frmSelectCobol01& dialog) {
      for (int i = 0; i < dialog.cbo01s()->count(); ++i) offered->push_back(dialog.cbo01s()->itemText(i).toStdString());
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Select Cobol 01 Level to Import");
      // The first record is preselected, so confirming without a choice would import that one.
      EXPECT_EQ(dialog.cbo01s()->currentIndex(), 0);
      if (index < 0) {
        dialog.cmdCancel_Click();
        return;
      }
      dialog.cbo01s()->setCurrentIndex(index);
      dialog.cmdOK_Click();
    });
  }

  // The rows in a short form: "NAME@offset+length", "[offset+length*occurs"
  // for a start marker, "]" for an end marker.
  std::vector<std::string> Layout(long tableNo) {
    // Markers are recognised by their native type and not by their name. For a start marker the
    // length is that of one occurrence and ExitProc holds the number of occurrences: three
    // occurrences of 5 bytes at offset 2 read "[2+5*3".
    std::vector<std::string> out;
    for (const std::string& row : Stored(tableNo, "ColumnName, Offset, Length, NativeDataType, ExitProc")) {
      const std::vector<std::string> f = Split(row);
      if (f[3] == "!s") out.push_back("[" + f[1] + "+" + f[2] + "*" + f[4]);
      else if (f[3] == "!e") out.push_back("]");
      else out.push_back(f[0] + "@" + f[1] + "+" + f[2]);
    }
    return out;
  }

  // Slot 0 means that no Columns window is open for the table, and the result is then null.
  // Callers that dereference it rely on an earlier import having opened the window.
  ColumnsWindow* ColumnsOf(long tableNo) {
    const int slot = glbl_FindListWindow(kKindColumns, 1, tableNo);
    return slot != 0 ? dynamic_cast<ColumnsWindow*>(g_ListWindows[slot]) : nullptr;
  }

  // The names in the table's Columns window.
  std::vector<std::string> GridNames(long tableNo) {
    // Marker rows are included, so the result can be compared directly with StoredNames to show
    // that window and repository agree. Without a window it is empty, which fails such a
    // comparison as long as the table has rows.
    std::vector<std::string> out;
    ColumnsWindow* w = ColumnsOf(tableNo);
    if (w == nullptr) return out;
    for (int r = 1; r <= w->Grid()->MaxRows(); ++r) out.push_back(w->Grid()->cell(r, lists::columns_col::kColumnName));
    return out;
  }

  std::vector<std::string> StoredNames(long tableNo) { return Stored(tableNo, "ColumnName"); }
};

// One item for each kind of picture and usage. The packed items take half a byte per digit and
// half a byte for the sign: 5 digits fill 3 bytes and 7 digits fill 4. The graphic item comes
// last, so its two bytes per character move no other offset.
constexpr char kTypes[] =
    "       01  REC.\n"
    "           05  TXT      PIC X(5).\n"
    "           05  ZONED    PIC 9(5).\n"
    "           05  SZONED   PIC S9(5).\n"
    "           05  SCALED   PIC 9(3)V99.\n"
    "           05  HALF     PIC S9(4) COMP.\n"
    "           05  PACKED   PIC 9(5) COMP-3.\n"
    "           05  SPACKED  PIC S9(5)V99 COMP-3.\n"
    "           05  SHORTF   COMP-1.\n"
    "           05  GRAPH    PIC G(10).\n";

// The same copybook goes into six tables, and the expected types are built in three steps, each
// list a copy of the one before with its differences overwritten.
TEST_F(CopybookImport, TypesAndSourceNamesByCatalogType) {
  // name|native|SQL type of each item, for the file types, the HSK types and
  // the others.
  const std::vector<std::string> file = {
      "TXT|C|CHAR(5)",       "ZONED|Z|CHAR(5)",       "SZONED|Z|DECIMAL(5)",
      "SCALED|Z|DECIMAL(5,2)", "HALF|H|SMALLINT",     "PACKED|UP|DECIMAL(5)",
      "SPACKED|P|DECIMAL(7,2)", "SHORTF|F|FLOAT(21)", "GRAPH|C|GRAPHIC(10)"};
  std::vector<std::string> hsk = file;
  // The unsigned packed item has a native type of its own, UP, in the first list; from here on it
  // shares P with the signed one.
  hsk[5] = "PACKED|P|DECIMAL(5)";
  std::vector<std::string> other = hsk;
  // For the remaining tables zoned numbers are plain text, even those with a sign or decimals:
  // SCALED, PIC 9(3)V99, becomes CHAR(5) where the other lists have DECIMAL(5,2).
  other[1] = "ZONED|C|CHAR(5)";
  other[2] = "SZONED|C|CHAR(5)";
  other[3] = "SCALED|C|CHAR(5)";
  // `names` is the tail that each row of the table must end with. The position of the bar tells
  // which of the two columns took the source name: "EMPSEG|" is a segment, "|EMP-REC" a record.
  struct Case {
    long table;
    const char* source;
    const std::vector<std::string>& types;
    // SegName|RecRefName of every row; IDMS rows end with their element name.
    const char* names;
  };
  // Table 12 is given a source name but expects both columns empty, which shows that the name is
  // dropped where the table's type has no use for it.
  const Case cases[] = {
      {30, "", file, "|"},           {10, "EMPSEG", hsk, "EMPSEG|"}, {40, "PAUTDTL1", hsk, "PAUTDTL1|"},
      {60, "PERSON", other, "PERSON|"}, {50, "EMP-REC", other, "|EMP-REC"}, {12, "IGNORED", other, "|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ImportArgs args;
    args.sourceName = c.source;
    ASSERT_EQ(Import(c.table, kTypes, args), -1);
    std::vector<std::string> expected;
    for (const std::string& t : c.types) {
      std::string row = t + "|" + c.names;
      // Copying the column name works as the expected element name because no item in kTypes has a
      // hyphen or a shortened name. With a name such as KEY-X the two would differ.
      if (c.table == 50) row += "|" + t.substr(0, t.find('|'));
      expected.push_back(row);
    }
    // IFNULL folds a null into an empty text, so this comparison does not tell the two apart; it
    // checks just that no name was stored in the unused column.
    const char* fields = c.table == 50 ? "ColumnName, NativeDataType, SQLDataType, IFNULL(SegName, ''), "
                                         "IFNULL(RecRefName, ''), ElementName"
                                       : "ColumnName, NativeDataType, SQLDataType, IFNULL(SegName, ''), "
                                         "IFNULL(RecRefName, '')";
    EXPECT_EQ(Stored(c.table, fields), expected);
  }
  // Offsets and lengths, the graphic item's in characters; the Columns
  // window shows what was stored.
  EXPECT_EQ(Layout(30), (std::vector<std::string>{"TXT@0+5", "ZONED@5+5", "SZONED@10+5", "SCALED@15+5", "HALF@20+2",
                                                  "PACKED@22+3", "SPACKED@25+4", "SHORTF@29+4", "GRAPH@33+10"}));
  EXPECT_EQ(GridNames(30), StoredNames(30));
  EXPECT_TRUE(dialogs_.boxes().empty());
}

// Column names hold at most 18 characters and must be unique within the table, while the remark
// keeps the COBOL name as written, including its case.
TEST_F(CopybookImport, NamesRemarksAndValues) {
  ASSERT_EQ(Import(30,
                   "       01  REC.\n"
                   "           05  CUSTOMER-LAST-NAME-TEXT  PIC X(2).\n"
                   "           05  CUSTOMER-LAST-NAME-CODE  PIC X(2).\n"
                   "           05  lower-case  PIC X VALUE 'y'.\n"
                   "           05  G1.\n"
                   "               10  DUP  PIC 9(3) VALUE 100.\n"
                   "           05  G2.\n"
                   "               10  DUP  PIC X.\n"
                   "           05  FILLER  PIC X(3).\n"
                   "           05  DUP-1  PIC X.\n"),
            -1);
  // Both CUSTOMER names agree in their first 18 characters, so the second is cut to 16 to make
  // room for "_1". The second DUP takes DUP_1, which leaves DUP-1 to become DUP_1_1. The filler
  // still occupies bytes 9 to 11, hence the last offset of 12.
  EXPECT_EQ(Stored(30, "ColumnName, Offset, Remarks"),
            (std::vector<std::string>{
                "CUSTOMER_LAST_NAME|0|COBOL Name CUSTOMER-LAST-NAME-TEXT",
                "CUSTOMER_LAST_NA_1|2|COBOL Name CUSTOMER-LAST-NAME-CODE",
                "LOWER_CASE|4|COBOL Name lower-case, Value is 'y'.",
                "G1|5|COBOL Name G1",
                "DUP|5|COBOL Name DUP, Value is 100.",
                "G2|8|COBOL Name G2",
                "DUP_1|8|COBOL Name DUP",
                // The filler makes no column; a name another one was given
                // is numbered in its turn.
                "DUP_1_1|12|COBOL Name DUP-1",
            }));

  // Appended names keep clear of the table's own.
  ASSERT_EQ(Import(31, "       01  REC.\n           05  A-COL  PIC X.\n           05  C-COL  PIC X.\n",
                   ImportArgs().Append()),
            -1);
  // A-COL turns into A_COL, which the table already has, and is numbered; C-COL is free and keeps
  // its plain name.
  EXPECT_EQ(StoredNames(31), (std::vector<std::string>{"A_COL", "B_COL", "A_COL_1", "C_COL"}));
  EXPECT_EQ(GridNames(31), StoredNames(31));
}

// One INNER is 2 bytes, so one TBL is 1 + 2 × 2 = 5 bytes, and the three of them run from 2 to 16.
// TRL therefore lies at 17 in each mode, including the one that imports a single occurrence.
constexpr char kNested[] =
    "       01  REC.\n"
    "           05  HDR  PIC X(2).\n"
    "           05  TBL OCCURS 3.\n"
    "               10  KEY-X  PIC X.\n"
    "               10  INNER OCCURS 2.\n"
    "                   15  VAL  PIC 9(2).\n"
    "           05  TRL  PIC X.\n";

// The modes differ in what an offset counts from: the start of the innermost open record array in
// mode 0, the start of the record in modes 1 and 2.
TEST_F(CopybookImport, NestedOccursInEachMode) {
  struct Case {
    int mode;
    int group;
    std::vector<std::string> layout;
  };
  // In mode 0 the group that repeats stands inside its own array at offset 0, and INNER's marker
  // at 1 counts from one TBL. In mode 1 the suffix runs on across the outer occurrences: VAL_3 is
  // the first VAL of the second TBL, at 2 + 5 + 1 = 8.
  const Case cases[] = {
      {0, -1, {"HDR@0+2", "[2+5*3", "TBL@0+5", "KEY_X@0+1", "[1+2*2", "INNER@0+2", "VAL@0+2", "]", "]", "TRL@17+1"}},
      {0, 0, {"HDR@0+2", "[2+5*3", "KEY_X@0+1", "[1+2*2", "VAL@0+2", "]", "]", "TRL@17+1"}},
      {1, 0, {"HDR@0+2", "KEY_X_1@2+1", "VAL_1@3+2", "VAL_2@5+2", "KEY_X_2@7+1", "VAL_3@8+2", "VAL_4@10+2",
              "KEY_X_3@12+1", "VAL_5@13+2", "VAL_6@15+2", "TRL@17+1"}},
      {1, -1, {"HDR@0+2", "TBL_1@2+5", "KEY_X_1@2+1", "INNER_1@3+2", "VAL_1@3+2", "INNER_2@5+2", "VAL_2@5+2",
               "TBL_2@7+5", "KEY_X_2@7+1", "INNER_3@8+2", "VAL_3@8+2", "INNER_4@10+2", "VAL_4@10+2", "TBL_3@12+5",
               "KEY_X_3@12+1", "INNER_5@13+2", "VAL_5@13+2", "INNER_6@15+2", "VAL_6@15+2", "TRL@17+1"}},
      {2, -1, {"HDR@0+2", "TBL@2+5", "KEY_X@2+1", "INNER@3+2", "VAL@3+2", "TRL@17+1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " group " << c.group);
    ASSERT_EQ(Import(30, kNested, ImportArgs().Groups(c.group).Mode(c.mode)), -1);
    EXPECT_EQ(Layout(30), c.layout);
    EXPECT_EQ(GridNames(30), StoredNames(30));
  }

  // The marker rows: occurrences, rule, the end naming its start.
  ASSERT_EQ(Import(30, kNested, ImportArgs().NoGroups().Mode(0)), -1);
  // Without group items the eight rows are HDR, the outer start, KEY_X, the inner start, VAL, the
  // two end markers and TRL. The indexes below depend on this order.
  const std::vector<std::string> rows =
      Stored(30, "ColumnName, Key, WithConversion, NullIs, OccursDependCol, NativeDataType");
  ASSERT_EQ(rows.size(), 8u);
  const std::vector<std::string> outer = Split(rows[1]), inner = Split(rows[3]);
  EXPECT_EQ(outer[0], "-- Record Array (3) --");
  // WithConversion 1 with no count column marks a fixed number of occurrences, and NullIs holds
  // the smallest number, here equal to the largest.
  EXPECT_EQ(outer[2] + "|" + outer[3] + "|" + outer[4], "1|3|<null>");
  EXPECT_EQ(inner[0], "-- Record Array (2) --");
  EXPECT_EQ(Split(rows[5])[0], "-- End of Array --");
  // Arrays close from the inside out: the first end marker carries the key of the inner start, the
  // second that of the outer one. A mix-up would still look right by name, since both ends have
  // the same text.
  EXPECT_EQ(Split(rows[5])[4], inner[1]);
  EXPECT_EQ(Split(rows[6])[4], outer[1]);

  // IDMS element names carry the occurrence of each open repeated item.
  ASSERT_EQ(Import(50, kNested, ImportArgs().Source("EMP-REC").NoGroups().Mode(1)), -1);
  // Subscripts are written outermost first and start again within each outer occurrence, unlike
  // the running suffix of the column names: VAL(2,1) is the element of column VAL_3.
  EXPECT_EQ(Stored(50, "ElementName"),
            (std::vector<std::string>{"HDR", "KEY-X(1)", "VAL(1,1)", "VAL(1,2)", "KEY-X(2)", "VAL(2,1)", "VAL(2,2)",
                                      "KEY-X(3)", "VAL(3,1)", "VAL(3,2)", "TRL"}));
}

// The name after DEPENDING ON is compared without regard to case and as a whole, so line-cnt finds
// LINE-CNT and not LINE-CNT-MAX.
TEST_F(CopybookImport, OccursDependingOnNamesTheNearestCountColumnOfThatName) {
  ASSERT_EQ(Import(30,
                   "       01  REC.\n"
                   "           05  LINE-CNT      PIC S9(4) COMP.\n"
                   "           05  LINE-CNT-MAX  PIC S9(4) COMP.\n"
                   "           05  LINES OCCURS 1 TO 10 DEPENDING ON line-cnt.\n"
                   "               10  LINE-TXT  PIC X(10).\n"
                   "           05  OTHERS OCCURS 0 TO 5 DEPENDING ON NOT-IMPORTED.\n"
                   "               10  OTHER-TXT  PIC X.\n",
                   ImportArgs().NoGroups()),
            -1);
  const std::vector<std::string> rows =
      Stored(30, "ColumnName, Key, WithConversion, NullIs, ExitProc, OccursDependCol, Offset, Length");
  ASSERT_EQ(rows.size(), 8u);
  const std::string countKey = Split(rows[0])[1];
  EXPECT_EQ(Split(rows[0])[0], "LINE_CNT");
  const std::vector<std::string> lines = Split(rows[2]);
  // With its count column found, the array has WithConversion 2, the lower bound 1 in NullIs, the
  // upper bound 10 in ExitProc and the key of LINE_CNT as its reference.
  EXPECT_EQ(lines[2] + "|" + lines[3] + "|" + lines[4] + "|" + lines[5] + "|" + lines[6] + "|" + lines[7],
            "2|1|10|" + countKey + "|4|10");
  const std::vector<std::string> others = Split(rows[5]);
  // A count item that is not among the columns leaves the reference null, and the array goes back
  // to WithConversion 1. Its offset shows that the array before it takes its largest size: 4 + 10
  // × 10 = 104.
  EXPECT_EQ(others[2] + "|" + others[3] + "|" + others[5] + "|" + others[6], "1|0|<null>|104");
}

TEST_F(CopybookImport, ASelectedStructureAndItsOffsets) {
  // One ITEMS is 2 + 2 × 1 = 4 bytes and starts at 1, after HDR; four of them end before TRL at
  // 17.
  constexpr char kItems[] =
      "       01  REC.\n"
      "           05  HDR  PIC X.\n"
      "           05  ITEMS OCCURS 4.\n"
      "               10  CODE-X  PIC X(2).\n"
      "               10  SUBS OCCURS 2.\n"
      "                   15  S  PIC X.\n"
      "           05  TRL  PIC X.\n";
  struct Case {
    const char* title;
    long table;
    ImportArgs args;
    std::vector<std::string> layout;
  };
  // Without an offset the chosen structure keeps its place in the record, so ITEMS stays at 1.
  // Appended at 100, it moves by 99: SUBS goes from 3 to 102, while the members inside that array
  // still count from 0.
  const Case cases[] = {
      // Its own OCCURS makes no array: it is imported once, the arrays inside it are.
      {"record arrays", 30, ImportArgs().Select(5, "ITEMS").Mode(0),
       {"ITEMS@1+4", "CODE_X@1+2", "[3+1*2", "SUBS@0+1", "S@0+1", "]"}},
      {"expanded", 30, ImportArgs().Select(5, "ITEMS").NoGroups().Mode(1),
       {"CODE_X@1+2", "S_1@3+1", "S_2@4+1"}},
      // Replacing, a typed offset makes the structure start at 0.
      {"replace with an offset", 30,
       ImportArgs().Offset(100).Select(5, "ITEMS").Mode(2),
       {"ITEMS@0+4", "CODE_X@0+2", "SUBS@2+1", "S@2+1"}},
      {"a record of its own", 30, ImportArgs().Select(1, "REC").NoGroups().Mode(2),
       {"HDR@0+1", "CODE_X@1+2", "S@3+1", "TRL@17+1"}},
      // Appended, at the offset typed.
      {"append at an offset", 31,
       ImportArgs().Append().Offset(100).Select(5, "ITEMS").Mode(0),
       {"A_COL@0+4", "B_COL@4+2", "ITEMS@100+4", "CODE_X@100+2", "[102+1*2", "SUBS@0+1", "S@0+1", "]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_EQ(Import(c.table, kItems, c.args), -1);
    EXPECT_EQ(Layout(c.table), c.layout);
  }
}

// A group made of a halfword and one text item is offered as a variable-length column. The three
// groups cover a short text, one too long for a CHAR column, and a graphic one.
TEST_F(CopybookImport, VariableLengthGroupsAsTheAdministratorAnswers) {
  constexpr char kGroups[] =
      "       01  REC.\n"
      "           05  VC.\n"
      "               10  VC-LEN   PIC S9(4) COMP.\n"
      "               10  VC-TXT   PIC X(80).\n"
      "           05  LVC.\n"
      "               10  LVC-LEN  PIC S9(4) COMP.\n"
      "               10  LVC-TXT  PIC X(300).\n"
      "           05  VG.\n"
      "               10  VG-LEN   PIC S9(4) COMP.\n"
      "               10  VG-TXT   PIC G(20).\n";
  dialogs_.AnswerBox(Answer::Yes).AnswerBox(Answer::Yes).AnswerBox(Answer::Yes);
  ASSERT_EQ(Import(30, kGroups), -1);
  // LVC-TXT with its 300 bytes makes no column of its own, so the text is reached through the
  // converted group LVC alone. VG's length of 21 is half of its 42 bytes, as graphic lengths are
  // kept in characters.
  EXPECT_EQ(Stored(30, "ColumnName, Length, SQLDataType, NativeDataType, Remarks"),
            (std::vector<std::string>{
                "VC|82|VARCHAR(80)|V|COBOL Name VC, Converted to VARCHAR Type",
                "VC_LEN|2|SMALLINT|H|COBOL Name VC-LEN",
                "VC_TXT|80|CHAR(80)|C|COBOL Name VC-TXT",
                "LVC|302|LONG VARCHAR|V|COBOL Name LVC, Converted to VARCHAR Type",
                "LVC_LEN|2|SMALLINT|H|COBOL Name LVC-LEN",
                "VG|21|VARGRAPHIC(20)|V|COBOL Name VG, Converted to VARGRAPHIC Type",
                "VG_LEN|2|SMALLINT|H|COBOL Name VG-LEN",
                "VG_TXT|20|GRAPHIC(20)|C|COBOL Name VG-TXT",
            }));
  ASSERT_EQ(BoxTexts().size(), 3u);
  EXPECT_EQ(dialogs_.boxes()[0].text,
            "(I0001) Field (VC) appears to be a VARCHAR Type. Would you like it converted to a VARCHAR?");
  EXPECT_EQ(dialogs_.boxes()[0].title, "Convert VARCHAR Field");
  EXPECT_EQ(dialogs_.boxes()[2].text,
            "(I0005) Field (VG) appears to be a VARGRAPHIC Type. Would you like it converted to a VARGRAPHIC?");
  EXPECT_EQ(dialogs_.boxes()[2].title, "Convert VARGRAPHIC Field");
  // The busy cursor has to be taken down while a question waits for its answer.
  for (const dlg::ShownBox& box : dialogs_.boxes()) EXPECT_FALSE(box.busyCursorShown) << box.text;

  // Declined: plain text groups; a long one makes no column.
  dialogs_.AnswerBox(Answer::No).AnswerBox(Answer::No).AnswerBox(Answer::No);
  ASSERT_EQ(Import(30, kGroups), -1);
  EXPECT_EQ(Stored(30, "ColumnName, Length, SQLDataType, NativeDataType"),
            (std::vector<std::string>{"VC|82|CHAR(82)|C", "VC_LEN|2|SMALLINT|H", "VC_TXT|80|CHAR(80)|C",
                                      "LVC_LEN|2|SMALLINT|H", "VG|42|CHAR(42)|C", "VG_LEN|2|SMALLINT|H",
                                      "VG_TXT|20|GRAPHIC(20)|C"}));
  // No answer is left over, so the second import asked its three questions again: an earlier Yes
  // is not remembered.
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
}

// The record is chosen before the table is touched, which is why the cancelled and the empty
// choice below both leave the columns of the first import in place, although each import is a
// replacing one.
TEST_F(CopybookImport, SeveralRecordsAskWhichOne) {
  constexpr char kRecords[] =
      "       01  FIRST-REC.\n"
      "           05  F1  PIC X(8).\n"
      "       01  SECOND-REC.\n"
      "           05  S1  PIC X(2).\n"
      "           05  S2  PIC X(3).\n"
      "       01  THIRD-REC  PIC X(5).\n";
  std::vector<std::string> offered;
  ChooseRecordWhenAsked(1, &offered);
  ASSERT_EQ(Import(30, kRecords), -1);
  EXPECT_EQ(offered, (std::vector<std::string>{"FIRST-REC", "SECOND-REC", "THIRD-REC"}));
  // SECOND-REC starts at 0 even though an 8-byte record stands before it: each level-01 record has
  // offsets of its own.
  EXPECT_EQ(Layout(30), (std::vector<std::string>{"S1@0+2", "S2@2+3"}));

  // Cancelled: nothing changes, and nothing is taken for a failure.
  offered.clear();
  ChooseRecordWhenAsked(-1, &offered);
  ASSERT_EQ(Import(30, kRecords), -1);
  EXPECT_EQ(offered.size(), 3u);
  EXPECT_EQ(Layout(30), (std::vector<std::string>{"S1@0+2", "S2@2+3"}));
  EXPECT_TRUE(dialogs_.boxes().empty());

  // An elementary record gives no column.
  ChooseRecordWhenAsked(2, &offered);
  dialogs_.AnswerBox(Answer::OK);
  // THIRD-REC has a picture but no members, and a level-01 item is not made a column. Nothing is
  // left to import, so the result is 0 and not the -1 of the cancelled choice.
  EXPECT_EQ(Import(30, kRecords), 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"(W0019) The import file contains no columns to import"});
  EXPECT_EQ(dialogs_.boxes()[0].title, "Import");
  EXPECT_EQ(dialogs_.boxes()[0].icon, dlg::Icon::Exclamation);
  EXPECT_EQ(Layout(30), (std::vector<std::string>{"S1@0+2", "S2@2+3"}));
}

// With a single level-01 record there is no choice to offer. The question comes when the import
// reaches REC after columns were already made from the item before it.
TEST_F(CopybookImport, ARecordAfterLooseItemsAsksWhetherToStop) {
  constexpr char kLoose[] =
      "           05  LOOSE  PIC X(2).\n"
      "       01  REC.\n"
      "           05  IN-REC  PIC X(3).\n";
  dialogs_.AnswerBox(Answer::Yes);
  ASSERT_EQ(Import(30, kLoose), -1);
  // Yes means stop, and what was imported up to that point is kept.
  EXPECT_EQ(StoredNames(30), std::vector<std::string>{"LOOSE"});
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text,
            "(W0002) An additional COBOL 01 Level structure has been detected!\n\nWould you like to stop the Import Now?");
  EXPECT_EQ(dialogs_.boxes()[0].title, "COBOL 01 Level Found");
  EXPECT_EQ(dialogs_.boxes()[0].buttons, dlg::Buttons::YesNo);

  dialogs_.AnswerBox(Answer::No);
  ASSERT_EQ(Import(30, kLoose), -1);
  EXPECT_EQ(StoredNames(30), (std::vector<std::string>{"LOOSE", "IN_REC"}));
}

// 251 is the smallest number that brings up the question. It names the exact number of columns
// because they are counted in a pass of their own before the first row is written.
TEST_F(CopybookImport, MoreThan250ColumnsAskFirst) {
  std::string copybook = "       01  REC.\n";
  for (int i = 1; i <= 251; ++i) copybook += "           05  C" + std::to_string(i) + "  PIC X.\n";
  dialogs_.AnswerBox(Answer::Yes);
  ASSERT_EQ(Import(31, copybook), -1);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, "251 columns will be imported\n\nWould you like to stop the Import Now?");
  EXPECT_EQ(dialogs_.boxes()[0].title, "Import exceeds 250 Columns");
  // Stopped before anything was deleted.
  EXPECT_EQ(StoredNames(31), (std::vector<std::string>{"A_COL", "B_COL"}));
  EXPECT_EQ(GridNames(31), StoredNames(31));

  dialogs_.AnswerBox(Answer::No);
  ASSERT_EQ(Import(31, copybook), -1);
  EXPECT_EQ(StoredNames(31).size(), 251u);
  // Replacing the columns also removes the index entries that pointed to them; left behind, they
  // would refer to keys that no longer exist.
  EXPECT_EQ(shelltest::QueryRows(1, "SELECT COUNT(*) FROM IndexColumns WHERE TableKey = 31"),
            std::vector<std::string>{"0"});
  // The progress reached its end; the Columns window is the active one.
  EXPECT_EQ(frame_.gauge()->value(), 100);
  EXPECT_EQ(g_ActiveWindow, glbl_WindowIndex(ColumnsOf(31)));
  EXPECT_EQ(frame_.mdiArea()->activeSubWindow(), ColumnsOf(31));
}

// The start is the largest end among the top-level rows, where an array counts with all its
// occurrences: 4 + 3 × 10 = 34. The graphic column ends at 34 + 5 × 2 = 44, so its length must be
// doubled into bytes first.
TEST_F(CopybookImport, CalculatedStartAfterArraysAndGraphicColumns) {
  // An array of 3 × 10 at 4 (its member at 0 + 50 of its occurrence does
  // not count), then a graphic column of 5 characters at 34: the end is 44.
  Seed(R"(
    DELETE FROM Columns WHERE TableNo_29 = 31;
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, SQLDataType)
      VALUES (400, 31, 1, 'A', 0, 4, 'C', 'CHAR(4)');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, ExitProc, NativeDataType, WithConversion)
      VALUES (401, 31, 2, '-- Record Array (3) --', 4, 10, '3', '!s', '1');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, SQLDataType)
      VALUES (402, 31, 3, 'M', 0, 50, 'C', 'CHAR(50)');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, NativeDataType, OccursDependCol)
      VALUES (403, 31, 4, '-- End of Array --', '!e', 401);
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, SQLDataType)
      VALUES (404, 31, 5, 'G', 34, 5, 'C', 'GRAPHIC(5)');
  )");
  constexpr char kTwo[] = "       01  REC.\n           05  N1  PIC X(2).\n           05  N2  PIC X(3).\n";
  ASSERT_EQ(Import(31, kTwo, ImportArgs().Append().Offset(-2)), -1);
  EXPECT_EQ(Layout(31), (std::vector<std::string>{"A@0+4", "[4+10*3", "M@0+50", "]", "G@34+5", "N1@44+2",
                                                  "N2@46+3"}));
  // The new columns count from there on: the largest end is now 49.
  ASSERT_EQ(Import(31, kTwo, ImportArgs().Append().Offset(-2)), -1);
  // The second import starts at 49: N1_1 takes 49 and 50, and N2_1 follows at 51.
  EXPECT_EQ(Layout(31).back(), "N2_1@51+3");
  // The first new row is the current one.
  const grid::GridModel& g = *ColumnsOf(31)->Grid();
  // Five seeded rows, markers included, and the two of the first import come before it, which
  // makes the first row of the second import row 8.
  EXPECT_EQ(g.ActiveRow(), 8);
  EXPECT_EQ(g.cell(g.ActiveRow(), lists::columns_col::kColumnName), "N1_1");
}

TEST_F(CopybookImport, KeepRowLeavesTheCurrentRowWhereItWas) {
  ASSERT_EQ(Import(31, "       01  REC.\n           05  N1  PIC X.\n", ImportArgs().Append()), -1);
  ColumnsWindow* columns = ColumnsOf(31);
  ASSERT_NE(columns, nullptr);
  // The current row is set away from where the next new row will appear, row 4, so that a moved
  // row cannot pass for a kept one.
  columns->Grid()->SetRow(2);
  ASSERT_EQ(Import(31, "       01  REC.\n           05  N2  PIC X.\n", ImportArgs().Append().KeepRow()), -1);
  EXPECT_EQ(columns->Grid()->ActiveRow(), 2);
  EXPECT_EQ(GridNames(31), (std::vector<std::string>{"A_COL", "B_COL", "N1", "N2"}));
}

// A field matches a column by position and length together. START counts from 1 and offsets from
// 0, so START=7 with BYTES=4 is the column at offset 6 of length 4.
TEST_F(CopybookImport, FieldNamesFromTheLoadedDbdForRbkNep) {
  const std::string dbd = files_.Write("pdtl.dbd",
                                       "         DBD   NAME=PDTL,ACCESS=HIDAM\n"
                                       "         SEGM  NAME=PAUTDTL1,BYTES=20\n"
                                       "         FIELD NAME=(PKEY,SEQ,U),START=1,BYTES=6\n"
                                       "         FIELD NAME=AMT,START=7,BYTES=4\n"
                                       "         FIELD NAME=AMTX,START=7,BYTES=4\n");
  ASSERT_EQ(lcl_LoadDbdFile(dbd), 0);
  constexpr char kSegment[] =
      "       01  SEG.\n"
      "           05  KEY-GRP.\n"
      "               10  K1  PIC X(2).\n"
      "               10  K2  PIC X(4).\n"
      "           05  AMOUNT  PIC S9(7) COMP-3.\n"
      "           05  REST    PIC X(4).\n";
  ASSERT_EQ(Import(40, kSegment, ImportArgs().Source("PAUTDTL1")), -1);
  // K1 begins where PKEY does but has 2 bytes instead of 6, so the key name stays with the group.
  // AMT and AMTX describe the same bytes, and the one listed first is taken.
  EXPECT_EQ(Stored(40, "ColumnName, SegName, FieldName"),
            (std::vector<std::string>{"KEY_GRP|PAUTDTL1|PKEY", "K1|PAUTDTL1|<null>", "K2|PAUTDTL1|<null>",
                                      "AMOUNT|PAUTDTL1|AMT", "REST|PAUTDTL1|<null>"}));
  // Only a segment of that name gives field names; an HSK table takes none.
  ASSERT_EQ(Import(40, kSegment, ImportArgs().Source("OTHER")), -1);
  EXPECT_EQ(Stored(40, "FieldName").front(), "<null>");
  ASSERT_EQ(Import(10, kSegment, ImportArgs().Source("PAUTDTL1")), -1);
  EXPECT_EQ(Stored(10, "FieldName").front(), "<null>");
}

// The third line fails in the parser, before any row is deleted or written. The message carries
// the parser call and the line number, so the test compares the beginning of the text and leaves
// the parser's own wording open.
TEST_F(CopybookImport, ACopybookErrorChangesNothing) {
  const std::vector<std::string> before = Stored(31);
  dialogs_.AnswerBox(Answer::OK);
  ASSERT_EQ(Import(31, "       01  REC.\n           05  A  PIC X(4).\n           05  B  PIC QQQ.\n"), 0);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  const dlg::ShownBox& box = dialogs_.boxes()[0];
  EXPECT_EQ(box.text.rfind("Fp_StartP:line 3: ", 0), 0u) << box.text;
  EXPECT_EQ(box.title, "Error processing COBOL Copybook");
  EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
  EXPECT_EQ(box.beepsBefore, 1);
  EXPECT_FALSE(box.busyCursorShown);
  EXPECT_EQ(Stored(31), before);
  EXPECT_EQ(GridNames(31), (std::vector<std::string>{"A_COL", "B_COL"}));
  // The status line stays empty, since "Import complete" belongs to a result of -1.
  EXPECT_EQ(frame_.infoLabel()->text().toStdString(), "");
}

TEST_F(CopybookImport, AStatementRefusedMidwayLeavesTheOldColumns) {
  writers::testing::RecordingDatabase& db = shelltest::RecordStatements(1);
  // The quotes are part of the pattern, so it matches the statement that stores SECOND as a value.
  // By then the old columns are deleted and FIRST is written, which gives the rollback something
  // to undo.
  db.refuseContaining("'SECOND'");
  dialogs_.AnswerBox(Answer::OK);
  ASSERT_EQ(Import(31, "       01  REC.\n           05  FIRST  PIC X.\n           05  SECOND  PIC X.\n"), 0);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].title, "Database Error");
  EXPECT_NE(dialogs_.boxes()[0].text.find("refused for the test"), std::string::npos);
  EXPECT_EQ(StoredNames(31), (std::vector<std::string>{"A_COL", "B_COL"}));
  // The index entry went with the old columns and has to come back with them, in the same
  // transaction.
  EXPECT_EQ(shelltest::QueryRows(1, "SELECT COUNT(*) FROM IndexColumns WHERE TableKey = 31"),
            std::vector<std::string>{"1"});
  // The grid had already received changes of its own, which a rollback in the repository does not
  // undo; it agrees again because it is filled anew.
  EXPECT_EQ(GridNames(31), StoredNames(31));
  db.refuseContaining("");
}

// The seeded keys run up to 42763, and the key counter is raised to 100000 so that the keys drawn
// by the import stay clear of them.
TEST_F(CopybookImport, TheColumnLimitInsideARecordArrayClosesIt) {
  // 32,765 columns: the start marker, the group and the end marker reach
  // and pass the limit of 32,767; the group's first member meets it.
  Seed("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32763) "
       "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length) "
       "SELECT 10000 + i, 31, 2 + i, 'F' || i, 6, 1 FROM n;"
       "UPDATE KeyValues SET KeyValue = 100000 WHERE TableName = 'Columns';");
  dialogs_.AnswerBox(Answer::OK);
  ASSERT_EQ(Import(31,
                   "       01  REC.\n"
                   "           05  T OCCURS 3.\n"
                   "               10  A  PIC X.\n"
                   "               10  B  PIC X.\n",
                   ImportArgs().Append()),
            -1);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, "(W0013) The Maximum Number of Columns for a Table (32767) has been reached");
  EXPECT_EQ(dialogs_.boxes()[0].title, "Table Column Limit Reached");
  EXPECT_EQ(dialogs_.boxes()[0].icon, dlg::Icon::Exclamation);
  const std::vector<std::string> layout = Layout(31);
  // 32,765 rows and three new ones: the end marker is written although the limit is already
  // reached, because a start marker without its end would leave the array open.
  ASSERT_EQ(layout.size(), 32768u);
  // The group keeps its length of 2 from the copybook, although neither A nor B became a column.
  EXPECT_EQ(std::vector<std::string>(layout.end() - 3, layout.end()),
            (std::vector<std::string>{"[0+2*3", "T@0+2", "]"}));
  const std::vector<std::string> keys = Stored(31, "Key, OccursDependCol");
  // The reference is checked by key, third row from the end against the last, since the layout
  // above shows just that an end marker exists and not which array it closes.
  EXPECT_EQ(Split(keys.back())[1], Split(keys[keys.size() - 3])[0]);
}

}  // namespace
