#pragma once
// frmOwnerDetail: creates or changes one owner. The record buffer is an Owners
// grid; its Row on opening tells the mode (0: create, 1 or more: update that
// row). The opener sets the caption and shows it modally.
#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class QLabel;

class frmOwnerDetail : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 8;

  // The load step runs here, on the grid's current row.
  frmOwnerDetail(grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  EditorTextBox* txtRemarks() const { return txtRemarks_; }
  QLabel* lblName() const { return lblName_; }
  QLabel* lblRemarks() const { return lblRemarks_; }

  void cmdOK_Click() override;

 private:
  void Form_Load();

  QLabel* lblName_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
  EditorTextBox* txtName_ = nullptr;
  EditorTextBox* txtRemarks_ = nullptr;
};
