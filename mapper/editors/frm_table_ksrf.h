#pragma once
// frmTableKSRF: creates or changes one mapped table of a file catalog (KSRF,
// SEQUENTIAL, RMS, KSRF NEP, SEQUENTIAL NEP): where its records come from, a
// dataset or DD name, and for the NEP types a catalog or a record format with
// its lengths and a record exit. The record buffer is a Tables grid (its Tag
// the DBaseID); its Row on opening tells the mode (0: create, 1 or more:
// update that row). The catalog type decides which rows the dialog shows.
#include <string>

#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class OwnerComboBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class RemarksBox;

class frmTableKSRF : public EditorDialog {
  Q_OBJECT

 public:
  // What a catalog type shows, and how it names it.
  struct Variant;

  static constexpr int kNameLimit = 18;
  static constexpr int kLreclLimit = 5;  // also BLKSIZE and the record exit's length
  static constexpr int kRecExitNameLimit = 8;

  // The load step runs here, on the grid's current row.
  frmTableKSRF(grid::GridModel& grid, int repository, const std::string& catalogType, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  OwnerComboBox* cboOwner() const { return cboOwner_; }
  QGroupBox* frmDataset() const { return frmDataset_; }
  QRadioButton* optDS() const { return optDS_; }
  QRadioButton* optDD() const { return optDD_; }
  QLabel* lblDDDSName() const { return lblDDDSName_; }
  EditorTextBox* txtDDDSName() const { return txtDDDSName_; }
  QLabel* lblCatalog() const { return lblCatalog_; }
  EditorTextBox* txtCatalog() const { return txtCatalog_; }
  QComboBox* cboRECFM() const { return cboRECFM_; }
  EditorTextBox* txtBLKSIZE() const { return txtBLKSIZE_; }
  QGroupBox* frmRecExit() const { return frmRecExit_; }
  EditorTextBox* txtRecExitName() const { return txtRecExitName_; }
  EditorTextBox* txtRecExitMaxLth() const { return txtRecExitMaxLth_; }
  QCheckBox* chkRefOnly() const { return chkRefOnly_; }
  RemarksBox* txtRemarks() const { return txtRemarks_; }

  void cmdOK_Click() override;

 private:
  void BuildFields();
  void Form_Load();
  void LoadRow(int row);
  void optDS_Click();
  void optDD_Click();
  void txtDDDSName_Edited();
  void SetCatalogEnabled(bool enabled);
  void FillRow(grid::GridModel& g, bool create) const;

  const Variant& variant_;
  bool optDSTag_ = false;  // the choice at load
  bool optDDTag_ = false;
  int cboOwnerTag_ = -1;   // list index at load; -1 none
  int cboRECFMTag_ = -1;

  EditorTextBox* txtName_ = nullptr;
  OwnerComboBox* cboOwner_ = nullptr;
  QGroupBox* frmDataset_ = nullptr;
  QRadioButton* optDS_ = nullptr;
  QRadioButton* optDD_ = nullptr;
  QLabel* lblDDDSName_ = nullptr;
  EditorTextBox* txtDDDSName_ = nullptr;
  QLabel* lblCatalog_ = nullptr;
  EditorTextBox* txtCatalog_ = nullptr;
  QLabel* lblRECFM_ = nullptr;
  QComboBox* cboRECFM_ = nullptr;
  QLabel* lblBLKSIZE_ = nullptr;
  EditorTextBox* txtBLKSIZE_ = nullptr;
  QGroupBox* frmRecExit_ = nullptr;
  QLabel* lblRecExitName_ = nullptr;
  EditorTextBox* txtRecExitName_ = nullptr;
  QLabel* lblRecExitMaxLth_ = nullptr;
  EditorTextBox* txtRecExitMaxLth_ = nullptr;
  QCheckBox* chkRefOnly_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblOwner_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
  RemarksBox* txtRemarks_ = nullptr;
};
