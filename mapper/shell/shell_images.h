#pragma once
// The pictures the frame and its windows take from the resources: the program
// icon, the icons of the list windows and the cells of the tool-bar image strip.
#include <QIcon>
#include <QPixmap>

// Cell 0..44 of the tool-bar strip (3 per button: up, down, disabled).
QPixmap ToolbarStripCell(int cell);
QIcon ProgramIcon();
// Icon resource of a list window (110 Data Catalogs, 111 Owners, ...).
QIcon WindowIcon(int resourceId);
