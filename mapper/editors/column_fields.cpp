/*
 * Holds behaviour that column editors share: keeping the Exit Active box in step with the typed
 * exit name, checking decimal texts, and tying a native type list to stored codes. The list is
 * filled first, then the stored code is selected, since filling clears both entries and choice.
 */
#include "mapper/editors/column_fields.h"

#include <QCheckBox>
#include <QComboBox>

#include "mapper/editors/editor_text_box.h"
#include "mapper/repository/sql_literals.h"

namespace editors {

// The exit name box becomes the Qt parent, so the rule is deleted along with it.
ConversionExitRule::ConversionExitRule(EditorTextBox* exitName, QCheckBox* exitActive)
    : QObject(exitName), exitName_(exitName), exitActive_(exitActive) {
  // Qt emits textEdited for the user's edits but not for setText, so Load does not set off
  // NameEdited.
  connect(exitName_, &QLineEdit::textEdited, this, [this] { NameEdited(); });
}

void ConversionExitRule::Load(const std::string& exitName, const std::string& withConversion) {
  exitName_->setText(QString::fromStdString(exitName));
  setAutomatically_ = !exitName.empty();
  exitActive_->setChecked(withConversion == "Y");
}

void ConversionExitRule::NameEdited() {
  if (exitName_->text().isEmpty()) {
    setAutomatically_ = false;
    exitActive_->setChecked(false);
  } else if (!setAutomatically_) {
    // Later keystrokes skip this branch, so a box the user has unchecked stays so until the name
    // is emptied.
    setAutomatically_ = true;
    exitActive_->setChecked(true);
  }
}

std::string ConversionExitRule::WithConversion() const {
  return !exitName_->text().isEmpty() && exitActive_->isChecked() ? "Y" : "N";
}

bool IsUnsignedDecimalText(const std::string& text) {
  int digits = 0;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A lone "." passes the loop; the digit count is what rejects it.
  return digits > 0;
}

void FillNativeTypeList(QComboBox* list, const std::vector<NativeType>& offered) {
  list->clear();
  for (const NativeType& type : offered) {
    list->addItem(QString::fromStdString(type.name), QString::fromStdString(repo::TrimTrailingBlanks(type.code)));
  }
  list->setCurrentIndex(-1);
}

int SelectNativeTypeCode(QComboBox* list, const std::string& code) {
  const std::string wanted = repo::TrimTrailingBlanks(code);
  if (wanted.empty()) {
    list->setCurrentIndex(-1);
    return -1;
  }
  // The search compares the codes held as item data, not the names shown.
  int index = list->findData(QString::fromStdString(wanted));
  if (index < 0) {
    std::string name = wanted;
    for (const NativeType& type : g_NativeTypes()) {
      if (repo::TrimTrailingBlanks(type.code) == wanted) name = type.name;
    }
    list->addItem(QString::fromStdString(name), QString::fromStdString(wanted));
    index = list->count() - 1;
  }
  list->setCurrentIndex(index);
  return index;
}

std::string ChosenNativeTypeCode(const QComboBox* list) {
  const int index = list->currentIndex();
  return index < 0 ? std::string() : list->itemData(index).toString().toStdString();
}

}  // namespace editors
