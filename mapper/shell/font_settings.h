#pragma once
// The user font: read once at start-up from the per-user settings and given
// to every window as it loads.
#include <optional>
#include <string>

#include "platform/settings/font_settings.h"

struct UserFont {
  std::string name;
  double pointSize = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const UserFont&) const = default;
};

// The user font from the stored settings, or nullopt when no font name is
// stored (windows then keep their design fonts). What is missing or could
// not be read keeps the default font's value.
std::optional<UserFont> UserFontFromSettings(const settings::FontSettings& stored,
                                             const UserFont& defaults);
