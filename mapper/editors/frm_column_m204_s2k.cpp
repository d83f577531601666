/*
 * Builds, fills and saves one dialog that serves two kinds of column, with a static layout table
 * supplying whatever differs between them. The constructor creates the controls, connects the edit
 * signals to EnableOK and ends with Form_Load, which sets captions, limits and widths and copies
 * the grid's current row into the controls when there is one. cmdOK_Click goes the other way: it
 * trims the entries, stops at the first required one that is empty, and hands the rest to
 * SaveColumnRow as a callback that writes the cells. Loading and saving take their grid columns
 * from the same layout entry, so the two directions stay paired.
 */
#include "mapper/editors/frm_column_m204_s2k.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

#include "mapper/datatypes/data_types.h"
#include "mapper/editors/column_fields.h"
#include "mapper/editors/editor_messages.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/remarks_box.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/repository/sql_literals.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/fonts.h"

namespace col = lists::columns_col;

namespace {

// One source field of a variant: its controls' names, caption, grid column,
// key filter and typed limit (0: none), and the check of an empty field
// (nullptr: the field is optional).
struct SourceField {
  // LayoutOf fills these members by position, so a new or moved member means changing the
  // initializers of both variants.
  const char* labelName;
  const char* fieldName;
  int captionId;        // string-table caption, or 0 for caption
  const char* caption;
  int gridCol;
  KeyFilter filter;
  int limit;
  const char* nullMessage;
};

// What the two dialogs differ in.
struct VariantLayout {
  const char* formName;
  long helpContext;
  // cmdOK_Click checks second before third, so this order also decides which missing entry is
  // reported first.
  SourceField second, third;
};

// The tables are function statics, so the returned reference stays valid for as long as callers
// such as the save callback use it.
const VariantLayout& LayoutOf(frmColumnM204S2K::Variant variant) {
  // The field name sits in the second control here but in the third for S2K, yet both go to
  // kFieldName. The associate-with value shares kSegName with the S2K segment name.
  static const VariantLayout m204{
      "frmColumnM204",
      1037,
      {"lblFldName", "txtFieldName", 2269, nullptr, col::kFieldName, KeyFilter::Upper,
       frmColumnM204S2K::kM204FieldNameLimit, editors::kFieldNameIsNull},
      {"lblAssocWith", "txtAssociateWith", 0, "Associate with:", col::kSegName, KeyFilter::UpperNoBlank,
       frmColumnM204S2K::kAssociateWithLimit, nullptr}};
  static const VariantLayout s2k{
      "frmColumnS2K",
      1041,
      {"lblSegName", "txtSegName", 2259, nullptr, col::kSegName, KeyFilter::UpperNoBlank, 0,
       editors::kSegmentNameIsNull},
      {"lblFldName", "txtFieldName", 2269, nullptr, col::kFieldName, KeyFilter::UpperNoBlank, 0,
       editors::kFieldNameIsNull}};
  return variant == frmColumnM204S2K::Variant::M204 ? m204 : s2k;
}

std::string Stored(const QString& text) { return repo::TrimBlanks(text.toStdString()); }

}  // namespace

// The base class is initialised before variant_, so its form name has to come from the parameter
// and not from the member.
frmColumnM204S2K::frmColumnM204S2K(Variant variant, grid::GridModel& grid, int repository, QWidget* parent)
    : EditorDialog(grid, repository, LayoutOf(variant).formName, parent), variant_(variant) {
  const VariantLayout& fields = LayoutOf(variant);
  txtName_ = new EditorTextBox(this);
  second_ = new EditorTextBox(this);
  third_ = new EditorTextBox(this);
  lblName_ = AddField("lblName", txtName_, "txtName", Qt::AlignLeft);
  lblSecond_ = AddField(fields.second.labelName, second_, fields.second.fieldName);
  lblThird_ = AddField(fields.third.labelName, third_, fields.third.fieldName);

  frmSQLUsage_ = new QGroupBox(this);
  cboSQLDatatype_ = new QComboBox(frmSQLUsage_);
  cboSQLDatatype_->setObjectName(QStringLiteral("cboSQLDatatype"));
  // Being editable is also what gives the combo box the lineEdit() connected below; without it
  // that call returns null.
  cboSQLDatatype_->setEditable(true);
  // Pressing Enter on a typed type keeps it as the entry's text without adding it to the list.
  cboSQLDatatype_->setInsertPolicy(QComboBox::NoInsert);
  txtConversionExit_ = new EditorTextBox(frmSQLUsage_);
  txtConversionExit_->setObjectName(QStringLiteral("txtConversionExit"));
  chkExitActive_ = new QCheckBox(frmSQLUsage_);
  chkExitActive_->setObjectName(QStringLiteral("chkExitActive"));
  lblDatatype_ = new QLabel(frmSQLUsage_);
  lblDatatype_->setObjectName(QStringLiteral("lblDatatype"));
  lblDatatype_->setBuddy(cboSQLDatatype_);
  lblConversionExit_ = new QLabel(frmSQLUsage_);
  lblConversionExit_->setObjectName(QStringLiteral("lblConversionExit"));
  lblConversionExit_->setBuddy(txtConversionExit_);
  auto* usage = new QGridLayout(frmSQLUsage_);
  usage->addWidget(lblDatatype_, 0, 0);
  usage->addWidget(cboSQLDatatype_, 0, 1, Qt::AlignLeft);
  usage->addWidget(lblConversionExit_, 1, 0);
  usage->addWidget(txtConversionExit_, 1, 1, Qt::AlignLeft);
  usage->addWidget(chkExitActive_, 1, 2);
  AddWideField(frmSQLUsage_, "frmSQLUsage");
  // The rule works on the exit name and its check box together, so both must exist by now, and
  // Form_Load needs the rule to load a row.
  exitRule_ = new editors::ConversionExitRule(txtConversionExit_, chkExitActive_);

  txtRemarks_ = new RemarksBox(this);
  lblRemarks_ = AddField("lblRemarks", txtRemarks_, "txtRemarks");
  lblRemarks_->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // beside the first line
  SetHelpContext(fields.helpContext);

  // textEdited, like activated and clicked below, answers the user and not setText, so filling the
  // boxes from the grid does not reach EnableOK through it.
  for (EditorTextBox* box : {txtName_, second_, third_, txtConversionExit_}) {
    connect(box, &QLineEdit::textEdited, this, [this] { EnableOK(); });
  }
  connect(cboSQLDatatype_, &QComboBox::activated, this, [this] { EnableOK(); });
  connect(cboSQLDatatype_->lineEdit(), &QLineEdit::textEdited, this, [this] { EnableOK(); });
  connect(chkExitActive_, &QCheckBox::clicked, this, [this] { EnableOK(); });
  // textChanged also fires for text set by code, so a change to the remarks during Form_Load
  // reaches EnableOK before EndLoad runs.
  connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
  // Must stay last: it uses all the controls and exitRule_.
  Form_Load();
}

void frmColumnM204S2K::Form_Load() {
  const VariantLayout& fields = LayoutOf(variant_);
  glbl_ApplyFont(this);
  lblName_->setText(Res(2258));
  // For M204 the second label has id 2269 and gets Res(2269), while the third has id 0 and gets
  // the literal "Associate with:". An entry with id 0 therefore needs a caption.
  for (auto [label, field] : {std::pair{lblSecond_, &fields.second}, std::pair{lblThird_, &fields.third}}) {
    label->setText(field->captionId != 0 ? Res(field->captionId) : QString::fromLatin1(field->caption));
  }
  frmSQLUsage_->setTitle(Res(2264));
  lblDatatype_->setText(Res(2263));
  lblConversionExit_->setText(Res(2266));
  chkExitActive_->setText(Res(2268));
  lblRemarks_->setText(Res(2267));
  SetButtonCaptions();

  txtName_->SetTypedLimit(kNameLimit);
  txtName_->SetKeyFilter(KeyFilter::NoBlank);
  for (auto [box, field] : {std::pair{second_, &fields.second}, std::pair{third_, &fields.third}}) {
    box->SetKeyFilter(field->filter);
    box->SetTypedLimit(field->limit);
  }
  txtConversionExit_->SetTypedLimit(kExitLimit);
  txtConversionExit_->SetKeyFilter(KeyFilter::UpperNoBlank);
  for (const std::string& type : SqlTypesForEditor(false)) cboSQLDatatype_->addItem(QString::fromStdString(type));
  // Adding the first item to an empty combo box selects it, so the selection is cleared; otherwise
  // a new column would start with the first type in the list.
  cboSQLDatatype_->setCurrentIndex(-1);

  // Measured after glbl_ApplyFont, since the widths below depend on the font in use. The name box,
  // for example, gets room for 18 characters plus 16 pixels.
  const int charWidth = editors::CharWidth(txtName_);
  txtName_->setMinimumWidth(charWidth * kNameLimit + 16);
  second_->setMinimumWidth(charWidth * 32);
  third_->setMinimumWidth(charWidth * 32);
  cboSQLDatatype_->setMinimumWidth(charWidth * 16);
  txtConversionExit_->setMinimumWidth(charWidth * kExitLimit + 16);
  txtRemarks_->setMinimumSize(charWidth * 32, QFontMetrics(txtRemarks_->font()).lineSpacing() * 4 + 12);

  // Row 0 means a new column, so the controls then keep their empty state.
  const int row = grid_.Row();
  if (row >= 1) {
    txtName_->setText(QString::fromStdString(grid_.cell(row, col::kColumnName)));
    second_->setText(QString::fromStdString(grid_.cell(row, fields.second.gridCol)));
    third_->setText(QString::fromStdString(grid_.cell(row, fields.third.gridCol)));
    // A stored type the list does not offer shows as it is.
    cboSQLDatatype_->setEditText(QString::fromStdString(grid_.cell(row, col::kSQLDataType)));
    exitRule_->Load(grid_.cell(row, col::kExitProc), grid_.cell(row, col::kWithConversion));
    txtRemarks_->SetStoredText(grid_.cell(row, col::kRemarks));
  }
  EndLoad();
}

void frmColumnM204S2K::cmdOK_Click() {
  const VariantLayout& fields = LayoutOf(variant_);
  glbl_BeginWait();
  const std::string name = Stored(txtName_->text());
  if (name.empty()) return editors::ShowValidationError(txtName_, editors::kColumnNameIsNull);
  const std::string second = Stored(second_->text());
  const std::string third = Stored(third_->text());
  // A null message marks an optional field: an empty associate-with entry passes and is saved as
  // an empty cell, while an empty S2K segment name ends the save here.
  if (fields.second.nullMessage != nullptr && second.empty())
    return editors::ShowValidationError(second_, fields.second.nullMessage);
  if (fields.third.nullMessage != nullptr && third.empty())
    return editors::ShowValidationError(third_, fields.third.nullMessage);

  const std::string sqlType = Stored(cboSQLDatatype_->currentText());
  const std::string exitName = Stored(txtConversionExit_->text());
  const std::string withConversion = exitRule_->WithConversion();
  const std::string remarks = repo::TrimBlanks(txtRemarks_->StoredText());
  // The callback captures the local strings by reference, so it has to run before cmdOK_Click
  // returns. It asks g for the row itself, so the cells go to the row that is current when it
  // runs, which matters for a new column that had no row on opening.
  SaveColumnRow([&](grid::GridModel& g) {
    const int row = g.Row();
    g.setCell(row, col::kColumnName, name);
    g.setCell(row, fields.second.gridCol, second);
    g.setCell(row, fields.third.gridCol, third);
    g.setCell(row, col::kSQLDataType, sqlType);
    g.setCell(row, col::kExitProc, exitName);
    g.setCell(row, col::kWithConversion, withConversion);
    g.setCell(row, col::kRemarks, remarks);
  });
}
