/*
 * Builds the SQL fields of a column editor and carries their values between the widgets and a grid
 * row. The constructor makes and connects the controls, Prepare gives them captions, limits and
 * the type list, LoadRow shows a row's cells and FillRow writes them back to the same columns.
 * Prepare has to run before LoadRow because it blanks the SQL type.
 */
#include "mapper/editors/sql_usage_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "mapper/editors/column_fields.h"
#include "mapper/editors/editor_dialog.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/sql_type_controls.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/resources/string_table.h"
#include "platform/grid/grid_model.h"

namespace editors {
namespace {

namespace col = lists::columns_col;

QString Res(int id) { return QString::fromStdString(res::LoadResString(id)); }

}  // namespace

SqlUsageFrame::SqlUsageFrame(QWidget* parent, QCheckBox* flagBox) : QGroupBox(parent) {
  auto* usage = new QGridLayout(this);
  int row = 0;
  cboSQLDatatype_ = new QComboBox(this);
  cboSQLDatatype_->setEditable(true);
  // By default Enter in an editable combo box adds the typed text to the list; this keeps the list
  // to the types offered.
  cboSQLDatatype_->setInsertPolicy(QComboBox::NoInsert);
  lblDatatype2_ = EditorDialog::AddFrameRow(usage, row, "lblDatatype2", cboSQLDatatype_, "cboSQLDatatype");
  if (flagBox != nullptr) {
    // The frame becomes the box's parent and so deletes it. Its clicks are not connected to
    // changed(), so the editor must watch them itself.
    flagBox->setParent(this);
    usage->addWidget(flagBox, row++, 1);
  }
  txtNullis_ = new EditorTextBox(this);
  lblNullis_ = EditorDialog::AddFrameRow(usage, row, "lblNullis", txtNullis_, "txtNullis");
  txtConversionExit_ = new EditorTextBox(this);
  lblConversionExit_ =
      EditorDialog::AddFrameRow(usage, row, "lblConversionExit", txtConversionExit_, "txtConversionExit");
  chkExitActive_ = new QCheckBox(this);
  chkExitActive_->setObjectName(QStringLiteral("chkExitActive"));
  usage->addWidget(chkExitActive_, row++, 1);
  exitRule_ = new ConversionExitRule(txtConversionExit_, chkExitActive_);

  // textEdited fires for typing but not for setText, so filling these boxes from code does not
  // count as a user change. The casts give the braced list a single element type.
  for (QLineEdit* box : {static_cast<QLineEdit*>(txtNullis_), static_cast<QLineEdit*>(txtConversionExit_),
                         cboSQLDatatype_->lineEdit()})
    connect(box, &QLineEdit::textEdited, this, &SqlUsageFrame::changed);
  connect(chkExitActive_, &QCheckBox::clicked, this, &SqlUsageFrame::changed);
  // changed() goes out while the combo still shows the template; the completion after it sends no
  // second one. The whole window is passed because the native type and length controls lie outside
  // this frame.
  connect(cboSQLDatatype_, &QComboBox::activated, this, [this] {
    Q_EMIT changed();
    glbl_FillSqlTypeLength(window());
  });
}

void SqlUsageFrame::Prepare(const std::vector<std::string>& sqlTypes) {
  setTitle(Res(2264));
  lblDatatype2_->setText(Res(2263));
  lblNullis_->setText(Res(2265));
  lblConversionExit_->setText(Res(2266));
  chkExitActive_->setText(Res(2268));
  txtNullis_->SetTypedLimit(kNullIsLimit);
  txtConversionExit_->SetTypedLimit(kExitLimit);
  txtConversionExit_->SetKeyFilter(KeyFilter::UpperNoBlank);

  const int m = editors::CharWidth(this);
  cboSQLDatatype_->setMinimumWidth(m * 16 + 40);
  // With a character width of 7 this is 7 * 32 / 2 + 16 = 128 pixels.
  txtNullis_->setMinimumWidth(m * kNullIsLimit / 2 + 16);

  cboSQLDatatype_->clear();
  for (const std::string& type : sqlTypes) cboSQLDatatype_->addItem(QString::fromStdString(type));
  // Adding the first item to an empty combo box selects it, so the choice is taken back here.
  cboSQLDatatype_->setCurrentIndex(-1);
  cboSQLDatatype_->setEditText(QString());
}

void SqlUsageFrame::LoadRow(const grid::GridModel& grid, int row) {
  // Set as edit text, since a stored type such as DECIMAL(7,2) need not be in the list.
  cboSQLDatatype_->setEditText(QString::fromStdString(grid.cell(row, col::kSQLDataType)));
  txtNullis_->setText(QString::fromStdString(grid.cell(row, col::kNullIs)));
  exitRule_->Load(grid.cell(row, col::kExitProc), grid.cell(row, col::kWithConversion));
}

void SqlUsageFrame::FillRow(grid::GridModel& grid, int row) const {
  // Takes the text as shown, so a template that was never completed is stored as it stands.
  grid.setCell(row, col::kSQLDataType, cboSQLDatatype_->currentText().toStdString());
  grid.setCell(row, col::kNullIs, txtNullis_->text().toStdString());
  grid.setCell(row, col::kExitProc, txtConversionExit_->text().toStdString());
  grid.setCell(row, col::kWithConversion, exitRule_->WithConversion());
}

}  // namespace editors
