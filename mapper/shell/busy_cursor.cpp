/*
 * Switches the pointer to busy on every begin, and back once the count drops below one.
 */
#include "mapper/shell/busy_cursor.h"

#include "platform/dialogs/dialog_service.h"

int g_WaitDepth = 0;

void glbl_BeginWait() {
  ++g_WaitDepth;
  dlg::Dialogs().SetBusyCursor(true);
}

void glbl_EndWait() {
  --g_WaitDepth;
  if (g_WaitDepth < 1) {
    dlg::Dialogs().SetBusyCursor(false);
    g_WaitDepth = 0;
  }
}
