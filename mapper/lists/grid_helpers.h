#pragma once
// Helpers that search, insert, swap and fill grid rows and list controls.
// Texts that order or identify names compare as the repository database does
// (ASCII letters folded, every other byte as it is), so a row inserted into a
// grid lands where re-reading the list would put it.
#include <string>
#include <vector>

#include "platform/dbengine/db_engine.h"
#include "platform/grid/grid_model.h"

namespace lists {

// Compares like the database's case-insensitive order: <0, 0 or >0.
int CompareNoCase(const std::string& a, const std::string& b);
inline bool EqualNoCase(const std::string& a, const std::string& b) { return CompareNoCase(a, b) == 0; }

// Col := col; Text := the field's value, "" for NULL. Row stays as the caller set it.
void glbl_SetCellFromField(grid::GridModel& grid, int col, const db::Snapshot& rs,
                           const std::string& fieldName);

// True when no data row's cell in col equals text (case ignored, no trimming).
// Every row counts, the current one included. Row and Col are kept.
bool glbl_IsValueUniqueInColumn(const grid::GridModel& grid, int col, const std::string& text);

// Inserts a blank row before the first row whose cell in col sorts after text
// (so after rows with an equal text), or appends one; Row is the new row and
// Col is col. The caller fills the row.
void glbl_InsertSortedGridRow(grid::GridModel& grid, int col, const std::string& text);

// Exchanges the texts of columns 1..MaxCols of two rows; Row and Col are kept.
void glbl_SwapGridRows(grid::GridModel& grid, int row1, int row2);

// Moves the current row, whose column 1 is changing to newName, to its sorted
// place; Row is then the row's new position, Col 1, and it is the active cell.
void MoveRowToSortedPlace(grid::GridModel& grid, const std::string& newName);

// Deletes row r: Row := r, the rows below move up and MaxRows goes down by one.
void DeleteGridRow(grid::GridModel& grid, int row);
// Adds a blank last row; Row is the new row.
void AppendGridRow(grid::GridModel& grid);

// A name longer than maxLength is cut to it, and one more when the cut ends in "_".
std::string glbl_TruncateName(const std::string& name, int maxLength);
std::string glbl_HyphensToUnderscores(const std::string& name);

// A list box or combo box as the helpers see it; windows adapt their controls.
class ListControl {
 public:
  virtual ~ListControl() = default;
  virtual int ListCount() const = 0;
  virtual std::string List(int index) const = 0;
  virtual int ListIndex() const = 0;  // -1: nothing selected
  virtual void SetListIndex(int index) = 0;
};

// True when an entry equals text exactly; the selection is left as it was.
bool glbl_ListContainsText(const ListControl& list, const std::string& text);
// Selects the first entry equal to text exactly; without one the selection stays.
void glbl_SelectComboItemByText(ListControl& list, const std::string& text);

}  // namespace lists
