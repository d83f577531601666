// The Model 204 and System 2000 editors as the user reaches them: a repository
// file opened in the frame, its Tables and Columns windows listed from the
// menus, the editors opened by Create and by a double click on a row-number
// cell, and the USE script generated from what they stored.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mapper/app/program_commands.h"
#include "mapper/datatypes/data_types.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/editor_windows_test_support.h"
#include "mapper/editors/frm_column_m204_s2k.h"
#include "mapper/editors/frm_table_m204.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/row_command_hooks.h"
#include "mapper/shell/shell_test_support.h"
#include "platform/cobparser/copybook_parser.h"
#include "platform/cobparser/field_rec.h"
#include "platform/grid/grid_view.h"
#include "platform/help/help_engine.h"

namespace {

namespace tcol = lists::tables_col;
namespace ccol = lists::columns_col;

// Model 204 catalog Sales (DBaseID 1) with table ORDERS (10, file OFILE) and
// its column O_ID; System 2000 catalog Stock (2) with table PARTS (11,
// database PARTDB, segment PSEG) and its column P_NO; owner SYSA (1).
void WriteFixture(const std::string& path) {
  shelltest::WriteRepository(path, {{"Sales", "M204", ""}, {"Stock", "S2K", ""}});
  // KeyValues holds the last key given out for each table. With 11 for Tables the next table
  // created gets TableNo 12, which the USE test below looks up. The values must match the highest
  // keys inserted here, or a new row would be given a key already in use.
  shelltest::ExecSql(path, R"(
    INSERT INTO Owner (OwnerID, OwnerName) VALUES (1, 'SYSA');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, FileName, RefOnly)
      VALUES (10, 1, 'ORDERS', 1, 'OFILE', 'N');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, DBDBDName, LeafSegment, RefOnly)
      VALUES (11, 2, 'PARTS', 1, 'PARTDB', 'PSEG', 'N');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, FieldName, SQLDataType, WithConversion)
      VALUES (100, 10, 1, 'O_ID', 'ORDER ID', 'INTEGER', 'N');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, FieldName, SQLDataType, WithConversion)
      VALUES (101, 11, 1, 'P_NO', 'PSEG', 'PNO', 'CHAR(8)', 'N');
    UPDATE KeyValues SET KeyValue = 1 WHERE TableName = 'Owner';
    UPDATE KeyValues SET KeyValue = 11 WHERE TableName = 'Tables';
    UPDATE KeyValues SET KeyValue = 101 WHERE TableName = 'Columns';
  )");
}

// Each test starts with the fixture repository open in the frame and drives the windows from
// there. F1 requests go to help_, which records their context numbers.
class M204S2KWindows : public windowstest::EditorWindows {
 protected:
  void SetUp() override {
    help::SetHelpEngine(&help_);
    const std::string path = f_.dataPath("catalogs.mdb");
    WriteFixture(path);
    OpenRepository(path);
  }
  // The help engine is set globally but help_ ends with the fixture, so the pointer is taken back
  // before it could dangle.
  void TearDown() override { help::SetHelpEngine(nullptr); }

  // The command works on the current row of the active window, hence the activation and the row
  // first. The file name and the No are queued before trigger(), because the dialogs run inside
  // it. The script comes back as raw bytes so that a test can check its CR LF line ends, and the
  // row number in the file name keeps two scripts apart.
  std::string GenerateScript(int catalogRow) {
    Activate(catalogs_);
    catalogs_->Grid()->SetRow(catalogRow);
    const std::string script = f_.dataPath("catalog" + std::to_string(catalogRow) + ".use");
    dialogs_.ChooseFile(script).AnswerBox(dlg::Answer::No);
    frame_.menuItem("mnuGenerateUSE")->trigger();
    return shelltest::ReadFileBytes(script);
  }

  editorstest::RecordingHelp help_;
};

// Opens each editor both ways and leaves it both times without OK, once by Escape after typing and
// once by Cancel. Neither way may add a row to the list or to the repository.
TEST_F(M204S2KWindows, CreateAndADoubleClickOpenEachEditor) {
  ListWindowBase* sales = List(catalogs_, 1, "mnuTables");
  ListWindowBase* orders = List(sales, 1, "mnuColumns");
  ListWindowBase* stock = List(catalogs_, 2, "mnuTables");
  ListWindowBase* parts = List(stock, 1, "mnuColumns");
  struct Case {
    ListWindowBase* list;
    const char* form;
    const char* createCaption;
    const char* updateCaption;
    long help;
    const char* loadedName;
  };
  // Both column forms are the same class; the object name, captions and help number tell them
  // apart. Captions are compared letter for letter, and the Model 204 column editor says "Model
  // 204" when creating but "M204" when updating.
  const Case cases[] = {
      {sales, "frmTableM204", "Create Model 204 Table", "Update Model 204 Table", 1038, "ORDERS"},
      {orders, "frmColumnM204", "Create Model 204 Column", "Update M204 Column", 1037, "O_ID"},
      {parts, "frmColumnS2K", "Create System 2000 Column", "Update System 2000 Column", 1041, "P_NO"},
  };
  for (const Case& c : cases) {
    grid::GridModel& g = *c.list->Grid();
    // A known current row and row count, to compare with after the editor has closed: a cancelled
    // Create has to put both back.
    g.SetRow(1);
    const int rows = g.MaxRows();
    // Emptied for each case, so that the single F1 below must give exactly one context number.
    help_.contexts.clear();
    Create(c.list, [&](EditorDialog& editor) {
      EXPECT_EQ(editor.objectName(), c.form);
      EXPECT_EQ(editor.windowTitle(), c.createCaption);
      EXPECT_FALSE(editor.cmdOK()->isEnabled());
      auto* name = editor.findChild<EditorTextBox*>("txtName");
      ASSERT_NE(name, nullptr);
      EXPECT_TRUE(name->text().isEmpty());
      EXPECT_EQ(QApplication::focusWidget(), name) << "the first field has the focus";
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
      // One typed letter is the change that enables OK, which was disabled on opening.
      QTest::keyClicks(name, "X");
      EXPECT_TRUE(editor.cmdOK()->isEnabled());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(help_.contexts, std::vector<long>{c.help}) << c.form;
    EXPECT_EQ(g.Row(), 1) << "the previously current row is current again";
    EXPECT_EQ(g.MaxRows(), rows);

    DoubleClickRowNumber(c.list, 1, [&](EditorDialog& editor) {
      EXPECT_EQ(editor.objectName(), c.form);
      EXPECT_EQ(editor.windowTitle(), c.updateCaption);
      EXPECT_EQ(editor.findChild<EditorTextBox*>("txtName")->text(), c.loadedName);
      EXPECT_FALSE(editor.cmdOK()->isEnabled());
      // The busy cursor has to be released by the time the editor is open, or the user would work
      // under it.
      EXPECT_EQ(g_WaitDepth, 0);
      editor.cmdCancel()->click();
    });
    EXPECT_EQ(g.Row(), 1);
  }
  // Still the two tables and two columns of the fixture: the X typed in each Create was not
  // stored.
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM Tables"), std::vector<std::string>{"2"});
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM Columns"), std::vector<std::string>{"2"});
}

// Follows data the whole way: typed into an editor, stored in the repository, shown in the list,
// and read back as USE statements. The new table is given a column of its own through the list
// opened from its row.
TEST_F(M204S2KWindows, TablesAndColumnsMadeInTheEditorsGenerateTheirUseStatements) {
  ListWindowBase* sales = List(catalogs_, 1, "mnuTables");
  Create(sales, [](EditorDialog& editor) {
    auto& table = dynamic_cast<frmTableM204&>(editor);
    QTest::keyClicks(table.txtName(), "EMPL");
    // With nothing selected, Down takes the first entry, SYSA, the only owner in the fixture.
    QTest::keyClick(table.cboOwner(), Qt::Key_Down);
    QTest::keyClicks(table.txtFileName(), "empfile");
    QTest::keyClicks(table.txtRecordType(), "emp rec");
    table.cmdOK()->click();
  });
  // The new row is looked up by name because the list is sorted; its row number is then used to
  // open its columns.
  const int empl = RowOf(sales, "EMPL");
  ASSERT_EQ(empl, 1) << "EMPL sorts before ORDERS";
  EXPECT_EQ(sales->Grid()->cell(empl, tcol::kOwnerName), "SYSA");
  // 12 follows the stored last key 11. The file name typed as "empfile" is stored in capitals, and
  // the record type keeps its blank.
  EXPECT_EQ(Stored("SELECT TableName, DBaseID, OwnerID, FileName, RecType FROM Tables WHERE TableNo = 12"),
            std::vector<std::string>{"EMPL|1|1|EMPFILE|EMP REC"});

  ListWindowBase* columns = List(sales, empl, "mnuColumns");
  Create(columns, [](EditorDialog& editor) {
    auto& column = dynamic_cast<frmColumnM204S2K&>(editor);
    QTest::keyClicks(column.txtName(), "C1");
    // The second field is the field name in the Model 204 form. In the System 2000 form below it
    // is the segment, and the field name comes third.
    QTest::keyClicks(column.secondField(), "my field");
    QTest::keyClicks(column.cboSQLDatatype()->lineEdit(), "CHAR(8)");
    column.cmdOK()->click();
  });
  ASSERT_EQ(columns->Grid()->MaxRows(), 1);

  ListWindowBase* stock = List(catalogs_, 2, "mnuTables");
  ListWindowBase* parts = List(stock, 1, "mnuColumns");
  // No data type is typed here, and the column is accepted all the same.
  Create(parts, [](EditorDialog& editor) {
    auto& column = dynamic_cast<frmColumnM204S2K&>(editor);
    QTest::keyClicks(column.txtName(), "C1");
    QTest::keyClicks(column.secondField(), "empseg");
    QTest::keyClicks(column.thirdField(), "empno");
    column.cmdOK()->click();
  });
  ASSERT_EQ(parts->Grid()->MaxRows(), 2);
  // The new column follows P_NO, which has sequence number 1.
  EXPECT_EQ(parts->Grid()->cell(2, ccol::kSeqNo), "2");

  const std::string m204 = GenerateScript(1);
  // The Model 204 record type and field name stand in quotes, as they may contain blanks; the
  // System 2000 names below stand bare.
  EXPECT_NE(m204.find("DROP TABLE SYSA.EMPL\r\nUSE TABLE SYSA.EMPL DBTYPE M204 EMPFILE\r\n    \"EMP REC\"\r\n(\r\n"
                      "  C1 SOURCE DEFINITION ENTRY \"MY FIELD\"\r\n"),
            std::string::npos)
      << m204;
  const std::string s2k = GenerateScript(2);
  EXPECT_NE(s2k.find("  C1 SOURCE DEFINITION ENTRY EMPSEG EMPNO\r\n"), std::string::npos) << s2k;
}

// The columns of a copybook as the copybook import writes them for a Model
// 204 or System 2000 table (the first occurrence of a repeated item): one row
// per elementary data item below 255 bytes, the segment name as the source
// name of a System 2000 table, no field name.
void WriteImportedColumns(const std::string& copybook, int tableNo, int firstKey, const std::string& segName) {
  std::ifstream in(copybook);
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<cobparser::Item> items = cobparser::parseCopybook(text.str());
  db::Database& database = *repo::RepositoryDatabase(1);
  std::set<std::string> names;
  // Counts only the items written, so the sequence numbers have no gaps where items are skipped.
  // The key is firstKey plus this number: the first row for firstKey 1000 gets 1001.
  int seq = 0;
  for (const cobparser::Item& item : items) {
    // Level 1 is the record itself, and COBOL gives the levels above 49 special meanings. A group
    // is left out because its elementary items already cover its bytes.
    if (item.level <= 1 || item.level > 49 || item.cls == cobparser::kClassGroup ||
        item.cls == cobparser::kClassNoData || item.name == "FILLER" || item.length >= 255)
      continue;
    std::string name = item.name;
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& ch : name) ch = ch == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    name = name.substr(0, 18);
    // Keeps column names unique within 18 characters. A taken ABCDEFGHIJKLMNOPQR becomes
    // ABCDEFGHIJKLMNOP_1, and if that is taken too, the cut to 16 drops the old suffix and gives
    // ABCDEFGHIJKLMNOP_2. A short name keeps its suffix: AMT, AMT_1, then AMT_1_2.
    for (int n = 1; names.count(name); ++n) name = name.substr(0, 16) + "_" + std::to_string(n);
    names.insert(name);
    // The usage counts only for numeric items. A binary item of 2 bytes becomes H and any other
    // length F; a numeric item that is neither packed nor binary becomes Z.
    const char* native = "C";
    if (item.cls == cobparser::kClassNumeric) {
      if (item.usage == cobparser::Usage::Packed) native = "P";
      else if (item.usage == cobparser::Usage::Binary) native = item.length == 2 ? "H" : "F";
      else native = "Z";
    }
    // The default SQL type is asked for by the name of the native type, not by its code, so the
    // code is looked up first.
    std::string nativeName;
    for (const NativeType& t : g_NativeTypes())
      if (t.code == native) nativeName = t.name;
    const std::string sqlType = glbl_SetDefaultSqlDatatype(nativeName, std::to_string(item.length), "");
    // An item AMT with the value 5 gives "COBOL Name AMT, Value is 5. ", with a blank at the end
    // that the editor has to preserve.
    std::string remarks = "COBOL Name " + item.name;
    if (!item.value.empty()) remarks += ", Value is " + item.value + ". ";
    std::string quotedRemarks;
    // A quote in a COBOL value would end the SQL literal early, so it is doubled.
    for (char ch : remarks) quotedRemarks += ch == '\'' ? std::string("''") : std::string(1, ch);
    ++seq;
    db::DbError error;
    // A failed insert ends this helper only, not the test that called it.
    ASSERT_TRUE(database.Execute(
        "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, Offset, Length, NativeDataType, "
        "SQLDataType, Remarks) VALUES (" +
            std::to_string(firstKey + seq) + ", " + std::to_string(tableNo) + ", " + std::to_string(seq) + ", '" +
            name + "', " + (segName.empty() ? "NULL" : "'" + segName + "'") + ", " + std::to_string(item.offset) +
            ", " + std::to_string(item.length) + ", '" + native + "', '" + sqlType + "', '" + quotedRemarks + "')",
        &error))
        << error.message;
  }
}

// Saves each imported column twice through its editor and compares the rows before and after, so
// that a cell the editor loses or rewrites shows up as a difference.
TEST_F(M204S2KWindows, ImportedCorpusColumnsLoadAsStoredAndKeepTheirCells) {
  const std::filesystem::path corpus = std::filesystem::path(std::getenv("QMR_CORPUS")) / "copybooks";
  if (!std::filesystem::exists(corpus / "CIPAUDTY.cpy") || !std::filesystem::exists(corpus / "CIPAUSMY.cpy"))
    GTEST_SKIP() << "the sample copybooks are not beside the repository";
  db::DbError error;
  // O_ID and P_NO have to go: they belong to the same two tables and would mix with the imported
  // rows. The import also comes before the lists are opened, so that they show it.
  ASSERT_TRUE(repo::RepositoryDatabase(1)->Execute("DELETE FROM Columns", &error));
  WriteImportedColumns((corpus / "CIPAUDTY.cpy").string(), 10, 1000, "");
  WriteImportedColumns((corpus / "CIPAUSMY.cpy").string(), 11, 2000, "PAUTSUM0");
  // The checks at the end pick cells by position in this list, so a column added or moved here
  // means new indexes there.
  const char* all =
      "SELECT Key, SeqNo, TableNo_29, ColumnName, SegName, FieldName, Offset, Length, NativeDataType, SQLDataType, "
      "NullIs, ExitProc, WithConversion, RecRefName, ElementName, IndexType, DDDS, DDDSName, OccursDependCol, "
      "Remarks FROM Columns WHERE TableNo_29 = ";

  struct Case {
    int catalogRow;
    const char* tableNo;
    const char* fieldName;  // what the user adds before the first save
  };
  // The System 2000 field name has no blank because that form's filter would drop it, and the
  // comparison with the stored text would fail.
  for (const Case& c : {Case{1, "10", "AUTH FIELD"}, Case{2, "11", "AUTHFLD"}}) {
    const std::vector<std::string> imported = Stored(std::string(all) + c.tableNo + " ORDER BY SeqNo");
    // Guards against a copybook that yields few or no columns, with which the loops below would
    // pass having checked almost nothing.
    ASSERT_GT(imported.size(), 10u);
    ListWindowBase* tables = List(catalogs_, c.catalogRow, "mnuTables");
    ListWindowBase* columns = List(tables, 1, "mnuColumns");
    const grid::GridModel& g = *columns->Grid();
    ASSERT_EQ(g.MaxRows(), static_cast<int>(imported.size()));

    for (int row = 1; row <= g.MaxRows(); ++row) {
      // The first save of an imported column names its source field: the
      // import leaves it empty, and a column needs it.
      DoubleClickRowNumber(columns, row, [&](EditorDialog& editor) {
        auto& column = dynamic_cast<frmColumnM204S2K&>(editor);
        EXPECT_EQ(column.txtName()->text().toStdString(), g.cell(row, ccol::kColumnName));
        EXPECT_EQ(column.cboSQLDatatype()->currentText().toStdString(), g.cell(row, ccol::kSQLDataType));
        EXPECT_EQ(column.txtRemarks()->StoredText(), g.cell(row, ccol::kRemarks));
        EXPECT_EQ(column.txtConversionExit()->text(), "");
        EXPECT_FALSE(column.chkExitActive()->isChecked());
        EXPECT_EQ(column.findChild<EditorTextBox*>("txtFieldName")->text(), "");
        // Queued before the click, because the message box opens and closes inside it.
        dialogs_.AnswerBox(dlg::Answer::OK);
        // The text has to go after the imported remarks, so the cursor is moved there first.
        column.txtRemarks()->moveCursor(QTextCursor::End);
        QTest::keyClicks(column.txtRemarks(), " (seen)");
        column.cmdOK()->click();
        // The refused save leaves the editor open with the typed remarks, so that the field name
        // can be added and OK clicked again.
        ASSERT_EQ(dialogs_.boxes().back().text, "(V0021) Field Name is Null");
        QTest::keyClicks(column.findChild<EditorTextBox*>("txtFieldName"), c.fieldName);
        column.cmdOK()->click();
        EXPECT_EQ(column.result(), QDialog::Accepted);
      });
      // A remarks-only save changes the remarks alone.
      DoubleClickRowNumber(columns, row, [&](EditorDialog& editor) {
        auto& column = dynamic_cast<frmColumnM204S2K&>(editor);
        // Shows that the first save reached the list: this is a new editor, loaded from the row.
        EXPECT_EQ(column.findChild<EditorTextBox*>("txtFieldName")->text(), c.fieldName);
        column.txtRemarks()->moveCursor(QTextCursor::End);
        // Return in the box is stored as CR LF, as the expected remarks below show.
        QTest::keyClick(column.txtRemarks(), Qt::Key_Return);
        QTest::keyClicks(column.txtRemarks(), "checked");
        column.cmdOK()->click();
        EXPECT_EQ(column.result(), QDialog::Accepted);
      });
    }

    // The same query in the same order, so that index i means the same column in both results.
    const std::vector<std::string> saved = Stored(std::string(all) + c.tableNo + " ORDER BY SeqNo");
    ASSERT_EQ(saved.size(), imported.size());
    for (size_t i = 0; i < saved.size(); ++i) {
      // Every cell as imported, but the field name (the sixth), the remarks
      // (the last) and the Exit Active flag (the thirteenth), which the
      // import leaves empty and a save stores as "N".
      std::vector<std::string> expected, got;
      // Splitting at the bar keeps the line break inside the remarks in one cell. getline would
      // drop an empty last cell, but the remarks come last and always begin with "COBOL Name".
      std::stringstream in(imported[i]), out(saved[i]);
      for (std::string cell; std::getline(in, cell, '|');) expected.push_back(cell);
      for (std::string cell; std::getline(out, cell, '|');) got.push_back(cell);
      ASSERT_EQ(got.size(), expected.size());
      expected[5] = c.fieldName;
      expected[12] = "N";
      // "COBOL Name AMT" has to come back as "COBOL Name AMT (seen)", a line break, and "checked".
      expected.back() += " (seen)\r\nchecked";
      EXPECT_EQ(got, expected) << i;
    }
  }
}

}  // namespace
