// A player who never stops: the window as the program builds it, with a move
// every 1.5 seconds (the hint's pair, else a fill). After each move it prints
// "<steady clock ms> <KeptBoardHash of the game>" and goes on until it is killed.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "FileRegistry.h"
#include "KeptBoard.h"
#include "KeptGames.h"
#include "MainWindow.h"
#include "OrvFile.h"
#include "ScriptedDialogs.h"

namespace {

void Report(const orv::Game& game) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  std::printf("%lld %llu\n", static_cast<long long>(ms.count()),
              static_cast<unsigned long long>(KeptBoardHash(orv::FormatOrv(game))));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ScriptedDialogs dialogs;
  orv::FileRegistry registry(orv::DefaultRegistryFolder());
  orv::ui::MainWindow window(dialogs, &registry);
  window.Controller().SetKeptGameFolder(orv::DefaultKeptGameFolder());
  window.StartUp(QDir::currentPath(), {});
  window.show();
  orv::GameController& controller = window.Controller();
  Report(controller.Game());

  QTimer player;
  QObject::connect(&player, &QTimer::timeout, [&] {
    if (const auto pair = controller.Game().Hint()) {
      controller.OnCellSelected(pair->first.col, pair->first.row);
      controller.OnCellSelected(pair->second.col, pair->second.row);
    } else {
      controller.ControlChanged(orv::Control::FillMoreItem);
    }
    Report(controller.Game());
  });
  player.start(1500);
  return app.exec();
}
