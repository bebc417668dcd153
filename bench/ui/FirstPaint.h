#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Ends the application once the watched window has painted its first frame
// (children included: they paint within the same pass, before the queued quit).
class QuitAfterFirstPaint : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      // exit(), not quit(): quit() first asks every window to close, and the
      // game's window answers that with its quit question.
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

private:
  bool m_seen = false;
};
