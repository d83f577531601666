#pragma once
// Fields that several column editors share: the conversion exit with its
// Exit Active box, the native data type list, and the check of offsets and
// lengths typed with a decimal point.
#include <QObject>

#include <string>
#include <vector>

#include "mapper/datatypes/data_types.h"

class EditorTextBox;
class QCheckBox;
class QComboBox;

namespace editors {

// Typing the first character of an exit name checks Exit Active once (the
// user may uncheck it afterwards); emptying the name unchecks it. A loaded
// non-empty exit counts as typed, so the stored flag stays as it was.
class ConversionExitRule : public QObject {
  Q_OBJECT

 public:
  ConversionExitRule(EditorTextBox* exitName, QCheckBox* exitActive);

  // The stored exit name (column ExitProc) and flag (WithConversion).
  void Load(const std::string& exitName, const std::string& withConversion);
  // "Y" when an exit name is present and Exit Active is checked, else "N".
  std::string WithConversion() const;

 private:
  void NameEdited();

  EditorTextBox* exitName_;
  QCheckBox* exitActive_;
  bool setAutomatically_ = false;
};

// True for a non-empty text of digits with at most one decimal point and at
// least one digit ("12", "1.5", "5.", ".5"; not ".", "1.2.3" or "-1").
bool IsUnsignedDecimalText(const std::string& text);

// The native type list of a column editor: the offered types by name, each
// entry holding its code.
void FillNativeTypeList(QComboBox* list, const std::vector<NativeType>& offered);
// Selects the entry of the stored code (trailing blanks ignored) and returns
// its index; -1 for an empty code. A code no entry offers is added under its
// name in g_NativeTypes (or as itself) and selected, so a save keeps it.
int SelectNativeTypeCode(QComboBox* list, const std::string& code);
// The code of the chosen entry; empty when none is chosen.
std::string ChosenNativeTypeCode(const QComboBox* list);

}  // namespace editors
