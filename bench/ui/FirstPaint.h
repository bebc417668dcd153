#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdlib>

#include <unistd.h>

// Ends the application once the watched window has painted its first frame
// (children included: they paint within the same pass, before the queued quit).
// With ORV_FIRST_FRAME_FD set, it first writes one byte to that descriptor, so
// the benchmark's clock stops at the frame rather than after the tear-down.
class QuitAfterFirstPaint : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      // exit(), not quit(): quit() first asks every window to close, and the
      // game's window answers that with its quit question.
      QTimer::singleShot(0, qApp, [] {
        if (const char* fd = std::getenv("ORV_FIRST_FRAME_FD")) {
          const char done = 1;
          if (::write(std::atoi(fd), &done, 1) != 1) std::abort();
        }
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

private:
  bool m_seen = false;
};
