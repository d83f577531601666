// The data mapper: the frame window is the start-up window.
#include <QApplication>

#include "mapper/app/program_commands.h"
#include "mapper/shell/main_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallProgramCommands();
  MainFrame frame(QCoreApplication::applicationDirPath().toStdString());
  frame.show();
  return app.exec();
}
