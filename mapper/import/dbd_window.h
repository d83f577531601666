#pragma once
// frmOpenDBD: a loaded HSK DBD for reference, an MDI child of the frame. It
// shows the file's path, the DBD's name and its segments with their parents;
// each segment's fields are kept in a field list that is never shown. Several
// may be open; at most one is registered as the loaded reference, which the
// HSK editors and the copybook import read.
//
// Consumers read the registered window through glbl_LoadedDbd(); the editors
// may clear g_DbdWindowOpen (mapper/shell/shell_globals.h) for their own
// lifetime and restore it when they close.
#include <QMdiSubWindow>
#include <QPointer>
#include <string>

#include "mapper/import/dbd_grids.h"

class QLabel;

namespace dbd {
struct Source;
}
namespace grid {
class GridView;
}

class DbdWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1022;

  // The load step: user font, icon, caption, labels and the segment grid.
  explicit DbdWindow(QWidget* parent = nullptr);
  ~DbdWindow() override;

  // lblDBDFile: the path of the loaded file, exactly as chosen.
  const std::string& DbdFile() const { return dbdFile_; }
  // lblDBDName: the first NAME= value of the file; empty when none.
  const std::string& DbdName() const { return dbdName_; }
  // grdDBD: row i (from 1) is the i-th SEGM statement; column 1 its name,
  // column 2 its parent ("0" for a root). Read only.
  const grid::GridModel& grdDBD() const { return grids_.segments(); }
  // grdFlds(i), i = 1 to grdDBD().MaxRows(): the fields of segment i, rows
  // from 1 with name, start and bytes as written. Never shown.
  const grid::GridModel& grdFlds(int i) const { return grids_.fields(i); }

  // The loader's: the file being loaded, then what was read from it.
  void SetDbdFile(const std::string& path);
  void Fill(const dbd::Source& source);

 protected:
  // The Unload step: closing the registered window ends the registration.
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* lblDBDFile_ = nullptr;
  QLabel* lblDBDName_ = nullptr;
  grid::GridView* view_ = nullptr;
  dbd::Grids grids_;
  std::string dbdFile_;
  std::string dbdName_;
};

// The registered window; meaningful only while g_DbdWindowOpen is set.
extern QPointer<DbdWindow> g_DbdWindow;

// The loaded reference: g_DbdWindow while g_DbdWindowOpen is set and the
// window exists; nullptr otherwise.
DbdWindow* glbl_LoadedDbd();

// Loads a DBD source into a new window and registers it as the loaded
// reference in place of the one before, ending with the status text "DBD load
// complete". No dialog is shown before it. 0: loaded, or this very path (same
// text) is the loaded reference already; 1: the file could not be read (E0002
// shown, no new window left, the reference before stays). Throws
// cobparser::LoadError when the copybook parser library cannot be loaded.
int lcl_LoadDbdFile(const std::string& path);
