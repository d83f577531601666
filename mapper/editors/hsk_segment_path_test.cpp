#include "mapper/editors/hsk_segment_path.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mapper/import/dbd_grids.h"
#include "platform/grid/grid_model.h"

namespace {

using Strings = std::vector<std::string>;

// A DBD's segment list: name and parent per row.
struct Dbd {
  explicit Dbd(const std::vector<std::pair<const char*, const char*>>& rows) {
    dbd::Source source;
    for (const auto& [name, parent] : rows) source.segments.push_back({name, parent, {}});
    grids.Fill(source);
  }
  dbd::Grids grids;
};

TEST(HskSegmentPath, FromTheIndexRootToTheLeaf) {
  // A(1), B under A, C under B, D under A, E under D.
  const Dbd wide({{"A", "0"}, {"B", "A"}, {"C", "B"}, {"D", "A"}, {"E", "D"}});
  // A(1), B under A, C and D under B, E under D.
  const Dbd deep({{"A", "0"}, {"B", "A"}, {"C", "B"}, {"D", "B"}, {"E", "D"}});
  // B is its own parent; D's parent stands below it.
  const Dbd odd({{"A", "0"}, {"B", "B"}, {"C", "B"}, {"D", "E"}, {"E", "A"}});
  struct Case {
    const Dbd* dbd;
    const char* leaf;
    const char* root;
    Strings path;
  };
  const Case cases[] = {
      {&wide, "C", "", {"A", "B", "C"}},
      {&wide, "C", "A", {"A", "B", "C"}},
      {&wide, "C", "X", {"A", "B", "C"}},  // a root the DBD lacks: the physical path
      {&wide, "C", "B", {"B", "C"}},
      {&wide, "C", "C", {"C"}},
      {&wide, "A", "A", {"A"}},
      {&wide, "B", "C", {"C", "B"}},  // the leaf above the index root
      {&wide, "A", "C", {"C", "B", "A"}},
      {&wide, "C", "E", {"E", "D", "A", "B", "C"}},
      {&wide, "E", "B", {"B", "A", "D", "E"}},
      {&deep, "C", "E", {"E", "D", "B", "C"}},  // turns at the shared B
      {&wide, "Z", "", {}},                     // a leaf the DBD lacks
      {&wide, "Z", "B", {}},
      {&odd, "B", "", {"A", "B"}},  // its own parent: the walk ends at row 1
      {&odd, "C", "", {"A", "B", "C"}},
      {&odd, "D", "", {"A", "D"}},  // a parent only below: row 1
      {&odd, "C", "B", {"B", "C"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editors::HskSegmentPath(c.dbd->grids.segments(), c.leaf, c.root), c.path)
        << "leaf " << c.leaf << ", index root " << c.root;
  }
}

TEST(HskSegmentPath, AnEmptyDbdOffersNothing) {
  const Dbd none({});
  EXPECT_EQ(editors::HskSegmentPath(none.grids.segments(), "A", ""), Strings{});
  EXPECT_EQ(editors::HskSegmentPath(none.grids.segments(), "", ""), Strings{});
}

}  // namespace
