/*
 * Checks the two form-level SQL type procedures against a small form made of real widgets. A case
 * puts a native type, a length and a starting SQL type into the form through Set, calls one
 * procedure on the top-level widget and compares the combo's text afterwards. Further tests count
 * change notices and delete single controls to see what the procedures do without them.
 */
#include "mapper/editors/sql_type_controls.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

#include "mapper/datatypes/data_types.h"
#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"

namespace {

// A column editor's form in small: the three named controls, inside a frame
// as an editor's fields often are.
class SqlTypeForm {
 public:
  SqlTypeForm() {
    // Qt widgets need an application object, so this comes before the first widget is made.
    editorstest::EnsureApplication();
    form = std::make_unique<QWidget>();
    // The controls are grandchildren of the form, so they are found only if the lookup goes below
    // its direct children.
    auto* frame = new QFrame(form.get());
    auto* layout = new QVBoxLayout(frame);
    nativeType = new QComboBox(frame);
    nativeType->setObjectName(QStringLiteral("cboDatatype"));
    for (const NativeType& type : g_NativeTypes()) nativeType->addItem(QString::fromStdString(type.name));
    sqlType = new QComboBox(frame);
    sqlType->setObjectName(QStringLiteral("cboSQLDatatype"));
    // A combo box that is not editable ignores setCurrentText for text outside its list, so
    // DECIMAL(7,2) could never show.
    sqlType->setEditable(true);
    for (const std::string& type : g_SqlTypes()) sqlType->addItem(QString::fromStdString(type));
    length = new EditorTextBox(frame);
    length->setObjectName(QStringLiteral("txtLength"));
    layout->addWidget(nativeType);
    layout->addWidget(sqlType);
    layout->addWidget(length);
  }

  void Set(const char* native, const char* lengthText, const char* sql) {
    // A name that is not in the list gives index -1, which leaves the combo without a choice and
    // its text empty.
    nativeType->setCurrentIndex(nativeType->findText(QString::fromUtf8(native)));
    length->setText(QString::fromUtf8(lengthText));
    const int entry = sqlType->findText(QString::fromUtf8(sql));
    if (entry >= 0) {
      sqlType->setCurrentIndex(entry);
    } else {
      sqlType->setCurrentText(QString::fromUtf8(sql));
    }
  }
  std::string SqlText() const { return sqlType->currentText().toStdString(); }

  // Owns the frame and, through it, the three controls; the raw pointers below are valid only as
  // long as the form lives.
  std::unique_ptr<QWidget> form;
  QComboBox* nativeType = nullptr;
  QComboBox* sqlType = nullptr;
  EditorTextBox* length = nullptr;
};

TEST(SqlTypeControlsTest, ANativeTypeChoiceSetsTheDefaultSqlType) {
  struct Case {
    const char* native;
    const char* length;
    const char* before;
    const char* after;
  };
  // Packed Decimal of length 4 expects 7 digits, 2 * 4 - 1, while Zoned Decimal of length 2
  // expects 2. Variable Length Character of length 12 expects 10, two less than the length.
  const Case cases[] = {
      {"Packed Decimal", "4", "SMALLINT", "DECIMAL(7,2)"},
      {"Zoned Decimal", "2", "CHAR(n)", "DECIMAL(2,0)"},
      {"Character", "12", "INTEGER", "CHAR(12)"},
      {"Variable Length Character", "12", "", "VARCHAR(10)"},
      {"Character", "", "INTEGER", "CHAR(n)"},
      {"Double Word", "4", "CHAR(4)", "FLOAT(53)"},
      {"Half Word", "", "", "SMALLINT"},
      {"", "8", "LONG VARCHAR", "LONG VARCHAR"},  // no native type chosen: unchanged
  };
  // One form serves all cases, because Set overwrites all three controls.
  SqlTypeForm f;
  for (const Case& c : cases) {
    f.Set(c.native, c.length, c.before);
    glbl_SetDefaultSqlDatatype(f.form.get());
    EXPECT_EQ(f.SqlText(), c.after) << c.native << " length '" << c.length << "'";
  }
}

TEST(SqlTypeControlsTest, AChosenTemplateIsCompletedFromTheLength) {
  struct Case {
    const char* native;
    const char* length;
    const char* chosen;
    const char* after;
  };
  // The native type decides between the decimals: length 3 gives 3 digits when zoned and 2 * 3 - 1
  // = 5 when packed.
  const Case cases[] = {
      {"Character", "8", "FLOAT(n)", "FLOAT(53)"},
      {"Character", "12", "VARGRAPHIC(n)", "VARGRAPHIC(11)"},
      {"Zoned Decimal", "3", "DECIMAL(n[,n])", "DECIMAL(3,2)"},
      {"Packed Decimal", "3", "DECIMAL(n[,n])", "DECIMAL(5,2)"},
      {"Character", "", "GRAPHIC(n)", "GRAPHIC(n)"},
      {"Character", "20", "CHAR(12)", "CHAR(12)"},  // already complete
  };
  SqlTypeForm f;
  for (const Case& c : cases) {
    f.Set(c.native, c.length, c.chosen);
    glbl_FillSqlTypeLength(f.form.get());
    EXPECT_EQ(f.SqlText(), c.after) << c.chosen << " length '" << c.length << "'";
  }
  // The completed text is the combo's own text; its list keeps the templates.
  EXPECT_EQ(f.sqlType->count(), static_cast<int>(g_SqlTypes().size()));
  // Index 3 ties this check to the order of g_SqlTypes; a new entry before GRAPHIC(n) means
  // changing it.
  EXPECT_EQ(f.sqlType->itemText(3).toStdString(), "GRAPHIC(n)");
}

TEST(SqlTypeControlsTest, AnUnchangedTypeSendsNoChangeNotice) {
  SqlTypeForm f;
  f.Set("Character", "20", "CHAR(12)");
  QSignalSpy changes(f.sqlType, &QComboBox::currentTextChanged);
  glbl_FillSqlTypeLength(f.form.get());
  f.Set("Full Word", "4", "INTEGER");
  // Set has itself changed the text from CHAR(12) to INTEGER, so its notices are dropped before
  // the call that is counted.
  changes.clear();
  glbl_SetDefaultSqlDatatype(f.form.get());
  EXPECT_EQ(changes.count(), 0);
}

TEST(SqlTypeControlsTest, MissingControls) {
  {
    // No length box: an empty length, so the template stays.
    SqlTypeForm f;
    f.Set("Character", "12", "INTEGER");
    // Deleting a child takes it out of its parent, so the form neither finds it again nor deletes
    // it a second time.
    delete f.length;
    glbl_SetDefaultSqlDatatype(f.form.get());
    EXPECT_EQ(f.SqlText(), "CHAR(n)");
  }
  {
    // No native type box: no default, but a template is still completed.
    SqlTypeForm f;
    f.Set("Zoned Decimal", "3", "DECIMAL(n[,n])");
    delete f.nativeType;
    glbl_SetDefaultSqlDatatype(f.form.get());
    EXPECT_EQ(f.SqlText(), "DECIMAL(n[,n])");
    glbl_FillSqlTypeLength(f.form.get());
    // Without a native type the length 3 is counted as packed, giving 5 digits and not the 3 of a
    // zoned field.
    EXPECT_EQ(f.SqlText(), "DECIMAL(5,2)");
  }
  // No SQL type box, or no form: nothing happens.
  QWidget bare;
  // These calls have no expectation; they pass by returning before a null combo is used.
  glbl_SetDefaultSqlDatatype(&bare);
  glbl_FillSqlTypeLength(&bare);
  glbl_SetDefaultSqlDatatype(nullptr);
  glbl_FillSqlTypeLength(nullptr);
}

}  // namespace
