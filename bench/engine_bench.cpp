// The game's hot paths on large boards, each beside a baseline that reads or
// copies the same bytes once, so the ratio between the two shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include "QuietGameWindow.h"
#include "Game.h"

namespace {

using orv::Board;
using orv::Game;

// A board of `cells` cells (whole rows) in which every cell is removed but a
// pair of 5s at (0,0) and (2,0) with a blocking 3 between them and a few digits
// far away, so the pair can go only by the walk that wraps over the whole board.
struct WrapBoard {
  orv::QuietGameWindow window;
  Game game{window};

  explicit WrapBoard(std::int64_t cells) {
    const int rows = static_cast<int>(cells / Board::kColumns);
    auto& s = game.State();
    s.DelSymbol = 'X';
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < Board::kColumns; ++c) game.Board().SetCell(c, r, 'X');
    game.Board().SetCell(0, 0, '5');
    game.Board().SetCell(1, 0, '3');
    game.Board().SetCell(2, 0, '5');
    s.LastCol = 8;
    s.LastRow = rows - 1;
    game.Board().SetRowCount(rows);
  }

  void Select() {
    auto& s = game.State();
    game.Board().SetCell(0, 0, '5');
    game.Board().SetCell(2, 0, '5');
    s.ClickPhase = 1;
    s.FirstCol = 0;
    s.FirstRow = 0;
    game.OnCellSelected(2, 0);
  }
};

// The bytes of a board, as a baseline reads them.
std::vector<unsigned char> BoardBytes(const Board& board) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(board.RowCount()) * Board::kColumns);
  for (int r = 0; r < board.RowCount(); ++r)
    for (int c = 0; c < Board::kColumns; ++c)
      bytes[static_cast<std::size_t>(r) * Board::kColumns + c] = board.Cell(c, r).value_or(0);
  return bytes;
}

// One read of every byte at memory speed: a search for a byte no board holds.
const void* ReadOnce(const std::vector<unsigned char>& bytes) { return std::memchr(bytes.data(), 0xFF, bytes.size()); }

void BM_SelectionWrapWalk(benchmark::State& st) {
  WrapBoard board(st.range(0));
  for (auto _ : st) {
    board.Select();
    benchmark::DoNotOptimize(board.game.State().StatusText);
  }
  if (board.game.State().StatusText != orv::text::kRemoved) st.SkipWithError("the pair was not removed");
  st.counters["bytes_per_cell"] =
      static_cast<double>(board.game.Board().MemoryBytes()) / static_cast<double>(st.range(0));
}

void BM_BaselineReadOnce(benchmark::State& st) {
  WrapBoard board(st.range(0));
  const auto bytes = BoardBytes(board.game.Board());
  for (auto _ : st) benchmark::DoNotOptimize(ReadOnce(bytes));
}

// A board of digits with one cell in three removed, filled to about half the
// size so that fill more doubles it to `cells`.
struct Fill {
  orv::QuietGameWindow window;
  Game game{window};
  std::int64_t inPlay = 0;

  explicit Fill(std::int64_t cells) {
    auto& s = game.State();
    s.DelSymbol = 'X';
    const std::int64_t half = cells * 3 / 5;
    for (std::int64_t p = 0; p < half; ++p) {
      const bool removed = p % 3 == 1;
      game.Board().SetCell(static_cast<int>(p % 9), static_cast<int>(p / 9),
                           removed ? 'X' : static_cast<unsigned char>('1' + p % 9));
      inPlay += removed ? 0 : 1;
    }
    s.LastCol = static_cast<int>((half - 1) % 9);
    s.LastRow = static_cast<int>((half - 1) / 9);
    s.FillCount = 1;
    game.Board().SetRowCount(s.LastRow + 1);
  }
};

// Each round fills more and then takes the new rows off again, so the board's
// storage is reused as the baseline's allocator reuses its memory.
void BM_FillMore(benchmark::State& st) {
  Fill board(st.range(0));
  auto& s = board.game.State();
  const orv::GameState before = s;
  for (auto _ : st) {
    board.game.Fill();
    benchmark::DoNotOptimize(s.LastRow);
    st.PauseTiming();
    board.game.Board().SetRowCount(before.LastRow + 1);
    s = before;
    st.ResumeTiming();
  }
}

void BM_BaselineCopyOnce(benchmark::State& st) {
  Fill board(st.range(0));
  const auto bytes = BoardBytes(board.game.Board());
  for (auto _ : st) {
    std::vector<unsigned char> copy(bytes.size() + static_cast<std::size_t>(board.inPlay));
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    std::memcpy(copy.data() + bytes.size(), bytes.data(), static_cast<std::size_t>(board.inPlay));
    benchmark::DoNotOptimize(copy.data());
  }
}

void BM_Recount(benchmark::State& st) {
  Fill board(st.range(0));
  for (auto _ : st) benchmark::DoNotOptimize(board.game.CountLeft());
}

void BM_BaselineReadFillBoard(benchmark::State& st) {
  Fill board(st.range(0));
  const auto bytes = BoardBytes(board.game.Board());
  for (auto _ : st) benchmark::DoNotOptimize(ReadOnce(bytes));
}

constexpr std::int64_t kSmall = 9'999, kMedium = 999'999, kLarge = 9'999'999;

}  // namespace

BENCHMARK(BM_SelectionWrapWalk)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineReadOnce)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillMore)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineCopyOnce)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Recount)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineReadFillBoard)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
