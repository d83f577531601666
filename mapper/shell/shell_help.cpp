/*
 * Passes the help commands to the help engine; g_HelpFile is read at call time, so
 * glbl_InitGlobals must run first.
 */
#include "mapper/shell/shell_help.h"

#include "mapper/shell/shell_globals.h"
#include "platform/help/help_engine.h"

void glbl_ShowHelpContext(long context) { help::Help().ShowContext(g_HelpFile, context); }

void glbl_ShowHelpContents() { help::Help().ShowContents(g_HelpFile); }

void glbl_ShowHelpSearch() { help::Help().ShowSearch(g_HelpFile, ""); }

void glbl_ShowHelpOnHelp() { help::Help().ShowHelpOnHelp(); }
