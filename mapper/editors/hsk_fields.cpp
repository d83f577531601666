/*
 * Builds and fills the controls for one field place, leaving the choice of which control is
 * visible to the caller.
 */
#include "mapper/editors/hsk_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QWidget>

namespace editors {

QWidget* SharedPlace(QWidget* parent, QWidget* textBox, QWidget* list) {
  auto* place = new QWidget(parent);
  textBox->setParent(place);
  list->setParent(place);
  auto* layout = new QHBoxLayout(place);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(textBox);
  layout->addWidget(list);
  // The stretch takes the spare width, so whichever control is shown stays at the left.
  layout->addStretch();
  return place;
}

void FillNames(QComboBox* list, const std::vector<std::string>& names) {
  list->clear();
  for (const std::string& name : names) list->addItem(QString::fromStdString(name));
  // Adding to an empty combo box makes its first entry current, so the choice is cleared after the
  // loop.
  list->setCurrentIndex(-1);
}

int ChooseStoredName(QComboBox* list, const std::string& name) {
  if (name.empty()) {
    list->setCurrentIndex(-1);
    return -1;
  }
  const QString text = QString::fromStdString(name);
  int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) {
    list->addItem(text);
    index = list->count() - 1;
  }
  list->setCurrentIndex(index);
  return index;
}

}  // namespace editors
