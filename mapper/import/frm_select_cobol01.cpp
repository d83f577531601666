/*
 * Asks which level-01 record of a copybook to import and returns its position as a number.
 * ChooseLevel01Structure builds the dialog over the main frame and blocks in exec() until it
 * closes. The button handlers store the result in selected_ before they close the dialog, and it
 * is read once exec() has returned. The list keeps the order of the records passed in, so its
 * position, counted from 1, identifies the record and leaves 0 for no choice.
 */
#include "mapper/import/frm_select_cobol01.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "mapper/shell/fonts.h"
#include "mapper/shell/status_display.h"

frmSelectCobol01::frmSelectCobol01(const std::vector<copybook::Level01Item>& records, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelectCobol01"));
  setModal(true);
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setWordWrap(true);
  auto* label2 = new QLabel(this);
  label2->setObjectName(QStringLiteral("Label2"));
  cbo01s_ = new QComboBox(this);
  cbo01s_->setObjectName(QStringLiteral("cbo01s"));
  label2->setBuddy(cbo01s_);
  cmdOK_ = new QPushButton(this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1_);
  layout->addWidget(label2);
  layout->addWidget(cbo01s_);
  layout->addLayout(buttons);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  glbl_ApplyFont(this);
  setWindowTitle(QStringLiteral("Select Cobol 01 Level to Import"));
  label1_->setText(QStringLiteral(
      "WARNING: The COBOL copybook you have selected contains multiple 01 level structures.  Please select the 01 "
      "level structure you wish to Import from the dropdown list below."));
  label2->setText(QStringLiteral("01 Level Data Items:"));
  cmdOK_->setText(QStringLiteral("OK"));
  cmdCancel_->setText(QStringLiteral("Cancel"));
  for (const copybook::Level01Item& record : records) cbo01s_->addItem(QString::fromStdString(record.name));
  cbo01s_->setCurrentIndex(records.empty() ? -1 : 0);
  cbo01s_->setFocus();
}

void frmSelectCobol01::cmdOK_Click() {
  // With no records the index is -1, so OK gives 0, the same as Cancel.
  selected_ = cbo01s_->currentIndex() + 1;
  accept();
}

void frmSelectCobol01::cmdCancel_Click() {
  selected_ = 0;
  reject();
}

int ChooseLevel01Structure(const std::vector<copybook::Level01Item>& records) {
  frmSelectCobol01 dialog(records, dynamic_cast<QWidget*>(g_MainForm));
  // Escape closes the dialog without running cmdCancel_Click. The result is still 0, because
  // selected_ starts at 0 and only OK raises it.
  dialog.exec();
  return dialog.SelectedLevel01();
}
