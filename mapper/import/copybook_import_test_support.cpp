/*
 * Drives copybook imports against a seeded repository and reads back what they stored. SetUp opens
 * the repository with extra rows, and an import then walks from catalog to Tables window to table
 * row before calling FD_ImportCopybook. That call takes no table number, so the active window and
 * its current row have to be set first. Dialogs a test waits for are tracked as timers in
 * awaited_, which TearDown checks at the end.
 */
#include "mapper/import/copybook_import_test_support.h"

#include <QApplication>

#include "mapper/import/copybook_import.h"
#include "mapper/import/dbd_window.h"
#include "mapper/import/import_command.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/data_catalogs_window.h"
#include "mapper/shell/list_registry.h"

namespace importtest {

namespace {

// The tens digit of each TableNo added here equals its DBaseID, and CatalogOf relies on that. The
// KeyValues entries are set to match the rows: 6 is the highest DBaseID, and 1000 lies above
// column keys 300 and 301.
constexpr char kCatalogs[] = R"(
  INSERT INTO DBase (DBaseID, DBaseName, NodeID, DBType, Y2K) VALUES (3, 'Files', 0, 'KSRF', 'N');
  INSERT INTO DBase (DBaseID, DBaseName, NodeID, DBType, Y2K) VALUES (4, 'Nep', 0, 'RB/K NEP', 'N');
  INSERT INTO DBase (DBaseID, DBaseName, NodeID, DBType, Y2K) VALUES (5, 'Network', 0, 'IDMS', 'N');
  INSERT INTO DBase (DBaseID, DBaseName, NodeID, DBType, Y2K) VALUES (6, 'Systems', 0, 'S2K', 'N');
  INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly) VALUES (30, 3, 'ACCOUNTS', 1, 'N');
  INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, RefOnly) VALUES (31, 3, 'LEDGER', 1, 'N');
  INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, LeafSegment, RefOnly)
    VALUES (40, 4, 'PAUTDTL', 1, 'PAUTDTL1', 'N');
  INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, LeafSegment, RefOnly)
    VALUES (50, 5, 'EMPREC', 1, 'EMP-REC', 'N');
  INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, LeafSegment, RefOnly)
    VALUES (60, 6, 'PEOPLE', 1, 'PERSON', 'N');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, SQLDataType, Remarks)
    VALUES (300, 31, 1, 'A_COL', 0, 4, 'CHAR(4)', 'COBOL Name A-COL');
  INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, Offset, Length, SQLDataType, Remarks)
    VALUES (301, 31, 2, 'B_COL', 4, 2, 'SMALLINT', 'COBOL Name B-COL');
  INSERT INTO Indexes (Key, TableKey, OwnerID, IndexName, IndexUnique) VALUES (310, 31, 1, 'LEDGERIDX', 'N');
  INSERT INTO IndexColumns (Key, IndexKey, TableKey, SeqNo, ColumnID) VALUES (320, 310, 31, 1, 300);
  UPDATE Tables SET LeafSegment = 'GRAND' WHERE TableNo = 10;
  UPDATE KeyValues SET KeyValue = 6 WHERE TableName = 'DBase';
  UPDATE KeyValues SET KeyValue = 1000 WHERE TableName = 'Columns';
)";

// The catalog a table belongs to.
std::string CatalogOf(long tableNo) {
  // Table 12 shares its tens digit with Payroll's 10 and 11, so it must be picked out before the
  // division. Table 31 gives 3, hence Files; an unlisted number falls through to Payroll.
  if (tableNo == 12) return "Sales";
  switch (tableNo / 10) {
    case 3: return "Files";
    case 4: return "Nep";
    case 5: return "Network";
    case 6: return "Systems";
    default: return "Payroll";
  }
}

}  // namespace

void CopybookImportTest::SetUp() { OpenListsRepository(kCatalogs); }

// A timer that is gone or stopped counts as a dialog that showed. The loop goes on after finding
// one, so that the timers still running are removed too.
bool CopybookImportTest::AnyAwaitedShowed() {
  bool showed = false;
  for (const QPointer<QTimer>& timer : awaited_) {
    if (timer.isNull() || !timer->isActive()) {
      showed = true;
      continue;
    }
    delete timer.data();
  }
  // Without this, TearDown would take the deleted timers for dialogs that showed, and a later call
  // here would return true.
  awaited_.clear();
  return showed;
}

void CopybookImportTest::TearDown() {
  for (DbdWindow* w : shelltest::WindowsOf<DbdWindow>(frame_)) w->close();
  // Lets events posted by the closing run before the global is reset and the timers are judged.
  QApplication::processEvents();
  g_ImportIntoColumns = 0;
  for (const QPointer<QTimer>& timer : awaited_) {
    if (timer.isNull() || !timer->isActive()) continue;
    ADD_FAILURE() << "an awaited dialog never showed";
    delete timer.data();
  }
}

TablesWindow* CopybookImportTest::TablesOf(const std::string& catalog) {
  grid::GridModel& catalogs = *Catalogs()->Grid();
  // Grid rows count from 1, and the last one is MaxRows itself.
  for (int r = 1; r <= catalogs.MaxRows(); ++r) {
    if (catalogs.cell(r, lists::catalogs_col::kName) != catalog) continue;
    TablesWindow* tables = ListTablesOf(r);
    if (tables != nullptr) Activate(tables);
    return tables;
  }
  ADD_FAILURE() << "no catalog " << catalog;
  return nullptr;
}

TablesWindow* CopybookImportTest::Target(long tableNo) {
  TablesWindow* tables = TablesOf(CatalogOf(tableNo));
  if (tables == nullptr) return nullptr;
  grid::GridModel& g = *tables->Grid();
  for (int r = 1; r <= g.MaxRows(); ++r) {
    if (g.cell(r, lists::tables_col::kTableNo) != std::to_string(tableNo)) continue;
    // Makes the row current, which is how the import learns its table.
    g.SetRow(r);
    return tables;
  }
  ADD_FAILURE() << "no table " << tableNo;
  return nullptr;
}

int CopybookImportTest::Import(long tableNo, const std::string& copybook, const ImportArgs& args) {
  return ImportFile(tableNo, files_.Write("import.fd", copybook), args);
}

int CopybookImportTest::ImportFile(long tableNo, const std::string& path, const ImportArgs& args) {
  if (Target(tableNo) == nullptr) return 0;
  // Begun after the target check, so the early return leaves no wait open.
  glbl_BeginWait();
  const int result = FD_ImportCopybook(path, args.replace, args.offsetOption, args.sourceName, args.selectedLevel,
                                       args.selectedName, args.keepRow, args.groupItems, args.occursMode);
  glbl_EndWait();
  QApplication::processEvents();
  return result;
}

// The fields go into the SQL as written. Before an import, table 31 gives "A_COL|0|4", then
// "B_COL|4|2".
std::vector<std::string> CopybookImportTest::Stored(long tableNo, const std::string& fields) {
  return shelltest::QueryRows(1, "SELECT " + fields + " FROM Columns WHERE TableNo_29 = " + std::to_string(tableNo) +
                                     " ORDER BY SeqNo");
}

// Passing the box count noted before a step gives the texts of later boxes; a start past the end
// gives an empty list.
std::vector<std::string> CopybookImportTest::BoxTexts(size_t from) const {
  std::vector<std::string> out;
  for (size_t i = from; i < dialogs_.boxes().size(); ++i) out.push_back(dialogs_.boxes()[i].text);
  return out;
}

}  // namespace importtest
