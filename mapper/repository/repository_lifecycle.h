#pragma once
// Opening, checking, closing and creating repositories, without windows. The
// File commands (dialogs, the Data Catalogs window) call these:
//
//   New Repository:
//     if (auto m = repo::CheckTemplate(programDir)) { repo::ShowMessage(*m); return; }
//     ... Save As dialog -> target ...
//     if (auto m = repo::CopyTemplate(programDir, target)) { repo::ShowMessage(*m); return; }
//     pending path := target; run Open Repository.
//
//   Open Repository (repeat while the outcome is Invalid):
//     ... Open dialog (or the pending path) -> path ...
//     auto outcome = repo::OpenRepositoryFile(path);
//     AlreadyOpen: bring the Data Catalogs window of outcome.repository forward.
//     Invalid:     busy cursor off, repo::ShowMessage(*outcome.message) (E0001),
//                  busy cursor on, show the Open dialog again.
//     Opened:      the slot outcome.repository is registered; create its Data
//                  Catalogs window and fill it from outcome.catalogs.
//
//   Data Catalogs window closed: repo::CloseRepository(number) (open_repositories.h).
//
// Messages are handed back rather than shown so that the caller turns its busy
// cursor off around them.
#include <memory>
#include <optional>
#include <string>

#include "platform/dbengine/db_engine.h"
#include "platform/dialogs/dialog_service.h"

namespace repo {

// A message box the caller shows (ShowMessage).
struct Message {
  std::string text;
  std::string title;
  dlg::Icon icon = dlg::Icon::None;
  bool beep = false;  // beep before the box
};

// Beeps when asked and shows the box with an OK button.
void ShowMessage(const Message& message);

// The catalog query: the Data Catalogs not hidden by Y2K "Y", by name (case
// ignored). When it fails and DBase has no Y2K column, Y2K Text(1) is added and
// the query runs once more; stored values are never dropped.
inline constexpr char kCatalogQuery[] = "Select * from DBase Where Y2K IS NULL OR Y2K <> 'Y' order by DBaseName";
std::unique_ptr<db::Snapshot> OpenCatalogQuery(db::Database& database, db::DbError* error);

// Opens path exclusively and runs the acceptance check, with at most one repair
// between two attempts: a file that is no database or no repository (3343) is
// never repaired; a rejected file is closed before the repair. On success the
// open database and result 0; otherwise nullptr and the last error number.
struct CheckedOpen {
  std::unique_ptr<db::Database> database;
  int result = 0;
  bool repaired = false;  // a repair was attempted
};
CheckedOpen OpenAndCheck(const std::string& path);

enum class OpenResult {
  Opened,       // registered in slot `repository`; catalogs holds the catalog query
  AlreadyOpen,  // the same file is open in slot `repository`; nothing changed
  Invalid,      // E0001 in `message`; no slot was taken, the file is closed
};

struct OpenOutcome {
  OpenResult result = OpenResult::Invalid;
  int repository = 0;
  std::unique_ptr<db::Snapshot> catalogs;
  std::optional<Message> message;
  int error = 0;  // why the file was refused (for logs; the user sees E0001 only)
};

// Open Repository for one chosen path: the same-file test, slot choice, open,
// check with one repair, catalog query with its Y2K repair, registration.
OpenOutcome OpenRepositoryFile(const std::string& path);

// The template repository of a program folder.
std::string TemplatePath(const std::string& programDir);

// E0020 (with a beep) when the template is missing; nullopt when it is there.
std::optional<Message> CheckTemplate(const std::string& programDir);

// Copies the template to target through a temporary file in target's folder
// that is then renamed into place, replacing an existing file. Refuses a
// target that is open here or held by another program. nullopt on success,
// otherwise the message that says why nothing was created.
std::optional<Message> CopyTemplate(const std::string& programDir, const std::string& target);

}  // namespace repo
