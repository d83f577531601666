#pragma once
// frmViewColumns: the columns of one table in SeqNo order. The grid's Tag holds
// the table's TableNo. Column names can be renamed in place (1 to 18
// characters, no blanks, unique in the table ignoring case); closing the
// window stores the row order as SeqNo. A block of rows dragged onto another
// Columns window is copied into that window's table.
#include <memory>
#include <string>

#include "mapper/shell/list_window_base.h"

namespace db {
class Snapshot;
}

class ColumnsWindow : public ListWindowBase {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1017;
  static constexpr int kIcon = 113;
  static constexpr int kNameEditLength = 18;

  // The load step: sets the grid up and fills it from rs, which it consumes.
  ColumnsWindow(std::unique_ptr<db::Snapshot> rs, const std::string& tableNo,
                QWidget* parent = nullptr);

  // The user finished editing a cell whose text changed (the in-place rename).
  void grdList_Change(int col, int row);
  void grdList_EditMode(int col, int row, int mode, bool changeMade);
  void grdList_KeyPress(int& keyAscii);
  // A drag from the source grid view was dropped here (source may be this grid).
  void grdList_DragDrop(grid::GridView* source, int x, int y);

 protected:
  void Form_Unload() override;

 private:
  // Puts the name the cell held before the edit back and makes it the active cell.
  void RestoreName(int row);

  std::string nameBeforeEdit_;
};
