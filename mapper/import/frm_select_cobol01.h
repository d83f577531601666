#pragma once
// frmSelectCobol01: the choice of one level-01 record when a copybook holds
// several and no structure was selected for the import.
#include <QDialog>

#include <vector>

#include "mapper/import/copybook_columns.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmSelectCobol01 : public QDialog {
  Q_OBJECT

 public:
  // The load step: the records' names in cbo01s, the first one selected.
  explicit frmSelectCobol01(const std::vector<copybook::Level01Item>& records, QWidget* parent = nullptr);

  QComboBox* cbo01s() const { return cbo01s_; }
  QLabel* Label1() const { return label1_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

  // The chosen record, from 1 in the order given; 0 when none was chosen.
  int SelectedLevel01() const { return selected_; }

  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  QLabel* label1_ = nullptr;
  QComboBox* cbo01s_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  int selected_ = 0;
};

// Shows frmSelectCobol01 modally over the frame; the chosen record, from 1,
// or 0 when the administrator cancelled.
int ChooseLevel01Structure(const std::vector<copybook::Level01Item>& records);
