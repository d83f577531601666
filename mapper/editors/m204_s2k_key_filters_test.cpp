// The key filters and typed limits of the Model 204 table editor and of the
// Model 204 and System 2000 column editors, for typed and pasted input.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <memory>
#include <string>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/frm_column_m204_s2k.h"
#include "mapper/editors/frm_table_m204.h"
#include "mapper/lists/grid_layouts.h"
#include "mapper/writers/test_repository.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

enum class Form { TableM204, ColumnM204, ColumnS2K };

// One grid and one repository serve every editor a test opens. The grid gets the column count of
// the list layouts first, because the editors and the tests address its cells by those column
// numbers.
class M204S2KKeyFilters : public testing::Test {
 protected:
  void SetUp() override {
    editorstest::EnsureApplication();
    grid_.SetMaxCols(lists::kListGridCols);
  }

  // The editors are handed no row: they read the grid's current row, so it has to be set before
  // the constructor runs. Row 0 gives empty boxes, row 1 loads the cells a test has put there.
  std::unique_ptr<EditorDialog> Open(Form form, int row) {
    grid_.SetRow(row);
    switch (form) {
      case Form::TableM204: return std::make_unique<frmTableM204>(grid_, repo_.number());
      case Form::ColumnM204:
        return std::make_unique<frmColumnM204S2K>(frmColumnM204S2K::Variant::M204, grid_, repo_.number());
      case Form::ColumnS2K:
        return std::make_unique<frmColumnM204S2K>(frmColumnM204S2K::Variant::S2K, grid_, repo_.number());
    }
    // Each enumerator returns inside the switch; this line only gives the function a value on
    // every path.
    return nullptr;
  }

  writers::testing::TestRepository repo_;
  grid::GridModel grid_;
  dlg::ScriptedDialogs dialogs_;
  // Declared after dialogs_, which it refers to, so that it is built later and destroyed earlier.
  dlg::ScopedDialogService scope_{dialogs_};
};

TEST_F(M204S2KKeyFilters, TypedAndPastedInput) {
  // 300 letters exceed each limit tested here. A field without a limit in that range shows all
  // 300, the others show the cut: 255 for the Model 204 field name, 32 for the associated one.
  const std::string a300(300, 'a'), upper255(255, 'A'), upper300(300, 'A');
  struct Case {
    Form form;
    const char* field;
    bool paste;
    std::string input;
    std::string shown;
  };
  // Blanks go before the length is cut. The pasted table name has 22 letters and a blank: without
  // the blank it is cut to 18 letters, A to R, while cutting first would leave only 17. In the
  // same way "abc defghij" gives the 8 letters ABCDEFGH. Names keep their case, the other fields
  // turn to capitals, and the record type and the Model 204 field name keep their blanks.
  const Case cases[] = {
      {Form::TableM204, "txtName", false, "my table", "mytable"},
      {Form::TableM204, "txtName", true, "ABCDEFGHIJ KLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQR"},
      {Form::TableM204, "txtFileName", false, "emp file", "EMPFILE"},
      {Form::TableM204, "txtFileName", true, "e m-p", "EM-P"},
      {Form::TableM204, "txtRecordType", false, "emp rec", "EMP REC"},
      {Form::TableM204, "txtRecordType", true, a300, upper300},
      {Form::ColumnM204, "txtName", false, "col one", "colone"},
      {Form::ColumnM204, "txtName", true, "abcdefghijklmnopqrstu", "abcdefghijklmnopqr"},
      {Form::ColumnM204, "txtFieldName", false, "my field", "MY FIELD"},
      {Form::ColumnM204, "txtFieldName", true, a300, upper255},
      {Form::ColumnM204, "txtAssociateWith", false, "as soc", "ASSOC"},
      {Form::ColumnM204, "txtAssociateWith", true, a300, upper255.substr(0, 32)},
      {Form::ColumnM204, "txtConversionExit", false, "my exit99", "MYEXIT99"},
      {Form::ColumnM204, "txtConversionExit", true, "abc defghij", "ABCDEFGH"},
      {Form::ColumnS2K, "txtName", false, "c 1", "c1"},
      {Form::ColumnS2K, "txtSegName", false, "emp seg", "EMPSEG"},
      {Form::ColumnS2K, "txtSegName", true, a300, upper300},
      {Form::ColumnS2K, "txtFieldName", false, "emp no", "EMPNO"},
      {Form::ColumnS2K, "txtFieldName", true, "a b" + a300, "AB" + upper300},
      {Form::ColumnS2K, "txtConversionExit", false, "x y", "XY"},
  };
  for (const Case& c : cases) {
    // A new editor for each case, so that the box starts empty and shows this input alone.
    auto editor = Open(c.form, 0);
    auto* box = editor->findChild<EditorTextBox*>(c.field);
    ASSERT_NE(box, nullptr) << c.field;
    if (c.paste) {
      // A paste reaches the box as one piece of text, while typing sends one key event per
      // character; the filter has to hold on both ways.
      QGuiApplication::clipboard()->setText(QString::fromStdString(c.input));
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(box, QString::fromStdString(c.input));
    }
    EXPECT_EQ(box->text().toStdString(), c.shown)
        << editor->objectName().toStdString() << "." << c.field << (c.paste ? " pasted " : " typed ") << c.input;
  }
}

// A stored value longer than the field's limit loads whole; the user can
// shorten it, not lengthen it.
TEST_F(M204S2KKeyFilters, ALongerStoredValueLoadsWhole) {
  // The lengths 20, 40 and 12 lie above the limits of 18, 32 and 8 that the test above shows for
  // these fields.
  const std::string name20 = "ABCDEFGHIJKLMNOPQRST", assoc40(40, 'S'), exit12 = "EXITNAMELONG";
  grid_.SetMaxRows(1);
  grid_.setCell(1, lists::tables_col::kTableName, name20);
  // Both editors use row 1 of the same grid, so the table editor is opened before the column cells
  // are written over that row.
  auto table = Open(Form::TableM204, 1);
  grid_.setCell(1, lists::columns_col::kColumnName, name20);
  grid_.setCell(1, lists::columns_col::kSegName, assoc40);
  grid_.setCell(1, lists::columns_col::kExitProc, exit12);
  auto column = Open(Form::ColumnM204, 1);
  struct Case {
    EditorDialog* editor;
    const char* field;
    std::string stored;
  };
  const Case cases[] = {
      {table.get(), "txtName", name20},
      {column.get(), "txtName", name20},
      {column.get(), "txtAssociateWith", assoc40},
      {column.get(), "txtConversionExit", exit12},
  };
  for (const Case& c : cases) {
    auto* box = c.editor->findChild<EditorTextBox*>(c.field);
    ASSERT_NE(box, nullptr) << c.field;
    EXPECT_EQ(box->text().toStdString(), c.stored) << c.field;
    // Puts the cursor at the end without selecting: with a selection the X would replace text
    // instead of lengthening it.
    box->end(false);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(box->text().toStdString(), c.stored) << c.field;
    // Deleting takes one character and does not cut to the limit: EXITNAMELONG becomes
    // EXITNAMELON, still 11 characters in a field of 8.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text().toStdString(), c.stored.substr(0, c.stored.size() - 1)) << c.field;
  }
}

}  // namespace
