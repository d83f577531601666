// The data mapper: the frame window is the start-up window.
#include <QApplication>

#include "mapper/shell/main_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MainFrame frame(QCoreApplication::applicationDirPath().toStdString());
  frame.show();
  return app.exec();
}
