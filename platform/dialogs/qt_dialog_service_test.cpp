/*
 * Runs the Qt dialog service against real widgets, with code standing in for the user. Because the
 * service methods block in exec(), a test first arms WhenShown, then makes the call; the timer
 * fires inside the dialog's own event loop, inspects the widget and closes it. Results are checked
 * after the call returns. The tests share one application object, so each calls App() before it
 * creates a widget.
 */
#include "platform/dialogs/qt_dialog_service.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace dlg {
namespace {

// QApplication keeps references to argc and argv, so both are static and live as long as it does.
QApplication& App() {
  static int argc = 1;
  static char name[] = "dialogs_qt_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down at exit is not what these tests check.
  static auto* app = new QApplication(argc, argv);
  return *app;
}

// Runs `act` on the modal widget of type W once it is shown.
template <typename W>
void WhenShown(std::function<void(W*)> act) {
  auto* timer = new QTimer(&App());
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    // Until exec() has shown the dialog, or while a modal widget of another type is up, the cast
    // gives null and the timer tries again 10 ms later.
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
      // Stopped before act runs, so a slow action cannot be started twice. deleteLater is used
      // because the timer is still delivering its own signal.
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start(10);
}

TEST(QtDialogService, MessageBoxShowsPlainTextWithItsTitleIconAndButtons) {
  App();
  QtDialogService service;
  QString seenText;
  Qt::TextFormat seenFormat = Qt::AutoText;
  QString seenTitle;
  QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
  bool defaultIsYes = false;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    seenText = box->text();
    seenFormat = box->textFormat();
    seenTitle = box->windowTitle();
    seenIcon = box->icon();
    defaultIsYes = box->defaultButton() == box->button(QMessageBox::Yes);
    // Ends exec(); without a click the call below would never return.
    box->button(QMessageBox::No)->click();
  });
  const Answer answer = service.MessageBox("(W0005) Delete '<b>a&b</b>'?", "Confirm Delete",
                                           Icon::Question, Buttons::YesNo);
  EXPECT_EQ(answer, Answer::No);
  EXPECT_EQ(seenText, "(W0005) Delete '<b>a&b</b>'?");
  EXPECT_EQ(seenFormat, Qt::PlainText);
  EXPECT_EQ(seenTitle, "Confirm Delete");
  EXPECT_EQ(seenIcon, QMessageBox::Question);
  EXPECT_TRUE(defaultIsYes);
}

TEST(QtDialogService, BusyCursorIsOneOverrideWhateverTheCallCount) {
  App();
  {
    QtDialogService service;
    service.SetBusyCursor(true);
    // Were this second call to push another cursor, the single "off" further down would leave one
    // behind.
    service.SetBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(service.busyCursorShown());

    // A message box shown while busy gets the arrow, and the hourglass comes back after.
    Qt::CursorShape during = Qt::WaitCursor;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      during = QApplication::overrideCursor()->shape();
      box->button(QMessageBox::Ok)->click();
    });
    service.MessageBox("text", "title", Icon::None, Buttons::OK);
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    service.SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    service.SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Left on deliberately so that the destructor, at the end of this block, has a cursor to
    // remove.
    service.SetBusyCursor(true);
  }
  // The service going away takes its cursor with it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtDialogService, FileDialogsReturnTheChosenPathOrNothing) {
  App();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtDialogService service;
  const std::string folder = dir.path().toStdString();

  QString title;
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    title = d->windowTitle();
    d->selectFile(dir.filePath("new.mdb"));
    // accept is a protected slot of QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(d, "accept");
  });
  // The last two values are mustExist and confirmOverwrite. new.mdb is not in the fresh folder, so
  // no overwrite question interrupts the save.
  auto saved = service.SaveFileName({"Create a New Repository", "Databases (*.mdb)", folder, "",
                                     false, true});
  EXPECT_EQ(title, "Create a New Repository");
  EXPECT_EQ(saved, std::optional<std::string>(dir.filePath("new.mdb").toStdString()));

  WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
  EXPECT_EQ(service.OpenFileName({"Open Repository", "Databases (*.mdb)", folder, "", true, true}),
            std::nullopt);
}

TEST(QtDialogService, PendingEventsRunAndTheProgramMayCloseItsOwnWindows) {
  App();
  QtDialogService service;
  QWidget frame;
  QWidget startupScreen;
  frame.show();
  startupScreen.show();
  bool timerRan = false;
  // A zero timer is due at once, so one ProcessEvents call is enough to run it.
  QTimer::singleShot(0, &frame, [&] {
    timerRan = true;
    startupScreen.close();
  });
  service.ProcessEvents();
  EXPECT_TRUE(timerRan);
  EXPECT_TRUE(frame.isVisible());
  EXPECT_FALSE(startupScreen.isVisible());
}

}  // namespace
}  // namespace dlg
