#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "CliSession.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvenda-cli [SCRIPT]\n"
    "Plays Orvenda on the terminal, reading commands one a line from SCRIPT or standard input.\n"
    "Commands: new yes|no, click C R, menu, fill, autodel on|off, symbol [TEXT], tick [N],\n"
    "pause, save [PATH], load [PATH], show, state. Lines starting with # are skipped.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << kUsage;
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "orvenda-cli 1.0\n";
    return 0;
  }
  if (argc > 2) {
    std::cerr << kUsage;
    return 2;
  }
  orv::CliSession session(std::cout);
  if (argc == 2) {
    std::ifstream script(argv[1], std::ios::binary);
    if (!script) {
      std::cerr << "orvenda-cli: cannot read " << argv[1] << ": " << std::strerror(errno) << '\n';
      return 2;
    }
    session.Run(script, false);
    return 0;
  }
  const bool terminal = isatty(STDIN_FILENO) != 0;
  if (terminal) std::cout << "Орвенда: type commands (show, click C R, fill, new yes, ...); Ctrl+D ends.\n> " << std::flush;
  session.Run(std::cin, terminal);
  return 0;
}
