/*
 * Copies the default font and overlays each stored value on it; a stored size or style without a
 * name has no effect.
 */
#include "mapper/shell/font_settings.h"

std::optional<UserFont> UserFontFromSettings(const settings::FontSettings& stored,
                                             const UserFont& defaults) {
  if (stored.name.empty()) return std::nullopt;
  UserFont font = defaults;
  font.name = stored.name;
  font.pointSize = stored.size.value_or(defaults.pointSize);
  font.bold = stored.bold.value_or(defaults.bold);
  font.italic = stored.italic.value_or(defaults.italic);
  return font;
}
