#pragma once
#include <string>

// The state of the frame's list-dependent menu items and tool-bar buttons,
// set in one pass whenever the active list window changes.

// Sets the state for a list window of that kind (0: none) and shows the
// "Press F1 at any time for Help" status text.
void glbl_UpdateMenusForWindow(int kind);

// "Data Catalog", "Table", "Column", "Owner" or "Index" for the active list
// window; "" when there is none.
std::string glbl_GetActiveWindowKindName();
