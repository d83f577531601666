#include "mapper/import/load_dbd_command.h"

#include "mapper/import/dbd_reader.h"
#include "mapper/import/dbd_window.h"
#include "mapper/import/detect_file_type.h"
#include "mapper/import/file_kind.h"
#include "mapper/import/import_dialogs.h"
#include "mapper/import/reference_window.h"
#include "mapper/import/text_file.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/shell_globals.h"
#include "mapper/shell/status_display.h"
#include "platform/cobparser/cobparser_loader.h"

namespace {

constexpr char kDialogTitle[] = "Load DBD File";
constexpr char kDialogFilter[] = "HSK DBD's (*.dbd)|*.dbd|All Files (*.*)|*.*";

}  // namespace

int lcl_LoadDbdFile(const std::string& path) {
  if (const DbdWindow* loaded = glbl_LoadedDbd(); loaded != nullptr && loaded->DbdFile() == path) return 0;

  // The new window shows while the file is read; the reference before stays
  // registered until the new one is complete.
  auto* window = new DbdWindow;
  window->SetDbdFile(path);
  ShowReferenceWindow(window);
  // A failed load leaves no window behind. The window goes first: the list
  // window it leaves active would reset the status text.
  const auto abandon = [window] {
    window->close();
    glbl_ShowStatusText("");
  };
  dbd::Source source;
  try {
    source = dbd::ReadDbdFile(path, glbl_ShowProgress);
  } catch (const TextReadError&) {
    abandon();
    ShowFileReadError(path);
    return 1;
  } catch (const cobparser::LoadError&) {
    abandon();
    throw;
  }
  window->Fill(source);

  if (DbdWindow* previous = glbl_LoadedDbd()) previous->close();
  g_DbdWindow = window;
  g_DbdWindowOpen = true;
  // The list window's activation resets the status text, so it comes first.
  if (ListWindow* list = ActiveListWindow()) list->BringForward();
  glbl_ShowStatusText("DBD load complete");
  return 0;
}

void mnuDBD_Click() {
  const std::optional<std::string> path = EditionOpenFileName(kDialogTitle, kDialogFilter);
  if (!path) return;
  glbl_BeginWait();
  try {
    if (glbl_DetectFileType(*path) == kFileDbdSource)
      lcl_LoadDbdFile(*path);
    else
      ShowImportBox("(E0005) DBD file is invalid", "File error");
  } catch (const cobparser::LoadError& error) {
    ShowLibraryError(error);
  }
  glbl_EndWait();
}
