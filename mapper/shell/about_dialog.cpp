#include "mapper/shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "mapper/resources/string_table.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/shell_help.h"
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

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(Res(2232));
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

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addLayout(texts, 1);

  auto* ok = new QPushButton(Res(2253), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [] { glbl_ShowHelpContext(kHelpContext); });
  glbl_ApplyFont(this);
}
