#pragma once
// The Delete command of every list window (the Edit menu's Delete item,
// tool-bar button 7 and the Delete key): the selected rows of the active list
// window go, after the user confirmed, with what depends on them. Record
// arrays stay whole: one marker row takes its partner with it and dissolves
// the array, and a block that would cut an array is refused.
//
// A run is one transaction: when the repository refuses a statement nothing
// is deleted, the grid and the owner cache stay as they were, and the
// engine's message is shown. An owner still in use is no failure: it stays
// (after its own message) while the other selected rows go.
void DeleteSelectedListRows();
