#pragma once
// What the reference windows (the HSK DBD and the IDMS schema) and their
// loaders share: their labels, their place in the frame and the list window
// they give the focus back to.
#include <QString>

class ListWindow;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// A label that shows its text as it stands (file text is never markup).
QLabel* PlainLabel(const char* name, QWidget* parent, const QString& text = {});
// A value the keyboard can select and assistive technology reads by the
// caption beside it.
QLabel* ValueLabel(const char* name, QWidget* parent, const QString& caption);

// The frame's MDI area; nullptr before the frame is built.
QMdiArea* FrameArea();

// Adds a new reference window to the frame's MDI area, no larger than the
// area, and shows it.
void ShowReferenceWindow(QMdiSubWindow* window);

// The active list window; nullptr when there is none.
ListWindow* ActiveListWindow();
