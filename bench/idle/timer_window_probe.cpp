// A minimal window whose 1-millisecond timer polls for nothing, as a baseline
// for how much processor time such polling costs.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(512, 545);
  window.show();
  int ticks = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] { ++ticks; });
  poll.start(1);
  return app.exec();
}
