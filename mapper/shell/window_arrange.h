#pragma once
// Where the Window menu's Tile Horizontal, Tile Vertical and Arrange Icons put
// the frame's child windows. Pure geometry over the MDI area, so the rules are
// tested without windows.
#include <vector>

struct ArrangeRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ArrangeRect&) const = default;
};

enum class TileDirection {
  Horizontal,  // one above the other, each the full width
  Vertical,    // side by side, each the full height
};

// Rectangles for count windows in area, in window order. The last window takes
// what integer division leaves over, so the tiles cover the area exactly.
std::vector<ArrangeRect> TileRects(int count, const ArrangeRect& area, TileDirection direction);

// Positions of count minimised windows of iconWidth x iconHeight: in rows from
// the bottom-left corner of the area, left to right, a new row above when a
// row is full.
std::vector<ArrangeRect> IconRects(int count, const ArrangeRect& area, int iconWidth,
                                   int iconHeight);

// Height the icon rows of count minimised windows take at the bottom of the
// area; tiling leaves it free.
int IconBandHeight(int count, const ArrangeRect& area, int iconWidth, int iconHeight);
