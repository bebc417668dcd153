// The game's own start-up (as its main() runs it), ending after the first frame.
#include <QApplication>
#include <QDir>

#include "FirstPaint.h"
#include "MainWindow.h"
#include "Startup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  orv::app::SetUpApplication();
  orv::app::Startup windows(QDir::currentPath(), {});
  QuitAfterFirstPaint quit;
  windows.MainWindow().installEventFilter(&quit);
  windows.Show();
  return app.exec();
}
