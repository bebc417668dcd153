// Saving and loading a large game, beside writing and reading the same number of
// bytes with plain buffered file I/O in the same run.
#include <benchmark/benchmark.h>

#include "RatioTable.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "Game.h"
#include "OrvFile.h"
#include "PackedRows.h"

namespace {

using orv::Board;

// A played-looking board: digits, removed cells and a partly filled last row.
struct BigGame {
  orv::Game game;

  explicit BigGame(std::int64_t cells) {
    auto& s = game.State();
    s.DelSymbol = 'X';
    for (std::int64_t p = 0; p < cells; ++p)
      game.Board().SetCell(static_cast<int>(p % 9), static_cast<int>(p / 9),
                           p % 4 == 1 ? 'X' : static_cast<unsigned char>('1' + p % 9));
    s.LastCol = static_cast<int>((cells - 1) % 9);
    s.LastRow = static_cast<int>((cells - 1) / 9);
    s.FillCount = 12;
    s.Score = 345;
    game.Board().SetRowCount(s.LastRow + 1);
  }
};

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

constexpr std::int64_t kCells = 1'000'008;

// The saved game of a large board, for the plain file I/O to write and read.
std::string BigGameFile() {
  const BigGame big(kCells);
  return orv::FormatOrv(big.game);
}

void BM_SaveGame(benchmark::State& st) {
  BigGame big(kCells);
  const std::string path = TempPath("orvenda-bench-save.Orv");
  for (auto _ : st) orv::WriteFileAtomically(path, orv::FormatOrv(big.game));
  st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}

void BM_BaselineWrite(benchmark::State& st) {
  const std::string bytes = BigGameFile();
  const std::string path = TempPath("orvenda-bench-plain.bin");
  for (auto _ : st) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(bytes.size()));
  std::filesystem::remove(path);
}

// The plain write made as durable as a save: flushed and synced, renamed over the
// old file, the folder synced. What a save costs beyond this is its own work.
void BM_BaselineWriteSynced(benchmark::State& st) {
  const std::string bytes = BigGameFile();
  const std::string path = TempPath("orvenda-bench-synced.bin");
  const std::string temp = path + ".tmp";
  for (auto _ : st) {
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    ::fsync(::fileno(f));
    std::fclose(f);
    std::rename(temp.c_str(), path.c_str());
    const int folder = ::open(std::filesystem::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
  }
  st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(bytes.size()));
  std::filesystem::remove(path);
}

// Only the part before the disk: the file's bytes made from the board.
void BM_FormatOnly(benchmark::State& st) {
  BigGame big(kCells);
  for (auto _ : st) benchmark::DoNotOptimize(orv::FormatOrv(big.game));
}

// A load with the board's rows unpacked in the named form, so every form's load
// stands beside BM_BaselineRead of the same file.
void LoadGameIn(benchmark::State& st, const char* form) {
  if (!orv::packedrows::ForceForm(form)) st.SkipWithError("no such form here");
  BigGame big(kCells);
  const std::string path = TempPath("orvenda-bench-load.Orv");
  orv::WriteFileAtomically(path, orv::FormatOrv(big.game));
  BigGame target(9);
  for (auto _ : st) orv::ApplySavedGame(orv::ParseOrv(orv::ReadFileBytes(path)), target.game);
  if (target.game.Board().RowCount() != big.game.Board().RowCount()) st.SkipWithError("the game did not load");
  st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
  orv::packedrows::ForceForm(orv::packedrows::AvailableForms().front().name);
}

void BM_BaselineRead(benchmark::State& st) {
  const std::string bytes = BigGameFile();
  const std::string path = TempPath("orvenda-bench-plain-read.bin");
  orv::WriteFileAtomically(path, bytes);
  std::vector<char> buffer(bytes.size());
  for (auto _ : st) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
    std::fclose(f);
  }
  st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(bytes.size()));
  std::filesystem::remove(path);
}

// A load's reads and writes without its work: the same read, then one plain copy
// of as many bytes as the board's cells into a board-sized buffer.
void BM_BaselineReadAndCopy(benchmark::State& st) {
  const std::string bytes = BigGameFile();
  const std::string path = TempPath("orvenda-bench-plain-copy.bin");
  orv::WriteFileAtomically(path, bytes);
  std::vector<char> buffer(bytes.size());
  std::vector<char> cells(static_cast<std::size_t>(kCells));
  for (auto _ : st) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
    std::fclose(f);
    std::memcpy(cells.data(), buffer.data(), cells.size());
    benchmark::DoNotOptimize(cells.data());
  }
  std::filesystem::remove(path);
}

}  // namespace

// The synced writes wait on the disk, whose delay wanders: both sides repeat and
// count their fastest run.
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BaselineWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineWriteSynced)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FormatOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineRead)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BaselineReadAndCopy)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv) {
  for (const orv::packedrows::Form& form : orv::packedrows::AvailableForms())
    benchmark::RegisterBenchmark((std::string("BM_LoadGame/") + form.name).c_str(), LoadGameIn, form.name)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  orv::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const orv::packedrows::Form& form : orv::packedrows::AvailableForms())
    reporter.Ratio(std::string("load of a 10^6-cell game, ") + form.name + " rows", std::string("BM_LoadGame/") + form.name,
                   "BM_BaselineRead", "a plain read of the file", 2);
  reporter.Reference("plain read and one copy of the cells, 10^6 cells", "BM_BaselineReadAndCopy",
                     "BM_BaselineRead", "a plain read of the file");
  reporter.Ratio("save of a 10^6-cell game", "BM_SaveGame", "BM_BaselineWriteSynced",
                 "a plain write made as durable", 1.2);
  benchmark::Shutdown();
  return 0;
}
