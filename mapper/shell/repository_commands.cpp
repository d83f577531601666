/*
 * New copies the template to a chosen file and hands its path to Open through
 * pendingRepositoryPath. Open loops until a file opens, turns out to be open already, or the user
 * cancels. Closing goes through the Data Catalogs windows, not through the repositories
 * themselves. Waits are counted, so each glbl_BeginWait needs its glbl_EndWait on every way out,
 * and the wait is ended around dialogs and messages so that they appear without the busy cursor.
 */
#include "mapper/shell/repository_commands.h"

#include <QMdiArea>

#include <algorithm>
#include <filesystem>

#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/data_catalogs_window.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"
#include "mapper/repository/repository_lifecycle.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/shell_images.h"
#include "mapper/writers/owner_cache.h"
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
  // Checked before the dialog, so the user is not asked for a file name when there is nothing to
  // copy.
  if (auto missing = repo::CheckTemplate(g_ProgramDir)) {
    repo::ShowMessage(*missing);
    return;
  }
  glbl_BeginWait();
  EnterDataDir();
  dlg::FileDialogRequest request = RepositoryDialog(2214);
  // A new repository usually has no file yet, so the name need not exist; an existing one needs
  // the user's consent.
  request.mustExist = false;
  request.confirmOverwrite = true;
  glbl_EndWait();
  std::optional<std::string> chosen = dlg::Dialogs().SaveFileName(request);
  glbl_BeginWait();
  if (!chosen) {
    glbl_EndWait();
    return;
  }
  // Nothing is opened when the copy fails (a repository open here is never
  // replaced); the message says why.
  if (auto failed = repo::CopyTemplate(g_ProgramDir, *chosen)) {
    glbl_EndWait();
    repo::ShowMessage(*failed);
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
    std::optional<std::string> chosen;
    if (!frame.pendingRepositoryPath().empty()) {
      chosen = frame.pendingRepositoryPath();
      // Cleared before the file is tried. If it proves invalid, the next pass then shows the
      // dialog instead of trying the same path again without end.
      frame.pendingRepositoryPath().clear();
    } else {
      dlg::FileDialogRequest request = RepositoryDialog(2213);
      request.mustExist = true;
      glbl_EndWait();
      chosen = dlg::Dialogs().OpenFileName(request);
      glbl_BeginWait();
    }
    if (!chosen) {
      glbl_EndWait();
      return;
    }
    const std::string path = *chosen;
    repo::OpenOutcome outcome = repo::OpenRepositoryFile(path);
    if (outcome.result == repo::OpenResult::AlreadyOpen) {
      glbl_ActivateCatalogsWindow(outcome.repository);
      glbl_EndWait();
      return;
    }
    if (outcome.result == repo::OpenResult::Invalid) {
      glbl_EndWait();
      if (outcome.message) repo::ShowMessage(*outcome.message);
      // Brings the wait count back to what the top of the loop expects: 1 on entry, 0 during the
      // message, 1 again here.
      glbl_BeginWait();
      continue;  // the Open dialog again
    }

    const int slot = outcome.repository;
    g_ActiveRepository = slot;
    // The window only borrows the snapshot, which is released on the next line, so the constructor
    // must take all it needs from it.
    auto* window = new DataCatalogsWindow(outcome.catalogs.get(), nullptr);
    outcome.catalogs.reset();
    // The lists of this repository name their owners through the cache.
    glbl_LoadOwnerList(slot);
    window->setWindowTitle(QString::fromStdString(FileNameOf(path)));
    // The folder moves only after a successful open; a cancelled or refused file leaves the next
    // dialog where it was.
    g_DataDir = FolderOf(path);
    frame.mdiArea()->addSubWindow(window);
    // Room for the shown columns where the frame has it.
    const QSize area = frame.mdiArea()->viewport()->size();
    // An area of 1000 by 600 gives a window of 720 by 320, and one of 600 by 300 is filled
    // completely.
    window->resize(std::min(area.width(), 720), std::min(area.height(), 320));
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
    // Slots of other kinds, free ones included, are skipped before the window pointer is used. The
    // other lists need no call here, since closing a Data Catalogs window also closes the lists
    // opened from it.
    if (g_ListWindowInfo[i].Kind == kKindDataCatalogs) g_ListWindows[i]->CloseWindow();
  }
  glbl_EndWait();
}
