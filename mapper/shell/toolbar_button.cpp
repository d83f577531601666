/*
 * Draws a picture button on top of QAbstractButton, which tracks pressing and releasing and emits
 * the click. This class picks the picture and reports the mouse by index.
 */
#include "mapper/shell/toolbar_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kBorder = 2;  // room around the picture inside the button
}

ToolbarButton::ToolbarButton(int index, QPixmap up, QPixmap down, QPixmap disabled,
                             QWidget* parent)
    : QAbstractButton(parent),
      index_(index),
      up_(std::move(up)),
      down_(std::move(down)),
      disabled_(std::move(disabled)) {
  setObjectName(QStringLiteral("tbbPush%1").arg(index));
  setFocusPolicy(Qt::NoFocus);  // the menus carry the keyboard commands
  // Without tracking, Qt sends move events only while a mouse button is held.
  setMouseTracking(true);
}

QSize ToolbarButton::sizeHint() const {
  // Uses logical pixels: a 32-pixel picture at device ratio 2 counts as 16, giving a hint of 20.
  return up_.deviceIndependentSize().toSize() + QSize(2 * kBorder, 2 * kBorder);
}

void ToolbarButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Disabled is tested first, so it wins over a button that is still down.
  const QPixmap& picture = !isEnabled() ? disabled_ : (isDown() ? down_ : up_);
  const QSize size = picture.deviceIndependentSize().toSize();
  const QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
  painter.drawPixmap(origin, picture);
}

void ToolbarButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  emit hovered(index_);
}

void ToolbarButton::mouseMoveEvent(QMouseEvent* event) {
  // The base class updates the down state as a pressed mouse leaves or re-enters the button.
  QAbstractButton::mouseMoveEvent(event);
  emit hovered(index_);
}
