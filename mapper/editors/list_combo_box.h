#pragma once
// A drop-down list of an editor whose Delete key clears the choice. Clearing
// is a choice of the user: activated(-1) follows, so the editor's handlers of
// a choice see it.
#include <QComboBox>

class ListComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ListComboBox(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
