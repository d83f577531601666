#pragma once
// frmImportCobol: a COBOL copybook's lines beside the choices of its import
// (the target table, group items, one structure only, how OCCURS clauses are
// mapped, replace or append and from which offset, the segment or record
// name), and the Import button that runs FD_ImportCopybook with them.
//
// The dialog works on the Tables window that is active when it is made: its
// tables are offered, its current row is the target. It lives on after a
// failed import, so that it shows again with every choice as it was.
//
// The full edition's IDMS record import fills grdFile with the COBOL text of
// its records and grdSchema with where each starts, sets a record importer
// and shows the dialog; the Import button then hands it the choices instead
// of importing the file once.
#include <QDialog>
#include <QMargins>

#include <functional>
#include <optional>
#include <string>

#include "platform/grid/grid_model.h"

class EditorTextBox;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class GridView;
}

// What the Import button chose, as FD_ImportCopybook takes it (keep row
// aside, which is the importer's).
struct CopybookImportChoices {
  std::string path;        // grdFile's heading cell
  int replace = -1;        // 0 when appending
  int offsetOption = -1;   // -2 Calculate Starting Offset, else the typed offset or -1
  std::string sourceName;  // segment or record name; "" for other catalog types
  int selectedLevel = 0;   // 0: the whole copybook
  std::string selectedName;
  int groupItems = -1;
  int occursMode = 0;
};

class frmImportCobol : public QDialog {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1028;
  // Column 1's width in character units, in the normal layout and in the full view.
  static constexpr double kLineWidth = 52;
  static constexpr double kFullViewLineWidth = 70;

  // The load step, on the active list window (a Tables window).
  explicit frmImportCobol(QWidget* parent = nullptr);
  ~frmImportCobol() override;

  // The copybook: heading cell (0, 1) the file's path, rows from 1 its lines
  // in column 1, every cell locked. SetFile gives it the path and no lines.
  grid::GridModel& grdFile() { return grdFile_; }
  void SetFile(const std::string& path);
  // The full edition's IDMS records, one per row: column 1 the record name,
  // column 2 the grdFile row where its COBOL text starts. Never shown.
  grid::GridModel& grdSchema() { return grdSchema_; }

  // The source name fields for the target's catalog type (part of the load
  // step; again after grdSchema was filled).
  void ShowSourceNameFields();

  using RecordImporter = std::function<int(const CopybookImportChoices&)>;
  // Imports each record of grdSchema (-1 when all went, 0 after a failure).
  void SetRecordImporter(RecordImporter importer) { recordImporter_ = std::move(importer); }

  // Shows the dialog modally, and again after an import that did not
  // complete, until one completes or the administrator cancels.
  void ShowModal();

  // The data description entry on grdFile's current line: its level (0
  // none) and data name ("" none).
  int lcl_GetItemLevel() const;
  std::string lcl_GetItemName() const;

  void cmdImport_Click();
  void cmdCancel_Click();
  // What the last press of Import chose; nullopt when a check stopped it.
  const std::optional<CopybookImportChoices>& chosen() const { return chosen_; }
  void cboTables_Click(int index);
  void chkAppend_Click();
  // The corner cell of grdFile: the normal layout or the lines alone.
  void ToggleFullView();
  bool inFullView() const { return fullView_; }

  QLabel* lblTables() const { return lblTables_; }
  QComboBox* cboTables() const { return cboTables_; }
  QGroupBox* frmOptions() const { return frmOptions_; }
  QCheckBox* chkGroup() const { return chkGroup_; }
  QCheckBox* chkSelected() const { return chkSelected_; }
  QRadioButton* optCreateGroup() const { return optCreateGroup_; }
  QRadioButton* optExpand() const { return optExpand_; }
  QRadioButton* optMapFirst() const { return optMapFirst_; }
  QCheckBox* chkAppend() const { return chkAppend_; }
  QCheckBox* chkCalculate() const { return chkCalculate_; }
  EditorTextBox* txtOffset() const { return txtOffset_; }
  QGroupBox* pnlOther() const { return pnlOther_; }
  QLabel* lblReqFld1() const { return lblReqFld1_; }
  QLineEdit* txtReqFld1() const { return txtReqFld1_; }
  QComboBox* cboSegName() const { return cboSegName_; }
  grid::GridView* grdFileView() const { return view_; }
  QAbstractButton* cornerButton() const { return corner_; }
  QPushButton* cmdImport() const { return cmdImport_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 private:
  void Form_Load();
  void BuildControls();
  grid::GridModel* sourceGrid() const;
  std::string catalogType() const;
  // The leaf segment's path in the loaded DBD, from the root down.
  void ListSegmentPath(const std::string& leaf);
  void MakeSourceActive() const;
  // The choices of the Import button; nullopt when a check stopped it.
  std::optional<CopybookImportChoices> CheckChoices();

  grid::GridModel grdFile_;
  grid::GridModel grdSchema_;
  int m_SourceWindowIndex = 0;
  bool fullView_ = false;
  QMargins normalMargins_;
  std::optional<CopybookImportChoices> chosen_;
  RecordImporter recordImporter_;

  QLabel* lblTables_ = nullptr;
  QComboBox* cboTables_ = nullptr;
  QGroupBox* frmOptions_ = nullptr;
  QCheckBox* chkGroup_ = nullptr;
  QCheckBox* chkSelected_ = nullptr;
  QGroupBox* frmOCCURS_ = nullptr;
  QRadioButton* optCreateGroup_ = nullptr;
  QRadioButton* optExpand_ = nullptr;
  QRadioButton* optMapFirst_ = nullptr;
  QGroupBox* frmExistingColumns_ = nullptr;
  QCheckBox* chkAppend_ = nullptr;
  QCheckBox* chkCalculate_ = nullptr;
  QLabel* lblUseOffset_ = nullptr;
  EditorTextBox* txtOffset_ = nullptr;
  QGroupBox* pnlOther_ = nullptr;
  QLabel* lblReqFld1_ = nullptr;
  QLineEdit* txtReqFld1_ = nullptr;
  QComboBox* cboSegName_ = nullptr;
  grid::GridView* view_ = nullptr;
  QAbstractButton* corner_ = nullptr;
  QPushButton* cmdImport_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
