// File, Import External File on the frame with scripted dialogs: the dialog,
// each refusal and the dialog again, the hand-over of a copybook, and the
// Columns window whose table becomes the target.
#include "mapper/import/import_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "mapper/edition.h"
#include "mapper/import/commands_test_fixture.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/toolbar_button.h"

namespace {

namespace tables_col = lists::tables_col;

constexpr char kCopybook[] = "       01  REC.\n           05  A  PIC X(4).\n";

// What the copybook import was handed, and the state it found.
struct HandOver {
  std::string path;
  // Kind of the window that was active at the hand-over; a run from a Columns window must have
  // switched to its Tables window by then.
  int activeKind = 0;
  // The grid's current row and its active cell are recorded separately; all three stay 0 when the
  // active window has no grid.
  int tablesRow = 0;
  int activeRow = 0, activeCol = 0;
  int importIntoColumns = 0;
  bool busy = false;
};

// Puts a recorder in place of the copybook import, so a test sees what the command hands over and
// chooses the answer through importResult_: with 0 the command ends, with 1 it asks for a file
// again.
class ImportCommand : public importtest::CommandsTest {
 protected:
  ImportCommand() {
    SetCopybookImporter([this](const std::string& path) {
      HandOver h{path, g_ListWindowInfo[g_ActiveWindow].Kind};
      if (const grid::GridModel* g = g_ListWindows[g_ActiveWindow]->Grid()) {
        h.tablesRow = g->Row();
        h.activeRow = g->ActiveRow();
        h.activeCol = g->ActiveCol();
      }
      h.importIntoColumns = g_ImportIntoColumns;
      h.busy = dialogs_.busyCursorShown();
      handOvers_.push_back(h);
      glbl_EndWait();  // as the copybook import does before it shows its dialog
      return importResult_;
    });
  }
  // The importer holds this fixture's address, so it has to go before the fixture does; an empty
  // one brings lcl_LoadCopybookFile back.
  ~ImportCommand() override { SetCopybookImporter(nullptr); }

  void RunImport() {
    frame_.menuItem("mnuImport")->trigger();
    QApplication::processEvents();
  }

  std::vector<HandOver> handOvers_;
  int importResult_ = 0;
};

// The answers are queued in the order the command will ask for them: each chosen file is followed
// by the OK for its refusal, and the cancelled dialog ends the loop.
TEST_F(ImportCommand, RefusalsBringTheDialogBackUntilCancelled) {
  ListTables();
  const std::string use = files_.Write("tables.use", "DROP TABLE O.T\r\nUSE TABLE O.T DBTYPE HSK\r\n");
  const std::string dbdSource = files_.Write("db.dbd", "         DBD   NAME=DB\n");
  const std::string unknown = files_.Write("notes.txt", "nothing here\n");
  // A line must be shorter than 100 characters to be read, so with 120 the detection already fails
  // on the first line.
  const std::string tooLong = files_.Write("long.fd", std::string(120, 'x') + "\n");
  dialogs_.ChooseFile(unknown).AnswerBox(dlg::Answer::OK);
  dialogs_.ChooseFile(use).AnswerBox(dlg::Answer::OK);
  dialogs_.ChooseFile(dbdSource).AnswerBox(dlg::Answer::OK);
  // Two boxes for one file: the read error comes first, then the kind is still unknown and E0012
  // follows.
  dialogs_.ChooseFile(tooLong).AnswerBox(dlg::Answer::OK).AnswerBox(dlg::Answer::OK);
  dialogs_.CancelFile();
  // Counted here so that boxes shown while the Tables window was listed would not shift the
  // indexes below.
  const std::size_t before = dialogs_.boxes().size();
  RunImport();

  ASSERT_EQ(dialogs_.fileDialogs().size(), 6u);  // Open Repository, then five
  for (std::size_t i = 1; i < 6; ++i) {
    const dlg::ShownFileDialog& d = dialogs_.fileDialogs()[i];
    EXPECT_FALSE(d.save);
    EXPECT_EQ(d.request.title, "Import File");
    EXPECT_EQ(d.request.filter, "COBOL Copybooks (*.fd);;All Files (*)");
    EXPECT_TRUE(d.request.mustExist);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"(E0012) Unrecognized file type", "File error"},
      {"(E0017) USE Statement files can only be imported when a Data Catalog list is selected.",
       "Invalid Request"},
      {"(E0018) Unsupported file type", "File error"},
      {"", "File Read Error"},  // E0002 (its text: detect_file_type_test), then E0012
      {"(E0012) Unrecognized file type", "File error"},
  };
  ASSERT_EQ(dialogs_.boxes().size() - before, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const dlg::ShownBox& box = dialogs_.boxes()[before + i];
    if (!expected[i].first.empty()) {
      EXPECT_EQ(box.text, expected[i].first);
    }
    EXPECT_EQ(box.title, expected[i].second);
    EXPECT_EQ(box.buttons, dlg::Buttons::OK);
  }
  EXPECT_TRUE(handOvers_.empty());
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
  ExpectDefaultPointerThroughout();
}

TEST_F(ImportCommand, ACopybookIsHandedOverWithItsPath) {
  TablesWindow* tables = ListTables();
  tables->Grid()->SetRow(2);
  g_ImportIntoColumns = -1;  // left from an earlier run on a Columns window
  const std::string path = files_.Write("rec.fd", kCopybook);
  dialogs_.ChooseFile(path);
  RunImport();
  ASSERT_EQ(handOvers_.size(), 1u);
  EXPECT_EQ(handOvers_[0].path, path);
  EXPECT_EQ(handOvers_[0].activeKind, kKindTables);
  EXPECT_EQ(handOvers_[0].tablesRow, 2);
  EXPECT_EQ(handOvers_[0].importIntoColumns, 0);
  // The command hands over with the busy pointer still on; ending that wait is left to the
  // importer.
  EXPECT_TRUE(handOvers_[0].busy);
  ExpectDefaultPointerThroughout();

  // Nothing imported: the dialog again. Tool-bar button 3 runs the same command.
  importResult_ = 1;
  // A result of 1 brings the dialog back, so the cancel is needed to end this run; the hand-over
  // count goes from 1 to 2.
  dialogs_.ChooseFile(path).CancelFile();
  frame_.toolbarButton(3)->click();
  QApplication::processEvents();
  EXPECT_EQ(handOvers_.size(), 2u);
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
  ExpectDefaultPointerThroughout();
}

TEST_F(ImportCommand, OnAColumnsWindowTheListedTableBecomesTheTarget) {
  TablesWindow* tables = ListTables();
  ColumnsWindow* columns = ListColumns(tables, 2);  // EMPLOYEE
  ASSERT_NE(columns, nullptr);
  // Moved off row 2, so that finding row 2 at the hand-over shows that the command looked the
  // table up itself.
  tables->Grid()->SetRow(1);
  Activate(columns);
  dialogs_.ChooseFile(files_.Write("rec.fd", kCopybook));
  RunImport();
  ASSERT_EQ(handOvers_.size(), 1u);
  const HandOver& h = handOvers_[0];
  EXPECT_EQ(h.activeKind, kKindTables);
  EXPECT_EQ(h.tablesRow, 2);
  EXPECT_EQ(tables->Grid()->cell(h.tablesRow, tables_col::kTableNo), "10");
  EXPECT_EQ(h.activeRow, 2);
  EXPECT_EQ(h.activeCol, tables_col::kTableName);
  EXPECT_EQ(h.importIntoColumns, -1);
  EXPECT_EQ(frame_.mdiArea()->activeSubWindow(), tables);
}

TEST_F(ImportCommand, AColumnsWindowWhoseTableRowHasGoneEndsSilently) {
  TablesWindow* tables = ListTables();
  ColumnsWindow* columns = ListColumns(tables, 2);
  ASSERT_NE(columns, nullptr);
  grid::GridModel& g = *tables->Grid();
  g.SetRow(2);
  // Deletes row 2 and then leaves room for one row, so the table that the Columns window lists is
  // in no row of the Tables window.
  g.SetAction(grid::kActionDeleteRow);
  g.SetMaxRows(1);
  Activate(columns);
  const std::size_t dialogsBefore = dialogs_.fileDialogs().size();
  RunImport();
  EXPECT_EQ(dialogs_.fileDialogs().size(), dialogsBefore);
  EXPECT_TRUE(dialogs_.boxes().empty());
  // The Tables window has come to the front although no dialog followed, and g_ImportIntoColumns
  // stays 0 because no target row was found.
  EXPECT_EQ(g_ListWindowInfo[g_ActiveWindow].Kind, kKindTables);
  EXPECT_EQ(g_ImportIntoColumns, 0);
}

TEST_F(ImportCommand, NothingHappensOnOtherWindows) {
  const std::size_t dialogsBefore = dialogs_.fileDialogs().size();
  Activate(Catalogs());
  frame_.menuItem("mnuImport")->trigger();  // the menu state keeps it disabled anyway
  // Called directly, since a disabled menu item does not trigger and would leave the command's own
  // check untested.
  mnuImport_Click();
  TablesWindow* tables = ListTables();
  // The kind is right this time, but a Tables window without rows is refused as well.
  tables->Grid()->SetMaxRows(0);
  mnuImport_Click();
  EXPECT_EQ(dialogs_.fileDialogs().size(), dialogsBefore);
  EXPECT_TRUE(dialogs_.boxes().empty());
}

TEST_F(ImportCommand, ALibraryThatCannotBeLoadedStopsTheCommand) {
  ListTables();
  // A folder without the library makes its loading fail; nothing is queued after the box, as the
  // command ends there instead of asking again.
  cobparser::ParserLibrary::SetProgramFolder("/nonexistent-folder");
  dialogs_.ChooseFile(files_.Write("rec.fd", kCopybook)).AnswerBox(dlg::Answer::OK);
  RunImport();
  // Put back before the assertions, because a failing ASSERT would leave the test early.
  importtest::UseProgramLibrary();
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_NE(dialogs_.boxes()[0].text.find("libQMRCOBP.so cannot be loaded"), std::string::npos);
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
  EXPECT_TRUE(handOvers_.empty());
  ExpectDefaultPointerThroughout();
}

TEST_F(ImportCommand, SchemaReportsByEdition) {
  ListTables();
  // The ADD line names a schema and the second line has a PIC, so each edition finds something to
  // tell the file by.
  const std::string report = files_.Write("emp.sch",
                                          "     ADD SCHEMA NAME IS EMPSCHM VERSION IS 100\n"
                                          "         05  EMP-NAME  PIC X(20).\n");
  if constexpr (edition::kFull) {
    // A schema report, refused by the schema loader: the schema is named on
    // the ADD line itself, not on the line after it. The dialog comes again.
    dialogs_.ChooseFile(report).AnswerBox(dlg::Answer::OK).CancelFile();
    RunImport();
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"(E0006) An unexpected error occurred in processing the IDD Schema file"});
    EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
    EXPECT_TRUE(handOvers_.empty());
  } else {
    // Not recognised by its SCHEMA line; its PIC line makes it a copybook.
    dialogs_.ChooseFile(report);
    RunImport();
    EXPECT_EQ(handOvers_.size(), 1u);
  }
  EXPECT_EQ(dialogs_.unusedAnswers(), 0u);
  ExpectDefaultPointerThroughout();
}

TEST_F(ImportCommand, CorpusPsbSourcesAreNotRecognised) {
  QMR_SKIP_WITHOUT_CORPUS("dbd");
  ListTables();
  dialogs_.ChooseFile((qmrtest::CorpusFolder("dbd") / "PSBPAUTB.psb").string()).AnswerBox(dlg::Answer::OK);
  dialogs_.CancelFile();
  RunImport();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"(E0012) Unrecognized file type"});
}

}  // namespace
