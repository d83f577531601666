/*
 * Picks the save dialog at compile time by edition and adapts the remote file library to the
 * command's interface.
 */
#include "mapper/generate/use_save_dialogs.h"

#include "mapper/edition.h"
#include "platform/remotefile/remote_file.h"

std::optional<UseSaveTarget> RemoteUseSaveDialog::Ask(const std::string& title, const std::string& filter) {
  std::string path;
  int remote = 0;
  if (remotefile::HLCGetSaveFileName(path, title, filter, remotefile::kSaveFlags, remote) != remotefile::kOk)
    return std::nullopt;
  // Only the value 1 marks a host target.
  return UseSaveTarget{path, remote == 1};
}

void RemoteUseSaveDialog::PutFile(const std::string& path) { remotefile::HLCPutFile(path); }

UseSaveDialog& EditionUseSaveDialog() {
  if constexpr (edition::kFull) {
    // Static, so the returned reference outlives the call.
    static StandardUseSaveDialog standard;
    return standard;
  } else {
    static RemoteUseSaveDialog remote;
    return remote;
  }
}
