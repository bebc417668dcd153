#include <QApplication>
#include <QDir>

#include "Startup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  orv::app::SetUpApplication();
  orv::app::Startup windows(QDir::currentPath(), QApplication::arguments().mid(1));
  windows.Show();
  return app.exec();
}
