/*
 * Holds the numbers in play as two sets of links, one in reading order and one down each column,
 * and keeps the list of removable pairs up to date as steps are applied. Apply removes a pair or
 * makes a fill and pushes a record; Undo takes back the latest one, so steps must be undone in
 * reverse order. Removed numbers keep their old links and their place in m_cells, which is how
 * they are put back. Counts, the hash and the row masks change along with the links, so a search
 * can read them without a scan.
 */
#include "SearchBoard.h"

#include <algorithm>
#include <bit>

#include "PairRules.h"

namespace orv {

namespace {

// Each step can be inverted, so different inputs give different results.
std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

// Two digits pair exactly when their classes agree, so the board compares classes.
constexpr bool ClassesFollowTheRule() {
  // Zero is tried too, because the constructor gives that value to a cell whose text is not a
  // digit.
  for (int a = 0; a <= 9; ++a)
    for (int b = 0; b <= 9; ++b)
      if (ValuesPair(a, b) != (SearchBoard::ClassOf(a) == SearchBoard::ClassOf(b))) return false;
  return true;
}
static_assert(ClassesFollowTheRule());

std::uint64_t CellKey(std::int32_t pos, int value) {
  // The low four bits hold the digit, so no two pairs of position and digit share an input:
  // position 3 with digit 7 gives 55 before mixing.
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
  // Set before any AddNumber, which compares positions with it to count the numbers after the last
  // written cell.
  m_last = s.LastRow >= 0 ? static_cast<std::int32_t>(Board::PosOf(s.LastCol, s.LastRow)) : -1;
  const int rows = std::max(s.LastRow + 1, 0);
  m_rowMask.assign(static_cast<std::size_t>(rows), 0);
  const std::int64_t inPlay = game.RecountLeft();
  // A fill at most doubles the numbers in play, so the first one fits without moving the vectors
  // unless capacity is smaller: 100 numbers reserve 264.
  const std::size_t reserve = std::min<std::size_t>(static_cast<std::size_t>(inPlay) * 2 + 64, capacity);
  m_cells.reserve(reserve);
  m_class.reserve(reserve);
  m_pairSlot.reserve(reserve * kKinds);

  for (int row = board.NextRowInPlay(0, rows, s.DelSymbol); row < rows;) {
    for (int col = 0; col < kCols; ++col) {
      const CellText text = board.Cell(col, row);
      if (!text || text == s.DelSymbol) continue;
      // Numbers must arrive in reading order, because AddNumber links each to the current tails.
      AddNumber(static_cast<std::int32_t>(Board::PosOf(col, row)), DigitValue(*text).value_or(0));
    }
    row = board.NextRowInPlay(row + 1, rows, s.DelSymbol);
  }
  // The cells holding exactly the symbol, row by row, for the rows line removal takes.
  for (int row = 0; row < rows; ++row) {
    std::uint16_t mask = 0;
    for (int col = 0; col < kCols; ++col)
      if (board.Cell(col, row) == s.DelSymbol) mask |= std::uint16_t(1u << col);
    m_rowMask[static_cast<std::size_t>(row)] = mask;
  }
  // Partners lie later in reading order, so the search for pairs waits until the numbers are
  // linked.
  for (Ref c = 0; c < static_cast<Ref>(m_cells.size()); ++c) FindPairs(c);

  // Nothing here clears it later: while it is set, a fill that is offered is refused as
  // Unfollowed.
  m_startDue = s.FillCount == 0;
}

// Copies only the numbers in play, numbered afresh from 0, with original giving each one's old
// index: if 1 and 2 of four are gone, original is 0, 3. Positions and values stay, so Key stays
// too. The undo history is not carried over.
SearchBoard::Compaction SearchBoard::Compacted() const {
  Compaction out;
  SearchBoard& b = out.board;
  b.m_autoDelete = m_autoDelete;
  b.m_emptySymbol = m_emptySymbol;
  b.m_capacity = m_capacity;
  b.m_columnTail.fill(kNone);
  b.m_addAllowed = m_addAllowed;
  b.m_startDue = m_startDue;
  b.m_last = m_last;
  b.m_rowMask = m_rowMask;
  const auto n = static_cast<std::size_t>(m_inPlay);
  b.m_cells.reserve(2 * n + 64);
  b.m_class.reserve(2 * n + 64);
  b.m_pairSlot.reserve((2 * n + 64) * kKinds);
  out.original.reserve(n);
  for (Ref c = m_head; c != kNone; c = m_cells[c].next) {
    b.AddNumber(m_cells[c].pos, m_cells[c].value);
    out.original.push_back(c);
  }
  for (Ref c = 0; c < static_cast<Ref>(b.m_cells.size()); ++c) b.FindPairs(c);
  out.cells = m_cells.size();
  return out;
}

// Works on a copy, so this board keeps its state. The indexes in original refer to the board after
// the steps, including numbers their fills added.
SearchBoard::Compaction SearchBoard::CompactedAfter(const std::vector<Step>& steps) const {
  SearchBoard end(*this);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    end.Apply(steps[i]);
    if (i % 4096 == 0) end.Forget();  // its history would outgrow the board
  }
  return end.Compacted();
}

// The position must lie after those already added. Pairs are not looked for here; the caller runs
// FindPairs once the links are complete.
void SearchBoard::AddNumber(std::int32_t pos, int value) {
  const Ref c = static_cast<Ref>(m_cells.size());
  const int col = pos % kCols;
  m_cells.push_back({pos, kNone, m_tail, kNone, m_columnTail[col], static_cast<std::uint8_t>(value), 0});
  m_class.push_back(static_cast<std::uint8_t>(kClass[value]));
  // A slot of -1 means that this kind of pair is not in m_pairs.
  for (std::uint32_t k = 0; k < kKinds; ++k) m_pairSlot.push_back(-1);
  // One bit per number, and above it one bit per word of those: a new word is due at numbers 0,
  // 64, 128 and so on.
  if (m_paired.size() * 64 <= static_cast<std::size_t>(c)) m_paired.push_back(0);
  if (m_pairedWords.size() * 64 < m_paired.size()) m_pairedWords.push_back(0);
  if (m_tail != kNone) m_cells[m_tail].next = c;
  else m_head = c;
  m_tail = c;
  if (m_columnTail[col] != kNone) m_cells[m_columnTail[col]].down = c;
  m_columnTail[col] = c;
  if (pos > m_last) ++m_afterLast;
  Count(c, 1);
}

// A number enters or leaves play: counts, classes and the hash follow.
void SearchBoard::Count(Ref c, int delta) {
  const int cls = kClass[m_cells[c].value];
  m_inPlay += delta;
  m_classCount[cls] += delta;
  // Delta must be 1 or -1: the parity then flips, so a class going from 2 to 3 adds an odd one and
  // from 3 to 2 takes it away.
  m_oddClasses += (m_classCount[cls] & 1) ? 1 : -1;
  // The same XOR puts a number in and takes it out, so undoing a step restores the hash.
  m_cellKeys ^= CellKey(m_cells[c].pos, m_cells[c].value);
}

std::size_t SearchBoard::Bytes() const {
  // The 1 added to the size of a Number is its byte in m_class.
  return m_cells.capacity() * (sizeof(Number) + 1) +
         m_pairSlot.capacity() * sizeof(std::int32_t) + m_pairs.capacity() * sizeof(std::uint32_t) +
         (m_paired.capacity() + m_pairedWords.capacity()) * sizeof(std::uint64_t) + m_rowMask.capacity() * sizeof(std::uint16_t) +
         m_undo.capacity() * sizeof(UndoRecord) + m_destroyed.capacity() * sizeof(Ref);
}

std::uint64_t SearchBoard::Key() const {
  // The same numbers with another last cell or fill permission have other continuations, so both
  // enter the key.
  return m_cellKeys ^ Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_last)) * 2 + (m_addAllowed ? 1 : 0));
}

// The partner is read from the links as they are now, so an entry stays valid when a neighbour
// goes and another of the same class takes its place.
SearchBoard::Step SearchBoard::StepOf(std::uint32_t entry) const {
  const Ref c = static_cast<Ref>(entry / kKinds);
  switch (entry % kKinds) {
    case kNext: return {c, m_cells[c].next};
    case kBelow: return {c, m_cells[c].down};
    default: return {c, m_tail};
  }
}

// Brings m_pairs and the two levels of bits in line with the wanted kinds, touching only those
// that differ. The cost does not depend on how many pairs the board has.
void SearchBoard::SetPairs(Ref c, std::uint8_t kinds) {
  std::uint8_t& have = m_cells[static_cast<std::size_t>(c)].kinds;
  if (kinds == have) return;
  for (std::uint32_t k = 0; k < kKinds; ++k) {
    const bool on = (kinds >> k) & 1;
    if (on == (((have >> k) & 1) != 0)) continue;
    std::int32_t& slot = m_pairSlot[static_cast<std::size_t>(c) * kKinds + k];
    if (on) {
      slot = static_cast<std::int32_t>(m_pairs.size());
      m_pairs.push_back(static_cast<std::uint32_t>(c) * kKinds + k);
    } else {
      // The last entry moves into the gap: removing 4 from 4, 9, 12 leaves 12, 9. The order of
      // m_pairs therefore depends on history, and SortedPairs sorts it.
      const std::uint32_t moved = m_pairs.back();
      m_pairs[static_cast<std::size_t>(slot)] = moved;
      m_pairSlot[moved] = slot;
      m_pairs.pop_back();
      // Comes last, as the moved entry may be the removed one itself, whose slot was just written.
      slot = -1;
    }
  }
  have = kinds;
  const std::uint64_t bit = std::uint64_t{1} << (c % 64);
  const std::size_t w = static_cast<std::size_t>(c) / 64;
  m_paired[w] = kinds == 0 ? m_paired[w] & ~bit : m_paired[w] | bit;
  const std::uint64_t wordBit = std::uint64_t{1} << (w % 64);
  std::uint64_t& words = m_pairedWords[w / 64];
  // The upper bit goes only when the whole word below is empty. Number 130 is bit 2 of word 2, and
  // that word is bit 2 of the upper level.
  words = m_paired[w] == 0 ? words & ~wordBit : words | wordBit;
}

// Numbers are indexed in reading order, so the lowest set bit is the earliest number that starts a
// pair. With no pair on the board the result is a default Step.
SearchBoard::Step SearchBoard::FirstPair() const {
  for (std::size_t high = 0; high < m_pairedWords.size(); ++high) {
    if (m_pairedWords[high] == 0) continue;
    const std::size_t w = high * 64 + static_cast<std::size_t>(std::countr_zero(m_pairedWords[high]));
    const Ref c = static_cast<Ref>(w * 64 + static_cast<std::size_t>(std::countr_zero(m_paired[w])));
    // Its partner nearest in reading order: the next number, then the one below, then the last.
    const auto kind = static_cast<std::uint32_t>(std::countr_zero(m_cells[static_cast<std::size_t>(c)].kinds));
    return StepOf(static_cast<std::uint32_t>(c) * kKinds + kind);
  }
  return {};
}

// The board stays as it is, but steps applied before this can no longer be undone. The lists go
// together because the records point into them.
void SearchBoard::Forget() {
  m_undo.clear();
  m_keptKinds.clear();
  m_fills.clear();
  m_destroyed.clear();
}

void SearchBoard::ClearPairs(Ref c) { SetPairs(c, 0); }

// The pairs whose earlier cell is c, as the rules name its partners.
void SearchBoard::FindPairs(Ref c) {
  std::uint8_t kinds = 0;
  const std::uint8_t cls = m_class[static_cast<std::size_t>(c)];
  for (const Ref p : PartnersOf(*this, c)) {
    if (m_class[static_cast<std::size_t>(p)] != cls) continue;
    // A partner that fits several kinds is filed under the first: with two numbers left, the
    // second is both next and last, and counts once as kNext.
    const Kind kind = p == m_cells[c].next ? kNext : p == m_cells[c].down ? kBelow : kLast;
    kinds |= static_cast<std::uint8_t>(1u << kind);
  }
  SetPairs(c, kinds);
}

// The number's own links are left alone, since Relink needs them to find its old neighbours.
void SearchBoard::Unlink(Ref c) {
  Count(c, -1);
  if (m_cells[c].prev != kNone) m_cells[m_cells[c].prev].next = m_cells[c].next;
  else m_head = m_cells[c].next;
  if (m_cells[c].next != kNone) m_cells[m_cells[c].next].prev = m_cells[c].prev;
  else m_tail = m_cells[c].prev;
  const int col = m_cells[c].pos % kCols;
  if (m_cells[c].up != kNone) m_cells[m_cells[c].up].down = m_cells[c].down;
  if (m_cells[c].down != kNone) m_cells[m_cells[c].down].up = m_cells[c].up;
  else m_columnTail[col] = m_cells[c].up;
  if (m_cells[c].pos > m_last) --m_afterLast;
}

// Works only when the neighbours are as they were right after the matching Unlink, hence the
// reverse order of undoing.
void SearchBoard::Relink(Ref c) {
  if (m_cells[c].prev != kNone) m_cells[m_cells[c].prev].next = c;
  else m_head = c;
  if (m_cells[c].next != kNone) m_cells[m_cells[c].next].prev = c;
  else m_tail = c;
  const int col = m_cells[c].pos % kCols;
  if (m_cells[c].up != kNone) m_cells[m_cells[c].up].down = c;
  if (m_cells[c].down != kNone) m_cells[m_cells[c].down].up = c;
  else m_columnTail[col] = c;
  if (m_cells[c].pos > m_last) ++m_afterLast;
  Count(c, 1);
}

void SearchBoard::SetCellMask(std::int32_t pos, bool symbol) {
  std::uint16_t& mask = m_rowMask[static_cast<std::size_t>(pos / kCols)];
  const auto bit = static_cast<std::uint16_t>(1u << (pos % kCols));
  mask = symbol ? mask | bit : mask & ~bit;
}

// Only the cells before and above each of the two and the first number (the pair
// across the end) see their partners change; each finds its pairs again, and
// what they had is kept for the undo.
void SearchBoard::RemovePair(Ref a, Ref b) {
  const auto keep = [&](Ref c) { m_keptKinds.push_back({c, m_cells[c].kinds}); };
  keep(a);
  keep(b);
  ClearPairs(a);
  ClearPairs(b);
  const Ref head = m_head;
  const Ref tail = m_tail;
  // The earlier number goes first. If the two are adjacent, b's links then already skip a, and the
  // neighbours gathered below are numbers still in play.
  Unlink(a);
  Unlink(b);
  SetCellMask(m_cells[a].pos, true);
  SetCellMask(m_cells[b].pos, true);
  const std::array<Ref, 4> touched{m_cells[a].prev, m_cells[b].prev, m_cells[a].up, m_cells[b].up};
  for (const Ref t : touched)
    if (t != kNone) keep(t);
  // A new first or last number changes the pair across the end. With the board empty there is no
  // number left to look at.
  const bool ends = (m_head != head || m_tail != tail) && m_head != kNone;
  if (ends) keep(m_head);
  for (const Ref t : touched)
    if (t != kNone) FindPairs(t);
  if (ends) FindPairs(m_head);
}

// Takes RemovePair back step for step: b is linked before a, and the saved kinds are set again
// without looking for partners. The argument kept is the length of m_keptKinds before the removal.
void SearchBoard::UndoPair(Ref a, Ref b, std::size_t kept) {
  SetCellMask(m_cells[a].pos, false);
  SetCellMask(m_cells[b].pos, false);
  Relink(b);
  Relink(a);
  // Walked backwards, so a number saved more than once ends with its oldest kinds.
  for (std::size_t i = m_keptKinds.size(); i > kept; --i) SetPairs(m_keptKinds[i - 1].first, m_keptKinds[i - 1].second);
  m_keptKinds.resize(kept);
}

void SearchBoard::SortedPairs(std::vector<Step>& out) const {
  out.clear();
  std::vector<std::pair<std::uint64_t, Step>> keyed;
  keyed.reserve(m_pairs.size());
  for (const std::uint32_t entry : m_pairs) {
    const Step s = StepOf(entry);
    // Orders by the second cell's position, then by kind: a second cell at position 5 gives keys
    // from 20 to 23, one at 6 starts at 24. FirstPair goes by the first cell instead.
    keyed.push_back({(static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_cells[s.second].pos)) << 2) | (entry % kKinds), s});
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& k : keyed) out.push_back(k.second);
}

int SearchBoard::FillSize() const {
  // A fill copies only the numbers up to the last written cell; those after it are dropped.
  return m_inPlay - m_afterLast;
}

SearchBoard::FillRefusal SearchBoard::CanFill() const {
  // Tested first because ExactSearch treats this answer as no fill to try, while the other
  // refusals can mark its search as cut by a limit.
  if (!m_addAllowed) return FillRefusal::NotOffered;
  // Positions here are never before the engine's (rows removed are still counted),
  // so a fill that fits here fits there.
  if (m_startDue) return FillRefusal::Unfollowed;
  // The sum is the position of the last number the fill would write, taken in 64 bits so that it
  // cannot overflow.
  if (std::int64_t{m_last} + FillSize() >= Board::kMaxCells) return FillRefusal::BoardBound;
  // Removed numbers still take up places in m_cells, so they count against the capacity.
  if (m_cells.size() + static_cast<std::size_t>(FillSize()) > m_capacity) return FillRefusal::Capacity;
  if (m_autoDelete && m_last >= 0 && m_last % kCols < kCols - 1 &&
      m_rowMask[static_cast<std::size_t>(m_last / kCols)] == kFullRow)
    return FillRefusal::Unfollowed;
  return FillRefusal::None;
}

void SearchBoard::Destroy(Ref c) {
  ClearPairs(c);
  Unlink(c);
  // UndoFill takes these back from the end of the list, the latest destroyed first.
  m_destroyed.push_back(c);
  for (const Ref t : {m_cells[c].prev, m_cells[c].up, m_head})
    if (t != kNone) FindPairs(t);
}

// Appends a copy of the numbers up to the last written cell: with numbers at 3, 7 and 12 and the
// last cell at 12, the copies go to 13, 14 and 15. It makes no check of its own, so CanFill must
// have answered None.
void SearchBoard::DoFill() {
  FillRecord record{};
  record.cells = m_cells.size();
  record.last = m_last;
  record.rows = m_rowMask.size();
  record.lastRowMask = m_last >= 0 ? m_rowMask[static_cast<std::size_t>(m_last / kCols)] : 0;
  const std::size_t destroyedBefore = m_destroyed.size();

  std::vector<int> values;
  values.reserve(static_cast<std::size_t>(FillSize()));
  for (Ref c = m_head; c != kNone && m_cells[c].pos <= m_last; c = m_cells[c].next) values.push_back(m_cells[c].value);
  // What lies after the last written cell is overwritten or emptied.
  while (m_tail != kNone && m_cells[m_tail].pos > m_last) Destroy(m_tail);
  record.destroyed = m_destroyed.size() - destroyedBefore;
  // Taken after the destroyed numbers are gone, so these are the ends to which the new numbers get
  // linked and to which UndoFill returns.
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
  // Moved on before the numbers are added, or AddNumber would count them as lying after the last
  // cell.
  m_last = std::max(newLast, m_last);
  const std::size_t first = m_cells.size();
  for (std::size_t i = 0; i < values.size(); ++i) AddNumber(start + static_cast<std::int32_t>(i), values[i]);

  if (record.tail != kNone) FindPairs(record.tail);
  for (const Ref t : record.columnTail)
    if (t != kNone) FindPairs(t);
  for (std::size_t c = first; c < m_cells.size(); ++c) FindPairs(static_cast<Ref>(c));
  if (m_head != kNone) FindPairs(m_head);
  m_fills.push_back(record);
}

void SearchBoard::UndoFill() {
  const FillRecord record = m_fills.back();
  m_fills.pop_back();
  // The added numbers are cut off the end of the vectors, so they need no unlinking: their pairs
  // and counts go here, and the recorded ends replace the links. Clearing the pairs also leaves no
  // stray bits in the words that stay.
  for (Ref c = static_cast<Ref>(m_cells.size()) - 1; c >= static_cast<Ref>(record.cells); --c) {
    ClearPairs(c);
    Count(c, -1);
  }
  for (const Ref t : record.columnTail)
    if (t != kNone) m_cells[t].down = kNone;
  if (record.tail != kNone) m_cells[record.tail].next = kNone;
  m_tail = record.tail;
  m_columnTail = record.columnTail;
  if (m_tail == kNone) m_head = kNone;
  m_cells.resize(record.cells);
  m_class.resize(record.cells);
  m_pairSlot.resize(record.cells * kKinds);
  m_paired.resize((record.cells + 63) / 64);
  m_pairedWords.resize((m_paired.size() + 63) / 64);
  // Restored before the destroyed numbers return, so that Relink counts them as lying after the
  // last cell.
  m_last = record.last;
  m_rowMask.resize(record.rows);
  if (m_last >= 0) m_rowMask[static_cast<std::size_t>(m_last / kCols)] = record.lastRowMask;
  for (std::size_t i = 0; i < record.destroyed; ++i) {
    const Ref c = m_destroyed.back();
    m_destroyed.pop_back();
    // If the returning number becomes the first, the old first one loses its pair across the end
    // and must be looked at again.
    const Ref oldHead = m_head;
    Relink(c);
    for (const Ref t : {m_cells[c].prev, m_cells[c].up, m_head, oldHead, c})
      if (t != kNone) FindPairs(t);
  }
  // These ends may still list pairs with the numbers just dropped. A fill saves no kinds, so they
  // are found afresh.
  if (m_tail != kNone) FindPairs(m_tail);
  for (const Ref t : m_columnTail)
    if (t != kNone) FindPairs(t);
  if (m_head != kNone) FindPairs(m_head);
}

void SearchBoard::Apply(Step step) {
  // Taken before the step, as both the fill permission and the length of m_keptKinds may change
  // with it.
  const UndoRecord record{step, m_addAllowed, m_keptKinds.size()};
  if (step.IsFill()) {
    DoFill();
  } else {
    RemovePair(step.first, step.second);
    // Removing a pair makes a fill available; a fill leaves the permission as it was.
    m_addAllowed = true;
  }
  m_undo.push_back(record);
}

void SearchBoard::Undo() {
  // Needs a step applied since the board was built or last told to Forget, as an empty history is
  // not checked for.
  const UndoRecord record = m_undo.back();
  m_undo.pop_back();
  if (record.step.IsFill()) UndoFill();
  else UndoPair(record.step.first, record.step.second, record.kept);
  m_addAllowed = record.addAllowed;
}

}  // namespace orv
