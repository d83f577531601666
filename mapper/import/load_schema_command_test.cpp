// File, Load IDMS Schema for Reference and the schema window: the menu's
// loop, the window's labels and grids, the subschema loader's outcomes and
// the state each leaves, the registration the editors read, and the
// restricted edition, which reaches none of it.
#include "mapper/import/load_schema_command.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>

#include <string>
#include <vector>

#include "mapper/edition.h"
#include "mapper/import/commands_test_fixture.h"
#include "mapper/import/detect_file_type.h"
#include "mapper/import/file_kind.h"
#include "mapper/import/schema_entry.h"
#include "mapper/import/schema_window.h"
#include "mapper/import/testing/idms_fixtures.h"
#include "mapper/shell/shell_globals.h"
#include "platform/grid/grid_view.h"

namespace {

using idmstest::FixturePath;
using shelltest::WindowsOf;

// Expected as the dialog receives them, not as the command passes them:
// "(*.sch;*.sub)|*.sch;*.sub" arrives as "(*.sch *.sub)", the entries are joined by ";;", and
// "*.*" becomes "*".
constexpr char kNoSchemaFilter[] = "IDMS Schemas (*.sch);;IDMS Subschemas (*.sub);;All Files (*)";
constexpr char kLoadedFilter[] = "IDMS IDD Files (*.sch *.sub);;All Files (*)";
constexpr char kSubschemaFilter[] = "IDMS Subschemas (*.sub);;All Files (*)";

// Drives the command through the menu, or the loaders directly, against scripted dialogs. A test
// queues its answers first, runs the load, and then compares the recorded dialogs with the
// window's labels, its grids and the globals. Boxes and file dialogs accumulate over a test, so
// later steps count from a size noted before them.
class LoadSchema : public importtest::CommandsTest {
 protected:
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so the tests below need no edition
    // check of their own.
    if (!edition::kFull) GTEST_SKIP() << "IDMS schemas are loaded in the full edition only";
  }
  ~LoadSchema() override {
    // This destructor body runs before the base class is torn down, so the windows can still be
    // found through the inherited frame_.
    for (SchemaWindow* w : WindowsOf<SchemaWindow>(frame_)) w->close();
    // Sending the DeferredDelete events by type destroys the closed windows here and now;
    // otherwise they would wait for an event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The command, with its dialogs scripted before.
  void RunLoad() {
    frame_.menuItem("mnuSchema")->trigger();
    // Handles the events posted during the command before a test looks at windows, labels or the
    // active list.
    QApplication::processEvents();
  }

  std::string Info() const { return frame_.infoLabel()->text().toStdString(); }
  // The name must be that of an existing QLabel, since the result of findChild is used unchecked.
  static std::string Label(SchemaWindow* w, const char* name) {
    return w->findChild<QLabel*>(QString::fromLatin1(name))->text().toStdString();
  }
  // The filters of the file dialogs shown from the one numbered `from` on.
  std::vector<std::string> Filters(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < dialogs_.fileDialogs().size(); ++i)
      out.push_back(dialogs_.fileDialogs()[i].request.filter);
    return out;
  }
  // The visible rows of a grid, column 1 (and 3 for the sets).
  static std::vector<std::string> Visible(const grid::GridModel& g) {
    std::vector<std::string> out;
    // Row 0 holds the headings, so the data rows run from 1 up to and including MaxRows().
    for (int r = 1; r <= g.MaxRows(); ++r) {
      if (g.RowHidden(r)) continue;
      // The records grid has fewer than three columns and gives "EMPLOYEE". The sets grid gives
      // set and member, as in "COVERAGE-CLAIMS/DENTAL-CLAIM", because a set with several members
      // has one row for each and the set name alone would not tell them apart.
      out.push_back(g.MaxCols() >= 3 ? g.cell(r, 1) + "/" + g.cell(r, 3) : g.cell(r, 1));
    }
    return out;
  }
  // Labels and visible rows, to tell that a refused load changed nothing.
  static std::string State(SchemaWindow* w) {
    // Takes the subschema name and file from the accessors and from the labels, so a load that
    // changed only one of the two still shows as a difference.
    std::string s = w->SchemaName() + "|" + w->SchemaVersion() + "|" + w->SubschemaName() + "|" + w->SubschemaFile() +
                    "|" + Label(w, "lblSubschemaName") + "|" + Label(w, "lblSubschemaFile");
    for (const std::string& r : Visible(w->RecordsGrid())) s += "|" + r;
    for (const std::string& r : Visible(w->SetsGrid())) s += "|" + r;
    return s;
  }
};

TEST_F(LoadSchema, LoadsTheWindowWithTheGaugeAndGivesTheFocusBack) {
  TablesWindow* tables = ListTables();
  // Noted while the tables window is active, so the end of the test can tell that the focus went
  // back to it and did not stay with the new schema window.
  const int active = g_ActiveWindow;
  std::vector<int> gauge;
  // Samples the gauge each time the hook is called during the load, and only while it is visible,
  // so the first and last samples are the first and last values shown.
  dialogs_.OnProcessEvents([&] {
    if (frame_.gauge()->isVisible()) gauge.push_back(frame_.gauge()->value());
  });
  const std::string path = FixturePath("employee.sch");
  const std::size_t first = dialogs_.fileDialogs().size();
  dialogs_.ChooseFile(path).AnswerBox(dlg::Answer::No);
  RunLoad();
  // The hook holds references to locals of this test, so it is taken off as soon as the load is
  // over.
  dialogs_.OnProcessEvents(nullptr);

  ASSERT_EQ(dialogs_.fileDialogs().size(), first + 1);
  EXPECT_EQ(dialogs_.fileDialogs()[first].request.title, "Load IDMS Schema File");
  EXPECT_EQ(dialogs_.fileDialogs()[first].request.filter, kNoSchemaFilter);
  EXPECT_TRUE(dialogs_.fileDialogs()[first].request.mustExist);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  const dlg::ShownBox& asked = dialogs_.boxes()[0];
  EXPECT_EQ(asked.text, "(I0003) Schema " + path + " loaded successfully!\n\nWould you like to load a Subschema Now?");
  EXPECT_EQ(asked.title, "Load Complete");
  EXPECT_EQ(asked.icon, dlg::Icon::Question);
  EXPECT_EQ(asked.buttons, dlg::Buttons::YesNo);

  const std::vector<SchemaWindow*> windows = WindowsOf<SchemaWindow>(frame_);
  ASSERT_EQ(windows.size(), 1u);
  SchemaWindow* w = windows[0];
  EXPECT_EQ(glbl_LoadedSchema(), w);
  EXPECT_EQ(glbl_LoadedSchemaReference(), w);
  EXPECT_TRUE(g_SchemaWindowOpen);
  EXPECT_EQ(w->objectName().toStdString(), "frmOpenSchema");
  EXPECT_EQ(w->windowTitle().toStdString(), "IDMS Schema EMPSCHM");
  EXPECT_FALSE(w->windowIcon().isNull());
  EXPECT_EQ(w->property("helpContext").toLongLong(), 1022);
  EXPECT_EQ(w->SchemaFile(), path);
  const std::vector<std::pair<const char*, std::string>> labels = {
      {"lblSchemaFile", path},       {"Label1", "Schema Name:"}, {"lblSchemaName", "EMPSCHM"},
      {"Label2", "Schema Version:"}, {"lblVersion", "100"},      {"Label3", "Subschema Name:"},
      {"lblSubschemaName", ""},      {"lblSubschemaFile", ""},
  };
  for (const auto& [name, text] : labels) EXPECT_EQ(Label(w, name), text) << name;

  const grid::GridModel& recs = w->RecordsGrid();
  EXPECT_EQ(recs.cell(0, 1), "Record Name");
  // As wide as the three visible columns of the sets grid together: 20 + 18 + 18 = 56.
  EXPECT_EQ(recs.ColWidth(1), 56);
  // Hidden columns still carry values that cell() returns: column 2 holds "36" for EMPLOYEE
  // although the user does not see it.
  EXPECT_TRUE(recs.ColHidden(2));
  ASSERT_EQ(recs.MaxRows(), 7);
  EXPECT_EQ(recs.cell(2, 1), "EMPLOYEE");
  EXPECT_EQ(recs.cell(2, 2), "36");
  EXPECT_FALSE(recs.IsCellEditable(1, 1));
  const grid::GridModel& sets = w->SetsGrid();
  const std::vector<std::pair<std::string, double>> headings = {
      {"Set Name", 20}, {"Owner Record", 18}, {"Member Record", 18}};
  for (int col = 1; col <= 3; ++col) {
    EXPECT_EQ(sets.cell(0, col), headings[col - 1].first);
    EXPECT_EQ(sets.ColWidth(col), headings[col - 1].second);
    EXPECT_FALSE(sets.ColHidden(col));
  }
  EXPECT_TRUE(sets.ColHidden(4));
  EXPECT_TRUE(sets.ColHidden(5));
  ASSERT_EQ(sets.MaxRows(), 6);
  // The hidden columns 4 and 5 are checked in both forms: row 4 has no number and "Y", row 3 has
  // "195" and "N".
  const std::vector<std::string> claims = {sets.cell(4, 1), sets.cell(4, 2), sets.cell(4, 3), sets.cell(4, 4),
                                           sets.cell(4, 5)};
  EXPECT_EQ(claims, (std::vector<std::string>{"COVERAGE-CLAIMS", "COVERAGE", "DENTAL-CLAIM", "", "Y"}));
  EXPECT_EQ(sets.cell(3, 4), "195");
  EXPECT_EQ(sets.cell(3, 5), "N");
  EXPECT_FALSE(sets.IsCellEditable(1, 1));
  // Compared by address: the views must show the very models the accessors return, or the cell
  // checks above would say nothing about what is on screen.
  EXPECT_EQ(w->findChild<grid::GridView*>("grdRecs")->gridModel(), &recs);
  EXPECT_EQ(w->findChild<grid::GridView*>("grdSets")->gridModel(), &sets);

  ASSERT_FALSE(gauge.empty());
  // Only the ends are fixed. The percents between them depend on the lengths of the fixture's
  // lines.
  EXPECT_EQ(gauge.front(), 0);
  EXPECT_EQ(gauge.back(), 100);
  EXPECT_FALSE(frame_.gauge()->isVisible());
  EXPECT_EQ(Info(), "Schema load complete");
  EXPECT_EQ(g_ActiveWindow, active);
  EXPECT_EQ(frame_.mdiArea()->activeSubWindow(), tables);
  ExpectDefaultPointerThroughout();
}

TEST_F(LoadSchema, TheMenuLoopsUntilALoadOrACancel) {
  const std::string schema = FixturePath("employee.sch");
  const std::string subschema = FixturePath("empss01.sub");
  // Readable, but neither a schema nor a subschema report, so it reaches the default case of the
  // command's switch.
  const std::string copybook = files_.Write("rec.fd", "       01 REC.\n         05 A PIC X.\n");
  // A copybook is refused; the schema is loaded and a subschema asked for.
  const std::size_t first = dialogs_.fileDialogs().size();
  // Answers are used up in the order they are queued, so each line here is one round of the loop.
  // No cancel is queued at the end, because the loaded subschema must end the command by itself.
  dialogs_.ChooseFile(copybook).AnswerBox(dlg::Answer::OK);
  dialogs_.ChooseFile(schema).AnswerBox(dlg::Answer::Yes);
  dialogs_.ChooseFile(subschema).AnswerBox(dlg::Answer::OK);
  RunLoad();
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "(E0015) Invalid Schema file",
                "(I0003) Schema " + schema + " loaded successfully!\n\nWould you like to load a Subschema Now?",
                "(I0004) Subschema " + subschema + " loaded successfully!",
            }));
  EXPECT_EQ(dialogs_.boxes()[0].title, "File error");
  EXPECT_EQ(dialogs_.boxes()[2].title, "Load Complete");
  EXPECT_EQ(dialogs_.boxes()[2].icon, dlg::Icon::None);
  // The filter is chosen anew each round. The refused copybook leaves no schema loaded, so the
  // first filter comes twice; after the Yes the subschema filter wins over the one for a loaded
  // schema.
  EXPECT_EQ(Filters(first), (std::vector<std::string>{kNoSchemaFilter, kNoSchemaFilter, kSubschemaFilter}));
  SchemaWindow* w = glbl_LoadedSchema();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SubschemaName(), "EMPSS01");
  EXPECT_EQ(Label(w, "lblSubschemaFile"), subschema);
  EXPECT_EQ(Info(), "Subschema load complete");
  // An answer left over would mean that the loop ended a dialog too early.
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
  ExpectDefaultPointerThroughout();

  // The same schema again: nothing is read, the subschema stays, and the
  // question comes again.
  std::size_t from = dialogs_.boxes().size();
  const std::size_t dialogsBefore = dialogs_.fileDialogs().size();
  dialogs_.ChooseFile(schema).AnswerBox(dlg::Answer::No);
  RunLoad();
  // Each run starts without the subschema request of the run before, so with a schema loaded the
  // combined filter appears, not the subschema one.
  EXPECT_EQ(Filters(dialogsBefore), std::vector<std::string>{kLoadedFilter});
  EXPECT_EQ(BoxTexts(from),
            (std::vector<std::string>{"(I0003) Schema " + schema +
                                      " loaded successfully!\n\nWould you like to load a Subschema Now?"}));
  // Compared by pointer: the window must be the same object, not a new one with the same contents.
  EXPECT_EQ(WindowsOf<SchemaWindow>(frame_), std::vector<SchemaWindow*>{w});
  EXPECT_EQ(w->SubschemaName(), "EMPSS01");
  ExpectDefaultPointerThroughout();

  // A cancel at once ends the command without a box.
  from = dialogs_.boxes().size();
  dialogs_.CancelFile();
  RunLoad();
  EXPECT_EQ(dialogs_.boxes().size(), from);
}

// Calls the loaders directly, since their results, 0 for loaded and 1 for refused, cannot be seen
// through the menu. The order of the steps matters: the first needs no schema loaded, and each
// later one starts from the subschema the step before left.
TEST_F(LoadSchema, EachSubschemaOutcomeLeavesItsState) {
  dialogs_.AnswerBox(dlg::Answer::OK);
  ASSERT_EQ(lcl_LoadSubschemaFile(FixturePath("empss01.sub")), 1);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text, "(E0007) An IDMS Schema must be loaded prior to loading subschema information");
  EXPECT_EQ(dialogs_.boxes()[0].title, "IDMS Schema Required");

  ASSERT_EQ(lcl_LoadSchemaFile(FixturePath("employee.sch")), 0);
  SchemaWindow* w = glbl_LoadedSchema();
  ASSERT_NE(w, nullptr);
  // No answer is queued for this success, because the "(I0004)" box comes from the command and not
  // from the loader.
  ASSERT_EQ(lcl_LoadSubschemaFile(FixturePath("empss01.sub")), 0);
  // A subschema hides rows and removes none: 3 of the 7 records and 3 of the 6 set rows stay
  // visible.
  EXPECT_EQ(Visible(w->RecordsGrid()), (std::vector<std::string>{"DEPARTMENT", "EMPLOYEE", "COVERAGE"}));
  EXPECT_EQ(Visible(w->SetsGrid()),
            (std::vector<std::string>{"DEPT-EMPLOYEE/EMPLOYEE", "COVERAGE-CLAIMS/HOSPITAL-CLAIM",
                                      "COVERAGE-CLAIMS/DENTAL-CLAIM"}));
  const std::string applied = State(w);

  // jobs.sub loads well by itself further down, so only the added line of 100 characters makes
  // this copy fail. As it comes last, everything before it has been read by then, and still
  // nothing of it may show in the window.
  const std::string longLine = files_.Write("long.sub", idmstest::Fixture("jobs.sub") + std::string(100, 'X') + "\n");
  struct Case {
    const char* what;
    std::string path;
    const char* text;  // the start of the one box
    const char* title;
  } refused[] = {
      {"another schema", FixturePath("otherschema.sub"),
       "(E0008) Subschema Schema Name does not match the loaded Schema name", "Subschema Mismatch"},
      {"another version", FixturePath("otherversion.sub"),
       "(E0009) Subschema Version does not match the loaded Schema Version", "Subschema Version Mismatch"},
      {"a line that cannot be read", longLine, "(E0002) An error occurred when reading ", "File Read Error"},
  };
  for (const Case& c : refused) {
    const std::size_t from = dialogs_.boxes().size();
    dialogs_.AnswerBox(dlg::Answer::OK);
    EXPECT_EQ(lcl_LoadSubschemaFile(c.path), 1) << c.what;
    ASSERT_EQ(dialogs_.boxes().size(), from + 1) << c.what;
    // rfind with position 0 can match only at the start, so this is a prefix test. It leaves open
    // how the E0002 text goes on.
    EXPECT_EQ(dialogs_.boxes()[from].text.rfind(c.text, 0), 0u) << c.what;
    EXPECT_EQ(dialogs_.boxes()[from].title, c.title) << c.what;
    EXPECT_EQ(State(w), applied) << c.what;
  }
  // Four refusals have come up so far and only one beep, which matches the single E0002 among
  // them.
  EXPECT_EQ(dialogs_.beeps(), 1);

  // Another subschema replaces the one before.
  ASSERT_EQ(lcl_LoadSubschemaFile(FixturePath("jobs.sub")), 0);
  // Applied to the whole schema, not to the rows EMPSS01 had left: JOB was hidden before and must
  // come back, while DEPARTMENT and COVERAGE must go.
  EXPECT_EQ(Visible(w->RecordsGrid()), (std::vector<std::string>{"EMPLOYEE", "JOB"}));
  EXPECT_EQ(Visible(w->SetsGrid()), std::vector<std::string>{"JOB-EMPLOYEE/EMPLOYEE"});
  EXPECT_EQ(w->SubschemaName(), "EMPSS03");

  // A report that is no subschema: no subschema at all, every row shown.
  dialogs_.AnswerBox(dlg::Answer::OK);
  EXPECT_EQ(lcl_LoadSubschemaFile(FixturePath("broken.sub")), 1);
  EXPECT_EQ(dialogs_.boxes().back().text, "(E0010) An unexpected error occurred in processing the IDD Subschema file");
  EXPECT_EQ(dialogs_.boxes().back().title, "File error");
  // Unlike the mismatches and the read error above, this failure does not keep the subschema
  // before it: EMPSS03 is gone, and the grids are back at the schema's full 7 and 6 rows.
  EXPECT_EQ(Visible(w->RecordsGrid()).size(), 7u);
  EXPECT_EQ(Visible(w->SetsGrid()).size(), 6u);
  EXPECT_EQ(w->SubschemaName(), "");
  EXPECT_EQ(Label(w, "lblSubschemaName"), "");
  EXPECT_EQ(Label(w, "lblSubschemaFile"), "");
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
  // No BusyCursorScope of the command surrounds these calls, so any other depth would come from a
  // loader that returned without undoing its own.
  EXPECT_EQ(g_WaitDepth, 0);
}

TEST_F(LoadSchema, ARefusedOrUnreadableReportKeepsTheReferenceBefore) {
  TablesWindow* tables = ListTables();
  const int active = g_ActiveWindow;
  ASSERT_EQ(lcl_LoadSchemaFile(FixturePath("employee.sch")), 0);
  SchemaWindow* before = glbl_LoadedSchema();
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(lcl_LoadSubschemaFile(FixturePath("empss01.sub")), 0);

  // The reports written here name the schema OTHER, so a load that got halfway would be told apart
  // from EMPSCHM. This one has a DATE where the version is expected; the next has a set without an
  // owner.
  const std::string noVersion = files_.Write("nover.sch", "       ADD\n       SCHEMA NAME IS OTHER DATE IS 1\n");
  const std::string noOwner = files_.Write(
      "noowner.sch", "       ADD\n       SCHEMA NAME IS OTHER VERSION IS 1\n       ADD\n       SET NAME IS S\n");
  // The schema header is good and the unreadable line follows it, so the failure comes after the
  // load has begun.
  const std::string longLine =
      files_.Write("long.sch", "       ADD\n       SCHEMA NAME IS OTHER VERSION IS 1\n" + std::string(100, 'X') + "\n");
  struct Case {
    std::string path;
    const char* text;
    const char* title;
  } cases[] = {
      {noVersion, "(E0006) An unexpected error occurred in processing the IDD Schema file", "File error"},
      {noOwner, "(E0006) An unexpected error occurred in processing the IDD Schema file", "File error"},
      {longLine, "(E0002) An error occurred when reading ", "File Read Error"},
      {files_.Path("missing.sch"), "(E0002) An error occurred when reading ", "File Read Error"},
  };
  for (const Case& c : cases) {
    const std::size_t from = dialogs_.boxes().size();
    dialogs_.AnswerBox(dlg::Answer::OK);
    EXPECT_EQ(lcl_LoadSchemaFile(c.path), 1) << c.path;
    // A window that a failed load had made and closed would still be counted as the frame's until
    // its deferred delete has run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(dialogs_.boxes().size(), from + 1) << c.path;
    EXPECT_EQ(dialogs_.boxes()[from].text.rfind(c.text, 0), 0u) << c.path;
    EXPECT_EQ(dialogs_.boxes()[from].title, c.title) << c.path;
    EXPECT_EQ(WindowsOf<SchemaWindow>(frame_), std::vector<SchemaWindow*>{before}) << c.path;
    EXPECT_EQ(glbl_LoadedSchema(), before) << c.path;
    EXPECT_EQ(before->SubschemaName(), "EMPSS01") << c.path;
    EXPECT_EQ(g_ActiveWindow, active) << c.path;
    EXPECT_EQ(frame_.mdiArea()->activeSubWindow(), tables) << c.path;
    EXPECT_FALSE(frame_.gauge()->isVisible()) << c.path;
  }
  // Two of the four cases are read errors (E0002), the other two E0006.
  EXPECT_EQ(dialogs_.beeps(), 2);
  ExpectDefaultPointerThroughout();

  // Another schema replaces the window and drops the subschema.
  const std::string other = files_.Write("other.sch", idmstest::Fixture("employee.sch"));
  // The contents equal those of the loaded schema and only the path differs. That is enough for a
  // new load, whereas the same path again is not read a second time.
  ASSERT_EQ(lcl_LoadSchemaFile(other), 0);
  // The replaced window goes by deferred delete, so without this two windows would be found below.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const std::vector<SchemaWindow*> windows = WindowsOf<SchemaWindow>(frame_);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_NE(windows[0], before);
  EXPECT_EQ(glbl_LoadedSchema(), windows[0]);
  EXPECT_EQ(windows[0]->SubschemaName(), "");
}

TEST_F(LoadSchema, CrLfReportsAndLatin1NamesReadThroughTheLineReader) {
  // A CR LF copy of the schema: its version "100" is the LF subschema's.
  const std::string crlf = files_.Write("crlf.sch", idmstest::WithCrLf(idmstest::Fixture("employee.sch")));
  ASSERT_EQ(lcl_LoadSchemaFile(crlf), 0);
  SchemaWindow* w = glbl_LoadedSchema();
  ASSERT_NE(w, nullptr);
  // Were the CR kept, the version would read "100\r" and the LF subschema loaded below would be
  // refused with E0009.
  EXPECT_EQ(Label(w, "lblVersion"), "100");
  EXPECT_EQ(w->RecordsGrid().cell(7, 1), "OFFICE");
  EXPECT_EQ(w->SetsGrid().cell(4, 5), "Y");
  ASSERT_EQ(lcl_LoadSubschemaFile(FixturePath("empss01.sub")), 0);
  EXPECT_EQ(Visible(w->RecordsGrid()), (std::vector<std::string>{"DEPARTMENT", "EMPLOYEE", "COVERAGE"}));
  // And the other way round: an LF schema, a CR LF subschema.
  ASSERT_EQ(lcl_LoadSchemaFile(FixturePath("employee.sch")), 0);
  // Loading from another path replaced the window, so the pointer has to be fetched again before
  // its grids are read.
  w = glbl_LoadedSchema();
  ASSERT_EQ(lcl_LoadSubschemaFile(files_.Write("crlf.sub", idmstest::WithCrLf(idmstest::Fixture("jobs.sub")))), 0);
  EXPECT_EQ(Visible(w->RecordsGrid()), (std::vector<std::string>{"EMPLOYEE", "JOB"}));

  // Latin-1 names show as their characters and match byte for byte.
  const std::string latin1 = files_.Write(
      "latin1.sch",
      "       ADD\n       SCHEMA NAME IS \xC4MTER VERSION IS 1\n       ADD\n       RECORD NAME IS B\xDCRO\n"
      "           .\n       ADD\n       RECORD NAME IS K\334CHE\n");
  ASSERT_EQ(lcl_LoadSchemaFile(latin1), 0);
  w = glbl_LoadedSchema();
  // The single byte C4 of the file comes back as C3 84, because toStdString() gives UTF-8.
  EXPECT_EQ(w->windowTitle().toStdString(), "IDMS Schema \xC3\x84MTER");
  EXPECT_EQ(Label(w, "lblSchemaName"), "\xC3\x84MTER");
  // The test makes no Qt conversion here, so the text is already UTF-8 in the grid itself, not
  // just in the labels.
  EXPECT_EQ(w->RecordsGrid().cell(1, 1), "B\xC3\x9CRO");
  // The U umlaut is written in octal because of what follows it: a hex escape takes in all hex
  // digits after it, so \xDC before "CHE" would swallow the C. An octal one stops after three
  // digits, which makes \3341 the umlaut and a "1".
  ASSERT_EQ(lcl_LoadSubschemaFile(
                files_.Write("latin1.sub",
                             "       ADD\n       SUBSCHEMA NAME IS \3341 OF SCHEMA NAME IS \xC4MTER VERSION IS 1\n"
                             "       ADD\n       RECORD NAME IS K\334CHE\n")),
            0);
  EXPECT_EQ(Label(w, "lblSubschemaName"), "\303\2341");
  EXPECT_EQ(Visible(w->RecordsGrid()), std::vector<std::string>{"K\303\234CHE"});
  // The same name in another case (lower-case a-umlaut) is another schema.
  dialogs_.AnswerBox(dlg::Answer::OK);
  // The version is the loaded one, so only the name can cause the refusal.
  EXPECT_EQ(lcl_LoadSubschemaFile(files_.Write(
                "other.sub", "       ADD\n       SUBSCHEMA NAME IS S OF SCHEMA NAME IS \xE4MTER VERSION IS 1\n")),
            1);
  // Compares all boxes of the test, which also shows that none of the loads above raised one.
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"(E0008) Subschema Schema Name does not match the loaded Schema name"});
}

TEST_F(LoadSchema, TheWindowIsTheReferenceUntilItCloses) {
  TablesWindow* tables = ListTables();
  ASSERT_EQ(lcl_LoadSchemaFile(FixturePath("employee.sch")), 0);
  // A QPointer turns null when its window is destroyed, so the check after the close can see the
  // deletion without using a dangling pointer.
  QPointer<SchemaWindow> w = glbl_LoadedSchema();
  ASSERT_TRUE(w);
  EXPECT_TRUE(frame_.menuItem("mnuImport")->isEnabled());

  // Activated, it leaves no list window active.
  frame_.mdiArea()->setActiveSubWindow(w);
  QApplication::processEvents();
  EXPECT_EQ(g_ActiveWindow, 0);
  EXPECT_FALSE(frame_.menuItem("mnuImport")->isEnabled());
  tables->BringForward();
  QApplication::processEvents();
  EXPECT_EQ(g_ActiveWindow, glbl_WindowIndex(tables));
  EXPECT_TRUE(frame_.menuItem("mnuImport")->isEnabled());

  // An editor that clears the flag for its lifetime hides the reference.
  g_SchemaWindowOpen = false;
  // The window is still open at this point: the flag alone decides whether the readers return it.
  EXPECT_EQ(glbl_LoadedSchema(), nullptr);
  EXPECT_EQ(glbl_LoadedSchemaReference(), nullptr);
  // Set again by hand, so that it is the close below that clears it and not this test.
  g_SchemaWindowOpen = true;
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  EXPECT_FALSE(g_SchemaWindowOpen);
  EXPECT_EQ(glbl_LoadedSchema(), nullptr);
  EXPECT_EQ(glbl_LoadedSchemaReference(), nullptr);
}

TEST_F(LoadSchema, ALibraryThatCannotBeLoadedStopsTheCommand) {
  cobparser::ParserLibrary::SetProgramFolder("/nonexistent-folder");
  // The cancel at the end stops the loop should the file dialog come back after the box; the
  // checks below do not ask whether it did.
  dialogs_.ChooseFile(FixturePath("employee.sch")).AnswerBox(dlg::Answer::OK).CancelFile();
  RunLoad();
  // The program folder is set through a static call and would outlast this test. It is put back
  // before the checks, because a failed ASSERT returns at once.
  importtest::UseProgramLibrary();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_NE(dialogs_.boxes()[0].text.find("libQMRCOBP.so cannot be loaded"), std::string::npos);
  EXPECT_TRUE(WindowsOf<SchemaWindow>(frame_).empty());
  ExpectDefaultPointerThroughout();
}

// Kept apart from LoadSchema, whose SetUp skips in the very edition this one is about.
class RestrictedSchema : public importtest::CommandsTest {};

TEST_F(RestrictedSchema, TheRestrictedEditionHasNoSchemaMenuNorKinds) {
  if (edition::kFull) GTEST_SKIP() << "the restricted edition's behaviour";
  EXPECT_FALSE(frame_.menuItem("mnuSchema")->isVisible());
  const std::size_t dialogs = dialogs_.fileDialogs().size();
  // Triggered from code although the item is hidden: whether the menu item or the command's own
  // edition check stops it, no dialog may come up.
  frame_.menuItem("mnuSchema")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogs_.fileDialogs().size(), dialogs);
  EXPECT_TRUE(dialogs_.boxes().empty());
  // The kinds depend on the edition too: the full edition takes this same file for a schema
  // report.
  EXPECT_NE(glbl_DetectFileType(FixturePath("employee.sch")), kFileSchemaReport);
  for (const char* sub : {"empss01.sub", "jobs.sub"})
    EXPECT_NE(glbl_DetectFileType(FixturePath(sub)), kFileSubschemaReport) << sub;
  EXPECT_TRUE(WindowsOf<SchemaWindow>(frame_).empty());
  EXPECT_FALSE(g_SchemaWindowOpen);
}

}  // namespace
