/*
 * Checks the scripted service itself, then the scoped installation and the filter conversion, none
 * of which need a window on screen. The tests of wrong scripts expect a failure to be raised, so
 * they wrap the call in EXPECT_NONFATAL_FAILURE, which catches it and looks for a text in its
 * message. After each such call they also check the fallback answer and what was logged.
 */
#include "platform/dialogs/scripted_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace dlg {
namespace {

TEST(ScriptedDialogs, AnswersInScriptOrderAndRecordsWhatWasShown) {
  ScriptedDialogs d;
  // Four steps for the four calls below: a box, an open dialog, a cancelled save and another box.
  d.AnswerBox(Answer::No).ChooseFile("/tmp/a.mdb").CancelFile().AnswerBox(Answer::OK);

  EXPECT_EQ(d.MessageBox("(W0005) Delete?", "Confirm Delete", Icon::Question, Buttons::YesNo),
            Answer::No);
  FileDialogRequest open{"Open Repository", "Databases (*.mdb)", "/data", "", true, true};
  EXPECT_EQ(d.OpenFileName(open), std::optional<std::string>("/tmp/a.mdb"));
  EXPECT_EQ(d.SaveFileName({"Generate USE Statements", "", "", "x.use", false, true}),
            std::nullopt);
  // Switched on between the two boxes, so the first record must show the cursor off and the second
  // on.
  d.SetBusyCursor(true);
  EXPECT_EQ(d.MessageBox("  text with blanks  ", "", Icon::None, Buttons::OK), Answer::OK);

  ASSERT_EQ(d.boxes().size(), 2u);
  EXPECT_EQ(d.boxes()[0].text, "(W0005) Delete?");
  EXPECT_EQ(d.boxes()[0].title, "Confirm Delete");
  EXPECT_EQ(d.boxes()[0].icon, Icon::Question);
  EXPECT_EQ(d.boxes()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(d.boxes()[0].answer, Answer::No);
  EXPECT_FALSE(d.boxes()[0].busyCursorShown);
  EXPECT_EQ(d.boxes()[1].text, "  text with blanks  ");
  EXPECT_TRUE(d.boxes()[1].busyCursorShown);

  ASSERT_EQ(d.fileDialogs().size(), 2u);
  EXPECT_FALSE(d.fileDialogs()[0].save);
  EXPECT_EQ(d.fileDialogs()[0].request.title, "Open Repository");
  EXPECT_EQ(d.fileDialogs()[0].request.initialDir, "/data");
  EXPECT_TRUE(d.fileDialogs()[1].save);
  EXPECT_EQ(d.fileDialogs()[1].request.fileName, "x.use");
  EXPECT_EQ(d.fileDialogs()[1].answer, std::nullopt);
  EXPECT_EQ(d.unusedAnswers(), 0u);
  EXPECT_TRUE(d.errors().empty());
}

TEST(ScriptedDialogs, UnscriptedQuestionsFailTheTestInsteadOfWaiting) {
  // One way for a script to be wrong: script prepares a fresh service, buttons picks the box to
  // show, and expected is the fallback.
  struct Case {
    const char* what;
    std::function<void(ScriptedDialogs&)> script;
    Buttons buttons;
    Answer expected;  // the Esc answer of the box
  };
  const Case cases[] = {
      {"nothing left", [](ScriptedDialogs&) {}, Buttons::YesNo, Answer::No},
      {"file scripted", [](ScriptedDialogs& d) { d.ChooseFile("/x"); }, Buttons::OKCancel,
       Answer::Cancel},
      {"answer not offered", [](ScriptedDialogs& d) { d.AnswerBox(Answer::Yes); }, Buttons::OK,
       Answer::OK},
      {"cancel on yes/no", [](ScriptedDialogs& d) { d.AnswerBox(Answer::Cancel); },
       Buttons::YesNo, Answer::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs d;
    c.script(d);
    // No case expects Retry, so this value would give away a call that never assigned its answer.
    Answer answer = Answer::Retry;
    // The macro wants exactly one nonfatal failure containing the box's text, which shows that the
    // report names the question that was asked.
    EXPECT_NONFATAL_FAILURE(
        answer = d.MessageBox("(E0001) Requested Repository is Invalid", "Validation Error",
                              Icon::Exclamation, c.buttons),
        "(E0001) Requested Repository is Invalid");
    EXPECT_EQ(answer, c.expected);
    ASSERT_EQ(d.errors().size(), 1u);
    EXPECT_EQ(d.boxes().size(), 1u);
    // Zero even for the cases that scripted a step: a step that does not fit is consumed.
    EXPECT_EQ(d.unusedAnswers(), 0u);
  }
}

TEST(ScriptedDialogs, UnscriptedFileDialogIsCancelled) {
  ScriptedDialogs d;
  // A box answer is the wrong kind for the open dialog, which uses it up. The save dialog then
  // finds the script empty, so both error paths are covered.
  d.AnswerBox(Answer::OK);
  // A starting value other than nullopt proves that the cancel came from the call.
  std::optional<std::string> chosen = "unset";
  EXPECT_NONFATAL_FAILURE(chosen = d.OpenFileName({"Import File", "", "", "", true, true}),
                          "Import File");
  EXPECT_EQ(chosen, std::nullopt);
  EXPECT_NONFATAL_FAILURE(chosen = d.SaveFileName({"Save", "", "", "", false, true}),
                          "no scripted answer");
  EXPECT_EQ(d.errors().size(), 2u);
}

TEST(ScriptedDialogs, CountsBeepsBusySwitchesAndEventPumps) {
  ScriptedDialogs d;
  int pumped = 0;
  d.OnProcessEvents([&] { ++pumped; });
  d.Beep();
  d.Beep();
  d.SetBusyCursor(true);
  d.SetBusyCursor(true);  // already on: no switch
  EXPECT_TRUE(d.busyCursorShown());
  d.SetBusyCursor(false);
  d.ProcessEvents();
  EXPECT_EQ(d.beeps(), 2);
  EXPECT_FALSE(d.busyCursorShown());
  // Off to on and on to off; the repeated "on" adds nothing.
  EXPECT_EQ(d.busyCursorChanges(), 2);
  EXPECT_EQ(d.processEventsCalls(), 1);
  EXPECT_EQ(pumped, 1);
}

TEST(ScopedDialogService, InstallsAndRestoresNested) {
  ScriptedDialogs outer;
  ScriptedDialogs inner;
  {
    ScopedDialogService a(outer);
    EXPECT_EQ(&Dialogs(), &outer);
    {
      ScopedDialogService b(inner);
      EXPECT_EQ(&Dialogs(), &inner);
    }
    EXPECT_EQ(&Dialogs(), &outer);
  }
  // The outer scope put back the null pointer it found, so this call falls back to the default Qt
  // service. Creating that needs no application object, as its constructor does no Qt work.
  EXPECT_NE(&Dialogs(), &outer);
}

TEST(FileFilterFromPairs, ConvertsDescriptionPatternPairs) {
  // The last three rows cover input that yields less than it holds: empty text and a lone
  // description make no pair, and "||" makes a pair with an empty pattern, which is dropped while
  // the pair after it survives.
  const struct {
    const char* pairs;
    const char* expected;
  } cases[] = {
      {"Databases (*.mdb)|*.mdb|All Files (*.*)|*.*", "Databases (*.mdb);;All Files (*)"},
      {"COBOL Copybooks (*.fd)|*.fd|All Files (*.*)|*.*", "COBOL Copybooks (*.fd);;All Files (*)"},
      {"Sources|*.fd;*.cpy", "Sources (*.fd *.cpy)"},
      {"", ""},
      {"Dangling description", ""},
      {"Empty pattern||Use (*.use)|*.use", "Use (*.use)"},
  };
  for (const auto& c : cases) {
    // Streaming the input names the row that failed.
    EXPECT_EQ(FileFilterFromPairs(c.pairs), c.expected) << c.pairs;
  }
}

}  // namespace
}  // namespace dlg
