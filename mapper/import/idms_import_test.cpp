// Import External File on the Tables list of an IDMS catalog with a loaded
// schema: I0002, I0003 and the subschema loop; the record dialog with its
// preselection, picks and checks; the extraction Continue makes; and the
// IDMS table editor on the loaded schema and subschema.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "mapper/edition.h"
#include "mapper/editors/frm_table_idms.h"
#include "mapper/editors/idms_path.h"
#include "mapper/editors/idms_test_support.h"
#include "mapper/import/frm_idms_rec_select.h"
#include "mapper/import/frm_import_cobol.h"
#include "mapper/import/import_command.h"
#include "mapper/import/import_test_files.h"
#include "mapper/import/schema_entry.h"
#include "mapper/import/schema_window.h"
#include "mapper/import/testing/idms_fixtures.h"
#include "mapper/import/testing/when_modal_shows.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/import_command_hooks.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_globals.h"

namespace {

using idmstest::FixturePath;
using Names = std::vector<std::string>;

// The texts come in row order, so comparisons also check how a list is sorted.
Names Items(const QListWidget* list) {
  Names out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

// Makes the first entry with exactly this text the current one, as a click would. The assertion
// leaves only this helper, so after a missing name the calling test goes on with the old
// selection.
void Pick(QListWidget* list, const std::string& name) {
  const QList<QListWidgetItem*> found = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << name;
  list->setCurrentItem(found.front());
}

// The tests script the answers first and then trigger the menu command, which blocks in its modal
// dialogs. Callbacks registered through Await act on those dialogs meanwhile. TearDown reports a
// callback whose dialog never came.
class IdmsImport : public testing::Test {
 protected:
  IdmsImport() {
    importtest::UseProgramLibrary();
    InstallImportCommands();
  }
  void SetUp() override {
    // Skipping here keeps the test body from running, while the destructor still takes the hooks
    // out again.
    if (!edition::kFull) GTEST_SKIP() << "IDMS schemas are loaded in the full edition only";
  }
  // The body runs before the members are destroyed, so the frame is still there while its schema
  // windows close. Sending the deferred deletes carries out any deletion that close() has only
  // posted. The hooks are global and are reset for the next test.
  ~IdmsImport() override {
    for (SchemaWindow* w : shelltest::WindowsOf<SchemaWindow>(f_.frame())) w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetImportCommandHooks({});
  }

  dlg::ScriptedDialogs& dialogs() { return f_.dialogs(); }

  // Import External File on the Tables list with its row `row` current; `onDialog`
  // acts on the record dialog when it opens (it is cancelled when it leaves it open).
  void RunImport(int row, const std::function<void(frmIDMSRecSelect&)>& onDialog) {
    f_.Activate(f_.tables());
    f_.tablesGrid().SetRow(row);
    RunImportOnActive(onDialog);
  }
  // Leaves the active window alone, so that a test can start the import from a Columns window.
  void RunImportOnActive(const std::function<void(frmIDMSRecSelect&)>& onDialog) {
    // Cleared for each run, since a test may import twice and the second check must not pass on
    // the first dialog.
    dialogShown_ = false;
    // The callback is copied into the awaiting timer, which may outlive this call if the dialog
    // does not show. A dialog left open is cancelled, or the trigger below would not return.
    Await<frmIDMSRecSelect>([this, onDialog](frmIDMSRecSelect& select) {
      dialogShown_ = true;
      onDialog(select);
      if (select.isVisible()) select.cmdCancel_Click();
    });
    f_.frame().menuItem("mnuImport")->trigger();
    QApplication::processEvents();
  }
  // Acts on the next modal dialog of type T; the test fails when none shows.
  template <typename T>
  void Await(std::function<void(T&)> act) {
    // The timer is kept in a QPointer, which becomes null by itself once the timer is deleted.
    awaited_.push_back(importtest::WhenModalShows<T>(std::move(act)));
  }
  // A timer that is still active is one whose dialog did not show. It is deleted, so that it
  // cannot act on a dialog of a later test.
  void TearDown() override {
    for (const QPointer<QTimer>& timer : awaited_) {
      if (timer.isNull() || !timer->isActive()) continue;
      ADD_FAILURE() << "an awaited dialog never showed";
      delete timer.data();
    }
  }

  // With `from` set to an earlier box count, only the boxes shown since then are returned.
  Names BoxTexts(std::size_t from = 0) {
    Names out;
    for (std::size_t i = from; i < dialogs().boxes().size(); ++i) out.push_back(dialogs().boxes()[i].text);
    return out;
  }
  // Looks back over each box and file dialog recorded so far: none may have opened under the busy
  // cursor, and each wait begun must have been ended.
  void ExpectDefaultPointerThroughout() {
    for (const dlg::ShownBox& box : dialogs().boxes()) EXPECT_FALSE(box.busyCursorShown) << box.text;
    for (const dlg::ShownFileDialog& d : dialogs().fileDialogs()) EXPECT_FALSE(d.busyCursorShown) << d.request.title;
    EXPECT_EQ(g_WaitDepth, 0);
  }

  // The dialog as Import External File opens it, on the Tables row `row`.
  std::unique_ptr<frmIDMSRecSelect> OpenDialog(int row) {
    f_.Activate(f_.tables());
    f_.tablesGrid().SetRow(row);
    // A schema has to be loaded before this, as the pointer is dereferenced unchecked.
    return std::make_unique<frmIDMSRecSelect>(*glbl_LoadedSchema());
  }

  idmstest::IdmsFrame f_;
  importtest::TempFiles files_;
  bool dialogShown_ = false;
  std::vector<QPointer<QTimer>> awaited_;
};

// The answers are used in order. Yes takes the loaded schema, the second Yes asks for a subschema,
// and three files follow: one that is no subschema, one made for another schema, and one that
// fits. After each refusal the file dialog has to open again, and the records come only after the
// third file.
TEST_F(IdmsImport, OffersTheLoadedSchemaAndASubschemaBeforeTheRecords) {
  const std::string schema = FixturePath("employee.sch");
  ASSERT_EQ(lcl_LoadSchemaFile(schema), 0);
  // Opening the repository may already have used file dialogs, so only those after this count
  // belong to the import.
  const std::size_t firstDialog = dialogs().fileDialogs().size();
  const std::string copybook = files_.Write("rec.fd", "       01 REC.\n         05 A PIC X.\n");
  dialogs().AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::Yes);
  dialogs().ChooseFile(copybook).AnswerBox(dlg::Answer::OK);
  dialogs().ChooseFile(FixturePath("otherschema.sub")).AnswerBox(dlg::Answer::OK);
  dialogs().ChooseFile(FixturePath("empss01.sub")).AnswerBox(dlg::Answer::OK);
  Names offered, picked;
  std::string title, labels;
  RunImport(1, [&](frmIDMSRecSelect& d) {
    title = d.windowTitle().toStdString();
    labels = d.findChild<QLabel*>("Label1")->text().toStdString() + "|" +
             d.findChild<QLabel*>("Label2")->text().toStdString();
    offered = Items(d.lstSchema());
    picked = Items(d.lstSelected());
    // The preselected records stand in the right-hand list; in the left-hand one nothing is
    // highlighted yet.
    EXPECT_EQ(d.lstSchema()->selectedItems().size(), 0);
    EXPECT_TRUE(d.cmdContinue()->isDefault());
  });
  ASSERT_TRUE(dialogShown_);
  EXPECT_EQ(BoxTexts(),
            (Names{
                "(I0002) Would you like to import from the loaded schema " + schema + "?",
                "(I0003) Schema " + schema + " loaded successfully!\n\nWould you like to load a Subschema Now?",
                "(E0016) Invalid Subschema file",
                "(E0008) Subschema Schema Name does not match the loaded Schema name",
                "(I0004) Subschema " + FixturePath("empss01.sub") + " loaded successfully!",
            }));
  EXPECT_EQ(dialogs().boxes()[0].title, "Import from Schema");
  EXPECT_EQ(dialogs().boxes()[0].icon, dlg::Icon::Question);
  EXPECT_EQ(dialogs().boxes()[0].buttons, dlg::Buttons::YesNo);
  EXPECT_EQ(dialogs().boxes()[2].title, "File error");
  // No Import File dialog: the loaded schema was taken.
  ASSERT_EQ(dialogs().fileDialogs().size(), firstDialog + 3);
  // The three dialogs are the first request and the two repeats after E0016 and E0008. A repeat
  // must ask for a subschema again and not fall back to the Import File dialog.
  for (std::size_t i = firstDialog; i < dialogs().fileDialogs().size(); ++i) {
    EXPECT_EQ(dialogs().fileDialogs()[i].request.title, "Load IDMS Subschema File");
    EXPECT_EQ(dialogs().fileDialogs()[i].request.filter, "IDMS Subschemas (*.sub);;All Files (*)");
  }
  // Nothing is left over in the script, so each answer and file above was really asked for.
  EXPECT_EQ(dialogs().unusedAnswers(), 0u);

  EXPECT_EQ(title, "Import - IDMS Record Select");
  EXPECT_EQ(labels, "Schema Records|Selected Records for Import");
  // The subschema's records in byte order; DEPT's record and its path
  // records in path order (CLAIMS is no record of the schema).
  EXPECT_EQ(offered, (Names{"COVERAGE", "DEPARTMENT", "EMPLOYEE"}));
  // The order differs from the left-hand list on purpose: it is the table's record followed by its
  // path, not the alphabet.
  EXPECT_EQ(picked, (Names{"DEPARTMENT", "EMPLOYEE", "COVERAGE"}));
  EXPECT_EQ(g_ActiveWindow, glbl_WindowIndex(f_.tables()));
  ExpectDefaultPointerThroughout();
}

TEST_F(IdmsImport, AChosenSchemaAsksForASubschemaOnlyWhileItHasNone) {
  const std::string schema = FixturePath("employee.sch");
  ASSERT_EQ(lcl_LoadSchemaFile(schema), 0);
  // No to I0002: the file dialog; the same schema is loaded already, and a
  // cancelled subschema dialog goes on to the records.
  dialogs().AnswerBox(dlg::Answer::No).ChooseFile(schema).AnswerBox(dlg::Answer::Yes).CancelFile();
  // Counted before the import starts, so the entry at this index is the first dialog the command
  // opens.
  const std::size_t firstDialog = dialogs().fileDialogs().size();
  Names offered;
  RunImport(2, [&](frmIDMSRecSelect& d) {
    offered = Items(d.lstSchema());
    EXPECT_EQ(Items(d.lstSelected()), Names{"EMPLOYEE"});  // EMPLOYEE has no path
  });
  ASSERT_TRUE(dialogShown_);
  EXPECT_EQ(dialogs().fileDialogs()[firstDialog].request.title, "Import File");
  // With the subschema dialog cancelled nothing narrows the choice, so all seven records of the
  // schema are offered.
  EXPECT_EQ(offered, (Names{"COVERAGE", "DENTAL-CLAIM", "DEPARTMENT", "EMPLOYEE", "HOSPITAL-CLAIM", "JOB", "OFFICE"}));
  // Choosing the file that is already loaded must not open a second schema window.
  EXPECT_EQ(shelltest::WindowsOf<SchemaWindow>(f_.frame()).size(), 1u);

  // With a subschema: no I0003.
  ASSERT_EQ(lcl_LoadSubschemaFile(FixturePath("jobs.sub")), 0);
  const std::size_t from = dialogs().boxes().size();
  // One answer is enough this time; a question about a subschema would find the script empty.
  dialogs().AnswerBox(dlg::Answer::Yes);
  RunImport(2, [&](frmIDMSRecSelect& d) { offered = Items(d.lstSchema()); });
  ASSERT_TRUE(dialogShown_);
  EXPECT_EQ(BoxTexts(from), Names{"(I0002) Would you like to import from the loaded schema " + schema + "?"});
  // The loaded subschema narrows the seven records to these two.
  EXPECT_EQ(offered, (Names{"EMPLOYEE", "JOB"}));
  EXPECT_EQ(dialogs().unusedAnswers(), 0u);
  ExpectDefaultPointerThroughout();
}

TEST_F(IdmsImport, FromAColumnsWindowTheListedTablePicksItsRecords) {
  ASSERT_EQ(lcl_LoadSchemaFile(FixturePath("employee.sch")), 0);
  ListWindowBase* columns = f_.ListColumns(1);  // DEPT's
  ASSERT_NE(columns, nullptr);
  f_.Activate(f_.tables());
  // Row 2 alone would preselect only EMPLOYEE. The three records expected below belong to DEPT, so
  // they show that the table of the Columns window counts and not the current row.
  f_.tablesGrid().SetRow(2);  // another row current, as the user left it
  f_.Activate(columns);
  dialogs().AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::No);
  Names picked;
  // RunImport would activate the Tables list and move its row, which would undo the setup above.
  RunImportOnActive([&](frmIDMSRecSelect& d) { picked = Items(d.lstSelected()); });
  ASSERT_TRUE(dialogShown_);
  EXPECT_EQ(picked, (Names{"DEPARTMENT", "EMPLOYEE", "COVERAGE"}));
  // The command has raised the flag that tells the copybook dialog to append to the listed
  // columns.
  EXPECT_EQ(g_ImportIntoColumns, -1);
}

TEST_F(IdmsImport, TheDialogPicksAndChecks) {
  ASSERT_EQ(lcl_LoadSchemaFile(FixturePath("employee.sch")), 0);
  // Row 2 brings one preselected record, EMPLOYEE, which the lists below start with.
  auto d = OpenDialog(2);
  EXPECT_EQ(d->objectName().toStdString(), "frmIDMSRecSelect");
  EXPECT_EQ(d->property("helpContext").toLongLong(), 1029);
  EXPECT_EQ(d->findChild<QLabel*>("Label1")->buddy(), d->lstSchema());
  EXPECT_EQ(d->findChild<QLabel*>("Label2")->buddy(), d->lstSelected());
  EXPECT_EQ(d->cmdSelect()->text(), "-->");
  EXPECT_EQ(d->cmdDeselect()->text(), "<--");
  EXPECT_FALSE(d->cmdSelect()->accessibleName().isEmpty());

  // Nothing chosen: the buttons do nothing.
  d->cmdSelect_Click();
  EXPECT_EQ(Items(d->lstSelected()), Names{"EMPLOYEE"});
  // A record picked twice is listed twice; a removal takes the chosen entry.
  Pick(d->lstSchema(), "JOB");
  d->cmdSelect_Click();
  d->cmdSelect_Click();
  Pick(d->lstSchema(), "OFFICE");
  d->cmdSelect_Click();
  EXPECT_EQ(Items(d->lstSelected()), (Names{"EMPLOYEE", "JOB", "JOB", "OFFICE"}));
  // Row 1 is the first of the two JOB entries. Only that one goes; the other stays in its place.
  d->lstSelected()->setCurrentRow(1);
  d->cmdDeselect_Click();
  EXPECT_EQ(Items(d->lstSelected()), (Names{"EMPLOYEE", "JOB", "OFFICE"}));
  // A name the schema does not have is passed over without a message and without an entry.
  d->lcl_PreselectRecord("NO-SUCH-RECORD");
  EXPECT_EQ(d->lstSelected()->count(), 3);

  // Everything removed: E0022, and the dialog stays.
  while (d->lstSelected()->count() > 0) {
    // Taking row 0 each time empties the list whatever its length. The row is set again on each
    // pass because a removal needs a chosen entry.
    d->lstSelected()->setCurrentRow(0);
    d->cmdDeselect_Click();
  }
  dialogs().AnswerBox(dlg::Answer::OK);
  // Shown first, so that isVisible() afterwards tells a dialog that stayed open from one that was
  // closed.
  d->show();
  d->cmdContinue_Click();
  ASSERT_EQ(dialogs().boxes().size(), 1u);
  EXPECT_EQ(dialogs().boxes()[0].text, "(E0022) No Records Selected for Import");
  EXPECT_EQ(dialogs().boxes()[0].title, "Selection Error");
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->extraction());

  // Without an active Tables list nothing is picked at first.
  f_.frame().mdiArea()->setActiveSubWindow(glbl_LoadedSchema());
  QApplication::processEvents();
  // The schema window is active now and counts as no list window, so there is no current table
  // whose record could be preselected.
  ASSERT_EQ(g_ActiveWindow, 0);
  frmIDMSRecSelect unpicked(*glbl_LoadedSchema());
  EXPECT_EQ(unpicked.lstSelected()->count(), 0);
}

// Continue reads the report file again and does not rely on what was loaded. The two added lines
// shift each record away from its remembered line, and the records must be found all the same.
// EMPLOYEE is picked twice, by preselection and by hand, and must be extracted twice, in the order
// of the picks.
TEST_F(IdmsImport, ContinueExtractsThePickedRecords) {
  // A copy of the report, changed after the load: two lines more at its top.
  const std::string report = files_.Write("emp.sch", idmstest::Fixture("employee.sch"));
  ASSERT_EQ(lcl_LoadSchemaFile(report), 0);
  files_.Write("emp.sch", "1 A LATER REPORT\n\n" + idmstest::Fixture("employee.sch"));
  auto d = OpenDialog(2);
  Pick(d->lstSchema(), "JOB");
  d->cmdSelect_Click();
  Pick(d->lstSchema(), "EMPLOYEE");
  d->cmdSelect_Click();
  std::vector<std::string> statuses;
  dialogs().OnProcessEvents([&] { statuses.push_back(f_.frame().infoLabel()->text().toStdString()); });
  d->show();
  d->cmdContinue_Click();
  // The callback refers to a local vector, so it is taken out as soon as the extraction is over.
  dialogs().OnProcessEvents(nullptr);
  EXPECT_EQ(d->result(), QDialog::Accepted);
  ASSERT_TRUE(d->extraction());
  const idms::Extraction& e = *d->extraction();
  ASSERT_EQ(e.records.size(), 3u);
  EXPECT_EQ(e.records[0].name, "EMPLOYEE");
  EXPECT_EQ(e.records[1].name, "JOB");
  EXPECT_EQ(e.records[2].name, "EMPLOYEE");
  // firstRow counts from 1 and the vector from 0, hence the -1. It follows that firstRow + 3
  // further down is the fifth line of EMPLOYEE.
  EXPECT_EQ(e.lines[e.records[1].firstRow - 1], "       02 JOB-ID-0440");
  EXPECT_EQ(e.lines[e.records[2].firstRow - 1], "       02 EMP-ID-0415");
  EXPECT_EQ(e.lines[e.records[0].firstRow + 3], "       02 FILLER");
  EXPECT_EQ(f_.frame().infoLabel()->text().toStdString(), "");
  EXPECT_TRUE(dialogs().boxes().empty());
  EXPECT_EQ(g_WaitDepth, 0);

  // A report gone since the load: E0002, the dialog stays.
  std::remove(report.c_str());
  auto again = OpenDialog(2);
  again->show();
  dialogs().AnswerBox(dlg::Answer::OK);
  again->cmdContinue_Click();
  ASSERT_EQ(dialogs().boxes().size(), 1u);
  // Only the start of the message is compared, up to the file name and its full stop.
  EXPECT_EQ(dialogs().boxes()[0].text.rfind("(E0002) An error occurred when reading " + report + ".", 0), 0u);
  EXPECT_TRUE(again->isVisible());
  // An extraction that failed hands nothing over, so the caller cannot go on with part of the
  // lines.
  EXPECT_FALSE(again->extraction());
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(IdmsImport, ABitRunOfUnknownLengthIsNamedAndNothingHandedOver) {
  // F-1 is a bit item that states no POSITION, although the item after it does. The extraction has
  // to fail here and not guess a filler length, since a wrong one would shift the offsets of the
  // items behind it.
  const std::string report = files_.Write("bits.sch",
                                          "       ADD\n       SCHEMA NAME IS EMPSCHM VERSION IS 100\n"
                                          "       ADD\n       RECORD NAME IS FLAGS\n           .\n"
                                          "       02 F-1\n           USAGE IS BIT\n           .\n"
                                          "       02 AFTER\n           PICTURE IS X\n           POSITION IS 2\n"
                                          "           .\n");
  ASSERT_EQ(lcl_LoadSchemaFile(report), 0);
  auto d = OpenDialog(2);
  Pick(d->lstSchema(), "FLAGS");
  d->cmdSelect_Click();
  d->show();
  dialogs().AnswerBox(dlg::Answer::OK);
  d->cmdContinue_Click();
  ASSERT_EQ(dialogs().boxes().size(), 1u);
  // The message has to name the record, because several may have been picked at once.
  EXPECT_NE(dialogs().boxes()[0].text.find("record FLAGS"), std::string::npos) << dialogs().boxes()[0].text;
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->extraction());
}

// Two parts share the loaded subschema: first the editor as it opens on a stored table, then
// PathSteps alone on an empty grid with typed values. At the end a schema of another name is
// loaded and the editor has to fall back to plain text fields.
TEST_F(IdmsImport, TheTableEditorOffersWhatTheSubschemaKeeps) {
  namespace path_col = editors::idms::path_col;
  ASSERT_EQ(lcl_LoadSchemaFile(FixturePath("employee.sch")), 0);
  ASSERT_EQ(lcl_LoadSubschemaFile(FixturePath("empss01.sub")), 0);
  f_.Activate(f_.tables());
  f_.tablesGrid().SetRow(1);  // DEPT: DEPARTMENT, then EMPLOYEE, COVERAGE and CLAIMS
  // The editor is expected to end this wait and the one begun further down; the depth is checked
  // once at the very end.
  glbl_BeginWait();
  {
    frmTableIDMS editor(f_.tablesGrid(), f_.repository());
    // The editor holds the loaded schema itself, which it does only while the table's schema name
    // matches.
    ASSERT_EQ(editor.schema(), glbl_LoadedSchemaReference());
    // CLAIMS is on the stored path but is no record of the schema, so it is not offered.
    EXPECT_EQ(idmstest::Entries(editor.cboRecord()), (Names{"DEPARTMENT", "EMPLOYEE", "COVERAGE"}));
    grid::GridModel& path = editor.pathGrid();
    // DEPARTMENT to EMPLOYEE: the one set between them, and its member.
    EXPECT_EQ(path.TypeComboBoxList(1, path_col::kSetName), "DEPT-EMPLOYEE");
    EXPECT_EQ(path.TypeComboBoxList(1, path_col::kRecName), "EMPLOYEE");
    // EMPLOYEE to COVERAGE: EMP-COVERAGE is outside the subschema, so the
    // stored set name goes; the linked owner of EMPLOYEE is left.
    EXPECT_EQ(path.TypeComboBoxList(2, path_col::kSetName), "");
    EXPECT_EQ(path.cell(2, path_col::kSetName), "");
    EXPECT_EQ(path.TypeComboBoxList(2, path_col::kRecName), "DEPARTMENT");
    // From COVERAGE both members of COVERAGE-CLAIMS, in sorted order.
    EXPECT_EQ(path.TypeComboBoxList(3, path_col::kRecName), "DENTAL-CLAIM\tHOSPITAL-CLAIM");
    editor.cmdCancel_Click();
  }
  EXPECT_TRUE(dialogs().boxes().empty());

  // The steps a user types, on the window's grids: with the subschema only
  // DEPT-EMPLOYEE and COVERAGE-CLAIMS are sets.
  struct Case {
    const char* what;
    const char* previous;  // the table's record
    const char* set;       // typed, or "" with the target typed
    const char* target;
    // Compared only when no set was typed; in the case with a typed set this value is not looked
    // at.
    const char* setList;
    const char* recordList;
    const char* setText;
    const char* recordText;
  } cases[] = {
      {"a typed target one set leads to, here a member's linked owner, fills that set", "EMPLOYEE", "", "DEPARTMENT",
       "DEPT-EMPLOYEE", "DEPARTMENT", "DEPT-EMPLOYEE", "DEPARTMENT"},
      {"a typed set of the previous record offers all its members, in report order", "COVERAGE", "COVERAGE-CLAIMS", "",
       "", "HOSPITAL-CLAIM\tDENTAL-CLAIM", "COVERAGE-CLAIMS", ""},
      {"a linked member is led back to its owner", "DENTAL-CLAIM", "", "", "COVERAGE-CLAIMS", "COVERAGE", "", ""},
      {"sets outside the subschema are no choice", "OFFICE", "", "EMPLOYEE", "", "", "", "EMPLOYEE"},
  };
  for (const Case& c : cases) {
    // A fresh grid for each case, so that no list or text of the case before remains.
    grid::GridModel grid;
    editors::idms::PathSteps steps(grid, glbl_LoadedSchemaReference());
    steps.SetUpGrid();
    steps.AddStep(c.previous);
    // With an empty set the record cell counts as the one changed, even when it is blank too, as
    // in the third case. There the lists are filled but no value is put in.
    const bool setTyped = *c.set != '\0';
    grid.setCell(1, path_col::kSetName, c.set);
    grid.setCell(1, path_col::kRecName, c.target);
    // The cells have to be written before this call, which is told only the row, the column and
    // the previous record.
    steps.CellChanged(1, setTyped ? path_col::kSetName : path_col::kRecName, c.previous);
    if (!setTyped) {
      EXPECT_EQ(grid.TypeComboBoxList(1, path_col::kSetName), c.setList) << c.what;
    }
    EXPECT_EQ(grid.TypeComboBoxList(1, path_col::kRecName), c.recordList) << c.what;
    EXPECT_EQ(grid.cell(1, path_col::kSetName), c.setText) << c.what;
    EXPECT_EQ(grid.cell(1, path_col::kRecName), c.recordText) << c.what;
  }

  // Another schema loaded: W0004, and free text entry.
  ASSERT_EQ(lcl_LoadSchemaFile(files_.Write("pay.sch", "       ADD\n       SCHEMA NAME IS PAYSCHM VERSION IS 1\n")), 0);
  dialogs().AnswerBox(dlg::Answer::OK);
  glbl_BeginWait();
  {
    frmTableIDMS editor(f_.tablesGrid(), f_.repository());
    ASSERT_EQ(dialogs().boxes().size(), 1u);
    EXPECT_EQ(dialogs().boxes()[0].text.rfind("(W0004) Table Schema name does not match the loaded schema.", 0), 0u);
    // Without a matching schema there is nothing to choose from, so the record list is hidden as
    // well.
    EXPECT_EQ(editor.schema(), nullptr);
    EXPECT_TRUE(editor.cboRecord()->isHidden());
    editor.cmdCancel_Click();
  }
  // The mismatch concerns only this editor; the schema window stays open.
  EXPECT_TRUE(g_SchemaWindowOpen);
  EXPECT_EQ(g_WaitDepth, 0);
}

// The names of a folder's entries, sorted.
Names Entries(const QString& folder, const QStringList& patterns = {}) {
  Names out;
  for (const QString& name : QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
    out.push_back(name.toStdString());
  return out;
}

// Takes the import one dialog further than its base class: the records picked in the record dialog
// go on to the copybook dialog and from there into the Columns table. The spool folder is private
// to the test, so any file found in it was left by the import.
class IdmsRecordImport : public IdmsImport {
 protected:
  // The records are spooled to the temporary folder: one of the test's own,
  // so that tests running beside it do not show theirs.
  IdmsRecordImport() : savedTmpDir_(qgetenv("TMPDIR")) { qputenv("TMPDIR", spoolDir_.path().toLocal8Bit()); }
  // qgetenv gives a null array for a variable that was not set and an empty one for a variable set
  // to nothing. Testing isNull() restores both cases exactly. This runs before the spool folder is
  // deleted, so TMPDIR does not point to a missing folder.
  ~IdmsRecordImport() override {
    if (savedTmpDir_.isNull()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", savedTmpDir_);
    }
  }
  Names SpooledFiles() const { return Entries(spoolDir_.path()); }

  // Import External File on the Tables row with the loaded schema, its
  // questions scripted before: the records picked in the record dialog
  // (after the preselected ones are taken off), then `onImport` on the
  // copybook dialog before its Import. When the import fails the dialog
  // shows again, and is cancelled.
  void ImportRecords(int row, const Names& records, const std::function<void(frmImportCobol&)>& onImport = {},
                     bool fails = false) {
    // Three callbacks are nested because the dialogs follow one another inside a single blocking
    // command. Each is registered before the click that leads to its dialog.
    RunImport(row, [&](frmIDMSRecSelect& select) {
      while (select.lstSelected()->count() > 0) {
        // A removal needs a current entry, so row 0 is chosen anew until the list is empty.
        select.lstSelected()->setCurrentRow(0);
        select.cmdDeselect_Click();
      }
      for (const std::string& record : records) {
        Pick(select.lstSchema(), record);
        select.cmdSelect_Click();
      }
      // Registered before Continue. The callback holds copies of its arguments because it runs
      // later, when the copybook dialog opens.
      Await<frmImportCobol>([this, onImport, fails](frmImportCobol& import) {
        copybookShown_ = true;
        // Calling an empty std::function would throw, and the parameter is empty by default.
        if (onImport) onImport(import);
        // After a failure the same command shows the dialog again, so its cancel has to be waiting
        // before Import is pressed.
        if (fails) Await<frmImportCobol>([](frmImportCobol& again) { again.cmdCancel_Click(); });
        import.cmdImport_Click();
      });
      select.cmdContinue_Click();
    });
  }

  // Each row is one string with its fields joined by a bar. The order by SeqNo makes the order in
  // which the columns were written part of each comparison.
  Names Columns(long tableNo) {
    return f_.Rows(
        "SELECT ColumnName, Offset, Length, NativeDataType, SQLDataType, RecRefName, ElementName "
        "FROM Columns WHERE TableNo_29 = " +
        std::to_string(tableNo) + " ORDER BY SeqNo");
  }

  bool copybookShown_ = false;

 private:
  // Created before the constructor's body changes TMPDIR, so the folder itself lies under the
  // temporary folder that was set before.
  QTemporaryDir spoolDir_;
  QByteArray savedTmpDir_;
};

// EMPLOYEE's offsets can be followed in the expected rows. The four bytes of EMP-ID and a two-byte
// FILLER put EMP-STATUS at 6, and its two bytes put EMP-SALARY at 8. DECIMAL(9,2) is nine digits
// and a sign in five packed bytes, so the array begins at 13. EMP-PAY-EDIT shares offset 8, and
// EMP-PHONE counts from 0 inside the array.
TEST_F(IdmsRecordImport, ContinueAndImportWriteTheColumnsRecordByRecord) {
  const std::string report = FixturePath("employee.sch");
  ASSERT_EQ(lcl_LoadSchemaFile(report), 0);
  // The folders are listed before the import and again after it, to show that no work file was
  // written there.
  const Names currentBefore = Entries(QDir::currentPath());
  const QString repositoryFolder = QFileInfo(QString::fromStdString(f_.path())).absolutePath();
  const Names repositoryBefore = Entries(repositoryFolder);

  dialogs().AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::No);  // I0002, I0003
  Names lines, records;
  std::string heading;
  double width = 0;
  // Both start as the opposite of what is expected, so the checks below cannot pass on values the
  // callback never set.
  bool recNameShown = true, appending = true;
  ImportRecords(2, {"EMPLOYEE", "JOB"}, [&](frmImportCobol& import) {
    const grid::GridModel& file = import.grdFile();
    heading = file.cell(0, 1);
    width = file.ColWidth(1);
    for (int r = 1; r <= file.MaxRows(); ++r) lines.push_back(file.cell(r, 1));
    EXPECT_FALSE(file.IsCellEditable(1, 1));
    const grid::GridModel& schema = import.grdSchema();
    // Column 1 of grdSchema holds the record name and column 2 the row of the file grid on which
    // its lines begin.
    for (int r = 1; r <= schema.MaxRows(); ++r) records.push_back(schema.cell(r, 1) + "@" + schema.cell(r, 2));
    // The panel for the record name is not needed, because the names come from grdSchema.
    // isVisibleTo() asks about the panel's own state in the dialog.
    recNameShown = import.pnlOther()->isVisibleTo(&import);
    appending = import.chkAppend()->isChecked();
  });
  ASSERT_TRUE(dialogShown_);
  ASSERT_TRUE(copybookShown_);
  EXPECT_EQ(heading, report);
  EXPECT_EQ(width, 52);
  // EMPLOYEE gives 23 lines and JOB 11, so JOB begins on grid row 24, which is index 23 here and
  // JOB@24 below.
  ASSERT_EQ(lines.size(), 23u + 11u);
  EXPECT_EQ(lines[0], "       02 EMP-ID-0415");
  EXPECT_EQ(lines[23], "       02 JOB-ID-0440");
  EXPECT_EQ(records, (Names{"EMPLOYEE@1", "JOB@24"}));
  EXPECT_FALSE(recNameShown);
  EXPECT_FALSE(appending);

  // EMPLOYEE's columns by replace, its FILLER of bit elements holding their
  // two bytes; JOB's appended from its own offset 0.
  EXPECT_EQ(Columns(10), (Names{
                             "EMP_ID_0415|0|4|C|CHAR(4)|EMPLOYEE|EMP-ID-0415",
                             "EMP_STATUS_0415|6|2|C|CHAR(2)|EMPLOYEE|EMP-STATUS-0415",
                             "EMP_SALARY_0415|8|5|P|DECIMAL(9,2)|EMPLOYEE|EMP-SALARY-0415",
                             "EMP_PAY_EDIT|8|5|C|CHAR(5)|EMPLOYEE|EMP-PAY-EDIT",
                             "-- Record Array (2) --|13|10|!s|<null>|<null>|<null>",
                             "EMP_PHONE_0415|0|10|C|CHAR(10)|EMPLOYEE|EMP-PHONE-0415(1)",
                             "-- End of Array --|<null>|<null>|!e|<null>|<null>|<null>",
                             "JOB_ID_0440|0|4|C|CHAR(4)|JOB|JOB-ID-0440",
                             "JOB_FLAGS|4|1|C|CHAR(1)|JOB|JOB-FLAGS",
                             "JOB_TITLE_0440|5|20|C|CHAR(20)|JOB|JOB-TITLE-0440",
                         }));
  EXPECT_EQ(BoxTexts(),
            (Names{"(I0002) Would you like to import from the loaded schema " + report + "?",
                   "(I0003) Schema " + report + " loaded successfully!\n\nWould you like to load a Subschema Now?"}));
  // Nothing left behind, nothing written beside the program or the repository.
  EXPECT_TRUE(SpooledFiles().empty());
  EXPECT_EQ(Entries(QDir::currentPath()), currentBefore);
  EXPECT_EQ(Entries(repositoryFolder), repositoryBefore);
  EXPECT_EQ(g_WaitDepth, 0);
  EXPECT_EQ(dialogs().unusedAnswers(), 0u);
}

// The picture of BAD-ITEM lacks its closing bracket, so the second of three records fails. What
// was imported before it stays, what comes after it is not tried, and the spooled files have to go
// on this path as well.
TEST_F(IdmsRecordImport, AFailedRecordStopsTheImportAndTheDialogComesBack) {
  const std::string report = files_.Write(
      "broken.sch",
      "       ADD\n       SCHEMA NAME IS EMPSCHM VERSION IS 100\n"
      "       ADD\n       RECORD NAME IS GOOD\n           .\n       02 GOOD-ITEM\n           PICTURE IS X(3)\n"
      "           .\n"
      "       ADD\n       RECORD NAME IS BAD\n           .\n       02 BAD-ITEM\n           PICTURE IS X(\n"
      "           .\n"
      "       ADD\n       RECORD NAME IS LATER\n           .\n       02 LATER-ITEM\n           PICTURE IS X\n"
      "           .\n");
  ASSERT_EQ(lcl_LoadSchemaFile(report), 0);
  const Names currentBefore = Entries(QDir::currentPath());
  const QString repositoryFolder = QFileInfo(QString::fromStdString(f_.path())).absolutePath();
  const Names repositoryBefore = Entries(repositoryFolder);
  dialogs().AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::No).AnswerBox(dlg::Answer::OK);  // the library's error
  // The last argument says that a failure is expected, so the dialog that comes back is cancelled
  // and the command can end.
  ImportRecords(2, {"GOOD", "BAD", "LATER"}, {}, true);
  ASSERT_TRUE(copybookShown_);
  const std::size_t error = 2;  // after I0002 and I0003
  ASSERT_EQ(dialogs().boxes().size(), error + 1);
  EXPECT_EQ(dialogs().boxes()[error].title, "Error processing COBOL Copybook");
  // GOOD went in (its own transaction); LATER was not tried.
  const Names columns = Columns(10);
  // A single row also shows that the table's former columns are gone: GOOD, as the first record,
  // had replaced them.
  ASSERT_EQ(columns.size(), 1u);
  // The part before the first bar is the column name.
  EXPECT_EQ(columns[0].substr(0, columns[0].find('|')), "GOOD_ITEM");
  EXPECT_TRUE(SpooledFiles().empty());
  EXPECT_EQ(Entries(QDir::currentPath()), currentBefore);
  EXPECT_EQ(Entries(repositoryFolder), repositoryBefore);
  EXPECT_EQ(g_WaitDepth, 0);
}

// The letter is the single byte DC in the report and the two bytes C3 9C wherever the program
// lists or stores the name. The CR at the end of each line must not get into the names or the
// extracted lines.
TEST_F(IdmsRecordImport, ACrLfReportWithALatin1RecordNameImportsItsCharacters) {
  // A CR LF report whose record name holds a Latin-1 letter (COBOL data
  // names cannot).
  const std::string report =
      files_.Write("latin1.sch", idmstest::WithCrLf("       ADD\n       SCHEMA NAME IS EMPSCHM VERSION IS 100\n"
                                                    "       ADD\n       RECORD NAME IS B\xDCRO\n           .\n"
                                                    "       02 BUERO-CODE\n           PICTURE IS X(3)\n"
                                                    "           POSITION IS 1\n           .\n"
                                                    "       02 BUERO-FLAG\n           USAGE IS BIT\n"
                                                    "           POSITION IS 4\n           .\n"
                                                    "       02 BUERO-ORT\n           PICTURE IS X(20)\n"
                                                    "           POSITION IS 5\n           .\n"));
  ASSERT_EQ(lcl_LoadSchemaFile(report), 0);
  dialogs().AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::No);
  Names offered, lines;
  RunImport(2, [&](frmIDMSRecSelect& select) {
    offered = Items(select.lstSchema());
    Await<frmImportCobol>([&](frmImportCobol& import) {
      for (int r = 1; r <= import.grdFile().MaxRows(); ++r) lines.push_back(import.grdFile().cell(r, 1));
      import.cmdImport_Click();
    });
    // Picks the record by its name in UTF-8, which can only match if the report was converted when
    // it was read.
    select.lcl_PreselectRecord("B\xC3\x9CRO");
    select.cmdContinue_Click();
  });
  EXPECT_EQ(offered, Names{"B\xC3\x9CRO"});
  // The bit item at position 4 is followed by one at position 5, so it covers 5 - 4 = 1 byte and
  // becomes a FILLER of X(1). The POSITION lines themselves do not appear in the extracted text.
  EXPECT_EQ(lines, (Names{"       02 BUERO-CODE", "           PICTURE IS X(3)", "           .", "       02 FILLER",
                          "           PICTURE IS X(1)", "           .", "       02 BUERO-ORT",
                          "           PICTURE IS X(20)", "           ."}));
  // Positions count from 1 and offsets from 0, so BUERO-ORT at position 5 gets offset 4. The
  // FILLER has no column, but its byte still counts in that offset.
  EXPECT_EQ(Columns(10), (Names{
                             "BUERO_CODE|0|3|C|CHAR(3)|B\xC3\x9CRO|BUERO-CODE",
                             "BUERO_ORT|4|20|C|CHAR(20)|B\xC3\x9CRO|BUERO-ORT",
                         }));
}

// The first record of an import replaces the table's columns and the later ones append. OFFICE
// yields no lines, so it must not use up the replace; otherwise JOB's columns would be added
// behind DEPT's old ones.
TEST_F(IdmsRecordImport, ARecordTheReportNoLongerHasLeavesTheReplaceToTheNext) {
  const std::string text = idmstest::Fixture("employee.sch");
  const std::string report = files_.Write("emp.sch", text);
  ASSERT_EQ(lcl_LoadSchemaFile(report), 0);
  // OFFICE is gone from the report since it was loaded.
  const std::size_t office = text.find("       ADD\n       RECORD NAME IS OFFICE");
  // Cuts from OFFICE's own ADD line up to the next one. The searched text is 10 characters long,
  // so starting at office + 10 steps over the ADD that was just found.
  files_.Write("emp.sch", text.substr(0, office) + text.substr(text.find("       ADD", office + 10)));
  // DEPT had three columns before, as many as JOB brings, so the check at the end has to compare
  // names and not just the count.
  ASSERT_EQ(Columns(11).size(), 3u);  // DEPT's columns
  dialogs().AnswerBox(dlg::Answer::Yes).AnswerBox(dlg::Answer::No);
  ImportRecords(1, {"OFFICE", "JOB"}, [](frmImportCobol& import) {
    // OFFICE has no lines, so it and JOB both begin on row 1.
    EXPECT_EQ(import.grdSchema().cell(1, 2), "1");
    EXPECT_EQ(import.grdSchema().cell(2, 2), "1");
  });
  ASSERT_TRUE(copybookShown_);
  Names names;
  for (const std::string& column : Columns(11)) names.push_back(column.substr(0, column.find('|')));
  EXPECT_EQ(names, (Names{"JOB_ID_0440", "JOB_FLAGS", "JOB_TITLE_0440"}));
}

}  // namespace
