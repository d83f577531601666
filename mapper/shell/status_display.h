#pragma once
// The frame window as the shared procedures see it: its status bar, the
// information text lblInfo, the percent panel pnlProgress and the gauge
// gauProgress, and the state of its list-dependent commands. The frame implements it and sets g_MainForm once its tool bar
// is built; before that the status procedures do nothing.
#include <string>

struct MenuState;

class StatusDisplay {
 public:
  virtual ~StatusDisplay() = default;
  virtual void SetGaugeVisible(bool visible) = 0;
  virtual void SetGaugeValue(int percent) = 0;
  virtual void SetProgressCaption(const std::string& text) = 0;
  // Shows lblInfo with the text.
  virtual void ShowInfoText(const std::string& text) = 0;
  // Enables the list-dependent menu items with their tool-bar buttons and
  // names the Create and Delete items.
  virtual void ApplyMenuState(const MenuState& state) = 0;
};

extern StatusDisplay* g_MainForm;

// Hides the gauge, empties the percent panel and shows the text.
void glbl_ShowStatusText(const std::string& text);
// Sets the gauge and the percent panel ("42%"); at 0 also clears the text and
// shows the gauge; then lets pending window events run.
void glbl_ShowProgress(int percent);
