/*
 * Runs the game from the command line: the options are answered first, then a CliSession reads
 * commands from a script file or from standard input. Session output goes to standard output,
 * while a wrong call or an unreadable script is told on standard error and ends with exit code 2.
 */
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "AtomicFile.h"
#include "CliSession.h"
#include "OrvendaVersion.h"
#include "PrintableText.h"

namespace {

#ifdef _WIN32
constexpr const char* kEndOfInput = "Ctrl+Z, Enter";
#else
constexpr const char* kEndOfInput = "Ctrl+D";
#endif

constexpr const char* kUsage =
    "Usage: orvenda-cli [SCRIPT]\n"
    "Plays Orvenda on the terminal, reading commands one a line from SCRIPT or standard input.\n"
    "Commands: new yes|no, click C R, menu, fill, autodel on|off, symbol [TEXT], tick [N],\n"
    "pause, save [PATH], load [PATH], undo, redo, hint, winhint, solve [SECONDS], show, state. Lines starting with # are skipped.\n";

int CannotRead(const char* path, int error) {
  // Flushed first so that the session's output stands ahead of the error when both streams lead to
  // one place.
  std::cout.flush();
  // A stream can fail without setting errno; strerror(0) would then describe a success, so a fixed
  // text is used.
  std::cerr << "orvenda-cli: cannot read " << orv::Printable(path) << ": "
            << orv::Printable(error != 0 ? std::strerror(error) : "read error") << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  orv::IgnoreFileSizeSignal();
#ifdef _WIN32
  // The same bytes as on Linux: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  // Just the first argument is looked at, so an option is answered even when more arguments follow
  // it.
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << kUsage;
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "orvenda-cli " ORV_VERSION "\n";
    return 0;
  }
  if (argc > 2) {
    std::cerr << kUsage;
    return 2;
  }
  if (argc == 2) {
    std::ifstream script(argv[1], std::ios::binary);
    // Tested before the session exists, so a path that cannot be opened runs no command.
    if (!script) return CannotRead(argv[1], errno);
    orv::CliSession session(std::cout);
    session.Run(script, false);
    // A folder opens like a file and fails only at the first read.
    if (script.bad()) return CannotRead(argv[1], errno);
    return 0;
  }
  orv::CliSession session(std::cout);
#ifdef _WIN32
  const bool terminal = _isatty(_fileno(stdin)) != 0;
#else
  const bool terminal = isatty(STDIN_FILENO) != 0;
#endif
  // The prompt has no line break after it, so it is flushed to show before the first read.
  if (terminal) std::cout << "Орвенда: type commands (show, click C R, fill, new yes, ...); " << kEndOfInput << " ends.\n> " << std::flush;
  session.Run(std::cin, terminal);
  return 0;
}
