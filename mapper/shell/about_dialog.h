#pragma once
// frmAbout: the program's name, version and notice.
#include <QDialog>

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr long kHelpContext = 1030;
  explicit AboutDialog(QWidget* parent = nullptr);
};
