/*
 * Delete emits activated itself, since setCurrentIndex does not; other keys go on to QComboBox.
 */
#include "mapper/editors/list_combo_box.h"

#include <QKeyEvent>

ListComboBox::ListComboBox(QWidget* parent) : QComboBox(parent) {}

void ListComboBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    setCurrentIndex(-1);
    Q_EMIT activated(-1);
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}
