/*
 * Builds the About box in its constructor: the product notice on top, a right-aligned OK button
 * below it, and F1 bound to the dialog's own help topic. Captions come from the string table by
 * number.
 */
#include "mapper/shell/about_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "mapper/resources/string_table.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/product_notice.h"
#include "mapper/shell/shell_help.h"
#include "mapper/shell/shell_images.h"

namespace {
QString Res(int id) { return QString::fromStdString(res::LoadResString(id)); }
}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(Res(2232));
  setWindowIcon(ProgramIcon());

  const ProductNotice notice = MakeProductNotice(this);

  auto* ok = new QPushButton(Res(2253), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  // Enter presses the default button, which closes the dialog with accept.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  // The outer layout takes ownership of both inner ones.
  layout->addLayout(notice.layout);
  layout->addLayout(buttons);

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [] { glbl_ShowHelpContext(kHelpContext); });
  glbl_ApplyFont(this);
}
