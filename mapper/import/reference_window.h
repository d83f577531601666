#pragma once
// What the loaders of the reference windows (the HSK DBD and the IDMS
// schema) share: their place in the frame and the list window they give the
// focus back to.
class ListWindow;
class QMdiArea;
class QMdiSubWindow;

// The frame's MDI area; nullptr before the frame is built.
QMdiArea* FrameArea();

// Adds a new reference window to the frame's MDI area, no larger than the
// area, and shows it.
void ShowReferenceWindow(QMdiSubWindow* window);

// The active list window; nullptr when there is none.
ListWindow* ActiveListWindow();
