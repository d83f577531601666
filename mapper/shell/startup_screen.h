#pragma once
// frmStartUp: the name, version and notices, shown for a moment while the
// full edition starts.
#include <QDialog>

class StartupScreen : public QDialog {
  Q_OBJECT

 public:
  explicit StartupScreen(QWidget* parent = nullptr);
};
