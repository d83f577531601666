#pragma once
// frmDataCatalogDetail: creates or changes one Data Catalog. The record buffer
// is a Data Catalogs grid; its Row on opening tells the mode (0: create, 1 or
// more: update that row). The opener sets the caption and shows it modally.
#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class QComboBox;
class QLabel;

class frmDataCatalogDetail : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 32;

  // The load step runs here, on the grid's current row.
  frmDataCatalogDetail(grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  QComboBox* cboType() const { return cboType_; }
  EditorTextBox* txtRemarks() const { return txtRemarks_; }
  QLabel* lblName() const { return lblName_; }
  QLabel* lblType() const { return lblType_; }
  QLabel* lblRemarks() const { return lblRemarks_; }

  void cmdOK_Click() override;

 private:
  void Form_Load();
  void cboType_Click(int index);

  int cboTypeTag_ = -1;  // list index the load selected; -1 none

  QLabel* lblName_ = nullptr;
  QLabel* lblType_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
  EditorTextBox* txtName_ = nullptr;
  QComboBox* cboType_ = nullptr;
  EditorTextBox* txtRemarks_ = nullptr;
};
