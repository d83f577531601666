/*
 * Holds the user font in two globals and pushes it into widgets. glbl_LoadFontSettings has to run
 * before glbl_ApplyFont, since m_Font is empty until then and applying does nothing. Attributes
 * that UserFont lacks, such as underline, stay as each widget had them, because ToQFont starts
 * from the widget's own font.
 */
#include "mapper/shell/fonts.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>


UserFont m_DefaultFont;
std::optional<UserFont> m_Font;

void glbl_LoadFontSettings() {
  const QFont base = QApplication::font();
  m_DefaultFont.name = base.family().toStdString();
  // Qt reports -1 for a font sized in pixels; 9 points then stand in.
  m_DefaultFont.pointSize = base.pointSizeF() > 0 ? base.pointSizeF() : 9;
  m_DefaultFont.bold = base.bold();
  m_DefaultFont.italic = base.italic();
  m_Font = UserFontFromSettings(settings::ReadFontSettings(), m_DefaultFont);
}

namespace {

QFont ToQFont(const UserFont& user, QFont font) {
  font.setFamily(QString::fromStdString(user.name));
  font.setPointSizeF(user.pointSize);
  font.setBold(user.bold);
  font.setItalic(user.italic);
  return font;
}

QWidget* FrameWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("mdiMain")) return w;
  }
  return nullptr;
}

}  // namespace

void glbl_ApplyFont(QWidget* form) {
  if (!m_Font || form == nullptr) return;
  form->setFont(ToQFont(*m_Font, form->font()));
  for (QWidget* control : form->findChildren<QWidget*>())
    control->setFont(ToQFont(*m_Font, control->font()));
  if (m_Font->bold) {
    // This comes after the loop, which has just made lblInfo bold if the form is the frame itself.
    QWidget* frame = form->objectName() == QLatin1String("mdiMain") ? form : FrameWindow();
    if (frame != nullptr) {
      if (auto* info = frame->findChild<QLabel*>(QStringLiteral("lblInfo"))) {
        QFont regular = info->font();
        regular.setBold(false);
        info->setFont(regular);
      }
    }
  }
}
