/*
 * Drives one column editor dialog in its M204 and S2K variants, from opening it to saving, leaving
 * it or having a write refused. The fixture seeds a test repository, fills a grid from it and
 * installs a scripted dialog service. A test sets the grid's row, opens the editor on it, works
 * its fields and reads the outcome from the grid, the repository and the recorded boxes. Grid and
 * repository keep their state through a test, so loops over cases either put changed rows back or
 * count from the current number of rows.
 */
#include "mapper/editors/frm_column_m204_s2k.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

namespace col = lists::columns_col;
using Variant = frmColumnM204S2K::Variant;

// Every column of a Columns row, in this order.
constexpr char kAllColumns[] =
    "SELECT Key, SeqNo, TableNo_29, ColumnName, FieldName, SegName, SQLDataType, ExitProc, WithConversion, "
    "Remarks, NullIs, Offset, Length, NativeDataType, RecRefName, ElementName, IndexType, DDDS, DDDSName, "
    "OccursDependCol FROM Columns WHERE ";

const char* NameOf(Variant v) { return v == Variant::M204 ? "M204" : "S2K"; }

// Table 10 with three columns as a copybook import or an earlier editor left
// them; the grid is filled as the Columns window fills it.
class ColumnM204S2KEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    editorstest::EnsureApplication();
    g_WaitDepth = 0;
    // Key 100 has all its shown fields filled, key 101 has a type outside the offered list, a NULL
    // exit and an offset of 4.5, and key 102 has SeqNo 5 although it becomes grid row 3. That gap
    // lets a test tell a kept SeqNo from a renumbered one.
    repo_.Seed(
        "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, FieldName, SegName, SQLDataType, ExitProc, "
        "WithConversion, Remarks, NullIs, Offset, Length, NativeDataType) VALUES "
        "(100, 10, 1, 'C_ONE', 'FLD ONE', 'ASSOC', 'CHAR(4)', 'EXIT1', 'Y', 'r1' || char(13, 10) || 'r2', '0', 0, "
        "4, 'C'), "
        "(101, 10, 2, 'C_TWO', 'FTWO', 'STWO', 'GRAPHIC(4)', NULL, 'N', NULL, 'X', 4.5, 8, 'P'), "
        "(102, 10, 5, 'C_THREE', 'FTHREE', 'STHREE', 'INTEGER', 'EXIT3', 'N', NULL, NULL, 12, 4, 'F')");
    // New keys follow this counter: with 200 here the first created column is expected under key
    // 201, clear of the seeded 100 to 102.
    repo_.Seed("UPDATE KeyValues SET KeyValue = 200 WHERE TableName = 'Columns'");
    grid_.SetMaxCols(lists::kListGridCols);
    // The tag carries the table number, the same 10 as in the seeded rows and the query below;
    // created columns are expected with TableNo_29 10.
    grid_.SetTag("10");
    db::DbError error;
    lists::glbl_FillColumnsGrid(grid_, repo_.db().OpenSnapshot(lists::ColumnsQuery(10), &error));
    ASSERT_EQ(grid_.MaxRows(), 3);
  }

  // Row 0 opens the editor to create a column, 1 or more to update that row. A cancelled create is
  // expected to return the grid to previousRow.
  std::unique_ptr<frmColumnM204S2K> Open(Variant variant, int row, int previousRow = 2) {
    editorstest::PrepareOpening(grid_, row, previousRow);
    return std::make_unique<frmColumnM204S2K>(variant, grid_, repo_.number());
  }

  std::vector<std::string> Row(int row) const { return editorstest::RowCells(grid_, row); }
  // kAllColumns ends in WHERE, so an always true condition completes it; the fixed order makes two
  // results comparable.
  std::vector<std::string> Stored() { return repo_.Rows(std::string(kAllColumns) + "1 = 1 ORDER BY Key"); }

  writers::testing::TestRepository repo_;
  grid::GridModel grid_;
  dlg::ScriptedDialogs dialogs_;
  // Must stay declared after dialogs_, which it is built on: members are destroyed in reverse
  // order, so the scope ends while the script still exists.
  dlg::ScopedDialogService scope_{dialogs_};
};

TEST_F(ColumnM204S2KEditorTest, EachVariantShowsItsSourceFields) {
  struct Case {
    Variant variant;
    const char* form;
    long help;
    std::vector<std::string> tabOrder;
    std::vector<std::vector<const char*>> captions;  // label, text, buddy
    // These go by place in the dialog, not by stored column: M204 shows FieldName then SegName,
    // S2K shows SegName then FieldName. Row 1 therefore reads FLD ONE, ASSOC in the first and
    // ASSOC, FLD ONE in the second.
    const char *second, *third;  // loaded from row 1
  };
  const Case cases[] = {
      {Variant::M204,
       "frmColumnM204",
       1037,
       {"txtName", "txtFieldName", "txtAssociateWith", "cboSQLDatatype", "txtConversionExit", "chkExitActive",
        "txtRemarks", "cmdOK", "cmdCancel"},
       {{"lblName", "Name:", "txtName"},
        {"lblFldName", "Fld Name:", "txtFieldName"},
        {"lblAssocWith", "Associate with:", "txtAssociateWith"}},
       "FLD ONE",
       "ASSOC"},
      {Variant::S2K,
       "frmColumnS2K",
       1041,
       {"txtName", "txtSegName", "txtFieldName", "cboSQLDatatype", "txtConversionExit", "chkExitActive",
        "txtRemarks", "cmdOK", "cmdCancel"},
       {{"lblName", "Name:", "txtName"}, {"lblSegName", "Seg Name:", "txtSegName"}, {"lblFldName", "Fld Name:", "txtFieldName"}},
       "ASSOC",
       "FLD ONE"},
  };
  for (const Case& c : cases) {
    auto editor = Open(c.variant, 0);
    EXPECT_EQ(editor->objectName(), c.form);
    EXPECT_EQ(editor->property("helpContext").toLongLong(), c.help);
    std::vector<std::string> tabOrder = editorstest::TabOrder(editor.get());
    std::erase(tabOrder, std::string());  // the text part of the SQL type box, inside it
    EXPECT_EQ(tabOrder, c.tabOrder);
    for (const auto& caption : c.captions) {
      auto* found = editor->findChild<QLabel*>(caption[0]);
      ASSERT_NE(found, nullptr) << caption[0];
      EXPECT_EQ(found->text(), caption[1]);
      ASSERT_NE(found->buddy(), nullptr) << caption[0];
      EXPECT_EQ(found->buddy()->objectName(), caption[2]);
    }
    EXPECT_EQ(editor->findChild<QGroupBox*>("frmSQLUsage")->title(), "SQL Usage");
    EXPECT_EQ(editor->findChild<QLabel*>("lblDatatype")->text(), "Datatype:");
    EXPECT_EQ(editor->findChild<QLabel*>("lblConversionExit")->text(), "Conversion Exit:");
    EXPECT_EQ(editor->findChild<QLabel*>("lblRemarks")->text(), "Remarks:");
    EXPECT_EQ(editor->chkExitActive()->text(), "Exit Active");
    std::vector<std::string> types;
    for (int i = 0; i < editor->cboSQLDatatype()->count(); ++i)
      types.push_back(editor->cboSQLDatatype()->itemText(i).toStdString());
    EXPECT_EQ(types, (std::vector<std::string>{"CHAR(n)", "DECIMAL(n[,n])", "FLOAT(n)", "INTEGER", "LONG VARCHAR",
                                               "SMALLINT", "VARCHAR(n)"}));
    EXPECT_TRUE(editor->cboSQLDatatype()->currentText().isEmpty());
    EXPECT_FALSE(editor->cmdOK()->isEnabled());

    auto update = Open(c.variant, 1);
    EXPECT_EQ(update->txtName()->text(), "C_ONE");
    EXPECT_EQ(update->secondField()->text(), c.second);
    EXPECT_EQ(update->thirdField()->text(), c.third);
    EXPECT_EQ(update->cboSQLDatatype()->currentText(), "CHAR(4)");
    EXPECT_EQ(update->txtConversionExit()->text(), "EXIT1");
    EXPECT_TRUE(update->chkExitActive()->isChecked());
    // The stored line break is a carriage return with a line feed; the text box gives it back as a
    // single line feed.
    EXPECT_EQ(update->txtRemarks()->toPlainText(), "r1\nr2");
    EXPECT_FALSE(update->cmdOK()->isEnabled());
    EXPECT_EQ(g_WaitDepth, 0);

    // Each kind of change enables OK.
    const std::vector<std::function<void(frmColumnM204S2K&)>> changes = {
        [](frmColumnM204S2K& e) { QTest::keyClick(e.txtName(), Qt::Key_Backspace); },
        [](frmColumnM204S2K& e) { QTest::keyClick(e.secondField(), Qt::Key_A); },
        [](frmColumnM204S2K& e) { QTest::keyClick(e.thirdField(), Qt::Key_A); },
        [](frmColumnM204S2K& e) { QTest::keyClick(e.cboSQLDatatype()->lineEdit(), Qt::Key_Backspace); },
        [](frmColumnM204S2K& e) { QTest::keyClick(e.cboSQLDatatype(), Qt::Key_Down); },
        [](frmColumnM204S2K& e) { QTest::keyClick(e.txtConversionExit(), Qt::Key_Backspace); },
        [](frmColumnM204S2K& e) { e.chkExitActive()->click(); },
        [](frmColumnM204S2K& e) { QTest::keyClick(e.txtRemarks(), Qt::Key_A); },
    };
    // Each change gets a fresh editor, because OK enabled by an earlier change would hide one that
    // goes unnoticed.
    for (size_t i = 0; i < changes.size(); ++i) {
      auto editor = Open(c.variant, 1);
      changes[i](*editor);
      EXPECT_TRUE(editor->cmdOK()->isEnabled()) << NameOf(c.variant) << " change " << i;
    }
  }
}

// Types three texts into a create and expects either a saved row or one message with the focus on
// the field at fault. Fields are checked from the top and the first empty required one is
// reported: S2K with only a name complains about the segment, not the field.
TEST_F(ColumnM204S2KEditorTest, ChecksAndTheirMessages) {
  struct Case {
    Variant variant;
    const char *name, *second, *third;
    const char* message;  // nullptr: saved
    const char* focus;
  };
  const Case cases[] = {
      {Variant::M204, "", "", "", "(V0016) Column Name is Null", "txtName"},
      {Variant::M204, "", "F", "A", "(V0016) Column Name is Null", "txtName"},
      {Variant::M204, "C", "", "A", "(V0021) Field Name is Null", "txtFieldName"},
      {Variant::M204, "C", "   ", "", "(V0021) Field Name is Null", "txtFieldName"},  // blanks are no name
      {Variant::M204, "C", "F", "", nullptr, nullptr},        // associate-with is optional
      {Variant::M204, "c_one", "F", "A", nullptr, nullptr},   // names need not be unique
      {Variant::S2K, "", "", "", "(V0016) Column Name is Null", "txtName"},
      {Variant::S2K, "C", "", "", "(V0018) Segment Name is Null", "txtSegName"},
      {Variant::S2K, "C", "", "F", "(V0018) Segment Name is Null", "txtSegName"},
      {Variant::S2K, "C", "S", "", "(V0021) Field Name is Null", "txtFieldName"},
      {Variant::S2K, "C", "S", "F", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    // Read anew for each case because saved rows stay: the three saving cases take the grid from 3
    // rows to 4, 5 and 6.
    const int rows = grid_.MaxRows();
    auto editor = Open(c.variant, 0);
    QTest::keyClicks(editor->txtName(), c.name);
    QTest::keyClicks(editor->secondField(), c.second);
    QTest::keyClicks(editor->thirdField(), c.third);
    // Called directly and not through the button: where all three texts are empty nothing was
    // typed, so OK is still disabled and a click would do nothing.
    editor->cmdOK_Click();
    const std::string label = std::string(NameOf(c.variant)) + " '" + c.name + "' '" + c.second + "' '" + c.third + "'";
    if (c.message == nullptr) {
      EXPECT_TRUE(dialogs.boxes().empty()) << label;
      EXPECT_EQ(editor->result(), QDialog::Accepted) << label;
      EXPECT_EQ(grid_.MaxRows(), rows + 1) << label;
      continue;
    }
    editorstest::ExpectValidationError(dialogs, *editor, c.message, c.focus, label);
    EXPECT_EQ(grid_.MaxRows(), rows) << label;
  }
}

// A stored type outside the list shows as its text and stays; a typed one is
// taken as typed.
TEST_F(ColumnM204S2KEditorTest, SqlTypeIsTheTextShown) {
  for (Variant variant : {Variant::M204, Variant::S2K}) {
    auto editor = Open(variant, 2);
    EXPECT_EQ(editor->cboSQLDatatype()->currentText(), "GRAPHIC(4)");
    QTest::keyClicks(editor->txtRemarks(), "note");
    editor->cmdOK_Click();
    ASSERT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(repo_.Value("SELECT SQLDataType FROM Columns WHERE Key = 101"), "GRAPHIC(4)");

    auto typed = Open(variant, 2);
    editorstest::Retype(typed->cboSQLDatatype()->lineEdit(), "DECIMAL(7,2)");
    typed->cmdOK_Click();
    ASSERT_EQ(typed->result(), QDialog::Accepted);
    EXPECT_EQ(repo_.Value("SELECT SQLDataType FROM Columns WHERE Key = 101"), "DECIMAL(7,2)");
    EXPECT_EQ(grid_.cell(2, col::kSQLDataType), "DECIMAL(7,2)");
    // Both the record and the grid cell go back to GRAPHIC(4), because the S2K pass begins by
    // expecting that text on loading; with DECIMAL(7,2) left in place it would fail.
    repo_.Seed("UPDATE Columns SET SQLDataType = 'GRAPHIC(4)' WHERE Key = 101");
    grid_.setCell(2, col::kSQLDataType, "GRAPHIC(4)");
  }
}

TEST_F(ColumnM204S2KEditorTest, ExitActiveFollowsTheExitName) {
  enum Step { TypeX, Untick, Tick, ClearExit };
  struct Case {
    int row;  // 0: create; 1: EXIT1 stored active; 3: EXIT3 stored inactive
    std::vector<Step> steps;
    // State of the box before saving, which can differ from the stored flag: a tick without an
    // exit name is true here but stores N.
    bool tickedAfter;
    const char* storedExit;
    const char* storedFlag;
  };
  // In the last case EXIT1 loads ticked, clearing it unticks the box, and the x is then a first
  // character again, so X is stored with Y. With Untick and TypeX on the same row, the x only
  // extends the name to EXIT1X and the box stays unticked.
  const Case cases[] = {
      {0, {TypeX}, true, "X", "Y"},                    // the first character ticks it
      {0, {TypeX, Untick}, false, "X", "N"},
      {0, {TypeX, Untick, TypeX}, false, "XX", "N"},   // only the first character ticks it
      {0, {TypeX, ClearExit}, false, "<null>", "N"},  // emptying unticks it
      {0, {Tick}, true, "<null>", "N"},                // no exit: not active
      {1, {Untick, TypeX}, false, "EXIT1X", "N"},      // a loaded exit counts as typed
      {3, {TypeX}, false, "EXIT3X", "N"},
      {3, {Tick}, true, "EXIT3", "Y"},
      {1, {ClearExit, TypeX}, true, "X", "Y"},
  };
  for (const Case& c : cases) {
    auto editor = Open(Variant::M204, c.row);
    if (c.row == 0) {
      QTest::keyClicks(editor->txtName(), "NEW");
      QTest::keyClicks(editor->secondField(), "F");
    }
    for (Step step : c.steps) {
      switch (step) {
        case TypeX: QTest::keyClicks(editor->txtConversionExit(), "x"); break;
        case Untick:
        case Tick:
          // A click toggles the box, so it must first be in the opposite state: an Untick on a
          // clear box would tick it.
          ASSERT_EQ(editor->chkExitActive()->isChecked(), step == Untick);
          editor->chkExitActive()->click();
          break;
        case ClearExit: editorstest::Retype(editor->txtConversionExit(), ""); break;
      }
    }
    const std::string label = std::to_string(c.row) + "/" + std::to_string(c.steps.size());
    EXPECT_EQ(editor->chkExitActive()->isChecked(), c.tickedAfter) << label;
    editor->cmdOK_Click();
    ASSERT_EQ(editor->result(), QDialog::Accepted) << label;
    // After a save the grid stands on the saved row, so its key finds the record for an update and
    // for an appended row alike. Value joins the fields with a bar and writes NULL as <null>.
    EXPECT_EQ(repo_.Value("SELECT ExitProc, WithConversion FROM Columns WHERE Key = " +
                          grid_.cell(grid_.Row(), col::kKey)),
              std::string(c.storedExit) + "|" + c.storedFlag)
        << label;
    // Back to the stored rows for the next case.
    repo_.Seed("UPDATE Columns SET ExitProc = 'EXIT1', WithConversion = 'Y' WHERE Key = 100");
    repo_.Seed("UPDATE Columns SET ExitProc = 'EXIT3', WithConversion = 'N' WHERE Key = 102");
    // The grid cells are put back too, so that grid and repository agree again. Columns appended
    // by the create cases remain, but below rows 1 and 3.
    grid_.setCell(1, col::kExitProc, "EXIT1");
    grid_.setCell(1, col::kWithConversion, "Y");
    grid_.setCell(3, col::kExitProc, "EXIT3");
    grid_.setCell(3, col::kWithConversion, "N");
  }
}

TEST_F(ColumnM204S2KEditorTest, CreateAppendsTheColumnWithANewKey) {
  struct Case {
    Variant variant;
    const char *second, *third;
    const char* stored;  // Key 201 onwards
  };
  // Field texts are stored trimmed and in capitals, so " my field " becomes MY FIELD. Keys
  // continue from 200, SeqNo from the three seeded rows. S2K takes the segment first while the
  // query returns FieldName first, so empseg, empno comes back as EMPNO|EMPSEG.
  const Case cases[] = {
      {Variant::M204, " my field ", "assoc",
       "201|4|10|NEWCOL|MY FIELD|ASSOC|DECIMAL(7,2)|CONV|Y|it's\r\ntwo lines|<null>|<null>|<null>|<null>|<null>|"
       "<null>|<null>|<null>|<null>|<null>"},
      {Variant::S2K, "empseg", "empno",
       "202|5|10|NEWCOL|EMPNO|EMPSEG|DECIMAL(7,2)|CONV|Y|it's\r\ntwo lines|<null>|<null>|<null>|<null>|<null>|"
       "<null>|<null>|<null>|<null>|<null>"},
  };
  for (const Case& c : cases) {
    auto editor = Open(c.variant, 0, 1);
    QTest::keyClicks(editor->txtName(), "NEWCOL");
    QTest::keyClicks(editor->secondField(), c.second);
    QTest::keyClicks(editor->thirdField(), c.third);
    QTest::keyClicks(editor->cboSQLDatatype()->lineEdit(), "DECIMAL(7,2)");
    QTest::keyClicks(editor->txtConversionExit(), "conv");
    QTest::keyClicks(editor->txtRemarks(), "it's");
    // Return starts a new line in the remarks and does not confirm the dialog; the break is stored
    // as carriage return and line feed.
    QTest::keyClick(editor->txtRemarks(), Qt::Key_Return);
    QTest::keyClicks(editor->txtRemarks(), "two lines");
    editor->cmdOK_Click();
    ASSERT_TRUE(dialogs_.boxes().empty()) << NameOf(c.variant);
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_FALSE(dialogs_.busyCursorShown());
    const int row = grid_.MaxRows();
    EXPECT_EQ(grid_.Row(), row);
    EXPECT_EQ(grid_.cell(row, col::kSeqNo), std::to_string(row));
    EXPECT_EQ(grid_.cell(row, col::kColumnName), "NEWCOL");
    const std::string key = grid_.cell(row, col::kKey);
    EXPECT_EQ(repo_.Value(std::string(kAllColumns) + "Key = " + key), c.stored);
  }
  EXPECT_EQ(repo_.Count("Columns"), 5);
}

// Changes one field in each variant and compares the whole record, so that a save which dropped a
// value the dialog does not show, such as Offset or NativeDataType, would be noticed.
TEST_F(ColumnM204S2KEditorTest, UpdateKeepsTheCellsTheDialogDoesNotShow) {
  auto editor = Open(Variant::M204, 3);
  editorstest::Retype(editor->secondField(), "new name");
  editor->cmdOK_Click();
  ASSERT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(grid_.Row(), 3);
  EXPECT_EQ(grid_.cell(3, col::kSeqNo), "3");  // the row number, was 5
  EXPECT_EQ(repo_.Value(std::string(kAllColumns) + "Key = 102"),
            "102|3|10|C_THREE|NEW NAME|STHREE|INTEGER|EXIT3|N|<null>|<null>|12|4|F|<null>|<null>|<null>|<null>|"
            "<null>|<null>");

  auto s2k = Open(Variant::S2K, 2);
  // The second field is the segment in S2K, so STWO changes and FTWO stays. The NULL exit must
  // remain NULL and the offset 4.5 must keep its fraction.
  editorstest::Retype(s2k->secondField(), "seg2");
  s2k->cmdOK_Click();
  ASSERT_EQ(s2k->result(), QDialog::Accepted);
  EXPECT_EQ(repo_.Value(std::string(kAllColumns) + "Key = 101"),
            "101|2|10|C_TWO|FTWO|SEG2|GRAPHIC(4)|<null>|N|<null>|X|4.5|8|P|<null>|<null>|<null>|<null>|<null>|<null>");
}

TEST_F(ColumnM204S2KEditorTest, CancelEscapeAndCloseWriteNothing) {
  const std::vector<std::function<void(frmColumnM204S2K&)>> ways = {
      [](frmColumnM204S2K& e) { e.cmdCancel()->click(); },
      [](frmColumnM204S2K& e) { QTest::keyClick(&e, Qt::Key_Escape); },
      [](frmColumnM204S2K& e) {
        // QDialog turns a close into a reject only while it is visible, so the editor is shown
        // first.
        e.show();
        e.close();
      },
  };
  const std::vector<std::string> stored = Stored();
  for (size_t i = 0; i < ways.size(); ++i) {
    auto create = Open(Variant::S2K, 0, 2);
    QTest::keyClicks(create->txtName(), "NEW");
    ways[i](*create);
    // Rejected is 0, which an editor still open reports as well. The row check below is what tells
    // that the cancelling ran: the create opened on row 0 and must give row 2 back.
    EXPECT_EQ(create->result(), QDialog::Rejected) << i;
    EXPECT_EQ(grid_.Row(), 2) << i;
    EXPECT_EQ(grid_.MaxRows(), 3) << i;

    const std::vector<std::string> row = Row(1);
    auto update = Open(Variant::M204, 1);
    editorstest::Retype(update->txtName(), "OTHER");
    ways[i](*update);
    EXPECT_EQ(grid_.Row(), 1) << i;
    EXPECT_EQ(Row(1), row) << i;
  }
  EXPECT_EQ(Stored(), stored);
}

// Has the database refuse first an insert, then an update, and expects one error box and an open
// editor each time.
TEST_F(ColumnM204S2KEditorTest, ARefusedWriteLeavesTheGridAndTheRepositoryAsTheyWere) {
  const std::vector<std::string> stored = Stored();
  repo_.db().refuseContaining("INSERT INTO Columns");
  // One answer for each refusal; both halves use the fixture's script, so the box count goes to 1
  // and then 2.
  dialogs_.AnswerBox(dlg::Answer::OK).AnswerBox(dlg::Answer::OK);
  auto create = Open(Variant::M204, 0, 3);
  QTest::keyClicks(create->txtName(), "NEW");
  QTest::keyClicks(create->secondField(), "F");
  create->cmdOK_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_NE(dialogs_.boxes()[0].text.find("refused for the test"), std::string::npos);
  EXPECT_EQ(dialogs_.boxes()[0].title, "Database Error");
  EXPECT_EQ(create->result(), 0) << "the editor stays open";
  EXPECT_EQ(grid_.MaxRows(), 3);
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_FALSE(dialogs_.busyCursorShown());

  repo_.db().refuseContaining("UPDATE Columns");
  const std::vector<std::string> row = Row(3);
  auto update = Open(Variant::S2K, 3);
  // A successful save would renumber row 3 from SeqNo 5 to 3, so the refused one has to leave both
  // the old name and the 5 in the grid.
  editorstest::Retype(update->txtName(), "RENAMED");
  update->cmdOK_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_EQ(update->result(), 0);
  EXPECT_EQ(Row(3), row) << "the SeqNo too is as it was";
  EXPECT_EQ(Stored(), stored);
}

}  // namespace
