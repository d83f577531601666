// The IDMS column editor on the Columns list of a repository opened through
// the frame: the records it offers, its checks, the stored rows, the
// conversion exit, a refused insert, and columns imported from real copybooks.
#include "mapper/editors/frm_column_idms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/idms_test_support.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/editors/row_commands.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/row_command_hooks.h"
#include "platform/cobparser/copybook_parser.h"
#include "platform/cobparser/field_rec.h"
#include "platform/grid/grid_view.h"

namespace {

namespace col = lists::columns_col;
namespace fs = std::filesystem;

// The column order here fixes the order of the values in the expected strings joined by bars. The
// trailing blank lets a test append its WHERE clause.
const char kColumnsRow[] =
    "SELECT Key, TableNo_29, SeqNo, ColumnName, RecRefName, ElementName, SQLDataType, NullIs, ExitProc, "
    "WithConversion, Remarks FROM Columns ";
// Leaves out Remarks, the one column the corpus test changes, and sorts by Key so that two
// snapshots can be compared as whole vectors.
const char kAllButRemarks[] =
    "SELECT Key, TableNo_29, SeqNo, ColumnName, SegName, FieldName, Offset, Length, NativeDataType, SQLDataType, "
    "NullIs, ExitProc, WithConversion, RecRefName, ElementName, IndexType, DDDS, DDDSName, OccursDependCol "
    "FROM Columns ORDER BY Key";

// Each test starts with the DEPT columns listed: three rows, the first with Key 100, so that an
// insert is expected to get Key 103 and SeqNo 4.
class ColumnIdmsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The wait count is a global, so a test that failed halfway could otherwise pass its count on
    // to the next one.
    g_WaitDepth = 0;
    columns_ = f_.ListColumns(1);  // DEPT
    ASSERT_NE(columns_, nullptr);
  }

  grid::GridModel& columns() { return *columns_->Grid(); }

  std::unique_ptr<frmColumnIDMS> OpenForCreate() {
    f_.Activate(columns_);
    // Row2 takes the current row before Row becomes 0, the value that tells the editor to create.
    // In the other order Row2 would receive 0 as well.
    columns().SetRow2(columns().Row());
    columns().SetRow(0);
    return std::make_unique<frmColumnIDMS>(columns(), f_.repository());
  }
  std::unique_ptr<frmColumnIDMS> OpenForUpdate(int row) {
    f_.Activate(columns_);
    columns().SetRow(row);
    // Enters with a wait already begun. The update test expects the count to be back at 0 once the
    // dialog has loaded, so loading has to end it.
    glbl_BeginWait();
    return std::make_unique<frmColumnIDMS>(columns(), f_.repository());
  }
  static void Pick(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    // setCurrentIndex does not raise activated, and the editor listens to that signal alone, so it
    // is raised by hand to act like a user's choice.
    emit combo->activated(index);
  }

  idmstest::IdmsFrame f_;
  ListWindowBase* columns_ = nullptr;
};

TEST_F(ColumnIdmsTest, CreateAndADoubleClickOpenTheDialogThroughTheList) {
  RowCommandHooks hooks;
  hooks.create = [] { mnuInsertRow_Click(); };
  hooks.rowDoubleClick = [](int window, int c, int r) { glbl_ListRowDblClick(window, c, r); };
  SetRowCommandHooks(hooks);
  std::vector<std::pair<std::string, bool>> seen;  // caption, OK enabled
  auto seeWhatOpens = [&seen] {
    // The dialog is modal and blocks the command that opens it. The timer is therefore queued
    // beforehand and fires inside the dialog's own event loop, where it notes the state and
    // cancels.
    QTimer::singleShot(0, [&seen] {
      auto* editor = qobject_cast<frmColumnIDMS*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      seen.emplace_back(editor->windowTitle().toStdString(), editor->cmdOK()->isEnabled());
      editor->cmdCancel_Click();
    });
  };
  f_.Activate(columns_);
  seeWhatOpens();
  glbl_CreateCommand();
  seeWhatOpens();
  emit columns_->gridView()->verticalHeader()->sectionDoubleClicked(1);
  // Lets events still queued after the double click run before the captions are compared.
  QApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"Create IDMS Column", false},
                                                             {"Update IDMS Column", false}}));
  EXPECT_EQ(g_WaitDepth, 0);
  // The hooks outlive the test, so they are emptied for the tests that follow.
  SetRowCommandHooks({});
}

TEST_F(ColumnIdmsTest, TheRecordsOfferedAreTheTablesRecordAndItsPath) {
  // After another Tables row was clicked, the list is still the table's own.
  f_.tablesGrid().SetRow(2);
  auto editor = OpenForCreate();
  EXPECT_EQ(idmstest::Entries(editor->cboRecRefName()),
            (std::vector<std::string>{"DEPARTMENT", "EMPLOYEE", "COVERAGE", "CLAIMS"}));
  // The combo must open without a selection, or a create could store the first record unnoticed.
  EXPECT_EQ(editor->cboRecRefName()->currentIndex(), -1);
  EXPECT_EQ(f_.tablesGrid().Row(), 2) << "the Tables list is left alone";

  // A record on several steps is offered as often, in Sequence order.
  f_.Record().inner().Execute("INSERT INTO Sets VALUES (60, 0, 11, 'CLAIMS', 'FIRST-SET', NULL)", nullptr);
  // The added step comes first on the path, so CLAIMS appears straight after the table's own
  // record and again at the end. A new dialog is opened each time because the list is filled on
  // construction.
  EXPECT_EQ(idmstest::Entries(OpenForCreate()->cboRecRefName()),
            (std::vector<std::string>{"DEPARTMENT", "CLAIMS", "EMPLOYEE", "COVERAGE", "CLAIMS"}));

  // No path: the record alone; no record either: one empty entry.
  f_.Record().inner().Execute("DELETE FROM Sets", nullptr);
  EXPECT_EQ(idmstest::Entries(OpenForCreate()->cboRecRefName()), std::vector<std::string>{"DEPARTMENT"});
  // The record is read from the Tables grid and not from the database, so changing the cell is
  // enough. Row 1 is the parent of this list although row 2 is current.
  f_.tablesGrid().setCell(1, lists::tables_col::kPathName, "");
  EXPECT_EQ(idmstest::Entries(OpenForCreate()->cboRecRefName()), std::vector<std::string>{""});
}

// The order is proved by leaving later fields empty too: the first case lacks name, record and
// element, yet a single box with the name message may appear.
TEST_F(ColumnIdmsTest, ChecksComeInTheirOrderWithTheirMessages) {
  struct Case {
    const char* what;
    int row;  // 0: create
    std::function<void(frmColumnIDMS&)> edit;
    const char* message;
    const char* focus;
  };
  const Case cases[] = {
      {"nothing", 0, [](frmColumnIDMS&) {}, "(V0016) Column Name is Null", "txtName"},
      {"no record", 0, [](frmColumnIDMS& e) { QTest::keyClicks(e.txtName(), "NEW_COL"); },
       "(V0019) Rec Ref Name is Null", "cboRecRefName"},
      {"no element", 0,
       [](frmColumnIDMS& e) {
         QTest::keyClicks(e.txtName(), "NEW_COL");
         // Entry 1 is EMPLOYEE. With name and record given, the element check is the first that
         // can fail.
         Pick(e.cboRecRefName(), 1);
       },
       "(V0020) Element Name is Null", "txtElementName"},
      {"a stored record no longer on the path", 3, [](frmColumnIDMS&) {}, "(V0019) Rec Ref Name is Null",
       "cboRecRefName"},
      {"a name cleared on update", 1, [](frmColumnIDMS& e) { e.txtName()->clear(); }, "(V0016) Column Name is Null",
       "txtName"},
  };
  for (const Case& c : cases) {
    // New scripted dialogs for each case keep the counts of boxes and beeps at exactly one, with
    // nothing carried over.
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    auto editor = c.row ? OpenForUpdate(c.row) : OpenForCreate();
    editor->show();
    c.edit(*editor);
    editor->cmdOK_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u) << c.what;
    EXPECT_EQ(dialogs.boxes()[0].text, c.message) << c.what;
    EXPECT_EQ(dialogs.boxes()[0].title, "Validation Error");
    EXPECT_EQ(dialogs.boxes()[0].icon, dlg::Icon::Exclamation);
    EXPECT_EQ(dialogs.beeps(), 1);
    ASSERT_NE(editor->focusWidget(), nullptr) << c.what;
    EXPECT_EQ(editor->focusWidget()->objectName().toStdString(), c.focus) << c.what;
    EXPECT_EQ(g_WaitDepth, 0) << c.what;
    editor->cmdCancel_Click();
  }
  // Neither the refused creates nor the refused updates may add a row to the list.
  EXPECT_EQ(columns().MaxRows(), 3);
}

TEST_F(ColumnIdmsTest, CreateAndUpdateStoreTheirColumns) {
  auto editor = OpenForCreate();
  QTest::keyClicks(editor->txtName(), "NEW COL");  // the blank is refused
  Pick(editor->cboRecRefName(), 2);                // COVERAGE
  QTest::keyClicks(editor->txtElementName(), "cov-type 0400");
  QTest::keyClicks(editor->cboSQLDatatype()->lineEdit(), "CHAR(8)");
  // This box gets no key filter, so its lower case is stored as typed, while the element and the
  // exit around it turn to upper case.
  QTest::keyClicks(editor->txtNullis(), "n/a");
  QTest::keyClicks(editor->txtConversionExit(), "myexit");
  // Nobody clicked the box: typing the exit name into the empty field ticked it.
  EXPECT_TRUE(editor->chkExitActive()->isChecked());
  editor->txtRemarks()->setPlainText("one\ntwo");
  EXPECT_TRUE(editor->cmdOK()->isEnabled());
  editor->cmdOK_Click();
  ASSERT_EQ(editor->result(), QDialog::Accepted);
  // Shows the input rules in the stored row: NEW COL lost its blank, the element lost its blank
  // and became upper case, and the line break in the remarks is stored as CR LF.
  EXPECT_EQ(f_.Rows(std::string(kColumnsRow) + "WHERE Key = 103"),
            std::vector<std::string>{"103|11|4|NEWCOL|COVERAGE|COV-TYPE0400|CHAR(8)|n/a|MYEXIT|Y|one\r\ntwo"});
  EXPECT_EQ(columns().MaxRows(), 4);
  // The new row becomes the current one and carries the key that was stored in the database.
  EXPECT_EQ(columns().Row(), 4);
  EXPECT_EQ(columns().cell(4, col::kKey), "103");

  // The update loads the row as stored.
  auto update = OpenForUpdate(1);
  EXPECT_EQ(update->txtName()->text(), "DEPT_ID");
  EXPECT_EQ(update->cboRecRefName()->currentText(), "DEPARTMENT");
  EXPECT_EQ(update->txtElementName()->text(), "DEPT-ID-0410");
  EXPECT_EQ(update->cboSQLDatatype()->currentText(), "CHAR(4)");
  EXPECT_EQ(update->txtNullis()->text(), "0000");
  EXPECT_EQ(update->txtConversionExit()->text(), "DEPTEXIT");
  EXPECT_TRUE(update->chkExitActive()->isChecked());
  EXPECT_EQ(update->txtRemarks()->toPlainText(), "first line\nsecond line");
  // Loading, remarks included, must not count as an edit.
  EXPECT_FALSE(update->cmdOK()->isEnabled());
  EXPECT_EQ(g_WaitDepth, 0);
  // Entry 3 differs from the loaded DEPARTMENT at entry 0, so this is a real change. The row
  // expected below differs from the stored one in its record alone.
  Pick(update->cboRecRefName(), 3);  // CLAIMS
  update->cmdOK_Click();
  ASSERT_EQ(update->result(), QDialog::Accepted);
  EXPECT_EQ(f_.Rows(std::string(kColumnsRow) + "WHERE Key = 100"),
            std::vector<std::string>{
                "100|11|1|DEPT_ID|CLAIMS|DEPT-ID-0410|CHAR(4)|0000|DEPTEXIT|Y|first line\r\nsecond line"});
}

TEST_F(ColumnIdmsTest, TheExitActiveBoxFollowsTheConversionExit) {
  struct Case {
    const char* what;
    int row;
    std::function<void(frmColumnIDMS&)> edit;
    const char* exitProc;
    const char* withConversion;
  };
  const Case cases[] = {
      {"typing into an empty exit ticks it", 2, [](frmColumnIDMS& e) { QTest::keyClicks(e.txtConversionExit(), "x"); },
       "X", "Y"},
      {"clearing the exit clears it", 1,
       [](frmColumnIDMS& e) {
         // Deleted by key because clear() on a line edit does not raise textEdited, so it would
         // not stand for a user's edit.
         e.txtConversionExit()->selectAll();
         QTest::keyClick(e.txtConversionExit(), Qt::Key_Delete);
       },
       "<null>", "N"},
      {"an exit not ticked is stored with N", 2,
       [](frmColumnIDMS& e) {
         QTest::keyClicks(e.txtConversionExit(), "EXIT1");
         // The typing has just ticked the box, so this click unticks it. The point near the corner
         // hits the indicator, whereas the centre of a wide box may lie beside its caption.
         QTest::mouseClick(e.chkExitActive(), Qt::LeftButton, {}, QPoint(4, 4));
       },
       "EXIT1", "N"},
      {"typing into a loaded exit keeps the stored flag", 1,
       [](frmColumnIDMS& e) {
         QTest::mouseClick(e.chkExitActive(), Qt::LeftButton, {}, QPoint(4, 4));
         // DEPTEXIT already fills the limit of 8 characters, so the last one is removed before the
         // 2 is typed, which gives DEPTEXI2. The box was unticked first and must stay so, since
         // the exit never became empty.
         e.txtConversionExit()->end(false);
         QTest::keyClick(e.txtConversionExit(), Qt::Key_Backspace);
         QTest::keyClicks(e.txtConversionExit(), "2");
       },
       "DEPTEXI2", "N"},
  };
  // Each case starts from the stored exits.
  const char* const stored[][3] = {{"DEPTEXIT", "Y", "'DEPTEXIT'"}, {"", "N", "NULL"}, {"", "N", "NULL"}};
  for (const Case& c : cases) {
    // Both copies are reset: the editor loads from the grid, while the result is read from the
    // database. All three rows are restored, whichever one the previous case changed.
    for (int row = 1; row <= 3; ++row) {
      const auto& exit = stored[row - 1];
      columns().setCell(row, col::kExitProc, exit[0]);
      columns().setCell(row, col::kWithConversion, exit[1]);
      // The third entry is a ready SQL literal with its own quotes, so that NULL goes in as a null
      // and not as a text.
      f_.Record().inner().Execute(std::string("UPDATE Columns SET ExitProc = ") + exit[2] + ", WithConversion = '" +
                                      exit[1] + "' WHERE Key = " + columns().cell(row, col::kKey),
                                  nullptr);
    }
    auto editor = OpenForUpdate(c.row);
    editor->show();
    c.edit(*editor);
    editor->cmdOK_Click();
    ASSERT_EQ(editor->result(), QDialog::Accepted) << c.what;
    const std::string key = columns().cell(c.row, col::kKey);
    // Rows shows a database null as <null>, so the cleared exit is expected to be stored as NULL
    // and not as an empty string.
    EXPECT_EQ(f_.Rows("SELECT ExitProc, WithConversion FROM Columns WHERE Key = " + key),
              std::vector<std::string>{std::string(c.exitProc) + "|" + c.withConversion})
        << c.what;
  }
}

TEST_F(ColumnIdmsTest, ARefusedInsertLeavesNoRowBehind) {
  // The refusal matches on the statement text, so reading the table's path for the record list
  // still works and just the save fails.
  f_.Record().refuseContaining("INSERT INTO Columns");
  auto editor = OpenForCreate();
  QTest::keyClicks(editor->txtName(), "NEW_COL");
  Pick(editor->cboRecRefName(), 0);
  QTest::keyClicks(editor->txtElementName(), "E");
  // The answer is queued before OK because the error box comes up while cmdOK_Click is still
  // running.
  f_.dialogs().AnswerBox(dlg::Answer::OK);
  editor->cmdOK_Click();
  ASSERT_EQ(f_.dialogs().boxes().size(), 1u);
  EXPECT_EQ(f_.dialogs().boxes()[0].title, "Database Error");
  EXPECT_NE(editor->result(), QDialog::Accepted);
  // The grid and the table must both be back at three rows; a row added for the insert may not
  // remain in the list.
  EXPECT_EQ(columns().MaxRows(), 3);
  EXPECT_EQ(f_.Rows("SELECT COUNT(*) FROM Columns"), std::vector<std::string>{"3"});
  EXPECT_EQ(g_WaitDepth, 0);
}

// A copybook's elementary items written into the EMPLOYEE table as the
// copybook import writes the columns of an IDMS table.
std::string ImportedColumns(const fs::path& copybook, int* count) {
  std::ifstream in(copybook, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<cobparser::Item> items = cobparser::parseCopybook(text.str());
  std::string sql;
  int seq = 0;
  for (const cobparser::Item& item : items) {
    // Groups, entries without data and repeated items get no column. seq advances after this test,
    // so the numbers of the kept items have no gaps.
    if (item.cls == cobparser::kClassGroup || item.cls == cobparser::kClassNoData || item.occurs > 1) continue;
    ++seq;
    std::string upper = item.name;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The suffix keeps repeated FILLER items apart: one that is the fifth kept item becomes
    // FILLER5. It is added after the cut to 18 characters, so it cannot be cut off.
    const std::string name = lists::glbl_TruncateName(lists::glbl_HyphensToUnderscores(upper), 18) +
                             (seq > 1 && upper == "FILLER" ? std::to_string(seq) : "");
    const bool numeric = item.cls == cobparser::kClassNumeric;
    // A numeric item with 9 digits and scale 2 gives DECIMAL(9,2); another item of length 25 gives
    // CHAR(25).
    const std::string sqlType = numeric ? "DECIMAL(" + std::to_string(item.digits) + "," +
                                              std::to_string(item.scale) + ")"
                                        : "CHAR(" + std::to_string(item.length) + ")";
    // Keys start at 1001, clear of the DEPT rows at 100 to 102. Names go in unescaped, which works
    // because COBOL data names hold no quotes. The element keeps its hyphens, while the column
    // name has underscores.
    sql += "INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, NativeDataType, SQLDataType, "
           "WithConversion, RecRefName, ElementName, Remarks) VALUES (" +
           std::to_string(1000 + seq) + ", 10, " + std::to_string(seq) + ", '" + name + "', " +
           std::to_string(item.offset) + ", " + std::to_string(item.length) + ", '" + (numeric ? "Z" : "C") +
           "', '" + sqlType + "', 'N', 'EMPLOYEE', '" + upper + "', 'COBOL Name " + item.name + "');\n";
  }
  *count = seq;
  return sql;
}

TEST(ColumnIdmsCorpus, ImportedColumnsLoadAsStoredAndARemarksSaveKeepsTheRest) {
  QMR_SKIP_WITHOUT_CORPUS("copybooks");
  const fs::path folder = qmrtest::CorpusFolder("copybooks");
  int checked = 0;
  for (const char* name : {"CUSTREC.cpy", "CVACT01Y.cpy", "CVTRA05Y.cpy"}) {
    // A copybook absent from the folder is passed over, but the count checked at the end requires
    // at least one to have been tested.
    if (!fs::exists(folder / name)) continue;
    // A new frame for each copybook gives an empty EMPLOYEE table again, so the keys from 1001 do
    // not collide.
    idmstest::IdmsFrame f;
    int count = 0;
    const std::string sql = ImportedColumns(folder / name, &count);
    ASSERT_GT(count, 0) << name;
    std::istringstream statements(sql);
    for (std::string statement; std::getline(statements, statement);) {
      db::DbError error;
      ASSERT_TRUE(f.Record().inner().Execute(statement, &error)) << error.message;
    }
    // Listed after the inserts so that the grid holds the new rows. The row count then also shows
    // that the table had no columns before.
    ListWindowBase* columnsWindow = f.ListColumns(2);  // EMPLOYEE
    ASSERT_NE(columnsWindow, nullptr);
    grid::GridModel& columns = *columnsWindow->Grid();
    ASSERT_EQ(columns.MaxRows(), count) << name;
    // Taken before the first save. It covers values this dialog does not show, such as Offset,
    // Length and NativeDataType, which a save must not disturb.
    const std::vector<std::string> before = f.Rows(kAllButRemarks);
    for (int row = 1; row <= count; ++row) {
      columns.SetRow(row);
      glbl_BeginWait();
      frmColumnIDMS editor(columns, f.repository());
      EXPECT_EQ(editor.txtName()->text().toStdString(), columns.cell(row, col::kColumnName)) << name << row;
      EXPECT_EQ(editor.cboRecRefName()->currentText(), "EMPLOYEE");
      EXPECT_EQ(editor.txtElementName()->text().toStdString(), columns.cell(row, col::kElementName));
      EXPECT_EQ(editor.cboSQLDatatype()->currentText().toStdString(), columns.cell(row, col::kSQLDataType));
      EXPECT_FALSE(editor.chkExitActive()->isChecked());
      // Typing goes in at the cursor, so it is moved to the end first; the check below looks for
      // the added text at the end of the remarks.
      editor.txtRemarks()->moveCursor(QTextCursor::End);
      QTest::keyClicks(editor.txtRemarks(), " (checked)");
      editor.cmdOK_Click();
      ASSERT_EQ(editor.result(), QDialog::Accepted) << name << row;
    }
    EXPECT_EQ(f.Rows(kAllButRemarks), before) << name;
    for (const std::string& remarks : f.Rows("SELECT Remarks FROM Columns WHERE TableNo_29 = 10 ORDER BY Key")) {
      // rfind with position 0 tests whether the text starts with the prefix. The 10 in the next
      // check is the length of the added text, its leading blank included.
      EXPECT_EQ(remarks.rfind("COBOL Name ", 0), 0u) << remarks;
      EXPECT_EQ(remarks.substr(remarks.size() - 10), " (checked)") << remarks;
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
