/*
 * Helpers for building labels and placing reference windows in the main frame, all working through
 * the shell's globals, so they follow whatever frame and active list window are current at the
 * call.
 */
#include "mapper/import/reference_window.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "mapper/shell/list_registry.h"
#include "mapper/shell/main_frame.h"

QLabel* PlainLabel(const char* name, QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* ValueLabel(const char* name, QWidget* parent, const QString& caption) {
  QLabel* label = PlainLabel(name, parent);
  label->setAccessibleName(caption);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return label;
}

QMdiArea* FrameArea() {
  // The cast gives nullptr both when no form is set and when the form is not a MainFrame.
  auto* frame = dynamic_cast<MainFrame*>(g_MainForm);
  return frame != nullptr ? frame->mdiArea() : nullptr;
}

void ShowReferenceWindow(QMdiSubWindow* window) {
  // Without an area the window is still shown, just outside the frame and at its own size.
  if (QMdiArea* area = FrameArea()) {
    area->addSubWindow(window);
    // No wider or higher than the area, so that it opens whole.
    window->resize(window->size().boundedTo(area->viewport()->size()));
  }
  window->show();
}

ListWindow* ActiveListWindow() {
  // Slots run from 1 to the slot count, so the range is checked before either array is indexed.
  if (g_ActiveWindow < 1 || g_ActiveWindow > glbl_ListWindowSlotCount()) return nullptr;
  return g_ListWindowInfo[g_ActiveWindow].Kind != kKindNone ? g_ListWindows[g_ActiveWindow] : nullptr;
}
