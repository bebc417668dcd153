/*
 * Keeps one position's numbers in play as linked lists, in reading order and by column, so that a
 * pair is played by unlinking two cells and taken back by relinking them. The constructor takes
 * positions and classes from a search board into a root that copies share and do not change.
 * BeginBand then lists the pairs before a limit, Apply plays one and repairs the list around it,
 * and Rewind goes back to where the band began.
 */
#include "SweepBoard.h"

#include <algorithm>
#include <array>

#include "SplitMix64.h"

namespace orv {

namespace {

// Depends on the cell's index alone and goes in and out by XOR, so two copies with the same
// numbers gone have the same key, whatever the order of play.
std::uint64_t CellKey(SweepBoard::Ref c) { return SplitMix64(static_cast<std::uint64_t>(c)).Next(); }

// The hint's order: by the earlier cell, then by the later one (the next number
// comes before the one below, and the last number after both).
bool HintOrder(const SweepBoard::Step& a, const SweepBoard::Step& b) {
  return a.first != b.first ? a.first < b.first : a.second < b.second;
}

}  // namespace

SweepBoard::SweepBoard(const SearchBoard& root) {
  auto shared = std::make_shared<Root>();
  const std::size_t cells = root.Cells();
  shared->pos.resize(cells);
  shared->cls.resize(cells);
  for (std::size_t c = 0; c < cells; ++c) {
    shared->pos[c] = root.PosOf(static_cast<Ref>(c));
    shared->cls[c] = static_cast<std::uint8_t>(SearchBoard::ClassOf(root.Value(static_cast<Ref>(c))));
  }
  // Cells not in play keep these empty links and never become the head, which is how IsInPlay
  // tells them apart.
  m_links.assign(cells, {kNone, kNone, kNone, kNone});
  // The last number met so far in each column: the one above the next number there.
  std::array<Ref, Board::kColumns> columnTail;
  columnTail.fill(kNone);
  for (std::optional<Ref> c = root.FirstInPlay(); c; c = root.NextInPlay(*c)) {
    Links& links = m_links[static_cast<std::size_t>(*c)];
    links.prev = m_tail;
    if (m_tail != kNone) m_links[static_cast<std::size_t>(m_tail)].next = *c;
    else m_head = *c;
    m_tail = *c;
    Ref& above = columnTail[static_cast<std::size_t>(root.PosOf(*c) % Board::kColumns)];
    links.up = above;
    if (above != kNone) m_links[static_cast<std::size_t>(above)].down = *c;
    above = *c;
    shared->inPlay.push_back(*c);
  }
  m_inPlay = static_cast<int>(shared->inPlay.size());
  m_root = std::move(shared);
}

// A binary search, so it needs inPlay sorted by position. Gives the size of inPlay when no number
// lies that far on.
std::size_t SweepBoard::Root::FirstAt(std::int32_t at) const {
  return static_cast<std::size_t>(std::partition_point(inPlay.begin(), inPlay.end(),
                                                       [&](Ref c) { return pos[static_cast<std::size_t>(c)] < at; }) -
                                  inPlay.begin());
}

std::size_t SweepBoard::Bytes() const {
  return sizeof(*this) + m_links.capacity() * sizeof(Links) +
         (m_pairs.capacity() + m_bandPairs.capacity() + m_played.capacity()) * sizeof(Step);
}

int SweepBoard::InPlayBefore(std::int32_t pos) const {
  // From the band's limit on, every number is as in the root.
  int count = m_inPlay - static_cast<int>(m_root->inPlay.size() - m_limitIndex);
  for (std::size_t i = m_root->FirstAt(pos); i < m_limitIndex; ++i) count -= IsInPlay(m_root->inPlay[i]) ? 1 : 0;
  return count;
}

void SweepBoard::BeginBand(std::int32_t limit) {
  const std::int32_t from = m_limit;  // the pairs before it have all been played
  // Set before any pair is looked for, as AddPair tests against it.
  m_limit = limit;
  m_limitIndex = m_root->FirstAt(limit);
  m_played.clear();
  m_pairs.clear();
  // A pair's earlier cell is its later cell's number before, the one above it, or
  // the first number (the pair across the end): those find their pairs.
  for (std::size_t i = m_root->FirstAt(from); i < m_limitIndex; ++i) {
    const Ref x = m_root->inPlay[i];
    if (!IsInPlay(x)) continue;
    const Links& links = m_links[static_cast<std::size_t>(x)];
    for (const Ref t : {links.prev, links.up, x == m_tail ? m_head : kNone})
      if (t != kNone) FindPairs(t);
  }
  m_bandPairs = m_pairs;
}

void SweepBoard::AddPair(Ref first, Ref second) {
  if (m_root->pos[static_cast<std::size_t>(second)] >= m_limit || ClassOf(first) != ClassOf(second)) return;
  const Step pair{first, second};
  m_pairs.insert(std::lower_bound(m_pairs.begin(), m_pairs.end(), pair, HintOrder), pair);
}

void SweepBoard::FindPairs(Ref c) {
  // Dropping c's old pairs first lets callers name the same cell twice without listing a pair
  // twice.
  std::erase_if(m_pairs, [&](const Step& s) { return s.first == c; });
  const Links& links = m_links[static_cast<std::size_t>(c)];
  if (links.next != kNone) AddPair(c, links.next);
  // When all cells between are gone, the number below is also the next one, and the pair is listed
  // once.
  if (links.down != kNone && links.down != links.next) AddPair(c, links.down);
  if (c == m_head && m_tail != c && m_tail != links.next && m_tail != links.down) AddPair(c, m_tail);
}

// Only the cells before and above each of the two and the first number (the pair
// across the end) see their partners change.
void SweepBoard::Apply(Step pair) {
  const Ref a = pair.first;
  const Ref b = pair.second;
  m_played.push_back(pair);
  std::erase_if(m_pairs, [&](const Step& s) { return s.first == a || s.second == a || s.first == b || s.second == b; });
  const Ref head = m_head;
  const Ref tail = m_tail;
  // The earlier cell goes first, so that b's links before and above already skip a. The other way
  // round, they could still name a, and FindPairs would list pairs of a cell that is gone.
  Unlink(a);
  Unlink(b);
  const Links& la = m_links[static_cast<std::size_t>(a)];
  const Links& lb = m_links[static_cast<std::size_t>(b)];
  const bool ends = (m_head != head || m_tail != tail) && m_head != kNone;
  for (const Ref t : {la.prev, lb.prev, la.up, lb.up, ends ? m_head : kNone})
    if (t != kNone) FindPairs(t);
}

void SweepBoard::Rewind() {
  // Last out, first in: a removed cell's links describe the list as it was when it left, so that
  // state must be back before it is relinked.
  for (auto it = m_played.rbegin(); it != m_played.rend(); ++it) {
    Relink(it->second);
    Relink(it->first);
  }
  m_played.clear();
  m_pairs = m_bandPairs;
}

// Leaves c's own links as they are: Relink puts c back by them, and IsInPlay sees that the number
// before no longer points to c.
void SweepBoard::Unlink(Ref c) {
  const Links& l = m_links[static_cast<std::size_t>(c)];
  if (l.prev != kNone) m_links[static_cast<std::size_t>(l.prev)].next = l.next;
  else m_head = l.next;
  if (l.next != kNone) m_links[static_cast<std::size_t>(l.next)].prev = l.prev;
  else m_tail = l.prev;
  if (l.up != kNone) m_links[static_cast<std::size_t>(l.up)].down = l.down;
  if (l.down != kNone) m_links[static_cast<std::size_t>(l.down)].up = l.up;
  --m_inPlay;
  m_key ^= CellKey(c);
}

void SweepBoard::Relink(Ref c) {
  const Links& l = m_links[static_cast<std::size_t>(c)];
  if (l.prev != kNone) m_links[static_cast<std::size_t>(l.prev)].next = c;
  else m_head = c;
  if (l.next != kNone) m_links[static_cast<std::size_t>(l.next)].prev = c;
  else m_tail = c;
  if (l.up != kNone) m_links[static_cast<std::size_t>(l.up)].down = c;
  if (l.down != kNone) m_links[static_cast<std::size_t>(l.down)].up = c;
  ++m_inPlay;
  m_key ^= CellKey(c);
}

}  // namespace orv
