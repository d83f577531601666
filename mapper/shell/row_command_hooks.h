#pragma once
// The commands of the list windows that act on their rows: Create, Create
// Record Array, the double click on a row-number cell, and Delete. The editors
// and the Delete command live in libraries built on the shell, so the program
// installs them here at start-up (mapper/app); until a command is installed it
// does nothing.
#include <functional>

struct RowCommandHooks {
  std::function<void()> create;             // mnuInsertRow, tool-bar button 6
  std::function<void()> createRecordArray;  // mnuCreateRepeatingGroup
  // A double click on (col, row) of the grid of the list window in that slot.
  std::function<void(int windowIndex, int col, int row)> rowDoubleClick;
  std::function<void()> deleteSelectedRows;  // mnuDeleteRow, button 7, the Delete key
};

// Installs the hooks (a default-constructed set: none).
void SetRowCommandHooks(RowCommandHooks hooks);
const RowCommandHooks& RowCommands();

// The commands as the frame and the windows call them.
void glbl_CreateCommand();
void glbl_CreateRecordArrayCommand();
void glbl_RowDoubleClick(int windowIndex, int col, int row);
// The Delete command: not built yet unless installed; without it nothing is deleted.
void glbl_DeleteSelectedRows();
