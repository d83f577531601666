/*
 * Passes status texts and progress to the frame through g_MainForm. Progress begins with 0, which
 * reveals the gauge, and a later status text hides it again.
 */
#include "mapper/shell/status_display.h"

#include "platform/dialogs/dialog_service.h"

StatusDisplay* g_MainForm = nullptr;

void glbl_ShowStatusText(const std::string& text) {
  if (g_MainForm == nullptr) return;
  g_MainForm->SetGaugeVisible(false);
  g_MainForm->SetProgressCaption("");
  g_MainForm->ShowInfoText(text);
}

void glbl_ShowProgress(int percent) {
  if (g_MainForm == nullptr) return;
  g_MainForm->SetGaugeValue(percent);
  g_MainForm->SetProgressCaption(std::to_string(percent) + "%");
  if (percent == 0) {
    g_MainForm->ShowInfoText("");
    g_MainForm->SetGaugeVisible(true);
  }
  // Pending events run inside the caller's work, so their handlers may act before it finishes.
  dlg::Dialogs().ProcessEvents();
}
