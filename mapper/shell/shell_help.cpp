#include "mapper/shell/shell_help.h"

void glbl_ShowHelpContext(long) {}
void glbl_ShowHelpContents() {}
void glbl_ShowHelpSearch() {}
void glbl_ShowHelpOnHelp() {}
