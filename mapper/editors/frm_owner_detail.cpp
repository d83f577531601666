#include "mapper/editors/frm_owner_detail.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/list_row_save.h"
#include "mapper/lists/grid_helpers.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/resources/string_table.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/writers/row_writers.h"

namespace col = lists::owners_col;

namespace {
QString Res(int id) { return QString::fromStdString(res::LoadResString(id)); }
}  // namespace

frmOwnerDetail::frmOwnerDetail(grid::GridModel& grid, int repository, QWidget* parent)
    : QDialog(parent), grid_(grid), repository_(repository) {
  setObjectName(QStringLiteral("frmOwnerDetail"));
  setModal(true);
  BuildControls();
  Form_Load();
}

void frmOwnerDetail::BuildControls() {
  lblName_ = new QLabel(this);
  lblRemarks_ = new QLabel(this);
  txtName_ = new EditorTextBox(this);
  txtRemarks_ = new EditorTextBox(this);
  cmdOK_ = new QPushButton(this);
  cmdCancel_ = new QPushButton(this);
  lblName_->setObjectName(QStringLiteral("lblName"));
  lblRemarks_->setObjectName(QStringLiteral("lblRemarks"));
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtRemarks_->setObjectName(QStringLiteral("txtRemarks"));
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  lblName_->setBuddy(txtName_);
  lblRemarks_->setBuddy(txtRemarks_);
  cmdOK_->setDefault(true);

  auto* fields = new QGridLayout;
  fields->addWidget(lblName_, 0, 0);
  fields->addWidget(txtName_, 0, 1, Qt::AlignLeft);
  fields->addWidget(lblRemarks_, 1, 0);
  fields->addWidget(txtRemarks_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QGridLayout(this);
  layout->addLayout(fields, 0, 0);
  layout->addLayout(buttons, 1, 0);

  connect(txtName_, &QLineEdit::textEdited, this, [this] { cmdOK_->setEnabled(true); });
  connect(txtRemarks_, &QLineEdit::textEdited, this, [this] { cmdOK_->setEnabled(true); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmOwnerDetail::Form_Load() {
  glbl_ApplyFont(this);
  lblName_->setText(Res(2258));
  lblRemarks_->setText(Res(2267));
  cmdOK_->setText(Res(2253));
  cmdCancel_->setText(Res(2254));

  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  const int charWidth = QFontMetrics(txtName_->font()).horizontalAdvance(QLatin1Char('M'));
  txtName_->setMinimumWidth(charWidth * kNameLimit + 16);
  txtRemarks_->setMinimumWidth(charWidth * 30);

  const int row = grid_.Row();
  if (row >= 1) {
    txtName_->setText(QString::fromStdString(grid_.cell(row, col::kOwnerName)));
    txtRemarks_->setText(QString::fromStdString(grid_.cell(row, col::kOwnerDesc)));
  }
  cmdOK_->setEnabled(false);
  glbl_EndWait();
}

void frmOwnerDetail::cmdOK_Click() {
  glbl_BeginWait();
  const std::string name = txtName_->text().toStdString();
  if (name.empty()) return editors::ShowValidationError(txtName_, 2034);
  const int row = grid_.Row();
  const bool checkUnique = row == 0 || name != grid_.cell(row, col::kOwnerName);
  if (checkUnique && !lists::glbl_IsValueUniqueInColumn(grid_, col::kOwnerName, name))
    return editors::ShowValidationError(txtName_, 2035);

  editors::SortedRowSave save;
  save.repository = repository_;
  save.keyTable = "Owner";
  save.keyCol = col::kOwnerID;
  const std::string remarks = txtRemarks_->text().toStdString();
  save.fillRow = [&](grid::GridModel& g) {
    g.setCell(g.Row(), col::kOwnerName, name);
    g.setCell(g.Row(), col::kOwnerDesc, remarks);
  };
  save.insertRow = [this](grid::GridModel& g, db::DbError* e) {
    return glbl_InsertOwnerRow(repository_, g, e) == writers::kDone;
  };
  save.updateRow = [this](grid::GridModel& g, db::DbError* e) {
    return glbl_UpdateOwnerRow(repository_, g, e) == writers::kDone;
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

void frmOwnerDetail::cmdCancel_Click() { reject(); }

void frmOwnerDetail::reject() {
  if (!cancelled_) {
    cancelled_ = true;
    if (grid_.Row() == 0) grid_.SetRow(grid_.Row2());
  }
  QDialog::reject();
}
