#pragma once
// frmColumnHSK: creates or changes one column of a table of an HSK or RB/K NEP
// catalog: the stretch of a segment it maps (segment, optional DBD field and
// PCB prefix, offset, length, native type) and its SQL usage. While a DBD is
// loaded for reference and matches the table, the segments on the table's
// path between its index root and its leaf are offered, and the fields of the
// chosen segment. The record buffer is a Columns grid (its Tag the TableNo);
// its Row on opening tells the mode (0: create, 1 or more: update).
#include <string>

#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class ListComboBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class RemarksBox;

namespace editors {
class DbdReference;
class SqlUsageFrame;

// What the column editor reads of its table's Tables row.
struct HskColumnTable {
  std::string leafSegment;  // LeafSegment
  std::string indexRoot;    // FileName
  std::string dbdName;      // DBDBDName
};

// The Tables row of the table whose columns the Columns window in registry
// slot columnsWindow lists: the row holding its TableNo in the Tables window
// it was opened from, whichever row is current there. That grid's cursor is
// left alone. Empty texts when there is none.
HskColumnTable TableOfColumnsWindow(int columnsWindow);

}  // namespace editors

class frmColumnHSK : public EditorDialog {
  Q_OBJECT

 public:
  // What a catalog type shows.
  struct Variant;

  static constexpr int kNameLimit = 18;
  static constexpr int kSegmentLimit = 8;  // also the field name
  static constexpr int kPCBPrefixLimit = 7;

  // The load step runs here, on the grid's current row.
  frmColumnHSK(grid::GridModel& grid, int repository, const std::string& catalogType,
               const editors::HskColumnTable& table, QWidget* parent = nullptr);

  EditorTextBox* txtName() const { return txtName_; }
  QGroupBox* frmDatamap() const { return frmDatamap_; }
  EditorTextBox* txtSegName() const { return txtSegName_; }
  QComboBox* cboSegName() const { return cboSegName_; }
  QLabel* lblFldName() const { return lblFldName_; }
  EditorTextBox* txtFldName() const { return txtFldName_; }
  QComboBox* cboFldName() const { return cboFldName_; }
  QLabel* lblPCBPrefix() const { return lblPCBPrefix_; }
  EditorTextBox* txtPCBPrefix() const { return txtPCBPrefix_; }
  EditorTextBox* txtOffset() const { return txtOffset_; }
  EditorTextBox* txtLength() const { return txtLength_; }
  ListComboBox* cboDatatype() const { return cboDatatype_; }
  QGroupBox* frmSQLUsage() const;
  QComboBox* cboSQLDatatype() const;
  EditorTextBox* txtNullis() const;
  EditorTextBox* txtConversionExit() const;
  QCheckBox* chkExitActive() const;
  RemarksBox* txtRemarks() const { return txtRemarks_; }
  // Whether segment and field names are offered from a loaded DBD.
  bool consultsDbd() const { return consultsDbd_; }

  void cmdOK_Click() override;

 private:
  void BuildFields();
  void Form_Load(const editors::HskColumnTable& table);
  void ShowNameLists(bool lists);
  void ShowFieldNameRows(bool shown);
  void LoadRow(int row);
  void cboDatatype_Click(int index);
  void lcl_FillFieldNamesFromDbd();
  void lcl_EnablePCBPrefix();
  QString SegmentName() const;
  QString FieldName() const;
  void FillRow(grid::GridModel& g) const;

  const Variant& variant_;
  editors::DbdReference* dbd_ = nullptr;  // owned by the dialog
  bool consultsDbd_ = false;
  int cboSegNameTag_ = -1;  // list index at load; -1 none
  int cboFldNameTag_ = -1;
  int cboDatatypeTag_ = -1;

  EditorTextBox* txtName_ = nullptr;
  QGroupBox* frmDatamap_ = nullptr;
  EditorTextBox* txtSegName_ = nullptr;
  QComboBox* cboSegName_ = nullptr;
  EditorTextBox* txtFldName_ = nullptr;
  QComboBox* cboFldName_ = nullptr;
  EditorTextBox* txtPCBPrefix_ = nullptr;
  EditorTextBox* txtOffset_ = nullptr;
  EditorTextBox* txtLength_ = nullptr;
  ListComboBox* cboDatatype_ = nullptr;
  editors::SqlUsageFrame* frmSQLUsage_ = nullptr;
  RemarksBox* txtRemarks_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblSegName_ = nullptr;
  QLabel* lblFldName_ = nullptr;
  QLabel* lblPCBPrefix_ = nullptr;
  QLabel* lblOffset_ = nullptr;
  QLabel* lblLength_ = nullptr;
  QLabel* lblDatatype_ = nullptr;
  QLabel* lblRemarks_ = nullptr;
};
