/*
 * Keeps one program-wide set of row commands and forwards the glbl_ calls to it, testing each
 * std::function first because calling an empty one throws.
 */
#include "mapper/shell/row_command_hooks.h"

namespace {
RowCommandHooks& Hooks() {
  static RowCommandHooks hooks;
  return hooks;
}
}  // namespace

// Replaces the whole set, so a member left empty switches its command off.
void SetRowCommandHooks(RowCommandHooks hooks) { Hooks() = std::move(hooks); }
const RowCommandHooks& RowCommands() { return Hooks(); }

void glbl_CreateCommand() {
  if (Hooks().create) Hooks().create();
}

void glbl_CreateRecordArrayCommand() {
  if (Hooks().createRecordArray) Hooks().createRecordArray();
}

void glbl_RowDoubleClick(int windowIndex, int col, int row) {
  if (Hooks().rowDoubleClick) Hooks().rowDoubleClick(windowIndex, col, row);
}

void glbl_DeleteSelectedRows() {
  if (Hooks().deleteSelectedRows) Hooks().deleteSelectedRows();
}
