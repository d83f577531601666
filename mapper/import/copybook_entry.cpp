/*
 * Loads a copybook file into the import dialog's grid, one line to a row, and runs the dialog
 * until it closes. The file is read in full before the dialog shows, so an unreadable or empty
 * file ends in a message box and a return of 1. The wait cursor ends before either the box or the
 * dialog appears.
 */
#include "mapper/import/copybook_entry.h"

#include <QWidget>

#include <vector>

#include "mapper/import/frm_import_cobol.h"
#include "mapper/import/import_dialogs.h"
#include "mapper/import/line_source.h"
#include "mapper/import/text_file.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/status_display.h"

namespace {

constexpr int kLinesStep = 100;

// The file's lines as the program's text; false when one cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  try {
    TextFileLines file(path);
    int mark = kLinesStep;
    while (!file.AtEnd()) {
      // Tested before the next line is read, so a file of 200 lines shows just 100, while one of
      // 201 lines shows 100 and then 200.
      if (static_cast<int>(lines.size()) == mark) {
        glbl_ShowStatusText("Lines Read " + std::to_string(mark));
        mark += kLinesStep;
      }
      lines.push_back(Latin1ToUtf8(file.ReadLine()));
    }
  } catch (const TextReadError&) {
    return false;
  }
  return true;
}

}  // namespace

int lcl_LoadCopybookFile(const std::string& path) {
  frmImportCobol dialog(dynamic_cast<QWidget*>(g_MainForm));
  dialog.SetFile(path);
  std::vector<std::string> lines;
  const bool read = ReadLines(path, lines);
  glbl_ShowStatusText("");
  glbl_EndWait();
  if (!read) {
    ShowFileReadError(path);
    return 1;
  }
  if (lines.empty()) {
    ShowImportBox("(E0003) The requested file is empty!", "File Empty Error");
    return 1;
  }
  grid::GridModel& file = dialog.grdFile();
  file.SetMaxRows(static_cast<int>(lines.size()));
  for (size_t r = 0; r < lines.size(); ++r) file.setCell(static_cast<int>(r) + 1, 1, lines[r]);
  file.SetRow(1);
  file.SetCol(1);
  file.SetAction(grid::kActionActiveCell);
  dialog.grdSchema().SetMaxRows(0);
  dialog.ShowModal();
  return 0;
}
