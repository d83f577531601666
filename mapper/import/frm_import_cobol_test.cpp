// frmImportCobol on the frame with scripted dialogs: its state at load by
// catalog type, the empty and unreadable file, the checks of the Import
// button, the typed offset, the full view, and Import External File through
// the dialog to the columns, and back to the dialog after a failure.
#include "mapper/import/frm_import_cobol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapper/editors/editor_text_box.h"
#include "mapper/import/copybook_entry.h"
#include "mapper/import/copybook_import_test_support.h"
#include "mapper/import/dbd_window.h"
#include "mapper/import/import_command.h"
#include "mapper/shell/import_command_hooks.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/main_frame.h"
#include "platform/grid/grid_view.h"

namespace {

using dlg::Answer;

// The parent chain of GRAND runs GRAND, CHILD, ROOT, so its path from the top is ROOT, CHILD,
// GRAND. OTHER is in the DBD but off that path and must not turn up in the segment list. SELF
// names itself as its parent, which gives a walk up the chain no natural end.
constexpr char kDbd[] =
    "         DBD   NAME=HIER,ACCESS=HIDAM\n"
    "         SEGM  NAME=ROOT,BYTES=10\n"
    "         SEGM  NAME=OTHER,PARENT=ROOT,BYTES=10\n"
    "         SEGM  NAME=CHILD,PARENT=ROOT,BYTES=10\n"
    "         SEGM  NAME=SELF,PARENT=SELF,BYTES=10\n"
    "         SEGM  NAME=GRAND,PARENT=CHILD,BYTES=10\n";

// A-FIELD takes bytes 0 to 3 and B-GROUP starts at 4 with B1, three digits long. With group items
// kept the record gives three columns, without them two: A_FIELD at offset 0, length 4, and B1 at
// offset 4, length 3.
constexpr char kCopybook[] =
    "      * the record\n"
    "       01  REC.\n"
    "           05  A-FIELD  PIC X(4).\n"
    "           05  B-GROUP.\n"
    "               10  B1  PIC 9(3).\n";

std::vector<std::string> Items(const QComboBox* box) {
  std::vector<std::string> out;
  for (int i = 0; i < box->count(); ++i) out.push_back(box->itemText(i).toStdString());
  return out;
}

// Most tests build the dialog without showing it, so cmdImport_Click runs its checks and fills
// chosen() with no modal loop. The others go through the load function or the menu command, which
// block while the dialog is open. Their actions must therefore be handed to WhenModalShows
// beforehand.
class ImportDialog : public importtest::CopybookImportTest {
 protected:
  // ASSERT_EQ leaves only this helper: a failed load is recorded as a failure, but the calling
  // test goes on.
  void LoadDbd() { ASSERT_EQ(lcl_LoadDbdFile(files_.Write("hier.dbd", kDbd)), 0); }

  // The Import command on a copybook chosen in the file dialog.
  void RunImportCommand(const std::string& path) {
    // The choice is queued before the trigger, because the command takes it from the script as
    // soon as it asks for a file.
    dialogs_.ChooseFile(path);
    frame_.menuItem("mnuImport")->trigger();
    QApplication::processEvents();
  }
};

TEST_F(ImportDialog, StateAtLoadByCatalogType) {
  struct Case {
    long table;
    bool dbd;
    bool otherShown;
    const char* label;
    const char* text;                   // txtReqFld1, when it shows
    std::vector<std::string> segments;  // cboSegName's list, when it shows
  };
  // The order matters. The first case with a DBD loads it and it stays loaded for the rest, so the
  // cases without one have to come first. Table 10 appears on both sides: a text box with GRAND
  // before the load, the list of its path after it.
  const Case cases[] = {
      {30, false, false, "", "", {}},
      {12, false, false, "", "", {}},
      {10, false, true, "Seg Name:", "GRAND", {}},
      {10, true, true, "Seg Name:", "", {"ROOT", "CHILD", "GRAND"}},
      // A leaf segment the DBD does not hold is listed alone.
      {40, true, true, "Seg Name:", "", {"PAUTDTL1"}},
      {60, true, true, "Seg Name:", "PERSON", {}},
      {50, true, true, "Rec Name:", "EMP-REC", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << (c.dbd ? " with a DBD" : ""));
    // Loaded once only; the later cases with a DBD find it in place.
    if (c.dbd && glbl_LoadedDbd() == nullptr) LoadDbd();
    TablesWindow* tables = Target(c.table);
    ASSERT_NE(tables, nullptr);
    const int row = tables->Grid()->Row();
    frmImportCobol dialog;
    EXPECT_EQ(Items(dialog.cboTables()).size(), static_cast<size_t>(tables->Grid()->MaxRows()));
    // Grid rows count from 1 and list entries from 0, so the table on row 3 is entry 2.
    EXPECT_EQ(dialog.cboTables()->currentIndex(), row - 1);
    EXPECT_TRUE(dialog.chkGroup()->isChecked());
    EXPECT_FALSE(dialog.chkSelected()->isChecked());
    EXPECT_TRUE(dialog.optCreateGroup()->isChecked());
    EXPECT_FALSE(dialog.chkAppend()->isChecked());
    EXPECT_FALSE(dialog.chkCalculate()->isChecked());
    EXPECT_FALSE(dialog.chkCalculate()->isEnabled());
    // The dialog is never shown here, so isVisible() would be false for its widgets in either
    // case. isHidden() tells whether the dialog itself hid the panel.
    EXPECT_EQ(!dialog.pnlOther()->isHidden(), c.otherShown);
    if (!c.otherShown) continue;
    EXPECT_EQ(dialog.lblReqFld1()->text().toStdString(), c.label);
    // Exactly one of the two entry fields shows: the list when segments are expected, otherwise
    // the text box.
    const bool list = !c.segments.empty();
    EXPECT_EQ(dialog.cboSegName()->isHidden(), !list);
    EXPECT_EQ(dialog.txtReqFld1()->isHidden(), list);
    if (list) {
      EXPECT_EQ(Items(dialog.cboSegName()), c.segments);
      // The path ends in the table's own segment, and that last entry is the one preselected:
      // GRAND out of ROOT, CHILD, GRAND.
      EXPECT_EQ(dialog.cboSegName()->currentText().toStdString(), c.segments.back());
      // The label's shortcut key moves the focus to its buddy, so the buddy has to be whichever
      // field is showing.
      EXPECT_EQ(dialog.lblReqFld1()->buddy(), dialog.cboSegName());
    } else {
      EXPECT_EQ(dialog.txtReqFld1()->text().toStdString(), c.text);
      EXPECT_EQ(dialog.lblReqFld1()->buddy(), dialog.txtReqFld1());
    }
  }
}

// SELF is its own parent, so following parents until none is left would never finish. The expected
// list holds it twice, once as the parent and once as the segment itself, and then stops.
TEST_F(ImportDialog, ASegmentThatIsItsOwnParentEndsThePath) {
  LoadDbd();
  TablesWindow* tables = Target(10);
  ASSERT_NE(tables, nullptr);
  // Changed in the grid before the dialog is built, since the dialog reads the row while it is
  // constructed.
  tables->Grid()->setCell(tables->Grid()->Row(), lists::tables_col::kLeafSegment, "SELF");
  frmImportCobol dialog;
  EXPECT_EQ(Items(dialog.cboSegName()), (std::vector<std::string>{"SELF", "SELF"}));
}

TEST_F(ImportDialog, FromAColumnsWindowTheColumnsAreAppended) {
  TablesWindow* tables = Target(31);
  ASSERT_NE(tables, nullptr);
  // The flag, with -1 for true, must be set before the constructor runs; that is where the append
  // box takes its state from it.
  g_ImportIntoColumns = -1;
  frmImportCobol dialog;
  EXPECT_TRUE(dialog.chkAppend()->isChecked());
  EXPECT_TRUE(dialog.chkCalculate()->isEnabled());
  // click() acts as the user's click does and emits clicked, which setChecked() would not.
  // Calculating an offset is on offer only while appending, so chkCalculate has to follow each
  // change.
  dialog.chkAppend()->click();
  EXPECT_FALSE(dialog.chkCalculate()->isEnabled());
  dialog.chkAppend()->click();
  EXPECT_TRUE(dialog.chkCalculate()->isEnabled());
}

TEST_F(ImportDialog, NoCurrentTableRowMakesTheFirstOneCurrent) {
  TablesWindow* tables = Target(30);
  ASSERT_NE(tables, nullptr);
  // Row 0 is the heading row, so no table is current when the dialog opens.
  tables->Grid()->SetRow(0);
  frmImportCobol dialog;
  EXPECT_EQ(tables->Grid()->Row(), 1);
  EXPECT_EQ(tables->Grid()->ActiveRow(), 1);
  EXPECT_EQ(dialog.cboTables()->currentIndex(), 0);
  // Choosing another table makes its row current.
  dialog.cboTables_Click(1);
  // Entry 1 of the list is row 2 of the grid.
  EXPECT_EQ(tables->Grid()->Row(), 2);
  EXPECT_EQ(tables->Grid()->cell(2, lists::tables_col::kTableName), "LEDGER");
}

TEST_F(ImportDialog, AnEmptyOrUnreadableFileShowsNoDialog) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* title;
  };
  // The second file fails on its second line: 100 characters are already too many for the line
  // reader. The empty file is reported under a title of its own.
  const Case cases[] = {
      {"empty.fd", "", "File Empty Error"},
      {"long.fd", "       01  REC.\n" + std::string(100, 'x') + "\n", "File Read Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_NE(Target(30), nullptr);
    // The dialog is not expected. Should it open all the same, it is cancelled, so the test fails
    // at AnyAwaitedShowed() instead of hanging in the modal loop.
    WhenModalShows<frmImportCobol>([](frmImportCobol& d) { d.cmdCancel_Click(); });
    dialogs_.AnswerBox(Answer::OK);
    // Boxes add up over both cases, so each case compares with the count before its own load.
    const size_t before = dialogs_.boxes().size();
    glbl_BeginWait();
    EXPECT_EQ(lcl_LoadCopybookFile(files_.Write(c.file, c.bytes)), 1);
    EXPECT_FALSE(AnyAwaitedShowed());
    ASSERT_EQ(dialogs_.boxes().size(), before + 1);
    EXPECT_EQ(dialogs_.boxes().back().title, c.title);
    EXPECT_FALSE(dialogs_.boxes().back().busyCursorShown);
    // The wait begun above is ended by the load function on its failure paths too; a depth left
    // over would keep the busy cursor on.
    EXPECT_EQ(g_WaitDepth, 0);
  }
  EXPECT_EQ(dialogs_.boxes()[0].text, "(E0003) The requested file is empty!");
  // rfind with position 0 is a prefix test, so the rest of the message may vary.
  EXPECT_EQ(dialogs_.boxes()[1].text.rfind("(E0002) An error occurred when reading ", 0), 0u);
}

TEST_F(ImportDialog, TheChecksOfImport) {
  LoadDbd();
  ASSERT_NE(Target(10), nullptr);
  // One answer for each of the three refused imports below. The fourth click succeeds and must not
  // need one.
  dialogs_.AnswerBox(Answer::OK).AnswerBox(Answer::OK).AnswerBox(Answer::OK);
  {
    // With a DBD loaded the segment list supplies the name.
    frmImportCobol dialog;
    // This empties only the edit field of the list. The segments stay in it, so the check must
    // look at the text and not at the entries.
    dialog.cboSegName()->setEditText("");
    dialog.cmdImport_Click();
    ASSERT_EQ(dialogs_.boxes().size(), 1u);
    EXPECT_EQ(dialogs_.boxes()[0].text, "(V0031) Segment Name is Null");
    EXPECT_EQ(dialogs_.boxes()[0].title, "Validation Error");
    EXPECT_EQ(dialogs_.boxes()[0].icon, dlg::Icon::Exclamation);
    EXPECT_FALSE(dialog.chosen());
  }
  // The DBD is still loaded, but this table uses the text box, so the same message has to come
  // from txtReqFld1.
  ASSERT_NE(Target(60), nullptr);
  {
    frmImportCobol dialog;
    dialog.txtReqFld1()->clear();
    dialog.cmdImport_Click();
    EXPECT_EQ(dialogs_.boxes().back().text, "(V0031) Segment Name is Null");
  }
  ASSERT_NE(Target(50), nullptr);
  {
    frmImportCobol dialog;
    dialog.txtReqFld1()->clear();
    dialog.cmdImport_Click();
    EXPECT_EQ(dialogs_.boxes().back().text, "(V0032) Record Name is Null");
    EXPECT_FALSE(dialog.chosen());
    // A record import fills grdSchema: the record names come from there.
    dialog.grdSchema().SetMaxRows(1);
    // The name is still blank. Only the row in grdSchema has changed, and it is enough to let the
    // import through.
    dialog.cmdImport_Click();
    EXPECT_TRUE(dialog.chosen());
  }
  // Three refusals, three boxes: the accepted import showed none.
  EXPECT_EQ(dialogs_.boxes().size(), 3u);
}

TEST_F(ImportDialog, ReplacingTheColumnsOfATableWithIndexesAsksFirst) {
  const std::string kWarning =
      "(W0018) Deleting columns for the Import will also remove all Columns from defined Indexes. Are you sure you "
      "wish to Continue?";
  ASSERT_NE(Target(31), nullptr);
  frmImportCobol dialog;
  // No must leave chosen() empty, so that the columns and indexes are not touched. The same click
  // with Yes then goes through.
  dialogs_.AnswerBox(Answer::No);
  dialog.cmdImport_Click();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, kWarning);
  EXPECT_EQ(dialogs_.boxes()[0].title, "Index Warning");
  EXPECT_EQ(dialogs_.boxes()[0].buttons, dlg::Buttons::YesNo);
  EXPECT_FALSE(dialog.chosen());
  dialogs_.AnswerBox(Answer::Yes);
  dialog.cmdImport_Click();
  ASSERT_TRUE(dialog.chosen());
  // The flag is -1 to replace the existing columns and 0 to append to them.
  EXPECT_EQ(dialog.chosen()->replace, -1);
  // Appending asks nothing; nor does replacing where there is no index.
  dialog.chkAppend()->click();
  dialog.cmdImport_Click();
  ASSERT_TRUE(dialog.chosen());
  EXPECT_EQ(dialog.chosen()->replace, 0);
  ASSERT_NE(Target(30), nullptr);
  frmImportCobol other;
  other.cmdImport_Click();
  EXPECT_TRUE(other.chosen());
  // Both boxes come from the two replacing clicks on table 31.
  EXPECT_EQ(dialogs_.boxes().size(), 2u);
}

TEST_F(ImportDialog, TheSelectedLineMustStartADataItem) {
  struct Case {
    const char* line;
    int level;  // 0: V0033
    const char* name;
  };
  // The refused lines are a comment with its asterisk in column 7, an item whose level is followed
  // directly by PIC, and a level number in column 1, inside the sequence area. The accepted ones
  // show that the name ends at the next blank or tab and that 05 is read as 5.
  const Case cases[] = {
      {"      * 05  COMMENTED  PIC X.", 0, ""},
      {"           05  PIC X(4).", 0, ""},
      {"05  COLUMN-ONE  PIC X.", 0, ""},
      {"           05  AMT COMP-3 PIC S9(5).", 5, "AMT"},
      {"           05  EXPORT-CUSTOMER-DATA REDEFINES EXPORT-RECORD-DATA.", 5, "EXPORT-CUSTOMER-DATA"},
      {"\t10\tTABBED\tPIC X.", 10, "TABBED"},
  };
  ASSERT_NE(Target(30), nullptr);
  frmImportCobol dialog;
  // The active line is checked only when the import is limited to the selected structure.
  dialog.chkSelected()->setChecked(true);
  dialog.grdFile().SetMaxRows(static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) dialog.grdFile().setCell(static_cast<int>(i) + 1, 1, cases[i].line);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.line);
    dialog.grdFile().SetRow(static_cast<int>(i) + 1);
    // Setting the row alone is not relied on; the action makes that row the active cell, as a
    // user's click would.
    dialog.grdFile().SetAction(grid::kActionActiveCell);
    const size_t before = dialogs_.boxes().size();
    // An answer is queued only for a line that must be refused. An accepted line shows no box to
    // use it up.
    if (c.level == 0) dialogs_.AnswerBox(Answer::OK);
    dialog.cmdImport_Click();
    if (c.level == 0) {
      ASSERT_EQ(dialogs_.boxes().size(), before + 1);
      EXPECT_EQ(dialogs_.boxes().back().text,
                "(V0033) The line number for Import is Invalid. The selected line is not a valid Cobol data item.");
      EXPECT_EQ(dialogs_.boxes().back().title, "Validation Error");
      // The refused lines come before the accepted ones, so nothing has been chosen yet when this
      // is checked.
      EXPECT_FALSE(dialog.chosen());
    } else {
      EXPECT_EQ(dialogs_.boxes().size(), before);
      ASSERT_TRUE(dialog.chosen());
      EXPECT_EQ(dialog.chosen()->selectedLevel, c.level);
      EXPECT_EQ(dialog.chosen()->selectedName, c.name);
    }
  }
}

TEST_F(ImportDialog, TheChoicesImportTakes) {
  ASSERT_NE(Target(30), nullptr);
  frmImportCobol dialog;
  dialog.SetFile("/copybooks/rec.fd");
  struct Case {
    const char* typed;
    int offsetOption;
  };
  // An empty field gives -1, which keeps "no offset typed" apart from a real 0. The fraction is
  // cut off, so 12.5 gives 12; a lone point counts as 0, and leading zeros are dropped.
  const Case cases[] = {{"", -1}, {"12", 12}, {"12.5", 12}, {".", 0}, {"007", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog.txtOffset()->clear();
    // The characters go in as key presses, so they pass the field's key filter; setText() would go
    // round it.
    QTest::keyClicks(dialog.txtOffset(), c.typed);
    EXPECT_EQ(dialog.txtOffset()->text().toStdString(), c.typed);
    dialog.cmdImport_Click();
    ASSERT_TRUE(dialog.chosen());
    EXPECT_EQ(dialog.chosen()->offsetOption, c.offsetOption);
  }
  // From here chosen() holds the last case, with the options as they stood at load.
  EXPECT_EQ(dialog.chosen()->path, "/copybooks/rec.fd");
  EXPECT_EQ(dialog.chosen()->groupItems, -1);
  EXPECT_EQ(dialog.chosen()->occursMode, 0);
  EXPECT_EQ(dialog.chosen()->selectedLevel, 0);
  // Letters and a tenth digit are refused, with a beep.
  dialog.txtOffset()->clear();
  const int beeps = dialogs_.beeps();
  // Eleven digits are typed with a letter and a hyphen between them. The first nine digits stay;
  // the letter, the hyphen and the last two digits, 0 and 1, are refused.
  QTest::keyClicks(dialog.txtOffset(), "1a2-345678901");
  EXPECT_EQ(dialog.txtOffset()->text().toStdString(), "123456789");
  EXPECT_GE(dialogs_.beeps(), beeps + 2);

  dialog.chkGroup()->setChecked(false);
  dialog.optExpand()->setChecked(true);
  dialog.chkAppend()->click();
  // This comes after the click on chkAppend, because the box is disabled until then.
  dialog.chkCalculate()->click();
  dialog.cmdImport_Click();
  ASSERT_TRUE(dialog.chosen());
  EXPECT_EQ(dialog.chosen()->groupItems, 0);
  EXPECT_EQ(dialog.chosen()->occursMode, 1);
  EXPECT_EQ(dialog.chosen()->replace, 0);
  // -2 asks for a calculated offset and wins over the digits typed earlier.
  EXPECT_EQ(dialog.chosen()->offsetOption, -2);
  dialog.optMapFirst()->setChecked(true);
  dialog.cmdImport_Click();
  // occursMode is 0 for optCreateGroup, 1 for optExpand and 2 for optMapFirst.
  EXPECT_EQ(dialog.chosen()->occursMode, 2);
}

TEST_F(ImportDialog, TheCornerCellShowsTheLinesAlone) {
  ASSERT_NE(Target(30), nullptr);
  frmImportCobol dialog;
  // Shown, unlike in the tests above, because mouse events are sent to the corner button.
  dialog.show();
  dialog.grdFile().SetMaxRows(3);
  dialog.grdFile().SetRow(2);
  dialog.grdFile().SetAction(grid::kActionActiveCell);
  ASSERT_NE(dialog.cornerButton(), nullptr);
  EXPECT_EQ(dialog.grdFile().CellPicture(0, 0), 39);
  // The picture changes only while the button is held down. The view itself has switched once the
  // button is released.
  QTest::mousePress(dialog.cornerButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.grdFile().CellPicture(0, 0), 40);
  QTest::mouseRelease(dialog.cornerButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.grdFile().CellPicture(0, 0), 39);
  EXPECT_TRUE(dialog.inFullView());
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.lblTables(), dialog.cboTables(), dialog.frmOptions(),
                                                     dialog.cmdImport(), dialog.cmdCancel()})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(dialog.grdFile().ColWidth(1), frmImportCobol::kFullViewLineWidth);
  // The active row has to survive the switch, since it is the line an import of the selected
  // structure starts from.
  EXPECT_EQ(dialog.grdFile().ActiveRow(), 2);
  dialog.ToggleFullView();
  EXPECT_FALSE(dialog.inFullView());
  EXPECT_FALSE(dialog.frmOptions()->isHidden());
  EXPECT_EQ(dialog.grdFile().ColWidth(1), frmImportCobol::kLineWidth);
}

TEST_F(ImportDialog, ImportExternalFileThroughTheDialog) {
  InstallImportCommands();
  ASSERT_NE(Target(30), nullptr);
  const std::string path = files_.Write("rec.fd", kCopybook);
  std::vector<std::string> lines;
  // Registered before the command runs: the dialog's modal loop keeps the command from returning
  // until this has pressed Import.
  WhenModalShows<frmImportCobol>([&](frmImportCobol& d) {
    EXPECT_EQ(d.grdFile().cell(0, 1), path);
    for (int r = 1; r <= d.grdFile().MaxRows(); ++r) lines.push_back(d.grdFile().cell(r, 1));
    EXPECT_EQ(d.grdFile().ActiveRow(), 1);
    EXPECT_TRUE(d.grdFile().Lock(1, 1));
    EXPECT_FALSE(dialogs_.busyCursorShown());
    // With group items off B-GROUP gets no column of its own, but B1 still lies behind A-FIELD at
    // offset 4.
    d.chkGroup()->setChecked(false);
    d.cmdImport_Click();
  });
  RunImportCommand(path);
  EXPECT_TRUE(AnyAwaitedShowed());
  EXPECT_EQ(lines, (std::vector<std::string>{"      * the record", "       01  REC.", "           05  A-FIELD  PIC X(4).",
                                             "           05  B-GROUP.", "               10  B1  PIC 9(3)."}));
  // Each entry is name, offset and length.
  EXPECT_EQ(Stored(30), (std::vector<std::string>{"A_FIELD|0|4", "B1|4|3"}));
  EXPECT_EQ(frame_.infoLabel()->text().toStdString(), "Import complete");
  EXPECT_EQ(dialogs_.fileDialogs().size(), 2u);  // Open Repository, then the copybook: the command ended
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_FALSE(dialogs_.busyCursorShown());
  // The hooks are global and would otherwise stay installed for the next test.
  SetImportCommandHooks({});
}

TEST_F(ImportDialog, AFailedImportShowsTheDialogAgainAsItWas) {
  InstallImportCommands();
  ASSERT_NE(Target(31), nullptr);
  const std::vector<std::string> before = Stored(31);
  const std::string path = files_.Write("bad.fd", "       01  REC.\n           05  A  PIC QQQ.\n");
  bool cancelled = false;
  WhenModalShows<frmImportCobol>([&](frmImportCobol& d) {
    d.chkAppend()->click();
    d.optExpand()->setChecked(true);
    d.txtOffset()->setText("40");
    d.grdFile().SetRow(2);
    d.grdFile().SetAction(grid::kActionActiveCell);
    dialogs_.AnswerBox(Answer::OK);
    // Registered from inside the first dialog and before its Import, because the second showing
    // happens within the same command. It must be the same object, which is how the settings
    // survive.
    WhenModalShows<frmImportCobol>([&](frmImportCobol& again) {
      EXPECT_EQ(&again, &d);
      EXPECT_TRUE(again.chkAppend()->isChecked());
      EXPECT_TRUE(again.optExpand()->isChecked());
      EXPECT_EQ(again.txtOffset()->text().toStdString(), "40");
      EXPECT_EQ(again.grdFile().ActiveRow(), 2);
      EXPECT_EQ(frame_.infoLabel()->text().toStdString(), "");
      // Without the cancel the command would wait in the dialog shown again.
      again.cmdCancel_Click();
      cancelled = true;
    });
    d.cmdImport_Click();
  });
  RunImportCommand(path);
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text.rfind("Fp_StartP:line 2: ", 0), 0u) << dialogs_.boxes()[0].text;
  // Compared with the columns read before the import: the failure took none away and added none.
  EXPECT_EQ(Stored(31), before);
  EXPECT_EQ(dialogs_.fileDialogs().size(), 2u);
  EXPECT_EQ(g_WaitDepth, 0);
  SetImportCommandHooks({});
}

TEST_F(ImportDialog, ASegmentChosenFromTheDbdImportsWithoutALeafSegment) {
  LoadDbd();
  ASSERT_NE(Target(11), nullptr);  // DEPT: no leaf segment
  WhenModalShows<frmImportCobol>([](frmImportCobol& d) {
    EXPECT_FALSE(d.cboSegName()->isHidden());
    // Typed into the list's edit field, since the table has no leaf segment to preselect. The name
    // is then stored with each column.
    d.cboSegName()->setEditText("CHILD");
    d.cmdImport_Click();
  });
  // The load function is called directly here, so the test begins the wait that the function is to
  // end.
  glbl_BeginWait();
  EXPECT_EQ(lcl_LoadCopybookFile(files_.Write("rec.fd", kCopybook)), 0);
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_EQ(Stored(11, "ColumnName, SegName"), (std::vector<std::string>{"A_FIELD|CHILD", "B_GROUP|CHILD", "B1|CHILD"}));
}

}  // namespace
