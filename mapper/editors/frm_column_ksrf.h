#pragma once
// frmColumnKSRF: creates or changes one column of a table of a file catalog
// (KSRF, SEQUENTIAL, RMS, KSRF NEP, SEQUENTIAL NEP): the stretch of the record
// it maps (offset, length, native type), for keyed files its part in a
// primary or secondary index, and its SQL usage with the USE RECORD LENGTH
// (RMS: FOR BIT DATA) flag. The record buffer is a Columns grid (its Tag the
// TableNo); its Row on opening tells the mode (0: create, 1 or more: update).
#include <string>

#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class ListComboBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class RemarksBox;

namespace editors {
class SqlUsageFrame;
}

class frmColumnKSRF : public EditorDialog {
  Q_OBJECT

 public:
  // What a catalog type shows, and how it names it.
  struct Variant;

  static constexpr int kNameLimit = 18;
  // Entries of cboIndex.
  static constexpr int kNoIndex = 0;
  static constexpr int kPrimary = 1;
  static constexpr int kSecondary = 2;

  // The load step runs here, on the grid's current row.
  frmColumnKSRF(grid::GridModel& grid, int repository, const std::string& catalogType, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  QGroupBox* frmDatamap() const { return frmDatamap_; }
  EditorTextBox* txtOffset() const { return txtOffset_; }
  EditorTextBox* txtLength() const { return txtLength_; }
  ListComboBox* cboDatatype() const { return cboDatatype_; }
  ListComboBox* cboIndex() const { return cboIndex_; }
  QRadioButton* optDS() const { return optDS_; }
  QRadioButton* optDD() const { return optDD_; }
  QLabel* lblDSName() const { return lblDSName_; }
  EditorTextBox* txtDSName() const { return txtDSName_; }
  QLabel* lblCatalog() const { return lblCatalog_; }
  EditorTextBox* txtCatalog() const { return txtCatalog_; }
  QGroupBox* frmSQLUsage() const;
  QComboBox* cboSQLDatatype() const;
  QCheckBox* chkUseRecLth() const { return chkUseRecLth_; }
  EditorTextBox* txtNullis() const;
  EditorTextBox* txtConversionExit() const;
  QCheckBox* chkExitActive() const;
  RemarksBox* txtRemarks() const { return txtRemarks_; }
  // Whether this dialog shows the index list (a KSRF column that had an
  // index type when it opened, every KSRF NEP column).
  bool showsIndexList() const { return indexShown_; }

  void cmdOK_Click() override;

 private:
  void BuildFields();
  void Form_Load();
  void LoadRow(int row);
  void cboIndex_Click(int index);
  void cboDatatype_Click(int index);
  void optDS_Click();
  void optDD_Click();
  // The label, limit and catalog that follow the chosen option.
  void ApplyOption(bool dataset);
  void ShowSecondaryRows(bool shown);
  bool SecondaryChosen() const;
  void lcl_EnableUseRecLength();
  void FillRow(grid::GridModel& g) const;

  const Variant& variant_;
  bool indexShown_ = false;
  bool loading_ = true;
  int cboDatatypeTag_ = -1;  // list index at load; -1 none
  int cboIndexTag_ = -1;

  EditorTextBox* txtName_ = nullptr;
  QGroupBox* frmDatamap_ = nullptr;
  EditorTextBox* txtOffset_ = nullptr;
  EditorTextBox* txtLength_ = nullptr;
  ListComboBox* cboDatatype_ = nullptr;
  ListComboBox* cboIndex_ = nullptr;
  QRadioButton* optDS_ = nullptr;
  QRadioButton* optDD_ = nullptr;
  QLabel* lblDSName_ = nullptr;
  EditorTextBox* txtDSName_ = nullptr;
  QLabel* lblCatalog_ = nullptr;
  EditorTextBox* txtCatalog_ = nullptr;
  editors::SqlUsageFrame* frmSQLUsage_ = nullptr;
  QCheckBox* chkUseRecLth_ = nullptr;
  RemarksBox* txtRemarks_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblOffset_ = nullptr;
  QLabel* lblLength_ = nullptr;
  QLabel* lblDatatype_ = nullptr;
  QLabel* lblIndex_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
};
