#pragma once
// The save dialog of the edition: the remote file library's in the restricted
// edition, the frame's standard dialog in the full edition.
#include "mapper/generate/use_command.h"

// The remote file library's save dialog; a host target is sent on with HLCPutFile.
class RemoteUseSaveDialog : public UseSaveDialog {
 public:
  std::optional<UseSaveTarget> Ask(const std::string& title, const std::string& filter) override;
  void PutFile(const std::string& path) override;
};

UseSaveDialog& EditionUseSaveDialog();
