#pragma once
// frmIndex: creates or changes one index of an HSK or KSRF table: its name,
// owner, uniqueness and remarks, the KSRF alternate-index dataset (DD or DS
// name) or the HSK PCB prefix, and the ordered columns that make it up. The
// record buffer is the grid of the Indexes window in registry slot
// windowIndex; its Row on opening tells the mode (0: create, 1 or more:
// update that row). The table's columns come from its Columns window, or from
// a never-shown twin opened and closed for the purpose.
#include <memory>
#include <string>

#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class OwnerComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class RemarksBox;

namespace grid {
class GridView;
}

class frmIndex : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 18;
  static constexpr int kDDNameLimit = 8;
  static constexpr int kDSNameLimit = 44;
  static constexpr int kPCBPrefixLimit = 7;
  static constexpr long kHelpContextKSRF = 1072;
  static constexpr long kHelpContextHSK = 1071;

  // The load step runs here.
  frmIndex(grid::GridModel& grid, int repository, int windowIndex, QWidget* parent = nullptr);
  ~frmIndex() override;

  EditorTextBox* txtName() const { return txtName_; }
  OwnerComboBox* cboOwner() const { return cboOwner_; }
  QCheckBox* chkUnique() const { return chkUnique_; }
  RemarksBox* txtRemarks() const { return txtRemarks_; }
  QGroupBox* frmDatabaseSpecific() const { return frmDatabaseSpecific_; }
  QRadioButton* optDD() const { return optDD_; }
  QRadioButton* optDS() const { return optDS_; }
  QLabel* lblDDDSName() const { return lblDDDSName_; }
  EditorTextBox* txtDDDSName() const { return txtDDDSName_; }
  grid::GridModel& grdColumns() { return *grdColumns_; }
  grid::GridModel& grdInclude() { return *grdInclude_; }
  grid::GridView* grdColumnsView() const { return grdColumnsView_; }
  grid::GridView* grdIncludeView() const { return grdIncludeView_; }
  QPushButton* cmdInclude() const { return cmdInclude_; }
  QPushButton* cmdExclude() const { return cmdExclude_; }
  long helpContext() const { return helpContext_; }

  void cmdInclude_Click();
  void cmdExclude_Click();
  void cmdOK_Click() override;
  // Cancel writes nothing and leaves the list grid alone: after a cancelled
  // create its Row stays 0.
  void reject() override;

 private:
  void Form_Load();
  void SetCatalogTypeVariant();
  // The table behind the Indexes window: proposes its owner and copies its
  // columns into grdColumns.
  void LoadTableColumns();
  void LoadIndexRow(int row);
  void ChooseDDDS(QRadioButton* option);
  void txtDDDSName_Edited();
  QWidget* MakeColumnsPanel();

  const int windowIndex_;
  bool ksrf_ = false;
  long helpContext_ = kHelpContextHSK;
  int ownerTag_ = -1;
  QRadioButton* loadedDDDS_ = nullptr;  // the option chosen by the load step
  db::DbError membersUnread_;           // the stored members could not be read

  QLabel* lblName_ = nullptr;
  QLabel* lblOwner_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
  QLabel* lblInclude_ = nullptr;
  EditorTextBox* txtName_ = nullptr;
  OwnerComboBox* cboOwner_ = nullptr;
  QCheckBox* chkUnique_ = nullptr;
  QGroupBox* frmDatabaseSpecific_ = nullptr;
  QRadioButton* optDD_ = nullptr;
  QRadioButton* optDS_ = nullptr;
  QLabel* lblDDDSName_ = nullptr;
  EditorTextBox* txtDDDSName_ = nullptr;
  std::unique_ptr<grid::GridModel> grdColumns_;
  std::unique_ptr<grid::GridModel> grdInclude_;
  grid::GridView* grdColumnsView_ = nullptr;
  grid::GridView* grdIncludeView_ = nullptr;
  QPushButton* cmdInclude_ = nullptr;
  QPushButton* cmdExclude_ = nullptr;
  RemarksBox* txtRemarks_ = nullptr;
};
