// The file table and column editors reached as the user reaches them: a
// repository opened through the frame, its Tables and Columns windows, the
// Create command and double clicks on row numbers, the rows read back from
// the repository file.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mapper/app/program_commands.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/frm_column_ksrf.h"
#include "mapper/editors/frm_data_catalog_detail.h"
#include "mapper/editors/frm_table_ksrf.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/row_command_hooks.h"
#include "mapper/shell/shell_test_support.h"
#include "platform/grid/grid_view.h"

namespace {

// Works the program through its menu items and header signals, with modal editors served from a
// timer. What a test did is then read both from the list grids and, through Stored, from the
// repository.
class FileEditorsThroughWindows : public testing::Test {
 protected:
  void SetUp() override {
    InstallProgramCommands();
    const std::string path = f_.dataPath("files.mdb");
    shelltest::WriteRepository(path, {{"Seq", "SEQUENTIAL", ""},
                                      {"Rms", "RMS", ""},
                                      {"KNep", "KSRF NEP", ""},
                                      {"SNep", "SEQUENTIAL NEP", ""}});
    // The answer must be waiting before the command that opens the file dialog is triggered.
    f_.dialogs().ChooseFile(path);
    frame_.menuItem("mnuOpenDatabase")->trigger();
    QApplication::processEvents();
    // After opening, the active window is the list of catalogs; the tests return to it to reach
    // each catalog's tables.
    catalogs_ = Active();
  }
  // Puts empty hooks in place, so that those in force during a test do not outlast it.
  void TearDown() override { SetRowCommandHooks({}); }

  // Null when no window is active or the active one is not a list.
  ListWindowBase* Active() { return dynamic_cast<ListWindowBase*>(frame_.mdiArea()->activeSubWindow()); }
  // The menu commands work on the active list, so the activation has to be processed before one is
  // triggered.
  void Activate(ListWindowBase* w) {
    w->BringForward();
    QApplication::processEvents();
  }

  // Runs a command that shows a modal editor; act works on the editor.
  template <typename Editor>
  std::string WithEditor(const std::function<void()>& command, const std::function<void(Editor&)>& act) {
    // Stays as it is when no editor of the expected class came up, so a comparison with the
    // caption fails with a telling text.
    std::string caption = "<no editor>";
    // Must be set before the command: a modal editor keeps command() from returning until it
    // closes, and the timer fires inside the editor's own event loop.
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<Editor*>(QApplication::activeModalWidget());
      if (editor == nullptr) return;
      caption = editor->windowTitle().toStdString();
      act(*editor);
      // Still visible means that act neither saved nor left the editor, for instance because OK
      // refused the input.
      if (editor->isVisible()) editor->reject();  // never leave a test waiting
    });
    command();
    // If no editor ran an event loop, the timer is still pending and refers to locals of this
    // function, so it has to fire before they go.
    QApplication::processEvents();
    return caption;
  }
  void Create() { frame_.menuItem("mnuInsertRow")->trigger(); }
  // Header sections count from 0 and grid rows from 1, so row 1 is section 0. The signal is
  // emitted directly, which needs no mouse position.
  void DoubleClickRowNumber(ListWindowBase* w, int row) {
    emit w->gridView()->verticalHeader()->sectionDoubleClicked(row - 1);
  }

  // Looks in the first column and returns 0 when the name is missing, which is no row since grid
  // rows start at 1.
  int RowNamed(ListWindowBase* w, const std::string& name) {
    const grid::GridModel& g = *w->Grid();
    for (int row = 1; row <= g.MaxRows(); ++row)
      if (g.cell(row, 1) == name) return row;
    return 0;
  }

  // The current row decides whose list the command opens, so it is set before the trigger. The
  // result is whichever window is active afterwards.
  ListWindowBase* OpenList(ListWindowBase* from, int row, const char* item) {
    Activate(from);
    from->Grid()->SetRow(row);
    frame_.menuItem(item)->trigger();
    QApplication::processEvents();
    return Active();
  }

  // Flattens a query into one string, with "|" between fields, ";" between records and <null> for
  // null. A failed query returns its message in angle brackets, so it shows up in the comparison
  // instead of passing for an empty result.
  std::string Stored(const std::string& sql) {
    db::DbError error;
    auto rs = repo::RepositoryDatabase(1)->OpenSnapshot(sql, &error);
    if (!rs) return "<" + error.message + ">";
    std::string out;
    for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext()) {
      if (!out.empty()) out += ";";
      for (int f = 0; f < rs->FieldCount(); ++f) out += (f ? "|" : "") + rs->Field(f).value_or("<null>");
    }
    return out;
  }

  shelltest::FrameFixture f_;
  // Bound to the frame inside f_, so f_ has to be declared first.
  MainFrame& frame_ = f_.frame();
  ListWindowBase* catalogs_ = nullptr;
};

// Takes each of the five types along the same path: open the catalog's tables, create one, reopen
// it, then do the same with a column. The captions show which variant of the editor came up.
TEST_F(FileEditorsThroughWindows, EachFileTypeOpensItsEditorsFromItsLists) {
  // A KSRF catalog made with the Data Catalog editor.
  WithEditor<frmDataCatalogDetail>([&] { Create(); },
                                   [](frmDataCatalogDetail& e) {
                                     QTest::keyClicks(e.txtName(), "Keyed");
                                     e.cboType()->setCurrentIndex(e.cboType()->findText("KSRF"));
                                     // setCurrentIndex does not emit activated, which Qt keeps for
                                     // choices by the user, so the test emits it itself.
                                     Q_EMIT e.cboType()->activated(e.cboType()->currentIndex());
                                     e.cmdOK()->click();
                                   });
  // The first case below opens this catalog, so there is no point in going on without it.
  ASSERT_EQ(Stored("SELECT DBType FROM DBase WHERE DBaseName = 'Keyed'"), "KSRF");

  struct Case {
    const char* catalog;
    const char* type;
    const char* createTable, *updateTable, *createColumn, *updateColumn;
  };
  // The two NEP types use the bare caption NEP for both editors, whether creating or updating; the
  // other types name the action, the type and the object.
  const Case cases[] = {
      {"Keyed", "KSRF", "Create KSRF Table", "Update KSRF Table", "Create KSRF Column", "Update KSRF Column"},
      {"Seq", "SEQUENTIAL", "Create SEQUENTIAL Table", "Update SEQUENTIAL Table", "Create SEQUENTIAL Column",
       "Update SEQUENTIAL Column"},
      {"Rms", "RMS", "Create RMS Table", "Update RMS Table", "Create RMS Column", "Update RMS Column"},
      {"KNep", "KSRF NEP", "NEP", "NEP", "NEP", "NEP"},
      {"SNep", "SEQUENTIAL NEP", "NEP", "NEP", "NEP", "NEP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ListWindowBase* tables = OpenList(catalogs_, RowNamed(catalogs_, c.catalog), "mnuTables");
    ASSERT_NE(tables, nullptr);
    const std::string type = c.type;
    const std::string created = WithEditor<frmTableKSRF>([&] { Create(); }, [&](frmTableKSRF& e) {
      QTest::keyClicks(e.txtName(), "ORDERS");
      // SEQUENTIAL NEP takes a DD name here and the other types a dataset name, which is why
      // NameType is later expected as DD for that type and DS for the rest.
      QTest::keyClicks(e.txtDDDSName(), type == "SEQUENTIAL NEP" ? "ORDDD" : "ORD.FILE");
      if (type == "KSRF NEP") QTest::keyClicks(e.txtCatalog(), "ORD.CAT");
      if (type == "SEQUENTIAL NEP") {
        // The same box gets a number for this type but a catalog name for KSRF NEP.
        QTest::keyClicks(e.txtCatalog(), "120");
        e.cboRECFM()->setCurrentIndex(0);
        Q_EMIT e.cboRECFM()->activated(0);
      }
      e.cmdOK()->click();
    });
    EXPECT_EQ(created, c.createTable);
    // The cells of row 1 are read next, so the row has to exist.
    ASSERT_EQ(tables->Grid()->MaxRows(), 1);
    EXPECT_EQ(tables->Grid()->cell(1, lists::tables_col::kTableName), "ORDERS");
    const std::string tableNo = tables->Grid()->cell(1, lists::tables_col::kTableNo);
    // The join with DBase proves that the table was stored under the catalog whose list was open.
    EXPECT_EQ(Stored("SELECT T.TableName, T.NameType, D.DBType FROM Tables T, DBase D WHERE T.DBaseID = D.DBaseID "
                     "AND T.TableNo = " + tableNo),
              std::string("ORDERS|") + (type == "SEQUENTIAL NEP" ? "DD" : "DS") + "|" + type);

    const std::string updated = WithEditor<frmTableKSRF>([&] { DoubleClickRowNumber(tables, 1); },
                                                         [](frmTableKSRF& e) {
                                                           EXPECT_EQ(e.txtName()->text(), "ORDERS");
                                                           // Leaving by Cancel keeps the table as created for
                                                           // the column steps that follow.
                                                           e.cmdCancel()->click();
                                                         });
    EXPECT_EQ(updated, c.updateTable);

    ListWindowBase* columns = OpenList(tables, 1, "mnuColumns");
    ASSERT_NE(columns, nullptr);
    // Name, offset and length are enough for OK in all five variants; no data type is chosen.
    const std::string createdColumn = WithEditor<frmColumnKSRF>([&] { Create(); }, [](frmColumnKSRF& e) {
      QTest::keyClicks(e.txtName(), "ORDER_NO");
      QTest::keyClicks(e.txtOffset(), "0");
      QTest::keyClicks(e.txtLength(), "6");
      e.cmdOK()->click();
    });
    EXPECT_EQ(createdColumn, c.createColumn);
    ASSERT_EQ(columns->Grid()->MaxRows(), 1);
    EXPECT_EQ(columns->Grid()->cell(1, lists::columns_col::kColumnName), "ORDER_NO");
    // The first column of a table gets sequence number 1.
    EXPECT_EQ(Stored("SELECT ColumnName, SeqNo, Offset, Length FROM Columns WHERE TableNo_29 = " + tableNo),
              "ORDER_NO|1|0|6");
    const std::string updatedColumn = WithEditor<frmColumnKSRF>([&] { DoubleClickRowNumber(columns, 1); },
                                                                [](frmColumnKSRF& e) {
                                                                  EXPECT_EQ(e.txtLength()->text(), "6");
                                                                  e.cmdCancel()->click();
                                                                });
    EXPECT_EQ(updatedColumn, c.updateColumn);
    Activate(catalogs_);
  }
}

// Stores one table and one column, then abandons a new one of each in three ways. Afterwards the
// current row, the row counts and the key counters must be as before.
TEST_F(FileEditorsThroughWindows, CancelEscAndCloseLeaveTheListsAsTheyWere) {
  ListWindowBase* tables = OpenList(catalogs_, RowNamed(catalogs_, "Rms"), "mnuTables");
  ASSERT_NE(tables, nullptr);
  WithEditor<frmTableKSRF>([&] { Create(); }, [](frmTableKSRF& e) {
    QTest::keyClicks(e.txtName(), "FIRST");
    QTest::keyClicks(e.txtDDDSName(), "FIRST.DAT");
    e.cmdOK()->click();
  });
  ListWindowBase* columns = OpenList(tables, 1, "mnuColumns");
  WithEditor<frmColumnKSRF>([&] { Create(); }, [](frmColumnKSRF& e) {
    QTest::keyClicks(e.txtName(), "ONE");
    QTest::keyClicks(e.txtOffset(), "0");
    QTest::keyClicks(e.txtLength(), "1");
    e.cmdOK()->click();
  });
  // Taken after the two real rows were saved, so the keys they used are already counted.
  const std::string keys = Stored("SELECT TableName, KeyValue FROM KeyValues ORDER BY TableName");
  const std::string rows = Stored("SELECT (SELECT COUNT(*) FROM Tables), (SELECT COUNT(*) FROM Columns)");

  // Each way takes a plain QDialog, so one list serves both editors; the Cancel button is found by
  // its object name.
  const std::vector<std::function<void(QDialog&)>> ways = {
      [](QDialog& e) { e.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); },
      [](QDialog& e) { QTest::keyClick(&e, Qt::Key_Escape); },
      [](QDialog& e) { e.close(); },
  };
  for (size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE(way);
    Activate(tables);
    // Sets a known row to come back to, since creating moves the grid off it.
    tables->Grid()->SetRow(1);
    WithEditor<frmTableKSRF>([&] { Create(); }, [&](frmTableKSRF& e) {
      // Typing first makes sure the editor is left with unsaved input.
      QTest::keyClicks(e.txtName(), "SECOND");
      ways[way](e);
    });
    EXPECT_EQ(tables->Grid()->Row(), 1) << "the previous row is current again";
    EXPECT_EQ(tables->Grid()->MaxRows(), 1);

    Activate(columns);
    columns->Grid()->SetRow(1);
    WithEditor<frmColumnKSRF>([&] { Create(); }, [&](frmColumnKSRF& e) {
      QTest::keyClicks(e.txtName(), "TWO");
      ways[way](e);
    });
    EXPECT_EQ(columns->Grid()->Row(), 1);
    EXPECT_EQ(columns->Grid()->MaxRows(), 1);
  }
  EXPECT_EQ(Stored("SELECT TableName, KeyValue FROM KeyValues ORDER BY TableName"), keys) << "no key was taken";
  EXPECT_EQ(Stored("SELECT (SELECT COUNT(*) FROM Tables), (SELECT COUNT(*) FROM Columns)"), rows);
  // Zero means that every wait begun on the way, the abandoned editors included, has ended again.
  EXPECT_EQ(g_WaitDepth, 0);
}

}  // namespace
