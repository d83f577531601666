#pragma once
// The user font of every window: read once at start-up, applied by each
// window's load step.
#include <optional>

#include "mapper/shell/font_settings.h"

class QWidget;

// The toolkit's default form font, and the user font when one is stored.
extern UserFont m_DefaultFont;
extern std::optional<UserFont> m_Font;

// Reads the font settings of the current user.
void glbl_LoadFontSettings();
// Gives the window and all its controls the user font; nothing without one.
// The frame's status text stays regular when the user font is bold.
void glbl_ApplyFont(QWidget* form);
