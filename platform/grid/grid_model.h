#pragma once
// A spreadsheet-style grid: the record buffer of every list window, editor grid
// and never-shown scratch grid. Plain C++; the Qt view (grid_view.h) draws it.
//
// Addressing follows the spreadsheet convention the program is written against:
// row 0 is the heading row, column 0 the row-number column, data rows are
// 1..MaxRows. Row/Col are the addressing cursor through which Text is read and
// written; they are independent of the visible (active) cell, which moves only
// through Action 0 or the user's own navigation.
//
// Row and column arguments of -1 in the cell-property setters (SetLock,
// SetCellType) mean "every row" / "every column", present and future.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/grid/gap_vector.h"

namespace grid {

// ComboBox: an editable combo box whose list is the cell's Tab-joined
// TypeComboBoxList; the user may pick an entry or type any text.
enum class CellType { Edit = 1, StaticText = 5, ComboBox = 8, Picture = 9 };

// Values of Action used by the program.
enum : int {
  kActionActiveCell = 0,  // make (Row, Col) the visible active cell
  kActionDeleteRow = 5,   // delete row Row; rows below move up; caller lowers MaxRows
  kActionInsertRow = 7,   // insert a blank row before Row; caller raised MaxRows first
};

inline constexpr int kAllRows = -1;
inline constexpr int kAllCols = -1;

// Listens to changes of the model; the view is one. Fill code never reaches the
// handlers of user edits: those are fired by the view alone (grid_events.h).
class GridObserver {
 public:
  virtual ~GridObserver() = default;
  virtual void gridReset() {}                       // dimensions or many cells changed
  virtual void gridCellChanged(int /*row*/, int /*col*/) {}  // text or cell property
  virtual void gridRowsInserted(int /*row*/, int /*count*/) {}  // rows row..row+count-1 are new
  virtual void gridRowsRemoved(int /*row*/, int /*count*/) {}   // rows row..row+count-1 went
  virtual void gridColumnsInserted(int /*col*/, int /*count*/) {}
  virtual void gridColumnsRemoved(int /*col*/, int /*count*/) {}
  virtual void gridColumnLayoutChanged(int /*col*/) {}  // width, hidden
  virtual void gridRowLayoutChanged(int /*row*/) {}     // height
  virtual void gridActiveCellChanged(int /*row*/, int /*col*/) {}
  virtual void gridSelectionChanged() {}
  virtual void gridModelDestroyed() {}
};

class GridModel {
 public:
  GridModel(int maxRows = 0, int maxCols = 0);
  ~GridModel();
  GridModel(const GridModel&) = delete;
  GridModel& operator=(const GridModel&) = delete;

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

  // Action: see the kAction* values; other values are ignored.
  void SetAction(int action);

  // --- Visible cursor -------------------------------------------------------
  int ActiveRow() const { return activeRow_; }
  int ActiveCol() const { return activeCol_; }

  // --- Column layout (widths in character units) ----------------------------
  bool ColHidden(int col) const;
  void SetColHidden(int col, bool hidden);
  double ColWidth(int col) const;
  void SetColWidth(int col, double widthInChars);
  // Row heights in the grid's own units (kDefaultRowHeight is a plain text row).
  static constexpr double kDefaultRowHeight = 12.75;
  static constexpr double kDefaultColWidth = 8.0;
  double RowHeight(int row) const;
  void SetRowHeight(int row, double height);
  // A hidden data row keeps its cells; the state moves with the row when rows
  // are inserted or deleted above it.
  bool RowHidden(int row) const;
  void SetRowHidden(int row, bool hidden);

  // --- Cell properties ------------------------------------------------------
  bool Lock(int row, int col) const;
  void SetLock(int row, int col, bool locked);
  void SetColumnLock(int col, bool locked);  // every row of a column, present and future
  CellType cellType(int row, int col) const;
  void SetColumnCellType(int col, CellType type);
  void SetCellType(int row, int col, CellType type);
  // The entries of a combo-box cell, joined by Tab characters ("" for none).
  const std::string& TypeComboBoxList(int row, int col) const;
  void SetTypeComboBoxList(int row, int col, const std::string& list);
  // A cell can be edited by the user when it is an edit or combo-box cell, not
  // locked, and lies in the data area (row >= 1, col >= 1).
  bool IsCellEditable(int row, int col) const;
  // Picture of a picture cell: an image number the view resolves; -1 for none.
  int CellPicture(int row, int col) const;
  void SetCellPicture(int row, int col, int imageNumber);
  int MaxEditLength() const { return maxEditLength_; }  // 0: no limit
  void SetMaxEditLength(int length) { maxEditLength_ = length < 0 ? 0 : length; }

  // --- Block selection of whole rows ----------------------------------------
  // Whether the user may select blocks of whole rows (the list grids do).
  bool RowBlockSelection() const { return rowBlockSelection_; }
  void SetRowBlockSelection(bool allowed);
  bool IsBlockSelected() const { return blockSelected_; }
  int SelBlockRow() const { return selRow_; }
  int SelBlockRow2() const { return selRow2_; }
  void SetSelection(int row, int row2);  // select rows row..row2 (either order)
  void ClearSelection();

  // --- Editing state (kept by the view) -------------------------------------
  bool IsEditing() const { return editing_; }

  // --- State the view reports from the user's own actions --------------------
  // These record what the user did and notify nobody: the view is already
  // showing it, and no handler of user events is reached through the model.
  void noteActiveCell(int row, int col);
  void noteSelection(int row, int row2);
  void noteNoSelection();
  void noteEditing(bool editing) { editing_ = editing; }

  // --- Observers ------------------------------------------------------------
  void addObserver(GridObserver* observer);
  void removeObserver(GridObserver* observer);

 private:
  // Per-cell exceptions to the column defaults of lock, cell type and picture;
  // kept with the row so that inserting and deleting rows moves them too.
  enum : int8_t { kUnset = -1 };
  struct RowData {
    std::vector<std::string> cells;     // grows on first write; missing cells are ""
    std::vector<int8_t> lock;           // kUnset, 0, 1
    std::vector<int8_t> type;           // kUnset or a CellType value
    std::vector<int> picture;           // -1 none
    std::vector<std::string> comboList; // lists of combo-box cells
    double height = -1;                 // -1: the default height
    bool hidden = false;
  };

  bool inGrid(int row, int col) const;
  RowData& rowData(int row) { return rows_[static_cast<size_t>(row)]; }
  const RowData& rowData(int row) const { return rows_[static_cast<size_t>(row)]; }
  void setCellLock(int row, int col, bool locked);
  void setCellType(int row, int col, CellType type);
  void insertRowAt(int row);
  void deleteRowAt(int row);
  void clampCursors();
  template <typename F>
  void notify(F&& f) {
    // Copy: an observer may remove itself while being notified.
    const std::vector<GridObserver*> observers = observers_;
    for (GridObserver* o : observers) f(o);
  }

  int maxRows_ = 0;
  int maxCols_ = 0;
  int row_ = 0, col_ = 0, row2_ = 0, col2_ = 0;
  int activeRow_ = 0, activeCol_ = 0;
  int maxEditLength_ = 0;
  bool rowBlockSelection_ = false;
  bool blockSelected_ = false;
  bool editing_ = false;
  int selRow_ = 0, selRow2_ = 0;
  std::string tag_;
  // rows_[r] for r in 0..maxRows_ (row 0: headings); cells c in 0..maxCols_.
  GapVector<RowData> rows_;
  // Column defaults, c in 0..maxCols_.
  std::vector<double> colWidths_;
  std::vector<bool> colHidden_;
  std::vector<bool> colLock_;
  std::vector<CellType> colType_;
  std::vector<GridObserver*> observers_;
};

}  // namespace grid
