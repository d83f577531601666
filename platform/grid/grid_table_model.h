#pragma once
// Qt item model over a GridModel: data rows 1..MaxRows and columns 1..MaxCols
// become the table's cells, row 0 the horizontal headings and column 0 the row
// headings, so item views and accessibility see the grid as a table.
#include <QAbstractTableModel>
#include <QPixmap>
#include <QRect>

#include <functional>

#include "platform/grid/grid_model.h"

namespace grid {

class GridTableModel : public QAbstractTableModel, public GridObserver {
  Q_OBJECT
 public:
  explicit GridTableModel(GridModel* model, QObject* parent = nullptr);
  ~GridTableModel() override;

  GridModel* gridModel() const { return model_; }
  void setPictureProvider(std::function<QPixmap(int)> provider) { pictures_ = std::move(provider); }
  QPixmap picture(int imageNumber) const;

  // Qt index <-> grid numbers.
  static int gridRow(const QModelIndex& index) { return index.row() + 1; }
  static int gridCol(const QModelIndex& index) { return index.column() + 1; }
  QModelIndex indexOf(int row, int col) const { return index(row - 1, col - 1); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Only the view's editors write through here: a user edit.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Emits the change notifications collected since the last call (they are
  // batched so that fill loops touching thousands of cells stay cheap) and
  // ends a reset begun for a run of row inserts and deletes.
  void flushPendingChanges();

  // True while the item model tells its views about inserted or removed rows
  // or columns, or is being reset: whatever the views do with their cursor
  // and selection then is not the user's doing.
  bool changingStructure() const { return changing_ || resetting_; }

  // More row inserts or deletes than this without a return to the event loop
  // turn into one reset: item views spend time in the row count on each one.
  static constexpr int kStructuralChangesBeforeReset = 32;

 signals:
  void userEdited(int row, int col, bool changed);

 private:
  void gridReset() override;
  void gridCellChanged(int row, int col) override;
  void gridRowsInserted(int row, int count) override;
  void gridRowsRemoved(int row, int count) override;
  void gridColumnsInserted(int col, int count) override;
  void gridColumnsRemoved(int col, int count) override;
  void gridModelDestroyed() override;
  // Tells the views about a structural change, or folds it into a reset.
  template <typename Notify>
  void structuralChange(Notify&& notify);
  void endTurn();

  GridModel* model_;
  // Row and column counts as the attached views last heard them.
  int rows_ = 0;
  int cols_ = 0;
  QRect pending_;            // data cells changed, in Qt coordinates
  int pendingHeadFirst_ = -1, pendingHeadLast_ = -1;   // heading row cells
  int pendingRowHeadFirst_ = -1, pendingRowHeadLast_ = -1;  // row-number cells
  bool flushQueued_ = false;
  int structuralChanges_ = 0;   // in this turn of the event loop
  bool turnEndQueued_ = false;
  bool resetting_ = false;      // a reset is open until the next flush
  bool changing_ = false;
  std::function<QPixmap(int)> pictures_;
};

}  // namespace grid
