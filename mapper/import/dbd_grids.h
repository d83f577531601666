#pragma once
// The grids of the DBD reference window: the segment list the user sees and
// one never-shown field list per segment. Plain C++ over grid models.
#include <memory>
#include <string>
#include <vector>

#include "mapper/import/dbd_reader.h"
#include "platform/grid/grid_model.h"

namespace dbd {

namespace segments_col {
inline constexpr int kName = 1;
inline constexpr int kParent = 2;  // "0" for a root segment
}  // namespace segments_col

namespace fields_col {
inline constexpr int kName = 1;
inline constexpr int kStart = 2;  // 1-based, as written
inline constexpr int kBytes = 3;
}  // namespace fields_col

// The first row of the segment list that names the segment; 0 when none.
int SegmentRow(const grid::GridModel& segments, const std::string& name);

class Grids {
 public:
  Grids();

  // Segment i (row i, from 1) and its field list i.
  grid::GridModel& segments() { return segments_; }
  const grid::GridModel& segments() const { return segments_; }
  // Field list i, 1 to segments().MaxRows(); an empty list for any other i.
  const grid::GridModel& fields(int i) const;

  // Replaces every row with the source's segments and fields; the file's
  // Latin-1 text becomes the program's text.
  void Fill(const Source& source);

 private:
  grid::GridModel segments_;
  std::vector<std::unique_ptr<grid::GridModel>> fields_;
  grid::GridModel noFields_;
};

}  // namespace dbd
