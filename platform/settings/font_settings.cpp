/*
 * Reads the user font from the per-user QSettings store. Each value is fetched as text and then
 * parsed by strict readers, so a malformed one is dropped without affecting the others.
 */
#include "platform/settings/font_settings.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <cmath>

namespace settings {
namespace {

// Larger sizes are not a font anyone can use in a dialog; treat them as malformed.
constexpr double kLargestFontSize = 1638.0;

std::string ReadText(QSettings& store, const char* key) {
  const QVariant value = store.value(key);
  // A missing key gives an invalid QVariant; it is treated like an empty text.
  if (!value.isValid() || !value.canConvert<QString>()) return "";
  return value.toString().toStdString();
}

}  // namespace

std::optional<double> ParseFontSize(const std::string& text) {
  bool ok = false;
  // The C locale: the store holds "8.25" whatever the user's language.
  const double size = QString::fromStdString(text).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(size) || size <= 0.0 || size > kLargestFontSize) return std::nullopt;
  return size;
}

std::optional<bool> ParseFlag(const std::string& text) {
  const QString t = QString::fromStdString(text).trimmed();
  if (t.compare("true", Qt::CaseInsensitive) == 0) return true;
  if (t.compare("false", Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  // Text such as "1.5" or an empty string fails here and gives no value, while "-1" counts as
  // true.
  const long long number = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return number != 0;
}

FontSettings ReadFontSettings() {
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, kApplication);
  store.beginGroup(kFontSection);
  FontSettings font;
  font.name = ReadText(store, "Name");
  // Without a name there is no user font, so the other keys are not even read.
  if (font.name.empty()) return font;
  font.size = ParseFontSize(ReadText(store, "Size"));
  font.bold = ParseFlag(ReadText(store, "Bold"));
  font.italic = ParseFlag(ReadText(store, "Italic"));
  return font;
}

}  // namespace settings
