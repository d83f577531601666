#pragma once
// The user font of the data mapper, read from the per-user settings store of
// application "DARIR32", section "Font" (keys "Name", "Size", "Bold", "Italic").
// The program only reads these settings; it never writes them.
#include <optional>
#include <string>

namespace settings {

inline constexpr const char* kApplication = "DARIR32";
inline constexpr const char* kFontSection = "Font";

struct FontSettings {
  std::string name;             // empty: no user font, windows keep their own fonts
  // Each of these is empty when the key is missing or its value cannot be read;
  // the caller then keeps the default font's value.
  std::optional<double> size;   // points, above 0
  std::optional<bool> bold;
  std::optional<bool> italic;
};

// Reads the stored font. A missing, unreadable or malformed store gives no user
// font or the readable part of it; it never fails.
FontSettings ReadFontSettings();

// The value readers, exposed for their tests.
std::optional<double> ParseFontSize(const std::string& text);
// "True"/"False" in any case, or a whole number (0 is false, any other is true).
std::optional<bool> ParseFlag(const std::string& text);

}  // namespace settings
