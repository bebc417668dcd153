#pragma once

#include <atomic>
#include <functional>

#include "Solver.h"

namespace orv {

// Runs a search for the player away from the window's events and hands its
// answer back where the controller runs: the window runs it on a thread of its
// own, orvenda-cli in line, a test when it chooses.
class ISearchRunner {
public:
  // A better plan on the way to the answer.
  using Better = std::function<void(const Plan&)>;
  // Hands each better plan it finds to `better`, on its own side.
  using Search = std::function<SolveResult(const std::atomic<bool>& cancel, const Better& better)>;
  using Done = std::function<void(const SolveResult&)>;

  virtual ~ISearchRunner() = default;
  // Starts `search`; `better` runs with each plan the search hands on, and `done`
  // with its answer, on the controller's side, unless Cancel came first. A runner
  // runs one search at a time: a new start cancels the one before.
  virtual void Start(Search search, Better better, Done done) = 0;
  // Tells a running search to stop; its answer is dropped.
  virtual void Cancel() = 0;
};

// A search in line: Start returns once `done` has run.
class InlineSearchRunner : public ISearchRunner {
public:
  void Start(Search search, Better better, Done done) override {
    const std::atomic<bool> cancel{false};
    done(search(cancel, better));
  }
  void Cancel() override {}
};

}  // namespace orv
