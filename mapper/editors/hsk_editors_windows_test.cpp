// The HSK table and column editors as the user reaches them: a repository
// file with an HSK, an RB/K NEP and a System 2000 catalog opened through the
// frame, its Tables and Columns windows, the Create command and double clicks
// on row numbers, a DBD loaded for reference, the rows read back from the file.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cmake/test_corpus.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editor_windows_test_support.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/frm_column_hsk.h"
#include "mapper/editors/frm_table_hsk.h"
#include "mapper/editors/hsk_editors_test_support.h"
#include "mapper/editors/list_combo_box.h"
#include "mapper/import/dbd_window.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/shell_globals.h"
#include "platform/cobparser/cobparser_loader.h"

namespace {

namespace tcol = lists::tables_col;
namespace ccol = lists::columns_col;
using Strings = std::vector<std::string>;

// The user picks an entry from a list.
void Choose(QComboBox* combo, const char* text) {
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. It is
  // emitted by hand here, after the index is set, so that the editor's handlers run as they would
  // for a real pick.
  const int index = combo->findText(QString::fromLatin1(text));
  combo->setCurrentIndex(index);
  Q_EMIT combo->activated(index);
}

Strings Entries(const QComboBox* combo) {
  Strings out;
  for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i).toStdString());
  return out;
}

// Catalogs Hier (HSK, 1), Nep (RB/K NEP, 2) and Stock (S2K, 3). Hier holds
// ORDERS (10: DBD ORDDBD, index root ORDER, leaf PART) and REMARKS (11: leaf
// NOTE); ORDERS holds the column ID (100).
void WriteFixture(const std::string& path) {
  shelltest::WriteRepository(path, {{"Hier", "HSK", ""}, {"Nep", "RB/K NEP", ""}, {"Stock", "S2K", ""}});
  // The key values are set to the highest numbers in use, so that a table created later gets 12
  // and a column 101 instead of colliding with these rows. TableNo_29 is what ties a column to its
  // table, here ID to ORDERS.
  shelltest::ExecSql(path, R"(
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, DBDBDName, FileName, LeafSegment, RefOnly)
      VALUES (10, 1, 'ORDERS', 0, 'ORDDBD', 'ORDER', 'PART', 'N');
    INSERT INTO Tables (TableNo, DBaseID, TableName, OwnerID, DBDBDName, LeafSegment, RefOnly)
      VALUES (11, 1, 'REMARKS', 0, 'ORDDBD', 'NOTE', 'N');
    INSERT INTO Columns (Key, TableNo_29, SeqNo, ColumnName, SegName, WithConversion)
      VALUES (100, 10, 1, 'ID', 'ORDER', 'N');
    UPDATE KeyValues SET KeyValue = 11 WHERE TableName = 'Tables';
    UPDATE KeyValues SET KeyValue = 100 WHERE TableName = 'Columns';
  )");
}

class HskEditorsThroughWindows : public windowstest::EditorWindows {
 protected:
  void SetUp() override {
    const std::string path = f_.dataPath("hier.mdb");
    WriteFixture(path);
    OpenRepository(path);
  }
  // The corpus test loads its DBD without a LoadedDbd, whose destructor would clear this flag.
  // Clearing it here keeps a DBD of one test from being consulted by the next.
  void TearDown() override { g_DbdWindowOpen = false; }

  // The Tables window of the catalog on that row (1 Hier, 2 Nep, 3 Stock).
  ListWindowBase* Tables(int catalogRow) { return List(catalogs_, catalogRow, "mnuTables"); }
};

// Walks the same path for each catalog type: create a table, reopen it, then create a column in it
// and reopen that. The types share their editors but differ in captions and labels.
TEST_F(HskEditorsThroughWindows, EachTypeOpensItsEditorsFromItsLists) {
  struct Case {
    int catalogRow;
    const char* type;
    const char* createTable, *updateTable, *dbdLabel;
    const char* createColumn, *updateColumn;  // nullptr: no HSK column editor
  };
  const Case cases[] = {
      {1, "HSK", "Create HSK Table", "Update HSK Table", "DBD Name:", "Create HSK Column", "Update HSK Column"},
      {2, "RB/K NEP", "NEP", "NEP", "DBD Name:", "NEP", "NEP"},
      {3, "S2K", "Create System 2000 Table", "Update System 2000 Table", "DB Name:", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ListWindowBase* tables = Tables(c.catalogRow);
    ASSERT_NE(tables, nullptr);
    Create(tables, [&](EditorDialog& editor) {
      // A cast to a reference throws if another kind of editor was opened, so the cast is itself a
      // check.
      auto& table = dynamic_cast<frmTableHSK&>(editor);
      EXPECT_EQ(table.objectName(), "frmTableHSK");
      EXPECT_EQ(table.windowTitle().toStdString(), c.createTable);
      EXPECT_EQ(table.lblDBDBDName()->text().toStdString(), c.dbdLabel);
      EXPECT_FALSE(table.cmdOK()->isEnabled());
      QTest::keyClicks(table.txtName(), "NEWT");
      // Typed in lower case, as is the leaf segment; both are expected in capitals in the stored
      // row below.
      QTest::keyClicks(table.txtDBDName(), "newdb");
      QTest::keyClicks(table.txtLeafSeg(), "newseg");
      table.cmdOK()->click();
    });
    // Looked up by name, because the sorted place depends on the catalog: in Hier NEWT comes
    // before ORDERS and REMARKS, in the other two it is the only row.
    const int row = RowOf(tables, "NEWT");
    ASSERT_GE(row, 1);
    EXPECT_EQ(tables->Grid()->Row(), row);
    const std::string tableNo = tables->Grid()->cell(row, tcol::kTableNo);
    // The join to DBase shows that the new table went into the catalog its window belongs to,
    // since the type read back is that catalog's.
    EXPECT_EQ(Stored("SELECT T.TableName, T.DBDBDName, T.LeafSegment, D.DBType FROM Tables T, DBase D "
                     "WHERE T.DBaseID = D.DBaseID AND T.TableNo = " + tableNo),
              Strings{std::string("NEWT|NEWDB|NEWSEG|") + c.type});

    DoubleClickRowNumber(tables, row, [&](EditorDialog& editor) {
      auto& table = dynamic_cast<frmTableHSK&>(editor);
      EXPECT_EQ(table.windowTitle().toStdString(), c.updateTable);
      EXPECT_EQ(table.lblDBDBDName()->text().toStdString(), c.dbdLabel);
      EXPECT_EQ(table.txtName()->text(), "NEWT");
      // The double click raises the busy cursor; it must be down again before the user can work in
      // the editor.
      EXPECT_EQ(g_WaitDepth, 0);
      table.cmdCancel()->click();
    });
    // For System 2000 only the table editor is tested here.
    if (c.createColumn == nullptr) continue;

    ListWindowBase* columns = List(tables, row, "mnuColumns");
    ASSERT_NE(columns, nullptr);
    Create(columns, [&](EditorDialog& editor) {
      auto& column = dynamic_cast<frmColumnHSK&>(editor);
      EXPECT_EQ(column.objectName(), "frmColumnHSK");
      EXPECT_EQ(column.windowTitle().toStdString(), c.createColumn);
      QTest::keyClicks(column.txtName(), "C1");
      QTest::keyClicks(column.txtSegName(), "newseg");
      QTest::keyClicks(column.txtOffset(), "0");
      QTest::keyClicks(column.txtLength(), "4");
      column.cmdOK()->click();
    });
    // The table was created a moment ago, so this is its first column and gets sequence number 1.
    ASSERT_EQ(columns->Grid()->MaxRows(), 1);
    EXPECT_EQ(columns->Grid()->cell(1, ccol::kColumnName), "C1");
    // An offset of 0 is a valid position and must be stored as 0, not be taken for an empty entry.
    EXPECT_EQ(Stored("SELECT ColumnName, SeqNo, SegName, Offset, Length FROM Columns WHERE TableNo_29 = " + tableNo),
              Strings{"C1|1|NEWSEG|0|4"});
    DoubleClickRowNumber(columns, 1, [&](EditorDialog& editor) {
      auto& column = dynamic_cast<frmColumnHSK&>(editor);
      EXPECT_EQ(column.windowTitle().toStdString(), c.updateColumn);
      EXPECT_EQ(column.txtSegName()->text(), "NEWSEG");
      column.cmdCancel()->click();
    });
  }
}

// Leaves both editors in three ways while a DBD is loaded, and checks the lists, their current
// cells, the key values and the stored row counts.
TEST_F(HskEditorsThroughWindows, CancelEscAndCloseLeaveTheListsAsTheyWere) {
  // Registered for the whole test; the check of g_DbdWindowOpen in the loop shows that closing an
  // editor does not end it.
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  ListWindowBase* tables = Tables(1);
  ListWindowBase* columns = List(tables, RowOf(tables, "ORDERS"), "mnuColumns");
  grid::GridModel& t = *tables->Grid();
  // Taken before the first create, to show that a number is not used up by an editor that is only
  // opened and left.
  const Strings keys = Stored("SELECT TableName, KeyValue FROM KeyValues ORDER BY TableName");
  // Row 2 is REMARKS, as ORDERS sorts before it; row 1 of the columns is the single column ID.
  const Strings tableCells = editorstest::RowCells(t, 2);
  const Strings columnCells = editorstest::RowCells(*columns->Grid(), 1);

  const std::vector<std::function<void(EditorDialog&)>> ways = {
      [](EditorDialog& e) { e.cmdCancel()->click(); },
      [](EditorDialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
      [](EditorDialog& e) { e.close(); },
  };
  // Escape is sent to the widget that has the focus, as the keyboard would send it, so a field
  // that swallowed the key would make this way fail.
  for (size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE(way);
    Activate(tables);
    // A create moves the grid off its current row, so row 2 is set first to have something to come
    // back to.
    t.SetRow(2);
    Create(tables, [&](EditorDialog& e) {
      QTest::keyClicks(dynamic_cast<frmTableHSK&>(e).txtName(), "SECOND");
      ways[way](e);
    });
    EXPECT_EQ(t.Row(), 2) << "the previous row is current again";
    EXPECT_EQ(t.MaxRows(), 2);

    // A column create leaves the Tables window's cell alone.
    Activate(tables);
    t.SetRow(2);
    // Row, column and their second pair get four different values, so that a mix-up or an
    // overwrite of one of them shows.
    t.SetCol(3);
    t.SetRow2(1);
    t.SetCol2(5);
    Activate(columns);
    columns->Grid()->SetRow(1);
    Create(columns, [&](EditorDialog& e) {
      QTest::keyClicks(dynamic_cast<frmColumnHSK&>(e).txtName(), "TWO");
      ways[way](e);
    });
    EXPECT_EQ(columns->Grid()->Row(), 1);
    EXPECT_EQ(columns->Grid()->MaxRows(), 1);
    EXPECT_EQ(t.Row(), 2);
    EXPECT_EQ(t.Col(), 3);
    EXPECT_EQ(t.Row2(), 1);
    EXPECT_EQ(t.Col2(), 5);
    EXPECT_TRUE(g_DbdWindowOpen);
    EXPECT_EQ(editorstest::RowCells(t, 2), tableCells);
    EXPECT_EQ(editorstest::RowCells(*columns->Grid(), 1), columnCells);
  }
  EXPECT_EQ(Stored("SELECT TableName, KeyValue FROM KeyValues ORDER BY TableName"), keys) << "no key was taken";
  // The two tables and one column of the fixture, after six editors left without saving.
  EXPECT_EQ(Stored("SELECT (SELECT COUNT(*) FROM Tables), (SELECT COUNT(*) FROM Columns)"), Strings{"2|1"});
  EXPECT_EQ(g_WaitDepth, 0);
}

// The column editor must take the DBD path from the table its window was opened for, not from the
// row that happens to be current in the Tables window.
TEST_F(HskEditorsThroughWindows, TheColumnEditorReadsItsOwnTable) {
  hsktest::LoadedDbd dbd(hsktest::kOrderDbd, hsktest::OrderSegments());
  ListWindowBase* tables = Tables(1);
  ListWindowBase* columns = List(tables, RowOf(tables, "ORDERS"), "mnuColumns");
  // REMARKS, another table of the DBD, is current in the Tables window.
  tables->Grid()->SetRow(RowOf(tables, "REMARKS"));
  Create(columns, [](EditorDialog& e) {
    auto& column = dynamic_cast<frmColumnHSK&>(e);
    EXPECT_TRUE(column.consultsDbd());
    // The path from the root down to PART, the leaf of ORDERS. NOTE, the leaf of REMARKS, is
    // missing, which shows that the current row was not used.
    EXPECT_EQ(Entries(column.cboSegName()), (Strings{"ORDER", "ITEM", "PART"}));
    Choose(column.cboSegName(), "ITEM");
    // Picking a segment fills the field list with the fields of that segment alone.
    EXPECT_EQ(Entries(column.cboFldName()), (Strings{"ITEMNO", "QTY"}));
    Choose(column.cboFldName(), "QTY");
    QTest::keyClicks(column.txtName(), "QTY");
    column.cmdOK()->click();
  });
  // The column lands in table 10, ORDERS, and follows ID, which has sequence number 1.
  EXPECT_EQ(Stored("SELECT ColumnName, SegName, FieldName, SeqNo FROM Columns WHERE TableNo_29 = 10 AND SeqNo = 2"),
            Strings{"QTY|ITEM|QTY|2"});
  EXPECT_EQ(columns->Grid()->MaxRows(), 2);
}

// The same path with a DBD file from the corpus, parsed by the real loader instead of built in
// memory.
TEST_F(HskEditorsThroughWindows, TheCorpusDbd) {
  QMR_SKIP_WITHOUT_CORPUS("dbd");
  // Set before the load below, which needs the parser library from that folder.
  cobparser::ParserLibrary::SetProgramFolder(std::getenv("QMR_PROGRAM_DIR"));
  ListWindowBase* tables = Tables(1);
  // A result other than 0 ends the test at once, as the rest reads the lists filled from this DBD.
  ASSERT_EQ(lcl_LoadDbdFile((qmrtest::CorpusFolder("dbd") / "DBPAUTP0.dbd").string()), 0);
  ASSERT_NE(glbl_LoadedDbd(), nullptr);
  Create(tables, [](EditorDialog& e) {
    auto& table = dynamic_cast<frmTableHSK&>(e);
    // Nothing has been typed yet: a new table takes its DBD name from the loaded reference.
    EXPECT_EQ(table.txtDBDName()->text(), "DBPAUTP0");
    EXPECT_EQ(Entries(table.cboLeafSeg()), (Strings{"PAUTSUM0", "PAUTDTL1"}));
    Choose(table.cboLeafSeg(), "PAUTDTL1");
    // Picking the leaf also names the table after it while the name is still blank, so the test
    // never types one.
    EXPECT_EQ(table.txtName()->text(), "PAUTDTL1");
    Choose(table.cboRootSeg(), "PAUTSUM0");
    table.cmdOK()->click();
  });
  const int row = RowOf(tables, "PAUTDTL1");
  ASSERT_GE(row, 1);
  // The index root picked in the editor is stored in the FileName column, between the DBD name and
  // the leaf.
  EXPECT_EQ(Stored("SELECT DBDBDName, FileName, LeafSegment FROM Tables WHERE TableName = 'PAUTDTL1'"),
            Strings{"DBPAUTP0|PAUTSUM0|PAUTDTL1"});

  ListWindowBase* columns = List(tables, row, "mnuColumns");
  Create(columns, [](EditorDialog& e) {
    auto& column = dynamic_cast<frmColumnHSK&>(e);
    EXPECT_EQ(Entries(column.cboSegName()), (Strings{"PAUTSUM0", "PAUTDTL1"}));
    Choose(column.cboSegName(), "PAUTDTL1");
    // The list holds a single field for this segment. The column name is typed separately, so the
    // stored row can show a name that differs from the field's.
    EXPECT_EQ(Entries(column.cboFldName()), Strings{"PAUT9CTS"});
    Choose(column.cboFldName(), "PAUT9CTS");
    QTest::keyClicks(column.txtName(), "AUTH_TS");
    column.cmdOK()->click();
  });
  // Finds the column through the name of its table, which also proves that it was stored under the
  // table created above.
  EXPECT_EQ(Stored("SELECT C.ColumnName, C.SegName, C.FieldName FROM Columns C, Tables T "
                   "WHERE C.TableNo_29 = T.TableNo AND T.TableName = 'PAUTDTL1'"),
            Strings{"AUTH_TS|PAUTDTL1|PAUT9CTS"});
}

}  // namespace
