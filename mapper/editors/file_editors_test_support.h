#pragma once
// What the tests of the file table and column editors share: a repository
// with one file catalog, its Tables (or Columns) grid filled as the list
// window fills it, and the user's ways of choosing and moving.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mapper/editors/editors_test_app.h"
#include "mapper/lists/grid_fillers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/writers/owner_cache.h"
#include "mapper/writers/row_writers.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/grid/grid_model.h"

namespace filetest {

// The user picks an entry from the list.
inline void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  Q_EMIT combo->activated(index);
}
inline void Choose(QComboBox* combo, const char* text) { Choose(combo, combo->findText(QString::fromLatin1(text))); }

// The user pastes text with Ctrl+V.
inline void Paste(QWidget* field, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

inline std::vector<std::string> Entries(const QComboBox* combo) {
  std::vector<std::string> out;
  for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i).toStdString());
  return out;
}

// Shows the dialog and presses Tab from its first field until the focus
// comes back: the names of the widgets the user reaches, in order.
inline std::vector<std::string> TabWalk(QDialog* dialog) {
  dialog->show();
  QApplication::setActiveWindow(dialog);
  if (!QTest::qWaitForWindowActive(dialog)) return {"<not active>"};
  std::vector<std::string> reached;
  QWidget* first = QApplication::focusWidget();
  for (QWidget* w = first; w != nullptr && reached.size() < 40;) {
    reached.push_back(w->objectName().toStdString());
    QTest::keyClick(w, Qt::Key_Tab);
    w = QApplication::focusWidget();
    if (w == first) break;
  }
  return reached;
}

// In an unchanged editor, shown and active: Enter does nothing while OK is
// disabled; Esc cancels.
inline void ExpectEnterWaitsForOKAndEscCancels(QDialog* dialog, QWidget* field) {
  TabWalk(dialog);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
}

// An OK the checks refused, as every editor refuses it, with its one beep
// before the box (or after it, where said).
inline void ExpectRefusal(const dlg::ScriptedDialogs& dialogs, const QDialog* dialog, const char* message,
                          const char* focus, bool beepAfter = false) {
  editorstest::ExpectValidationError(dialogs, *dialog, message, focus, message);
  if (!dialogs.boxes().empty()) {
    EXPECT_EQ(dialogs.boxes()[0].beepsBefore, beepAfter ? 0 : 1) << message;
  }
}

// One file catalog (DBaseID 5) of a repository with the owners PUBLIC (3)
// and SYSADM (7); the stamps are fixed.
class FileCatalog {
 public:
  FileCatalog() {
    editorstest::EnsureApplication();
    writers::SetStampClockForTesting([] { return writers::testing::StampMoment(2003, 4, 5, 16, 30, 0); });
    writers::ResetOwnerCache();
    g_WaitDepth = 0;
    repo.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (7, 'SYSADM')");
    repo.Seed("INSERT INTO Owner (OwnerID, OwnerName) VALUES (3, 'PUBLIC')");
    repo.Seed("UPDATE KeyValues SET KeyValue = 500 WHERE TableName IN ('Tables', 'Columns')");
    glbl_LoadOwnerList(repo.number());
  }
  ~FileCatalog() { writers::SetStampClockForTesting({}); }

  // The Tables grid of a catalog as its list window shows it.
  void FillTables(grid::GridModel& tables, long long dbaseId = 5) {
    tables.SetMaxRows(0);
    tables.SetMaxCols(lists::kListGridCols);
    tables.SetTag(std::to_string(dbaseId));
    db::DbError error;
    lists::glbl_FillTablesGrid(tables, repo.db().inner().OpenSnapshot(lists::TablesQuery(dbaseId), &error),
                               writers::OwnerLookupFor(repo.number()));
  }
  // The Columns grid of a table.
  void FillColumns(grid::GridModel& columns, long long tableNo) {
    columns.SetMaxRows(0);
    columns.SetMaxCols(lists::kListGridCols);
    columns.SetTag(std::to_string(tableNo));
    db::DbError error;
    lists::glbl_FillColumnsGrid(columns, repo.db().inner().OpenSnapshot(lists::ColumnsQuery(tableNo), &error));
  }

  writers::testing::TestRepository repo;
  dlg::ScriptedDialogs dialogs;
  dlg::ScopedDialogService scope{dialogs};
};

// The fixture of an editor's tests: a fresh catalog for each case (Reset
// seeds it through SeedCatalog), the list grid the editor works on, and the
// editor.
template <typename Editor>
class EditorTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { editor_.reset(); }

  void Reset() {
    editor_.reset();
    catalog_.reset();
    catalog_ = std::make_unique<FileCatalog>();
    SeedCatalog();
  }
  virtual void SeedCatalog() {}
  void Seed(const std::string& sql) { catalog_->repo.Seed(sql); }
  writers::testing::TestRepository& repo() { return catalog_->repo; }
  dlg::ScriptedDialogs& dialogs() { return catalog_->dialogs; }

  std::unique_ptr<FileCatalog> catalog_;
  grid::GridModel grid_;
  std::unique_ptr<Editor> editor_;
};

}  // namespace filetest
