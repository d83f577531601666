#pragma once
// The Generate USE Statements command: asks for the target file, writes the
// script of the Data Catalog in the current row of the active Data Catalogs
// window, sends a host target on, and offers to show the script.
#include <optional>
#include <string>

#include "mapper/generate/use_script.h"
#include "mapper/generate/use_source.h"

// Where the user wants the script.
struct UseSaveTarget {
  std::string path;     // local file the script is written to
  bool remote = false;  // the target is on the host: the file is sent on afterwards
};

// The save dialog of the command: the remote file library's in the restricted
// edition, the frame's standard one in the full edition.
class UseSaveDialog {
 public:
  virtual ~UseSaveDialog() = default;
  // nullopt when cancelled or failed: nothing is written, no message.
  virtual std::optional<UseSaveTarget> Ask(const std::string& title, const std::string& filter) = 0;
  // Sends the written file to the host target chosen in the dialog; called only
  // for a remote target, its outcome is not examined.
  virtual void PutFile(const std::string& path) = 0;
};

// The frame's standard save dialog through the dialog service; never remote.
class StandardUseSaveDialog : public UseSaveDialog {
 public:
  std::optional<UseSaveTarget> Ask(const std::string& title, const std::string& filter) override;
  void PutFile(const std::string&) override {}
};

inline constexpr const char* kUseSaveTitle = "Generate USE Statements";
inline constexpr const char* kUseSaveFilter = "USE Statements (*.use)|*.use|All Files (*.*)|*.*";

// What the run shows in the frame window; each may be left empty.
struct UseCommandHooks {
  std::function<void(const std::string&)> showStatus;  // the status bar text
  std::function<void()> beginWait;                     // the nesting busy cursor
  std::function<void()> endWait;
};

// Runs the command for the catalog (the caller has checked that a Data
// Catalogs window with a current row is active). The question, the warnings
// and the errors go through the dialog service; the script is shown with the
// text viewer. Returns true when the script was written.
bool RunGenerateUseCommand(const UseCatalog& catalog, UseSource& source, UseSaveDialog& saveDialog,
                           const UseCommandHooks& hooks);
