#include <gtest/gtest.h>

#include "BoardLayout.h"
#include "Game.h"
#include "RandomGame.h"

namespace orv::test {
namespace {

// Everything undo must put back: every cell, the row count, the rules' state and
// the score generator's position. The clock is never taken back.
struct Picture {
  std::vector<std::string> rows;
  int rowCount;
  GameState state;
  std::uint32_t seed;

  static Picture Of(const Game& game) {
    GameState state = game.State();
    state.ClickPhase = ClickPhase::NoneChosen;  // no first cell is pending after an undo or a redo
    return {Rows(game.Board()), game.Board().RowCount(), state, game.Generator().Seed()};
  }
  bool operator==(const Picture& o) const {
    const auto key = [](const GameState& s) {
      return std::tuple(s.LastCol, s.LastRow, s.NextNumber, s.FillCount, s.ClickPhase, s.FirstCol, s.FirstRow,
                        s.SecondCol, s.SecondRow, s.LeftCount, s.Score, s.Status, s.DelSymbol, s.AddAllowed);
    };
    return rows == o.rows && rowCount == o.rowCount && key(state) == key(o.state) && seed == o.seed;
  }
};

void PrintTo(const Picture& p, std::ostream* os) {
  for (const auto& r : p.rows) *os << r << " / ";
  *os << "rows " << p.rowCount << " last " << p.state.LastCol << "," << p.state.LastRow << " left " << p.state.LeftCount
      << " score " << p.state.Score << " fills " << p.state.FillCount << " status " << static_cast<int>(p.state.Status)
      << " first " << p.state.FirstCol << "," << p.state.FirstRow << " second " << p.state.SecondCol << ","
      << p.state.SecondRow << " add " << p.state.AddAllowed << " next " << p.state.NextNumber << " seed " << p.seed;
}

struct Move {
  const char* name;
  std::vector<std::string> board;
  int lastCol;
  std::vector<Cell> clicks;  // a pair; none for a fill more
  bool autoDelete;
};

class UndoRedo : public ::testing::TestWithParam<Move> {};

TEST_P(UndoRedo, PutsBackTheStateBeforeAndAfterTheMove) {
  const Move& m = GetParam();
  Game game;
  Lay(game, m.board, m.lastCol);
  game.State().AddAllowed = true;
  game.Clock().Seconds = 5;
  if (!m.clicks.empty()) game.OnCellSelected(m.clicks[0].col, m.clicks[0].row);
  const Picture before = Picture::Of(game);
  if (m.clicks.empty()) {
    game.FillMore();
  } else {
    ASSERT_EQ(game.OnCellSelected(m.clicks[1].col, m.clicks[1].row).verdict, Verdict::Removed);
    if (m.autoDelete) game.RemoveClearedRows();
  }
  const Picture after = Picture::Of(game);
  game.Clock().Seconds = 9;

  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(Picture::Of(game), before);
  EXPECT_EQ(game.State().ClickPhase, ClickPhase::NoneChosen);
  EXPECT_EQ(game.Clock().Seconds, 9) << "the clock is not taken back";
  EXPECT_FALSE(game.Undo());
  ASSERT_TRUE(game.Redo());
  EXPECT_EQ(Picture::Of(game), after);
  EXPECT_FALSE(game.Redo());
  // Taken back and made again, the pair scores the same.
  ASSERT_TRUE(game.Undo());
  ASSERT_TRUE(game.Redo());
  EXPECT_EQ(Picture::Of(game), after);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMove, UndoRedo,
    ::testing::Values(
        Move{"RowPair", {"1 2 3 4 X X 4 7 9"}, 8, {{3, 0}, {6, 0}}, true},
        Move{"ColumnPair", {"6 1 1", "X 2 2", "4 3 3"}, 2, {{0, 0}, {0, 2}}, true},
        Move{"ReadingOrderPair", {"X X 4 3 6 3 X 9 X", "X X X X 1 X X 7 2"}, 8, {{7, 0}, {4, 1}}, true},
        Move{"WrapPair", {"X 7 X X 6 3 X 8 X", "5 4 3 2 X X X X 7"}, 8, {{8, 1}, {1, 0}}, true},
        Move{"PairClearingTwoRows", {"1 X X X X X X X X", "9 X X X X X X X X", "5 5 2"}, 2, {{0, 0}, {0, 1}}, true},
        Move{"PairClearingARowWithoutAutoDelete", {"1 9 X X X X X X X", "5 5 2"}, 2, {{0, 0}, {1, 0}}, false},
        Move{"FillMore", {"1 2 3 4 5 6 7 8 9", "1 X 1 2 1 3"}, 5, {}, true},
        Move{"FillMoreOverATail", {"1 2 X 4", "7 . 3"}, 0, {}, true},
        Move{"FillMoreOfNothing", {"X X X 4 6 X"}, 5, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndoRedoLimits, FillEndingOnTheBoundsLastCellIsTakenBack) {
  Game game;
  Lay(game, {"1 2 3"}, 2);
  Board& board = game.Board();
  // The last filled cell three short of the bound: the fill's three numbers end on its last cell.
  const Board::Pos last = Board::kMaxCells - 4;
  game.State().LastRow = static_cast<int>(last / 9);
  game.State().LastCol = static_cast<int>(last % 9);
  board.SetCell(game.State().LastCol, game.State().LastRow, 'X');
  board.SetRowCount(game.State().LastRow + 1);
  const Picture before = Picture::Of(game);
  ASSERT_TRUE(game.FillFitsBoard());
  game.FillMore();
  ASSERT_EQ(Board::PosOf(game.State().LastCol, game.State().LastRow), Board::kMaxCells - 1);
  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(game.Board().RowCount(), before.rowCount);
  EXPECT_EQ(game.State().LastCol, before.state.LastCol);
  EXPECT_EQ(game.Board().Cell(0, game.State().LastRow + 1), std::nullopt);
  EXPECT_LT(game.History().Bytes(), 1000u) << "the record holds what the fill appended, nothing more";
  ASSERT_TRUE(game.Redo());
  EXPECT_EQ(Board::PosOf(game.State().LastCol, game.State().LastRow), Board::kMaxCells - 1);
}

// A new game after its first pair: 9 and 1, across the end of row 0.
Game AfterFirstPair() {
  Game game;
  game.State().DelSymbol = 'X';
  game.NewGame();
  game.OnCellSelected(8, 0);
  game.OnCellSelected(0, 1);
  return game;
}

// What a search copies: the same position, clock and pending cell, nothing to
// take back, and the game it came from keeps its moves.
TEST(UndoRedoLimits, APositionWithoutMovesIsTheSameGameWithNothingToTakeBack) {
  Game game = AfterFirstPair();
  game.FillMore();
  game.OnCellSelected(2, 0);  // a first cell pending
  game.Clock().Seconds = 7;
  const Game copy = game.WithoutMoves();
  EXPECT_EQ(Picture::Of(copy), Picture::Of(game));
  EXPECT_EQ(copy.State().ClickPhase, ClickPhase::FirstChosen);
  EXPECT_EQ(copy.Clock().Seconds, 7);
  EXPECT_FALSE(copy.CanUndo());
  EXPECT_EQ(copy.History().Bytes(), 0u);
  EXPECT_TRUE(game.CanUndo());
}

TEST(UndoRedoLimits, NewMovesForgetWhatWasTakenBackAndNewGamesForgetEverything) {
  Game game = AfterFirstPair();
  ASSERT_TRUE(game.Undo());
  game.OnCellSelected(0, 0);
  game.OnCellSelected(0, 1);  // 1 and 1
  EXPECT_FALSE(game.CanRedo());
  EXPECT_TRUE(game.CanUndo());
  game.NewGame();
  EXPECT_FALSE(game.CanUndo());
}

// Random games: undoing k moves and making them again lands exactly where the game
// was, and each undo lands exactly where the game was before that move.
TEST(UndoRedoLimits, RandomGamesWithRandomUndosAgreeWithTheSameGamesWithout) {
  for (unsigned seed = 1; seed <= 3 && !HasFatalFailure(); ++seed) {
    RandomGame random(seed);
    Game& game = random.game;
    std::vector<Picture> beforeEachMove;
    random.Play(200, [&] {
      if (game.State().LeftCount == 0) {
        random.Stop();
        return;
      }
      const Picture now = Picture::Of(game);
      const auto hint = game.Hint();
      if (hint && !random.OneIn(6)) {
        game.OnCellSelected(hint->first.col, hint->first.row);
        beforeEachMove.push_back(Picture::Of(game));
        if (game.OnCellSelected(hint->second.col, hint->second.row).won) {
          random.Stop();
          return;
        }
        game.RemoveClearedRows();
      } else if (game.FillFitsBoard() && game.Board().RowCount() < 200) {
        beforeEachMove.push_back(now);
        game.FillMore();
      } else {
        random.Stop();
        return;
      }
      if (random.OneIn(4)) {
        const Picture reached = Picture::Of(game);
        const int k = 1 + random.Pick(static_cast<int>(std::min<std::size_t>(beforeEachMove.size(), 5)));
        for (int i = 0; i < k; ++i) {
          ASSERT_TRUE(game.Undo());
          ASSERT_EQ(Picture::Of(game), beforeEachMove[beforeEachMove.size() - 1 - static_cast<std::size_t>(i)])
              << "undo " << i;
        }
        for (int i = 0; i < k; ++i) ASSERT_TRUE(game.Redo());
        ASSERT_EQ(Picture::Of(game), reached);
      }
    });
  }
}

}  // namespace
}  // namespace orv::test
