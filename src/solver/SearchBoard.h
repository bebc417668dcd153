#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Game.h"
#include "PairRules.h"

namespace orv {

// The solver's compact copy of a position: the numbers in play as lists in
// reading order and down each column, the pairs the rules allow now (kept up to
// date as pairs go and fills come, through PartnersOf), and a hash of the position.
// Moves are undone in the reverse order, so one board serves a whole search.
//
// Cells keep the positions they had when they were written: rows that line removal
// takes away are still counted here (PlanWriter turns positions into the rows a
// player sees). That changes nothing the rules decide, with one exception handled
// in FillRefusal: a last row that ends before column 8 and could be removed.
class SearchBoard {
public:
  using Ref = std::int32_t;  // a number: its index in reading order, fills append
  static constexpr Ref kNone = -1;

  // A pair (first before second in reading order) or a fill (first == kNone).
  struct Step {
    Ref first = kNone;
    Ref second = kNone;
    bool IsFill() const { return first == kNone; }
    static Step Fill() { return {}; }
    bool operator==(const Step&) const = default;
  };

  enum class FillRefusal {
    None,
    NotOffered,      // no pair has gone yet in this game
    BoardBound,      // the board would pass Board::kMaxCells
    Capacity,        // more cells than this board was given room for
    Unfollowed,      // the engine would first remove a last row that ends before column 8, or
                     // lay out the starting sequence (a loaded game without its first fill):
                     // this board does not follow either
  };

  // Every number in play must be a digit (the solver checks first). `capacity`
  // bounds the cells the board may ever hold, fills included.
  SearchBoard(const Game& game, bool autoDelete, std::size_t capacity);

  // The same position on a board that holds only the numbers in play, without
  // history: a long search leaves most of its cells behind it. Cell c of the new
  // board is `original[c]` here; cells later fills add follow in the same order on
  // both boards, so a step made there names cells here through ToOriginal.
  struct Compaction;
  Compaction Compacted() const;
  // The position `steps` lead to from this one, compacted.
  Compaction CompactedAfter(const std::vector<Step>& steps) const;

  // The partner rule's view (InPlayView).
  std::optional<Ref> FirstInPlay() const { return Opt(m_head); }
  std::optional<Ref> LastInPlay() const { return Opt(m_tail); }
  std::optional<Ref> NextInPlay(Ref c) const { return Opt(m_cells[c].next); }
  std::optional<Ref> NextInPlayBelow(Ref c) const { return Opt(m_cells[c].down); }

  // Whether number c is still in play: a number gone keeps its old neighbours, but
  // they no longer lead to it (moves are undone in the reverse order).
  bool IsInPlay(Ref c) const {
    const Ref prev = m_cells[c].prev;
    return prev == kNone ? m_head == c : m_cells[prev].next == c;
  }
  int Value(Ref c) const { return m_cells[c].value; }
  std::int32_t PosOf(Ref c) const { return m_cells[c].pos; }
  int InPlay() const { return m_inPlay; }
  std::size_t Cells() const { return m_cells.size(); }
  // Memory held, for the solver's budget; about kBytesPerCell a cell.
  std::size_t Bytes() const;
  static constexpr std::size_t kBytesPerCell = 48;
  // Pairs take two numbers of one class ({0}, {1,9}, {2,8}, {3,7}, {4,6}, {5});
  // a class with an odd count needs a fill before the board can clear.
  int OddClasses() const { return m_oddClasses; }
  static constexpr int ClassOf(int value) { return kClass[static_cast<std::size_t>(value)]; }
  std::uint64_t Key() const;

  // The pairs the rules allow now, in no particular order.
  std::size_t PairCount() const { return m_pairs.size(); }
  Step PairAt(std::size_t i) const { return StepOf(m_pairs[i]); }
  // The same pairs in the order of their later cell, a reading-order pair before a
  // column pair and the pair across the end last: the order plans are compared in.
  void SortedPairs(std::vector<Step>& out) const;

  // The pair the hint would name: the earliest first cell, then its earliest partner
  // (Step{} when there is none).
  Step FirstPair() const;

  FillRefusal CanFill() const;
  // Cells a fill would add.
  int FillSize() const;

  void Apply(Step step);
  void Undo();
  std::size_t Depth() const { return m_undo.size(); }
  // The moves made so far can no longer be undone: a copy made now carries no history.
  void Forget();

  // Rows by their positions here: each row's cells that hold exactly the removal
  // symbol, bit c for column c; nine bits set make a row the engine removes.
  std::uint16_t RowMask(std::int32_t row) const { return m_rowMask[static_cast<std::size_t>(row)]; }
  std::int32_t LastPos() const { return m_last; }
  std::size_t RowCount() const { return m_rowMask.size(); }

  static constexpr std::uint16_t kFullRow = 0x1FF;

private:
  SearchBoard() = default;

  enum Kind : std::uint32_t { kNext, kBelow, kLast, kKinds };
  // A digit's class is the smallest digit it pairs with.
  static constexpr std::array<int, 10> kClass = [] {
    std::array<int, 10> cls{};
    for (int v = 0; v <= 9; ++v)
      for (int u = v; u >= 0; --u)
        if (ValuesPair(u, v)) cls[static_cast<std::size_t>(v)] = u;
    return cls;
  }();

  struct FillRecord {
    std::size_t cells;            // cells before the fill
    std::int32_t last;
    std::uint16_t lastRowMask;
    std::size_t rows;
    Ref tail;
    std::array<Ref, Board::kColumns> columnTail;
    std::size_t destroyed;        // how many entries of m_destroyed it pushed
  };
  struct UndoRecord {
    Step step;
    bool addAllowed;
    std::size_t kept;  // size of m_keptKinds before a pair
  };

  static std::optional<Ref> Opt(Ref r) { return r == kNone ? std::nullopt : std::optional<Ref>(r); }
  Step StepOf(std::uint32_t entry) const;
  void AddNumber(std::int32_t pos, int value);
  void Unlink(Ref c);
  void Relink(Ref c);
  void Count(Ref c, int delta);
  void ClearPairs(Ref c);
  void FindPairs(Ref c);
  void SetPairs(Ref c, std::uint8_t kinds);  // bit k: a pair of kind k
  void RemovePair(Ref a, Ref b);
  void UndoPair(Ref a, Ref b, std::size_t kept);
  void DoFill();
  void UndoFill();
  void Destroy(Ref c);
  void SetCellMask(std::int32_t pos, bool symbol);

  bool m_autoDelete = false;
  bool m_emptySymbol = false;
  std::size_t m_capacity = 0;

  // A number and its neighbours in play, together: a search touches them together.
  struct Number {
    std::int32_t pos;
    Ref next, prev, down, up;
    std::uint8_t value;
    std::uint8_t kinds;  // the kinds of the pairs it is the first cell of, bit per kind
  };
  std::vector<Number> m_cells;
  std::vector<std::uint8_t> m_class;  // each number's class, apart: read for every partner
  std::vector<std::uint16_t> m_rowMask;
  std::vector<std::int32_t> m_pairSlot;  // per cell and kind: index in m_pairs, or -1
  std::vector<std::uint32_t> m_pairs;    // cell * kKinds + kind
  std::vector<std::uint64_t> m_paired;   // bit per cell: it is the first cell of a pair
  std::vector<std::uint64_t> m_pairedWords;  // bit per word of m_paired: it is not all zero
  Ref m_head = kNone;
  Ref m_tail = kNone;
  std::array<Ref, Board::kColumns> m_columnTail{};
  int m_inPlay = 0;
  int m_afterLast = 0;  // numbers in play after the last written cell (a loaded game's leftovers)
  std::array<int, 6> m_classCount{};
  int m_oddClasses = 0;
  std::uint64_t m_cellKeys = 0;
  std::int32_t m_last = -1;  // position of the last written cell
  bool m_addAllowed = false;
  bool m_startDue = false;  // the next fill would lay out the starting sequence

  std::vector<UndoRecord> m_undo;
  std::vector<FillRecord> m_fills;
  std::vector<Ref> m_destroyed;
  std::vector<std::pair<Ref, std::uint8_t>> m_keptKinds;  // pairs' kinds before a removal changed them
};

struct SearchBoard::Compaction {
  SearchBoard board;
  std::vector<Ref> original;
  std::size_t cells = 0;  // the cells of the board compacted, when it was

  Ref ToOriginal(Ref c) const {
    const auto i = static_cast<std::size_t>(c);
    return i < original.size() ? original[i] : static_cast<Ref>(i - original.size() + cells);
  }
  Step ToOriginal(Step step) const {
    return step.IsFill() ? step : Step{ToOriginal(step.first), ToOriginal(step.second)};
  }
};

}  // namespace orv
