#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "SearchRunner.h"

namespace orv::ui {

// Runs each search on a thread of its own at low priority, so the window answers
// clicks as quickly as without it; its better plans and its answer come back
// through the event loop.
class QtSearchRunner : public QObject, public ISearchRunner {
public:
  explicit QtSearchRunner(QObject* parent = nullptr) : QObject(parent) {}
  // Tells every search still running to stop and waits for it.
  ~QtSearchRunner() override;

  void Start(Search search, Better better, Done done) override;
  void Cancel() override;

private:
  std::shared_ptr<std::atomic<bool>> m_cancel;
  std::vector<QPointer<QThread>> m_threads;
};

}  // namespace orv::ui
