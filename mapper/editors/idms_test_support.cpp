/*
 * Builds a small IDMS repository file, opens it through the frame's own menus, and supplies a
 * schema view held in two in-memory grids. The IdmsFrame constructor runs the path in order: write
 * the file, script the file dialog, open the database, pick the catalog row, open its Tables list.
 * ListColumns continues from that list, while Rows and Record work on the database behind it.
 * FakeSchema acts through global state, the registered schema reference and g_SchemaWindowOpen, so
 * it counts as the loaded schema just while it is alive.
 */
#include "mapper/editors/idms_test_support.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "mapper/repository/open_repositories.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_globals.h"

namespace idmstest {

// The KeyValues updates at the end set each counter to the highest key inserted above them.
// Columns 100 to 102 leave the counter at 102, so the next key drawn is 103 and meets no existing
// row; a row added here with a higher key needs its counter raised too.
void WriteIdmsRepository(const std::string& path) {
  shelltest::WriteRepository(path, {{"Network", "IDMS", "the network"}});
  shelltest::ExecSql(path, R"(
    INSERT INTO Owner VALUES (1, '02:05:09 PM', 'SMITH', 'Main owner', '07/27/1998', '10:00:00 AM', '08/01/1998');
    INSERT INTO Owner VALUES (2, '09:15:00 AM', 'ADAMS', NULL, '01/02/1999', '09:15:00 AM', '01/02/1999');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, PathName, NameType, LeafSegment, Alias, DDDSName,
      RecType, SchemaName, FileName, Subschema, DBDBDName, VersionNo, TableRemarks, RefOnly, RecExitName,
      RecExitMaxLth)
      VALUES (10, 1, 'EMPLOYEE', 1, 'EMPLOYEE', 'NT', 'LEAF', 'EMP', 'DD.NAME', 'RT', 'EMPSCHM', 'FILE',
        'EMPSS01', 'DBD', 100, 'Staff', 'N', 'RECEXIT', '250');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, PathName, SchemaName, Subschema, VersionNo, RefOnly)
      VALUES (11, 1, 'DEPT', 9, 'DEPARTMENT', 'EMPSCHM', 'EMPSS01', 1.5, 'Y');
    INSERT INTO Sets VALUES (50, 1, 11, 'EMPLOYEE', 'DEPT-EMPLOYEE', NULL);
    INSERT INTO Sets VALUES (51, 2, 11, 'COVERAGE', 'EMP-COVERAGE', 'COV');
    INSERT INTO Sets VALUES (52, 3, 11, 'CLAIMS', 'COVERAGE-CLAIMS', NULL);
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, RecRefName, ElementName, SQLDataType, NullIs,
      ExitProc, WithConversion, Remarks)
      VALUES (100, 11, 1, 'DEPT_ID', 'DEPARTMENT', 'DEPT-ID-0410', 'CHAR(4)', '0000', 'DEPTEXIT', 'Y',
        'first line' || char(13) || char(10) || 'second line');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, RecRefName, ElementName, SQLDataType, WithConversion)
      VALUES (101, 11, 2, 'EMP_NAME', 'EMPLOYEE', 'EMP-NAME-0415', 'CHAR(25)', 'N');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, RecRefName, ElementName, SQLDataType, WithConversion)
      VALUES (102, 11, 3, 'OFFICE_CODE', 'OFFICE', 'OFFICE-CODE-0450', 'CHAR(3)', 'N');
    UPDATE KeyValues SET KeyValue = 2 WHERE TableName = 'Owner';
    UPDATE KeyValues SET KeyValue = 11 WHERE TableName = 'Tables';
    UPDATE KeyValues SET KeyValue = 52 WHERE TableName = 'Sets';
    UPDATE KeyValues SET KeyValue = 102 WHERE TableName = 'Columns';
  )");
}

FakeSchema::FakeSchema() {
  glbl_RegisterSchemaReference(this);
  g_SchemaWindowOpen = true;
}

// Clears the registration whatever it holds, so two of these objects should not overlap: the end
// of one would also unregister the other.
FakeSchema::~FakeSchema() {
  glbl_RegisterSchemaReference(nullptr);
  g_SchemaWindowOpen = false;
}

// The grid has to grow before the cells of the new row are set. Line numbers are ten times the
// row, and a hidden record uses up its number like a visible one: JOB in row 3 gets 30, COVERAGE
// after it 40.
void FakeSchema::AddRecord(const std::string& name, bool hidden) {
  const int row = records.MaxRows() + 1;
  records.SetMaxRows(row);
  records.setCell(row, schema_recs_col::kRecordName, name);
  records.setCell(row, schema_recs_col::kLineNumber, std::to_string(10 * row));
  records.SetRowHidden(row, hidden);
}

void FakeSchema::AddSet(const std::string& set, const std::string& owner, const std::string& member, bool linked,
                        bool hidden) {
  const int row = sets.MaxRows() + 1;
  sets.SetMaxRows(row);
  sets.setCell(row, schema_sets_col::kSetName, set);
  sets.setCell(row, schema_sets_col::kOwner, owner);
  sets.setCell(row, schema_sets_col::kMember, member);
  sets.setCell(row, schema_sets_col::kLinked, linked ? "Y" : "N");
  sets.SetRowHidden(row, hidden);
}

// A set with several member records takes one row per member, which is why COVERAGE-CLAIMS is
// added twice. JOB is hidden in the middle of the records, so grid rows and visible rows differ
// from COVERAGE on.
void FillEmployeeSchema(FakeSchema& schema) {
  for (const char* record : {"DEPARTMENT", "EMPLOYEE"}) schema.AddRecord(record);
  schema.AddRecord("JOB", true);
  for (const char* record : {"COVERAGE", "EMP-REC", "OFFICE"}) schema.AddRecord(record);
  schema.AddSet("DEPT-EMPLOYEE", "DEPARTMENT", "EMPLOYEE", false);
  schema.AddSet("EMP-COVERAGE", "EMPLOYEE", "COVERAGE", false);
  schema.AddSet("COVERAGE-CLAIMS", "COVERAGE", "HOSPITAL-CLAIM", false);
  schema.AddSet("COVERAGE-CLAIMS", "COVERAGE", "DENTAL-CLAIM", false);
  schema.AddSet("OFFICE-EMPLOYEE", "OFFICE", "EMPLOYEE", true);
  schema.AddSet("JOB-EMPLOYEE", "JOB", "EMPLOYEE", true, true);
  schema.AddSet("EMP-EMPOSITION", "EMPLOYEE", "EMPOSITION", false);
  schema.AddSet("EMP-BONUS", "EMPLOYEE", "bonus-rec", false);
  schema.AddSet("EMP-COVERAGE2", "EMPLOYEE", "COVERAGE", false);
}

IdmsFrame::IdmsFrame() {
  path_ = f_.dataPath("network.mdb");
  WriteIdmsRepository(path_);
  // The answer must be scripted before the menu item is triggered, because the dialog is asked for
  // during the trigger.
  f_.dialogs().ChooseFile(path_);
  frame().menuItem("mnuOpenDatabase")->trigger();
  QApplication::processEvents();
  auto* catalogs = dynamic_cast<ListWindowBase*>(frame().mdiArea()->activeSubWindow());
  EXPECT_NE(catalogs, nullptr);
  // EXPECT_NE does not leave the constructor and an ASSERT cannot be used in one, hence the plain
  // return; tables_ then stays null.
  if (catalogs == nullptr) return;
  catalogs->Grid()->SetRow(1);
  frame().menuItem("mnuTables")->trigger();
  QApplication::processEvents();
  tables_ = dynamic_cast<ListWindowBase*>(frame().mdiArea()->activeSubWindow());
  EXPECT_NE(tables_, nullptr);
}

// Needs the Tables list the constructor found; there is no check for null here.
grid::GridModel& IdmsFrame::tablesGrid() { return *tables_->Grid(); }

// The Tables list is brought forward first, since an earlier Columns list may be the active
// window. The result is whatever window is active afterwards, or null if that is no list window,
// so callers should check it.
ListWindowBase* IdmsFrame::ListColumns(int tablesRow) {
  Activate(tables_);
  tablesGrid().SetRow(tablesRow);
  frame().menuItem("mnuColumns")->trigger();
  QApplication::processEvents();
  return dynamic_cast<ListWindowBase*>(frame().mdiArea()->activeSubWindow());
}

void IdmsFrame::Activate(ListWindowBase* window) {
  window->BringForward();
  QApplication::processEvents();
  EXPECT_EQ(g_ActiveWindow, glbl_WindowIndex(window));
}

std::vector<std::string> IdmsFrame::Rows(const std::string& sql) {
  db::Database* database = repo::RepositoryDatabase(repository());
  EXPECT_NE(database, nullptr);
  return database ? writers::testing::QueryRows(*database, sql) : std::vector<std::string>{};
}

// The first call moves the open database into the recorder and puts the recorder in its slot;
// later calls return the same one, so the record runs on through the test.
writers::testing::RecordingDatabase& IdmsFrame::Record() {
  if (recording_ == nullptr) {
    auto recording = std::make_unique<writers::testing::RecordingDatabase>(std::move(g_Databases[repository()]));
    // Taken before the move below empties the local pointer. The slot in g_Databases owns the
    // recorder, so recording_ is valid just as long as the slot keeps it.
    recording_ = recording.get();
    g_Databases[repository()] = std::move(recording);
  }
  return *recording_;
}

std::vector<std::string> Entries(const QComboBox* combo) {
  std::vector<std::string> out;
  for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i).toStdString());
  return out;
}

}  // namespace idmstest
