#pragma once
// The segments an HSK column may map, read from the segment list of a loaded
// DBD (row i the i-th segment: column 1 its name, column 2 its parent's): the
// path of the column's table between its index root and its leaf segment.
// Plain C++ over the grid, so the walks are testable without windows.
#include <string>
#include <vector>

namespace grid {
class GridModel;
}

namespace editors {

// The segments from the table's index root to its leaf, in the order the
// list offers them:
// - a leaf the DBD does not list: none;
// - the root is the leaf: the leaf alone;
// - no root, a root the DBD does not list, or the DBD's first segment as root:
//   the physical path, from the first segment down to the leaf;
// - the root an ancestor of the leaf: from the root down to the leaf;
// - the leaf an ancestor of the root: from the root up to the leaf;
// - otherwise the root and its ancestors up to (not including) the first
//   segment, then the leaf's physical path, turning once at the first segment
//   the two sides share.
// A segment's parent is looked for upwards from the row above it; a parent not
// found there, or a segment its own parent, ends the walk at row 1, so every
// walk ends.
std::vector<std::string> HskSegmentPath(const grid::GridModel& segments, const std::string& leaf,
                                        const std::string& root);

}  // namespace editors
