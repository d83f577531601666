/*
 * Sets the program icon beside three labels whose texts come from the string table. The widgets
 * are children of the owner from the start, while the two layouts have no parent until the outer
 * one is placed by the caller.
 */
#include "mapper/shell/product_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "mapper/resources/string_table.h"
#include "mapper/shell/shell_images.h"

namespace {
QString Res(int id) { return QString::fromStdString(res::LoadResString(id)); }
}  // namespace

QLabel* PlainLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  // By default a QLabel guesses the format, and text with tags in it could be taken for rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

ProductNotice MakeProductNotice(QWidget* owner) {
  auto* picture = new QLabel(owner);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setPixmap(ProgramIcon().pixmap(32, 32));
  picture->setAlignment(Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  // Wide enough for the product name on one line.
  texts->addStrut(owner->fontMetrics().horizontalAdvance(Res(2233)) + 24);
  texts->addWidget(PlainLabel(QStringLiteral("Label1"), Res(2233), owner));
  texts->addWidget(PlainLabel(QStringLiteral("Label2"), Res(2234), owner));
  texts->addWidget(PlainLabel(QStringLiteral("Label3"), Res(2235), owner));

  auto* layout = new QHBoxLayout;
  layout->addWidget(picture);
  // The stretch of 1 gives spare width to the texts, not the picture.
  layout->addLayout(texts, 1);
  return {layout, texts};
}
