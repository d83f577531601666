/*
 * Shows the boxes and the open dialog of the import commands with the default pointer.
 * DefaultPointer ends as many waits as g_WaitDepth holds and begins the same number again when it
 * goes out of scope, so it is built before anything is shown; ShowLibraryError gets its own
 * through ShowImportBox. Which open dialog is used is settled at compile time by the edition.
 */
#include "mapper/import/import_dialogs.h"

#include "mapper/edition.h"
#include "mapper/shell/busy_cursor.h"
#include "platform/cobparser/cobparser_loader.h"
#include "platform/remotefile/remote_file.h"

// The loop runs on the stored count: a depth of 2 gives two glbl_EndWait calls here and two
// glbl_BeginWait calls in the destructor, 0 gives none.
DefaultPointer::DefaultPointer() : held_(g_WaitDepth) {
  for (int i = 0; i < held_; ++i) glbl_EndWait();
}

DefaultPointer::~DefaultPointer() {
  for (int i = 0; i < held_; ++i) glbl_BeginWait();
}

dlg::Answer ShowImportBox(const std::string& text, const std::string& title, dlg::Icon icon,
                          dlg::Buttons buttons) {
  DefaultPointer pointer;
  return dlg::Dialogs().MessageBox(text, title, icon, buttons);
}

std::optional<std::string> EditionOpenFileName(const std::string& title, const std::string& filter) {
  DefaultPointer pointer;
  if constexpr (edition::kFull) {
    dlg::FileDialogRequest request;
    request.title = title;
    request.filter = dlg::FileFilterFromPairs(filter);
    request.mustExist = true;
    return dlg::Dialogs().OpenFileName(request);
  } else {
    std::string path;
    // Any result but kOk, not just a cancel, counts as no file chosen.
    if (remotefile::HLCGetOpenFileName(path, title, filter, remotefile::kOpenFlags) != remotefile::kOk)
      return std::nullopt;
    return path;
  }
}

void ShowFileReadError(const std::string& path) {
  DefaultPointer pointer;
  dlg::Dialogs().Beep();
  dlg::Dialogs().MessageBox("(E0002) An error occurred when reading " + path +
                                ". Its possible the file is either corrupt or is missing CrLf characters."
                                "\n\nPlease verify the file's contents before trying the operation again.",
                            "File Read Error", dlg::Icon::Information, dlg::Buttons::OK);
}

void ShowLibraryError(const cobparser::LoadError& error) {
  ShowImportBox(error.what(), "QMRCOBP", dlg::Icon::Exclamation);
}
