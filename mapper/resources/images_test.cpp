/*
 * Checks the drawn pictures by their sizes, by comparing them with each other and by looking for
 * colour, not against stored images. Each test calls App() first, because pixmaps, icons and
 * cursors need a QGuiApplication; the first call creates it and later ones reuse it. The tool-bar
 * tests cut single cells out of the strip and compare them as QImage.
 */
#include "mapper/resources/images.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

namespace res {
namespace {

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "resources_images_test";
  // The application keeps references to argc and argv, so these are static and live as long as it
  // does.
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down at exit is not what these tests check.
  static auto* app = new QGuiApplication(argc, argv);
  return *app;
}

// Stops at the first pixel whose red, green and blue differ. Alpha is ignored, and an empty image
// counts as grey.
bool IsGreyOnly(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) return false;
    }
  }
  return true;
}

TEST(ToolbarStrip, HasFifteenRowsOfThreeCells) {
  App();
  const QPixmap strip = LoadResBitmap(kToolbarBitmap);
  ASSERT_FALSE(strip.isNull());
  EXPECT_EQ(strip.size(), QSize(72, 330));
  EXPECT_TRUE(LoadResBitmap(102).isNull());
  for (int cell : {0, 44}) EXPECT_EQ(ToolbarCell(strip, cell).size(), QSize(24, 22)) << cell;
  for (int cell : {-1, 45}) EXPECT_TRUE(ToolbarCell(strip, cell).isNull()) << cell;
}

TEST(ToolbarStrip, EachButtonRowHasDistinctUpDownAndGreyedPictures) {
  App();
  // Cell 39 is missing from the list below because row 13 draws no glyph: its bare face is all
  // grey and would fail the colour check.
  const QPixmap strip = LoadResBitmap(kToolbarBitmap);
  // The first image cell of each of the 14 buttons.
  for (int first : {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 42, 33, 36}) {
    SCOPED_TRACE(first);
    const QImage up = ToolbarCell(strip, first).toImage();
    const QImage down = ToolbarCell(strip, first + 1).toImage();
    const QImage disabled = ToolbarCell(strip, first + 2).toImage();
    EXPECT_NE(up, down);
    EXPECT_NE(up, disabled);
    EXPECT_FALSE(IsGreyOnly(up));  // every button picture has some colour
    EXPECT_TRUE(IsGreyOnly(disabled));
  }
  // Buttons can be told apart by their pictures.
  EXPECT_NE(ToolbarCell(strip, 21).toImage(), ToolbarCell(strip, 24).toImage());
}

TEST(Icons, WindowAndProgramIconsHaveBothSizes) {
  App();
  for (int id : {kIconDataCatalogs, kIconOwners, kIconTables, kIconColumns, kIconDbd,
                 kIconIndexes}) {
    const QIcon icon = LoadResIcon(id);
    ASSERT_FALSE(icon.isNull()) << id;
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}})) << id;
  }
  // 114 is the cursor's number and 117 lies just past the last icon.
  EXPECT_TRUE(LoadResIcon(114).isNull());
  EXPECT_TRUE(LoadResIcon(117).isNull());
  EXPECT_EQ(ProgramIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  EXPECT_EQ(SchemaWindowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  // Both are yellow folders, so only the marks on them can make the images differ.
  EXPECT_NE(SchemaWindowIcon().pixmap(32).toImage(), LoadResIcon(kIconDbd).pixmap(32).toImage());
}

TEST(Cursor, ColumnDragCursorIsAPictureWithItsHotSpotAtTheTip) {
  App();
  const QCursor drag = LoadResCursor(kCursorColumnDrag);
  EXPECT_EQ(drag.shape(), Qt::BitmapCursor);
  EXPECT_FALSE(drag.pixmap().isNull());
  EXPECT_EQ(drag.hotSpot(), QPoint(0, 0));
  EXPECT_EQ(LoadResCursor(1).shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace res
