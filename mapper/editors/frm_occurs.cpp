/*
 * Builds the record array dialog, fills it from the Columns grid and hands checked input to the
 * save functions. The constructor creates and connects the fields and then loads them, with grid
 * Row 0 meaning create and another Row naming the start marker to update. List entries carry grid
 * rows as their data, so rows, not names, pass from the loading code through the range checks to
 * cmdOK_Click. That method reads Row again for an update, so Row must stay on the start marker
 * while the dialog is open. Validation finishes before the save begins, and a failed save leaves
 * the dialog open.
 */
#include "mapper/editors/frm_occurs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/record_array_rows.h"
#include "mapper/editors/record_array_save.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/lists/record_array_rows.h"
#include "mapper/repository/record_array.h"
#include "mapper/shell/busy_cursor.h"
#include "platform/dialogs/dialog_service.h"

namespace col = lists::columns_col;
namespace ra = repo::record_array;

namespace {

// Passed to ShowValidationError as ready text, while the other checks pass a message number.
constexpr char kPartOfAnotherArray[] = "(V0034) Record Array must not include part of another Record Array";

// Message numbers for the checks in cmdOK_Click. Most continue the caption numbers used in
// Form_Load, which end at 2388; kLengthIsNull lies outside that run.
enum : int {
  kFirstColIsNull = 2389,
  kLastColIsNull = 2390,
  kOffsetIsNull = 2391,
  kMaxOccurrencesIsNull = 2392,
  kCountColIsNull = 2393,
  kValueIsNull = 2394,
  kValueNotSingle = 2395,
  kLengthIsNull = 2031,
};

std::string TextOf(const EditorTextBox* box) { return box->text().toStdString(); }

}  // namespace

// Form_Load must come last because it writes to the widgets made here and relies on the list and
// option connections already being in place for the user's first action.
frmOccurs::frmOccurs(grid::GridModel& grid, int repository, QWidget* parent)
    : EditorDialog(grid, repository, "frmOccurs", parent) {
  cboFirstCol_ = new QComboBox(this);
  cboLastCol_ = new QComboBox(this);
  txtOffset_ = new EditorTextBox(this);
  txtLength_ = new EditorTextBox(this);
  txtMaxOccurrences_ = new EditorTextBox(this);
  lblFirstCol_ = AddField("lblFirstCol", cboFirstCol_, "cboFirstCol");
  lblLastCol_ = AddField("lblLastCol", cboLastCol_, "cboLastCol");
  lblOffsetInParent_ = AddField("lblOffsetInParent", txtOffset_, "txtOffset", Qt::AlignLeft);
  lblLength_ = AddField("lblLength", txtLength_, "txtLength", Qt::AlignLeft);
  lblMaxOccurrences_ = AddField("lblMaxOccurrences", txtMaxOccurrences_, "txtMaxOccurrences", Qt::AlignLeft);

  frmNull_ = new QGroupBox(this);
  // The three rule buttons share frmNull_ as parent, which makes them mutually exclusive without a
  // button group.
  optNONULL_ = new QRadioButton(frmNull_);
  optCount_ = new QRadioButton(frmNull_);
  cboCountIsCol_ = new QComboBox(frmNull_);
  optNULLIS_ = new QRadioButton(frmNull_);
  txtValue_ = new EditorTextBox(frmNull_);
  chkRepeat_ = new QCheckBox(frmNull_);
  lblCompareCol_ = new QLabel(frmNull_);
  cboNULLISCol_ = new QComboBox(frmNull_);
  optNONULL_->setObjectName(QStringLiteral("optNONULL"));
  optCount_->setObjectName(QStringLiteral("optCount"));
  cboCountIsCol_->setObjectName(QStringLiteral("cboCountIsCol"));
  optNULLIS_->setObjectName(QStringLiteral("optNULLIS"));
  txtValue_->setObjectName(QStringLiteral("txtValue"));
  chkRepeat_->setObjectName(QStringLiteral("chkRepeat"));
  lblCompareCol_->setObjectName(QStringLiteral("lblCompareCol"));
  cboNULLISCol_->setObjectName(QStringLiteral("cboNULLISCol"));
  lblCompareCol_->setBuddy(cboNULLISCol_);
  auto* rules = new QGridLayout(frmNull_);
  rules->addWidget(optNONULL_, 0, 0, 1, 2);
  rules->addWidget(optCount_, 1, 0);
  rules->addWidget(cboCountIsCol_, 1, 1);
  rules->addWidget(optNULLIS_, 2, 0);
  rules->addWidget(txtValue_, 2, 1);
  rules->addWidget(chkRepeat_, 3, 0, 1, 2);
  rules->addWidget(lblCompareCol_, 4, 0);
  rules->addWidget(cboNULLISCol_, 4, 1);
  AddWideField(frmNull_, "frmNull");

  // The connected signals report user actions: textEdited is not emitted by setText, clicked not
  // by setChecked, activated not by setCurrentIndex. Loading the fields therefore does not enable
  // OK, and the column handlers can move each other's list without calling one another.
  for (EditorTextBox* box : {txtOffset_, txtLength_, txtMaxOccurrences_, txtValue_})
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(chkRepeat_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  for (QRadioButton* option : {optNONULL_, optCount_, optNULLIS_})
    connect(option, &QRadioButton::clicked, this, [this] { RuleClicked(); });
  // Picking again the entry that was current after loading is no change, so it does not enable OK.
  connect(cboCountIsCol_, &QComboBox::activated, this, [this](int index) {
    if (index != countTag_) EnableOK();
  });
  connect(cboFirstCol_, &QComboBox::activated, this, [this](int index) { cboFirstCol_Click(index); });
  connect(cboLastCol_, &QComboBox::activated, this, [this](int index) { cboLastCol_Click(index); });
  connect(cboNULLISCol_, &QComboBox::activated, this, [this](int index) { cboNULLISCol_Click(index); });
  SetHelpContext(kHelpContext);

  Form_Load();
}

// The mode is fixed here once, from the grid's Row. Captions come first because two accessible
// names are copied from them, and the option states come last because they depend on the rule the
// load has checked.
void frmOccurs::Form_Load() {
  lblFirstCol_->setText(Res(2378));
  lblLastCol_->setText(Res(2379));
  lblOffsetInParent_->setText(Res(2380));
  lblLength_->setText(Res(2381));
  lblMaxOccurrences_->setText(Res(2382));
  frmNull_->setTitle(Res(2383));
  optNONULL_->setText(Res(2384));
  optCount_->setText(Res(2385));
  optNULLIS_->setText(Res(2386));
  chkRepeat_->setText(Res(2387));
  lblCompareCol_->setText(Res(2388));
  // The two lists beside their options have no label of their own.
  cboCountIsCol_->setAccessibleName(optCount_->text());
  txtValue_->setAccessibleName(optNULLIS_->text());
  SetButtonCaptions();

  for (EditorTextBox* box : {txtOffset_, txtLength_, txtMaxOccurrences_}) box->SetKeyFilter(KeyFilter::Digits);
  txtValue_->SetTypedLimit(kValueLimit);

  create_ = grid_.Row() == 0;
  if (create_) {
    LoadCreate();
  } else {
    LoadUpdate(grid_.Row());
  }
  // Taken after the load, so it is the stored count column's index in an update, or -1 when no
  // count column is selected.
  countTag_ = cboCountIsCol_->currentIndex();
  if (cboCountIsCol_->count() == 0) optCount_->setEnabled(false);
  // setChecked in the load emits no clicked signal, so RuleClicked has not run and the dependent
  // fields must be set explicitly.
  lcl_EnableOptionFields();
  EndLoad();
}

// All three lists get the same rows in the same order. The range checks depend on this, because
// they compare an index of one list with an index of another.
void frmOccurs::FillMemberLists(const std::vector<int>& rows) {
  for (QComboBox* list : {cboFirstCol_, cboLastCol_, cboNULLISCol_}) {
    for (int row : rows) list->addItem(QString::fromStdString(grid_.cell(row, col::kColumnName)), row);
    // QComboBox makes the first item added to an empty list current; the reset to -1 lets an
    // unmade choice be recognised.
    list->setCurrentIndex(-1);
  }
}

void frmOccurs::FillCountList(const std::vector<int>& rows) {
  for (int row : rows) cboCountIsCol_->addItem(QString::fromStdString(grid_.cell(row, col::kColumnName)), row);
  cboCountIsCol_->setCurrentIndex(-1);
}

// Any column from Row2 to the end of the grid can be a member, while only the proposal is
// preselected. A proposal whose first row is 0 leaves the columns, offset and length blank.
void frmOccurs::LoadCreate() {
  const int firstRow = grid_.Row2();
  FillMemberLists(editors::NonMarkerRows(grid_, firstRow, grid_.MaxRows()));
  FillCountList(editors::CountColumnRows(grid_, firstRow));
  optNONULL_->setChecked(true);
  const editors::RecordArrayProposal proposal = editors::ProposeRecordArray(grid_);
  if (proposal.first == 0) return;
  SelectRow(cboFirstCol_, proposal.first);
  txtOffset_->setText(QString::fromStdString(proposal.offset));
  SelectRow(cboLastCol_, proposal.last);
  txtLength_->setText(QString::fromStdString(proposal.length));
  // With the columns proposed, the maximum is what is left to type.
  txtMaxOccurrences_->setFocus();
}

void frmOccurs::LoadUpdate(int startRow) {
  const int endRow = lists::PartnerMarkerRow(grid_, startRow);
  const std::vector<int> members = editors::NonMarkerRows(grid_, startRow + 1, endRow - 1);
  FillMemberLists(members);
  // Count candidates are sought relative to the first member; an array without members uses the
  // row after its start marker instead.
  FillCountList(editors::CountColumnRows(grid_, members.empty() ? startRow + 1 : members.front()));
  if (!members.empty()) {
    // The lists hold just this array's members, so the first and last entries are its bounds. They
    // are then locked, since UpdateRecordArray is not given a column range.
    cboFirstCol_->setCurrentIndex(0);
    cboLastCol_->setCurrentIndex(cboLastCol_->count() - 1);
  }
  cboFirstCol_->setEnabled(false);
  cboLastCol_->setEnabled(false);

  txtOffset_->setText(QString::fromStdString(grid_.cell(startRow, col::kOffset)));
  txtLength_->setText(QString::fromStdString(grid_.cell(startRow, col::kLength)));
  txtMaxOccurrences_->setText(QString::fromStdString(grid_.cell(startRow, col::kExitProc)));
  const std::string& rule = grid_.cell(startRow, col::kWithConversion);
  const std::string& columnKey = grid_.cell(startRow, col::kOccursDependCol);
  // The entry of the row with that Key: the nearest above the array for the
  // count, the first inside it for the compare column.
  auto selectByKey = [&](QComboBox* list, bool nearestFromBelow) {
    // An empty link means no column; without this test it would match a row whose Key is empty
    // too.
    if (columnKey.empty()) return;
    const int n = list->count();
    for (int i = 0; i < n; ++i) {
      // With three entries the search visits 2, 1, 0 for the count column and 0, 1, 2 for the
      // compare column.
      const int entry = nearestFromBelow ? n - 1 - i : i;
      if (grid_.cell(list->itemData(entry).toInt(), col::kKey) == columnKey) {
        list->setCurrentIndex(entry);
        return;
      }
    }
  };
  // A rule cell that is neither of the two named values, an empty one included, is shown as the
  // NULL IS rule.
  if (rule == ra::kRuleOccurs) {
    optNONULL_->setChecked(true);
  } else if (rule == ra::kRuleDependingOn) {
    optCount_->setChecked(true);
    selectByKey(cboCountIsCol_, true);
  } else {
    optNULLIS_->setChecked(true);
    txtValue_->setText(QString::fromStdString(grid_.cell(startRow, col::kNullIs)));
    chkRepeat_->setChecked(grid_.cell(startRow, col::kDDDS) == ra::kNullValueRepeats);
    selectByKey(cboNULLISCol_, false);
  }
}

void frmOccurs::lcl_EnableOptionFields() {
  cboCountIsCol_->setEnabled(optCount_->isChecked());
  const bool nullIs = optNULLIS_->isChecked();
  for (QWidget* field : std::initializer_list<QWidget*>{txtValue_, chkRepeat_, lblCompareCol_, cboNULLISCol_})
    field->setEnabled(nullIs);
}

void frmOccurs::RuleClicked() {
  EnableOK();
  lcl_EnableOptionFields();
}

// Keeps first at or before last. With last at index 2, choosing 3 here moves last to 3 as well; a
// last of -1 also follows. The compare column is checked after both ends are settled.
void frmOccurs::cboFirstCol_Click(int index) {
  EnableOK();
  if (index > cboLastCol_->currentIndex()) cboLastCol_->setCurrentIndex(index);
  KeepCompareInRange();
}

// Mirror of cboFirstCol_Click, except that a first column of -1 is not filled in, because no index
// is below it; cmdOK_Click then asks for it.
void frmOccurs::cboLastCol_Click(int index) {
  EnableOK();
  if (index < cboFirstCol_->currentIndex()) cboFirstCol_->setCurrentIndex(index);
  KeepCompareInRange();
}

void frmOccurs::KeepCompareInRange() {
  const int compare = cboNULLISCol_->currentIndex();
  if (compare < cboFirstCol_->currentIndex() || compare > cboLastCol_->currentIndex())
    cboNULLISCol_->setCurrentIndex(-1);
}

// An entry outside first..last is refused with a beep and the list is emptied, not put back to its
// previous choice.
void frmOccurs::cboNULLISCol_Click(int index) {
  EnableOK();
  if (index < cboFirstCol_->currentIndex() || index > cboLastCol_->currentIndex()) {
    dlg::Dialogs().Beep();
    cboNULLISCol_->setCurrentIndex(-1);
  }
}

int frmOccurs::RowOf(const QComboBox* list) {
  return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

void frmOccurs::SelectRow(QComboBox* list, int row) {
  const int index = list->findData(row);
  // A row that is not in the list leaves the present choice alone.
  if (index >= 0) list->setCurrentIndex(index);
}

// Checks run in field order and stop at the first failure, before the grid or repository is
// changed. The column checks apply to a create alone, since an update has its columns locked.
void frmOccurs::cmdOK_Click() {
  using editors::ShowValidationError;
  const int first = RowOf(cboFirstCol_);
  const int last = RowOf(cboLastCol_);
  if (create_) {
    if (first == 0) return ShowValidationError(cboFirstCol_, kFirstColIsNull);
    if (last == 0) return ShowValidationError(cboLastCol_, kLastColIsNull);
    // An array over part of another one would overlap it.
    if (!lists::BlockHoldsWholeRecordArrays(grid_, first, last)) return ShowValidationError(cboLastCol_, kPartOfAnotherArray);
  }
  if (txtOffset_->text().isEmpty()) return ShowValidationError(txtOffset_, kOffsetIsNull);
  if (txtLength_->text().isEmpty()) return ShowValidationError(txtLength_, kLengthIsNull);
  if (txtMaxOccurrences_->text().isEmpty()) return ShowValidationError(txtMaxOccurrences_, kMaxOccurrencesIsNull);
  if (optCount_->isChecked() && cboCountIsCol_->currentIndex() < 0)
    return ShowValidationError(cboCountIsCol_, kCountColIsNull);
  // The compare column may be left out: RowOf then gives compareRow 0. A repeated value must be
  // one character, such as A, 'A' or X'00'.
  if (optNULLIS_->isChecked()) {
    if (txtValue_->text().isEmpty()) return ShowValidationError(txtValue_, kValueIsNull);
    if (chkRepeat_->isChecked() && !editors::IsSingleCharacterValue(TextOf(txtValue_)))
      return ShowValidationError(txtValue_, kValueNotSingle);
  }

  // The wait begins after validation so that no message box appears under the busy cursor, and it
  // must be ended on each way out below.
  glbl_BeginWait();
  editors::RecordArrayFields fields;
  fields.offset = TextOf(txtOffset_);
  fields.length = TextOf(txtLength_);
  fields.maxOccurs = TextOf(txtMaxOccurrences_);
  // With optNONULL chosen neither branch runs, and the rule keeps the default of
  // RecordArrayFields.
  if (optCount_->isChecked()) {
    fields.rule = editors::OccurrenceRule::Count;
    fields.countRow = RowOf(cboCountIsCol_);
  } else if (optNULLIS_->isChecked()) {
    fields.rule = editors::OccurrenceRule::NullIs;
    fields.value = TextOf(txtValue_);
    fields.repeat = chkRepeat_->isChecked();
    fields.compareRow = RowOf(cboNULLISCol_);
  }
  db::DbError error;
  bool saved = false;
  if (create_) {
    saved = editors::CreateRecordArray(grid_, repository_, first, last, fields, &error);
  } else {
    const int startRow = grid_.Row();
    const int endRow = lists::PartnerMarkerRow(grid_, startRow);
    if (endRow == 0) {
      // The array has lost its end marker: nothing to write it with.
      dlg::Dialogs().Beep();
      glbl_EndWait();
      QDialog::reject();
      return;
    }
    saved = editors::UpdateRecordArray(grid_, repository_, startRow, endRow, fields, &error);
  }
  glbl_EndWait();
  // Returning without accept keeps the dialog and the typed values, so the user can try again or
  // cancel.
  if (!saved) return editors::ShowSaveError(error);
  accept();
}

void frmOccurs::reject() { QDialog::reject(); }
