#pragma once
// The editors as the user reaches them: a repository file opened through the
// frame, its list windows opened from the menus, the editors shown modally by
// the Create command and by a double click on a row-number cell, and the rows
// read back from the repository file.
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mapper/app/program_commands.h"
#include "mapper/editors/editor_dialog.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/row_command_hooks.h"
#include "mapper/shell/shell_test_support.h"
#include "platform/grid/grid_view.h"

namespace windowstest {

class EditorWindows : public testing::Test {
 protected:
  EditorWindows() { InstallProgramCommands(); }
  ~EditorWindows() override { SetRowCommandHooks({}); }

  // Opens the repository file with the frame's Open command; catalogs_ is
  // its Data Catalogs window.
  void OpenRepository(const std::string& path) {
    dialogs_.ChooseFile(path);
    frame_.menuItem("mnuOpenDatabase")->trigger();
    QApplication::processEvents();
    catalogs_ = Active();
    ASSERT_NE(catalogs_, nullptr);
  }

  ListWindowBase* Active() { return dynamic_cast<ListWindowBase*>(frame_.mdiArea()->activeSubWindow()); }

  void Activate(ListWindowBase* w) {
    w->BringForward();
    QApplication::processEvents();
  }

  // Runs a list command on a row of a list window; returns the list shown.
  ListWindowBase* List(ListWindowBase* from, int row, const char* item) {
    Activate(from);
    from->Grid()->SetRow(row);
    frame_.menuItem(item)->trigger();
    QApplication::processEvents();
    return Active();
  }

  // Does what the user does in the editor that the command shows modally.
  void WhileShown(const std::function<void()>& command, const std::function<void(EditorDialog&)>& user) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<EditorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr) << "no editor is shown";
      shown = true;
      // Keys go where the user's would: to the focus in the active editor.
      EXPECT_TRUE(QTest::qWaitFor([editor] {
        return QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == editor;
      }));
      user(*editor);
      // Whatever the user did, the editor must not stay open past the case.
      if (editor->isVisible()) editor->reject();
    });
    command();
    EXPECT_TRUE(shown);
  }
  void Create(ListWindowBase* list, const std::function<void(EditorDialog&)>& user) {
    Activate(list);
    WhileShown([&] { frame_.menuItem("mnuInsertRow")->trigger(); }, user);
  }
  void DoubleClickRowNumber(ListWindowBase* list, int row, const std::function<void(EditorDialog&)>& user) {
    Activate(list);
    WhileShown([&] { emit list->gridView()->verticalHeader()->sectionDoubleClicked(row - 1); }, user);
  }

  int RowOf(ListWindowBase* list, const std::string& name) {
    const grid::GridModel& g = *list->Grid();
    for (int row = 1; row <= g.MaxRows(); ++row)
      if (g.cell(row, 1) == name) return row;
    return 0;
  }

  // The rows of a query on the open repository, fields joined by "|".
  std::vector<std::string> Stored(const std::string& sql) {
    db::DbError error;
    auto rs = repo::RepositoryDatabase(1)->OpenSnapshot(sql, &error);
    EXPECT_NE(rs, nullptr) << error.message;
    std::vector<std::string> rows;
    if (!rs) return rows;
    for (rs->MoveFirst(); !rs->EndOfFile(); rs->MoveNext()) {
      std::string row;
      for (int f = 0; f < rs->FieldCount(); ++f) row += (f ? "|" : "") + rs->Field(f).value_or("<null>");
      rows.push_back(row);
    }
    return rows;
  }

  shelltest::FrameFixture f_;
  MainFrame& frame_ = f_.frame();
  dlg::ScriptedDialogs& dialogs_ = f_.dialogs();
  ListWindowBase* catalogs_ = nullptr;
};

}  // namespace windowstest
