#include "mapper/editors/hsk_segment_path.h"

#include <algorithm>
#include <deque>

#include "mapper/import/dbd_grids.h"
#include "platform/grid/grid_model.h"

namespace editors {
namespace {

namespace seg = dbd::segments_col;

class SegmentWalk {
 public:
  explicit SegmentWalk(const grid::GridModel& segments) : segments_(segments) {}

  const std::string& Name(int row) const { return segments_.cell(row, seg::kName); }

  // The first row of that name; 0 when none.
  int Find(const std::string& name) const { return dbd::SegmentRow(segments_, name); }

  // The row of the segment's parent: the nearest row above of the parent's
  // name, or row 1 when there is none.
  int Up(int row) const {
    const std::string& parent = segments_.cell(row, seg::kParent);
    int above = row - 1;
    while (above > 1 && Name(above) != parent) --above;
    return std::max(above, 1);
  }

  // From the leaf up to the first segment, first segment first.
  std::deque<std::string> PhysicalPath(int leaf) const {
    std::deque<std::string> path{Name(leaf)};
    for (int row = leaf; row > 1;) {
      row = Up(row);
      path.push_front(Name(row));
    }
    return path;
  }

 private:
  const grid::GridModel& segments_;
};

// Removes the detour of a path that runs up one side and down the other: the
// first entry that stands again further down keeps its first place, and what
// lies after it up to its second place goes.
void TurnAtTheSharedSegment(std::vector<std::string>& path) {
  for (size_t first = 1; first < path.size(); ++first) {
    const auto again = std::find(path.begin() + static_cast<std::ptrdiff_t>(first) + 1, path.end(), path[first]);
    if (again != path.end()) {
      path.erase(path.begin() + static_cast<std::ptrdiff_t>(first) + 1, again + 1);
      return;
    }
  }
}

}  // namespace

std::vector<std::string> HskSegmentPath(const grid::GridModel& segments, const std::string& leaf,
                                        const std::string& root) {
  const SegmentWalk walk(segments);
  const int l = walk.Find(leaf);
  if (l == 0) return {};
  const int r = root.empty() ? 0 : walk.Find(root);
  if (r == l) return {leaf};
  if (r <= 1) {
    const std::deque<std::string> physical = walk.PhysicalPath(l);
    return {physical.begin(), physical.end()};
  }

  // The root above the leaf: down from the root to the leaf.
  std::deque<std::string> down{walk.Name(l)};
  int row = l;
  while (row != r && row > 1) {
    row = walk.Up(row);
    down.push_front(walk.Name(row));
  }
  if (row == r) return {down.begin(), down.end()};

  // The leaf above the root: up from the root to the leaf.
  std::vector<std::string> up{walk.Name(r)};
  row = r;
  while (row != l && row > 1) {
    row = walk.Up(row);
    up.push_back(walk.Name(row));
  }
  if (row == l) return up;

  // Neither: up the root's side below the first segment, then down the
  // leaf's physical path.
  std::vector<std::string> path{walk.Name(r)};
  for (row = r; row > 1;) {
    row = walk.Up(row);
    if (row != 1) path.push_back(walk.Name(row));
  }
  const std::deque<std::string> physical = walk.PhysicalPath(l);
  path.insert(path.end(), physical.begin(), physical.end());
  TurnAtTheSharedSegment(path);
  return path;
}

}  // namespace editors
