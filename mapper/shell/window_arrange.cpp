/*
 * Computes window rectangles from a count and an area, in the area's coordinates and in window
 * order. IconRects and IconBandHeight share IconsPerRow, so the reserved band matches the rows
 * actually placed.
 */
#include "mapper/shell/window_arrange.h"

#include <algorithm>

std::vector<ArrangeRect> TileRects(int count, const ArrangeRect& area, TileDirection direction) {
  std::vector<ArrangeRect> rects;
  if (count <= 0) return rects;
  rects.reserve(count);
  const bool horizontal = direction == TileDirection::Horizontal;
  const int total = horizontal ? area.height : area.width;
  const int step = total / count;
  for (int i = 0; i < count; ++i) {
    const int offset = i * step;
    // A height of 100 for 3 windows gives step 33 and sizes 33, 33 and 34.
    const int size = (i == count - 1) ? total - offset : step;
    if (horizontal)
      rects.push_back({area.x, area.y + offset, area.width, size});
    else
      rects.push_back({area.x + offset, area.y, size, area.height});
  }
  return rects;
}

namespace {
int IconsPerRow(const ArrangeRect& area, int iconWidth) {
  // At least 1, even for an area narrower than an icon, because callers divide by the result.
  return std::max(1, iconWidth > 0 ? area.width / iconWidth : 1);
}
}  // namespace

std::vector<ArrangeRect> IconRects(int count, const ArrangeRect& area, int iconWidth,
                                   int iconHeight) {
  std::vector<ArrangeRect> rects;
  if (count <= 0) return rects;
  rects.reserve(count);
  const int perRow = IconsPerRow(area, iconWidth);
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    const int col = i % perRow;
    // Row 0 touches the bottom edge: in an area at y 0 of height 300 with icons 30 high, it lies
    // at 270 and row 1 at 240.
    rects.push_back({area.x + col * iconWidth, area.y + area.height - (row + 1) * iconHeight,
                     iconWidth, iconHeight});
  }
  return rects;
}

int IconBandHeight(int count, const ArrangeRect& area, int iconWidth, int iconHeight) {
  if (count <= 0) return 0;
  const int perRow = IconsPerRow(area, iconWidth);
  // Rounds up: 5 icons at 2 per row need 3 rows.
  const int rows = (count + perRow - 1) / perRow;
  return std::min(area.height, rows * iconHeight);
}
