#pragma once
// frmColumnIDMS: creates or changes one column of a table of an IDMS Data
// Catalog: its name, the record and element it maps, and its SQL usage. The
// record buffer is a Columns grid (its Tag the table's TableNo); its Row on
// opening tells the mode (0: create, 1 or more: update that row). The record
// is chosen among the table's own record and the records of its path.
#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class QCheckBox;
class QComboBox;
class QLabel;
class RemarksBox;

namespace editors {
class ConversionExitRule;
}

class frmColumnIDMS : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 18;
  static constexpr int kElementLimit = 36;
  static constexpr int kNullIsLimit = 32;
  static constexpr int kExitLimit = 8;
  static constexpr long kHelpContext = 1033;

  // The load step runs here, on the grid's current row.
  frmColumnIDMS(grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  QComboBox* cboRecRefName() const { return cboRecRefName_; }
  EditorTextBox* txtElementName() const { return txtElementName_; }
  QComboBox* cboSQLDatatype() const { return cboSQLDatatype_; }
  EditorTextBox* txtNullis() const { return txtNullis_; }
  EditorTextBox* txtConversionExit() const { return txtConversionExit_; }
  QCheckBox* chkExitActive() const { return chkExitActive_; }
  RemarksBox* txtRemarks() const { return txtRemarks_; }

  void cmdOK_Click() override;

 private:
  void Form_Load();
  void FillRecRefNames();

  EditorTextBox* txtName_ = nullptr;
  QComboBox* cboRecRefName_ = nullptr;
  EditorTextBox* txtElementName_ = nullptr;
  QComboBox* cboSQLDatatype_ = nullptr;
  EditorTextBox* txtNullis_ = nullptr;
  EditorTextBox* txtConversionExit_ = nullptr;
  QCheckBox* chkExitActive_ = nullptr;
  RemarksBox* txtRemarks_ = nullptr;
  editors::ConversionExitRule* exitRule_ = nullptr;
  int recRefTag_ = -1;  // record index chosen at load
};
