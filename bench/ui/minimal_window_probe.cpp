// The baseline: an empty window of the same size, started the same way.
#include <QApplication>
#include <QWidget>

#include "FirstPaint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(512, 545);
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return app.exec();
}
