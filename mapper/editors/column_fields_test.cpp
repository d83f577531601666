#include "mapper/editors/column_fields.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "mapper/editors/editor_text_box.h"
#include "mapper/editors/editors_test_app.h"
#include "mapper/editors/remarks_box.h"

namespace {

class ColumnFieldsTest : public testing::Test {
 protected:
  void SetUp() override { editorstest::EnsureApplication(); }
};

TEST_F(ColumnFieldsTest, ExitActiveFollowsTheTypedExitName) {
  struct Case {
    const char* storedExit;
    const char* storedFlag;
    const char* typed;      // keys typed at the end of the exit name
    int backspaces;         // then this many Backspaces
    bool uncheck;           // then the user unchecks Exit Active
    bool checked;           // the box afterwards
    const char* stored;     // WithConversion on OK
  };
  const Case cases[] = {
      {"", "N", "EX", 0, false, true, "Y"},      // typing into an empty exit checks the box once
      {"", "N", "EX", 0, true, false, "N"},      // unchecked, then saved
      {"", "N", "EX", 2, false, false, "N"},     // cleared again: unchecked
      {"EXIT1", "N", "A", 0, false, false, "N"}, // a loaded exit counts as typed
      {"EXIT1", "Y", "", 0, false, true, "Y"},
      {"EXIT1", "Y", "", 5, false, false, "N"},
      {"", "Y", "", 0, false, true, "N"},        // checked with no exit: "N"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.storedExit) + "/" + c.storedFlag + " +" + c.typed);
    EditorTextBox exitName;
    QCheckBox exitActive;
    editors::ConversionExitRule rule(&exitName, &exitActive);
    rule.Load(c.storedExit, c.storedFlag);
    exitName.setFocus();
    exitName.end(false);
    QTest::keyClicks(&exitName, c.typed);
    for (int i = 0; i < c.backspaces; ++i) QTest::keyClick(&exitName, Qt::Key_Backspace);
    if (c.uncheck) exitActive.setChecked(false);
    EXPECT_EQ(exitActive.isChecked(), c.checked);
    EXPECT_EQ(rule.WithConversion(), c.stored);
  }
}

TEST_F(ColumnFieldsTest, UnsignedDecimalTexts) {
  for (const char* good : {"12", "1.5", "5.", ".5", "0"}) EXPECT_TRUE(editors::IsUnsignedDecimalText(good)) << good;
  for (const char* bad : {"", ".", "1.2.3", "-1", "1e3", " 1", "1,5"}) {
    EXPECT_FALSE(editors::IsUnsignedDecimalText(bad)) << bad;
  }
}

TEST_F(ColumnFieldsTest, AStoredNativeCodeIsSelectedOrAddedSoItIsKept) {
  QComboBox list;
  editors::FillNativeTypeList(&list, {{"Character", "C"}, {"Packed Decimal", "P"}});
  EXPECT_EQ(list.currentIndex(), -1);
  EXPECT_EQ(editors::SelectNativeTypeCode(&list, "P "), 1);
  EXPECT_EQ(editors::ChosenNativeTypeCode(&list), "P");
  EXPECT_EQ(editors::SelectNativeTypeCode(&list, ""), -1);
  EXPECT_EQ(editors::ChosenNativeTypeCode(&list), "");
  // Not offered here: added under its name, or as itself when it has none.
  EXPECT_EQ(editors::SelectNativeTypeCode(&list, "H"), 2);
  EXPECT_EQ(list.itemText(2), "Half Word");
  EXPECT_EQ(editors::ChosenNativeTypeCode(&list), "H");
  EXPECT_EQ(editors::SelectNativeTypeCode(&list, "FP"), 3);
  EXPECT_EQ(list.itemText(3), "FP");
  EXPECT_EQ(list.count(), 4);
}

TEST_F(ColumnFieldsTest, RemarksLoadAsLinesAndAreStoredWithCrLf) {
  RemarksBox box;
  for (const char* stored : {"one\r\ntwo", "one\ntwo", "one\rtwo"}) {
    box.SetStoredText(stored);
    EXPECT_EQ(box.toPlainText().toStdString(), "one\ntwo");
    EXPECT_EQ(box.StoredText(), "one\r\ntwo");
  }
  box.SetStoredText("");
  EXPECT_EQ(box.StoredText(), "");
  EXPECT_TRUE(box.tabChangesFocus());
}

}  // namespace
