// What the edition changes in the frame: the menu items it shows and the
// start-up screen of the full edition.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "mapper/edition.h"
#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"
#include "mapper/shell/startup_screen.h"

namespace {

// Visibility is compared with the build's own edition::kFull, so one test body covers either
// edition: the items must show when it is true and be hidden when it is false.
TEST(Edition, ShowsTheSchemaAndSupportItemsOnlyInTheFullEdition) {
  shelltest::FrameFixture f;
  EXPECT_EQ(f.frame().menuItem("mnuSchema")->isVisible(), edition::kFull);
  EXPECT_EQ(f.frame().menuItem("mnuHelpSupport")->isVisible(), edition::kFull);
  // The rest of the File and Help menus is the same in both.
  EXPECT_TRUE(f.frame().menuItem("mnuDBD")->isVisible());
  EXPECT_TRUE(f.frame().menuItem("mnuHelpHow")->isVisible());
}

TEST(Edition, TheFullEditionShowsTheStartUpScreenForAMoment) {
  shelltest::FrameFixture f;
  // QPointer turns null if the screen is deleted, so the later checks can still read it after the
  // timers have closed it.
  QPointer<StartupScreen> screen = f.frame().startupScreen();
  if constexpr (!edition::kFull) {
    EXPECT_EQ(screen, nullptr);
    // Besides the null accessor, no top-level widget may carry the screen's name, which catches
    // one created but not handed out.
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_NE(w->objectName().toStdString(), "frmStartUp");
    return;
  }
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_FALSE(screen->isModal()) << "the frame can be used while it shows";
  EXPECT_EQ(screen->findChild<QLabel*>("Label1")->text().toStdString(),
            "Omnibridge Kestrel data mapper");
  EXPECT_EQ(screen->findChild<QLabel*>("Label2")->text().toStdString(), "Version 2.1.1");

  QTimer* timer1 = f.frame().findChild<QTimer*>("Timer1");
  QTimer* timer2 = f.frame().findChild<QTimer*>("Timer2");
  ASSERT_TRUE(timer1 && timer2);
  EXPECT_EQ(timer1->interval(), 10);
  EXPECT_EQ(timer2->interval(), 2000);
  // qWaitFor keeps the event loop running, without which neither timer could fire. Timer1's 10 ms
  // tick has to start Timer2 within a second.
  EXPECT_TRUE(QTest::qWaitFor([&] { return timer2->isActive(); }, 1000));
  EXPECT_FALSE(timer1->isActive()) << "each timer switches itself off";
  EXPECT_TRUE(screen && screen->isVisible()) << "still shown during the 2 seconds";
  // The limit is twice Timer2's 2000 ms, to allow for a slow machine; a deleted and a hidden
  // screen both count as gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull() || !screen->isVisible(); }, 4000));
  EXPECT_FALSE(timer2->isActive());
}

}  // namespace
