#pragma once
// The openers of the editors this library holds: each makes the dialog on the
// request's grid, gives it the caption and shows it modally.
#include "mapper/editors/row_commands.h"

namespace editors {

// The built-in opener of an editor; empty for an editor that has none.
EditorOpener StandardOpener(EditorId editor);

}  // namespace editors
