#pragma once
// frmOccurs: makes a run of columns of a Columns list into a record array (a
// repeating group), or changes one. The record buffer is the Columns grid:
// Row 0 creates an array starting at the row in Row2 (or over the selected
// block of rows), Row on a start marker row updates that array. Each entry of
// the column lists stands for its grid row, so two columns of one name are
// told apart. The dialog keeps the application font.
#include <vector>

#include "mapper/editors/editor_dialog.h"

class EditorTextBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class frmOccurs : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kValueLimit = 36;
  static constexpr long kHelpContext = 1051;

  // The load step runs here.
  frmOccurs(grid::GridModel& grid, int repository, QWidget* parent = nullptr);

  QComboBox* cboFirstCol() const { return cboFirstCol_; }
  QComboBox* cboLastCol() const { return cboLastCol_; }
  EditorTextBox* txtOffset() const { return txtOffset_; }
  EditorTextBox* txtLength() const { return txtLength_; }
  EditorTextBox* txtMaxOccurrences() const { return txtMaxOccurrences_; }
  QGroupBox* frmNull() const { return frmNull_; }
  QRadioButton* optNONULL() const { return optNONULL_; }
  QRadioButton* optCount() const { return optCount_; }
  QComboBox* cboCountIsCol() const { return cboCountIsCol_; }
  QRadioButton* optNULLIS() const { return optNULLIS_; }
  EditorTextBox* txtValue() const { return txtValue_; }
  QCheckBox* chkRepeat() const { return chkRepeat_; }
  QLabel* lblCompareCol() const { return lblCompareCol_; }
  QComboBox* cboNULLISCol() const { return cboNULLISCol_; }

  // Enables the count list with optCount chosen, and the value, repeat box
  // and compare list with optNULLIS chosen; disables them otherwise.
  void lcl_EnableOptionFields();
  void cmdOK_Click() override;
  // Cancel changes nothing: after a create the grid's Row stays 0.
  void reject() override;

 private:
  void Form_Load();
  void LoadCreate();
  void LoadUpdate(int startRow);
  // The member lists (first, last, compare) and the count list, each entry
  // holding its grid row.
  void FillMemberLists(const std::vector<int>& rows);
  void FillCountList(const std::vector<int>& rows);
  void cboFirstCol_Click(int index);
  void cboLastCol_Click(int index);
  void cboNULLISCol_Click(int index);
  // Clears the compare column when it lies outside the chosen columns.
  void KeepCompareInRange();
  void RuleClicked();
  // The grid row an entry of a column list stands for; 0 for none.
  static int RowOf(const QComboBox* list);
  static void SelectRow(QComboBox* list, int row);

  bool create_ = false;
  int countTag_ = -1;

  QLabel* lblFirstCol_ = nullptr;
  QLabel* lblLastCol_ = nullptr;
  QLabel* lblOffsetInParent_ = nullptr;
  QLabel* lblLength_ = nullptr;
  QLabel* lblMaxOccurrences_ = nullptr;
  QComboBox* cboFirstCol_ = nullptr;
  QComboBox* cboLastCol_ = nullptr;
  EditorTextBox* txtOffset_ = nullptr;
  EditorTextBox* txtLength_ = nullptr;
  EditorTextBox* txtMaxOccurrences_ = nullptr;
  QGroupBox* frmNull_ = nullptr;
  QRadioButton* optNONULL_ = nullptr;
  QRadioButton* optCount_ = nullptr;
  QComboBox* cboCountIsCol_ = nullptr;
  QRadioButton* optNULLIS_ = nullptr;
  EditorTextBox* txtValue_ = nullptr;
  QCheckBox* chkRepeat_ = nullptr;
  QLabel* lblCompareCol_ = nullptr;
  QComboBox* cboNULLISCol_ = nullptr;
};
