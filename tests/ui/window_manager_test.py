#!/usr/bin/python3
"""The game window under a real window manager (openbox) on a virtual display.

Usage: window_manager_test.py ORVENDA

Maximised and restored again, as a title bar's button or a task bar asks the
window manager to, the window comes back at the size it had before, every time:
openbox says the window is normal again before it gives the old size back, and a
window that shrinks itself to the screen in between keeps the maximised size.
Every process it starts is ended on the way out.
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_reader_test import (START_SECONDS, check, fresh_home, ok, run_checks,  # noqa: E402
                                start_display, wait_until)

CLIENT_SIZE = (512, 545)
# The race is won or lost anew at each restore: several make a loss all but certain.
CYCLES = 10
# How long after a restore a late resize of the window's own could still come.
SETTLE_SECONDS = 1.5


def x11(display, *argv):
    result = subprocess.run(argv, capture_output=True, text=True, timeout=START_SECONDS,
                            env=dict(os.environ, DISPLAY=display))
    check(result.returncode == 0, f"{' '.join(argv)} failed: {result.stderr.strip()}")
    return result.stdout


def client_size(display, window):
    info = x11(display, "xwininfo", "-id", window)
    width = re.search(r"Width: (\d+)", info)
    height = re.search(r"Height: (\d+)", info)
    check(width and height, f"xwininfo says no size: {info}")
    return int(width.group(1)), int(height.group(1))


def maximised(display, window, on):
    x11(display, "wmctrl", "-i", "-r", window, "-b", f"{'add' if on else 'remove'},maximized_vert,maximized_horz")


def start_window_manager(run, display):
    run.start("openbox", ["openbox"], env=dict(run.env, DISPLAY=display))

    def running():
        return subprocess.run(["wmctrl", "-m"], capture_output=True, timeout=START_SECONDS,
                              env=dict(os.environ, DISPLAY=display)).returncode == 0

    check(wait_until(running, START_SECONDS), f"openbox did not start; its log:\n{run.log_tail('openbox')}")


def start_game(run, orvenda, display):
    home = fresh_home(run, "game")
    env = dict(run.env, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
               QT_QPA_PLATFORM="xcb")
    game = run.start("game", [orvenda], env=env)
    run.games["game"] = game
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                           capture_output=True, text=True, timeout=START_SECONDS,
                           env=dict(os.environ, DISPLAY=display))
    check(found.returncode == 0, f"no window of the game is shown on {display}; its log:\n{run.log_tail('game')}")
    return found.stdout.split()[0]


def check_restores(display, window):
    check(wait_until(lambda: client_size(display, window) == CLIENT_SIZE, START_SECONDS),
          f"the window opens at {client_size(display, window)}, not {CLIENT_SIZE}")
    for cycle in range(1, CYCLES + 1):
        maximised(display, window, True)
        check(wait_until(lambda: client_size(display, window)[0] > CLIENT_SIZE[0], START_SECONDS),
              f"maximising {cycle}: the window stays at {client_size(display, window)}")
        maximised(display, window, False)
        check(wait_until(lambda: client_size(display, window) == CLIENT_SIZE, START_SECONDS),
              f"restore {cycle}: the window stays at {client_size(display, window)}, not {CLIENT_SIZE}")
        time.sleep(SETTLE_SECONDS)
        check(client_size(display, window) == CLIENT_SIZE,
              f"restore {cycle}: the window changed its size again to {client_size(display, window)}")
    ok(f"maximised and restored {CYCLES} times, the window came back at {CLIENT_SIZE} every time")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    orvenda = os.path.abspath(sys.argv[1])

    def checks(run):
        for tool in ("Xvfb", "openbox", "wmctrl", "xwininfo", "xdotool"):
            check(shutil.which(tool), f"{tool} is missing; scripts/install-deps test installs it")
        check(os.access(orvenda, os.X_OK), f"{orvenda} is no program")
        display = start_display(run)
        start_window_manager(run, display)
        check_restores(display, start_game(run, orvenda, display))

    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
