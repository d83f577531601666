#pragma once
// frmOwnerDetail: creates or changes one owner. The record buffer is an Owners
// grid; its Row on opening tells the mode (0: create, 1 or more: update that
// row). The opener sets the caption and shows it modally.
#include <QDialog>

#include "platform/grid/grid_model.h"

class EditorTextBox;
class QLabel;
class QPushButton;

class frmOwnerDetail : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 8;

  // The load step runs here, on the grid's current row.
  frmOwnerDetail(grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  EditorTextBox* txtRemarks() const { return txtRemarks_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }
  QLabel* lblName() const { return lblName_; }
  QLabel* lblRemarks() const { return lblRemarks_; }

  void cmdOK_Click();
  void cmdCancel_Click();
  // Esc and the close button cancel like cmdCancel.
  void reject() override;

 private:
  void BuildControls();
  void Form_Load();

  grid::GridModel& grid_;
  int repository_;
  bool cancelled_ = false;

  QLabel* lblName_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
  EditorTextBox* txtName_ = nullptr;
  EditorTextBox* txtRemarks_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
