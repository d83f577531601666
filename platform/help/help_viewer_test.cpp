/*
 * Tests a real HelpViewer and the engine behind Help() against the help file in the folder named
 * by QMR_PROGRAM_DIR, so the expected titles and context numbers depend on that file's contents.
 * The fixture opens a new viewer for each of its tests, while the engine test goes through Help()
 * and catches message boxes with scripted dialogs. Both routes call App() first, because Qt
 * widgets need a QApplication.
 */
#include "platform/help/help_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "platform/dialogs/scripted_dialogs.h"
#include "platform/help/help_engine.h"

namespace help {
namespace {

QApplication& App() {
  // QApplication keeps references to argc and argv, so both have to live as long as it does.
  static int argc = 1;
  static char name[] = "help_viewer_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down at exit is not what these tests check.
  static auto* app = new QApplication(argc, argv);
  return *app;
}

// QMR_PROGRAM_DIR must be set before the run: a std::string cannot be built from the null that
// getenv returns without it.
std::string ShippedFile() { return std::string(std::getenv("QMR_PROGRAM_DIR")) + "/VODED.AVI"; }

class HelpViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    App();
    viewer_ = std::make_unique<HelpViewer>();
    std::string error;
    // A fatal failure in SetUp skips the test body, so the tests can count on an open viewer.
    ASSERT_TRUE(viewer_->Open(ShippedFile(), &error)) << error;
  }
  std::unique_ptr<HelpViewer> viewer_;
};

TEST_F(HelpViewerTest, OpensAtAContextOrFallsBackToTheContents) {
  EXPECT_TRUE(viewer_->ShowContext(1018));
  EXPECT_EQ(viewer_->shownTitle(), "The Data Catalogs window");
  EXPECT_TRUE(viewer_->shownText().contains("Data Catalogs"));

  // An unknown context gives false, yet the viewer is not left blank: it shows the contents topic
  // and its list.
  EXPECT_FALSE(viewer_->ShowContext(9999));
  EXPECT_EQ(viewer_->shownTitle(), "Kestrel data mapper");
  EXPECT_TRUE(viewer_->listedTitles().contains("The Owners window"));
}

TEST_F(HelpViewerTest, KeywordSearchListsMatchingTopicsAndTypingNarrowsIt) {
  viewer_->ShowSearch("owner");
  EXPECT_EQ(viewer_->searchText(), "owner");
  const QStringList owners = viewer_->listedTitles();
  EXPECT_TRUE(owners.contains("The Owners window"));
  EXPECT_TRUE(owners.contains("The Owner editor"));
  EXPECT_FALSE(owners.contains("The Columns window"));

  viewer_->ShowSearch("");
  // Without a name, findChild takes a QLineEdit found below the viewer, so a second line edit
  // there would make this lookup ambiguous.
  auto* search = viewer_->findChild<QLineEdit*>();
  ASSERT_NE(search, nullptr);
  QTest::keyClicks(search, "record arr");
  // Comparing the joined list checks the order and the absence of further topics as well as the
  // two matches.
  EXPECT_EQ(viewer_->listedTitles().join('|').toStdString(),
            "The Columns window|The record array editor");
}

TEST_F(HelpViewerTest, HelpOnHelpExplainsTheWindow) {
  viewer_->ShowHelpOnHelp();
  EXPECT_EQ(viewer_->shownTitle(), "How to use help");
  EXPECT_TRUE(viewer_->shownText().contains("Search"));
}

TEST(HelpEngine, AMissingHelpFileIsReportedNotShown) {
  App();
  dlg::ScriptedDialogs dialogs;
  dlg::ScopedDialogService use(dialogs);
  // The answer is queued before the call that raises the box.
  dialogs.AnswerBox(dlg::Answer::OK);
  EXPECT_FALSE(Help().ShowContents("/nonexistent/VODED.AVI"));
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text,
            "Cannot open the help file /nonexistent/VODED.AVI: the file cannot be read.");
  EXPECT_EQ(dialogs.boxes()[0].icon, dlg::Icon::Exclamation);

  // The same engine then opens a good file at a context.
  EXPECT_TRUE(Help().ShowContext(ShippedFile(), 1019));
  EXPECT_FALSE(Help().ShowContext(ShippedFile(), 1));
  EXPECT_TRUE(dialogs.errors().empty());
}

}  // namespace
}  // namespace help
