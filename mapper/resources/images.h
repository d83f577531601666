#pragma once
// The pictures of the data mapper, drawn at run time: the tool-bar image strip,
// the program icon, the list-window icons and the column drag cursor. They need
// a running QGuiApplication (QPixmap, QIcon and QCursor do).
#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace res {

// Resource numbers the windows ask for.
inline constexpr int kToolbarBitmap = 101;
inline constexpr int kIconDataCatalogs = 110;
inline constexpr int kIconOwners = 111;
inline constexpr int kIconTables = 112;
inline constexpr int kIconColumns = 113;
inline constexpr int kCursorColumnDrag = 114;
inline constexpr int kIconDbd = 115;
inline constexpr int kIconIndexes = 116;

// The tool-bar strip: 3 columns by 15 rows of cells, numbered 0 to 44 left to
// right, top to bottom; each row holds one button's up, down and disabled picture.
inline constexpr int kToolbarCellWidth = 24;
inline constexpr int kToolbarCellHeight = 22;
inline constexpr int kToolbarColumns = 3;
inline constexpr int kToolbarRows = 15;
inline constexpr int kToolbarCells = kToolbarColumns * kToolbarRows;

// Bitmap 101 (72 x 330); a null pixmap for any other number.
QPixmap LoadResBitmap(int id);
// Cuts cell `cell` out of a strip laid out as above; null when out of range.
QPixmap ToolbarCell(const QPixmap& strip, int cell);
// Icons 110 to 113, 115 and 116, each with a 16 x 16 and a 32 x 32 image; null otherwise.
QIcon LoadResIcon(int id);
// Cursor 114; the arrow cursor for any other number.
QCursor LoadResCursor(int id);
// The program icon (16 x 16 and 32 x 32), used by the frame and the About box.
QIcon ProgramIcon();
// The IDMS schema window's own icon, a yellow folder marked IDMS IDD; no
// numbered resource.
QIcon SchemaWindowIcon();

}  // namespace res
