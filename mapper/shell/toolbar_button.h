#pragma once
// One momentary button of the frame's tool bar: draws its up, down or disabled
// picture from the image strip and runs its command when the mouse button is
// released over it (released outside, it runs nothing). While the mouse moves
// over it the frame shows its hint in the status bar.
#include <QAbstractButton>
#include <QPixmap>

class ToolbarButton : public QAbstractButton {
  Q_OBJECT

 public:
  ToolbarButton(int index, QPixmap up, QPixmap down, QPixmap disabled, QWidget* parent = nullptr);

  int index() const { return index_; }
  QSize sizeHint() const override;

 signals:
  // The mouse is over the button.
  void hovered(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int index_;
  QPixmap up_, down_, disabled_;
};
