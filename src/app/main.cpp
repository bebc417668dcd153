#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

#include "AtomicFile.h"
#include "OrvendaVersion.h"
#include "Startup.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvenda [FILE.Orv]\n"
    "Орвенда: a number puzzle. Remove pairs of equal digits, or of digits that add up\n"
    "to ten, when they are neighbours; clear the board to win.\n"
    "FILE is a saved game to open at start-up.\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

// --help and --version answer without a window, so they work with no display too.
bool AnsweredOnTheTerminal(int argc, char* argv[]) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) std::fputs(kUsage, stdout);
  else if (std::strcmp(argv[1], "--version") == 0) std::puts("orvenda " ORV_VERSION);
  else return false;
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AnsweredOnTheTerminal(argc, argv)) return 0;
  orv::IgnoreFileSizeSignal();
  QApplication app(argc, argv);
  orv::app::SetUpApplication();
  // In the platform's own form: the file-type registration writes it into the
  // command that opens saved games, which Windows reads with backslashes.
  orv::app::Startup windows(QDir::toNativeSeparators(QDir::currentPath()), QApplication::arguments().mid(1));
  windows.Show();
  return app.exec();
}
