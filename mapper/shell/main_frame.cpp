/*
 * Builds and runs the program's main window: an MDI area with a menu bar, a tool bar and a status
 * bar around it. The object names of the menu actions tie the parts together: a tool-bar button
 * triggers the action named for it, and a menu update sets the actions first and then copies their
 * state to the buttons. When another child window becomes active, its Form_Activate is called,
 * which for a list window asks for such an update. Menus and buttons must therefore exist before
 * the first update. On closing, the child windows go first, so that they can run their own unload
 * steps.
 */
#include "mapper/shell/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

#include "mapper/edition.h"
#include "mapper/menustate/menu_state.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/about_dialog.h"
#include "mapper/shell/activated_window.h"
#include "mapper/shell/column_moves.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/generate_use_command.h"
#include "mapper/shell/import_command_hooks.h"
#include "mapper/shell/list_commands.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/list_window_base.h"
#include "mapper/shell/menu_update.h"
#include "mapper/shell/repository_commands.h"
#include "mapper/shell/row_command_hooks.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/shell_help.h"
#include "mapper/shell/shell_images.h"
#include "mapper/shell/startup_folders.h"
#include "mapper/shell/startup_screen.h"
#include "mapper/shell/toolbar_button.h"
#include "mapper/shell/window_arrange.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/help/help_engine.h"

namespace {

QString Res(int id) { return QString::fromStdString(res::LoadResString(id)); }

// One row describes one button. The image is the first of three neighbouring cells in the picture
// strip that are handed to the button together: button 12 starts at 42 and takes cells 42 to 44. A
// change of group from one row to the next puts a gap between the buttons.
struct ToolbarEntry {
  int image;
  int group;
  int hint;          // string id
  bool addKindName;  // the hint ends with the name of the active window's kind
};

// Buttons 1 to 14.
constexpr ToolbarEntry kToolbar[] = {
    {0, 1, 2159, false},  {3, 1, 2160, false},  {6, 1, 2161, false},  {9, 1, 2162, false},
    {12, 1, 2163, false}, {15, 2, 2164, true},  {18, 2, 2165, true},  {21, 2, 2166, false},
    {24, 2, 2167, false}, {27, 3, 2168, false}, {30, 3, 2169, true},  {42, 3, 2409, true},
    {33, 3, 2170, true},  {36, 4, 2171, false},
};
// Must equal the number of rows in kToolbar, whose own size follows from its list. BuildToolbar
// reads kToolbar[i - 1] for i up to this count, and kButtonMenuItem needs a name for the same
// positions.
constexpr int kButtonCount = 14;

// The menu items whose state a tool-bar button shares (0: none).
const char* const kButtonMenuItem[kButtonCount + 1] = {
    nullptr,         "mnuOpenDatabase", "mnuCloseDatabase", "mnuImport",  "mnuGenerateUSE",
    "mnuExit",       "mnuInsertRow",    "mnuDeleteRow",     "mnuMoveUp",  "mnuMoveDown",
    "mnuOwners",     "mnuTables",       "mnuIndexes",       "mnuColumns", "mnuHelpContents",
};

}  // namespace

MainFrame::MainFrame(const std::string& programDir, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("mdiMain"));
  // A second instance starts like the first, so nothing looks for a running one.
  const QString title = Res(2228);
  glbl_LoadFontSettings();
  glbl_InitGlobals(programDir);

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("mdiArea"));
  setCentralWidget(mdiArea_);
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainFrame::OnSubWindowActivated);

  BuildStatusBar();
  glbl_ApplyFont(this);
  setWindowIcon(ProgramIcon());
  setWindowTitle(title);
  BuildMenus();
  m_PendingRepositoryPath.clear();
  BuildToolbar();
  // From here on the status procedures may write to the frame.
  g_MainForm = this;
  help::SetHelpOwner(this);
  // Puts the commands into their state for no open window. It stands after BuildMenus and
  // BuildToolbar because ApplyMenuState uses the actions and buttons without checking that they
  // exist.
  glbl_UpdateMenusForWindow(kKindNone);

  // F1 in the frame opens the topic of the active list window, else the contents.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &MainFrame::ShowHelpForActiveWindow);

  // A blank help file name: no help commands.
  if (res::LoadResString(99) == " ") {
    // Separators are actions with names too, so the same lookup hides them. About is not in the
    // list and stays in the Help menu.
    for (const char* name : {"mnuHelpContents", "mnuHelpSearch", "mnuHelpSupport", "mnuHelpHow",
                             "mnuS8", "mnuS9"})
      menuItem(name)->setVisible(false);
    buttons_[14]->setVisible(false);
  }

  // The two timers run one after the other: the first fires 10 ms after its start, stops itself
  // and starts the second, which closes the start-up screen 2000 ms later. Both are created in
  // either edition, but the first is started only with a start-up screen.
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(10);
  connect(timer1_, &QTimer::timeout, this, &MainFrame::Timer1_Timer);
  timer2_ = new QTimer(this);
  timer2_->setObjectName(QStringLiteral("Timer2"));
  timer2_->setInterval(2000);
  connect(timer2_, &QTimer::timeout, this, &MainFrame::Timer2_Timer);

  // The restricted edition has no IDMS schema and no support topic; the full
  // edition shows its start-up screen for a moment.
  if constexpr (!edition::kFull) {
    menuItem("mnuSchema")->setVisible(false);
    menuItem("mnuHelpSupport")->setVisible(false);
  } else {
    startupScreen_ = new StartupScreen(this);
    startupScreen_->show();
    timer1_->start();
  }
  resize(800, 600);
}

MainFrame::~MainFrame() {
  // The pointer is cleared only if it still names this frame, so a frame made later keeps its own
  // entry.
  if (g_MainForm == this) g_MainForm = nullptr;
}

// Searches the whole tree of children, so an item in a submenu is found as well. A submenu and its
// action share one name, and the type QAction picks the action. An unknown name gives null, which
// callers that use the result directly cannot take.
QAction* MainFrame::menuItem(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

ToolbarButton* MainFrame::toolbarButton(int index) const {
  return index >= 1 && index <= kButtonCount ? buttons_[index] : nullptr;
}

void MainFrame::BuildMenus() {
  QMenuBar* bar = menuBar();
  // The handler may be a member function or a lambda; Qt drops the signal's checked argument when
  // the handler takes none. The object name set here is the key for menuItem, so it must match the
  // names used in the tables and in ApplyMenuState.
  auto item = [this](QMenu* menu, const char* name, int stringId, auto handler) {
    QAction* action = menu->addAction(Res(stringId));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  auto separator = [](QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
  };
  // The name goes on the action as well as on the menu, because menuItem finds actions and hiding
  // a submenu means hiding its action.
  auto submenu = [](QMenu* parent, const char* name, int stringId) {
    QMenu* menu = parent->addMenu(Res(stringId));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  auto nothing = [] {};  // a command that a later part of the program fills in

  QMenu* file = bar->addMenu(Res(1001));
  file->setObjectName(QStringLiteral("mnuFile"));
  file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
  item(file, "mnuNewDatabase", 1002, &MainFrame::NewRepository);
  item(file, "mnuOpenDatabase", 1003, &MainFrame::OpenRepository);
  item(file, "mnuCloseDatabase", 1004, &MainFrame::CloseRepository);
  item(file, "mnuCloseAllDatabases", 1005, &MainFrame::CloseAllRepositories);
  separator(file, "mnuS1");
  item(file, "mnuImport", 1006, [] { glbl_ImportExternalFile(); });
  item(file, "mnuGenerateUSE", 1007, [] { mnuGenerateUSE_Click(); });
  item(file, "mnuDBD", 1008, [] { glbl_LoadDbdForReference(); });
  item(file, "mnuSchema", 1009, [] { glbl_LoadSchemaForReference(); });
  separator(file, "mnuS2");
  item(file, "mnuExit", 1010, &MainFrame::Exit);

  QMenu* edit = bar->addMenu(Res(1011));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  edit->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
  item(edit, "mnuInsertRow", 1012, [] { glbl_CreateCommand(); });
  item(edit, "mnuCreateRepeatingGroup", 2375, [] { glbl_CreateRecordArrayCommand(); });
  // The Delete key in a list grid runs this same function, so a change to the command affects
  // both.
  item(edit, "mnuDeleteRow", 1013, [] { glbl_DeleteSelectedRows(); });
  item(edit, "mnuMoveUp", 1014, [] { mnuMoveUp_Click(); });
  item(edit, "mnuMoveDown", 1015, [] { mnuMoveDown_Click(); });

  QMenu* window = bar->addMenu(Res(1016));
  window->setObjectName(QStringLiteral("mnuWindow"));
  window->menuAction()->setObjectName(QStringLiteral("mnuWindow"));
  item(window, "mnuCascade", 1017, [this] { mdiArea_->cascadeSubWindows(); });
  QMenu* tile = submenu(window, "mnuTile", 1018);
  item(tile, "mnuTileHorizontal", 1019, &MainFrame::TileHorizontal);
  item(tile, "mnuTileVertical", 1020, &MainFrame::TileVertical);
  item(window, "mnuArrange", 1021, &MainFrame::ArrangeIcons);
  separator(window, "mnuS3");
  item(window, "mnuTables", 1022, [] { glbl_OpenTablesWindow(); });
  item(window, "mnuIndexes", 2408, [] { glbl_OpenIndexesWindow(); });
  item(window, "mnuColumns", 1023, [] { glbl_OpenColumnsWindow(); });
  item(window, "mnuOwners", 1024, [] { glbl_OpenOwnersWindow(); });
  // The font submenu is kept hidden: fonts come from the settings only.
  separator(window, "mnuFontSep");
  QMenu* font = submenu(window, "mnuFont", 2368);
  item(font, "mnuFontSelect", 2369, nothing);
  item(font, "mnuFontDefault", 2370, nothing);
  separator(font, "mnuFontS1");
  font->addAction(QString())->setObjectName(QStringLiteral("mnuFontEmpty"));
  separator(font, "mnuFontS2");
  menuItem("mnuFontSep")->setVisible(false);
  font->menuAction()->setVisible(false);

  QMenu* help = bar->addMenu(Res(1025));
  help->setObjectName(QStringLiteral("mnuHelp"));
  help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
  item(help, "mnuHelpContents", 1026, [] { glbl_ShowHelpContents(); });
  item(help, "mnuHelpSearch", 1027, [] { glbl_ShowHelpSearch(); });
  // The 1030 here is a help topic, while the 1030 of mnuAbout below is a string id; the two number
  // ranges have nothing to do with each other.
  item(help, "mnuHelpSupport", 1028, [] { glbl_ShowHelpContext(1030); });
  separator(help, "mnuS8");
  item(help, "mnuHelpHow", 1029, [] { glbl_ShowHelpOnHelp(); });
  separator(help, "mnuS9");
  item(help, "mnuAbout", 1030, &MainFrame::ShowAbout);
}

void MainFrame::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("lblBase"));
  bar->setSizeGripEnabled(false);
  lblInfo_ = new QLabel(bar);
  lblInfo_->setObjectName(QStringLiteral("lblInfo"));
  lblInfo_->setTextFormat(Qt::PlainText);
  gauProgress_ = new QProgressBar(bar);
  gauProgress_->setObjectName(QStringLiteral("gauProgress"));
  gauProgress_->setRange(0, 100);
  gauProgress_->setTextVisible(false);
  gauProgress_->setVisible(false);
  pnlProgress_ = new QLabel(bar);
  pnlProgress_->setObjectName(QStringLiteral("pnlProgress"));
  pnlProgress_->setTextFormat(Qt::PlainText);
  // Reserves room for the longest caption, "100%", plus 8 pixels, so the neighbouring fields do
  // not shift as the percentage grows.
  pnlProgress_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 8);
  // The gauge and the info text share the left part with equal stretch. While the gauge is hidden
  // the text has that space to itself; the caption stays at the right as a permanent widget.
  bar->addWidget(gauProgress_, 1);
  bar->addWidget(lblInfo_, 1);
  bar->addPermanentWidget(pnlProgress_);
}

void MainFrame::BuildToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Panel3D1"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  // Keeps away the frame's own context menu, with which the user could switch the tool bar off.
  toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
  // Without tracking, Qt reports mouse moves only while a button is held down, and the event
  // filter would miss the moves that clear the hint.
  toolbar_->setMouseTracking(true);
  toolbar_->installEventFilter(this);
  addToolBar(Qt::TopToolBarArea, toolbar_);
  buttons_.assign(kButtonCount + 1, nullptr);
  // Half a button width before the first button, a quarter more before each
  // new group.
  const int buttonWidth = ToolbarStripCell(0).width() + 4;
  auto* lead = new QWidget(toolbar_);
  lead->setFixedWidth(buttonWidth / 2);
  lead->setMouseTracking(true);  // its moves reach the panel and clear the hint
  toolbar_->addWidget(lead);
  for (int i = 1; i <= kButtonCount; ++i) {
    const ToolbarEntry& entry = kToolbar[i - 1];
    // lastGroup_ is set by lcl_ToolbarAddButton for the button before this one. By the table, gaps
    // come ahead of buttons 6, 10 and 14; button 1 has the lead in front of it instead.
    if (i > 1 && entry.group != lastGroup_) {
      auto* gap = new QWidget(toolbar_);
      gap->setFixedWidth(buttonWidth / 4);
      gap->setMouseTracking(true);
      toolbar_->addWidget(gap);
    }
    lcl_ToolbarAddButton(i, entry.image, entry.group);
  }
}

void MainFrame::lcl_ToolbarAddButton(int index, int firstImageCell, int group) {
  auto* button = new ToolbarButton(index, ToolbarStripCell(firstImageCell),
                                   ToolbarStripCell(firstImageCell + 1),
                                   ToolbarStripCell(firstImageCell + 2), toolbar_);
  button->setProperty("group", group);
  button->setAccessibleName(Res(kToolbar[index - 1].hint).trimmed());
  connect(button, &ToolbarButton::clicked, this, [this, index] { RunToolbarCommand(index); });
  connect(button, &ToolbarButton::hovered, this, &MainFrame::ShowToolbarHint);
  toolbar_->addWidget(button);
  buttons_[index] = button;
  lastGroup_ = group;
}

void MainFrame::RunToolbarCommand(int index) {
  // The button shares its menu item's command.
  if (QAction* action = menuItem(kButtonMenuItem[index])) action->trigger();
}

// For a row with addKindName the stored text is a beginning that the name of the active window's
// kind completes, so the text is put together anew whenever the mouse enters a button.
void MainFrame::ShowToolbarHint(int index) {
  const ToolbarEntry& entry = kToolbar[index - 1];
  std::string hint = res::LoadResString(entry.hint);
  if (entry.addKindName) hint += glbl_GetActiveWindowKindName();
  lblInfo_->setText(QString::fromStdString(hint));
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
  // The mouse over the tool-bar panel outside the buttons clears the hint.
  if (watched == toolbar_ && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
    lblInfo_->clear();
  // The event is passed on and not swallowed, so the tool bar still handles its own mouse moves.
  return QMainWindow::eventFilter(watched, event);
}

// --- Status bar ---------------------------------------------------------------

void MainFrame::SetGaugeVisible(bool visible) { gauProgress_->setVisible(visible); }

// QProgressBar ignores a value outside the range 0 to 100 set in BuildStatusBar, so the bar then
// keeps its last position.
void MainFrame::SetGaugeValue(int percent) { gauProgress_->setValue(percent); }

void MainFrame::SetProgressCaption(const std::string& text) {
  pnlProgress_->setText(QString::fromStdString(text));
}

void MainFrame::ShowInfoText(const std::string& text) {
  lblInfo_->setText(QString::fromStdString(text));
  lblInfo_->setVisible(true);
}

void MainFrame::ApplyMenuState(const MenuState& state) {
  menuItem("mnuInsertRow")->setText(QString::fromStdString(state.insertCaption));
  menuItem("mnuDeleteRow")->setText(QString::fromStdString(state.deleteCaption));
  const std::pair<const char*, bool> items[] = {
      {"mnuCloseDatabase", state.closeDatabase},
      {"mnuGenerateUSE", state.generateUse},
      {"mnuImport", state.import},
      {"mnuInsertRow", state.insertRow},
      {"mnuDeleteRow", state.deleteRow},
      {"mnuCreateRepeatingGroup", state.createRepeatingGroup},
      {"mnuMoveUp", state.moveUp},
      {"mnuMoveDown", state.moveDown},
      {"mnuOwners", state.owners},
      {"mnuTables", state.tables},
      {"mnuIndexes", state.indexes},
      {"mnuColumns", state.columns},
  };
  for (const auto& [name, enabled] : items) menuItem(name)->setEnabled(enabled);
  // The state is read back from the actions and not from the MenuState, so buttons whose items are
  // not in the table above, such as Open, Exit and Help, are covered too. This loop has to follow
  // the one that sets the actions.
  for (int i = 1; i <= kButtonCount; ++i) {
    if (QAction* action = menuItem(kButtonMenuItem[i])) buttons_[i]->setEnabled(action->isEnabled());
  }
}

// --- Activation and help --------------------------------------------------------

void MainFrame::OnSubWindowActivated(QMdiSubWindow* window) {
  // The area also reports losing and regaining the application's focus (a
  // message box, another program); only a change of child window counts, so
  // that a status text shown by a command is not reset behind the user.
  if (window == nullptr || window == lastActivated_) return;
  // Stored before Form_Activate runs, so that a repeated report of the same window from inside
  // that call ends at the check above.
  lastActivated_ = window;
  // ActivatedWindow is a separate base class with no tie to QMdiSubWindow, so the cast is made at
  // run time. A child that does not implement it is left alone.
  if (auto* child = dynamic_cast<ActivatedWindow*>(window)) child->Form_Activate();
}

void MainFrame::ShowHelpForActiveWindow() {
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  // List windows store their topic in this property, for example 1021 for Tables. With no active
  // window, or one without the property, the variant is invalid and the contents page opens
  // instead.
  const QVariant context = active != nullptr ? active->property("helpContext") : QVariant();
  if (context.isValid())
    glbl_ShowHelpContext(context.toLongLong());
  else
    glbl_ShowHelpContents();
}

// --- Window commands ----------------------------------------------------------

namespace {

ArrangeRect ToArrange(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect ToQRect(const ArrangeRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// Child windows in the MDI area's order, split into shown and minimised ones.
void SplitChildren(QMdiArea* area, std::vector<QMdiSubWindow*>* normal,
                   std::vector<QMdiSubWindow*>* minimised) {
  // Creation order does not change when the user clicks another window, so tiling again puts the
  // windows in the same places.
  for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isVisible()) continue;
    (w->isMinimized() ? minimised : normal)->push_back(w);
  }
}

QSize IconSize(const std::vector<QMdiSubWindow*>& minimised) {
  // The first minimised window stands for the size of the others. With none, a fixed 160 by 24
  // keeps the calculation going.
  return minimised.empty() ? QSize(160, 24) : minimised.front()->size();
}

}  // namespace

namespace {
void Tile(QMdiArea* area, TileDirection direction) {
  std::vector<QMdiSubWindow*> normal, minimised;
  SplitChildren(area, &normal, &minimised);
  ArrangeRect space = ToArrange(area->viewport()->rect());
  const QSize icon = IconSize(minimised);
  // Takes the band of minimised windows off the height while the top edge stays, so the tiles end
  // above the icons at the bottom. The tiles are worked out after this and need the reduced
  // height.
  space.height -= IconBandHeight(static_cast<int>(minimised.size()), space, icon.width(),
                                 icon.height());
  const auto rects = TileRects(static_cast<int>(normal.size()), space, direction);
  for (std::size_t i = 0; i < normal.size(); ++i) {
    // A maximised window has to leave that state first, since it fills the area whatever geometry
    // it is given.
    if (normal[i]->isMaximized()) normal[i]->showNormal();
    normal[i]->setGeometry(ToQRect(rects[i]));
  }
}
}  // namespace

void MainFrame::TileHorizontal() { Tile(mdiArea_, TileDirection::Horizontal); }

void MainFrame::TileVertical() { Tile(mdiArea_, TileDirection::Vertical); }

void MainFrame::ArrangeIcons() {
  std::vector<QMdiSubWindow*> normal, minimised;
  SplitChildren(mdiArea_, &normal, &minimised);
  const QSize icon = IconSize(minimised);
  const auto rects = IconRects(static_cast<int>(minimised.size()),
                               ToArrange(mdiArea_->viewport()->rect()), icon.width(), icon.height());
  for (std::size_t i = 0; i < minimised.size(); ++i) minimised[i]->move(rects[i].x, rects[i].y);
}

// --- File commands -------------------------------------------------------------

void MainFrame::NewRepository() { RunNewRepository(*this); }

void MainFrame::OpenRepository() { RunOpenRepository(*this); }

void MainFrame::CloseRepository() { RunCloseRepository(); }

void MainFrame::CloseAllRepositories() { RunCloseAllRepositories(); }

void MainFrame::CloseListWindowsOfKind(int kind) {
  // Slots are numbered from 1. Closing one window can free further slots, as when a Data Catalogs
  // window takes the lists opened from it along, so the kind is read at the moment a slot is
  // reached; a freed one no longer matches.
  for (int i = 1; i <= glbl_ListWindowSlotCount(); ++i) {
    if (g_ListWindowInfo[i].Kind == kind) g_ListWindows[i]->CloseWindow();
  }
}

// The order matters: closing a Data Catalogs window closes its repository, and the Columns windows
// need that repository to store their rows. The close() at the end goes on to closeEvent, which
// deals with the remaining windows.
void MainFrame::Exit() {
  // Columns windows first: they store their row order as they close.
  CloseListWindowsOfKind(kKindColumns);
  close();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // Every child runs its own unload step before the frame goes; a Data
  // Catalogs window closes its repository and the windows opened from it.
  CloseListWindowsOfKind(kKindDataCatalogs);
  // Catches the child windows that the Data Catalogs windows did not take with them.
  mdiArea_->closeAllSubWindows();
  if (g_AppDir == kDevelopmentDataFolder) {
    // The error code form does not throw, so a folder that cannot be entered does not hold up the
    // program's end.
    std::error_code ignored;
    std::filesystem::current_path(kDevelopmentFolder, ignored);
  }
  event->accept();
}

void MainFrame::ShowAbout() {
  AboutDialog about(this);
  about.exec();
}

// --- Start-up screen -----------------------------------------------------------

void MainFrame::Timer1_Timer() {
  // QTimer repeats until stopped, so stopping first makes this a single shot. Waiting events are
  // then handled before the start-up screen is brought to the front, and the two seconds of the
  // second timer begin after that.
  timer1_->stop();
  dlg::Dialogs().ProcessEvents();
  if (startupScreen_) startupScreen_->activateWindow();
  timer2_->start();
}

void MainFrame::Timer2_Timer() {
  timer2_->stop();
  if (startupScreen_) startupScreen_->close();
}
