#pragma once
// frmTableIDMS: creates or changes one table of an IDMS Data Catalog and its
// path of set steps. The record buffer is a Tables grid; its Row on opening
// tells the mode (0: create, 1 or more: update that row). OK stores the table
// row and every changed step in one transaction.
//
// While a loaded schema matches the table (full edition), the record is
// chosen from the schema's records, the path's set and record cells offer
// the schema's choices and the move tools are hidden; otherwise every field
// takes free text.
#include <array>

#include "mapper/editors/editor_dialog.h"
#include "mapper/editors/flag_set_aside.h"
#include "mapper/editors/idms_path.h"
#include "mapper/shell/shell_globals.h"

class EditorTextBox;
class OwnerComboBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class RemarksBox;
class SchemaReference;

namespace grid {
class GridView;
}

class frmTableIDMS : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 18;
  static constexpr long kHelpContext = 1034;
  enum Tool { kAddStep = 0, kDeleteStep = 1, kMoveUp = 2, kMoveDown = 3 };

  // The load step runs here, on the grid's current row.
  frmTableIDMS(grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  // The record combo box first in the tab order (a new table with a schema).
  void PutRecordFirstInTabOrder();

  EditorTextBox* txtName() const { return txtName_; }
  OwnerComboBox* cboOwner() const { return cboOwner_; }
  EditorTextBox* txtSchema() const { return txtSchema_; }
  EditorTextBox* txtSubschema() const { return txtSubschema_; }
  EditorTextBox* txtVersion() const { return txtVersion_; }
  EditorTextBox* txtRecord() const { return txtRecord_; }
  QComboBox* cboRecord() const { return cboRecord_; }
  EditorTextBox* txtAlias() const { return txtAlias_; }
  RemarksBox* txtRemarks() const { return txtRemarks_; }
  QCheckBox* chkRefOnly() const { return chkRefOnly_; }
  grid::GridModel& pathGrid() { return pathGrid_; }
  grid::GridView* grdSets() const { return grdSets_; }
  QToolButton* picTool(int index) const { return picTool_[static_cast<size_t>(index)]; }
  // The schema the dialog uses; nullptr for free text entry.
  const SchemaReference* schema() const { return schema_; }

  void cmdOK_Click() override;
  void picTool_Click(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Form_Load();
  void LoadRow(int row);
  // The record the path starts from, as the user sees it.
  std::string TableRecord() const;
  void cboRecord_Picked(int index);
  // A record chosen for a table without a name names it (hyphens become
  // underscores).
  bool NameTableAfterRecord();
  void grdSets_LeaveCell(int row, int newRow);
  // The fields in their tab order, the record combo box first or in its place.
  void SetTabOrder(bool recordFirst);

  EditorTextBox* txtName_ = nullptr;
  OwnerComboBox* cboOwner_ = nullptr;
  EditorTextBox* txtSchema_ = nullptr;
  EditorTextBox* txtSubschema_ = nullptr;
  EditorTextBox* txtVersion_ = nullptr;
  QGroupBox* frmPath_ = nullptr;
  QLabel* lblRecordName_ = nullptr;
  QWidget* pnlRecord_ = nullptr;
  EditorTextBox* txtRecord_ = nullptr;
  QComboBox* cboRecord_ = nullptr;
  EditorTextBox* txtAlias_ = nullptr;
  grid::GridModel pathGrid_;
  grid::GridView* grdSets_ = nullptr;
  std::array<QToolButton*, 4> picTool_{};
  RemarksBox* txtRemarks_ = nullptr;
  QCheckBox* chkRefOnly_ = nullptr;

  const SchemaReference* schema_ = nullptr;
  editors::idms::PathSteps path_{pathGrid_, nullptr};
  int ownerTag_ = -1;   // owner index chosen at load
  int recordTag_ = -1;  // record index chosen at load
  editors::FlagSetAside schemaFlag_{this, g_SchemaWindowOpen};  // cleared for another schema
  bool toolTookMouseFocus_ = false;  // a tool got the focus by a mouse press
  bool skipToolClick_ = false;      // the tool's coming click is ignored
};
