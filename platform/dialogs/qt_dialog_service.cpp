/*
 * Shows the program's questions as modal Qt dialogs and translates between its own enums and Qt's.
 * Each box or file dialog is built on the stack with the active window as parent, run with exec(),
 * and its outcome turned into an Answer or an optional path. The busy flag links the remaining
 * parts: it mirrors whether this object has a wait cursor on the application's cursor stack, and
 * the message box and the destructor consult it.
 */
#include "platform/dialogs/qt_dialog_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace dlg {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    // None leaves the switch and shares the return below with values outside the enum.
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;  // the first button, as users expect
  QMessageBox::StandardButton escapeButton;   // NoButton: Esc does nothing
};

ButtonSet ToQtButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::OKCancel:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
              QMessageBox::Cancel};
    case Buttons::RetryCancel:
      return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Cancel};
    // With a single button, Esc gives the same result as pressing OK.
    case Buttons::OK: break;
  }
  return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

Answer FromQt(int clicked) {
  switch (clicked) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    // Covers the Cancel button and any code that matches none of the cases above.
    default: return Answer::Cancel;
  }
}

QFileDialog::Options DialogOptions(const FileDialogRequest& request) {
  QFileDialog::Options options;
  // Qt asks about overwriting by default, so the option is needed just to switch that off.
  if (!request.confirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
  return options;
}

// Joins folder and proposed name into the one path the dialog constructor takes: "/data" and
// "new.mdb" give "/data/new.mdb". If either is empty the other is used alone, without a stray
// slash.
QString StartPath(const FileDialogRequest& request) {
  if (request.initialDir.empty()) return Q(request.fileName);
  if (request.fileName.empty()) return Q(request.initialDir);
  return Q(request.initialDir) + '/' + Q(request.fileName);
}

}  // namespace

QtDialogService::~QtDialogService() {
  // The cursor stack belongs to the application, so a cursor left there would outlive this object.
  // The instance check matters for a service with static lifetime, which may be destroyed after
  // the application.
  if (busy_ && QApplication::instance() != nullptr) QApplication::restoreOverrideCursor();
}

Answer QtDialogService::MessageBox(const std::string& text, const std::string& title, Icon icon,
                                   Buttons buttons) {
  QMessageBox box(QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setText(Q(text));
  box.setWindowTitle(Q(title));
  box.setIcon(ToQtIcon(icon));
  const ButtonSet set = ToQtButtons(buttons);
  box.setStandardButtons(set.buttons);
  box.setDefaultButton(set.defaultButton);
  box.setEscapeButton(set.escapeButton);
  // A question must be answered even while the busy cursor is up.
  const bool wasBusy = busy_;
  // The arrow is pushed on top of the wait cursor, and the restore after exec() pops just that
  // arrow. wasBusy is a copy, so push and pop stay paired even if busy_ changes while the box runs
  // its event loop.
  if (wasBusy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int clicked = box.exec();
  if (wasBusy) QApplication::restoreOverrideCursor();
  return FromQt(clicked);
}

std::optional<std::string> QtDialogService::OpenFileName(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), Q(request.title), StartPath(request),
                     Q(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFile refuses a name that is not there; AnyFile lets the user type a new one.
  dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOptions(DialogOptions(request));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtDialogService::SaveFileName(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), Q(request.title), StartPath(request),
                     Q(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The target of a save may not exist yet, so mustExist is not consulted here.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOptions(DialogOptions(request));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

void QtDialogService::Beep() { QApplication::beep(); }

void QtDialogService::SetBusyCursor(bool busy) {
  // Dropping repeats keeps at most one cursor of ours on the stack, so a second "off" cannot pop a
  // cursor somebody else pushed.
  if (busy == busy_) return;  // the nesting count is kept by the caller
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  busy_ = busy;
}

void QtDialogService::ProcessEvents() {
  // Painting, timers and posted events run; what comes from the user or the
  // window manager (keys, clicks, a window's close button) waits until the
  // caller is done, so no window can be closed under it. Closes made by the
  // program itself, such as a timer ending the start-up screen, still run.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace dlg
