#include "mapper/shell/shell_images.h"

#include "mapper/resources/images.h"

QPixmap ToolbarStripCell(int cell) {
  // Cut once: every button and list window corner takes its cells from it.
  static const QPixmap strip = res::LoadResBitmap(res::kToolbarBitmap);
  return res::ToolbarCell(strip, cell);
}

QIcon ProgramIcon() { return res::ProgramIcon(); }

QIcon WindowIcon(int resourceId) { return res::LoadResIcon(resourceId); }
