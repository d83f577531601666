#pragma once
// The help commands of the program, on the help file fixed at start-up.

// Opens the help file at a context number (the F1 topic of a window).
void glbl_ShowHelpContext(long context);
void glbl_ShowHelpContents();
// Opens the keyword search with an empty key.
void glbl_ShowHelpSearch();
void glbl_ShowHelpOnHelp();
