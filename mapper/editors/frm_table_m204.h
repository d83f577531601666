#pragma once
// frmTableM204: creates or changes one table of a Model 204 Data Catalog: its
// name, owner, Model 204 file name and record type, the Reference Only flag
// and remarks. The record buffer is a Tables grid (its Tag the catalog's
// DBaseID); its Row on opening tells the mode (0: create, 1 or more: update
// that row). The opener sets the caption and shows it modally.
#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class OwnerComboBox;
class QCheckBox;
class QLabel;
class RemarksBox;

class frmTableM204 : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 18;
  static constexpr long kHelpContext = 1038;

  // The load step runs here, on the grid's current row.
  frmTableM204(grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  OwnerComboBox* cboOwner() const { return cboOwner_; }
  EditorTextBox* txtFileName() const { return txtFileName_; }
  EditorTextBox* txtRecordType() const { return txtRecordType_; }
  QCheckBox* chkRefOnly() const { return chkRefOnly_; }
  RemarksBox* txtRemarks() const { return txtRemarks_; }

  void cmdOK_Click() override;

 private:
  void Form_Load();
  void cboOwner_Click(int index);

  int cboOwnerTag_ = -1;  // list index the load selected; -1 none

  EditorTextBox* txtName_ = nullptr;
  OwnerComboBox* cboOwner_ = nullptr;
  EditorTextBox* txtFileName_ = nullptr;
  EditorTextBox* txtRecordType_ = nullptr;
  QCheckBox* chkRefOnly_ = nullptr;
  RemarksBox* txtRemarks_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblOwner_ = nullptr;
  QLabel* lblFileName_ = nullptr;
  QLabel* lblRecordType_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
};
