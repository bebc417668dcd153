#pragma once

// The parts the beams of the search share: the steps from the root as a chain of
// shared parts, the best ends of a round of plays, and boards kept for reuse.

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// A position a beam keeps: its board and the steps that lead to it.
template <typename BoardType>
struct NodeOf {
  std::unique_ptr<BoardType> board;
  std::shared_ptr<Path> path;
};
using Node = NodeOf<SearchBoard>;

// A play's end worth keeping: the lowest score first, ties at random.
struct End {
  int score;
  std::uint64_t tie;
  std::size_t node;  // the node it was played from
  std::vector<SearchBoard::Step> steps;
  bool operator<(const End& other) const { return score != other.score ? score < other.score : tie < other.tie; }
};

// The best `width` ends offered.
class BestEnds {
public:
  explicit BestEnds(std::size_t width) : m_width(width) {}

  // Whether an end of this score and tie would be kept: its steps need not be copied otherwise.
  bool Keeps(int score, std::uint64_t tie) const {
    return m_ends.size() < m_width || End{score, tie, 0, {}} < m_ends.front();
  }
  void Offer(End end) {
    if (m_ends.size() < m_width) {
      m_ends.push_back(std::move(end));
      std::push_heap(m_ends.begin(), m_ends.end());
    } else if (end < m_ends.front()) {
      std::pop_heap(m_ends.begin(), m_ends.end());
      m_ends.back() = std::move(end);
      std::push_heap(m_ends.begin(), m_ends.end());
    }
  }
  // The best first; the ends are handed over.
  std::vector<End> Sorted() {
    std::sort(m_ends.begin(), m_ends.end());
    return std::move(m_ends);
  }

private:
  std::size_t m_width;
  std::vector<End> m_ends;  // a max-heap
};

// Boards of rounds gone, whose memory the next ones reuse: fresh memory costs a
// page fault at each first touch.
template <typename BoardType>
class BoardPoolOf {
public:
  std::unique_ptr<BoardType> Copy(const BoardType& from) {
    if (m_spare.empty()) return std::make_unique<BoardType>(from);
    std::unique_ptr<BoardType> board = std::move(m_spare.back());
    m_spare.pop_back();
    *board = from;
    return board;
  }
  // Takes the nodes' boards (those they still have), and keeps no more than `most` spare ones.
  void Take(std::vector<NodeOf<BoardType>>& nodes, std::size_t most) {
    for (NodeOf<BoardType>& node : nodes)
      if (node.board) m_spare.push_back(std::move(node.board));
    if (m_spare.size() > most) m_spare.resize(most);
  }

private:
  std::vector<std::unique_ptr<BoardType>> m_spare;
};
using BoardPool = BoardPoolOf<SearchBoard>;

}  // namespace orv
