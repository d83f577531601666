/*
 * Checks that user input to EditorTextBox is filtered and cut to the typed limit while texts set
 * by the program pass whole. A table drives the filter function alone; the remaining tests send
 * keys and clipboard pastes to a real box. The fixture routes beeps to a scripted dialog service,
 * which counts them per test.
 */
#include "mapper/editors/editor_text_box.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "mapper/editors/editors_test_app.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace {

TEST(FilterInsertedTextTest, DropsRefusedCharactersAndRaisesLetters) {
  struct Case {
    const char* inserted;
    KeyFilter filter;
    const char* kept;
    bool refused;
  };
  // Refused reports dropped characters only: raising letters, as in the third row, leaves it
  // false.
  const Case cases[] = {
      {"ab cd", KeyFilter::None, "ab cd", false},
      {"ab cd", KeyFilter::NoBlank, "abcd", true},
      {"ab cd-9", KeyFilter::Upper, "AB CD-9", false},
      {"ab cd", KeyFilter::UpperNoBlank, "ABCD", true},
      {"zZ\xc3\xa4", KeyFilter::Upper, "ZZ\xc3\xa4", false},  // only a to z are raised
      {"12a3", KeyFilter::Digits, "123", true},
      {"1.5", KeyFilter::Digits, "15", true},
      {"1.5", KeyFilter::DigitsPoint, "1.5", false},
      {"-1", KeyFilter::DigitsPoint, "1", true},
      {"", KeyFilter::Digits, "", false},
  };
  for (const Case& c : cases) {
    bool refused = false;
    const QString kept = FilterInsertedText(QString::fromUtf8(c.inserted), c.filter, &refused);
    EXPECT_EQ(kept.toStdString(), c.kept) << c.inserted;
    EXPECT_EQ(refused, c.refused) << c.inserted;
  }
}

class EditorTextBoxTest : public testing::Test {
 protected:
  // Qt needs the application object before a widget is made.
  void SetUp() override { editorstest::EnsureApplication(); }

  // Ctrl+V reaches the box as a key press, which marks the change as the user's; calling paste()
  // directly would slip past the filter and the limit.
  void Paste(EditorTextBox& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  }

  dlg::ScriptedDialogs dialogs_;
  // Declared after dialogs_, so it is destroyed before the object it was given.
  dlg::ScopedDialogService scope_{dialogs_};
};

TEST_F(EditorTextBoxTest, RefusedKeyBeepsAndIsNotAnEdit) {
  EditorTextBox box;
  box.SetKeyFilter(KeyFilter::NoBlank);
  QSignalSpy edits(&box, &QLineEdit::textEdited);
  QTest::keyClicks(&box, "ab c");
  EXPECT_EQ(box.text(), "abc");
  EXPECT_EQ(dialogs_.beeps(), 1);
  EXPECT_EQ(edits.count(), 3);  // the blank changed nothing
}

TEST_F(EditorTextBoxTest, UpperCaseFilterRaisesTypedLetters) {
  EditorTextBox box;
  box.SetKeyFilter(KeyFilter::UpperNoBlank);
  QTest::keyClicks(&box, "dbd 1a");
  EXPECT_EQ(box.text(), "DBD1A");
  EXPECT_EQ(dialogs_.beeps(), 1);
}

TEST_F(EditorTextBoxTest, RaisedLetterLandsWhereItWasTyped) {
  EditorTextBox box;
  box.SetKeyFilter(KeyFilter::Upper);
  box.setText("ab");
  box.setCursorPosition(1);
  // The guard sees "abb" with the cursor at 2: one character lies behind the cursor, so the
  // matching front is cut from 2 to 1 and the middle b is raised.
  QTest::keyClicks(&box, "b");
  EXPECT_EQ(box.text(), "aBb");
  EXPECT_EQ(box.cursorPosition(), 2);
}

TEST_F(EditorTextBoxTest, LimitStopsTypingAndCutsPastedText) {
  EditorTextBox box;
  box.SetTypedLimit(8);
  QTest::keyClicks(&box, "ABCDEFGHIJ");
  EXPECT_EQ(box.text(), "ABCDEFGH");

  box.clear();
  QTest::keyClicks(&box, "AB");
  // Two characters stand already, so the room is 8 - 2 = 6 and "cdefgh" is kept, silently because
  // the limit beep is off.
  Paste(box, "cdefghijkl");
  EXPECT_EQ(box.text(), "ABcdefgh");
  EXPECT_EQ(box.cursorPosition(), 8);
  EXPECT_EQ(dialogs_.beeps(), 0);
}

TEST_F(EditorTextBoxTest, LimitBeepsWhereAsked) {
  EditorTextBox box;
  box.SetTypedLimit(3);
  box.SetBeepAtLimit(true);
  QTest::keyClicks(&box, "ABCD");
  EXPECT_EQ(box.text(), "ABC");
  EXPECT_EQ(dialogs_.beeps(), 1);
  // Backspace passes at the limit; a paste cut to the room left beeps once.
  QTest::keyClick(&box, Qt::Key_Backspace);
  // The room is 3 - 2 = 1; the beep sounds once per change, not per lost character.
  Paste(box, "xyz");
  EXPECT_EQ(box.text(), "ABx");
  EXPECT_EQ(dialogs_.beeps(), 2);
}

TEST_F(EditorTextBoxTest, PastedTextGoesThroughTheKeyFilter) {
  EditorTextBox box;
  box.SetKeyFilter(KeyFilter::NoBlank);
  box.SetTypedLimit(8);
  // Blanks go first, leaving nine letters, then the limit drops the i. The one beep is for the
  // blanks.
  Paste(box, "a b c d e f g h i");
  EXPECT_EQ(box.text(), "abcdefgh");
  EXPECT_EQ(dialogs_.beeps(), 1);

  EditorTextBox digits;
  digits.SetKeyFilter(KeyFilter::Digits);
  QTest::keyClicks(&digits, "12");
  digits.setCursorPosition(1);
  // Only the 9 survives between 1 and 2, and the cursor lands just after it.
  Paste(digits, "x9y");
  EXPECT_EQ(digits.text(), "192");
  EXPECT_EQ(digits.cursorPosition(), 2);
}

TEST_F(EditorTextBoxTest, PastingOnlyRefusedTextChangesNothing) {
  EditorTextBox box;
  box.SetKeyFilter(KeyFilter::NoBlank);
  QTest::keyClicks(&box, "AB");
  QSignalSpy edits(&box, &QLineEdit::textEdited);
  // Filtering leaves the text as it was, so the guard rejects the whole change and no textEdited
  // follows.
  Paste(box, "   ");
  EXPECT_EQ(box.text(), "AB");
  EXPECT_EQ(edits.count(), 0);
}

TEST_F(EditorTextBoxTest, LoadedTextIsNeitherCutNorFiltered) {
  EditorTextBox box;
  box.SetKeyFilter(KeyFilter::NoBlank);
  box.SetTypedLimit(8);
  const QString stored = "OWNER WITH A LONG NAME";
  box.setText(stored);
  EXPECT_EQ(box.text(), stored);
  EXPECT_EQ(dialogs_.beeps(), 0);

  // The user can shorten it but not lengthen it.
  box.end(false);
  // With 22 characters against a limit of 8 the room would be negative; it counts as 0, so the X
  // is dropped. After the Backspace 21 remain, still too many for another X.
  QTest::keyClicks(&box, "X");
  EXPECT_EQ(box.text(), stored);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), stored.left(stored.size() - 1));
  QTest::keyClicks(&box, "X");
  EXPECT_EQ(box.text(), stored.left(stored.size() - 1));
}

}  // namespace
