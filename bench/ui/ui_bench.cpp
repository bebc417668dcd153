// The board view and the main window on a new game's 27 cells beside a board of
// a million cells, and the game's start-up beside an empty Qt window's. Each pair
// runs in the same process run; the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "RatioTable.h"
#include "FileRegistry.h"
#include "MainWindow.h"
#include "BoardView.h"
#include "UiConvert.h"

extern char** environ;

namespace {

using orv::ui::MainWindow;
using orv::ui::BoardView;

constexpr int kNewGameCells = 27;
constexpr int kHugeCells = 1'000'008;  // 111,112 rows of nine
constexpr int kViewFullCells = 270;  // 30 rows: more than the design-size view shows
constexpr int kVastCells = 10'000'008;  // 1,111,112 rows, the most a game holds

class SilentDialogs : public orv::ui::IDialogs {
public:
  bool Confirm(QWidget*, const QString&) override { return false; }
  void Information(QWidget*, const QString&) override {}
  void Error(QWidget*, const QString&) override {}
  bool ChooseFont(QWidget*, QFont&, QColor&) override { return false; }
  bool ChooseColor(QWidget*, QColor&) override { return false; }
  std::optional<QString> OpenFile(QWidget*, const orv::ui::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> SaveFile(QWidget*, const orv::ui::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> AskText(QWidget*, const QString&, const QString&) override { return std::nullopt; }
  bool Result(QWidget*, const QString&) override { return false; }
  void ShowModal(QDialog&) override {}
  void Popup(QMenu&, const QPoint&) override {}
};

void FillDigits(orv::Board& board, int rows) {
  board.SetRowCount(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < orv::Board::kColumns; ++c)
      board.SetCell(c, r, static_cast<unsigned char>('1' + (r * 9 + c) % 9));
}

// The view alone, scrolled to the middle of its board.
struct GridSetup {
  orv::Board board;
  std::unique_ptr<BoardView> grid;
  QImage image;

  GridSetup(int cells, QSize size) {
    FillDigits(board, cells / 9);
    grid = std::make_unique<BoardView>(board);
    grid->resize(size);
    grid->show();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
    // The current cell's frame in view on either board.
    QTest::keyClick(grid.get(), Qt::Key_PageUp, Qt::ControlModifier);
    image = QImage(grid->viewport()->size(), QImage::Format_RGB32);
  }
};

// The real main window with its controller and engine, holding the board.
struct WindowSetup {
  QTemporaryDir config;
  orv::FileRegistry registry{config.path().toStdString()};
  SilentDialogs dialogs;
  MainWindow box{dialogs, &registry};

  explicit WindowSetup(int cells) {
    box.StartUp(config.path(), {});
    box.SetChecked(orv::Option::AutoZoom, false);  // a steady zoom: no resizing between clicks
    auto& game = box.Controller().Game();
    const int rows = cells / 9;
    FillDigits(game.Board(), rows);
    game.State().LastRow = rows - 1;
    game.State().LastCol = 8;
    box.BoardChanged();
    box.show();
    BoardView& grid = *box.BoardWidget();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
  }
};

// Widgets must go before the application does; main() runs these first.
std::vector<std::function<void()>>& Cleanups() {
  static std::vector<std::function<void()>> cleanups;
  return cleanups;
}

template <class Setup, class... Args>
Setup& Cached(int key, Args&&... args) {
  static std::map<int, std::unique_ptr<Setup>> cache;
  static const bool registered = (Cleanups().push_back([] { cache.clear(); }), true);
  (void)registered;
  auto& slot = cache[key];
  if (!slot) slot = std::make_unique<Setup>(std::forward<Args>(args)...);
  return *slot;
}

// Three rows in view shows the same 27 cells of text on either board, so only
// what grows with the board can make a difference; the design-size view shows
// as many cells as fit, so its baseline is a board just large enough to fill it.
QSize ViewSize(int view) { return view == 0 ? QSize(257, 75) : QSize(257, 553); }

void BM_Repaint(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  const int view = static_cast<int>(state.range(1));
  GridSetup& s = Cached<GridSetup>(cells * 2 + view, cells, ViewSize(view));
  for (auto _ : state) {
    s.grid->viewport()->render(&s.image);
    benchmark::DoNotOptimize(s.image.constBits());
  }
}

void ClickAndSettle(QWidget* viewport, const QPoint& pos) {
  QTest::mouseClick(viewport, Qt::LeftButton, {}, pos);
  QApplication::processEvents();  // the repaint the click asked for
}

void BM_ViewClick(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  GridSetup& s = Cached<GridSetup>(cells, cells, ViewSize(1));
  const int row = s.grid->topRow() + 1;
  const QPoint a = s.grid->cellRect(0, row).center();
  const QPoint b = s.grid->cellRect(1, row).center();
  for (auto _ : state) {
    ClickAndSettle(s.grid->viewport(), a);
    ClickAndSettle(s.grid->viewport(), b);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

// A pair of 1 and 2 side by side: judged and refused, so the board stays as it is.
void BM_WindowClick(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  WindowSetup& s = Cached<WindowSetup>(cells, cells);
  BoardView& grid = *s.box.BoardWidget();
  const int row = grid.topRow() + 1;
  const QPoint a = grid.cellRect(0, row).center();
  const QPoint b = grid.cellRect(1, row).center();
  for (auto _ : state) {
    ClickAndSettle(grid.viewport(), a);
    ClickAndSettle(grid.viewport(), b);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

// The probes read their settings from a folder prepared once, as after a first run
// (which asks nothing more than a notice the silent dialogs swallow here).
const QTemporaryDir& ProbeConfig() {
  static QTemporaryDir dir;
  static const bool prepared = [] {
    orv::FileRegistry registry((dir.path() + QStringLiteral("/orvenda")).toStdString());
    SilentDialogs dialogs;
    MainWindow box(dialogs, &registry);
    box.StartUp(dir.path(), {});
    return true;
  }();
  (void)prepared;
  return dir;
}

// Starts the probe and returns the seconds until its first frame: the probe
// reports the frame through a pipe, and its tear-down is waited for untimed.
double TimeToFirstFrame(const char* path, const char* arg) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // The probe inherits only the write end, as descriptor 3 (the read end, opened
  // first, holds the lower number, so the write end is never 3 itself).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(path), const_cast<char*>(arg), nullptr};
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    throw std::runtime_error("spawn failed");
  }
  char frame = 0;
  const bool framed = ::read(pipeFds[0], &frame, 1) == 1;
  const auto end = std::chrono::steady_clock::now();
  ::close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!framed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(std::string(path) + " failed");
  return std::chrono::duration<double>(end - start).count();
}

// 0: an empty window, 1: the game, 2: an empty window with one line of text.
void BM_StartUp(benchmark::State& state) {
  const char* probe = state.range(0) == 1 ? ORV_STARTUP_PROBE : MINIMAL_WINDOW_PROBE;
  const char* arg = state.range(0) == 2 ? "text" : nullptr;
  qputenv("XDG_CONFIG_HOME", ProbeConfig().path().toLocal8Bit());
  qputenv("ORV_FIRST_FRAME_FD", "3");
  for (auto _ : state) state.SetIterationTime(TimeToFirstFrame(probe, arg));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  orv::ui::RegisterFontSubstitutes();
  // The windows here and the probes keep their games in a folder of the bench's
  // own: a player's kept game is neither resumed nor claimed.
  const QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());

  for (int cells : {kNewGameCells, kHugeCells})
    benchmark::RegisterBenchmark("Repaint", BM_Repaint)->Args({cells, 0})->Unit(benchmark::kMicrosecond);
  for (int cells : {kViewFullCells, kHugeCells})
    benchmark::RegisterBenchmark("Repaint", BM_Repaint)->Args({cells, 1})->Unit(benchmark::kMicrosecond);
  for (int cells : {kNewGameCells, kHugeCells})
    benchmark::RegisterBenchmark("ViewClick", BM_ViewClick)->Arg(cells)->Unit(benchmark::kMicrosecond);
  for (int cells : {kNewGameCells, kHugeCells, kVastCells})
    benchmark::RegisterBenchmark("WindowClick", BM_WindowClick)->Arg(cells)->Unit(benchmark::kMicrosecond);
  for (int probe : {0, 1, 2})
    benchmark::RegisterBenchmark("StartUp", BM_StartUp)
        ->Arg(probe)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(2.0);

  benchmark::Initialize(&argc, argv);
  orv::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string huge = std::to_string(kHugeCells);
  const std::string small = std::to_string(kNewGameCells);
  std::printf("\n");
  reporter.Ratio("repaint, 3 rows in view, 10^6 cells", "Repaint/" + huge + "/0",
                      "Repaint/" + small + "/0", "the same on 27 cells", 1.2);
  reporter.Ratio("repaint, design-size view, 10^6 cells", "Repaint/" + huge + "/1",
                      "Repaint/" + std::to_string(kViewFullCells) + "/1", "the same on 270 cells, a full view", 1.2);
  reporter.Ratio("click on the board view, 10^6 cells", "ViewClick/" + huge, "ViewClick/" + small, "the same on 27 cells", 1.2);
  reporter.Ratio("click through the main window, 10^6 cells", "WindowClick/" + huge,
                      "WindowClick/" + small, "the same on 27 cells", 1.2);
  reporter.Ratio("click through the main window, 10^7 cells", "WindowClick/" + std::to_string(kVastCells),
                      "WindowClick/" + small, "the same on 27 cells", 1.2);
  reporter.Ratio("start-up to the first painted frame", "StartUp/1/min_time:2.000/manual_time",
                      "StartUp/0/min_time:2.000/manual_time", "an empty Qt window", 1.3);
  // What text alone costs: the font database and the first font, which no frame
  // with text avoids.
  reporter.Ratio("start-up to the first painted frame", "StartUp/1/min_time:2.000/manual_time",
                      "StartUp/2/min_time:2.000/manual_time", "a Qt window with one line of text", 1.3);
  reporter.Reference("start-up of a Qt window with one line of text", "StartUp/2/min_time:2.000/manual_time",
                     "StartUp/0/min_time:2.000/manual_time", "an empty Qt window");
  std::fflush(stdout);
  for (auto& cleanup : Cleanups()) cleanup();
  benchmark::Shutdown();
  return 0;
}
