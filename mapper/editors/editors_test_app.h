#pragma once
// What the editors test programs share: the one Qt application object
// (offscreen), the tab order of a form, the record buffer as the commands
// leave it for an editor, the check of a validation message, and a list
// window of the registry that is nothing but its grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/grid/grid_model.h"
#include "platform/help/help_engine.h"

namespace editorstest {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "editors_test";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
}

// The names of the widgets Tab reaches in a form, in their order.
inline std::vector<std::string> TabOrder(QWidget* form) {
  std::vector<std::string> names;
  for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) names.push_back(w->objectName().toStdString());
  }
  return names;
}

// The record buffer as the commands leave it before an editor opens: Create
// with Row 0 and the current row in Row2, a double click with the row
// current and the busy cursor raised.
inline void PrepareOpening(grid::GridModel& grid, int row, int previousRow) {
  if (row == 0) {
    grid.SetRow(previousRow);
    grid.SetRow2(previousRow);
  } else {
    glbl_BeginWait();
  }
  grid.SetRow(row);
}

// The user replaces the text of a box.
inline void Retype(QLineEdit* box, const char* text) {
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

// Columns 1 to MaxCols of a grid row.
inline std::vector<std::string> RowCells(const grid::GridModel& grid, int row) {
  std::vector<std::string> cells;
  for (int col = 1; col <= grid.MaxCols(); ++col) cells.push_back(grid.cell(row, col));
  return cells;
}

// The one box a failed check shows, as every editor shows it, and the focus
// on the offending field of the editor, which stays open.
inline void ExpectValidationError(const dlg::ScriptedDialogs& dialogs, const QDialog& editor, const std::string& text,
                                  const std::string& focus, const std::string& label) {
  ASSERT_EQ(dialogs.boxes().size(), 1u) << label;
  const dlg::ShownBox& box = dialogs.boxes()[0];
  EXPECT_EQ(box.text, text) << label;
  EXPECT_EQ(box.title, "Validation Error");
  EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
  EXPECT_EQ(box.buttons, dlg::Buttons::OK);
  EXPECT_FALSE(box.busyCursorShown) << label;
  EXPECT_EQ(dialogs.beeps(), 1) << label;
  ASSERT_NE(editor.focusWidget(), nullptr) << label;
  EXPECT_EQ(editor.focusWidget()->objectName().toStdString(), focus) << label;
  EXPECT_EQ(editor.result(), 0) << label;
}

// The one box a refused save shows: the engine's message of a statement the
// test repository refused; the editor stays open, the busy cursor is off.
inline void ExpectSaveError(const dlg::ScriptedDialogs& dialogs, const QDialog& editor) {
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].title, "Database Error");
  EXPECT_NE(dialogs.boxes()[0].text.find("refused for the test"), std::string::npos);
  EXPECT_EQ(editor.result(), 0);
  EXPECT_FALSE(dialogs.busyCursorShown());
}

class FakeListWindow : public ListWindow {
 public:
  explicit FakeListWindow(int cols) : grid(0, cols) {}
  void CloseWindow() override { glbl_UnregisterListWindow(this); }
  void BringForward() override {}
  grid::GridModel* Grid() override { return &grid; }
  grid::GridModel grid;
};

// Records the help topics asked for while it is installed.
class RecordingHelp : public help::HelpEngine {
 public:
  RecordingHelp() { help::SetHelpEngine(this); }
  ~RecordingHelp() override { help::SetHelpEngine(nullptr); }
  bool ShowContents(const std::string&) override { return true; }
  bool ShowContext(const std::string&, long context) override {
    contexts.push_back(context);
    return true;
  }
  bool ShowSearch(const std::string&, const std::string&) override { return true; }
  void ShowHelpOnHelp() override {}
  std::vector<long> contexts;
};

// Presses F1 in a shown, active dialog: the topics it opened.
inline std::vector<long> PressF1(QDialog* dialog) {
  RecordingHelp help;
  dialog->show();
  QApplication::setActiveWindow(dialog);
  if (!QTest::qWaitForWindowActive(dialog)) return {-1};
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  return help.contexts;
}

}  // namespace editorstest
