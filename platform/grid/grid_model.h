#pragma once
// A spreadsheet-style grid: the record buffer of every list window, editor grid
// and never-shown scratch grid. Plain C++; the Qt view (grid_view.h) draws it.
//
// Addressing follows the spreadsheet convention the program is written against:
// row 0 is the heading row, column 0 the row-number column, data rows are
// 1..MaxRows. Row/Col are the addressing cursor through which Text is read and
// written; they are independent of the visible (active) cell, which moves only
// through Action 0 or the user's own navigation.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grid {

enum class CellType { Edit = 1, StaticText = 5, Picture = 9 };

// Values of Action used by the program.
enum : int {
  kActionActiveCell = 0,  // make (Row, Col) the visible active cell
  kActionDeleteRow = 5,   // delete row Row; rows below move up; caller lowers MaxRows
  kActionInsertRow = 7,   // insert a blank row before Row; caller raised MaxRows first
};

// Listens to changes of the model; the view is one. Fill code never reaches the
// handlers of user edits: those are the *User* events below.
class GridObserver {
 public:
  virtual ~GridObserver() = default;
  virtual void gridReset() {}                       // dimensions or many cells changed
  virtual void gridCellChanged(int /*row*/, int /*col*/) {}
  virtual void gridRowsInserted(int /*row*/, int /*count*/) {}
  virtual void gridRowsRemoved(int /*row*/, int /*count*/) {}
  virtual void gridColumnLayoutChanged(int /*col*/) {}  // width, hidden
  virtual void gridActiveCellChanged(int /*row*/, int /*col*/) {}
  virtual void gridSelectionChanged() {}
};

class GridModel {
 public:
  GridModel(int maxRows = 0, int maxCols = 0);

  // --- Dimensions -----------------------------------------------------------
  int MaxRows() const { return maxRows_; }
  void SetMaxRows(int rows);  // keeps existing cells; new rows are blank
  int MaxCols() const { return maxCols_; }
  void SetMaxCols(int cols);

  // --- Addressing cursor and current cell ----------------------------------
  int Row() const { return row_; }
  void SetRow(int row) { row_ = row; }
  int Col() const { return col_; }
  void SetCol(int col) { col_ = col; }
  int Row2() const { return row2_; }
  void SetRow2(int row) { row2_ = row; }
  int Col2() const { return col2_; }
  void SetCol2(int col) { col2_ = col; }

  // Text of cell (Row, Col); reading outside the grid gives "", writing is ignored.
  std::string Text() const { return cell(row_, col_); }
  void SetText(const std::string& text) { setCell(row_, col_, text); }

  // Direct access for fill loops (no cursor moves); same rules as Text.
  const std::string& cell(int row, int col) const;
  void setCell(int row, int col, const std::string& text);

  // Tag: free text the program keeps with the grid (a parent key).
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }

  // Action: see the kAction* values.
  void SetAction(int action);

  // --- Visible cursor -------------------------------------------------------
  int ActiveRow() const { return activeRow_; }
  int ActiveCol() const { return activeCol_; }

  // --- Column layout (widths in character units) ----------------------------
  bool ColHidden(int col) const;
  void SetColHidden(int col, bool hidden);
  double ColWidth(int col) const;
  void SetColWidth(int col, double widthInChars);
  double RowHeight(int row) const;
  void SetRowHeight(int row, double height);

  // --- Cell properties ------------------------------------------------------
  bool Lock(int row, int col) const;
  void SetLock(int row, int col, bool locked);
  void SetColumnLock(int col, bool locked);  // every row of a column, present and future
  CellType cellType(int row, int col) const;
  void SetColumnCellType(int col, CellType type);
  void SetCellType(int row, int col, CellType type);
  int MaxEditLength() const { return maxEditLength_; }  // 0: no limit
  void SetMaxEditLength(int length) { maxEditLength_ = length; }

  // --- Block selection of whole rows ----------------------------------------
  bool IsBlockSelected() const { return blockSelected_; }
  int SelBlockRow() const { return selRow_; }
  int SelBlockRow2() const { return selRow2_; }
  void SetSelection(int row, int row2);  // select rows row..row2 (either order)
  void ClearSelection();

  // --- Observers ------------------------------------------------------------
  void addObserver(GridObserver* observer);
  void removeObserver(GridObserver* observer);

 private:
  int maxRows_ = 0;
  int maxCols_ = 0;
  int row_ = 0, col_ = 0, row2_ = 0, col2_ = 0;
  int activeRow_ = 0, activeCol_ = 0;
  int maxEditLength_ = 0;
  bool blockSelected_ = false;
  int selRow_ = 0, selRow2_ = 0;
  std::string tag_;
  // rows_[r][c] for r in 0..maxRows_, c in 0..maxCols_ (row 0: headings).
  std::vector<std::vector<std::string>> rows_;
  std::vector<double> colWidths_;
  std::vector<bool> colHidden_;
  std::vector<double> rowHeights_;
  // Locks and cell types per column with per-cell exceptions; see grid_model.cpp.
  std::vector<GridObserver*> observers_;
};

}  // namespace grid
