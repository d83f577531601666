/*
 * Copies a parsed DBD source into one grid of segments and one grid of fields per segment,
 * converting the Latin-1 text to UTF-8. Row i of the segment grid belongs to fields(i), so a row
 * found by SegmentRow can be passed straight on.
 */
#include "mapper/import/dbd_grids.h"

#include "mapper/import/text_file.h"

namespace dbd {

namespace {
constexpr int kSegmentCols = 2;
constexpr int kFieldCols = 3;
}  // namespace

Grids::Grids() : segments_(0, kSegmentCols), noFields_(0, kFieldCols) {}

// Rows count from 1. Any other number, such as the 0 of a failed SegmentRow, gives the empty grid.
const grid::GridModel& Grids::fields(int i) const {
  if (i < 1 || i > static_cast<int>(fields_.size())) return noFields_;
  return *fields_[static_cast<std::size_t>(i - 1)];
}

void Grids::Fill(const Source& source) {
  const int count = static_cast<int>(source.segments.size());
  segments_.SetMaxRows(count);
  // This destroys the earlier field grids, so references obtained from fields() end here.
  fields_.clear();
  fields_.reserve(source.segments.size());
  for (int row = 1; row <= count; ++row) {
    const Segment& segment = source.segments[static_cast<std::size_t>(row - 1)];
    segments_.setCell(row, segments_col::kName, Latin1ToUtf8(segment.name));
    segments_.setCell(row, segments_col::kParent, Latin1ToUtf8(segment.parent));
    auto& list = *fields_.emplace_back(
        std::make_unique<grid::GridModel>(static_cast<int>(segment.fields.size()), kFieldCols));
    for (int f = 1; f <= list.MaxRows(); ++f) {
      const Field& field = segment.fields[static_cast<std::size_t>(f - 1)];
      list.setCell(f, fields_col::kName, Latin1ToUtf8(field.name));
      list.setCell(f, fields_col::kStart, Latin1ToUtf8(field.start));
      list.setCell(f, fields_col::kBytes, Latin1ToUtf8(field.bytes));
    }
  }
}

// Compares exactly with the converted UTF-8 name; of duplicates the first row wins.
int SegmentRow(const grid::GridModel& segments, const std::string& name) {
  for (int row = 1; row <= segments.MaxRows(); ++row) {
    if (segments.cell(row, segments_col::kName) == name) return row;
  }
  return 0;
}

}  // namespace dbd
