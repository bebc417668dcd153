#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "SearchBoard.h"

namespace orv {

// The band sweep's board. A sweep keeps thousands of copies of one position and
// plays a few rows on each, so a copy holds only what a pair changes: the links
// between the numbers in play (16 bytes a number, a third of a search board). The
// positions and classes are the root's, shared. Pairs are kept only for the band
// being played, those whose later cell lies before its limit: a search board's
// list of every pair costs most of a band's play to keep up to date.
class SweepBoard {
public:
  using Ref = SearchBoard::Ref;
  using Step = SearchBoard::Step;
  static constexpr Ref kNone = SearchBoard::kNone;

  // The root's position. Its cells must lie in reading order, as a search board's
  // numbers in play do.
  explicit SweepBoard(const SearchBoard& root);

  int InPlay() const { return m_inPlay; }
  bool IsInPlay(Ref c) const {
    const Ref prev = m_links[static_cast<std::size_t>(c)].prev;
    return prev == kNone ? m_head == c : m_links[static_cast<std::size_t>(prev)].next == c;
  }
  std::int32_t PosOf(Ref c) const { return m_root->pos[static_cast<std::size_t>(c)]; }
  // A hash of the numbers in play, to compare copies of one root by.
  std::uint64_t Key() const { return m_key; }
  std::size_t Bytes() const;

  // The next band: the pairs whose later cell lies before `limit`. The pairs
  // before the last band's limit must all have been played.
  void BeginBand(std::int32_t limit);
  // The band's pairs, in the order the hint would name them.
  const std::vector<Step>& Pairs() const { return m_pairs; }
  // The numbers in play before `pos`, which lies at or before the band's limit.
  int InPlayBefore(std::int32_t pos) const;
  // One of the band's pairs.
  void Apply(Step pair);
  // Takes back every pair applied since the band began.
  void Rewind();

private:
  struct Root {
    std::vector<std::int32_t> pos;  // per cell
    std::vector<std::uint8_t> cls;
    std::vector<Ref> inPlay;  // the root's numbers in play, in reading order

    // The index in `inPlay` of the first number at `at` or later.
    std::size_t FirstAt(std::int32_t at) const;
  };
  struct Links {
    Ref next, prev, down, up;
  };

  std::uint8_t ClassOf(Ref c) const { return m_root->cls[static_cast<std::size_t>(c)]; }
  void Unlink(Ref c);
  void Relink(Ref c);
  void AddPair(Ref first, Ref second);
  // The band's pairs whose earlier cell is c, found again.
  void FindPairs(Ref c);

  std::shared_ptr<const Root> m_root;
  std::vector<Links> m_links;
  Ref m_head = kNone;
  Ref m_tail = kNone;
  int m_inPlay = 0;
  std::uint64_t m_key = 0;
  std::int32_t m_limit = 0;  // the band's
  std::size_t m_limitIndex = 0;  // the first of the root's numbers in play at or after it
  std::vector<Step> m_pairs;
  std::vector<Step> m_bandPairs;  // as they were when the band began
  std::vector<Step> m_played;     // since then
};

}  // namespace orv
