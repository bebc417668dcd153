#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "BoardLayout.h"
#include "PlanWriter.h"
#include "SearchBoard.h"

namespace orv {

inline void PrintTo(const Cell& c, std::ostream* os) { *os << '(' << c.col << ',' << c.row << ')'; }

namespace test {
namespace {

using CellPair = std::pair<Cell, Cell>;
using Step = SearchBoard::Step;

bool Before(Cell a, Cell b) { return Board::PosOf(a.col, a.row) < Board::PosOf(b.col, b.row); }

struct CellLess {
  bool operator()(const CellPair& x, const CellPair& y) const {
    const auto key = [](const CellPair& p) {
      return std::pair{Board::PosOf(p.first.col, p.first.row), Board::PosOf(p.second.col, p.second.row)};
    };
    return key(x) < key(y);
  }
};
using PairSet = std::set<CellPair, CellLess>;

std::vector<Cell> InPlayCells(const Game& game) {
  std::vector<Cell> cells;
  for (int r = 0; r <= game.State().LastRow; ++r)
    for (int c = 0; c < Board::kColumns; ++c)
      if (const CellText t = game.Board().Cell(c, r); t && t != game.State().DelSymbol) cells.push_back({c, r});
  return cells;
}

// Every two numbers the engine's own neighbour test and value rule accept.
PairSet EnginePairs(const Game& game) {
  const std::vector<Cell> cells = InPlayCells(game);
  const PlayArea area{game.Board(), game.State().LastRow, game.State().DelSymbol};
  const auto value = [&](Cell c) { return *game.Board().Cell(c.col, c.row) - '0'; };
  PairSet pairs;
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j)
      if (ValuesPair(value(cells[i]), value(cells[j])) && AreNeighbours(area, cells[i], cells[j]))
        pairs.insert({cells[i], cells[j]});
  return pairs;
}

Cell CellAt(const SearchBoard& board, SearchBoard::Ref r) {
  return {board.PosOf(r) % Board::kColumns, board.PosOf(r) / Board::kColumns};
}

PairSet BoardPairs(const SearchBoard& board) {
  PairSet pairs;
  for (std::size_t i = 0; i < board.PairCount(); ++i) {
    const Step s = board.PairAt(i);
    const Cell a = CellAt(board, s.first);
    const Cell b = CellAt(board, s.second);
    EXPECT_TRUE(Before(a, b));
    EXPECT_TRUE(pairs.insert({a, b}).second) << "listed twice";
  }
  return pairs;
}

// Digits, removed cells and a few empty ones; a last row that may end early and
// hold leftovers after its end, as a loaded game can; the symbol X or none.
Game RandomBoard(std::mt19937& random) {
  const bool emptySymbol = random() % 4 == 0;
  const int rows = 1 + static_cast<int>(random() % 4);
  std::vector<std::string> layout;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    for (int c = 0; c < Board::kColumns; ++c) {
      const unsigned roll = random() % 12;
      std::string token = roll < 6 ? std::to_string(1 + random() % 9) : roll < 11 ? "X" : ".";
      if (emptySymbol && token == "X") token = ".";
      row += (c > 0 ? " " : "") + token;
    }
    layout.push_back(row);
  }
  Game game;
  Lay(game, layout, random() % 3 == 0 ? static_cast<int>(random() % 9) : 8, emptySymbol ? "" : "X");
  game.State().AddAllowed = random() % 4 != 0;
  return game;
}

// Random pairs and fills on both the engine and the search's board, line removal
// off so that positions are rows: after every move both list the same pairs and
// the same numbers, the board knows each number's state without a walk, it offers a fill only when the
// engine does, and undoing brings back each earlier position exactly.
TEST(SearchBoard, FollowsTheEngineThroughPairsFillsAndUndo) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    Game game = RandomBoard(random);
    SearchBoard board(game, false, 4000);
    std::vector<Game> games{game};
    std::vector<std::pair<std::uint64_t, PairSet>> seen{{board.Key(), BoardPairs(board)}};
    for (int move = 0; move < 40; ++move) {
      ASSERT_EQ(BoardPairs(board), EnginePairs(game)) << "round " << round << " move " << move;
      ASSERT_EQ(board.InPlay(), game.RecountLeft());
      // The hint and the board's first pair come from the same partner rule.
      const auto hint = game.Hint();
      const Step first = board.FirstPair();
      ASSERT_EQ(hint.has_value(), first.second != SearchBoard::kNone);
      if (hint) {
        ASSERT_EQ(*hint, (CellPair{CellAt(board, first.first), CellAt(board, first.second)}));
      }
      std::vector<bool> walked(board.Cells(), false);
      for (auto c = board.FirstInPlay(); c; c = board.NextInPlay(*c)) walked[static_cast<std::size_t>(*c)] = true;
      for (std::size_t c = 0; c < board.Cells(); ++c)
        ASSERT_EQ(board.IsInPlay(static_cast<SearchBoard::Ref>(c)), walked[c]) << "round " << round << " cell " << c;
      const SearchBoard::FillRefusal refusal = board.CanFill();
      if (refusal == SearchBoard::FillRefusal::None) {
        ASSERT_TRUE(game.AddAllowed() && game.FillFitsBoard());
      } else if (refusal == SearchBoard::FillRefusal::NotOffered) {
        ASSERT_FALSE(game.AddAllowed());
      }
      if (random() % 5 == 0 && board.Depth() > 0) {
        const std::size_t back = 1 + random() % board.Depth();
        for (std::size_t i = 0; i < back; ++i) board.Undo();
        games.resize(games.size() - back);
        seen.resize(seen.size() - back);
        game = games.back();
        ASSERT_EQ(board.Key(), seen.back().first);
        ASSERT_EQ(BoardPairs(board), seen.back().second);
        continue;
      }
      const bool fill = board.CanFill() == SearchBoard::FillRefusal::None &&
                        (board.PairCount() == 0 || random() % 6 == 0) && board.InPlay() < 200;
      if (fill) {
        board.Apply(Step::Fill());
        game.FillMore();
      } else if (board.PairCount() > 0) {
        const Step s = board.PairAt(random() % board.PairCount());
        const Cell a = CellAt(board, s.first);
        const Cell b = CellAt(board, s.second);
        board.Apply(s);
        game.OnCellSelected(a.col, a.row);
        ASSERT_EQ(game.OnCellSelected(b.col, b.row).verdict, Verdict::Removed);
      } else {
        break;
      }
      games.push_back(game);
      seen.push_back({board.Key(), BoardPairs(board)});
    }
  }
}

// A board compacted after random moves, and moves on it made on the original too
// through the compaction's names: both keep the same pairs, numbers, key and fill
// answer, fills after the compaction included (their cells follow in step).
TEST(SearchBoard, ACompactedBoardPlaysAsTheOriginal) {
  std::mt19937 random(23);
  const auto randomMove = [&](const SearchBoard& board) -> std::optional<Step> {
    if (board.CanFill() == SearchBoard::FillRefusal::None && board.InPlay() < 200 &&
        (board.PairCount() == 0 || random() % 6 == 0))
      return Step::Fill();
    if (board.PairCount() == 0) return std::nullopt;
    return board.PairAt(random() % board.PairCount());
  };
  for (int round = 0; round < 200; ++round) {
    const Game game = RandomBoard(random);
    // Room enough that the original's cells left behind never refuse a fill the copy makes.
    SearchBoard original(game, false, 1 << 20);
    for (int move = static_cast<int>(random() % 12); move > 0; --move)
      if (const auto step = randomMove(original)) original.Apply(*step);
    const SearchBoard::Compaction compact = original.Compacted();
    SearchBoard board = compact.board;
    for (int move = 0; move < 40; ++move) {
      ASSERT_EQ(BoardPairs(board), BoardPairs(original)) << "round " << round << " move " << move;
      ASSERT_EQ(board.InPlay(), original.InPlay());
      ASSERT_EQ(board.Key(), original.Key());
      ASSERT_EQ(board.CanFill(), original.CanFill());
      ASSERT_EQ(compact.ToOriginal(board.FirstPair()), original.FirstPair());
      const auto step = randomMove(board);
      if (!step) break;
      board.Apply(*step);
      original.Apply(compact.ToOriginal(*step));
    }
  }
}

// The values in play in reading order with their columns: what the rules see,
// whatever rows line removal took away.
std::vector<std::pair<int, int>> Sequence(const Game& game) {
  std::vector<std::pair<int, int>> out;
  for (const Cell c : InPlayCells(game)) out.push_back({c.col, *game.Board().Cell(c.col, c.row) - '0'});
  return out;
}

std::vector<std::pair<int, int>> Sequence(const SearchBoard& board) {
  std::vector<std::pair<int, int>> out;
  for (auto c = board.FirstInPlay(); c; c = board.NextInPlay(*c))
    out.push_back({board.PosOf(*c) % Board::kColumns, board.Value(*c)});
  return out;
}

// With line removal on, the written clicks name the cells the steps meant: played
// through the engine (each click followed by the removal of cleared rows), every
// pair goes and the numbers left are the board's, in order and column.
TEST(PlanWriter, NamesTheRowsLineRemovalLeaves) {
  std::mt19937 random(5);
  int removals = 0;
  for (int round = 0; round < 300; ++round) {
    // Rows of removed cells around the numbers, so that runs of cleared rows come
    // and go; the symbol X or none, and sometimes a last row that ends early.
    const std::string symbol = random() % 3 == 0 ? "" : "X";
    std::vector<std::string> layout;
    const int rows = 3 + static_cast<int>(random() % 6);
    for (int r = 0; r < rows; ++r) {
      std::string row;
      const bool sparse = random() % 2 == 0;
      for (int c = 0; c < Board::kColumns; ++c)
        row += std::string(c > 0 ? " " : "") +
               (random() % (sparse ? 8 : 2) == 0 ? std::to_string(1 + random() % 9) : symbol.empty() ? "." : symbol);
      layout.push_back(row);
    }
    Game root;
    Lay(root, layout, random() % 3 == 0 ? static_cast<int>(random() % 9) : 8, symbol);
    root.State().AddAllowed = true;
    SearchBoard board(root, true, 4000);
    std::vector<Step> steps;
    for (int move = 0; move < 30; ++move) {
      if (board.PairCount() > 0 && random() % 8 != 0) steps.push_back(board.PairAt(random() % board.PairCount()));
      else if (board.CanFill() == SearchBoard::FillRefusal::None && board.InPlay() < 100) steps.push_back(Step::Fill());
      else break;
      board.Apply(steps.back());
    }
    const Plan plan = PlanWriter(root, true).Write(steps);
    Game game = root;
    SCOPED_TRACE(testing::PrintToString(layout) + " " + testing::PrintToString(plan.Commands()));
    for (const PlanMove& m : plan.moves) {
      if (m.kind == PlanMove::Kind::Fill) {
        game.FillMore();
        continue;
      }
      game.OnCellSelected(m.first.col, m.first.row);
      removals += game.RemoveClearedRows();
      ASSERT_EQ(game.OnCellSelected(m.second.col, m.second.row).verdict, Verdict::Removed) << "round " << round;
      removals += game.RemoveClearedRows();
    }
    EXPECT_EQ(Sequence(game), Sequence(board)) << "round " << round;
  }
  EXPECT_GT(removals, 100) << "the boards should exercise line removal";
}

}  // namespace
}  // namespace test
}  // namespace orv
