#include "mapper/editors/sql_type_controls.h"

#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "mapper/datatypes/data_types.h"

namespace {

struct SqlTypeControls {
  QComboBox* sqlType = nullptr;  // cboSQLDatatype
  bool hasNativeType = false;    // cboDatatype is there
  std::string nativeType;        // text of cboDatatype
  std::string length;            // text of txtLength
};

// Looks the controls up anywhere below the form (frames included).
SqlTypeControls FindControls(QWidget* form) {
  SqlTypeControls controls;
  if (form == nullptr) return controls;
  controls.sqlType = form->findChild<QComboBox*>(QStringLiteral("cboSQLDatatype"));
  if (const auto* native = form->findChild<QComboBox*>(QStringLiteral("cboDatatype"))) {
    controls.hasNativeType = true;
    controls.nativeType = native->currentText().toStdString();
  }
  if (const auto* length = form->findChild<QLineEdit*>(QStringLiteral("txtLength")))
    controls.length = length->text().toStdString();
  return controls;
}

// Only a real change is set, so that an unchanged type sends no change notice.
void SetSqlType(QComboBox* combo, const std::string& current, const std::string& wanted) {
  if (wanted != current) combo->setCurrentText(QString::fromStdString(wanted));
}

}  // namespace

void glbl_SetDefaultSqlDatatype(QWidget* editorForm) {
  const SqlTypeControls c = FindControls(editorForm);
  if (c.sqlType == nullptr || !c.hasNativeType) return;
  const std::string current = c.sqlType->currentText().toStdString();
  SetSqlType(c.sqlType, current, glbl_SetDefaultSqlDatatype(c.nativeType, c.length, current));
}

void glbl_FillSqlTypeLength(QWidget* editorForm) {
  const SqlTypeControls c = FindControls(editorForm);
  if (c.sqlType == nullptr) return;
  const std::string current = c.sqlType->currentText().toStdString();
  SetSqlType(c.sqlType, current, glbl_FillSqlTypeLength(current, c.length, c.nativeType));
}
