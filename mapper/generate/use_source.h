#pragma once
// Where the generator gets its rows: the lists of one Data Catalog as filled
// grid models in the list layouts (Tables, Columns, Indexes, Sets), and the
// members of an index. A source either lends the grid of a list window the
// user has open (its rows as shown) or fills a never-shown twin that it
// releases when the reference goes.
#include <memory>
#include <string>
#include <vector>

#include "platform/grid/grid_model.h"

// A grid the generator reads: lent by a window, or owned (a twin, released
// with the last reference).
class GridRef {
 public:
  GridRef() = default;
  explicit GridRef(std::shared_ptr<const grid::GridModel> grid) : grid_(std::move(grid)) {}
  static GridRef Owned(std::unique_ptr<grid::GridModel> grid) {
    return GridRef(std::shared_ptr<const grid::GridModel>(std::move(grid)));
  }
  static GridRef Borrowed(const grid::GridModel& grid) {
    return GridRef(std::shared_ptr<const grid::GridModel>(&grid, [](const grid::GridModel*) {}));
  }
  explicit operator bool() const { return grid_ != nullptr; }
  const grid::GridModel& operator*() const { return *grid_; }
  const grid::GridModel* operator->() const { return grid_.get(); }
  const grid::GridModel* get() const { return grid_.get(); }

 private:
  std::shared_ptr<const grid::GridModel> grid_;
};

// Why a source could not give its rows.
struct SourceError {
  std::string message;  // the engine's message
  std::string path;     // the repository file
};

class UseSource {
 public:
  virtual ~UseSource() = default;
  // Each gives an empty reference and sets error when the rows cannot be read.
  virtual GridRef Tables(const std::string& dbaseId, SourceError* error) = 0;
  virtual GridRef Columns(const std::string& tableNo, SourceError* error) = 0;
  virtual GridRef Indexes(const std::string& tableNo, SourceError* error) = 0;
  virtual GridRef Sets(const std::string& tableNo, SourceError* error) = 0;
  // ColumnID of each IndexColumns row of the index, in SeqNo order.
  virtual bool IndexMembers(const std::string& indexKey, std::vector<std::string>* columnIds,
                            SourceError* error) = 0;
};
