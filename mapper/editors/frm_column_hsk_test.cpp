/*
 * Drives the column editor dialog by simulated keystrokes, list choices and button clicks, then
 * checks what it shows, which messages it raises and what ends up in the Columns table. The tests
 * on the dialog share a fixture that seeds one table with two columns, refills the grid from the
 * catalog and opens the dialog on a grid row: row 0 creates, a higher row updates. Loops over
 * cases that save call Reset() first, so each starts from the seeded state and a new column gets
 * key 501. A LoadedDbd must exist before the dialog opens, because the choice between text boxes
 * and lists is made on loading. The last test opens no dialog and checks how a Columns window
 * finds its table's row.
 */
#include "mapper/editors/frm_column_hsk.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/file_editors_test_support.h"
#include "mapper/editors/hsk_editors_test_support.h"
#include "mapper/editors/list_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/shell_globals.h"

namespace {

namespace col = lists::columns_col;
using filetest::Choose;
using Strings = std::vector<std::string>;

// Every column of a Columns row, in this order.
std::string StoredColumn(writers::testing::TestRepository& repo, const std::string& key) {
  // The cells come back as one text joined by bars, with <null> for an empty one, so the expected
  // texts in the tests depend on this column order. The key goes into the SQL unquoted and must be
  // a number.
  return repo.Value(
      "SELECT Key, TableNo_29, SeqNo, ColumnName, WithConversion, SegName, FieldName, Offset, Length, ExitProc, "
      "SQLDataType, NullIs, RecRefName, ElementName, NativeDataType, IndexType, DDDS, DDDSName, Remarks, "
      "OccursDependCol FROM Columns WHERE Key = " +
      key);
}

// The table ORDERS (40) of DBD ORDDBD, index root ORDER and leaf PART, holds
// ID (key 41) and QTY (key 42).
const editors::HskColumnTable kOrders{"PART", "ORDER", hsktest::kOrderDbd};

// Holds one dialog at a time. Each Open destroys the dialog before it, so a reference from an
// earlier Open must not be used after the next one.
class HskColumnEditor : public filetest::EditorTest<frmColumnHSK> {
 protected:
  // The flag is cleared after the base teardown, not before it: closing a dialog that had set a
  // mismatching DBD aside turns it back to true, and that must not reach the next test.
  void TearDown() override {
    EditorTest::TearDown();
    g_DbdWindowOpen = false;
  }
  // Neither column has a field name or a PCB prefix, which decides the rows HSK shows on update.
  // Their sequence numbers 1 and 2 make them grid rows 1 and 2, and a created column gets 3.
  void SeedCatalog() override {
    Seed("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, DBDBDName, FileName, LeafSegment) "
         "VALUES (40, 5, 'ORDERS', 0, 'ORDDBD', 'ORDER', 'PART')");
    Seed("INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, Offset, Length, NativeDataType, "
         "SQLDataType) VALUES (41, 40, 1, 'ID', 'ORDER', 0, 6, 'C', 'CHAR(6)'), "
         "(42, 40, 2, 'QTY', 'ITEM', 4, 3, 'Z', 'DECIMAL(3,0)')");
  }
  // A column 43 (SeqNo 3) with the given cells set in SQL.
  void SeedColumn(const std::string& names, const std::string& values) {
    // Both texts go into the statement as they are, so names and values must be in the same order
    // and text values need their own quotes. The column becomes grid row 3, but only for an Open
    // that comes after this call.
    Seed("INSERT INTO Columns (Key, TableNo_29, SeqNo, " + names + ") VALUES (43, 40, 3, " + values + ")");
  }

  // Opens the dialog on the given row: 0 to create, 1 to 3 to update key 41, 42 or 43. The
  // previous row is the one Cancel goes back to after a create.
  frmColumnHSK& Open(const std::string& type, int row, int previousRow = 1,
                     const editors::HskColumnTable& table = kOrders) {
    // The old dialog works on the same grid, so it has to be gone before the grid is refilled.
    editor_.reset();
    // Reads the rows anew, so whatever a test has seeded or updated in SQL since the last opening
    // is what the dialog loads.
    catalog_->FillColumns(grid_, 40);
    // The row must be set before the constructor runs, because the dialog loads from the grid's
    // current row at once. The previous row is kept in the grid's Row2.
    editorstest::PrepareOpening(grid_, row, previousRow);
    editor_ = std::make_unique<frmColumnHSK>(grid_, repo().number(), type, table);
    return *editor_;
  }
};

// Several refused cases hold more than one fault, and only the first check may speak: name, then
// segment, offset and length. With 1.2.3 in both number boxes, for example, the message is about
// the offset.
TEST_F(HskColumnEditor, ChecksInTheirOrder) {
  struct Case {
    const char* type;
    bool dbdLoaded;
    const char* name;
    const char* segment;  // typed into the segment box or list
    const char* offset;
    const char* length;
    const char* message;  // nullptr: the column is saved
    const char* focus;
  };
  const Case cases[] = {
      {"HSK", false, "", "SEG", "", "", "(V0016) Column Name is Null", "txtName"},
      {"RB/K NEP", false, "", "", "1", "1", "(V0016) Column Name is Null", "txtName"},
      {"HSK", false, "A", "", ".", ".", "(V0018) Segment Name is Null", "txtSegName"},
      {"RB/K NEP", true, "A", "", "", "", "(V0018) Segment Name is Null", "cboSegName"},
      {"HSK", false, "A", "SEG", ".", "", "(V0051) Offset is not a valid number", "txtOffset"},
      {"RB/K NEP", false, "A", "SEG", "1.2.3", "1.2.3", "(V0051) Offset is not a valid number", "txtOffset"},
      {"HSK", true, "A", "SEG", "12", ".", "(V0052) Length is not a valid number", "txtLength"},
      {"RB/K NEP", false, "A", "SEG", "", "1.2.3", "(V0052) Length is not a valid number", "txtLength"},
      // Offset and length are optional; a point may stand at either end.
      {"HSK", false, "A", "SEG", "", "", nullptr, nullptr},
      {"HSK", true, "A", "SEG", "1.5", "5.", nullptr, nullptr},
      {"RB/K NEP", false, "A", "SEG", "12", ".5", nullptr, nullptr},
      {"RB/K NEP", false, "A", "SEG", "007", "0.50", nullptr, nullptr},
      {"HSK", false, "ID", "SEG", "", "", nullptr, nullptr},  // column names need not be unique
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(std::string(c.type) + " " + c.offset + "/" + c.length + " -> " + (c.message ? c.message : "saved"));
    std::optional<hsktest::LoadedDbd> dbd;
    // The DBD has to be there before Open for the segment list to replace the text box. The
    // optional drops it at the end of the case, so the next one starts without it.
    if (c.dbdLoaded) dbd.emplace(hsktest::kOrderDbd, hsktest::OrderSegments());
    // The message box is answered from a queue, so the answer has to be given before the click
    // that raises it. A case that saves queues none and expects no box.
    if (c.message) dialogs().AnswerBox(dlg::Answer::OK);
    frmColumnHSK& editor = Open(c.type, 0);
    QTest::keyClicks(editor.txtName(), c.name);
    if (c.dbdLoaded) {
      editor.cboSegName()->setEditText(QString());  // no segment chosen
      // SEG is no segment of the loaded DBD, yet the cases that save expect it in the row: the
      // list takes free text as well.
      QTest::keyClicks(editor.cboSegName(), c.segment);
    } else {
      QTest::keyClicks(editor.txtSegName(), c.segment);
    }
    QTest::keyClicks(editor.txtOffset(), c.offset);
    QTest::keyClicks(editor.txtLength(), c.length);
    // Opening the dialog may have run statements of its own. Clearing them here makes the later
    // check speak of cmdOK_Click alone.
    repo().db().clearStatements();
    editor.cmdOK_Click();
    EXPECT_FALSE(dialogs().busyCursorShown());
    if (!c.message) {
      EXPECT_TRUE(dialogs().boxes().empty());
      EXPECT_EQ(editor.result(), QDialog::Accepted);
      // Stored as decimal numbers.
      const std::map<std::string, std::string> stored = {{"", "<null>"}, {"1.5", "1.5"}, {"5.", "5"}, {"12", "12"},
                                                         {".5", "0.5"}, {"007", "7"}, {"0.50", "0.5"}};
      // Key 501 follows the seeded key counter of 500. Offset 1.5 with length 5. reads back as
      // SEG|1.5|5, and two empty boxes as SEG|<null>|<null>.
      EXPECT_EQ(repo().Value("SELECT SegName, Offset, Length FROM Columns WHERE Key = 501"),
                "SEG|" + stored.at(c.offset) + "|" + stored.at(c.length));
      continue;
    }
    filetest::ExpectRefusal(dialogs(), &editor, c.message, c.focus);
    // The checks come before any database work, so a refused save must not have sent a single
    // statement.
    EXPECT_TRUE(repo().db().statements().empty());
    // The grid keeps its two rows and stays on row 0, so the dialog is still in create mode once
    // the input is corrected.
    EXPECT_EQ(grid_.MaxRows(), 2);
    EXPECT_EQ(grid_.Row(), 0);
  }
}

TEST_F(HskColumnEditor, CreateAppendsTheColumnWithEveryCell) {
  struct Case {
    const char* type;
    bool fieldRow;
    const char* stored;
  };
  // The two types differ in one cell only: HSK shows no field name row on create, so FieldName
  // stays null, while RB/K NEP stores what is typed there.
  const Case cases[] = {
      {"HSK", false,
       "501|40|3|AMOUNT|Y|ITEM|<null>|1.5|4|CVEXIT|DECIMAL(7,2)|0|<null>|<null>|P|<null>|<null>|<null>|"
       "it's new\r\nline 2|<null>"},
      {"RB/K NEP", true,
       "501|40|3|AMOUNT|Y|ITEM|QTYFIELD|1.5|4|CVEXIT|DECIMAL(7,2)|0|<null>|<null>|P|<null>|<null>|<null>|"
       "it's new\r\nline 2|<null>"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(c.type);
    frmColumnHSK& editor = Open(c.type, 0, 1);
    QTest::keyClicks(editor.txtName(), "AMOUNT");
    // Segment, field and exit names are typed in lower case here and expected in upper case in the
    // stored row.
    QTest::keyClicks(editor.txtSegName(), "item");
    EXPECT_EQ(editor.txtFldName()->isVisibleTo(&editor), c.fieldRow);
    if (c.fieldRow) QTest::keyClicks(editor.txtFldName(), "qtyfield");
    QTest::keyClicks(editor.txtOffset(), "1.5");
    QTest::keyClicks(editor.txtLength(), "4");
    Choose(editor.cboDatatype(), "Packed Decimal");
    // The SQL type is worked out from the length at the moment the native type is chosen, so the
    // length has to be typed first. Four packed bytes hold 2 * 4 - 1 = 7 digits.
    EXPECT_EQ(editor.cboSQLDatatype()->currentText(), "DECIMAL(7,2)");
    QTest::keyClicks(editor.txtNullis(), "0");
    QTest::keyClicks(editor.txtConversionExit(), "cvexit");
    // Nothing has clicked the box: typing an exit name has checked it, which is why the stored row
    // has Y for WithConversion.
    EXPECT_TRUE(editor.chkExitActive()->isChecked());
    QTest::keyClicks(editor.txtRemarks(), "it's new");
    // Return starts a new line in the remarks instead of pressing OK. The break is stored as a
    // carriage return and a line feed.
    QTest::keyClick(editor.txtRemarks(), Qt::Key_Return);
    QTest::keyClicks(editor.txtRemarks(), "line 2");
    // Sets the width to zero so that the check after the save can only pass if the save itself has
    // set it again.
    grid_.SetColWidth(0, 0);
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(StoredColumn(repo(), "501"), c.stored);
    EXPECT_EQ(grid_.MaxRows(), 3);
    EXPECT_EQ(grid_.Row(), 3);
    EXPECT_EQ(grid_.cell(3, col::kKey), "501");
    EXPECT_EQ(grid_.cell(3, col::kSeqNo), "3");
    EXPECT_EQ(grid_.ColWidth(0), lists::RowNumberWidth(3)) << "the row-number column as wide as the rows need";
  }
}

// Fills every cell, including those the dialog has no box for, such as ElementName, IndexType and
// OccursDependCol. An update that rebuilt the row from the visible boxes alone would lose them.
TEST_F(HskColumnEditor, ARemarksOnlySaveKeepsEveryCell) {
  struct Case {
    const char* type;
    const char* fieldName;
    const char* native;
    const char* shownNative;
  };
  const Case cases[] = {
      {"HSK", "FLD6", "V", "Variable Length Character"},
      {"HSK", "", "UP", "Unsigned Packed Decimal"},  // only the PCB prefix: the rows show
      {"RB/K NEP", "FLD6", "FP", "FP"},  // a code no entry offers is shown and kept
      {"RB/K NEP", "", "I", "I"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(std::string(c.type) + " " + c.native);
    SeedColumn("ColumnName, WithConversion, SegName, FieldName, Offset, Length, ExitProc, SQLDataType, NullIs, "
               "RecRefName, ElementName, NativeDataType, IndexType, DDDS, DDDSName, Remarks, OccursDependCol",
               std::string("'FULL', 'Y', 'SEG5', ") + (*c.fieldName ? "'FLD6'" : "NULL") +
                   ", 2.5, 8, 'EXIT9', 'VARCHAR(6)', 'N11', 'PCB12', 'EL13', '" + c.native +
                   "', 'IX15', 'DD', 'DDN17', 'note', 19");
    // Taken from the database before the dialog opens, so the comparison covers all the cells and
    // not just the edited one.
    const std::string before = StoredColumn(repo(), "43");
    frmColumnHSK& editor = Open(c.type, 3);
    EXPECT_EQ(editor.cboDatatype()->currentText().toStdString(), c.shownNative);
    EXPECT_EQ(editor.cboSQLDatatype()->currentText(), "VARCHAR(6)");
    EXPECT_TRUE(editor.chkExitActive()->isChecked());
    // Loading sets many boxes, and none of that may count as a change by the user, or OK would be
    // enabled on opening.
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    // The cursor is moved to the end so that the typed character follows the stored text and gives
    // note! and not !note.
    editor.txtRemarks()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.txtRemarks(), "!");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    std::string expected = before;
    // The search text includes both bars, six characters in all, so only a cell that is exactly
    // note is replaced.
    expected.replace(expected.find("|note|"), 6, "|note!|");
    // RB/K NEP shows no PCB prefix: it is written as it stands.
    EXPECT_EQ(StoredColumn(repo(), "43"), expected);
  }
}

// Typing the first character of an exit name checks the box, and emptying the name unchecks it.
// The stored flag also needs a name: a box checked without one is still saved as N.
TEST_F(HskColumnEditor, ExitActiveFollowsTheExitName) {
  struct Case {
    const char* storedExit;  // nullptr: a new column
    const char* storedFlag;
    std::function<void(frmColumnHSK&)> act;
    bool checkedAfter;
    const char* stored;  // ExitProc|WithConversion
  };
  // The returned function keeps only the pointer to the text, which is enough because string
  // literals last for the whole run.
  const auto type = [](const char* text) {
    return [text](frmColumnHSK& e) { QTest::keyClicks(e.txtConversionExit(), text); };
  };
  const Case cases[] = {
      {nullptr, nullptr, type("cvx"), true, "CVX|Y"},
      {nullptr, nullptr,
       [](frmColumnHSK& e) {
         // The c checks the box, the click unchecks it, and the x that follows must leave the
         // user's choice alone.
         QTest::keyClicks(e.txtConversionExit(), "cv");
         e.chkExitActive()->click();
         QTest::keyClicks(e.txtConversionExit(), "x");  // checked once only
       },
       false, "CVX|N"},
      {nullptr, nullptr,
       [](frmColumnHSK& e) {
         // Deleting the whole name in one stroke takes the check away again, and the empty name is
         // stored as null.
         QTest::keyClicks(e.txtConversionExit(), "cvx");
         e.txtConversionExit()->selectAll();
         QTest::keyClick(e.txtConversionExit(), Qt::Key_Backspace);
       },
       false, "<null>|N"},
      {nullptr, nullptr, [](frmColumnHSK& e) { e.chkExitActive()->click(); }, true, "<null>|N"},
      // A loaded exit counts as typed: the stored flag stays.
      {"OLDX", "N", type("Y"), false, "OLDXY|N"},
      {"OLDX", "Y", type("Y"), true, "OLDXY|Y"},
      {"OLDX", "Y", [](frmColumnHSK& e) { e.chkExitActive()->click(); }, false, "OLDX|N"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(std::string(c.storedExit ? c.storedExit : "new") + " " + c.stored);
    if (c.storedExit) {
      SeedColumn("ColumnName, SegName, ExitProc, WithConversion",
                 std::string("'EXITED', 'SEG', '") + c.storedExit + "', '" + c.storedFlag + "'");
    }
    frmColumnHSK& editor = Open("HSK", c.storedExit ? 3 : 0);
    if (!c.storedExit) {
      QTest::keyClicks(editor.txtName(), "EXITED");
      QTest::keyClicks(editor.txtSegName(), "SEG");
    }
    c.act(editor);
    EXPECT_EQ(editor.chkExitActive()->isChecked(), c.checkedAfter);
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(repo().Value(std::string("SELECT ExitProc, WithConversion FROM Columns WHERE Key = ") +
                           (c.storedExit ? "43" : "501")),
              c.stored);
  }
}

// The SQL type is derived when a native type or a template is chosen. An update must not overwrite
// a stored SQL type just because the dialog loads.
TEST_F(HskColumnEditor, SqlTypeFollowsTheNativeType) {
  // The SQL type each native type sets, by length.
  struct Case {
    const char* native;
    const char* length4;
    const char* length1;
    const char* noLength;
  };
  // The length counts bytes. Packed types give 2 * length - 1 digits, so 4 gives 7 and 1 gives 1;
  // zoned gives one digit per byte. The variable type takes two bytes off, so 4 gives VARCHAR(2),
  // while 1 leaves nothing and the template stays. The word types ignore the length.
  const Case cases[] = {
      {"Character", "CHAR(4)", "CHAR(1)", "CHAR(n)"},
      {"Packed Decimal", "DECIMAL(7,2)", "DECIMAL(1,0)", "DECIMAL(n[,n])"},
      {"Unsigned Packed Decimal", "DECIMAL(7,2)", "DECIMAL(1,0)", "DECIMAL(n[,n])"},
      {"Double Word", "FLOAT(53)", "FLOAT(53)", "FLOAT(53)"},
      {"Half Word", "SMALLINT", "SMALLINT", "SMALLINT"},
      {"Full Word", "INTEGER", "INTEGER", "INTEGER"},
      {"Variable Length Character", "VARCHAR(2)", "VARCHAR(n)", "VARCHAR(n)"},
      {"Zoned Decimal", "DECIMAL(4,2)", "DECIMAL(1,0)", "DECIMAL(n[,n])"},
  };
  frmColumnHSK& editor = Open("HSK", 0);
  Strings natives;
  for (const Case& c : cases) natives.push_back(c.native);
  EXPECT_EQ(filetest::Entries(editor.cboDatatype()), natives);
  EXPECT_EQ(filetest::Entries(editor.cboSQLDatatype()),
            (Strings{"CHAR(n)", "DECIMAL(n[,n])", "FLOAT(n)", "GRAPHIC(n)", "INTEGER", "LONG VARCHAR",
                     "LONG VARGRAPHIC", "SMALLINT", "VARCHAR(n)", "VARGRAPHIC(n)"}));
  for (const Case& c : cases) {
    for (const auto& [length, expected] : {std::pair{"4", c.length4}, {"1", c.length1}, {"", c.noLength}}) {
      editor.txtLength()->setText(QString::fromLatin1(length));
      // Puts in a type that none of the cases expects, so a result left over from the round before
      // cannot pass. The same native type is chosen three times in a row, and each choice has to
      // derive the SQL type again.
      editor.cboSQLDatatype()->setEditText(QStringLiteral("LONG VARCHAR"));
      Choose(editor.cboDatatype(), c.native);
      EXPECT_EQ(editor.cboSQLDatatype()->currentText().toStdString(), expected) << c.native << " " << length;
    }
  }
  // A chosen template is completed from the length.
  editor.txtLength()->setText(QStringLiteral("12"));
  // Choosing a template replaces its n with a number taken from the length. LONG VARCHAR has no n
  // and stays as chosen.
  Choose(editor.cboSQLDatatype(), "VARGRAPHIC(n)");
  EXPECT_EQ(editor.cboSQLDatatype()->currentText(), "VARGRAPHIC(11)");
  Choose(editor.cboSQLDatatype(), "LONG VARCHAR");
  EXPECT_EQ(editor.cboSQLDatatype()->currentText(), "LONG VARCHAR");

  // A stored SQL type survives the load and re-choosing the loaded native
  // type; Delete clears the native type and enables OK.
  SeedColumn("ColumnName, SegName, Length, NativeDataType, SQLDataType", "'TYPED', 'S', 8, 'C', 'GRAPHIC(4)'");
  // This opening destroys the dialog used so far, so only the new reference is used from here on.
  frmColumnHSK& update = Open("HSK", 3);
  EXPECT_EQ(update.cboSQLDatatype()->currentText(), "GRAPHIC(4)");
  // Character is the type the row was loaded with, so choosing it is no change: OK stays disabled,
  // and GRAPHIC(4) is not replaced by the CHAR(8) that length 8 would give.
  Choose(update.cboDatatype(), "Character");
  EXPECT_FALSE(update.cmdOK()->isEnabled());
  EXPECT_EQ(update.cboSQLDatatype()->currentText(), "GRAPHIC(4)");
  // Delete takes away the list choice only. The SQL type stays, and the native type is saved as
  // null.
  QTest::keyClick(update.cboDatatype(), Qt::Key_Delete);
  EXPECT_EQ(update.cboDatatype()->currentIndex(), -1);
  EXPECT_TRUE(update.cmdOK()->isEnabled());
  EXPECT_EQ(update.cboSQLDatatype()->currentText(), "GRAPHIC(4)");
  update.cmdOK_Click();
  ASSERT_EQ(update.result(), QDialog::Accepted);
  EXPECT_EQ(repo().Value("SELECT NativeDataType, SQLDataType FROM Columns WHERE Key = 43"), "<null>|GRAPHIC(4)");
}

TEST_F(HskColumnEditor, SegmentsOfTheTablesPathFromALoadedDbd) {
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  struct Case {
    editors::HskColumnTable table;
    Strings segments;
    int chosen;
  };
  // The order shows the path: ORDER holds ITEM and NOTE, and ITEM holds PART. From index root PART
  // to leaf NOTE it climbs through ITEM to ORDER and then goes down to NOTE. With no index root it
  // starts at the top segment, and a leaf the DBD does not have gives an empty list.
  const Case cases[] = {
      {kOrders, {"ORDER", "ITEM", "PART"}, -1},
      {{"PART", "", hsktest::kOrderDbd}, {"ORDER", "ITEM", "PART"}, -1},
      {{"PART", "ITEM", hsktest::kOrderDbd}, {"ITEM", "PART"}, -1},
      {{"NOTE", "PART", hsktest::kOrderDbd}, {"PART", "ITEM", "ORDER", "NOTE"}, -1},
      {{"ITEM", "ITEM", hsktest::kOrderDbd}, {"ITEM"}, 0},  // one segment: chosen
      {{"GONE", "ORDER", hsktest::kOrderDbd}, {}, -1},
  };
  // Nothing is saved in this loop, so it does without Reset() and the one loaded DBD serves all
  // the cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.leafSegment + " from " + c.table.indexRoot);
    frmColumnHSK& editor = Open("RB/K NEP", 0, 1, c.table);
    EXPECT_TRUE(editor.consultsDbd());
    EXPECT_TRUE(editor.cboSegName()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.txtSegName()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.cboFldName()->isVisibleTo(&editor));
    EXPECT_EQ(filetest::Entries(editor.cboSegName()), c.segments);
    EXPECT_EQ(editor.cboSegName()->currentIndex(), c.chosen);
    // This holds for the single segment chosen on opening too: a choice made by the dialog itself
    // is not a change by the user.
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
  }

  // The field list follows a chosen or typed segment.
  frmColumnHSK& editor = Open("RB/K NEP", 0);
  EXPECT_EQ(filetest::Entries(editor.cboFldName()), Strings{});
  Choose(editor.cboSegName(), "ITEM");
  EXPECT_TRUE(editor.cmdOK()->isEnabled());
  EXPECT_EQ(filetest::Entries(editor.cboFldName()), (Strings{"ITEMNO", "QTY"}));
  Choose(editor.cboFldName(), "QTY");
  EXPECT_TRUE(editor.txtPCBPrefix()->isEnabled()) << "hidden for RB/K NEP, but follows the field name";
  // With the old text selected, the typing replaces it. The name has to match once it is raised to
  // upper case, and the field list is then filled as if the entry had been chosen.
  editor.cboSegName()->lineEdit()->selectAll();
  QTest::keyClicks(editor.cboSegName(), "order");
  EXPECT_EQ(editor.cboSegName()->currentText(), "ORDER");
  EXPECT_EQ(filetest::Entries(editor.cboFldName()), (Strings{"ORDNO", "ORDDATE"}));
  EXPECT_EQ(editor.cboFldName()->currentText(), "") << "a field of the segment before is gone";
  // The added x makes the text ORDERX, which no segment is called, so the list of fields empties.
  // Both names can still be typed freely and are saved as typed.
  QTest::keyClicks(editor.cboSegName(), "x");
  EXPECT_EQ(filetest::Entries(editor.cboFldName()), Strings{}) << "not a segment of the DBD";
  QTest::keyClicks(editor.cboFldName(), "own");
  QTest::keyClicks(editor.txtName(), "C");
  editor.cmdOK_Click();
  ASSERT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(repo().Value("SELECT SegName, FieldName FROM Columns WHERE Key = 501"), "ORDERX|OWN");
}

TEST_F(HskColumnEditor, UpdateWithALoadedDbd) {
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  {
    // A segment on the path is chosen, its fields listed, the field chosen.
    Seed("UPDATE Columns SET FieldName = 'QTY' WHERE Key = 42");
    // Row 2 is key 42, just given the field QTY. Its segment ITEM is the second of ORDER, ITEM and
    // PART, so its list index is 1.
    frmColumnHSK& editor = Open("HSK", 2);
    EXPECT_TRUE(dialogs().boxes().empty());
    EXPECT_EQ(editor.cboSegName()->currentIndex(), 1);
    EXPECT_EQ(editor.cboSegName()->currentText(), "ITEM");
    EXPECT_EQ(filetest::Entries(editor.cboFldName()), (Strings{"ITEMNO", "QTY"}));
    EXPECT_EQ(editor.cboFldName()->currentIndex(), 1);
    EXPECT_TRUE(editor.txtPCBPrefix()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.txtPCBPrefix()->isEnabled());
    // Choosing the loaded entries again is no change.
    Choose(editor.cboSegName(), "ITEM");
    Choose(editor.cboFldName(), "QTY");
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    // ITEMNO has another index than the one remembered at load, and that is what makes it a
    // change.
    Choose(editor.cboFldName(), "ITEMNO");
    EXPECT_TRUE(editor.cmdOK()->isEnabled());
  }
  {
    // A stored segment off the path is still shown, with its fields.
    Seed("UPDATE Columns SET SegName = 'NOTE', FieldName = 'FREE' WHERE Key = 42");
    // NOTE is in the DBD but not between ORDER and PART, so it has no list index and is shown as
    // plain text. OK compares list positions, and here the one at load is -1.
    frmColumnHSK& editor = Open("HSK", 2);
    EXPECT_EQ(filetest::Entries(editor.cboSegName()), (Strings{"ORDER", "ITEM", "PART"}));
    EXPECT_EQ(editor.cboSegName()->currentIndex(), -1);
    EXPECT_EQ(editor.cboSegName()->currentText(), "NOTE");
    EXPECT_EQ(editor.cboFldName()->currentText(), "FREE");
    Choose(editor.cboSegName(), "ORDER");
    EXPECT_TRUE(editor.cmdOK()->isEnabled()) << "any choice is a change";
  }
  {
    // Saved unchanged but for the remarks, the off-path names stay.
    frmColumnHSK& editor = Open("HSK", 2);
    // Only the remarks change, so the two names are read back from the shown text; reading them by
    // list index would lose NOTE.
    QTest::keyClicks(editor.txtRemarks(), "r");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(repo().Value("SELECT SegName, FieldName FROM Columns WHERE Key = 42"), "NOTE|FREE");
  }
}

TEST_F(HskColumnEditor, AMismatchingDbdIsSetAsideOnUpdateOnly) {
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  // The segments exist in the loaded DBD, so the DBD name is the only thing that does not match.
  const editors::HskColumnTable other{"PART", "ORDER", "OTHERDBD"};
  {
    // Create: no warning; the leaf is looked for in the loaded DBD all the same.
    frmColumnHSK& editor = Open("HSK", 0, 1, other);
    EXPECT_TRUE(dialogs().boxes().empty());
    EXPECT_TRUE(editor.consultsDbd());
    EXPECT_EQ(filetest::Entries(editor.cboSegName()), (Strings{"ORDER", "ITEM", "PART"}));
  }
  {
    // The leaf is not in the loaded DBD, so no path can be built and the list is empty. No warning
    // is raised for this either.
    frmColumnHSK& editor = Open("HSK", 0, 1, {"ELSEWHERE", "", "OTHERDBD"});
    EXPECT_EQ(filetest::Entries(editor.cboSegName()), Strings{});
  }
  // On update the warning appears while the dialog is still loading, so the answer must be queued
  // before Open.
  dialogs().AnswerBox(dlg::Answer::OK);
  frmColumnHSK& editor = Open("HSK", 2, 1, other);
  // Stops the test here if there is no box, because the next line takes the first one.
  ASSERT_EQ(dialogs().boxes().size(), 1u) << "W0003 once";
  const dlg::ShownBox& box = dialogs().boxes()[0];
  EXPECT_EQ(box.text,
            "(W0003) Table DBD name does not match the loaded DBD.\n\nLoaded DBD information WILL NOT be used!");
  EXPECT_EQ(box.title, "DBD Mismatch");
  EXPECT_EQ(box.icon, dlg::Icon::None);
  // The busy cursor of the load has to be taken away while the message waits for the user, and the
  // wait depth must be back at zero afterwards.
  EXPECT_FALSE(box.busyCursorShown);
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_FALSE(editor.consultsDbd());
  // The shared flag is off while the dialog ignores the DBD. Closing the dialog has to turn it on
  // again, or later dialogs would not consult the DBD either.
  EXPECT_FALSE(g_DbdWindowOpen);
  EXPECT_TRUE(editor.txtSegName()->isVisibleTo(&editor));
  EXPECT_EQ(editor.txtSegName()->text(), "ITEM");
  QTest::keyClick(editor.txtName(), Qt::Key_Escape);
  EXPECT_TRUE(g_DbdWindowOpen);

  // The next dialog consults the DBD again.
  frmColumnHSK& next = Open("HSK", 2);
  // The count is still the one box from before: this table's DBD name matches, so opening it
  // raises no second warning.
  EXPECT_EQ(dialogs().boxes().size(), 1u);
  EXPECT_TRUE(next.consultsDbd());
}

// On update HSK shows the field name and PCB prefix rows together if the column has either of
// them. RB/K NEP shows the field name row in both modes and never the prefix, whose enabled state
// is kept up all the same.
TEST_F(HskColumnEditor, EachTypeShowsItsRowsCaptionsAndHelp) {
  SeedColumn("ColumnName, SegName, FieldName", "'NAMED', 'SEG', 'FLD'");
  struct Case {
    const char* type;
    int row;
    bool fieldRow, pcbRow, pcbEnabled;
    long help;
  };
  const Case cases[] = {
      {"HSK", 0, false, false, false, 1035},   // create: no field-name row
      {"HSK", 1, false, false, false, 1035},   // neither field name nor PCB prefix
      {"HSK", 3, true, true, true, 1035},      // a field name: both rows, the prefix usable
      {"RB/K NEP", 0, true, false, false, 1061},
      {"RB/K NEP", 3, true, false, true, 1061},
  };
  // Keyed by type and row, such as HSK0, so the heights can be compared after the loop.
  std::map<std::string, int> heights;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " row " + std::to_string(c.row));
    frmColumnHSK& editor = Open(c.type, c.row);
    EXPECT_EQ(editor.lblFldName()->isVisibleTo(&editor), c.fieldRow);
    EXPECT_EQ(editor.txtFldName()->isVisibleTo(&editor), c.fieldRow);
    EXPECT_EQ(editor.lblPCBPrefix()->isVisibleTo(&editor), c.pcbRow);
    EXPECT_EQ(editor.txtPCBPrefix()->isVisibleTo(&editor), c.pcbRow);
    EXPECT_EQ(editor.txtPCBPrefix()->isEnabled(), c.pcbEnabled);
    EXPECT_EQ(editor.lblPCBPrefix()->isEnabled(), c.pcbEnabled);
    EXPECT_EQ(editor.frmDatamap()->title(), "HSK Segment Information");
    EXPECT_EQ(editor.frmSQLUsage()->title(), "SQL Usage");
    // The keys are the object names of the labels, by which they are looked up. Some of them sit
    // in the SQL usage frame and are found all the same, as the search goes through nested
    // children.
    const std::map<std::string, std::string> captions = {
        {"lblName", "Name:"},       {"lblSegName", "Seg Name:"},  {"lblFldName", "Fld Name:"},
        {"lblPCBPrefix", "PCB Prefix:"}, {"lblOffset", "Offset:"}, {"lblLength", "Length:"},
        {"lblDatatype", "Datatype:"}, {"lblDatatype2", "Datatype:"}, {"lblNullis", "Null is:"},
        {"lblConversionExit", "Conversion Exit:"}, {"lblRemarks", "Remarks:"}};
    for (const auto& [label, caption] : captions)
      EXPECT_EQ(editor.findChild<QLabel*>(QString::fromStdString(label))->text().toStdString(), caption) << label;
    EXPECT_EQ(editor.chkExitActive()->text(), "Exit Active");
    EXPECT_EQ(editor.txtName()->typedLimit(), 18);
    EXPECT_EQ(editor.txtSegName()->typedLimit(), 8);
    EXPECT_EQ(editor.txtPCBPrefix()->typedLimit(), 7);
    EXPECT_EQ(editor.txtNullis()->typedLimit(), 32);
    EXPECT_EQ(editor.txtConversionExit()->typedLimit(), 8);
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    EXPECT_FALSE(dialogs().busyCursorShown());
    heights[std::string(c.type) + std::to_string(c.row)] = editor.sizeHint().height();
    EXPECT_EQ(editorstest::PressF1(&editor), std::vector<long>{c.help});
  }
  // Hidden rows take no room.
  EXPECT_LT(heights["HSK0"], heights["RB/K NEP0"]);
  // Compares a dialog with one of the two optional rows to one with both; HSK on create has
  // neither and is the lowest.
  EXPECT_LT(heights["RB/K NEP0"], heights["HSK3"]);
}

// The prefix is usable only while there is a field name, whether it comes from the text box or
// from the list, and whether it is chosen or typed.
TEST_F(HskColumnEditor, ThePCBPrefixFollowsTheFieldName) {
  frmColumnHSK& editor = Open("RB/K NEP", 0);
  EXPECT_FALSE(editor.txtPCBPrefix()->isEnabled());
  QTest::keyClicks(editor.txtFldName(), "f");
  EXPECT_TRUE(editor.txtPCBPrefix()->isEnabled());
  EXPECT_TRUE(editor.lblPCBPrefix()->isEnabled());
  QTest::keyClick(editor.txtFldName(), Qt::Key_Backspace);
  EXPECT_FALSE(editor.txtPCBPrefix()->isEnabled());

  // Loaded in the middle of the test on purpose: the first dialog was opened without it, and only
  // the next one offers lists.
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  frmColumnHSK& listed = Open("RB/K NEP", 0);
  // Choosing a segment fills the list of fields but chooses none, so the prefix stays disabled
  // until a field is named.
  Choose(listed.cboSegName(), "ORDER");
  EXPECT_FALSE(listed.txtPCBPrefix()->isEnabled());
  Choose(listed.cboFldName(), "ORDNO");
  EXPECT_TRUE(listed.txtPCBPrefix()->isEnabled());
  Choose(listed.cboSegName(), "ITEM");
  EXPECT_FALSE(listed.txtPCBPrefix()->isEnabled()) << "the field name went with the segment";
  QTest::keyClicks(listed.cboFldName(), "x");
  EXPECT_TRUE(listed.txtPCBPrefix()->isEnabled());
}

TEST_F(HskColumnEditor, KeyboardAlone) {
  {
    frmColumnHSK& editor = Open("HSK", 0);
    // The walk does not reach cmdOK, since OK is disabled until something changes and a disabled
    // button takes no focus.
    EXPECT_EQ(filetest::TabWalk(&editor),
              (Strings{"txtName", "txtSegName", "txtOffset", "txtLength", "cboDatatype", "cboSQLDatatype",
                       "txtNullis", "txtConversionExit", "chkExitActive", "txtRemarks", "cmdCancel"}));
  }
  {
    // The PCB prefix is skipped while it is disabled.
    hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
    // The PCB prefix alone brings up both optional rows, but without a field name its box is
    // disabled. That gives a visible box that the Tab key has to pass over.
    SeedColumn("ColumnName, SegName, RecRefName", "'PREFIXED', 'ITEM', 'PCB'");
    frmColumnHSK& editor = Open("HSK", 3);
    EXPECT_EQ(filetest::TabWalk(&editor),
              (Strings{"txtName", "cboSegName", "cboFldName", "txtOffset", "txtLength", "cboDatatype",
                       "cboSQLDatatype", "txtNullis", "txtConversionExit", "chkExitActive", "txtRemarks",
                       "cmdCancel"}));
    // The segment and field labels serve a text box or a list depending on the DBD, so each
    // visible label must point to the one that is shown, or its shortcut would lead nowhere.
    for (QLabel* label : editor.findChildren<QLabel*>()) {
      if (!label->isVisibleTo(&editor)) continue;
      ASSERT_NE(label->buddy(), nullptr) << label->objectName().toStdString();
      EXPECT_TRUE(label->buddy()->isVisibleTo(&editor)) << label->objectName().toStdString();
    }
  }
  frmColumnHSK& editor = Open("RB/K NEP", 0);
  filetest::TabWalk(&editor);
  // Checking the box is a change in itself and enables OK. With no exit name typed, the flag is
  // still stored as N at the end.
  QTest::keyClick(editor.chkExitActive(), Qt::Key_Space);
  EXPECT_TRUE(editor.chkExitActive()->isChecked());
  EXPECT_TRUE(editor.cmdOK()->isEnabled());
  QTest::keyClicks(editor.txtName(), "KEY");
  QTest::keyClicks(editor.txtSegName(), "SEG");
  QTest::keyClicks(editor.cboSQLDatatype(), "CHAR(8)");
  // Return in the editable list has to reach OK and save, not just end the editing of the list
  // text.
  QTest::keyClick(editor.cboSQLDatatype(), Qt::Key_Return);
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(repo().Value("SELECT ColumnName, SegName, SQLDataType, WithConversion FROM Columns WHERE Key = 501"),
            "KEY|SEG|CHAR(8)|N");

  frmColumnHSK& unchanged = Open("HSK", 1);
  filetest::ExpectEnterWaitsForOKAndEscCancels(&unchanged, unchanged.txtName());
}

TEST_F(HskColumnEditor, FiltersAndLimitsHoldForTypingAndPasting) {
  {
    frmColumnHSK& editor = Open("RB/K NEP", 0);
    struct Case {
      QLineEdit* box;
      const char* typed;
      const char* pasted;
      const char* kept;
      int beeps;
    };
    // Column names keep their case, while segment, field and exit names are raised. A paste beeps
    // once, however much it drops: g name 12 loses two blanks and a digit for one beep. The offset
    // beeps twice, for the typed a and for the paste holding x.
    const Case cases[] = {
        {editor.txtName(), "col", "umn name", "columnname", 1},
        {editor.txtSegName(), "se", "g name 12", "SEGNAME1", 1},
        {editor.txtFldName(), "f", "ld name", "FLDNAME", 1},
        {editor.txtOffset(), "1a", "2.5x", "12.5", 2},
        {editor.txtLength(), "-", "8", "8", 1},
        {editor.txtConversionExit(), "cv ", "exit name", "CVEXITNA", 2},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.box->objectName().toStdString());
      // Beeps add up over the whole test, so each case compares with the count at its start.
      const int beeps = dialogs().beeps();
      QTest::keyClicks(c.box, c.typed);
      filetest::Paste(c.box, c.pasted);
      EXPECT_EQ(c.box->text().toStdString(), c.kept);
      EXPECT_EQ(dialogs().beeps(), beeps + c.beeps);
    }
  }
  // The editable lists: raised, no blank, 8 characters typed with a beep
  // beyond them; Backspace always passes; a chosen long name is not cut.
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, {{"LONGSEGMENTNAME", "0", {{"LONGFIELDNAME", "1", "2"}}}});
  // The only segment of this DBD is chosen on opening. Its 15 letters are shown in full although
  // only 8 can be typed.
  frmColumnHSK& editor = Open("HSK", 0, 1, {"LONGSEGMENTNAME", "", hsktest::kOrderDbd});
  EXPECT_EQ(editor.cboSegName()->currentText(), "LONGSEGMENTNAME");
  editor.cboSegName()->setEditText(QString());
  int beeps = dialogs().beeps();
  // SEGONETW fills the limit of 8. The two blanks and the last o are refused one by one, which
  // makes three beeps.
  QTest::keyClicks(editor.cboSegName(), "seg one two");
  EXPECT_EQ(editor.cboSegName()->currentText(), "SEGONETW");
  EXPECT_EQ(dialogs().beeps(), beeps + 3) << "two blanks and the key past the limit";
  QTest::keyClick(editor.cboSegName(), Qt::Key_Backspace);
  EXPECT_EQ(editor.cboSegName()->currentText(), "SEGONET");
  beeps = dialogs().beeps();
  // Seven letters are in the box, so only the a fits. The blank and the b are dropped together
  // with a single beep.
  filetest::Paste(editor.cboSegName(), "a b");
  EXPECT_EQ(editor.cboSegName()->currentText(), "SEGONETA");
  EXPECT_EQ(dialogs().beeps(), beeps + 1);
  Choose(editor.cboSegName(), "LONGSEGMENTNAME");
  EXPECT_EQ(editor.cboSegName()->currentText(), "LONGSEGMENTNAME");
  Choose(editor.cboFldName(), "LONGFIELDNAME");
  EXPECT_EQ(editor.cboFldName()->currentText(), "LONGFIELDNAME");
  QTest::keyClicks(editor.txtName(), "C");
  editor.cmdOK_Click();
  ASSERT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(repo().Value("SELECT SegName, FieldName FROM Columns WHERE Key = 501"), "LONGSEGMENTNAME|LONGFIELDNAME");
}

// Neither way out may leave traces: Cancel goes back to the row that was current before, and a
// failed insert leaves the dialog ready for another try.
TEST_F(HskColumnEditor, CancelAndAWriterFailureLeaveTheListAsItWas) {
  {
    frmColumnHSK& editor = Open("HSK", 0, 2);
    QTest::keyClicks(editor.txtName(), "NEW");
    QTest::keyClicks(editor.txtSegName(), "SEG");
    // What opening and typing did is left out, so the check below covers only what Cancel does.
    repo().db().clearStatements();
    editor.cmdCancel()->click();
    EXPECT_EQ(grid_.Row(), 2);
    EXPECT_EQ(grid_.MaxRows(), 2);
    EXPECT_TRUE(repo().db().statements().empty());
    // No key was drawn from the counter for the abandoned column, so the next one created still
    // gets 501.
    EXPECT_EQ(repo().Value("SELECT KeyValue FROM KeyValues WHERE TableName = 'Columns'"), "500");
  }
  // The insert is made to fail inside the database, after the dialog's own checks have passed.
  repo().db().refuseContaining("INSERT INTO Columns");
  dialogs().AnswerBox(dlg::Answer::OK);
  frmColumnHSK& editor = Open("HSK", 0, 2);
  QTest::keyClicks(editor.txtName(), "NEW");
  QTest::keyClicks(editor.txtSegName(), "SEG");
  editor.cmdOK_Click();
  editorstest::ExpectSaveError(dialogs(), editor);
  EXPECT_EQ(grid_.MaxRows(), 2);
  // Row 0 keeps the dialog in create mode, and the former row 2 is still held in Row2, as a later
  // Cancel needs it.
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_EQ(grid_.Row2(), 2);
}

// Runs without the fixture, so it sets up the application and empties the shared window registry
// itself.
TEST(HskColumnTableTest, TheTableIsTheRowOfTheColumnsWindowsKey) {
  editorstest::EnsureApplication();
  glbl_ResetListRegistry();
  editorstest::FakeListWindow tables(lists::kListGridCols);
  editorstest::FakeListWindow columns(lists::kListGridCols);
  // The Tables window is registered first, because the Columns window needs its index to name it
  // as the window it was opened from.
  glbl_RegisterListWindow(&tables, nullptr, 0, kKindTables, 5, 1);
  const int tablesIndex = glbl_WindowIndex(&tables);
  glbl_RegisterListWindow(&columns, &tables, tablesIndex, kKindColumns, 40, 1);
  grid::GridModel& g = tables.grid;
  g.SetMaxRows(3);
  // The wanted table 40 stands in the middle, so taking the first, the last or the current row
  // would give a wrong answer.
  const char* rows[][4] = {{"39", "LEAF39", "ROOT39", "DBD39"}, {"40", "PART", "ORDER", "ORDDBD"},
                           {"41", "LEAF41", "", "DBD41"}};
  for (int r = 1; r <= 3; ++r) {
    g.setCell(r, lists::tables_col::kTableNo, rows[r - 1][0]);
    g.setCell(r, lists::tables_col::kLeafSegment, rows[r - 1][1]);
    g.setCell(r, lists::tables_col::kFileName, rows[r - 1][2]);
    g.setCell(r, lists::tables_col::kDBDBDName, rows[r - 1][3]);
  }
  // The current row is another table's.
  g.SetRow(3);
  // The four cursor values all differ, so the checks below notice if the search moves one of them
  // or mixes them up.
  g.SetCol(7);
  g.SetRow2(1);
  g.SetCol2(9);
  // The Columns window's key 40 is looked up in the TableNo column of its parent's grid, which
  // leads to row 2.
  const editors::HskColumnTable table = editors::TableOfColumnsWindow(glbl_WindowIndex(&columns));
  EXPECT_EQ(table.leafSegment, "PART");
  EXPECT_EQ(table.indexRoot, "ORDER");
  EXPECT_EQ(table.dbdName, "ORDDBD");
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 7);
  EXPECT_EQ(g.Row2(), 1);
  EXPECT_EQ(g.Col2(), 9);

  // A table no longer listed, or no window: nothing.
  g.setCell(2, lists::tables_col::kTableNo, "99");
  // Row 2 now carries 99, so no row holds 40 and the texts are empty; the current row is not used
  // in its place.
  EXPECT_EQ(editors::TableOfColumnsWindow(glbl_WindowIndex(&columns)).leafSegment, "");
  EXPECT_EQ(editors::TableOfColumnsWindow(0).leafSegment, "");
  // The registry holds pointers to the two local windows, so it is emptied before they go out of
  // scope.
  glbl_ResetListRegistry();
}

}  // namespace
