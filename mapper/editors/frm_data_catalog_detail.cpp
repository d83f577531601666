#include "mapper/editors/frm_data_catalog_detail.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "mapper/datatypes/data_types.h"
#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/list_row_save.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/writers/row_writers.h"

namespace col = lists::catalogs_col;

namespace {

QString Res(int id) { return QString::fromStdString(res::LoadResString(id)); }

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

frmDataCatalogDetail::frmDataCatalogDetail(grid::GridModel& grid, int repository, QWidget* parent)
    : QDialog(parent), grid_(grid), repository_(repository) {
  setObjectName(QStringLiteral("frmDataCatalogDetail"));
  setModal(true);
  BuildControls();
  Form_Load();
}

void frmDataCatalogDetail::BuildControls() {
  lblName_ = new QLabel(this);
  lblType_ = new QLabel(this);
  lblRemarks_ = new QLabel(this);
  txtName_ = new EditorTextBox(this);
  cboType_ = new QComboBox(this);
  txtRemarks_ = new EditorTextBox(this);
  cmdOK_ = new QPushButton(this);
  cmdCancel_ = new QPushButton(this);
  lblName_->setObjectName(QStringLiteral("lblName"));
  lblType_->setObjectName(QStringLiteral("lblType"));
  lblRemarks_->setObjectName(QStringLiteral("lblRemarks"));
  txtName_->setObjectName(QStringLiteral("txtName"));
  cboType_->setObjectName(QStringLiteral("cboType"));
  txtRemarks_->setObjectName(QStringLiteral("txtRemarks"));
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  lblName_->setBuddy(txtName_);
  lblType_->setBuddy(cboType_);
  lblRemarks_->setBuddy(txtRemarks_);
  cmdOK_->setDefault(true);

  auto* fields = new QGridLayout;
  fields->addWidget(lblName_, 0, 0);
  fields->addWidget(txtName_, 0, 1);
  fields->addWidget(lblType_, 1, 0);
  fields->addWidget(cboType_, 1, 1, Qt::AlignLeft);
  fields->addWidget(lblRemarks_, 2, 0);
  fields->addWidget(txtRemarks_, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QGridLayout(this);
  layout->addLayout(fields, 0, 0);
  layout->addLayout(buttons, 1, 0);

  connect(txtName_, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(txtRemarks_, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(cboType_, &QComboBox::activated, this, [this](int index) { cboType_Click(index); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmDataCatalogDetail::Form_Load() {
  glbl_ApplyFont(this);
  lblName_->setText(Res(2258));
  lblType_->setText(Res(2299));
  lblRemarks_->setText(Res(2267));
  cmdOK_->setText(Res(2253));
  cmdCancel_->setText(Res(2254));

  for (const std::string& type : g_CatalogTypes()) cboType_->addItem(QString::fromStdString(type));
  cboType_->setCurrentIndex(-1);
  cboTypeTag_ = -1;
  txtName_->SetTypedLimit(kNameLimit);
  const int charWidth = QFontMetrics(txtName_->font()).horizontalAdvance(QLatin1Char('M'));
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
  cmdOK_->setEnabled(false);
  glbl_EndWait();
}

void frmDataCatalogDetail::EnableOK() { cmdOK_->setEnabled(true); }

void frmDataCatalogDetail::cboType_Click(int index) {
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
  const int row = grid_.Row();
  const bool checkUnique = row == 0 || name != grid_.cell(row, col::kName);
  if (checkUnique && !lists::glbl_IsValueUniqueInColumn(grid_, col::kName, name))
    return editors::ShowValidationError(txtName_, 2010);

  editors::SortedRowSave save;
  save.repository = repository_;
  save.keyTable = "DBase";
  save.keyCol = col::kDBaseID;
  const std::string type = cboType_->currentText().toStdString();
  const std::string remarks = txtRemarks_->text().toStdString();
  save.fillRow = [&](grid::GridModel& g) {
    g.setCell(g.Row(), col::kName, name);
    g.setCell(g.Row(), col::kType, type);
    g.setCell(g.Row(), col::kRemarks, remarks);
  };
  save.insertRow = [this](grid::GridModel& g, db::DbError* e) {
    return glbl_InsertCatalogRow(repository_, g, e) == writers::kDone;
  };
  save.updateRow = [this](grid::GridModel& g, db::DbError* e) {
    return glbl_UpdateCatalogRow(repository_, g, e) == writers::kDone;
  };
  db::DbError error;
  if (!editors::SaveSortedListRow(grid_, name, save, &error)) {
    glbl_EndWait();
    editors::ShowSaveError(error);
    return;
  }
  accept();
  glbl_EndWait();
}

void frmDataCatalogDetail::cmdCancel_Click() { reject(); }

void frmDataCatalogDetail::reject() {
  if (!cancelled_) {
    cancelled_ = true;
    if (grid_.Row() == 0) grid_.SetRow(grid_.Row2());
  }
  QDialog::reject();
}
