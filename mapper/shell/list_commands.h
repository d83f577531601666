#pragma once
// The list commands: List Tables, List Columns, List Indexes and List Owners.
// Each opens the list for the current row of the active list window, or shows
// the one that is open already. With g_OpenHidden set, List Tables, Columns
// and Indexes open a never-shown twin instead (or only clear the flag when the
// list is open; the caller then finds it with glbl_FindListWindow). They do
// nothing when the active window is of the wrong kind or has no rows.
void glbl_OpenTablesWindow();
void glbl_OpenColumnsWindow();
void glbl_OpenIndexesWindow();
void glbl_OpenOwnersWindow();
