/*
 * Edits one owner's name and remarks and saves them to the grid and the repository. The
 * constructor builds the fields and then loads them from the grid's current row, leaving them
 * blank when that row is 0. OK checks the name first, then passes a row filler and both writers to
 * the shared save.
 */
#include "mapper/editors/frm_owner_detail.h"

#include <QLabel>
#include <QPushButton>

#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/writers/row_writers.h"

namespace col = lists::owners_col;

frmOwnerDetail::frmOwnerDetail(grid::GridModel& grid, int repository, QWidget* parent)
    : EditorDialog(grid, repository, "frmOwnerDetail", parent) {
  txtName_ = new EditorTextBox(this);
  txtRemarks_ = new EditorTextBox(this);
  lblName_ = AddField("lblName", txtName_, "txtName", Qt::AlignLeft);
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");
  // textEdited fires for typing but not for setText, so filling the boxes in Form_Load does not
  // enable OK.
  connect(txtName_, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(txtRemarks_, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  Form_Load();
}

void frmOwnerDetail::Form_Load() {
  glbl_ApplyFont(this);
  lblName_->setText(Res(2258));
  lblRemarks_->setText(Res(2267));
  SetButtonCaptions();

  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  const int charWidth = editors::CharWidth(txtName_);
  // Room for eight characters plus 16 pixels: a character width of 10 gives 96.
  txtName_->setMinimumWidth(charWidth * kNameLimit + 16);
  txtRemarks_->setMinimumWidth(charWidth * 30);

  const int row = grid_.Row();
  if (row >= 1) {
    txtName_->setText(QString::fromStdString(grid_.cell(row, col::kOwnerName)));
    txtRemarks_->setText(QString::fromStdString(grid_.cell(row, col::kOwnerDesc)));
  }
  EndLoad();
}

void frmOwnerDetail::cmdOK_Click() {
  glbl_BeginWait();
  const std::string name = txtName_->text().toStdString();
  // The wait begun above is still open on this early return, so ShowValidationError has to end it.
  if (name.empty()) return editors::ShowValidationError(txtName_, 2034);
  if (!NameIsUnique(col::kOwnerName, name)) return editors::ShowValidationError(txtName_, 2035);

  const std::string remarks = txtRemarks_->text().toStdString();
  // The filler captures name and remarks by reference, so it must run before this method returns.
  SaveSortedRow(
      name, "Owner", col::kOwnerID,
      [&](grid::GridModel& g) {
        g.setCell(g.Row(), col::kOwnerName, name);
        g.setCell(g.Row(), col::kOwnerDesc, remarks);
      },
      glbl_InsertOwnerRow, glbl_UpdateOwnerRow);
}
