#include "mapper/shell/repository_commands.h"

#include <QMdiArea>

#include <filesystem>

#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/data_catalogs_window.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/repository_access.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/shell_images.h"
#include "platform/dbengine/db_engine.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/grid/grid_view.h"

namespace fs = std::filesystem;

namespace {

const std::string& Res(int id) { return res::LoadResString(id); }

dlg::FileDialogRequest RepositoryDialog(int titleId) {
  dlg::FileDialogRequest request;
  request.title = Res(titleId);
  request.filter = dlg::FileFilterFromPairs(Res(2220));
  request.initialDir = g_DataDir;
  request.fileName = "";
  return request;
}

// Later relative paths (the temporary files of the import) follow the
// repository folder; a missing folder is not an error.
void EnterDataDir() {
  std::error_code ignored;
  fs::current_path(g_DataDir, ignored);
}

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

}  // namespace

void RunNewRepository(MainFrame& frame) {
  const std::string templatePath = TemplateRepositoryPath(g_ProgramDir);
  std::error_code error;
  if (!fs::is_regular_file(templatePath, error)) {
    dlg::Dialogs().Beep();
    dlg::Dialogs().MessageBox(Res(2116) + templatePath + Res(2117), Res(2115),
                              dlg::Icon::Information, dlg::Buttons::OK);
    return;
  }
  glbl_BeginWait();
  EnterDataDir();
  dlg::FileDialogRequest request = RepositoryDialog(2214);
  request.mustExist = false;
  request.confirmOverwrite = true;
  glbl_EndWait();
  std::optional<std::string> chosen = dlg::Dialogs().SaveFileName(request);
  glbl_BeginWait();
  if (!chosen) {
    glbl_EndWait();
    return;
  }
  // A repository open here is held by its window; replacing it underneath
  // would destroy the work shown there.
  if (FindOpenRepositorySlot(*chosen) != 0) {
    glbl_EndWait();
    dlg::Dialogs().MessageBox(
        "(E0024) The repository " + *chosen + " is open here; close it before replacing it.",
        Res(2115), dlg::Icon::Exclamation, dlg::Buttons::OK);
    return;
  }
  std::string why;
  if (!CopyTemplateRepository(templatePath, *chosen, &why)) {
    glbl_EndWait();
    dlg::Dialogs().MessageBox("(E0025) The repository " + *chosen + " could not be created: " + why,
                              Res(2115), dlg::Icon::Exclamation, dlg::Buttons::OK);
    return;
  }
  frame.pendingRepositoryPath() = *chosen;
  glbl_EndWait();
  RunOpenRepository(frame);
}

void RunOpenRepository(MainFrame& frame) {
  glbl_BeginWait();
  while (true) {
    EnterDataDir();
    dlg::FileDialogRequest request = RepositoryDialog(2213);
    request.mustExist = true;
    std::optional<std::string> chosen;
    if (!frame.pendingRepositoryPath().empty()) {
      chosen = frame.pendingRepositoryPath();
      frame.pendingRepositoryPath().clear();
    } else {
      glbl_EndWait();
      chosen = dlg::Dialogs().OpenFileName(request);
      glbl_BeginWait();
    }
    if (!chosen) {
      glbl_EndWait();
      return;
    }
    const std::string path = *chosen;
    if (const int open = FindOpenRepositorySlot(path); open != 0) {
      glbl_ActivateCatalogsWindow(open);
      glbl_EndWait();
      return;
    }

    const int slot = OpenCheckedRepository(path);
    std::unique_ptr<db::Snapshot> catalogs;
    if (slot != 0) {
      catalogs = QueryDataCatalogs(slot);
      // A repository whose catalogs cannot be read is not kept half open.
      if (!catalogs) CloseRepositorySlot(slot);
    }
    if (slot == 0 || !catalogs) {
      glbl_EndWait();
      dlg::Dialogs().MessageBox(Res(2008), Res(2004), dlg::Icon::Exclamation, dlg::Buttons::OK);
      glbl_BeginWait();
      continue;  // the Open dialog again
    }

    SetRepositoryPath(slot, path);
    g_ActiveRepository = slot;
    auto* window = new DataCatalogsWindow(catalogs.get(), nullptr);
    catalogs.reset();
    window->setWindowTitle(QString::fromStdString(FileNameOf(path)));
    g_DataDir = FolderOf(path);
    frame.mdiArea()->addSubWindow(window);
    // Registered before it is shown, so that its activation finds its slot.
    glbl_RegisterListWindow(window, nullptr, 0, kKindDataCatalogs, 0, slot);
    window->show();
    window->BringForward();

    grid::GridModel& grid = *window->Grid();
    window->gridView()->setPictureProvider(ToolbarStripCell);
    grid.SetCellType(0, 0, grid::CellType::Picture);
    grid.SetCellPicture(0, 0, 0);
    grid.SetRow(1);
    grid.SetCol(1);
    glbl_EndWait();
    return;
  }
}

void RunCloseRepository() {
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return;
  if (g_ListWindowInfo[g_ActiveWindow].Kind != kKindDataCatalogs) return;
  glbl_BeginWait();
  g_ListWindows[g_ActiveWindow]->CloseWindow();
  glbl_EndWait();
}

void RunCloseAllRepositories() {
  glbl_BeginWait();
  for (int i = 1; i <= glbl_ListWindowSlotCount(); ++i) {
    if (g_ListWindowInfo[i].Kind == kKindDataCatalogs) g_ListWindows[i]->CloseWindow();
  }
  glbl_EndWait();
}
