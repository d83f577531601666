#pragma once
// frmColumnM204 and frmColumnS2K: create or change one column of a Model 204
// or a System 2000 table: the column name, the source field it maps and its
// SQL usage (SQL data type, conversion exit), and remarks. The two differ only
// in their source fields:
//   Model 204:   field name (capitals, blanks kept, at most 255) and the
//                optional associate-with field (capitals, no blank, at most 32);
//   System 2000: segment name, then field name (capitals, no blank, no limit),
//                both needed.
// The record buffer is a Columns grid (its Tag the table's TableNo); its Row
// on opening tells the mode (0: create, 1 or more: update that row). The
// opener sets the caption and shows it modally.
#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class RemarksBox;

namespace editors {
class ConversionExitRule;
}

class frmColumnM204S2K : public EditorDialog {
  Q_OBJECT

 public:
  enum class Variant { M204, S2K };

  static constexpr int kNameLimit = 18;
  static constexpr int kM204FieldNameLimit = 255;
  static constexpr int kAssociateWithLimit = 32;
  static constexpr int kExitLimit = 8;

  // The load step runs here, on the grid's current row.
  frmColumnM204S2K(Variant variant, grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  Variant variant() const { return variant_; }
  EditorTextBox* txtName() const { return txtName_; }
  // Model 204: the field name; System 2000: the segment name.
  EditorTextBox* secondField() const { return second_; }
  // Model 204: the associate-with field; System 2000: the field name.
  EditorTextBox* thirdField() const { return third_; }
  QComboBox* cboSQLDatatype() const { return cboSQLDatatype_; }
  EditorTextBox* txtConversionExit() const { return txtConversionExit_; }
  QCheckBox* chkExitActive() const { return chkExitActive_; }
  RemarksBox* txtRemarks() const { return txtRemarks_; }

  void cmdOK_Click() override;

 private:
  void Form_Load();

  const Variant variant_;
  EditorTextBox* txtName_ = nullptr;
  EditorTextBox* second_ = nullptr;
  EditorTextBox* third_ = nullptr;
  QGroupBox* frmSQLUsage_ = nullptr;
  QComboBox* cboSQLDatatype_ = nullptr;
  EditorTextBox* txtConversionExit_ = nullptr;
  QCheckBox* chkExitActive_ = nullptr;
  editors::ConversionExitRule* exitRule_ = nullptr;
  RemarksBox* txtRemarks_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblSecond_ = nullptr;
  QLabel* lblThird_ = nullptr;
  QLabel* lblDatatype_ = nullptr;
  QLabel* lblConversionExit_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
};
