/*
 * Opens repository files into slots and creates new ones from a template, handing messages back
 * for the caller to show. OpenRepositoryFile looks for the file among the open ones, picks a slot,
 * lets OpenAndCheck open, check and perhaps repair it, runs the catalog query, and registers the
 * database last, so a refusal at any step leaves no slot filled. CopyTemplate first rules out a
 * target in use, then writes a temporary file beside it and renames that into place.
 */
#include "mapper/repository/repository_lifecycle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "mapper/repository/open_repositories.h"
#include "mapper/repository/repository_check.h"
#include "mapper/repository/repository_schema.h"
#include "mapper/resources/string_table.h"

namespace repo {
namespace {

namespace fs = std::filesystem;

enum : int {
  kValidationErrorTitle = 2004,
  kInvalidRepository = 2008,
  kCreateErrorTitle = 2115,
  kTemplateMissingBefore = 2116,
  kTemplateMissingAfter = 2117,
};

constexpr char kTemplateFileName[] = "initial.idb";

Message InvalidRepositoryMessage() {
  return {res::LoadResString(kInvalidRepository), res::LoadResString(kValidationErrorTitle), dlg::Icon::Exclamation,
          false};
}

Message TemplateMissingMessage(const std::string& templatePath) {
  return {res::LoadResString(kTemplateMissingBefore) + templatePath + res::LoadResString(kTemplateMissingAfter),
          res::LoadResString(kCreateErrorTitle), dlg::Icon::Information, true};
}

Message CreateFailedMessage(const std::string& text) {
  return {text, res::LoadResString(kCreateErrorTitle), dlg::Icon::None, false};
}

// Writes bytes to a new temporary file in folder; its path, or "" with reason set.
std::string WriteTemporaryCopy(const fs::path& folder, const std::string& baseName, const std::string& bytes,
                               std::string* reason) {
  // mkstemp replaces the six X in place, so pattern holds the real file name afterwards. The file
  // lies in the target's folder so that the later rename stays within one folder.
  std::string pattern = (folder / ("." + baseName + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    *reason = std::strerror(errno);
    return {};
  }
  std::size_t written = 0;
  // write may take fewer bytes than offered, so the loop goes on from written; a call interrupted
  // by a signal is repeated.
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // The data is flushed before CopyTemplate renames the file, so the final name is not given to
  // content still waiting to be written.
  const bool ok = written == bytes.size() && fsync(fd) == 0;
  if (!ok) *reason = std::strerror(errno);
  // close can report a late write error, so a failure here discards the file too. After an earlier
  // failure the first reason is kept.
  if (close(fd) != 0 && ok) {
    *reason = std::strerror(errno);
    unlink(pattern.c_str());
    return {};
  }
  if (!ok) {
    unlink(pattern.c_str());
    return {};
  }
  // The new file gets the permissions of a normally created one.
  const mode_t mask = umask(0);
  // The mask cannot be read without setting it, so the old one goes straight back. With a mask of
  // 022 the file gets 0644 in place of mkstemp's 0600.
  umask(mask);
  chmod(pattern.c_str(), 0666 & ~mask);
  return pattern;
}

}  // namespace

void ShowMessage(const Message& message) {
  if (message.beep) dlg::Dialogs().Beep();
  dlg::Dialogs().MessageBox(message.text, message.title, message.icon, dlg::Buttons::OK);
}

std::unique_ptr<db::Snapshot> OpenCatalogQuery(db::Database& database, db::DbError* error) {
  db::DbError local;
  // Callers may pass a null error; the steps below then write to the local one.
  db::DbError& err = error ? *error : local;
  auto rs = database.OpenSnapshot(kCatalogQuery, &err);
  if (rs) return rs;
  // Files without the column fail here; add it and try once more.
  if (HasColumn(database, dbase::kTable, dbase::kY2K)) return nullptr;
  // On this return err still holds the error of the first query.
  if (database.ColumnCount(dbase::kTable) < 0) return nullptr;
  if (!database.Execute("ALTER TABLE DBase ADD COLUMN Y2K Text(1)", &err)) return nullptr;
  return database.OpenSnapshot(kCatalogQuery, &err);
}

// The loop runs at most twice. A failure other than 3343 leads to one repair and a second attempt,
// and whatever that attempt gives is final.
CheckedOpen OpenAndCheck(const std::string& path) {
  CheckedOpen attempt;
  for (;;) {
    db::DbError error;
    attempt.database = db::OpenDatabase(path, &error);
    attempt.result = attempt.database ? glbl_CheckRepository(*attempt.database) : error.number;
    if (attempt.result == db::kErrNone) return attempt;

    // A rejected file is released before anything else happens to it.
    attempt.database.reset();
    if (attempt.repaired || attempt.result == db::kErrNotDatabase) return attempt;
    // Set before the repair, so the flag tells of an attempt even when the repair itself fails.
    attempt.repaired = true;
    std::string message;
    // The repair's code replaces the error that led to it, so a failed repair is what the caller
    // sees in result.
    attempt.result = db::RepairDatabase(path, &message);
    if (attempt.result != db::kErrNone) return attempt;
  }
}

OpenOutcome OpenRepositoryFile(const std::string& path) {
  OpenOutcome outcome;
  // Comes before the open: a file already held here is answered with its slot and is not opened a
  // second time.
  if (const int open = FindOpenRepository(path)) {
    outcome.result = OpenResult::AlreadyOpen;
    outcome.repository = open;
    return outcome;
  }
  // The slot is picked, not taken. It stays free until RegisterRepository, so the refusals below
  // have nothing to undo, though the arrays may have grown by one free slot.
  const int slot = ChooseFreeSlot();

  CheckedOpen checked = OpenAndCheck(path);
  if (!checked.database) {
    outcome.error = checked.result;
    outcome.message = InvalidRepositoryMessage();
    return outcome;
  }
  db::DbError error;
  auto catalogs = OpenCatalogQuery(*checked.database, &error);
  if (!catalogs) {
    // Never a half-registered repository: the file is closed, the slot stays free.
    outcome.error = error.number ? error.number : db::kErrGeneric;
    outcome.message = InvalidRepositoryMessage();
    return outcome;
  }
  // Kept absolute: the slot must name the same file whatever the current folder becomes.
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // Moving the pointer leaves the Database object where it is, so the snapshot opened on it above
  // can still go out with the outcome.
  RegisterRepository(slot, std::move(checked.database), ec ? path : absolute.string());
  outcome.result = OpenResult::Opened;
  outcome.repository = slot;
  outcome.catalogs = std::move(catalogs);
  return outcome;
}

std::string TemplatePath(const std::string& programDir) { return (fs::path(programDir) / kTemplateFileName).string(); }

std::optional<Message> CheckTemplate(const std::string& programDir) {
  const std::string templatePath = TemplatePath(programDir);
  std::error_code ec;
  // A folder of that name, or a path that cannot be examined, counts as missing too.
  if (fs::is_regular_file(templatePath, ec)) return std::nullopt;
  return TemplateMissingMessage(templatePath);
}

std::optional<Message> CopyTemplate(const std::string& programDir, const std::string& target) {
  const std::string templatePath = TemplatePath(programDir);
  std::error_code ec;
  if (!fs::is_regular_file(templatePath, ec)) return TemplateMissingMessage(templatePath);

  if (FindOpenRepository(target) != 0) {
    return CreateFailedMessage("(E0024) The repository " + target +
                               " is open. Close it before creating a new repository in its place.");
  }
  if (fs::exists(target, ec)) {
    db::DbError error;
    // The probe's database is closed again at the end of this condition. Only the in-use error
    // refuses: a target that is damaged or no database at all may be replaced.
    if (!db::OpenDatabase(target, &error) && error.number == db::kErrFileInUse) {
      return CreateFailedMessage("(E0024) The repository " + target +
                                 " is in use by another program. It cannot be replaced.");
    }
  }

  auto failed = [&](const std::string& reason) {
    return CreateFailedMessage("(E0025) The repository " + target + " could not be created: " + reason);
  };
  std::ifstream in(templatePath, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return failed("the template " + templatePath + " cannot be read");

  const fs::path targetPath(target);
  // A bare name such as new.mdb has no parent path, so the current folder is used.
  const fs::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
  std::string reason;
  const std::string temporary = WriteTemporaryCopy(folder, targetPath.filename().string(), bytes, &reason);
  if (temporary.empty()) return failed(reason);
  // The complete file takes the name in one step; until then an existing target keeps its old
  // content.
  fs::rename(temporary, targetPath, ec);
  if (ec) {
    // A second error code keeps the rename's reason in ec for the message below.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return failed(ec.message());
  }
  return std::nullopt;
}

}  // namespace repo
