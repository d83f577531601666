#include "mapper/editors/remarks_box.h"

RemarksBox::RemarksBox(QWidget* parent) : QPlainTextEdit(parent) {
  // Tab moves on to the next field, as in every other field of a dialog.
  setTabChangesFocus(true);
}

void RemarksBox::SetStoredText(const std::string& stored) {
  QString text = QString::fromStdString(stored);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setPlainText(text);
}

std::string RemarksBox::StoredText() const {
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}
