#pragma once
// The frame window mdiMain: menus, tool bar and status bar around the MDI area
// that holds every list window. Its commands act on the active list window.
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <string>
#include <vector>

#include "mapper/shell/startup_screen.h"
#include "mapper/shell/status_display.h"

class QLabel;
class QMdiArea;
class QProgressBar;
class QTimer;
class QToolBar;
class ToolbarButton;

class MainFrame : public QMainWindow, public StatusDisplay {
  Q_OBJECT

 public:
  // Runs the start-up sequence; programDir is the executable's folder.
  explicit MainFrame(const std::string& programDir, QWidget* parent = nullptr);
  ~MainFrame() override;

  QMdiArea* mdiArea() const { return mdiArea_; }
  QAction* menuItem(const char* name) const;
  ToolbarButton* toolbarButton(int index) const;  // 1..14
  QToolBar* toolbar() const { return toolbar_; }
  QLabel* infoLabel() const { return lblInfo_; }
  QLabel* progressLabel() const { return pnlProgress_; }
  QProgressBar* gauge() const { return gauProgress_; }
  StartupScreen* startupScreen() const { return startupScreen_; }

  // The path of a repository just created, which Open Repository takes
  // instead of asking.
  std::string& pendingRepositoryPath() { return m_PendingRepositoryPath; }

  // Commands.
  void NewRepository();
  void OpenRepository();
  void CloseRepository();
  void CloseAllRepositories();
  void Exit();
  void TileHorizontal();
  void TileVertical();
  void ArrangeIcons();
  void ShowAbout();

  // StatusDisplay.
  void SetGaugeVisible(bool visible) override;
  void SetGaugeValue(int percent) override;
  void SetProgressCaption(const std::string& text) override;
  void ShowInfoText(const std::string& text) override;
  void ApplyMenuState(const MenuState& state) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildStatusBar();
  void BuildToolbar();
  void lcl_ToolbarAddButton(int index, int firstImageCell, int group);
  void RunToolbarCommand(int index);
  void ShowToolbarHint(int index);
  void ShowHelpForActiveWindow();
  void OnSubWindowActivated(QMdiSubWindow* window);
  void Timer1_Timer();  // 10 ms after start-up: the start-up screen comes forward
  void Timer2_Timer();  // 2 s later: it closes
  void CloseListWindowsOfKind(int kind);

  QMdiArea* mdiArea_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QLabel* lblInfo_ = nullptr;
  QLabel* pnlProgress_ = nullptr;
  QProgressBar* gauProgress_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  QPointer<StartupScreen> startupScreen_;
  QPointer<QMdiSubWindow> lastActivated_;
  std::vector<ToolbarButton*> buttons_;  // [0] unused; 1..14
  int lastGroup_ = 0;
  std::string m_PendingRepositoryPath;
};
