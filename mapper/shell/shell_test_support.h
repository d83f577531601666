#pragma once
// What the window tests of the shell share: a Qt application on the offscreen
// platform, settings kept in a temporary folder, repository files written
// directly with SQLite, and the frame started with scripted dialogs.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/scripted_dialogs.h"

class MainFrame;

namespace shelltest {

// The frame's child windows of one kind, in the order they were created.
template <typename W, typename Frame>
std::vector<W*> WindowsOf(Frame& frame) {
  std::vector<W*> out;
  for (QMdiSubWindow* w : frame.mdiArea()->subWindowList(QMdiArea::CreationOrder))
    if (auto* typed = dynamic_cast<W*>(w)) out.push_back(typed);
  return out;
}

// The one application object of a test program.
void EnsureApplication();

// Per-user settings go to dir; the font section gets the given keys (none:
// nothing stored).
void UseSettingsFolder(const QString& dir,
                       const std::vector<std::pair<std::string, std::string>>& fontKeys = {});

struct CatalogRow {
  std::string name, type, remarks, y2k = "N";
};

// An 8-table repository with the given Data Catalogs.
void WriteRepository(const std::string& path, const std::vector<CatalogRow>& catalogs = {});

// A repository with rows in every list: Data Catalogs "Payroll" (HSK,
// DBaseID 1) and "Sales" (M204, DBaseID 2); Payroll's tables DEPT (11, owner
// ADAMS) and EMPLOYEE (10, owner SMITH); EMPLOYEE's columns EMP_ID, EMP_NAME,
// SALARY (keys 100-102, SeqNo 1, 3, 7) and index EMPIDX (200); Sales' table
// ORDERS (12) without columns; owners SMITH (1) and ADAMS (2).
void WriteListsRepository(const std::string& path);

// Runs statements on a repository file written by WriteRepository (more rows).
void ExecSql(const std::string& path, const std::string& sql);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// A frame started in a fresh temporary folder, with scripted dialogs and no
// stored font; the program folder holds the template unless asked not to.
class FrameFixture {
 public:
  explicit FrameFixture(bool withTemplate = true);
  ~FrameFixture();

  MainFrame& frame() { return *frame_; }
  dlg::ScriptedDialogs& dialogs() { return dialogs_; }
  std::string dataPath(const std::string& name) const;  // a file in the work folder
  std::string programDir() const;

 private:
  QTemporaryDir work_;
  QTemporaryDir program_;
  dlg::ScriptedDialogs dialogs_;
  std::unique_ptr<dlg::ScopedDialogService> scope_;
  std::unique_ptr<MainFrame> frame_;
  std::string previousDir_;
};

}  // namespace shelltest
