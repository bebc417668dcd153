// A start and a close of the game over a large settings store: the settings read
// at start-up and all of them written by the close request.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "FileRegistry.h"
#include "GameController.h"
#include "TextWindow.h"

namespace {

namespace fs = std::filesystem;

// The game's own key, then other programs' keys until the file has `bytes`.
std::string LargeStore(std::size_t bytes) {
  std::string text =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Orvenda]\n"
      "\"Version\"=\"1.0\"\n\"DelSymbol\"=\"X\"\n\"Magnify\"=\"30\"\n\"Showgrid\"=\"+\"\n"
      "\"AutoDelLines\"=\"+\"\n\"BackGroundColor\"=\"15000804\"\n\"FontColor\"=\"8388608\"\n"
      "\"FontName\"=\"MS Sans Serif\"\n\"FontSize\"=\"15\"\n\"WindowState\"=\"Normal\"\n\"AutoZoom\"=\"-\"\n\n";
  for (int key = 0; text.size() < bytes; ++key) {
    text += "[HKEY_CURRENT_USER\\SOFTWARE\\Other\\Key" + std::to_string(key) + "]\n";
    for (int value = 0; value < 100 && text.size() < bytes; ++value)
      text += "\"Value" + std::to_string(value) + "\"=\"a text of some length that another program stored\"\n";
    text += '\n';
  }
  return text;
}

void WriteWhole(const fs::path& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Argument: the store's size in bytes; one past FileRegistry::kMaxFileBytes counts as
// damaged, so its start is a first one. Each run starts from the same file.
void BM_StartAndCloseOverLargeStore(benchmark::State& st) {
  const fs::path folder = fs::temp_directory_path() / "orvenda-bench-settings";
  fs::create_directories(folder);
  const std::string store = LargeStore(static_cast<std::size_t>(st.range(0)));
  // The file type is registered already, as on every start after the first.
  WriteWhole(folder / "HKEY_CLASSES_ROOT.reg", "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.Orv]\n@=\"Orv_auto_file\"\n\n");
  std::ostream quiet(nullptr);
  for (auto _ : st) {
    st.PauseTiming();
    WriteWhole(folder / "HKEY_CURRENT_USER.reg", store);
    st.ResumeTiming();
    orv::FileRegistry registry(folder.string());
    orv::TextWindow window(quiet);
    orv::GameController controller(window, &registry);
    window.Attach(controller);
    controller.StartUp("", {});
    benchmark::DoNotOptimize(controller.OnCloseRequested());
  }
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_StartAndCloseOverLargeStore)
    ->Arg(64 << 10)
    ->Arg(1000 << 10)
    ->Arg(22 << 20)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
