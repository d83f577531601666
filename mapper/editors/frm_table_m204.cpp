/*
 * Lets the user create or change one Tables row of a Model 204 catalog, working on the grid that
 * holds the catalog's rows. The constructor builds the fields, ties their change signals to
 * EnableOK and then runs Form_Load, which fills the fields from the grid's current row or leaves
 * them blank when that row is 0. cmdOK_Click trims and checks the entries, then hands
 * SaveSortedRow a function that writes the grid cells, together with the insert and update writers
 * for the repository.
 */
#include "mapper/editors/frm_table_m204.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/owner_combo_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/sql_literals.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"
#include "mapper/writers/row_writers.h"

namespace col = lists::tables_col;

namespace {

constexpr char kFileNameIsNull[] = "(V0013) File Name is Null";

// Trims the typed text, so that an entry of blanks alone counts as empty in the null checks of
// cmdOK_Click.
std::string Stored(const QString& text) { return repo::TrimBlanks(text.toStdString()); }

}  // namespace

frmTableM204::frmTableM204(grid::GridModel& grid, int repository, QWidget* parent)
    : EditorDialog(grid, repository, "frmTableM204", parent) {
  txtName_ = new EditorTextBox(this);
  cboOwner_ = new OwnerComboBox(this);
  txtFileName_ = new EditorTextBox(this);
  txtRecordType_ = new EditorTextBox(this);
  chkRefOnly_ = new QCheckBox(this);
  txtRemarks_ = new RemarksBox(this);
  lblName_ = AddField("lblName", txtName_, "txtName", Qt::AlignLeft);
  lblOwner_ = AddField("lblOwner", cboOwner_, "cboOwner", Qt::AlignLeft);
  lblFileName_ = AddField("lblFileName", txtFileName_, "txtFileName", Qt::AlignLeft);
  lblRecordType_ = AddField("lblRecordType", txtRecordType_, "txtRecordType", Qt::AlignLeft);
  AddWideField(chkRefOnly_, "chkRefOnly");
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");
  lblRemarks_->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // beside the first line
  SetHelpContext(kHelpContext);

  // textEdited fires for the user's edits but not for setText, so filling these boxes in Form_Load
  // does not count as a change.
  for (EditorTextBox* box : {txtName_, txtFileName_, txtRecordType_}) {
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  }
  // Unlike textEdited, textChanged also fires when the text is set by code, so loading a row's
  // remarks can call EnableOK too.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
  connect(chkRefOnly_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  // activated fires even when the user picks the entry already selected; cboOwner_Click sorts that
  // case out by the index.
  connect(cboOwner_, &QComboBox::activated, this, [this](int index) { cboOwner_Click(index); });
  // Runs last, because it sets texts, filters and sizes on the widgets made above.
  Form_Load();
}

void frmTableM204::Form_Load() {
  glbl_ApplyFont(this);
  lblName_->setText(Res(2258));
  lblOwner_->setText(Res(2277));
  lblFileName_->setText(QStringLiteral("File Name:"));
  lblRecordType_->setText(QStringLiteral("Record Type:"));
  chkRefOnly_->setText(Res(2339));
  lblRemarks_->setText(Res(2267));
  SetButtonCaptions();

  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  txtFileName_->SetKeyFilter(KeyFilter::UpperNoBlank);
  txtRecordType_->SetKeyFilter(KeyFilter::Upper);
  const int charWidth = editors::CharWidth(txtName_);
  for (QWidget* field : {static_cast<QWidget*>(txtName_), static_cast<QWidget*>(cboOwner_),
                         static_cast<QWidget*>(txtFileName_), static_cast<QWidget*>(txtRecordType_)}) {
    field->setMinimumWidth(charWidth * kNameLimit + 16);
  }
  txtRemarks_->setMinimumSize(charWidth * 32, QFontMetrics(txtRemarks_->font()).lineSpacing() * 4 + 12);

  cboOwner_->LoadOwners(repository_);
  cboOwnerTag_ = -1;

  const int row = grid_.Row();
  if (row >= 1) {
    txtName_->setText(QString::fromStdString(grid_.cell(row, col::kTableName)));
    cboOwner_->SelectOwnerById(grid_.cell(row, col::kOwnerID));
    // Remembers what the load selected. For an OwnerID that no listed owner has, this stays -1,
    // and picking any owner then counts as a change.
    cboOwnerTag_ = cboOwner_->currentIndex();
    txtFileName_->setText(QString::fromStdString(grid_.cell(row, col::kFileName)));
    txtRecordType_->setText(QString::fromStdString(grid_.cell(row, col::kRecType)));
    txtRemarks_->SetStoredText(grid_.cell(row, col::kTableRemarks));
    chkRefOnly_->setChecked(grid_.cell(row, col::kRefOnly) == "Y");
  }
  EndLoad();
}

// With SYSA loaded at index 0, picking SYSA again leaves OK as it was, while picking index 1
// enables it.
void frmTableM204::cboOwner_Click(int index) {
  // index -1: the user cleared the owner with Delete.
  if (index < 0 || index != cboOwnerTag_) EnableOK();
}

void frmTableM204::cmdOK_Click() {
  glbl_BeginWait();
  // The checks run in this order and stop at the first failure, so a name already taken combined
  // with an empty file name reports the file name.
  const std::string name = Stored(txtName_->text());
  if (name.empty()) return editors::ShowValidationError(txtName_, editors::kTableNameIsNull);
  const std::string fileName = Stored(txtFileName_->text());
  if (fileName.empty()) return editors::ShowValidationError(txtFileName_, kFileNameIsNull);
  if (!NameIsUnique(col::kTableName, name)) return editors::ShowValidationError(txtName_, editors::kTableNameNotUnique);

  // Read before SaveSortedRow runs, since the function below writes to whatever g.Row() is by
  // then.
  const bool create = grid_.Row() == 0;
  const std::string dbaseId = grid_.Tag();
  const std::string recordType = Stored(txtRecordType_->text());
  const std::string remarks = repo::TrimBlanks(txtRemarks_->StoredText());
  const char* refOnly = chkRefOnly_->isChecked() ? "Y" : "N";
  SaveSortedRow(
      name, "Tables", col::kTableNo,
      [&](grid::GridModel& g) {
        const int row = g.Row();
        // Only a new row needs the catalog's ID; an updated row keeps the one it has.
        if (create) g.setCell(row, col::kDBaseID, dbaseId);
        g.setCell(row, col::kTableName, name);
        editors::WriteOwnerColumns(g, col::kOwnerName, col::kOwnerID, *cboOwner_);
        g.setCell(row, col::kFileName, fileName);
        g.setCell(row, col::kRecType, recordType);
        g.setCell(row, col::kTableRemarks, remarks);
        g.setCell(row, col::kRefOnly, refOnly);
      },
      glbl_InsertTableRow, glbl_UpdateTableRow);
}
