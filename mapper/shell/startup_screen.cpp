#include "mapper/shell/startup_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "mapper/resources/string_table.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/shell_images.h"

namespace {
QString Res(int id) { return QString::fromStdString(res::LoadResString(id)); }

QLabel* PlainLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}
}  // namespace

StartupScreen::StartupScreen(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmStartUp"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(Res(2233));
  setWindowIcon(ProgramIcon());

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setPixmap(ProgramIcon().pixmap(32, 32));
  picture->setAlignment(Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  // Wide enough for the product name on one line.
  texts->addStrut(fontMetrics().horizontalAdvance(Res(2233)) + 24);
  texts->addWidget(PlainLabel(QStringLiteral("Label1"), Res(2233), this));
  texts->addWidget(PlainLabel(QStringLiteral("Label2"), Res(2234), this));
  texts->addWidget(PlainLabel(QStringLiteral("Label3"), Res(2235), this));
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("lblLine"));
  line->setFrameShape(QFrame::HLine);
  texts->addWidget(line);
  texts->addWidget(PlainLabel(QStringLiteral("Label4"), Res(2297) + Res(2298), this));

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(picture);
  layout->addLayout(texts, 1);
  glbl_ApplyFont(this);
}
