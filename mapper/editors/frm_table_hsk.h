#pragma once
// frmTableHSK: creates or changes one mapped table of an HSK, RB/K NEP or
// System 2000 catalog: the DBD (System 2000: database) it reads, its index
// root and leaf segment, and for HSK the PSB, JOIN PSB and PCB prefix. While a
// DBD is loaded for reference and matches the table, the index root and the
// leaf segment are chosen from the DBD's segments. The record buffer is a
// Tables grid (its Tag the DBaseID); its Row on opening tells the mode (0:
// create, 1 or more: update that row). The catalog type decides which rows
// the dialog shows; the opener sets the caption and the DBD label.
#include <string>

#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class ListComboBox;
class OwnerComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class RemarksBox;

namespace editors {
class DbdReference;
}

class frmTableHSK : public EditorDialog {
  Q_OBJECT

 public:
  // What a catalog type shows.
  struct Variant;

  static constexpr int kNameLimit = 18;
  static constexpr int kSegmentLimit = 8;  // the index root, PSB and JOIN PSB too
  static constexpr int kPCBPrefixLimit = 7;

  // The load step runs here, on the grid's current row.
  frmTableHSK(grid::GridModel& grid, int repository, const std::string& catalogType, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  OwnerComboBox* cboOwner() const { return cboOwner_; }
  QLabel* lblDBDBDName() const { return lblDBDBDName_; }
  EditorTextBox* txtDBDName() const { return txtDBDName_; }
  EditorTextBox* txtRootSeg() const { return txtRootSeg_; }
  ListComboBox* cboRootSeg() const { return cboRootSeg_; }
  EditorTextBox* txtLeafSeg() const { return txtLeafSeg_; }
  QComboBox* cboLeafSeg() const { return cboLeafSeg_; }
  EditorTextBox* txtPSBName() const { return txtPSBName_; }
  EditorTextBox* txtJOINPSBName() const { return txtJOINPSBName_; }
  EditorTextBox* txtPCBPrefix() const { return txtPCBPrefix_; }
  QCheckBox* chkRefOnly() const { return chkRefOnly_; }
  RemarksBox* txtRemarks() const { return txtRemarks_; }
  // Whether the index root and leaf segment are chosen from a loaded DBD.
  bool consultsDbd() const { return consultsDbd_; }

  void cmdOK_Click() override;

 private:
  void BuildFields();
  void Form_Load();
  void ShowSegmentLists(bool lists);
  void LoadRow(int row);
  void cboLeafSeg_Click(int index);
  QString RootSegment() const;
  QString LeafSegment() const;
  void FillRow(grid::GridModel& g, bool create) const;

  const Variant& variant_;
  editors::DbdReference* dbd_ = nullptr;  // owned by the dialog
  bool consultsDbd_ = false;
  int cboOwnerTag_ = -1;  // list index at load; -1 none
  int cboRootSegTag_ = -1;
  int cboLeafSegTag_ = -1;

  EditorTextBox* txtName_ = nullptr;
  OwnerComboBox* cboOwner_ = nullptr;
  EditorTextBox* txtDBDName_ = nullptr;
  EditorTextBox* txtRootSeg_ = nullptr;
  ListComboBox* cboRootSeg_ = nullptr;
  EditorTextBox* txtLeafSeg_ = nullptr;
  QComboBox* cboLeafSeg_ = nullptr;
  EditorTextBox* txtPSBName_ = nullptr;
  EditorTextBox* txtJOINPSBName_ = nullptr;
  EditorTextBox* txtPCBPrefix_ = nullptr;
  QCheckBox* chkRefOnly_ = nullptr;
  RemarksBox* txtRemarks_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblOwner_ = nullptr;
  QLabel* lblDBDBDName_ = nullptr;
  QLabel* lblRootSeg_ = nullptr;
  QLabel* lblLeafSeg_ = nullptr;
  QLabel* lblPSBName_ = nullptr;
  QLabel* lblJOINPSBName_ = nullptr;
  QLabel* lblPCBPrefix_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
};
