#pragma once

#include <memory>
#include <vector>

#include "SearchBoard.h"
#include "TranspositionTable.h"

namespace orv {

// The steps from the root, in parts that the positions after them share: a
// stage's play and its fill, or a band's play.
struct Path {
  std::shared_ptr<Path> parent;
  std::vector<SearchBoard::Step> steps;
  Cost cost;  // of all steps from the root

  Path(std::shared_ptr<Path> from, std::vector<SearchBoard::Step> played, Cost total)
      : parent(std::move(from)), steps(std::move(played)), cost(total) {}
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;
  // A chain of thousands of parts, freed by its own destructors, would take a
  // frame a part: more than a thread's stack holds on Windows. Freed in a loop.
  ~Path() {
    std::shared_ptr<Path> next = std::move(parent);
    while (next && next.use_count() == 1) next = std::move(next->parent);
  }
};

inline std::vector<SearchBoard::Step> StepsOf(const Path* path) {
  std::vector<const Path*> chain;
  for (; path; path = path->parent.get()) chain.push_back(path);
  std::vector<SearchBoard::Step> steps;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) steps.insert(steps.end(), (*it)->steps.begin(), (*it)->steps.end());
  return steps;
}

}  // namespace orv
