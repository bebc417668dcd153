#include "QtSearchRunner.h"

#include <algorithm>

namespace orv::ui {

QtSearchRunner::~QtSearchRunner() {
  Cancel();
  for (const QPointer<QThread>& thread : m_threads)
    if (thread) thread->wait();
}

void QtSearchRunner::Start(Search search, Better better, Done done) {
  Cancel();
  std::erase_if(m_threads, [](const QPointer<QThread>& thread) { return thread.isNull(); });
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  m_cancel = cancel;
  QThread* thread = QThread::create([this, cancel, search = std::move(search), better = std::move(better),
                                     done = std::move(done)] {
    const Better handOn = [this, cancel, &better](const Plan& plan) {
      QMetaObject::invokeMethod(
          this,
          [cancel, better, plan] {
            if (!*cancel) better(plan);
          },
          Qt::QueuedConnection);
    };
    SolveResult result = search(*cancel, handOn);
    // The runner waits for this thread before it goes, so it is still there.
    QMetaObject::invokeMethod(
        this,
        [cancel, done, result = std::move(result)] {
          if (!*cancel) done(result);
        },
        Qt::QueuedConnection);
  });
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  m_threads.emplace_back(thread);
  thread->start(QThread::LowPriority);
}

void QtSearchRunner::Cancel() {
  if (m_cancel) *m_cancel = true;
}

}  // namespace orv::ui
