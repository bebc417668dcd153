// The game's hot paths on large boards, each beside a baseline that reads or
// copies the same bytes once, so the ratio between the two shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "ByteScan.h"
#include "Game.h"
#include "PackedRows.h"
#include "RatioTable.h"

namespace {

using orv::Board;
using orv::Game;

// A board of `cells` cells (whole rows) in which every cell is removed but a
// pair of 5s at (0,0) and (2,0) with a blocking 3 between them and a few digits
// far away, so the pair can go only by the walk that wraps over the whole board.
struct WrapBoard {
  Game game;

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
    s.ClickPhase = orv::ClickPhase::FirstChosen;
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
  std::size_t selections = 0;
  for (auto _ : st) {
    board.Select();
    benchmark::DoNotOptimize(board.game.State().Status);
    // A game holds a few thousand moves, not the millions of this loop: without
    // this the undo records would cycle through their whole 64 MB bound, and
    // that memory traffic, not the selection, would decide the figure.
    if (++selections % 4096 == 0) board.game.ForgetMoves();
  }
  if (board.game.State().Status != orv::Status::Removed) st.SkipWithError("the pair was not removed");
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
struct FillMoreBoard {
  Game game;
  std::int64_t inPlay = 0;

  explicit FillMoreBoard(std::int64_t cells) {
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
  FillMoreBoard board(st.range(0));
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
  FillMoreBoard board(st.range(0));
  const auto bytes = BoardBytes(board.game.Board());
  for (auto _ : st) {
    std::vector<unsigned char> copy(bytes.size() + static_cast<std::size_t>(board.inPlay));
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    std::memcpy(copy.data() + bytes.size(), bytes.data(), static_cast<std::size_t>(board.inPlay));
    benchmark::DoNotOptimize(copy.data());
  }
}

void BM_Recount(benchmark::State& st) {
  FillMoreBoard board(st.range(0));
  for (auto _ : st) benchmark::DoNotOptimize(board.game.RecountLeft());
}

void BM_BaselineReadFillBoard(benchmark::State& st) {
  FillMoreBoard board(st.range(0));
  const auto bytes = BoardBytes(board.game.Board());
  for (auto _ : st) benchmark::DoNotOptimize(ReadOnce(bytes));
}

// Whole rows of digits with one cell in three removed, or left empty when the
// symbol is empty, as a symbol change finds them.
struct SymbolBoard {
  Game game;

  SymbolBoard(std::int64_t cells, orv::CellText symbol) {
    auto& s = game.State();
    s.DelSymbol = symbol;
    for (std::int64_t p = 0; p < cells; ++p)
      game.Board().SetCell(static_cast<int>(p % 9), static_cast<int>(p / 9),
                           p % 3 == 1 ? symbol : orv::CellText(static_cast<unsigned char>('1' + p % 9)));
    s.LastCol = 8;
    s.LastRow = static_cast<int>(cells / 9) - 1;
    game.Board().SetRowCount(s.LastRow + 1);
  }
};

// Turns between two symbols, so every round re-marks the same cells.
void BM_ChangeDelSymbol(benchmark::State& st) {
  SymbolBoard board(st.range(0), 'X');
  for (auto _ : st) {
    board.game.ChangeDelSymbol(board.game.State().DelSymbol == 'X' ? 'Y' : 'X');
    benchmark::ClobberMemory();
  }
}

// An empty old symbol matches every empty cell, those not stored yet included.
void BM_ChangeDelSymbolFromEmpty(benchmark::State& st) {
  SymbolBoard board(st.range(0), std::nullopt);
  for (auto _ : st) {
    board.game.ChangeDelSymbol('X');
    benchmark::ClobberMemory();
    st.PauseTiming();
    board.game.ChangeDelSymbol(std::nullopt);
    st.ResumeTiming();
  }
}

void BM_BaselineReadSymbolBoard(benchmark::State& st) {
  SymbolBoard board(st.range(0), 'X');
  const auto bytes = BoardBytes(board.game.Board());
  for (auto _ : st) benchmark::DoNotOptimize(ReadOnce(bytes));
}

constexpr std::int64_t kSmall = 9'999, kMedium = 999'999, kLarge = 9'999'999;

// Each form of the scans and of the packed rows by name, on the bytes of a
// symbol board of a million cells, beside BM_BaselineReadSymbolBoard/999999.
// The inputs make every scan read to the end.
std::vector<unsigned char> SymbolBoardBytes() { return BoardBytes(SymbolBoard(kMedium, 'X').game.Board()); }

// No byte kept: an any-scan cannot stop early.
std::vector<unsigned char> ClearBytes() {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(kMedium));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 3 == 1 ? 'X' : 0;
  return bytes;
}

void RegisterScanForms() {
  for (const orv::bytescan::Form& form : orv::bytescan::AvailableForms()) {
    const std::string suffix = std::string("/") + form.name;
    benchmark::RegisterBenchmark(("BM_CountKept" + suffix).c_str(), [form](benchmark::State& st) {
      const auto bytes = SymbolBoardBytes();
      for (auto _ : st) benchmark::DoNotOptimize(form.countKept(bytes.data(), bytes.size(), 'X'));
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_AnyKept" + suffix).c_str(), [form](benchmark::State& st) {
      const auto bytes = ClearBytes();
      for (auto _ : st) benchmark::DoNotOptimize(form.anyKept(bytes.data(), bytes.size(), 'X'));
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_CompactKept" + suffix).c_str(), [form](benchmark::State& st) {
      const auto bytes = SymbolBoardBytes();
      const std::size_t kept = orv::bytescan::CountKept(bytes.data(), bytes.size(), 'X');
      std::vector<unsigned char> out(kept);
      for (auto _ : st) {
        form.compactKept(bytes.data(), bytes.size(), out.data(), 'X', kept);
        benchmark::DoNotOptimize(out.data());
      }
    })->Unit(benchmark::kMicrosecond);
    // Turns between two symbols, so every round replaces the same bytes.
    benchmark::RegisterBenchmark(("BM_Replace" + suffix).c_str(), [form](benchmark::State& st) {
      auto bytes = SymbolBoardBytes();
      unsigned char symbol = 'X';
      for (auto _ : st) {
        const unsigned char next = symbol == 'X' ? 'Y' : 'X';
        form.replace(bytes.data(), bytes.size(), symbol, next);
        symbol = next;
        benchmark::ClobberMemory();
      }
    })->Unit(benchmark::kMicrosecond);
  }
}

constexpr unsigned char kPackedEmpty = 0x60, kPackedSeparator = 0xFD, kPackedStop = 0xDD;

void BM_BaselineReadPackedRows(benchmark::State& st) {
  const auto cells = SymbolBoardBytes();
  std::vector<unsigned char> packed(cells.size() / orv::packedrows::kRowCells * orv::packedrows::kPitch);
  orv::packedrows::Pack(cells.data(), cells.size() / orv::packedrows::kRowCells, packed.data(), kPackedEmpty,
                        kPackedSeparator);
  for (auto _ : st) benchmark::DoNotOptimize(ReadOnce(packed));
}

void RegisterPackedRowForms() {
  for (const orv::packedrows::Form& form : orv::packedrows::AvailableForms()) {
    const std::string suffix = std::string("/") + form.name;
    benchmark::RegisterBenchmark(("BM_PackRows" + suffix).c_str(), [form](benchmark::State& st) {
      const auto cells = SymbolBoardBytes();
      const std::size_t rows = cells.size() / orv::packedrows::kRowCells;
      std::vector<unsigned char> packed(rows * orv::packedrows::kPitch);
      for (auto _ : st) {
        form.pack(cells.data(), rows, packed.data(), kPackedEmpty, kPackedSeparator);
        benchmark::DoNotOptimize(packed.data());
      }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_UnpackRows" + suffix).c_str(), [form](benchmark::State& st) {
      auto cells = SymbolBoardBytes();
      const std::size_t rows = cells.size() / orv::packedrows::kRowCells;
      std::vector<unsigned char> packed(rows * orv::packedrows::kPitch);
      orv::packedrows::Pack(cells.data(), rows, packed.data(), kPackedEmpty, kPackedSeparator);
      for (auto _ : st)
        if (form.unpack(packed.data(), rows, cells.data(), kPackedEmpty, kPackedSeparator, kPackedStop) != rows)
          st.SkipWithError("the rows did not unpack");
    })->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

// A pair removed and taken back, and the same pair made again: the history's work
// beside the move's own.
void BM_PairMove(benchmark::State& st) {
  FillMoreBoard board(st.range(0));
  Game& game = board.game;
  const auto pair = game.Hint();
  if (!pair) st.SkipWithError("no pair on the board");
  for (auto _ : st) {
    game.State().ClickPhase = orv::ClickPhase::NoneChosen;
    game.OnCellSelected(pair->first.col, pair->first.row);
    game.OnCellSelected(pair->second.col, pair->second.row);
    st.PauseTiming();
    game.Undo();
    st.ResumeTiming();
  }
}

void BM_PairUndoRedo(benchmark::State& st) {
  FillMoreBoard board(st.range(0));
  Game& game = board.game;
  const auto pair = game.Hint();
  if (pair) {
    game.OnCellSelected(pair->first.col, pair->first.row);
    game.OnCellSelected(pair->second.col, pair->second.row);
  }
  if (!game.CanUndo()) st.SkipWithError("the pair was not removed");
  for (auto _ : st) {
    game.Undo();
    game.Redo();
  }
  st.counters["history_bytes_per_move"] = static_cast<double>(game.History().Bytes());
}

void BM_FillMoreMove(benchmark::State& st) {
  FillMoreBoard board(st.range(0));
  Game& game = board.game;
  game.State().AddAllowed = true;
  for (auto _ : st) {
    game.FillMore();
    st.PauseTiming();
    game.Undo();
    st.ResumeTiming();
  }
}

void BM_FillUndoRedo(benchmark::State& st) {
  FillMoreBoard board(st.range(0));
  Game& game = board.game;
  game.FillMore();
  for (auto _ : st) {
    game.Undo();
    game.Redo();
  }
  st.counters["history_bytes"] = static_cast<double>(game.History().Bytes());
}

// The hint on a board as play leaves it: numbers with removed cells between them.
void BM_Hint(benchmark::State& st) {
  FillMoreBoard board(st.range(0));
  for (auto _ : st) benchmark::DoNotOptimize(board.game.Hint());
}

// Short enough to repeat, so a moment of load elsewhere does not decide the ratio.
BENCHMARK(BM_SelectionWrapWalk)->Arg(27)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BaselineReadOnce)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillMore)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineCopyOnce)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Recount)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineReadFillBoard)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeDelSymbol)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeDelSymbolFromEmpty)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineReadSymbolBoard)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineReadPackedRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairMove)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairUndoRedo)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillMoreMove)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillUndoRedo)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hint)->Arg(kMedium)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  RegisterScanForms();
  RegisterPackedRowForms();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  orv::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto at = [](const char* name, std::int64_t cells) { return std::string(name) + "/" + std::to_string(cells); };
  reporter.Ratio("selection, wrap walk over an almost empty board: 10^7 cells", at("BM_SelectionWrapWalk", kLarge),
                 at("BM_SelectionWrapWalk", 27), "the same on 27 cells", 1.2);
  reporter.Ratio("fill more, 10^6 cells", at("BM_FillMore", kMedium), at("BM_BaselineCopyOnce", kMedium),
                 "one copy of the cells", 4);
  reporter.Ratio("removal symbol change, 10^6 cells", at("BM_ChangeDelSymbol", kMedium),
                 at("BM_BaselineReadSymbolBoard", kMedium), "one read of the cells", 4);
  reporter.Ratio("undo + redo of a pair, 10^7 cells", at("BM_PairUndoRedo", kLarge), at("BM_PairMove", kLarge),
                 "the pair's selection", 2);
  reporter.Ratio("undo + redo of a fill more, 10^7 cells", at("BM_FillUndoRedo", kLarge),
                 at("BM_FillMoreMove", kLarge), "the fill more", 2);
  reporter.Ratio("hint on a played board, 10^6 cells", at("BM_Hint", kMedium),
                 at("BM_BaselineReadOnce", kMedium), "one read of the cells", 4);
  benchmark::Shutdown();
  return 0;
}
