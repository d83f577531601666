#pragma once
// The commands that open the editors on the rows of the list windows: Create
// (Edit menu and tool bar), Create Record Array, and the double click on a
// row-number cell. They choose the editor and its caption (editor_choice.h),
// tell the editor through the list grid whether a row is created (Row 0, the
// previous row in Row2) or updated (Row on the row), and show it modally.
//
// Each editor is shown by an opener. The Data Catalog and owner editors have
// theirs built in; the editors of the other kinds install their own with
// SetEditorOpener. An editor without an opener is not opened: the command
// then changes nothing and leaves the busy cursor off.
#include <functional>
#include <string>

#include "mapper/editors/editor_choice.h"

namespace grid {
class GridModel;
}

namespace editors {

struct EditorRequest {
  EditorChoice choice;
  std::string caption;              // the caption text, from the string table
  grid::GridModel* grid = nullptr;  // the list window's grid: the record buffer
  int windowIndex = 0;              // registry index of the list window
  int repository = 0;               // repository of that window
};

// Shows the editor modally and returns when it has closed.
using EditorOpener = std::function<void(const EditorRequest&)>;

// Installs the opener of an editor; an empty one puts the built-in one back
// (none for the editors that have no built-in opener).
void SetEditorOpener(EditorId editor, EditorOpener opener);
bool HasEditorOpener(EditorId editor);

}  // namespace editors

// The Create command (mnuInsertRow and the tool bar's create button).
void mnuInsertRow_Click();

// The Create Record Array command (mnuCreateRepeatingGroup).
void mnuCreateRepeatingGroup_Click();

// The double click on a list window's grid, for the window in registry slot
// windowIndex: acts only on the row-number cell (col 0) of a data row. A
// Columns window sets its drag flag before calling.
void glbl_ListRowDblClick(int windowIndex, int col, int row);
