/*
 * Assembles the start-up dialog in its constructor by extending the column of texts that
 * MakeProductNotice supplies with a line and one more label.
 */
#include "mapper/shell/startup_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "mapper/resources/string_table.h"
#include "mapper/shell/fonts.h"
#include "mapper/shell/product_notice.h"
#include "mapper/shell/shell_images.h"

namespace {
QString Res(int id) { return QString::fromStdString(res::LoadResString(id)); }
}  // namespace

StartupScreen::StartupScreen(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmStartUp"));
  // Closing the dialog deletes it, so it must be created with new, and pointers to it are invalid
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(Res(2233));
  setWindowIcon(ProgramIcon());

  const ProductNotice notice = MakeProductNotice(this);
  // This is the notice's own column, so the added widgets appear below its texts.
  QVBoxLayout* texts = notice.texts;
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("lblLine"));
  line->setFrameShape(QFrame::HLine);
  texts->addWidget(line);
  texts->addWidget(PlainLabel(QStringLiteral("Label4"), Res(2297) + Res(2298), this));

  setLayout(notice.layout);
  glbl_ApplyFont(this);
}
