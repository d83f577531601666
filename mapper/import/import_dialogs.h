#pragma once
// The boxes and file dialogs of the import commands. Each shows with the
// default pointer: the waits of the busy cursor are let go while it is up and
// taken up again afterwards, so the caller's depth is what it was.
#include <optional>
#include <string>

#include "platform/dialogs/dialog_service.h"

namespace cobparser {
class LoadError;
}

// Lets go of every wait of the busy cursor for its lifetime, so that a box
// shows with the default pointer; the waits are taken up again afterwards.
class DefaultPointer {
 public:
  DefaultPointer();
  ~DefaultPointer();
  DefaultPointer(const DefaultPointer&) = delete;
  DefaultPointer& operator=(const DefaultPointer&) = delete;

 private:
  int held_;
};

dlg::Answer ShowImportBox(const std::string& text, const std::string& title,
                          dlg::Icon icon = dlg::Icon::None, dlg::Buttons buttons = dlg::Buttons::OK);

// The open dialog of the edition: the remote file library's in the restricted
// edition, the frame's standard one in the full edition. `filter` is in
// description|pattern pairs. nullopt when no file was chosen.
std::optional<std::string> EditionOpenFileName(const std::string& title, const std::string& filter);

// A beep, then E0002 for the file: it could not be opened or a line of it
// could not be read.
void ShowFileReadError(const std::string& path);

// The copybook parser library could not be loaded: the loader's message.
void ShowLibraryError(const cobparser::LoadError& error);
