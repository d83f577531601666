/*
 * Loads one catalog from the grid's current row into a name, type and remarks dialog, and on OK
 * validates the entries and hands them to the base class to be saved in name order. Row 0 leaves
 * the fields empty for a new catalog. User edits enable OK, while the values set during loading do
 * not.
 */
#include "mapper/editors/frm_data_catalog_detail.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "mapper/datatypes/data_types.h"
#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/writers/row_writers.h"

namespace col = lists::catalogs_col;

namespace {

// Strips spaces only, so tabs stay; blanks alone give an empty string. For " Beta " first is 1 and
// the last non-blank is 4, so four characters are kept.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

frmDataCatalogDetail::frmDataCatalogDetail(grid::GridModel& grid, int repository, QWidget* parent)
    : EditorDialog(grid, repository, "frmDataCatalogDetail", parent) {
  txtName_ = new EditorTextBox(this);
  cboType_ = new QComboBox(this);
  txtRemarks_ = new EditorTextBox(this);
  lblName_ = AddField("lblName", txtName_, "txtName");
  lblType_ = AddField("lblType", cboType_, "cboType", Qt::AlignLeft);
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");
  // textEdited fires for typing but not for setText, so filling the fields in Form_Load leaves OK
  // alone.
  connect(txtName_, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(txtRemarks_, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(cboType_, &QComboBox::activated, this, [this](int index) { cboType_Click(index); });
  // Comes last because the load step uses the widgets and labels created above.
  Form_Load();
}

void frmDataCatalogDetail::Form_Load() {
  glbl_ApplyFont(this);
  lblName_->setText(Res(2258));
  lblType_->setText(Res(2299));
  lblRemarks_->setText(Res(2267));
  SetButtonCaptions();

  for (const std::string& type : g_CatalogTypes()) cboType_->addItem(QString::fromStdString(type));
  cboType_->setCurrentIndex(-1);
  cboTypeTag_ = -1;
  txtName_->SetTypedLimit(kNameLimit);
  const int charWidth = editors::CharWidth(txtName_);
  txtName_->setMinimumWidth(charWidth * kNameLimit / 2 + 16);
  txtRemarks_->setMinimumWidth(charWidth * kNameLimit);

  const int row = grid_.Row();
  if (row >= 1) {
    txtName_->setText(QString::fromStdString(grid_.cell(row, col::kName)));
    // A stored type the list does not offer (a catalog of another edition)
    // joins this dialog's list, so that saving keeps it.
    const std::string type = Trimmed(grid_.cell(row, col::kType));
    if (!type.empty()) {
      int index = cboType_->findText(QString::fromStdString(type), Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (index < 0) {
        cboType_->addItem(QString::fromStdString(type));
        index = cboType_->count() - 1;
      }
      cboType_->setCurrentIndex(index);
      cboTypeTag_ = index;
    }
    txtRemarks_->setText(QString::fromStdString(grid_.cell(row, col::kRemarks)));
  }
  EndLoad();
}

void frmDataCatalogDetail::cboType_Click(int index) {
  // With no loaded type the tag is -1, so whichever entry the user picks counts as a change.
  if (index != cboTypeTag_) EnableOK();
}

void frmDataCatalogDetail::cmdOK_Click() {
  glbl_BeginWait();
  // The name is checked, placed and shown as it will be stored: without its
  // outer blanks (a name of blanks alone is no name, and " A" would pass the
  // uniqueness check against "A" only to be stored as a second "A").
  const std::string name = Trimmed(txtName_->text().toStdString());
  if (name.empty()) return editors::ShowValidationError(txtName_, 2009);
  if (cboType_->currentIndex() < 0 || cboType_->currentText().isEmpty())
    return editors::ShowValidationError(cboType_, 2011);
  if (!NameIsUnique(col::kName, name)) return editors::ShowValidationError(txtName_, 2010);

  const std::string type = cboType_->currentText().toStdString();
  const std::string remarks = txtRemarks_->text().toStdString();
  // The cells are written through g.Row() and not a row remembered earlier, because the name
  // decides the place: renaming ALPHA to DELTA beside BETA and GAMMA moves it from row 1 to row 2.
  // The lambda refers to this method's locals, so it may not be kept beyond the call.
  SaveSortedRow(
      name, "DBase", col::kDBaseID,
      [&](grid::GridModel& g) {
        g.setCell(g.Row(), col::kName, name);
        g.setCell(g.Row(), col::kType, type);
        g.setCell(g.Row(), col::kRemarks, remarks);
      },
      glbl_InsertCatalogRow, glbl_UpdateCatalogRow);
}
