/*
 * Drives the column editor as a user would, by typing, choosing and clicking, and then compares
 * what reached the test repository, the grid and the scripted message boxes. The fixture seeds two
 * columns, fills a grid from them and opens the editor on row 0 to create or on a later row to
 * update. Most tests run a table of cases over the catalog types and reset the database between
 * cases that save. Created columns get key 501 and seeded extra ones key 43, which is how the
 * checks find their row.
 */
#include "mapper/editors/frm_column_ksrf.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/file_editors_test_support.h"
#include "mapper/editors/list_combo_box.h"
#include "mapper/editors/remarks_box.h"

namespace {

namespace col = lists::columns_col;
using filetest::Choose;
using Strings = std::vector<std::string>;

// Every column of a Columns row, in this order.
std::string StoredColumn(writers::testing::TestRepository& repo, const std::string& key) {
  // Value joins the cells with a bar and shows NULL as <null>, so one comparison covers the whole
  // row, including cells the editor should leave alone.
  return repo.Value(
      "SELECT Key, TableNo_29, SeqNo, ColumnName, WithConversion, SegName, FieldName, Offset, Length, ExitProc, "
      "SQLDataType, NullIs, RecRefName, ElementName, NativeDataType, IndexType, DDDS, DDDSName, Remarks, "
      "OccursDependCol FROM Columns WHERE Key = " +
      key);
}

// Table 40 of the catalog holds ID (key 41, offset 0) and NAME (key 42).
class FileColumnEditor : public testing::Test {
 protected:
  void SetUp() override { Reset(); }

  // Loops call this between cases so that each starts with two columns and with key 501 as the
  // next one.
  void Reset() {
    // The editor goes first because it works on the repository. The old catalog is released before
    // the new one is made; a plain assignment would build the new one while the old still existed.
    editor_.reset();
    catalog_.reset();
    catalog_ = std::make_unique<filetest::FileCatalog>();
    Seed("INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID) VALUES (40, 5, 'ACCOUNTS', 0)");
    Seed("INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, SQLDataType) "
         "VALUES (41, 40, 1, 'ID', 0, 4, 'C', 'CHAR(4)'), (42, 40, 2, 'NAME', 4, 20, 'C', 'CHAR(20)')");
  }
  void Seed(const std::string& sql) { catalog_->repo.Seed(sql); }
  // A column 43 (SeqNo 3) with the given cells set in SQL.
  void SeedColumn(const std::string& names, const std::string& values) {
    // Both texts go into the SQL as they stand, so names and values must match in number and
    // order, and strings need their quotes.
    Seed("INSERT INTO Columns (Key, TableNo_29, SeqNo, " + names + ") VALUES (43, 40, 3, " + values + ")");
  }
  writers::testing::TestRepository& repo() { return catalog_->repo; }
  dlg::ScriptedDialogs& dialogs() { return catalog_->dialogs; }

  // The grid is filled from the repository on each opening, so a column seeded or saved before
  // appears as row 3. The returned reference lasts until the next Open or Reset, which destroys
  // the editor.
  frmColumnKSRF& Open(const std::string& type, int row, int previousRow = 1) {
    editor_.reset();
    catalog_->FillColumns(grid_, 40);
    editorstest::PrepareOpening(grid_, row, previousRow);
    editor_ = std::make_unique<frmColumnKSRF>(grid_, repo().number(), type);
    return *editor_;
  }

  // Fills what every save needs.
  static void TypeRequired(frmColumnKSRF& e, const char* name = "AMOUNT", const char* offset = "24") {
    // The fields are typed rather than set, so the key filters and the textEdited handlers run.
    QTest::keyClicks(e.txtName(), name);
    QTest::keyClicks(e.txtOffset(), offset);
    QTest::keyClicks(e.txtLength(), "4");
  }

  std::unique_ptr<filetest::FileCatalog> catalog_;
  grid::GridModel grid_;
  std::unique_ptr<frmColumnKSRF> editor_;
};

TEST_F(FileColumnEditor, ChecksInTheirOrder) {
  struct Case {
    const char* type;
    const char* name;
    const char* offset;
    const char* length;
    const char* index;    // nullptr: no index choice
    bool dd;              // DD chosen for the secondary
    const char* dsName;
    const char* message;  // nullptr: the column is saved
    const char* focus;
    bool beepAfter;
  };
  // Each refused case fills the fields above the one at issue correctly, which shows both the
  // message and its place in the order of checks.
  const Case cases[] = {
      {"KSRF", "", "", "", nullptr, false, "", "(V0016) Column Name is Null", "txtName", false},
      {"SEQUENTIAL", "A", "", "", nullptr, false, "", "(V0022) Offset is Null", "txtOffset", false},
      {"RMS", "A", ".", "", nullptr, false, "", "(V0051) Offset is not a valid number", "txtOffset", false},
      {"KSRF", "A", "1.2.3", "", nullptr, false, "", "(V0051) Offset is not a valid number", "txtOffset", false},
      {"SEQUENTIAL NEP", "A", "0", "", nullptr, false, "", "(V0023) Length is Null", "txtLength", false},
      {"KSRF", "A", "0", "..", nullptr, false, "", "(V0052) Length is not a valid number", "txtLength", false},
      {"KSRF NEP", "A", "0", "4", "Secondary", true, "", "(V0024) DD Name is Null", "txtDSName", false},
      {"KSRF NEP", "A", "0", "4", "Secondary", false, "", "(V0025) Dataset Name is Null", "txtDSName", true},
      {"KSRF NEP", "A", "0", "4", "Secondary", false, "ALT.DS", "NEP", "txtCatalog", false},
      // DD: the catalog is disabled and not asked for.
      {"KSRF NEP", "A", "0", "4", "Secondary", true, "ALTDD", nullptr, nullptr, false},
      // A point may stand at either end.
      {"SEQUENTIAL", "A", "2.", ".5", nullptr, false, "", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    // The last two cases save a row, and the count of 3 further down holds only from a fresh
    // start.
    Reset();
    SCOPED_TRACE(std::string(c.type) + " -> " + (c.message ? c.message : "saved"));
    // The answer has to be queued before OK is clicked, because the box is shown during that call.
    if (c.message) dialogs().AnswerBox(dlg::Answer::OK);
    frmColumnKSRF& editor = Open(c.type, 0);
    QTest::keyClicks(editor.txtName(), c.name);
    QTest::keyClicks(editor.txtOffset(), c.offset);
    QTest::keyClicks(editor.txtLength(), c.length);
    if (c.index) Choose(editor.cboIndex(), c.index);
    // Choosing Secondary checks DS by itself, so DD needs its own click afterwards.
    if (c.dd) editor.optDD()->click();
    QTest::keyClicks(editor.txtDSName(), c.dsName);
    // Opening the editor may have run statements of its own. Clearing them here leaves only what
    // OK sends.
    repo().db().clearStatements();
    editor.cmdOK_Click();
    EXPECT_FALSE(dialogs().busyCursorShown());
    if (!c.message) {
      EXPECT_TRUE(dialogs().boxes().empty());
      EXPECT_EQ(editor.result(), QDialog::Accepted);
      EXPECT_EQ(repo().Count("Columns"), 3);
      continue;
    }
    filetest::ExpectRefusal(dialogs(), &editor, c.message, c.focus, c.beepAfter);
    // A refusal must come before any database work, and the grid must still have its two rows and
    // stand on row 0, ready for another try.
    EXPECT_TRUE(repo().db().statements().empty());
    EXPECT_EQ(grid_.MaxRows(), 2);
    EXPECT_EQ(grid_.Row(), 0);
  }
}

TEST_F(FileColumnEditor, CreateAppendsTheColumnWithEveryCell) {
  struct Case {
    const char* type;
    const char* native;
    const char* sqlType;  // what the native type and the length 4 make of it
    const char* code;
  };
  // A packed field of 4 bytes holds 2 * 4 - 1 = 7 digits, hence DECIMAL(7,2), while a zoned field
  // holds one digit per byte, hence DECIMAL(4,2).
  const Case cases[] = {
      {"KSRF", "Unsigned Packed Decimal", "DECIMAL(7,2)", "UP"},
      {"SEQUENTIAL", "Double Word", "FLOAT(53)", "D"},
      {"RMS", "Integer", "", "I"},  // leaves the SQL type alone
      {"KSRF NEP", "Zoned Decimal", "DECIMAL(4,2)", "Z"},
      {"SEQUENTIAL NEP", "Half Word", "SMALLINT", "H"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(c.type);
    frmColumnKSRF& editor = Open(c.type, 0, 1);
    TypeRequired(editor);
    // The length is typed before the native type is chosen, because the SQL type is worked out at
    // the moment of choice.
    Choose(editor.cboDatatype(), c.native);
    EXPECT_EQ(editor.cboSQLDatatype()->currentText().toStdString(), c.sqlType);
    QTest::keyClicks(editor.txtNullis(), "0");
    QTest::keyClicks(editor.txtConversionExit(), "cvexit");
    // Nobody clicked the box: typing the exit's name checks it, and the row below then holds Y for
    // WithConversion and the name in capitals.
    EXPECT_TRUE(editor.chkExitActive()->isChecked());
    // The apostrophe also tests that the text is quoted properly on its way into the SQL.
    QTest::keyClicks(editor.txtRemarks(), "it's new");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    // An empty field is stored as NULL, not as an empty string, so the RMS case expects the marker
    // for it.
    const std::string sqlType = *c.sqlType ? c.sqlType : "<null>";
    EXPECT_EQ(StoredColumn(repo(), "501"), "501|40|3|AMOUNT|Y|<null>|<null>|24|4|CVEXIT|" + sqlType +
                                               "|0|<null>|<null>|" + c.code +
                                               "|<null>|<null>|<null>|it's new|<null>");
    // The new row is appended, becomes the current one and carries the key and sequence number it
    // was given: 501, and 3 after the two seeded columns.
    EXPECT_EQ(grid_.MaxRows(), 3);
    EXPECT_EQ(grid_.Row(), 3);
    EXPECT_EQ(grid_.cell(3, col::kKey), "501");
    EXPECT_EQ(grid_.cell(3, col::kSeqNo), "3");
  }
}

TEST_F(FileColumnEditor, ARemarksOnlySaveKeepsEveryCell) {
  struct Case {
    const char* type;
    const char* recRef, *indexType, *native;
    const char* shownNative;
  };
  // Each case puts the flag where its type reads it: beside the index type for KSRF and KSRF NEP,
  // in the index cell for the others. Anywhere else, the save would move or drop it and the row
  // would differ.
  const Case cases[] = {
      {"KSRF", "U", "S", "V", "Variable Length Character"},
      {"SEQUENTIAL", "", "U", "Z", "Zoned Decimal"},
      {"RMS", "", "U", "H", "Half Word"},  // a code the list does not offer is kept
      {"KSRF NEP", "U", "P", "C", "Character"},
      {"SEQUENTIAL NEP", "", "U", "D", "Double Word"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(c.type);
    // Offset 0 and VARCHAR(6) satisfy the rule for the flag box, so loading does not clear the
    // flag. An absent flag is seeded as NULL because an empty cell is saved as NULL and the rows
    // are compared as text.
    SeedColumn("ColumnName, WithConversion, SegName, FieldName, Offset, Length, ExitProc, SQLDataType, NullIs, "
               "RecRefName, ElementName, NativeDataType, IndexType, DDDS, DDDSName, Remarks, OccursDependCol",
               std::string("'FULL', 'Y', 'SEG5', 'CAT6', 0, 8, 'EXIT9', 'VARCHAR(6)', 'N11', ") +
                   (*c.recRef ? "'U'" : "NULL") + ", 'EL13', '" + c.native + "', '" + c.indexType +
                   "', 'DD', 'ALTDD', 'note', 19");
    const std::string before = StoredColumn(repo(), "43");
    frmColumnKSRF& editor = Open(c.type, 3);
    EXPECT_EQ(editor.cboDatatype()->currentText().toStdString(), c.shownNative);
    EXPECT_TRUE(editor.chkExitActive()->isChecked());
    // Loading must not look like an edit. If any field's signal enabled OK at load, this line
    // would catch it.
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    // The cursor is moved to the end so that the typed mark follows the stored text: "note"
    // becomes "note!".
    editor.txtRemarks()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.txtRemarks(), "!");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    std::string expected = before;
    // The bars are part of the search, so only a cell that is exactly "note" matches; 4 letters
    // and 2 bars make the 6 characters replaced.
    expected.replace(expected.find("|note|"), 6, "|note!|");
    EXPECT_EQ(StoredColumn(repo(), "43"), expected);
  }
}

TEST_F(FileColumnEditor, TheRecordLengthFlagGoesBesideTheIndexType) {
  struct Case {
    const char* type;
    const char* storedIndexType;  // nullptr: the column is created
    const char* storedRecRef;
    std::function<void(frmColumnKSRF&)> change;
    bool indexListShown, checkedAtLoad;
    const char* indexType;  // column 15 afterwards
    const char* recRef;     // column 12
  };
  // A click toggles, so the same action sets the flag on a new column and removes it from one that
  // was loaded with it.
  const auto check = [](frmColumnKSRF& e) { e.chkUseRecLth()->click(); };
  const auto remarks = [](frmColumnKSRF& e) { QTest::keyClicks(e.txtRemarks(), "x"); };
  // Take the KSRF case that chooses Primary: "U" in the index cell makes the list appear and the
  // box load checked, then the save writes "P" over it and moves "U" to the other cell.
  const Case cases[] = {
      // No index list: the flag in 15.
      {"KSRF", nullptr, nullptr, check, false, false, "U", "<null>"},
      {"SEQUENTIAL", nullptr, nullptr, check, false, false, "U", "<null>"},
      {"RMS", nullptr, nullptr, check, false, false, "U", "<null>"},
      // A KSRF column with a flag in 15 shows the index list, with no choice.
      {"KSRF", "U", "", [](frmColumnKSRF& e) { Choose(e.cboIndex(), "Primary"); }, true, true, "P", "U"},
      {"KSRF", "U", "", remarks, true, true, "<null>", "U"},
      {"KSRF", "P", "U", check, true, true, "P", "<null>"},  // unchecked
      // KSRF NEP keeps its flag in 12 with the box hidden.
      {"KSRF NEP", "", "U", remarks, true, true, "<null>", "U"},
      {"KSRF NEP", nullptr, nullptr, remarks, true, false, "<null>", "<null>"},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(std::string(c.type) + " " + (c.storedIndexType ? c.storedIndexType : "new"));
    if (c.storedIndexType) {
      SeedColumn("ColumnName, Offset, Length, IndexType, RecRefName",
                 std::string("'FLAGGED', 0, 2, '") + c.storedIndexType + "', '" + c.storedRecRef + "'");
    }
    frmColumnKSRF& editor = Open(c.type, c.storedIndexType ? 3 : 0);
    EXPECT_EQ(editor.showsIndexList(), c.indexListShown);
    EXPECT_EQ(editor.cboIndex()->isVisibleTo(&editor), c.indexListShown);
    EXPECT_EQ(editor.chkUseRecLth()->isChecked(), c.checkedAtLoad);
    if (c.storedIndexType && std::string(c.storedIndexType) == "U") {
      // "U" is neither "P" nor "S", so the list has nothing to select.
      EXPECT_EQ(editor.cboIndex()->currentIndex(), -1) << "no index type chosen";
    }
    // Offset 0 is typed on purpose. With the default of 24 the box would be disabled and the click
    // that follows would do nothing.
    if (!c.storedIndexType) TypeRequired(editor, "FLAGGED", "0");
    c.change(editor);
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const std::string key = c.storedIndexType ? "43" : "501";
    EXPECT_EQ(repo().Value("SELECT IndexType, RecRefName FROM Columns WHERE Key = " + key),
              std::string(c.indexType) + "|" + c.recRef);
  }
}

TEST_F(FileColumnEditor, SecondaryIndexColumns) {
  {
    // KSRF NEP: choosing Secondary shows the options, chooses DS and asks
    // for the alternate index's catalog.
    frmColumnKSRF& editor = Open("KSRF NEP", 0);
    // The options exist from the start but stay hidden until an index choice calls for them.
    EXPECT_FALSE(editor.optDS()->isVisibleTo(&editor));
    TypeRequired(editor);
    Choose(editor.cboIndex(), "Secondary");
    EXPECT_TRUE(editor.optDS()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.txtCatalog()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.optDS()->isChecked());
    EXPECT_EQ(editor.optDS()->text(), "NEP");
    EXPECT_EQ(editor.lblDSName()->text(), "DS Name:");
    EXPECT_TRUE(editor.txtCatalog()->isEnabled());
    // Typed in small letters and stored in capitals: the key filter of both boxes converts them.
    QTest::keyClicks(editor.txtDSName(), "alt.index.path");
    QTest::keyClicks(editor.txtCatalog(), "user.cat");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(repo().Value("SELECT IndexType, DDDS, DDDSName, FieldName FROM Columns WHERE Key = 501"),
              "S|DS|ALT.INDEX.PATH|USER.CAT");
  }
  {
    // DD: "DD Name:", 7 characters in KSRF NEP, the catalog disabled; the
    // hidden rows go with (None), Primary and Delete.
    frmColumnKSRF& editor = Open("KSRF NEP", 2);
    // This opens row 2, a stored column without an index type; KSRF NEP shows the list regardless.
    Choose(editor.cboIndex(), "Secondary");
    editor.optDD()->click();
    EXPECT_EQ(editor.lblDSName()->text(), "DD Name:");
    EXPECT_FALSE(editor.txtCatalog()->isEnabled());
    EXPECT_FALSE(editor.lblCatalog()->isEnabled());
    // Nine characters are typed and the first seven stay, because the limit follows the DD option.
    QTest::keyClicks(editor.txtDSName(), "altdd1234");
    EXPECT_EQ(editor.txtDSName()->text(), "ALTDD12");
    for (const char* entry : {"(None)", "Primary"}) {
      // Secondary is chosen again on each pass so that there are rows to hide, whichever entry the
      // pass before left selected.
      Choose(editor.cboIndex(), "Secondary");
      Choose(editor.cboIndex(), entry);
      EXPECT_FALSE(editor.optDD()->isVisibleTo(&editor)) << entry;
      EXPECT_FALSE(editor.txtDSName()->isVisibleTo(&editor)) << entry;
      EXPECT_FALSE(editor.txtCatalog()->isVisibleTo(&editor)) << entry;
    }
    Choose(editor.cboIndex(), "Secondary");
    EXPECT_TRUE(editor.optDD()->isChecked()) << "the option chosen before stays";
    // The Delete key clears the choice to -1, which counts as not secondary and hides the rows
    // like any other entry.
    QTest::keyClick(editor.cboIndex(), Qt::Key_Delete);
    EXPECT_EQ(editor.cboIndex()->currentIndex(), -1);
    EXPECT_FALSE(editor.txtDSName()->isVisibleTo(&editor));
  }
  {
    // A stored secondary loads its option; DD in KSRF takes 8 characters.
    Reset();
    SeedColumn("ColumnName, Offset, Length, IndexType, DDDS, DDDSName, FieldName",
               "'ALTKEY', 4, 8, 'S', 'DD', 'ALTDD', 'HIDDEN.CAT'");
    frmColumnKSRF& editor = Open("KSRF", 3);
    EXPECT_EQ(editor.cboIndex()->currentText(), "Secondary");
    EXPECT_TRUE(editor.optDD()->isChecked());
    EXPECT_EQ(editor.lblDSName()->text(), "DD Name:");
    EXPECT_EQ(editor.txtDSName()->text(), "ALTDD");
    EXPECT_FALSE(editor.txtCatalog()->isVisibleTo(&editor)) << "only KSRF NEP names a catalog";
    // With everything selected, typing replaces the old name, so the limit applies to the new text
    // alone: 8 of the 10 letters stay.
    editor.txtDSName()->selectAll();
    QTest::keyClicks(editor.txtDSName(), "ABCDEFGHIJ");
    EXPECT_EQ(editor.txtDSName()->text(), "ABCDEFGH");
    editor.optDS()->click();
    EXPECT_EQ(editor.lblDSName()->text(), "DS Name:");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    // The catalog was never visible here, yet its value comes back unchanged, because the editor
    // loads and saves it whether shown or not. The name also stays when the option changes.
    EXPECT_EQ(repo().Value("SELECT IndexType, DDDS, DDDSName, FieldName FROM Columns WHERE Key = 43"),
              "S|DS|ABCDEFGH|HIDDEN.CAT");
  }
  {
    // A primary column chooses no option: column 16 stays as it was.
    Seed("UPDATE Columns SET IndexType = 'P', DDDS = 'DD' WHERE Key = 43");
    frmColumnKSRF& editor = Open("KSRF", 3);
    // Options are loaded for a secondary only, and with none checked the save skips that cell, so
    // "DD" survives.
    EXPECT_FALSE(editor.optDS()->isChecked() || editor.optDD()->isChecked());
    QTest::keyClicks(editor.txtRemarks(), "x");
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(repo().Value("SELECT IndexType, DDDS FROM Columns WHERE Key = 43"), "P|DD");
  }
}

// Tries 2 types, 3 offsets and 6 SQL types, 36 openings in all, against the same rule written out
// independently in the test.
TEST_F(FileColumnEditor, RecordLengthFlagNeedsOffsetZeroAndAVaryingType) {
  const char* const offsets[] = {"", "0", "10"};
  struct SqlType {
    const char* text;
    bool varying;
  };
  const SqlType sqlTypes[] = {{"", true},           {"VARCHAR(8)", true}, {"LONG VARCHAR", true},
                              {"VARGRAPHIC(5)", true}, {"CHAR(10)", false}, {"varchar(8)", false}};
  for (const char* type : {"SEQUENTIAL", "RMS"}) {
    for (const char* offset : offsets) {
      for (const SqlType& sql : sqlTypes) {
        SCOPED_TRACE(std::string(type) + " offset '" + offset + "' " + sql.text);
        frmColumnKSRF& editor = Open(type, 0);
        // The box is checked while both fields are still empty and the rule allows it. That way
        // each case can show whether the rule takes the check away.
        editor.chkUseRecLth()->click();
        // The SQL type as a native type's choice sets it, then the offset typed.
        editor.cboSQLDatatype()->setEditText(QString::fromLatin1(sql.text));
        // For the empty offset no key is pressed, so the SQL type's own change signal must have
        // applied the rule.
        QTest::keyClicks(editor.txtOffset(), offset);
        // RMS is exempt because its box stands for something else, FOR BIT DATA. The small-letter
        // "varchar(8)" counts as not varying.
        const bool allowed = std::string(type) == "RMS" || ((*offset == 0 || std::string(offset) == "0") && sql.varying);
        EXPECT_EQ(editor.chkUseRecLth()->isEnabled(), allowed);
        EXPECT_EQ(editor.chkUseRecLth()->isChecked(), allowed) << "a disabled box is unchecked";
      }
    }
  }
  // The rule runs on loading a column too, and on a chosen SQL type.
  SeedColumn("ColumnName, Offset, Length, SQLDataType, IndexType", "'FLAG', 10, 8, 'VARCHAR(6)', 'U'");
  // The type VARCHAR(6) would pass, so it is the offset of 10 alone that disables the box and
  // drops the stored flag.
  frmColumnKSRF& editor = Open("SEQUENTIAL", 3);
  EXPECT_FALSE(editor.chkUseRecLth()->isEnabled());
  EXPECT_FALSE(editor.chkUseRecLth()->isChecked());
  editor.txtOffset()->selectAll();
  QTest::keyClicks(editor.txtOffset(), "0");
  // The box becomes available again but nothing checks it; the user has to.
  EXPECT_TRUE(editor.chkUseRecLth()->isEnabled());
  // The entry's placeholder is filled from the length of 8. The result is a fixed type, which
  // disables the box although the offset is still 0.
  Choose(editor.cboSQLDatatype(), "CHAR(n)");
  EXPECT_EQ(editor.cboSQLDatatype()->currentText(), "CHAR(8)");
  EXPECT_FALSE(editor.chkUseRecLth()->isEnabled());
}

TEST_F(FileColumnEditor, ListsOfEachType) {
  const Strings allNative = {"Character",   "Packed Decimal", "Unsigned Packed Decimal", "Double Word",
                             "Half Word",   "Full Word",      "Variable Length Character", "Zoned Decimal"};
  Strings withoutUnsigned = allNative;
  // Position 2 is the unsigned packed type, counted from 0. A change to the list above must keep
  // that position in step.
  withoutUnsigned.erase(withoutUnsigned.begin() + 2);
  const Strings allSql = {"CHAR(n)",        "DECIMAL(n[,n])", "FLOAT(n)",  "GRAPHIC(n)",   "INTEGER",
                          "LONG VARCHAR",   "LONG VARGRAPHIC", "SMALLINT", "VARCHAR(n)",   "VARGRAPHIC(n)"};
  const Strings rmsSql = {"CHAR(n)", "DECIMAL(n[,n])", "FLOAT(n)", "INTEGER", "LONG VARCHAR", "SMALLINT",
                          "VARCHAR(n)", "REAL"};
  struct Case {
    const char* type;
    Strings native, sql;
  };
  const Case cases[] = {
      {"KSRF", allNative, allSql},
      {"SEQUENTIAL", withoutUnsigned, allSql},
      {"RMS", {"Character", "Floating Point", "Integer", "Packed Decimal"}, rmsSql},
      {"KSRF NEP", withoutUnsigned, allSql},
      {"SEQUENTIAL NEP", withoutUnsigned, allSql},
  };
  // The SQL type each native type sets, with the length 4.
  const std::map<std::string, std::string> defaults = {
      {"Character", "CHAR(4)"},        {"Packed Decimal", "DECIMAL(7,2)"}, {"Unsigned Packed Decimal", "DECIMAL(7,2)"},
      {"Double Word", "FLOAT(53)"},    {"Half Word", "SMALLINT"},         {"Full Word", "INTEGER"},
      {"Variable Length Character", "VARCHAR(2)"}, {"Zoned Decimal", "DECIMAL(4,2)"},
      {"Floating Point", "LONG VARCHAR"}, {"Integer", "LONG VARCHAR"},  // left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    frmColumnKSRF& editor = Open(c.type, 0);
    EXPECT_EQ(filetest::Entries(editor.cboDatatype()), c.native);
    EXPECT_EQ(filetest::Entries(editor.cboSQLDatatype()), c.sql);
    EXPECT_EQ(editor.cboDatatype()->currentIndex(), -1);
    EXPECT_TRUE(editor.cboSQLDatatype()->currentText().isEmpty());
    QTest::keyClicks(editor.txtLength(), "4");
    for (const std::string& native : c.native) {
      // A known SQL type is put in before each choice. Without it, a native type that sets nothing
      // could not be told from one that merely repeats the previous result.
      editor.cboSQLDatatype()->setEditText(QStringLiteral("LONG VARCHAR"));
      Choose(editor.cboDatatype(), native.c_str());
      EXPECT_EQ(editor.cboSQLDatatype()->currentText().toStdString(), defaults.at(native)) << native;
    }
    // Clearing must also work on a list without a "(None)" entry.
    QTest::keyClick(editor.cboDatatype(), Qt::Key_Delete);
    EXPECT_EQ(editor.cboDatatype()->currentIndex(), -1);
  }

  // Stored codes come back as their names.
  struct RoundTrip {
    const char* type;
    const char* native;
    const char* code;
  };
  for (const RoundTrip& r : {RoundTrip{"SEQUENTIAL", "Double Word", "D"}, RoundTrip{"SEQUENTIAL", "Zoned Decimal", "Z"},
                             RoundTrip{"RMS", "Floating Point", "FP"}, RoundTrip{"RMS", "Integer", "I"}}) {
    Reset();
    SCOPED_TRACE(r.native);
    frmColumnKSRF& editor = Open(r.type, 0);
    TypeRequired(editor);
    Choose(editor.cboDatatype(), r.native);
    editor.cmdOK_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(repo().Value("SELECT NativeDataType FROM Columns WHERE Key = 501"), r.code);
    // The saved column is the third of the table, so it is reopened as row 3 and its code has to
    // be turned back into a name.
    frmColumnKSRF& reopened = Open(r.type, 3);
    EXPECT_EQ(reopened.cboDatatype()->currentText().toStdString(), r.native);
    // Choosing the loaded type again is no change.
    Choose(reopened.cboDatatype(), r.native);
    // The chosen index equals the one noted at load, so the handler does not enable OK.
    EXPECT_FALSE(reopened.cmdOK()->isEnabled());
  }
}

TEST_F(FileColumnEditor, EachTypeShowsItsRowsCaptionsAndHelp) {
  struct Case {
    const char* type;
    const char* frame;
    bool indexList, flagBox;
    const char* flagCaption;
    long help;
  };
  const Case cases[] = {
      {"KSRF", "KSRF Record Information", false, true, "USE Record Lth", 1044},
      {"SEQUENTIAL", "Sequential Record Information", false, true, "USE Record Lth", 1046},
      {"RMS", "RMS Segment Information", false, true, "FOR BIT DATA", 1049},
      {"KSRF NEP", "KSRF Record Information", true, false, "USE Record Lth", 1065},
      {"SEQUENTIAL NEP", "KSRF Record Information", false, false, "USE Record Lth", 1063},
  };
  std::map<std::string, int> heights;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    frmColumnKSRF& editor = Open(c.type, 0);
    EXPECT_EQ(editor.frmDatamap()->title().toStdString(), c.frame);
    EXPECT_EQ(editor.frmSQLUsage()->title(), "SQL Usage");
    EXPECT_EQ(editor.cboIndex()->isVisibleTo(&editor), c.indexList);
    EXPECT_EQ(filetest::Entries(editor.cboIndex()),
              (c.indexList ? Strings{"(None)", "Primary", "Secondary"} : Strings{}));
    EXPECT_EQ(editor.chkUseRecLth()->isVisibleTo(&editor), c.flagBox);
    // The caption is set even where the box is hidden, so the NEP types are checked for it too.
    EXPECT_EQ(editor.chkUseRecLth()->text().toStdString(), c.flagCaption);
    EXPECT_FALSE(editor.optDS()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.txtCatalog()->isVisibleTo(&editor));
    EXPECT_EQ(editor.chkExitActive()->text(), "Exit Active");
    EXPECT_EQ(editor.txtName()->typedLimit(), 18);
    EXPECT_EQ(editor.txtNullis()->typedLimit(), 32);
    EXPECT_EQ(editor.txtConversionExit()->typedLimit(), 8);
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    EXPECT_FALSE(dialogs().busyCursorShown());
    // Heights are gathered here and compared after the loop, since each opening destroys the
    // editor before it.
    heights[c.type] = editor.sizeHint().height();
    EXPECT_EQ(editorstest::PressF1(&editor), std::vector<long>{c.help});
  }
  // Rows a dialog never shows take no room; a KSRF NEP column keeps room for
  // its secondary's rows.
  EXPECT_LT(heights["SEQUENTIAL NEP"], heights["KSRF"]);
  EXPECT_LT(heights["KSRF"], heights["KSRF NEP"]);
}

TEST_F(FileColumnEditor, KeyboardAlone) {
  {
    frmColumnKSRF& editor = Open("SEQUENTIAL", 0);
    // cmdOK is missing from the walk because nothing has been changed yet and a disabled button
    // takes no focus.
    EXPECT_EQ(filetest::TabWalk(&editor),
              (Strings{"txtName", "txtOffset", "txtLength", "cboDatatype", "cboSQLDatatype", "chkUseRecLth",
                       "txtNullis", "txtConversionExit", "chkExitActive", "txtRemarks", "cmdCancel"}));
  }
  frmColumnKSRF& editor = Open("KSRF NEP", 0);
  Choose(editor.cboIndex(), "Secondary");
  editor.optDD()->click();
  // The walk stops at the chosen option only, not at both, and passes over the hidden flag box.
  // cmdOK is now included because the index choice enabled it.
  EXPECT_EQ(filetest::TabWalk(&editor),
            (Strings{"txtName", "txtOffset", "txtLength", "cboDatatype", "cboIndex", "optDD", "txtDSName",
                     "cboSQLDatatype", "txtNullis", "txtConversionExit", "chkExitActive", "txtRemarks", "cmdOK",
                     "cmdCancel"}))
      << "the catalog is disabled with DD";
  // The buddy is what lets a label's shortcut move the focus to its field, so it is required for
  // labels that are hidden or disabled at the moment as well.
  for (const char* label : {"lblName", "lblOffset", "lblLength", "lblDatatype", "lblIndex", "lblDSName",
                            "lblCatalog", "lblDatatype2", "lblNullis", "lblConversionExit", "lblRemarks"}) {
    auto* l = editor.findChild<QLabel*>(QString::fromLatin1(label));
    ASSERT_NE(l, nullptr) << label;
    EXPECT_NE(l->buddy(), nullptr) << label;
  }
  editor.optDD()->setFocus();
  // An arrow key within the pair moves the choice and counts as a click, so the handler runs and
  // the catalog is enabled again.
  QTest::keyClick(editor.optDD(), Qt::Key_Left);
  EXPECT_TRUE(editor.optDS()->isChecked());
  EXPECT_TRUE(editor.txtCatalog()->isEnabled());
  QTest::keyClick(editor.chkExitActive(), Qt::Key_Space);
  EXPECT_TRUE(editor.chkExitActive()->isChecked());
  QTest::keyClicks(editor.txtName(), "KEY");
  QTest::keyClicks(editor.txtOffset(), "0");
  QTest::keyClicks(editor.txtLength(), "8");
  QTest::keyClicks(editor.txtDSName(), "ALT.DS");
  QTest::keyClicks(editor.txtCatalog(), "CAT");
  QTest::keyClicks(editor.cboSQLDatatype(), "CHAR(8)");
  // Return in the SQL type list must reach the dialog and act as OK.
  QTest::keyClick(editor.cboSQLDatatype(), Qt::Key_Return);
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  // WithConversion is N although the exit box was checked with the space bar, because no exit was
  // named.
  EXPECT_EQ(repo().Value("SELECT IndexType, DDDS, FieldName, SQLDataType, WithConversion FROM Columns WHERE Key = 501"),
            "S|DS|CAT|CHAR(8)|N");

  // Offsets and lengths take digits and the point only, typed or pasted.
  frmColumnKSRF& digits = Open("KSRF", 0);
  const int beeps = dialogs().beeps();
  // The letter is refused with one beep and the rest is kept. The paste below drops its "x" and
  // beeps once more, which makes the two beeps expected.
  QTest::keyClicks(digits.txtOffset(), "1a.5");
  filetest::Paste(digits.txtLength(), "x12");
  EXPECT_EQ(digits.txtOffset()->text(), "1.5");
  EXPECT_EQ(digits.txtLength()->text(), "12");
  EXPECT_EQ(dialogs().beeps(), beeps + 2);
  QTest::keyClick(digits.txtOffset(), Qt::Key_Escape);
  EXPECT_EQ(digits.result(), QDialog::Rejected);
}

TEST_F(FileColumnEditor, CancelAndAWriterFailureLeaveTheListAsItWas) {
  {
    // The second number is the row that was current before the editor opened, to which Cancel must
    // return.
    frmColumnKSRF& editor = Open("RMS", 0, 2);
    TypeRequired(editor);
    repo().db().clearStatements();
    editor.cmdCancel()->click();
    EXPECT_EQ(grid_.Row(), 2);
    EXPECT_EQ(grid_.MaxRows(), 2);
    EXPECT_TRUE(repo().db().statements().empty());
    // The key counter still stands at 500, so opening and cancelling uses up no key.
    EXPECT_EQ(repo().Value("SELECT KeyValue FROM KeyValues WHERE TableName = 'Columns'"), "500");
  }
  // Makes the insert itself fail after all the checks have passed, to show what the editor does
  // when the repository refuses.
  repo().db().refuseContaining("INSERT INTO Columns");
  dialogs().AnswerBox(dlg::Answer::OK);
  frmColumnKSRF& editor = Open("RMS", 0, 2);
  TypeRequired(editor);
  editor.cmdOK_Click();
  ASSERT_EQ(dialogs().boxes().size(), 1u);
  EXPECT_EQ(dialogs().boxes()[0].title, "Database Error");
  EXPECT_NE(dialogs().boxes()[0].text.find("refused for the test"), std::string::npos);
  EXPECT_EQ(editor.result(), 0);
  EXPECT_EQ(grid_.MaxRows(), 2);
  // The grid still stands on row 0 with the earlier row remembered in Row2, so the state is that
  // of an unfinished creation and no half-made row stays in the list.
  EXPECT_EQ(grid_.Row(), 0);
  EXPECT_EQ(grid_.Row2(), 2);
  EXPECT_FALSE(dialogs().busyCursorShown());
}

}  // namespace
