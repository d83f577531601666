#pragma once
// frmDataCatalogDetail: creates or changes one Data Catalog. The record buffer
// is a Data Catalogs grid; its Row on opening tells the mode (0: create, 1 or
// more: update that row). The opener sets the caption and shows it modally.
#include <QDialog>

#include "platform/grid/grid_model.h"

class EditorTextBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmDataCatalogDetail : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 32;

  // The load step runs here, on the grid's current row.
  frmDataCatalogDetail(grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  QComboBox* cboType() const { return cboType_; }
  EditorTextBox* txtRemarks() const { return txtRemarks_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }
  QLabel* lblName() const { return lblName_; }
  QLabel* lblType() const { return lblType_; }
  QLabel* lblRemarks() const { return lblRemarks_; }

  void cmdOK_Click();
  void cmdCancel_Click();
  // Esc and the close button cancel like cmdCancel.
  void reject() override;

 private:
  void BuildControls();
  void Form_Load();
  void cboType_Click(int index);
  void EnableOK();

  grid::GridModel& grid_;
  int repository_;
  int cboTypeTag_ = -1;  // list index the load selected; -1 none
  bool cancelled_ = false;

  QLabel* lblName_ = nullptr;
  QLabel* lblType_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
  EditorTextBox* txtName_ = nullptr;
  QComboBox* cboType_ = nullptr;
  EditorTextBox* txtRemarks_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
