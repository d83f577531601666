#pragma once
// The Qt view of a GridModel: a table view whose headings are the grid's row 0
// and column 0, with widths in character units, hidden columns, cells that are
// locked or static text not editable, combo-box cells, hidden rows, whole-row
// block selection and the visible cursor mirrored into the model, and the
// user events of grid_events.h.
#include <QPixmap>
#include <QTableView>

#include <functional>

#include "platform/grid/grid_events.h"
#include "platform/grid/grid_model.h"

class QAbstractButton;

namespace grid {

class GridTableModel;

class GridView : public QTableView, public GridObserver {
  Q_OBJECT
 public:
  // The view does not own the grid model; it detaches when the model goes.
  explicit GridView(GridModel* model, QWidget* parent = nullptr);
  ~GridView() override;

  GridModel* gridModel() const { return model_; }
  GridTableModel* tableModel() const { return table_; }
  GridEvents& events() { return events_; }

  // Resolves the image numbers of picture cells (the corner cell among them).
  void setPictureProvider(std::function<QPixmap(int)> provider);

  // In automatic drag mode a press of the left button starts a drag of the
  // view instead of moving the cursor; the drag shows the drag icon.
  DragMode dragMode() const { return dragMode_; }
  void setDragMode(DragMode mode) { dragMode_ = mode; }
  const QPixmap& dragIcon() const { return dragIcon_; }
  void setDragIcon(const QPixmap& icon) { dragIcon_ = icon; }

  // Runs the drag of a source view with its image until it ends. The default
  // runs a Qt drag that the DragDrop handler of the view it lands on receives;
  // tests install their own, as no real drag runs without a window system.
  using DragStarter = std::function<void(GridView* source, const QPixmap& image)>;
  static void setDragStarter(DragStarter starter);  // empty: the default again

  // Character units and grid row-height units in pixels of the current font.
  double characterUnit() const;
  int pixelsForWidth(double chars) const;
  int pixelsForHeight(double height) const;

  // Re-reads widths, hidden columns and heights from the model.
  void applyLayout();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class GridItemDelegate;

  // GridObserver
  void gridReset() override { applyLayout(); }
  void gridColumnsInserted(int, int) override { applyLayout(); }
  // The item view moved its cursor and selection with the rows; the grid's
  // own visible cursor and block stay where the grid has them.
  void gridRowsInserted(int, int) override { keepCursorAndBlock(); }
  void gridRowsRemoved(int, int) override { keepCursorAndBlock(); }
  void gridColumnLayoutChanged(int col) override { applyColumn(col); }
  void gridRowLayoutChanged(int row) override { applyRow(row); }
  void gridActiveCellChanged(int row, int col) override;
  void gridSelectionChanged() override;
  void gridModelDestroyed() override;

  // After the item model was reset: layout, cursor and selection from the grid.
  void restoreFromModel();
  void keepCursorAndBlock();
  // Puts the item view's cursor on a grid cell without scrolling to it.
  void showActiveCell(int row, int col);
  void applyColumn(int col);
  void applyRow(int row);
  void applySelectionMode();
  void mirrorSelection();
  void startDrag();
  void paintCorner(QAbstractButton* corner);
  // Whether the widget is the view or lies inside it (cell editors, their lists).
  bool holdsWidget(const QWidget* widget) const;

  GridModel* model_;
  GridTableModel* table_;
  GridEvents events_;
  DragMode dragMode_ = DragMode::Manual;
  QPixmap dragIcon_;
  QAbstractButton* corner_ = nullptr;
  // Set while code (not the user) moves the cursor or the selection.
  bool programmatic_ = false;
  // Set while the view hands a key it has reported to a new cell editor, so
  // that the editor does not report the same key again.
  bool forwardingKey_ = false;
  // Qt row where the user began the current row block (-1: not known).
  int anchorRow_ = -1;
  // The cell being edited and whether the edit changed its text.
  int editRow_ = 0, editCol_ = 0;
  bool editChanged_ = false;
  QMetaObject::Connection focusWatch_;  // the application's focus changes
};

}  // namespace grid
