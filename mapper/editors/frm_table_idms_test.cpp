// The IDMS table editor on the Tables list of a repository opened through the
// frame: loading, checks, the path tools as a user works them, the stored
// rows, Cancel, the rollback of a refused save, and the loaded schema.
#include "mapper/editors/frm_table_idms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapper/edition.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/idms_test_support.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/editors/row_commands.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/row_command_hooks.h"
#include "mapper/shell/shell_globals.h"
#include "platform/grid/grid_table_model.h"
#include "platform/grid/grid_view.h"

namespace {

namespace col = lists::tables_col;
namespace path_col = editors::idms::path_col;

// The first nine columns are those the dialog edits, then comes the catalog id, and the last eight
// are not shown in it, so a comparison also proves they were kept. The trailing blank lets a WHERE
// or ORDER BY follow directly.
const char kTablesColumns[] =
    "SELECT TableName, OwnerID, SchemaName, Subschema, VersionNo, PathName, Alias, TableRemarks, RefOnly, DBaseID, "
    "NameType, LeafSegment, DDDSName, RecType, FileName, DBDBDName, RecExitName, RecExitMaxLth FROM Tables ";
// Sorted by key and not by sequence, so a moved step keeps its line and shows the move as a
// changed second value. The record stands before the set here, the other way round than in the
// path grid.
const char kSetsRows[] = "SELECT Key, Sequence, TableNo_30, RecName, SetName, Alias FROM Sets ORDER BY Key";

// Opens the editor directly on the Tables grid and works it through mouse and keyboard helpers.
// The fixture's frame holds DEPT (number 11) in row 1 and EMPLOYEE (number 10) in row 2, with
// three steps stored for DEPT.
class TableIdmsTest : public testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a single test, so leftovers of an earlier one would distort the wait
    // depth and schema checks.
    g_WaitDepth = 0;
    g_SchemaWindowOpen = false;
  }
  void TearDown() override { g_SchemaWindowOpen = false; }

  grid::GridModel& tables() { return f_.tablesGrid(); }

  // As the Create command and a double click open it.
  std::unique_ptr<frmTableIDMS> OpenForCreate(int previousRow) {
    f_.Activate(f_.tables());
    // The second row value is where the grid returns when a creation is cancelled; Row 0 is what
    // puts the editor into create mode.
    tables().SetRow2(previousRow);
    tables().SetRow(0);
    return std::make_unique<frmTableIDMS>(tables(), f_.repository());
  }
  std::unique_ptr<frmTableIDMS> OpenForUpdate(int row) {
    f_.Activate(f_.tables());
    tables().SetRow(row);
    // Starts a wait before the editor exists, as the opening command does. The load has to end it,
    // which the tests check through a depth of 0.
    glbl_BeginWait();
    return std::make_unique<frmTableIDMS>(tables(), f_.repository());
  }
  // Shown and active, so that clicks move the focus as they do for the user.
  void Show(frmTableIDMS& editor) {
    editor.show();
    // An ASSERT in a helper leaves just the helper, so a test goes on after a failure here. The
    // waits are needed because focus events depend on a window that is really active.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  }

  static QPoint CellCenter(frmTableIDMS& editor, int row, int col) {
    // The rectangle is in viewport coordinates, so the click has to be sent to the viewport and
    // not to the grid view itself.
    return editor.grdSets()->visualRect(editor.grdSets()->tableModel()->indexOf(row, col)).center();
  }
  static void ClickCell(frmTableIDMS& editor, int row, int col) {
    QTest::mouseClick(editor.grdSets()->viewport(), Qt::LeftButton, {}, CellCenter(editor, row, col));
    // Lets events queued by the click run before the test looks at the result or takes its next
    // step.
    QApplication::processEvents();
  }
  static void ClickTool(frmTableIDMS& editor, int tool) {
    // A real press and release, so the focus change and the grid's leave happen as well as the
    // click; calling picTool_Click would pass over them.
    QTest::mouseClick(editor.picTool(tool), Qt::LeftButton);
    QApplication::processEvents();
  }
  // Types into the current cell of the path grid and ends the edit with Return.
  static void TypeInCell(frmTableIDMS& editor, const QString& text) {
    // The first character goes to the grid and opens the cell's editor, which then has the focus
    // and receives the rest. For a single character the rest is empty and just Return follows.
    QTest::keyClicks(editor.grdSets(), text.left(1));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }

  // The visible path rows: header, set, record, alias, key, sequence, mark.
  static std::vector<std::string> VisiblePath(frmTableIDMS& editor) {
    std::vector<std::string> out;
    grid::GridModel& g = editor.pathGrid();
    for (int r = 1; r <= g.MaxRows(); ++r) {
      // Deleted steps stay in the grid as hidden rows, so row numbers in the grid and positions in
      // this result can differ.
      if (g.RowHidden(r)) continue;
      std::string row;
      // Joins seven columns: "2|EMP-COVERAGE|COVERAGE|COV|51|2|" is the second step with key 51
      // and sequence 2, and the empty end means it carries no change mark.
      for (int c = 0; c <= path_col::kChanged; ++c) row += (c ? "|" : "") + g.cell(r, c);
      out.push_back(row);
    }
    return out;
  }

  // DEPT's three stored steps and the "Sets" counter as the fixture has them.
  void RestoreStoredPath() {
    // Works on the inner database, so these statements bypass the recording and refusing wrapper
    // that the tests examine.
    db::Database& db = f_.Record().inner();
    db.Execute("DELETE FROM Sets", nullptr);
    for (const char* row : {"50, 1, 11, 'EMPLOYEE', 'DEPT-EMPLOYEE', NULL",
                            "51, 2, 11, 'COVERAGE', 'EMP-COVERAGE', 'COV'",
                            "52, 3, 11, 'CLAIMS', 'COVERAGE-CLAIMS', NULL"})
      db.Execute(std::string("INSERT INTO Sets VALUES (") + row + ")", nullptr);
    // With the counter back at 52, the next new step gets key 53 again, as the expected rows of
    // the repeated cases require.
    db.Execute("UPDATE KeyValues SET KeyValue = 52 WHERE TableName = 'Sets'", nullptr);
  }

  idmstest::IdmsFrame f_;
};

// Goes through the commands of the list window instead of building the editor itself, so it covers
// the captions, the tab order and the wait around a modal dialog.
TEST_F(TableIdmsTest, CreateAndADoubleClickOpenTheDialogThroughTheLists) {
  RowCommandHooks hooks;
  hooks.create = [] { mnuInsertRow_Click(); };
  hooks.rowDoubleClick = [](int window, int c, int r) { glbl_ListRowDblClick(window, c, r); };
  SetRowCommandHooks(hooks);
  struct Seen {
    std::string caption;
    // Starts as true so that a dialog that was not seen at all fails the check for a disabled OK
    // button.
    bool okEnabled = true;
    std::string name;
    std::string firstInTabOrder;
  };
  // The command blocks inside the modal dialog, so the look at it must be armed beforehand. The
  // zero timer fires in the dialog's own event loop.
  auto seeWhatOpens = [](Seen* seen) {
    QTimer::singleShot(0, [seen] {
      auto* editor = qobject_cast<frmTableIDMS*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      seen->caption = editor->windowTitle().toStdString();
      seen->okEnabled = editor->cmdOK()->isEnabled();
      seen->name = editor->txtName()->text().toStdString();
      // Takes the first visible control in tab order, since the chain also holds the record
      // control that is hidden.
      for (const std::string& name : editorstest::TabOrder(editor)) {
        QWidget* w = editor->findChild<QWidget*>(QString::fromStdString(name));
        if (w != nullptr && w->isVisibleTo(editor)) {
          seen->firstInTabOrder = name;
          break;
        }
      }
      // Closes the dialog, which lets the blocked command return to the test.
      editor->cmdCancel_Click();
    });
  };
  f_.Activate(f_.tables());
  Seen created;
  seeWhatOpens(&created);
  glbl_CreateCommand();
  EXPECT_EQ(created.caption, "Create IDMS Table");
  EXPECT_FALSE(created.okEnabled);
  EXPECT_EQ(created.firstInTabOrder, "txtName");

  Seen updated;
  seeWhatOpens(&updated);
  // Header sections count from 0 and grid rows from 1, so section 1 opens EMPLOYEE.
  emit f_.tables()->gridView()->verticalHeader()->sectionDoubleClicked(1);  // row 2
  QApplication::processEvents();
  EXPECT_EQ(updated.caption, "Update IDMS Table");
  EXPECT_FALSE(updated.okEnabled);
  EXPECT_EQ(updated.name, "EMPLOYEE");
  EXPECT_EQ(g_WaitDepth, 0);

  // With a loaded schema the record comes first (the full edition has one).
  idmstest::FakeSchema schema;
  idmstest::FillEmployeeSchema(schema);
  Seen withSchema;
  seeWhatOpens(&withSchema);
  glbl_CreateCommand();
  // In the restricted edition the fake schema is not consulted, and the table name stays first.
  EXPECT_EQ(withSchema.firstInTabOrder, edition::kFull ? "cboRecord" : "txtName");
  // The hooks belong to the whole program, so they are emptied before the next test.
  SetRowCommandHooks({});
}

// Covers the load without a schema: the fields, the path, the choice of controls and the state of
// OK.
TEST_F(TableIdmsTest, UpdateLoadsTheRowAndItsPath) {
  auto editor = OpenForUpdate(1);  // DEPT
  EXPECT_EQ(editor->txtName()->text(), "DEPT");
  EXPECT_EQ(editor->cboOwner()->currentIndex(), -1) << "owner 9 is not in the cache";
  EXPECT_EQ(editor->txtSchema()->text(), "EMPSCHM");
  EXPECT_EQ(editor->txtSubschema()->text(), "EMPSS01");
  EXPECT_EQ(editor->txtVersion()->text(), "1.5");
  EXPECT_EQ(editor->txtRecord()->text(), "DEPARTMENT");
  EXPECT_TRUE(editor->chkRefOnly()->isChecked());
  // Without a schema the steps appear as stored, with the sequence as their header number and no
  // change marks.
  EXPECT_EQ(VisiblePath(*editor), (std::vector<std::string>{"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|",
                                                            "2|EMP-COVERAGE|COVERAGE|COV|51|2|",
                                                            "3|COVERAGE-CLAIMS|CLAIMS||52|3|"}));
  // Loading makes the first step current, so the tools work at once.
  EXPECT_EQ(editor->pathGrid().ActiveRow(), 1);
  EXPECT_FALSE(editor->cmdOK()->isEnabled());
  EXPECT_EQ(g_WaitDepth, 0);
  // Free text entry: no combo cells, all four tools.
  EXPECT_EQ(editor->pathGrid().cellType(1, path_col::kSetName), grid::CellType::Edit);
  for (int tool = 0; tool < 4; ++tool) EXPECT_FALSE(editor->picTool(tool)->isHidden()) << tool;
  EXPECT_TRUE(editor->cboRecord()->isHidden());
  EXPECT_EQ(editor->pathGrid().cell(0, path_col::kRecName), "Target Record");
  // The key travels in a hidden column, so a moved step can still be matched to its stored row.
  EXPECT_TRUE(editor->pathGrid().ColHidden(path_col::kKey));
}

// Spoils one value at a time in an otherwise complete form, so the message shows which check
// fired. Afterwards it looks at the focus and confirms that no table was stored.
TEST_F(TableIdmsTest, ChecksComeInTheirOrderWithTheirMessages) {
  struct Case {
    const char* what;
    int row;  // 0: create
    std::function<void(frmTableIDMS&)> edit;
    const char* message;
    const char* focus;
    int activePathRow = 0, activePathCol = 0;  // the offending path cell
  };
  // Fills the required fields with valid values that clash with neither stored table.
  auto fillAll = [](frmTableIDMS& e) {
    e.txtName()->setText("NEWTAB");
    e.txtSchema()->setText("EMPSCHM");
    e.txtSubschema()->setText("EMPSS01");
    e.txtVersion()->setText("2");
    e.txtRecord()->setText("OFFICE");
  };
  auto then = [&](std::function<void(frmTableIDMS&)> more) {
    // Captures by value, because the returned function runs in the loop further down, after then()
    // has returned.
    return [fillAll, more](frmTableIDMS& e) {
      fillAll(e);
      more(e);
    };
  };
  // The first case leaves the whole form empty and so proves that the name is checked before the
  // other fields. Later cases cover comparison regardless of letter case, the order within the
  // path and a skipped deleted step.
  const Case cases[] = {
      {"nothing", 0, [](frmTableIDMS&) {}, "(V0004) Table Name is Null", "txtName"},
      {"no schema", 0, then([](frmTableIDMS& e) { e.txtSchema()->clear(); }), "(V0007) Schema Name is Null",
       "txtSchema"},
      {"no subschema", 0, then([](frmTableIDMS& e) { e.txtSubschema()->clear(); }),
       "(V0008) Subschema Name is Null", "txtSubschema"},
      {"no version", 0, then([](frmTableIDMS& e) { e.txtVersion()->clear(); }), "(V0009) Version Number is Null",
       "txtVersion"},
      {"a lone point", 0, then([](frmTableIDMS& e) { e.txtVersion()->setText("."); }),
       "(V0049) Version Number is not a valid number", "txtVersion"},
      {"two points", 0, then([](frmTableIDMS& e) { e.txtVersion()->setText("1.2.3"); }),
       "(V0049) Version Number is not a valid number", "txtVersion"},
      {"no record", 0, then([](frmTableIDMS& e) { e.txtRecord()->clear(); }), "(V0015) Record Name is Null",
       "txtRecord"},
      {"a taken name in other letter case", 0, then([](frmTableIDMS& e) { e.txtName()->setText("employee"); }),
       "(V0005) Table Name must be Unique", "txtName"},
      {"a rename to a taken name", 1, [](frmTableIDMS& e) { e.txtName()->setText("EMPLOYEE"); },
       "(V0005) Table Name must be Unique", "txtName"},
      {"a rename in letter case only", 2, [](frmTableIDMS& e) { e.txtName()->setText("Employee"); },
       "(V0005) Table Name must be Unique", "txtName"},
      {"a step without set", 1, [](frmTableIDMS& e) { e.pathGrid().setCell(2, path_col::kSetName, ""); },
       "(V0028) Set Name is Null", "grdSets", 2, path_col::kSetName},
      {"a step without record, after one without set further down", 1,
       [](frmTableIDMS& e) {
         // Row 2 lacks its record and row 3 its set. The message names the record, so the path is
         // searched row by row and not column by column.
         e.pathGrid().setCell(2, path_col::kRecName, "");
         e.pathGrid().setCell(3, path_col::kSetName, "");
       },
       "(V0029) Set Record Name Name is Null", "grdSets", 2, path_col::kRecName},
      {"a deleted step is not checked", 1,
       [](frmTableIDMS& e) {
         // The hidden first row lacks its set too, but the check passes over it and reports row 3.
         e.pathGrid().setCell(1, path_col::kSetName, "");
         e.pathGrid().SetRowHidden(1, true);
         e.pathGrid().setCell(3, path_col::kSetName, "");
       },
       "(V0028) Set Name is Null", "grdSets", 3, path_col::kSetName},
  };
  for (const Case& c : cases) {
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    // The answer has to be scripted before OK, since the message box is shown inside cmdOK_Click.
    dialogs.AnswerBox(dlg::Answer::OK);
    auto editor = c.row ? OpenForUpdate(c.row) : OpenForCreate(1);
    // The focus checks below need a shown and active window.
    Show(*editor);
    c.edit(*editor);
    editor->cmdOK_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u) << c.what;
    const dlg::ShownBox& box = dialogs.boxes()[0];
    EXPECT_EQ(box.text, c.message) << c.what;
    EXPECT_EQ(box.title, "Validation Error");
    EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
    // The wait started by OK must be over before the message appears, or the user would face the
    // box with a busy cursor.
    EXPECT_FALSE(box.busyCursorShown) << c.what;
    EXPECT_EQ(dialogs.beeps(), 1);
    ASSERT_NE(editor->focusWidget(), nullptr) << c.what;
    EXPECT_EQ(editor->focusWidget()->objectName().toStdString(), c.focus) << c.what;
    if (c.activePathRow) {
      EXPECT_EQ(editor->pathGrid().ActiveRow(), c.activePathRow) << c.what;
      EXPECT_EQ(editor->pathGrid().ActiveCol(), c.activePathCol) << c.what;
    }
    // A failed check leaves the dialog open with its input, ready for correction.
    EXPECT_TRUE(editor->isVisible()) << c.what;
    editor->cmdCancel_Click();
  }
  EXPECT_EQ(f_.Rows("SELECT COUNT(*) FROM Tables"), std::vector<std::string>{"2"});
}

// The row's own unchanged name does not count as taken, whereas a change of its letter case alone
// is refused in the test above.
TEST_F(TableIdmsTest, AnUpdateKeepingItsNameAndAVersionWithAPointAreStored) {
  auto editor = OpenForUpdate(2);  // EMPLOYEE
  editor->txtVersion()->setText("1.5");
  editor->cmdOK_Click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(f_.Rows("SELECT VersionNo FROM Tables WHERE TableNo = 10"), std::vector<std::string>{"1.5"});
}

// Enters a new table by real typing, so the key filters take part, then follows it into both
// database tables, the key counter and the sorted grid.
TEST_F(TableIdmsTest, CreateStoresTheTableAndItsStepsWithTheNewTableNo) {
  writers::testing::RecordingDatabase& db = f_.Record();
  auto editor = OpenForCreate(2);
  Show(*editor);
  QTest::keyClicks(editor->txtName(), "ANEW");
  editor->cboOwner()->setCurrentIndex(0);  // ADAMS
  // setCurrentIndex does not send activated, which is the signal the editor listens to, so it is
  // sent by hand.
  emit editor->cboOwner()->activated(0);
  // Typed in lower case on purpose: the expected row holds upper case, which shows the filter at
  // work.
  QTest::keyClicks(editor->txtSchema(), "empschm");
  QTest::keyClicks(editor->txtSubschema(), "empss01");
  QTest::keyClicks(editor->txtVersion(), "1.5");
  QTest::keyClicks(editor->txtRecord(), "office");
  QTest::keyClicks(editor->txtAlias(), "off");
  editor->txtRemarks()->setPlainText("two\nlines");
  editor->chkRefOnly()->setFocus();
  // A key press sends clicked, which enables OK; setChecked would not.
  QTest::keyClick(editor->chkRefOnly(), Qt::Key_Space);
  EXPECT_TRUE(editor->cmdOK()->isEnabled());
  ClickTool(*editor, frmTableIDMS::kAddStep);
  TypeInCell(*editor, "office-employee");
  ClickCell(*editor, 1, path_col::kRecName);
  TypeInCell(*editor, "employee");
  // The first step is complete by now, so the new pending one goes below it as row 2.
  ClickTool(*editor, frmTableIDMS::kAddStep);
  TypeInCell(*editor, "emp-coverage");
  ClickCell(*editor, 2, path_col::kRecName);
  TypeInCell(*editor, "coverage");
  ClickCell(*editor, 2, path_col::kAlias);
  TypeInCell(*editor, "cov");
  db.clearStatements();
  editor->cmdOK_Click();
  ASSERT_EQ(editor->result(), QDialog::Accepted) << (f_.dialogs().boxes().empty() ? "" : f_.dialogs().boxes()[0].text);

  // The new table gets number 12, after 10 and 11. The line break in the remarks is stored as
  // \r\n, and the eight columns the dialog does not show are null.
  EXPECT_EQ(f_.Rows(std::string(kTablesColumns) + "WHERE TableNo = 12"),
            std::vector<std::string>{"ANEW|2|EMPSCHM|EMPSS01|1.5|OFFICE|OFF|two\r\nlines|Y|1|<null>|<null>|<null>|"
                                     "<null>|<null>|<null>|<null>|<null>"});
  // Both steps carry the new table's number and take the keys after 52, while a step without an
  // alias stores null.
  EXPECT_EQ(f_.Rows(std::string("SELECT Key, Sequence, TableNo_30, RecName, SetName, Alias FROM Sets ") +
                    "WHERE TableNo_30 = 12 ORDER BY Key"),
            (std::vector<std::string>{"53|1|12|EMPLOYEE|OFFICE-EMPLOYEE|<null>", "54|2|12|COVERAGE|EMP-COVERAGE|COV"}));
  EXPECT_EQ(f_.Rows("SELECT KeyValue FROM KeyValues WHERE TableName = 'Sets'"), std::vector<std::string>{"54"});
  // The new row stands at its sorted place, current, with its key.
  EXPECT_EQ(tables().Row(), 1);
  EXPECT_EQ(tables().cell(1, col::kTableName), "ANEW");
  EXPECT_EQ(tables().cell(1, col::kTableNo), "12");
  EXPECT_EQ(tables().cell(1, col::kOwnerName), "ADAMS");
  // No transaction may stay open after a successful save.
  EXPECT_EQ(db.inner().TransactionDepth(), 0);
  EXPECT_EQ(g_WaitDepth, 0);
}

// Changes a single field of DEPT and a few of EMPLOYEE, then compares whole rows to show that the
// rest survived.
TEST_F(TableIdmsTest, UpdateChangesItsColumnsOnlyAndAnUnchangedStepGetsNoStatement) {
  writers::testing::RecordingDatabase& db = f_.Record();
  auto editor = OpenForUpdate(1);  // DEPT, owner 9 unknown
  editor->txtRemarks()->setPlainText("new remarks");
  db.clearStatements();
  editor->cmdOK_Click();
  ASSERT_EQ(editor->result(), QDialog::Accepted);
  // Steps without a change mark must not cause a write, so no recorded statement may mention Sets.
  for (const std::string& sql : db.statements()) EXPECT_EQ(sql.find("Sets"), std::string::npos) << sql;
  // Owner 9 is not in the combo box, yet it has to stay in the row when the user did not choose
  // another.
  EXPECT_EQ(f_.Rows(std::string(kTablesColumns) + "WHERE TableNo = 11"),
            std::vector<std::string>{"DEPT|9|EMPSCHM|EMPSS01|1.5|DEPARTMENT|<null>|new remarks|Y|1|<null>|<null>|"
                                     "<null>|<null>|<null>|<null>|<null>|<null>"});

  // A table whose every column is filled keeps what the dialog does not show.
  auto employee = OpenForUpdate(2);
  employee->txtAlias()->setText("STAFF");
  employee->chkRefOnly()->setChecked(true);
  employee->cmdOK_Click();
  // The last eight values come from the fixture and have no control in the dialog; an update that
  // wrote empty text for them would show up here.
  EXPECT_EQ(f_.Rows(std::string(kTablesColumns) + "WHERE TableNo = 10"),
            std::vector<std::string>{"EMPLOYEE|1|EMPSCHM|EMPSS01|100|EMPLOYEE|STAFF|Staff|Y|1|NT|LEAF|DD.NAME|RT|FILE|"
                                     "DBD|RECEXIT|250"});
  EXPECT_EQ(f_.Rows(kSetsRows).size(), 3u);
}

// The path tools and the grid as the user works them (no schema).
TEST_F(TableIdmsTest, PathEditing) {
  using Rows = std::vector<std::string>;
  const Rows stored = {"50|1|11|EMPLOYEE|DEPT-EMPLOYEE|<null>", "51|2|11|COVERAGE|EMP-COVERAGE|COV",
                       "52|3|11|CLAIMS|COVERAGE-CLAIMS|<null>"};
  // Each case starts from the same three stored steps and is checked twice: in the grid right
  // after the actions, and in the database after OK.
  struct Case {
    const char* what;
    std::function<void(frmTableIDMS&)> act;
    Rows visible;   // the visible path rows afterwards
    bool okEnabled;
    Rows afterOK;   // the Sets rows once OK stored them
  };
  const Case cases[] = {
      {"add and leave for another row",
       [](frmTableIDMS& e) {
         ClickTool(e, frmTableIDMS::kAddStep);
         ClickCell(e, 1, path_col::kSetName);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|EMP-COVERAGE|COVERAGE|COV|51|2|", "3|COVERAGE-CLAIMS|CLAIMS||52|3|"},
       false, stored},
      {"add and leave for another control",
       [](frmTableIDMS& e) {
         // The focus leaves the grid for a plain text box, so the pending step goes and no tool
         // click has to be skipped.
         ClickTool(e, frmTableIDMS::kAddStep);
         QTest::mouseClick(e.txtAlias(), Qt::LeftButton);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|EMP-COVERAGE|COVERAGE|COV|51|2|", "3|COVERAGE-CLAIMS|CLAIMS||52|3|"},
       false, stored},
      {"add and type: numbered, upper case, inserted",
       [](frmTableIDMS& e) {
         // The first typed character turns the pending step into a real one: its header changes
         // from * to 4 and it gets the mark Y. Its key stays empty and its sequence 0 until OK
         // stores them as 53 and 4.
         ClickTool(e, frmTableIDMS::kAddStep);
         TypeInCell(e, "claims-x");
         ClickCell(e, 4, path_col::kRecName);
         TypeInCell(e, "x-rec");
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|EMP-COVERAGE|COVERAGE|COV|51|2|", "3|COVERAGE-CLAIMS|CLAIMS||52|3|",
        "4|CLAIMS-X|X-REC|||0|Y"},
       true,
       {"50|1|11|EMPLOYEE|DEPT-EMPLOYEE|<null>", "51|2|11|COVERAGE|EMP-COVERAGE|COV",
        "52|3|11|CLAIMS|COVERAGE-CLAIMS|<null>", "53|4|11|X-REC|CLAIMS-X|<null>"}},
      {"add twice: one pending step",
       [](frmTableIDMS& e) {
         // The second press takes the focus from the grid and thereby removes the first pending
         // step; the click then adds a new one. OK drops that too, so the stored rows stay as they
         // were.
         ClickTool(e, frmTableIDMS::kAddStep);
         ClickTool(e, frmTableIDMS::kAddStep);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|EMP-COVERAGE|COVERAGE|COV|51|2|", "3|COVERAGE-CLAIMS|CLAIMS||52|3|",
        "*|||||0|"},
       false, stored},
      {"delete with a pending step: the pending step goes, nothing else",
       [](frmTableIDMS& e) {
         // Row 2 is current before the step is added, so a delete tool that went on after dropping
         // the pending step would visibly take a stored one.
         ClickCell(e, 2, path_col::kSetName);
         ClickTool(e, frmTableIDMS::kAddStep);
         ClickTool(e, frmTableIDMS::kDeleteStep);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|EMP-COVERAGE|COVERAGE|COV|51|2|", "3|COVERAGE-CLAIMS|CLAIMS||52|3|"},
       false, stored},
      {"move up with a pending step",
       [](frmTableIDMS& e) {
         // The move tools follow the same rule: the click that gives up the pending step moves
         // nothing.
         ClickTool(e, frmTableIDMS::kAddStep);
         ClickTool(e, frmTableIDMS::kMoveUp);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|EMP-COVERAGE|COVERAGE|COV|51|2|", "3|COVERAGE-CLAIMS|CLAIMS||52|3|"},
       false, stored},
      {"move down with a pending step",
       [](frmTableIDMS& e) {
         ClickCell(e, 1, path_col::kSetName);
         ClickTool(e, frmTableIDMS::kAddStep);
         ClickTool(e, frmTableIDMS::kMoveDown);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|EMP-COVERAGE|COVERAGE|COV|51|2|", "3|COVERAGE-CLAIMS|CLAIMS||52|3|"},
       false, stored},
      {"delete the second of three",
       [](frmTableIDMS& e) {
         // The deleted step stays as hidden row 2, so the next step is row 3 in the grid although
         // its header now reads 2. Its sequence still shows 3 until OK writes 2.
         ClickCell(e, 2, path_col::kAlias);
         ClickTool(e, frmTableIDMS::kDeleteStep);
         EXPECT_EQ(e.pathGrid().ActiveRow(), 3);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|COVERAGE-CLAIMS|CLAIMS||52|3|"}, true,
       {"50|1|11|EMPLOYEE|DEPT-EMPLOYEE|<null>", "52|2|11|CLAIMS|COVERAGE-CLAIMS|<null>"}},
      {"delete every step, the last visible one last",
       [](frmTableIDMS& e) {
         // Starting at the end, each deletion makes a remaining step current, until none is left
         // and the active row is 0.
         ClickCell(e, 3, path_col::kSetName);
         for (int i = 0; i < 3; ++i) ClickTool(e, frmTableIDMS::kDeleteStep);
         EXPECT_EQ(e.pathGrid().ActiveRow(), 0);
         ClickTool(e, frmTableIDMS::kDeleteStep);  // nothing is current: nothing
       },
       {}, true, {}},
      {"move up",
       [](frmTableIDMS& e) {
         // The two rows trade places with their keys, while the sequence column keeps the old
         // values. OK then stores sequence 3 for key 51 and 2 for key 52.
         ClickCell(e, 3, path_col::kSetName);
         ClickTool(e, frmTableIDMS::kMoveUp);
         EXPECT_EQ(e.pathGrid().ActiveRow(), 2);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|COVERAGE-CLAIMS|CLAIMS||52|3|", "3|EMP-COVERAGE|COVERAGE|COV|51|2|"},
       true,
       {"50|1|11|EMPLOYEE|DEPT-EMPLOYEE|<null>", "51|3|11|COVERAGE|EMP-COVERAGE|COV",
        "52|2|11|CLAIMS|COVERAGE-CLAIMS|<null>"}},
      {"move down over a deleted step",
       [](frmTableIDMS& e) {
         // With row 2 hidden, moving row 1 down must pass over it and end in row 3. Swapping with
         // the hidden row would change nothing the user can see.
         ClickCell(e, 2, path_col::kSetName);
         ClickTool(e, frmTableIDMS::kDeleteStep);
         ClickCell(e, 1, path_col::kSetName);
         ClickTool(e, frmTableIDMS::kMoveDown);
         EXPECT_EQ(e.pathGrid().ActiveRow(), 3);
       },
       {"1|COVERAGE-CLAIMS|CLAIMS||52|3|", "2|DEPT-EMPLOYEE|EMPLOYEE||50|1|"}, true,
       {"50|2|11|EMPLOYEE|DEPT-EMPLOYEE|<null>", "52|1|11|CLAIMS|COVERAGE-CLAIMS|<null>"}},
      {"move up on row 1",
       [](frmTableIDMS& e) {
         // The first step has nowhere to go, so the path stays and OK is not enabled.
         ClickCell(e, 1, path_col::kAlias);
         ClickTool(e, frmTableIDMS::kMoveUp);
       },
       {"1|DEPT-EMPLOYEE|EMPLOYEE||50|1|", "2|EMP-COVERAGE|COVERAGE|COV|51|2|", "3|COVERAGE-CLAIMS|CLAIMS||52|3|"},
       false, stored},
  };
  for (const Case& c : cases) {
    auto editor = OpenForUpdate(1);
    Show(*editor);
    c.act(*editor);
    EXPECT_EQ(VisiblePath(*editor), c.visible) << c.what;
    EXPECT_EQ(editor->cmdOK()->isEnabled(), c.okEnabled) << c.what;
    // Called directly, so it runs even where the button is disabled; in those cases it shows that
    // OK leaves the steps unchanged.
    editor->cmdOK_Click();
    ASSERT_EQ(editor->result(), QDialog::Accepted) << c.what;
    EXPECT_EQ(f_.Rows(kSetsRows), c.afterOK) << c.what;
    // The cases share one repository, so the steps and the counter are put back before the next
    // editor opens.
    RestoreStoredPath();
  }
}

// Leaves a changed dialog in three ways and checks that no statement ran, the grid kept its rows
// and the schema flag came back.
TEST_F(TableIdmsTest, CancelEscAndTheCloseButtonWriteNothing) {
  idmstest::FakeSchema schema;  // its schema name is not DEPT's: W0004 in the full edition
  schema.schema = "OTHER";
  writers::testing::RecordingDatabase& db = f_.Record();
  struct Case {
    const char* what;
    int row;
    std::function<void(frmTableIDMS&)> leave;
  };
  const Case cases[] = {
      {"Cancel after Create", 0, [](frmTableIDMS& e) { QTest::mouseClick(e.cmdCancel(), Qt::LeftButton); }},
      {"Esc after Create", 0, [](frmTableIDMS& e) { QTest::keyClick(&e, Qt::Key_Escape); }},
      {"the close button after Create", 0, [](frmTableIDMS& e) { e.close(); }},
      {"Cancel after an update", 1, [](frmTableIDMS& e) { QTest::mouseClick(e.cmdCancel(), Qt::LeftButton); }},
      {"Esc after an update", 1, [](frmTableIDMS& e) { QTest::keyClick(&e, Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    // The mismatch box appears just for an update in the full edition; a creation has no stored
    // schema name to compare.
    if (c.row && edition::kFull) dialogs.AnswerBox(dlg::Answer::OK);
    db.clearStatements();
    auto editor = c.row ? OpenForUpdate(c.row) : OpenForCreate(2);
    Show(*editor);
    // The flag is cleared only while a mismatched schema is set aside. In the other cases it stays
    // set by the fake schema.
    EXPECT_EQ(g_SchemaWindowOpen, !(c.row && edition::kFull)) << c.what;
    editor->txtName()->setText("CHANGED");
    ClickTool(*editor, frmTableIDMS::kAddStep);
    // Typing makes the step a real change, so there is something that leaving has to discard.
    TypeInCell(*editor, "S");
    c.leave(*editor);
    EXPECT_FALSE(editor->isVisible()) << c.what;
    EXPECT_EQ(editor->result(), QDialog::Rejected) << c.what;
    EXPECT_TRUE(db.statements().empty()) << c.what;
    // A cancelled creation returns to the row that was current before, 2 here; a cancelled update
    // stays on its own row.
    EXPECT_EQ(tables().Row(), c.row ? c.row : 2) << c.what;
    EXPECT_EQ(tables().MaxRows(), 2) << c.what;
    // Checked while the editor object still exists, so the flag must come back when the dialog
    // closes and not when it is destroyed.
    EXPECT_TRUE(g_SchemaWindowOpen) << c.what;
  }
}

// Lets one kind of statement fail at a time and checks that the database, the Tables grid and the
// path are as before OK. Then it presses the same OK again and expects it to succeed.
TEST_F(TableIdmsTest, ARefusedSaveIsRolledBackWholeAndCanBeRepeated) {
  writers::testing::RecordingDatabase& db = f_.Record();
  const std::vector<std::string> tablesBefore = f_.Rows(std::string(kTablesColumns) + "ORDER BY TableNo");
  const std::vector<std::string> setsBefore = f_.Rows(kSetsRows);
  // One refusal for the new step, one for the deleted step and one for the table row. The last
  // comes after the steps were written, so it shows that their writes are undone as well.
  for (const char* refused : {"INSERT INTO Sets", "DELETE FROM Sets", "UPDATE Tables"}) {
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    auto editor = OpenForUpdate(1);  // DEPT
    Show(*editor);
    // Renamed (it moves below EMPLOYEE), a step deleted, one added.
    editor->txtName()->setText("ZDEPT");
    ClickCell(*editor, 2, path_col::kSetName);
    ClickTool(*editor, frmTableIDMS::kDeleteStep);
    ClickTool(*editor, frmTableIDMS::kAddStep);
    TypeInCell(*editor, "NEW-SET");
    // The new step is grid row 4, because the deleted row 2 is still there, hidden.
    ClickCell(*editor, 4, path_col::kRecName);
    TypeInCell(*editor, "NEW-REC");
    const std::vector<std::string> pathBefore = VisiblePath(*editor);
    // Compares more than the visible rows: a deleted step has to stay marked as deleted, or the
    // second OK would not delete it. The temporary PathSteps serves just to read the state of the
    // same grid.
    const editors::idms::PathState stateBefore = editors::idms::PathSteps(editor->pathGrid(), nullptr).Save();

    db.refuseContaining(refused);
    dialogs.AnswerBox(dlg::Answer::OK);
    editor->cmdOK_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1u) << refused;
    EXPECT_EQ(dialogs.boxes()[0].title, "Database Error");
    EXPECT_NE(dialogs.boxes()[0].text.find(refused), std::string::npos) << dialogs.boxes()[0].text;
    EXPECT_TRUE(editor->isVisible()) << refused;
    EXPECT_EQ(db.inner().TransactionDepth(), 0) << refused;
    EXPECT_EQ(f_.Rows(std::string(kTablesColumns) + "ORDER BY TableNo"), tablesBefore) << refused;
    EXPECT_EQ(f_.Rows(kSetsRows), setsBefore) << refused;
    // The key counter is part of the transaction too, so a failed attempt uses up no key.
    EXPECT_EQ(f_.Rows("SELECT KeyValue FROM KeyValues WHERE TableName = 'Sets'"), std::vector<std::string>{"52"});
    // The sorted list must show the old name at the old place, although the new one would have
    // moved it.
    EXPECT_EQ(tables().cell(1, col::kTableName), "DEPT") << refused;
    EXPECT_EQ(tables().cell(2, col::kTableName), "EMPLOYEE") << refused;
    EXPECT_EQ(tables().Row(), 1) << refused;
    EXPECT_EQ(VisiblePath(*editor), pathBefore) << refused;
    const editors::idms::PathState stateAfter = editors::idms::PathSteps(editor->pathGrid(), nullptr).Save();
    EXPECT_EQ(stateAfter.cells, stateBefore.cells) << refused;
    EXPECT_EQ(stateAfter.hidden, stateBefore.hidden) << refused;
    EXPECT_EQ(g_WaitDepth, 0);

    // The same OK once the refusal is lifted.
    db.refuseContaining("");
    editor->cmdOK_Click();
    ASSERT_EQ(editor->result(), QDialog::Accepted) << refused;
    // The new step has key 53, the first free one, and the remaining steps are numbered 1 to 3
    // without a gap.
    EXPECT_EQ(f_.Rows(kSetsRows), (std::vector<std::string>{"50|1|11|EMPLOYEE|DEPT-EMPLOYEE|<null>",
                                                             "52|2|11|CLAIMS|COVERAGE-CLAIMS|<null>",
                                                             "53|3|11|NEW-REC|NEW-SET|<null>"}));
    // ZDEPT sorts after EMPLOYEE, so the renamed row has moved from 1 to 2 and is still current.
    EXPECT_EQ(tables().cell(2, col::kTableName), "ZDEPT");
    EXPECT_EQ(tables().Row(), 2);
    // Back as before for the next refusal.
    RestoreStoredPath();
    db.inner().Execute("UPDATE Tables SET TableName = 'DEPT' WHERE TableNo = 11", nullptr);
    // Puts DEPT's row back in first place and then renames it there, so the grid again agrees with
    // the database for the next refusal.
    lists::glbl_SwapGridRows(tables(), 1, 2);
    tables().setCell(1, col::kTableName, "DEPT");
  }
}

// Follows a creation with a matching schema from the prefilled fields to the stored rows, then
// reopens a table whose record the schema does not offer.
TEST_F(TableIdmsTest, ALoadedSchemaOffersItsRecordsAndSteps) {
  idmstest::FakeSchema schema;
  idmstest::FillEmployeeSchema(schema);
  if (!edition::kFull) {
    // Never consulted here: free text entry with all four tools.
    auto editor = OpenForUpdate(1);
    EXPECT_EQ(editor->schema(), nullptr);
    EXPECT_TRUE(editor->cboRecord()->isHidden());
    EXPECT_FALSE(editor->picTool(frmTableIDMS::kMoveUp)->isHidden());
    EXPECT_TRUE(f_.dialogs().boxes().empty());
    return;
  }
  auto editor = OpenForCreate(1);
  Show(*editor);
  EXPECT_EQ(idmstest::Entries(editor->cboRecord()),
            (std::vector<std::string>{"DEPARTMENT", "EMPLOYEE", "COVERAGE", "EMP-REC", "OFFICE"}));
  // No record may be preselected, although the list is filled.
  EXPECT_EQ(editor->cboRecord()->currentIndex(), -1);
  EXPECT_TRUE(editor->txtRecord()->isHidden());
  EXPECT_TRUE(editor->picTool(frmTableIDMS::kMoveUp)->isHidden());
  EXPECT_TRUE(editor->picTool(frmTableIDMS::kMoveDown)->isHidden());
  EXPECT_FALSE(editor->picTool(frmTableIDMS::kDeleteStep)->isHidden());
  // A new table takes its schema fields from the loaded schema, so the user need not type them.
  EXPECT_EQ(editor->txtSchema()->text(), "EMPSCHM");
  EXPECT_EQ(editor->txtSubschema()->text(), "EMPSS01");
  EXPECT_EQ(editor->txtVersion()->text(), "100");

  // A record picked for an empty table names it.
  editor->cboRecord()->setCurrentIndex(3);
  // Sent by hand because setCurrentIndex alone does not count as a pick by the user.
  emit editor->cboRecord()->activated(3);
  // Entry 3 is EMP-REC, and its hyphen becomes an underscore in the table name.
  EXPECT_EQ(editor->txtName()->text(), "EMP_REC");
  EXPECT_EQ(QApplication::focusWidget(), editor->txtName());
  EXPECT_TRUE(editor->cmdOK()->isEnabled());
  editor->cboRecord()->setCurrentIndex(0);  // DEPARTMENT; the name stays
  emit editor->cboRecord()->activated(0);
  EXPECT_EQ(editor->txtName()->text(), "EMP_REC");

  // A step typed through the combo cells: the one record the set reaches is filled in.
  ClickTool(*editor, frmTableIDMS::kAddStep);
  EXPECT_EQ(editor->pathGrid().cellType(1, path_col::kSetName), grid::CellType::ComboBox);
  // From DEPARTMENT the fake schema leads to a single set, so the cell offers just that one.
  EXPECT_EQ(editor->pathGrid().TypeComboBoxList(1, path_col::kSetName), "DEPT-EMPLOYEE");
  TypeInCell(*editor, "dept-employee");
  // Only the set was typed; the record came from the schema. The key is empty and the sequence 0
  // because the step is not stored yet.
  EXPECT_EQ(VisiblePath(*editor), std::vector<std::string>{"1|DEPT-EMPLOYEE|EMPLOYEE|||0|Y"});
  editor->cmdOK_Click();
  ASSERT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(f_.Rows("SELECT TableName, PathName, VersionNo FROM Tables WHERE TableNo = 12"),
            std::vector<std::string>{"EMP_REC|DEPARTMENT|100"});
  EXPECT_EQ(f_.Rows("SELECT Sequence, RecName, SetName FROM Sets WHERE TableNo_30 = 12"),
            std::vector<std::string>{"1|EMPLOYEE|DEPT-EMPLOYEE"});

  // A stored record the schema does not offer stays as the record's text.
  schema.records.SetRowHidden(1, true);
  auto dept = OpenForUpdate(1);
  EXPECT_EQ(dept->cboRecord()->currentIndex(), -1);
  EXPECT_EQ(dept->cboRecord()->currentText(), "DEPARTMENT");
  EXPECT_EQ(dept->pathGrid().cellType(3, path_col::kRecName), grid::CellType::ComboBox);
  EXPECT_TRUE(f_.dialogs().boxes().empty());
}

// A schema with another name is reported once, not used while the dialog is open, and available
// again afterwards.
TEST_F(TableIdmsTest, AMismatchedSchemaWarnsOnceAndIsNotUsed) {
  if (!edition::kFull) GTEST_SKIP() << "no schema is loaded in the restricted edition";
  idmstest::FakeSchema schema;
  idmstest::FillEmployeeSchema(schema);
  for (const char* loaded : {"OTHER", "empschm"}) {  // compared exactly
    schema.schema = loaded;
    dlg::ScriptedDialogs dialogs;
    dlg::ScopedDialogService scope(dialogs);
    dialogs.AnswerBox(dlg::Answer::OK);
    auto editor = OpenForUpdate(1);
    ASSERT_EQ(dialogs.boxes().size(), 1u) << loaded;
    EXPECT_EQ(dialogs.boxes()[0].text,
              "(W0004) Table Schema name does not match the loaded schema.\n\nLoaded Schema information WILL NOT be "
              "used!");
    EXPECT_EQ(dialogs.boxes()[0].title, "Schema Mismatch");
    EXPECT_EQ(dialogs.boxes()[0].icon, dlg::Icon::None);
    EXPECT_EQ(dialogs.boxes()[0].buttons, dlg::Buttons::OK);
    // Cleared as long as this dialog is open, because it works without the schema; Cancel below
    // brings it back.
    EXPECT_FALSE(g_SchemaWindowOpen);
    EXPECT_EQ(editor->schema(), nullptr);
    EXPECT_TRUE(editor->cboRecord()->isHidden());
    // The record appears in the plain text box, as it does with no schema loaded at all.
    EXPECT_EQ(editor->txtRecord()->text(), "DEPARTMENT");
    EXPECT_FALSE(editor->picTool(frmTableIDMS::kMoveUp)->isHidden());
    EXPECT_EQ(editor->pathGrid().cellType(1, path_col::kSetName), grid::CellType::Edit);
    editor->cmdCancel_Click();
    EXPECT_TRUE(g_SchemaWindowOpen);
    // Closing the dialog must not bring up the warning a second time.
    EXPECT_EQ(dialogs.boxes().size(), 1u);
  }
  // The next dialog of a matching table sees the schema.
  schema.schema = "EMPSCHM";
  // The mismatch leaves no trace: once the names agree, the next dialog uses the schema without a
  // message.
  auto editor = OpenForUpdate(1);
  EXPECT_NE(editor->schema(), nullptr);
  EXPECT_FALSE(editor->cboRecord()->isHidden());
  EXPECT_EQ(editor->cboRecord()->currentText(), "DEPARTMENT");
  EXPECT_TRUE(f_.dialogs().boxes().empty());
}

}  // namespace
