#include "mapper/shell/list_commands.h"

#include <QMdiArea>

#include <memory>
#include <string>

#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/list_queries.h"
#include "mapper/repository/open_repositories.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/columns_window.h"
#include "mapper/shell/hidden_list_windows.h"
#include "mapper/shell/indexes_window.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/owners_window.h"
#include "mapper/shell/shell_images.h"
#include "mapper/shell/tables_window.h"
#include "mapper/writers/owner_cache.h"
#include "platform/grid/grid_view.h"

namespace {

// Corner pictures: the image of the button that opens the list.
constexpr int kTablesPicture = 30;
constexpr int kColumnsPicture = 33;
constexpr int kIndexesPicture = 42;
constexpr int kOwnersPicture = 27;

// The active list window's grid when the window is of that kind and has rows,
// with its current row at least 1; nullptr otherwise.
grid::GridModel* ActiveGridWithRows(int kind) {
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return nullptr;
  if (g_ListWindowInfo[g_ActiveWindow].Kind != kind) return nullptr;
  ListWindow* window = g_ListWindows[g_ActiveWindow];
  grid::GridModel* grid = window != nullptr ? window->Grid() : nullptr;
  if (grid == nullptr || grid->MaxRows() < 1) return nullptr;
  if (grid->Row() < 1) grid->SetRow(1);
  return grid;
}

std::unique_ptr<db::Snapshot> Query(const std::string& sql) {
  db::Database* database = repo::RepositoryDatabase(g_ActiveRepository);
  if (database == nullptr) return nullptr;
  db::DbError error;
  return database->OpenSnapshot(sql, &error);
}

QMdiArea* FrameArea() {
  auto* frame = dynamic_cast<MainFrame*>(g_MainForm);
  return frame != nullptr ? frame->mdiArea() : nullptr;
}

// Registers a new shown window (before it is shown, so that its activation
// finds its slot), gives it its corner picture and current cell, shows it.
void ShowNewListWindow(ListWindowBase* window, const std::string& caption, int kind, long long key,
                       int picture) {
  const int opener = g_ActiveWindow;
  const int repository = g_ActiveRepository;
  window->setWindowTitle(QString::fromStdString(caption));
  if (QMdiArea* area = FrameArea()) area->addSubWindow(window);
  glbl_RegisterListWindow(window, g_ListWindows[opener], opener, kind, static_cast<long>(key), repository);
  grid::GridModel& grid = *window->Grid();
  window->gridView()->setPictureProvider(ToolbarStripCell);
  grid.SetCellType(0, 0, grid::CellType::Picture);
  grid.SetCellPicture(0, 0, picture);
  if (kind != kKindOwners) {
    grid.SetRow(1);
    grid.SetCol(1);
  }
  window->show();
  window->BringForward();
}

void RegisterTwin(HiddenListWindow* twin, int kind, long long key) {
  const int opener = g_ActiveWindow;
  glbl_RegisterListWindow(twin, g_ListWindows[opener], opener, kind, static_cast<long>(key),
                          g_ActiveRepository);
  twin->Grid()->SetRow(1);
  twin->Grid()->SetCol(1);
}

// An open list for the key: with g_OpenHidden set the caller uses it as it is;
// otherwise it is shown (Tables) or only set to its normal state (Columns,
// Indexes). True when there was one.
bool UseOpenList(int kind, long long key) {
  const int existing = glbl_FindListWindow(kind, g_ActiveRepository, static_cast<long>(key));
  if (existing == 0) return false;
  if (g_OpenHidden == -1) {
    g_OpenHidden = 0;
  } else if (kind == kKindTables) {
    g_ListWindows[existing]->BringForward();
  } else {
    g_ListWindows[existing]->SetNormalState();
  }
  return true;
}

// A list that cannot be read (a key that is no number, a refused query) opens
// nothing. A twin asked for is not left for the next opener: the user's next
// list would otherwise become a window that is never shown.
void OpenNothing() {
  g_OpenHidden = 0;
  glbl_EndWait();
}

// Columns and Indexes: the list of the table in the active Tables window's row.
void OpenTableList(int kind) {
  namespace col = lists::tables_col;
  grid::GridModel* tables = ActiveGridWithRows(kKindTables);
  if (tables == nullptr) return;
  glbl_BeginWait();
  const int row = tables->Row();
  const std::string keyText = tables->cell(row, col::kTableNo);
  // The key goes into the statement: it must be a number.
  const std::optional<long long> key = lists::ParseKey(keyText);
  if (!key) return OpenNothing();
  if (UseOpenList(kind, *key)) {
    glbl_EndWait();
    return;
  }
  std::unique_ptr<db::Snapshot> rs =
      Query(kind == kKindColumns ? lists::ColumnsQuery(*key) : lists::IndexesQuery(*key));
  if (!rs) return OpenNothing();
  const std::string caption = std::string(kind == kKindColumns ? "Columns for " : "Indexes for ") +
                              glbl_GetCatalogType(g_ActiveWindow) + " Table " + tables->cell(row, col::kTableName);
  if (g_OpenHidden == -1) {
    RegisterTwin(glbl_CreateHiddenListWindow(kind, std::move(rs), writers::OwnerLookupFor(g_ActiveRepository)),
                 kind, *key);
  } else if (kind == kKindColumns) {
    ShowNewListWindow(new ColumnsWindow(std::move(rs), keyText), caption, kind, *key, kColumnsPicture);
  } else {
    ShowNewListWindow(new IndexesWindow(std::move(rs), keyText, writers::OwnerLookupFor(g_ActiveRepository)),
                      caption, kind, *key, kIndexesPicture);
  }
  glbl_EndWait();
}

}  // namespace

void glbl_OpenTablesWindow() {
  namespace col = lists::catalogs_col;
  grid::GridModel* catalogs = ActiveGridWithRows(kKindDataCatalogs);
  if (catalogs == nullptr) return;
  glbl_BeginWait();
  const int row = catalogs->Row();
  const std::string keyText = catalogs->cell(row, col::kDBaseID);
  const std::optional<long long> key = lists::ParseKey(keyText);
  if (!key) return OpenNothing();
  if (UseOpenList(kKindTables, *key)) {
    glbl_EndWait();
    return;
  }
  std::unique_ptr<db::Snapshot> rs = Query(lists::TablesQuery(*key));
  if (!rs) return OpenNothing();
  const std::string type = catalogs->cell(row, col::kType);
  const std::string caption = type + " Tables for Data Catalog " + catalogs->cell(row, col::kName);
  if (g_OpenHidden == -1) {
    RegisterTwin(glbl_CreateHiddenListWindow(kKindTables, std::move(rs),
                                             writers::OwnerLookupFor(g_ActiveRepository)),
                 kKindTables, *key);
  } else {
    ShowNewListWindow(new TablesWindow(std::move(rs), keyText, type, writers::OwnerLookupFor(g_ActiveRepository)),
                      caption, kKindTables, *key, kTablesPicture);
  }
  glbl_EndWait();
}

void glbl_OpenColumnsWindow() { OpenTableList(kKindColumns); }

void glbl_OpenIndexesWindow() { OpenTableList(kKindIndexes); }

void glbl_OpenOwnersWindow() {
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return;
  const int kind = g_ListWindowInfo[g_ActiveWindow].Kind;
  if (kind != kKindDataCatalogs && kind != kKindTables) return;
  glbl_BeginWait();
  // At most one Owners window per repository.
  if (const int existing = glbl_FindListWindow(kKindOwners, g_ActiveRepository, 0)) {
    g_ListWindows[existing]->BringForward();
    glbl_EndWait();
    return;
  }
  std::unique_ptr<db::Snapshot> rs = Query(lists::OwnersQuery());
  if (!rs) {
    glbl_EndWait();
    return;
  }
  auto* opener = dynamic_cast<ListWindowBase*>(g_ListWindows[g_ActiveWindow]);
  const std::string caption = "Owners for " + (opener ? opener->windowTitle().toStdString() : std::string());
  ShowNewListWindow(new OwnersWindow(std::move(rs)), caption, kKindOwners, 0, kOwnersPicture);
  glbl_EndWait();
}
