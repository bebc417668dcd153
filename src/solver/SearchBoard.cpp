#include "SearchBoard.h"

#include <algorithm>

#include "PairRules.h"

namespace orv {

namespace {

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

std::uint64_t CellKey(std::int32_t pos, int value) {
  return Mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos)) << 4) | static_cast<std::uint64_t>(value));
}

constexpr int kCols = Board::kColumns;

}  // namespace

SearchBoard::SearchBoard(const Game& game, bool autoDelete, std::size_t capacity)
    : m_autoDelete(autoDelete), m_emptySymbol(!game.State().DelSymbol), m_capacity(capacity) {
  const GameState& s = game.State();
  const Board& board = game.Board();
  m_columnTail.fill(kNone);
  m_addAllowed = s.AddAllowed;
  m_last = s.LastRow >= 0 ? static_cast<std::int32_t>(Board::PosOf(s.LastCol, s.LastRow)) : -1;
  const int rows = std::max(s.LastRow + 1, 0);
  m_rowMask.assign(static_cast<std::size_t>(rows), 0);
  const std::int64_t inPlay = game.CountLeft();
  const std::size_t reserve = std::min<std::size_t>(static_cast<std::size_t>(inPlay) * 2 + 64, capacity);
  for (auto* v : {&m_next, &m_prev, &m_down, &m_up}) v->reserve(reserve);
  m_pos.reserve(reserve);
  m_value.reserve(reserve);
  m_pairSlot.reserve(reserve * kKinds);

  for (int row = board.NextRowInPlay(0, rows, s.DelSymbol); row < rows;) {
    for (int col = 0; col < kCols; ++col) {
      const CellText text = board.Cell(col, row);
      if (!text || text == s.DelSymbol) continue;
      AddNumber(static_cast<std::int32_t>(Board::PosOf(col, row)), *text - '0');
    }
    row = board.NextRowInPlay(row + 1, rows, s.DelSymbol);
  }
  // Clear cells: only rows that are not all in play need looking at.
  for (int row = 0; row < rows; ++row) {
    std::uint16_t mask = 0;
    for (int col = 0; col < kCols; ++col)
      if (board.Cell(col, row) == s.DelSymbol) mask |= std::uint16_t(1u << col);
    m_rowMask[static_cast<std::size_t>(row)] = mask;
  }
  for (Ref c = 0; c < static_cast<Ref>(m_pos.size()); ++c) FindPairs(c);

  m_startDue = s.FillCount == 0;
}

void SearchBoard::AddNumber(std::int32_t pos, int value) {
  const Ref c = static_cast<Ref>(m_pos.size());
  m_pos.push_back(pos);
  m_value.push_back(static_cast<std::uint8_t>(value));
  m_next.push_back(kNone);
  m_prev.push_back(m_tail);
  m_down.push_back(kNone);
  const int col = pos % kCols;
  m_up.push_back(m_columnTail[col]);
  for (std::uint32_t k = 0; k < kKinds; ++k) m_pairSlot.push_back(-1);
  if (m_tail != kNone) m_next[m_tail] = c;
  else m_head = c;
  m_tail = c;
  if (m_columnTail[col] != kNone) m_down[m_columnTail[col]] = c;
  m_columnTail[col] = c;
  if (pos > m_last) ++m_afterLast;
  Count(c, 1);
}

// A number enters or leaves play: counts, classes and the hash follow.
void SearchBoard::Count(Ref c, int delta) {
  const int cls = kClass[m_value[c]];
  m_inPlay += delta;
  m_classCount[cls] += delta;
  m_oddClasses += (m_classCount[cls] & 1) ? 1 : -1;
  m_cellKeys ^= CellKey(m_pos[c], m_value[c]);
}

std::uint64_t SearchBoard::Key() const {
  return m_cellKeys ^ Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_last)) * 2 + (m_addAllowed ? 1 : 0));
}

SearchBoard::Step SearchBoard::StepOf(std::uint32_t entry) const {
  const Ref c = static_cast<Ref>(entry / kKinds);
  switch (entry % kKinds) {
    case kNext: return {c, m_next[c]};
    case kBelow: return {c, m_down[c]};
    default: return {c, m_tail};
  }
}

void SearchBoard::SetPair(Ref c, Kind kind, bool on) {
  std::int32_t& slot = m_pairSlot[static_cast<std::size_t>(c) * kKinds + kind];
  if (on == (slot >= 0)) return;
  if (on) {
    slot = static_cast<std::int32_t>(m_pairs.size());
    m_pairs.push_back(static_cast<std::uint32_t>(c) * kKinds + kind);
    return;
  }
  const std::uint32_t moved = m_pairs.back();
  m_pairs[static_cast<std::size_t>(slot)] = moved;
  m_pairSlot[moved] = slot;
  m_pairs.pop_back();
  slot = -1;
}

void SearchBoard::ClearPairs(Ref c) {
  for (std::uint32_t k = 0; k < kKinds; ++k) SetPair(c, static_cast<Kind>(k), false);
}

// The pairs whose earlier cell is c, as the rules name its partners.
void SearchBoard::FindPairs(Ref c) {
  bool next = false, below = false, last = false;
  for (const Ref p : PartnersOf(*this, c)) {
    if (!ValuesPair(m_value[c], m_value[p])) continue;
    if (p == m_next[c]) next = true;
    else if (p == m_down[c]) below = true;
    else last = true;
  }
  SetPair(c, kNext, next);
  SetPair(c, kBelow, below);
  SetPair(c, kLast, last);
}

void SearchBoard::Unlink(Ref c) {
  Count(c, -1);
  if (m_prev[c] != kNone) m_next[m_prev[c]] = m_next[c];
  else m_head = m_next[c];
  if (m_next[c] != kNone) m_prev[m_next[c]] = m_prev[c];
  else m_tail = m_prev[c];
  const int col = m_pos[c] % kCols;
  if (m_up[c] != kNone) m_down[m_up[c]] = m_down[c];
  if (m_down[c] != kNone) m_up[m_down[c]] = m_up[c];
  else m_columnTail[col] = m_up[c];
  if (m_pos[c] > m_last) --m_afterLast;
}

void SearchBoard::Relink(Ref c) {
  if (m_prev[c] != kNone) m_next[m_prev[c]] = c;
  else m_head = c;
  if (m_next[c] != kNone) m_prev[m_next[c]] = c;
  else m_tail = c;
  const int col = m_pos[c] % kCols;
  if (m_up[c] != kNone) m_down[m_up[c]] = c;
  if (m_down[c] != kNone) m_up[m_down[c]] = c;
  else m_columnTail[col] = c;
  if (m_pos[c] > m_last) ++m_afterLast;
  Count(c, 1);
}

void SearchBoard::SetCellMask(std::int32_t pos, bool symbol) {
  std::uint16_t& mask = m_rowMask[static_cast<std::size_t>(pos / kCols)];
  const auto bit = static_cast<std::uint16_t>(1u << (pos % kCols));
  mask = symbol ? mask | bit : mask & ~bit;
}

// Only the cells before and above each of the two and the first number (the pair
// across the end) see their partners change; each finds its pairs again.
void SearchBoard::RemovePair(Ref a, Ref b) {
  ClearPairs(a);
  ClearPairs(b);
  Unlink(a);
  Unlink(b);
  SetCellMask(m_pos[a], true);
  SetCellMask(m_pos[b], true);
  for (const Ref t : {m_prev[a], m_prev[b], m_up[a], m_up[b], m_head})
    if (t != kNone) FindPairs(t);
}

void SearchBoard::UndoPair(Ref a, Ref b) {
  const Ref oldHead = m_head;  // it may lose the pair across the end
  SetCellMask(m_pos[a], false);
  SetCellMask(m_pos[b], false);
  Relink(b);
  Relink(a);
  for (const Ref t : {m_prev[a], m_prev[b], m_up[a], m_up[b], m_head, oldHead, a, b})
    if (t != kNone) FindPairs(t);
}

void SearchBoard::SortedPairs(std::vector<Step>& out) const {
  out.clear();
  std::vector<std::pair<std::uint64_t, Step>> keyed;
  keyed.reserve(m_pairs.size());
  for (const std::uint32_t entry : m_pairs) {
    const Step s = StepOf(entry);
    keyed.push_back({(static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_pos[s.second])) << 2) | (entry % kKinds), s});
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& k : keyed) out.push_back(k.second);
}

int SearchBoard::FillSize() const {
  return m_inPlay - m_afterLast;
}

SearchBoard::FillRefusal SearchBoard::CanFill() const {
  if (!m_addAllowed) return FillRefusal::NotOffered;
  // Positions here are never before the engine's (rows removed are still counted),
  // so a fill that fits here fits there.
  if (m_startDue) return FillRefusal::Unfollowed;
  if (std::int64_t{m_last} + FillSize() >= Board::kMaxCells) return FillRefusal::BoardBound;
  if (m_pos.size() + static_cast<std::size_t>(FillSize()) > m_capacity) return FillRefusal::Capacity;
  if (m_autoDelete && m_last >= 0 && m_last % kCols < kCols - 1 &&
      m_rowMask[static_cast<std::size_t>(m_last / kCols)] == kFullRow)
    return FillRefusal::Unfollowed;
  return FillRefusal::None;
}

void SearchBoard::Destroy(Ref c) {
  ClearPairs(c);
  Unlink(c);
  m_destroyed.push_back(c);
  for (const Ref t : {m_prev[c], m_up[c], m_head})
    if (t != kNone) FindPairs(t);
}

void SearchBoard::DoFill() {
  FillRecord record{};
  record.cells = m_pos.size();
  record.last = m_last;
  record.rows = m_rowMask.size();
  record.lastRowMask = m_last >= 0 ? m_rowMask[static_cast<std::size_t>(m_last / kCols)] : 0;
  const std::size_t destroyedBefore = m_destroyed.size();

  std::vector<int> values;
  values.reserve(static_cast<std::size_t>(FillSize()));
  for (Ref c = m_head; c != kNone && m_pos[c] <= m_last; c = m_next[c]) values.push_back(m_value[c]);
  // What lies after the last written cell is overwritten or emptied.
  while (m_tail != kNone && m_pos[m_tail] > m_last) Destroy(m_tail);
  record.destroyed = m_destroyed.size() - destroyedBefore;
  record.tail = m_tail;
  record.columnTail = m_columnTail;

  // Only the old tail, the old column ends and the first number gain partners;
  // they and the new numbers find theirs once all are in.
  const std::int32_t newLast = m_last + static_cast<std::int32_t>(values.size());
  m_rowMask.resize(static_cast<std::size_t>(std::max(newLast, m_last) / kCols + 1), 0);
  for (std::int32_t pos = m_last + 1; pos <= newLast; ++pos) SetCellMask(pos, false);
  if (newLast >= 0)
    for (std::int32_t pos = newLast + 1; pos % kCols != 0; ++pos) SetCellMask(pos, m_emptySymbol);
  const std::int32_t start = m_last + 1;
  m_last = std::max(newLast, m_last);
  const std::size_t first = m_pos.size();
  for (std::size_t i = 0; i < values.size(); ++i) AddNumber(start + static_cast<std::int32_t>(i), values[i]);

  if (record.tail != kNone) FindPairs(record.tail);
  for (const Ref t : record.columnTail)
    if (t != kNone) FindPairs(t);
  for (std::size_t c = first; c < m_pos.size(); ++c) FindPairs(static_cast<Ref>(c));
  if (m_head != kNone) FindPairs(m_head);
  m_fills.push_back(record);
}

void SearchBoard::UndoFill() {
  const FillRecord record = m_fills.back();
  m_fills.pop_back();
  for (Ref c = static_cast<Ref>(m_pos.size()) - 1; c >= static_cast<Ref>(record.cells); --c) {
    ClearPairs(c);
    Count(c, -1);
  }
  for (const Ref t : record.columnTail)
    if (t != kNone) m_down[t] = kNone;
  if (record.tail != kNone) m_next[record.tail] = kNone;
  m_tail = record.tail;
  m_columnTail = record.columnTail;
  if (m_tail == kNone) m_head = kNone;
  m_pos.resize(record.cells);
  m_value.resize(record.cells);
  for (auto* v : {&m_next, &m_prev, &m_down, &m_up}) v->resize(record.cells);
  m_pairSlot.resize(record.cells * kKinds);
  m_last = record.last;
  m_rowMask.resize(record.rows);
  if (m_last >= 0) m_rowMask[static_cast<std::size_t>(m_last / kCols)] = record.lastRowMask;
  for (std::size_t i = 0; i < record.destroyed; ++i) {
    const Ref c = m_destroyed.back();
    m_destroyed.pop_back();
    const Ref oldHead = m_head;
    Relink(c);
    for (const Ref t : {m_prev[c], m_up[c], m_head, oldHead, c})
      if (t != kNone) FindPairs(t);
  }
  if (m_tail != kNone) FindPairs(m_tail);
  for (const Ref t : m_columnTail)
    if (t != kNone) FindPairs(t);
  if (m_head != kNone) FindPairs(m_head);
}

void SearchBoard::Apply(Step step) {
  UndoRecord record{step, m_addAllowed, 0};
  if (step.IsFill()) {
    record.fill = m_fills.size();
    DoFill();
  } else {
    RemovePair(step.first, step.second);
    m_addAllowed = true;
  }
  m_undo.push_back(record);
}

void SearchBoard::Undo() {
  const UndoRecord record = m_undo.back();
  m_undo.pop_back();
  if (record.step.IsFill()) UndoFill();
  else UndoPair(record.step.first, record.step.second);
  m_addAllowed = record.addAllowed;
}

}  // namespace orv
