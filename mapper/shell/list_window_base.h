#pragma once
// What every list window shares: an MDI child of the frame holding one grid
// grdList that fills it, registered in the list-window registry.
#include <QMdiSubWindow>
#include <memory>

#include "mapper/shell/activated_window.h"
#include "mapper/shell/list_registry.h"
#include "platform/grid/grid_model.h"

namespace grid {
class GridView;
}

class ListWindowBase : public QMdiSubWindow, public ListWindow, public ActivatedWindow {
  Q_OBJECT

 public:
  ListWindowBase(int gridCols, long helpContext, QWidget* parent = nullptr);
  ~ListWindowBase() override;

  grid::GridModel* Grid() override { return grdList_.get(); }
  grid::GridView* gridView() const { return view_; }

  // ListWindow.
  void CloseWindow() override;
  void BringForward() override;
  void SetNormalState() override;

  // The window became the active one: the registry and the menus follow it.
  void Form_Activate() override;

 protected:
  // The window is closing: each kind frees its slot and whatever it owns.
  virtual void Form_Unload() = 0;
  void closeEvent(QCloseEvent* event) override;

  // The grid events every list window handles alike: a click or a cursor move
  // makes the row current, Delete runs the Delete command, a double click on
  // a row-number cell opens the row's editor, a drop of a column drag ends it.
  void WireListEvents();
  void grdList_Click(int col, int row);
  void grdList_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void grdList_KeyUp(int& keyCode, int shift);
  void grdList_DblClick(int col, int row);

 private:
  std::unique_ptr<grid::GridModel> grdList_;
  grid::GridView* view_ = nullptr;
  bool unloaded_ = false;
};
