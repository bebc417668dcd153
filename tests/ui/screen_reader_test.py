#!/usr/bin/python3
"""The game window read through AT-SPI, as a screen reader reads it.

Usage: screen_reader_test.py ORVENDA ORVENDA_CLI

Starts a virtual display (Xvfb), a session bus and the accessibility bus of its
own, then the game twice: a new game, where a pair is removed with real clicks,
and a saved game of more than a million cells. What the window reads is compared
with what orvenda-cli shows after the same moves. Every process it starts is
ended on the way out, also when a check fails or the run is interrupted.
"""

import ctypes
import importlib.util
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

APP = "Орвенда"
BOARD = "Игровое поле"
COLUMNS = 9
EMPTY, REMOVED = "пусто", "удалено"
STATUS = "Статус:"
# The panel's headings and the orvenda-cli field each one's value shows.
PANEL = {STATUS: "status", "Количество заполнений:": "fills", "Не удалено:": "left", "Счет:": "score"}
CLOCK = "Время игры:"

# Generous: a sanitizer build on a machine busy with a build starts slowly.
START_SECONDS = 120
# One AT-SPI call or one change to show up; a hung bus fails instead of hanging.
CALL_SECONDS = 20
# A new game, a pair removed, then 16 fills: 27 + 25 * (2**16 - 1) = 1,638,402 cells.
LARGE_GAME_FILLS = 16


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def ok(message):
    print("ok:", message, flush=True)


# --- processes -------------------------------------------------------------

def die_with_parent():
    # Killed outright, this script cannot end its children: the kernel does.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def adopt_orphans():
    # What the buses start outlives its parent when that ends first; it then becomes
    # this script's child, to be ended and reaped with the rest.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1)


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(entry))
        except (OSError, IndexError, ValueError):
            pass
    return found


class Run:
    """A temporary folder and every process started for one run."""

    def __init__(self):
        adopt_orphans()
        self.dir = tempfile.mkdtemp(prefix="orvenda-atspi-")
        # Nothing of the caller's desktop, buses or Qt platform leaks in.
        dropped = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                   "XDG_RUNTIME_DIR", "XAUTHORITY", "QT_QPA_PLATFORM", "QT_ACCESSIBILITY",
                   "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
        self.env = {k: v for k, v in os.environ.items() if k not in dropped}
        self.processes = []
        self.games = {}
        self.ended = set()

    def start(self, name, argv, env=None, pass_fds=()):
        with open(self.log_path(name), "ab") as log:
            process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                       start_new_session=True, preexec_fn=die_with_parent)
        self.processes.append(process)
        return process

    def log_path(self, name):
        return os.path.join(self.dir, name + ".log")

    def log_tail(self, name, lines=40):
        try:
            with open(self.log_path(name), encoding="utf-8", errors="replace") as log:
                return "".join(log.readlines()[-lines:])
        except OSError:
            return ""

    def end(self, process):
        self.ended.add(process.pid)
        # Once reaped, its number may be another's; close() ends what its group left.
        if process.poll() is not None:
            return
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=5)
        except ProcessLookupError:
            pass
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()

    def games_gone(self):
        """Each game that ended on its own, with the end of its log."""
        return "".join(f"\nthe game {name} ended by itself ({game.returncode}); its log:\n{self.log_tail(name)}"
                       for name, game in self.games.items()
                       if game.pid not in self.ended and game.poll() is not None)

    def close(self):
        for process in reversed(self.processes):
            self.end(process)
        deadline = time.monotonic() + 10
        while (left := children_of(os.getpid())) and time.monotonic() < deadline:
            for pid in left:
                try:
                    os.kill(pid, signal.SIGKILL)
                    os.waitpid(pid, 0)
                except (ProcessLookupError, ChildProcessError):
                    pass
        shutil.rmtree(self.dir, ignore_errors=True)


def read_ready_line(fd, process, seconds):
    """The line a starting server writes to fd once it is ready, or None."""
    data = b""
    deadline = time.monotonic() + seconds
    while not data.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            chunk = os.read(fd, 4096)
            if not chunk:
                break
            data += chunk
        elif process.poll() is not None:
            break
    os.close(fd)
    return data.decode().strip() or None


def start_ready_server(run, name, argv_for_fd, env=None, attempts=3):
    """Starts a server that writes a line when it is ready; tries again when it does not."""
    for _ in range(attempts):
        read_fd, write_fd = os.pipe()
        process = run.start(name, argv_for_fd(write_fd), env=env, pass_fds=(write_fd,))
        os.close(write_fd)
        line = read_ready_line(read_fd, process, START_SECONDS / attempts)
        if line:
            return line
        run.end(process)
    raise Failure(f"{name} did not start after {attempts} attempts; its log:\n{run.log_tail(name)}")


def start_display(run):
    number = start_ready_server(run, "xvfb", lambda fd: [
        "Xvfb", "-displayfd", str(fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"])
    return ":" + number


def start_session_bus(run, display):
    env = dict(run.env, DISPLAY=display)
    return start_ready_server(run, "dbus", lambda fd: [
        "dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={fd}",
        f"--address=unix:dir={run.dir}"], env=env)


def wait_for_accessibility_bus(session_address):
    """Asks the session bus for the accessibility bus, which it starts when first asked."""
    from gi.repository import Gio, GLib
    bus = Gio.DBusConnection.new_for_address_sync(
        session_address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    errors = []

    def address():
        try:
            reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                  GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, CALL_SECONDS * 1000, None)
            return reply.unpack()[0]
        except GLib.Error as error:
            check(Gio.DBusError.get_remote_error(error) != "org.freedesktop.DBus.Error.ServiceUnknown",
                  "the session bus cannot start the accessibility bus; scripts/install-deps test installs at-spi2-core")
            errors.append(error.message)
            return ""

    check(wait_until(address, START_SECONDS),
          f"the accessibility bus (at-spi-bus-launcher, org.a11y.Bus) did not start: {errors[-1:]}")
    bus.close_sync(None)


def check_tools():
    for tool in ("Xvfb", "dbus-daemon", "xdotool"):
        check(shutil.which(tool), f"{tool} is missing; scripts/install-deps test installs it")
    for module in ("gi", "pyatspi"):
        check(importlib.util.find_spec(module), f"Python's {module} is missing; scripts/install-deps test installs "
              "python3-pyatspi (run this script with Debian's /usr/bin/python3)")


def connect_atspi(display, session_address):
    # libatspi finds the buses through the environment when it is first used.
    os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=session_address)
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    import pyatspi
    Atspi.set_timeout(CALL_SECONDS * 1000, START_SECONDS * 1000)
    return pyatspi


# --- the game and orvenda-cli ------------------------------------------------

def fresh_home(run, name):
    home = os.path.join(run.dir, name)
    config = os.path.join(home, ".config")
    os.makedirs(os.path.join(config, "orvenda"))
    os.makedirs(os.path.join(home, ".local", "share"))
    os.makedirs(os.path.join(home, "runtime"), mode=0o700)
    # The file type counts as registered, so no box comes before the window.
    with open(os.path.join(config, "orvenda", "HKEY_CLASSES_ROOT.reg"), "w", encoding="ascii") as reg:
        reg.write('REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.Orv]\n@="Orv_auto_file"\n\n')
    return home


def start_game(run, orvenda, display, session_address, name, args=()):
    home = fresh_home(run, name)
    env = dict(run.env, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=session_address, HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_RUNTIME_DIR=os.path.join(home, "runtime"), QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    run.games[name] = run.start(name, [orvenda, *args], env=env)
    return run.games[name]


class CliGame:
    """What orvenda-cli shows after a list of commands: its fields and the board as read aloud."""

    def __init__(self, cli, run, commands):
        script = "\n".join([*commands, "show"]) + "\n"
        result = subprocess.run([cli], input=script, capture_output=True, text=True, cwd=run.dir,
                                env=run.env, timeout=START_SECONDS)
        check(result.returncode == 0, f"orvenda-cli failed ({result.returncode}): {result.stderr}")
        self.fields, self.rows = {}, []
        for line in result.stdout.splitlines():
            key, _, value = line.partition(": ")
            if key.startswith("row "):
                self.rows.append(value)
            else:
                self.fields[key] = value
        check(len(self.rows) == int(self.fields["rows"]), "orvenda-cli's board is cut short")

    def row(self, index):
        spoken = {".": EMPTY, self.fields["symbol"]: REMOVED}
        return [spoken.get(cell, cell) for cell in self.rows[index].split(" ")]


# --- reading the window -------------------------------------------------------

def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def spoken(acc):
    """What a screen reader says for a control: its name, else the text it holds."""
    if acc.name:
        return acc.name
    try:
        return acc.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def reading_order(pyatspi, acc):
    """acc's descendants as a screen reader's review reads them. A table's cells are
    left out: asking for them all would list the whole board."""
    items = []
    for child in children(acc):
        items.append(child)
        if child.getRole() != pyatspi.ROLE_TABLE:
            items.extend(reading_order(pyatspi, child))
    return items


def describe(items):
    return "; ".join(f"{item.getRoleName()} '{spoken(item)}'" for item in items)


def find_window(pyatspi, game, run, name):
    """The game's application and its main window, once the window reads its panel."""
    from gi.repository import GLib
    desktop = pyatspi.Registry.getDesktop(0)
    found = []

    def shown():
        check(game.poll() is None, "the game ended before its window appeared")
        try:
            for app in children(desktop):
                if app.name != APP:
                    continue
                for window in children(app):
                    if any(item.name == STATUS for item in reading_order(pyatspi, window)):
                        found[:] = [app, window]
                        return True
        except GLib.Error:  # an application still registering may fail a call
            pass
        return False

    if not wait_until(shown, START_SECONDS):
        names = [app.name for app in children(desktop)]
        raise Failure(f'no application "{APP}" with its window on the accessibility bus after {START_SECONDS} s '
                      f"(applications: {names}); the game's log:\n{run.log_tail(name)}")
    return found


def find_board(pyatspi, window):
    items = reading_order(pyatspi, window)
    for item in items:
        if item.getRole() == pyatspi.ROLE_TABLE and item.name == BOARD:
            return item
    raise Failure(f'the window has no table named "{BOARD}"; a screen reader finds: {describe(items)}')


def cell_at(table, row, column):
    cell = table.queryTable().getAccessibleAt(row, column)
    check(cell is not None, f"the board has no cell at row {row}, column {column}")
    return cell


def cell_text(table, row, column):
    return cell_at(table, row, column).name


def row_texts(table, row):
    return [cell_text(table, row, column) for column in range(COLUMNS)]


def check_shape(table, rows):
    shape = table.queryTable()
    check(shape.nColumns == COLUMNS, f"the board table has {shape.nColumns} columns, not {COLUMNS}")
    check(shape.nRows == rows, f"the board table has {shape.nRows} rows, the game {rows}")


def check_rows(table, expected, rows):
    for row in rows:
        got = row_texts(table, row)
        check(got == expected.row(row),
              f"board row {row} reads {' '.join(got)}; orvenda-cli shows {' '.join(expected.row(row))}")


def panel_texts(pyatspi, window):
    """Each heading of the panel with what a screen reader reads right after it."""
    items = reading_order(pyatspi, window)
    texts = {}
    for heading, value in zip(items, items[1:]):
        if heading.name in (*PANEL, CLOCK):
            texts[heading.name] = spoken(value)
    return texts, items


def check_panel(pyatspi, window, expected):
    texts, items = panel_texts(pyatspi, window)
    for heading, field in PANEL.items():
        check(heading in texts, f'the window reads no "{heading}"; a screen reader finds: {describe(items)}')
        check(texts[heading] == expected.fields[field],
              f'"{heading}" is followed by "{texts[heading]}"; orvenda-cli shows {field}: {expected.fields[field]}')
    check(re.fullmatch(r"\d+:\d\d:\d\d", texts.get(CLOCK, "")),
          f'"{CLOCK}" is followed by "{texts.get(CLOCK)}", not a time')
    ok("the panel reads " + "; ".join(f"{heading} {text}" for heading, text in texts.items()))


def wait_for_mapped_window(display, game):
    """Clicks go to the window only once the X server shows it; Qt may tell AT-SPI before."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                           capture_output=True, timeout=START_SECONDS, env=dict(os.environ, DISPLAY=display))
    check(found.returncode == 0, f"no window of the game is shown on {display}")


def click_cell(pyatspi, display, table, row, column):
    """A real left click at the cell's place on the screen, as AT-SPI gives it."""
    box = cell_at(table, row, column).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    board = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    check(box.width > 0 and box.height > 0 and board.x <= x < board.x + board.width
          and board.y <= y < board.y + board.height,
          f"cell ({row}, {column}) is at {tuple(box)}, not on the board at {tuple(board)}")
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True, timeout=CALL_SECONDS,
                   env=dict(os.environ, DISPLAY=display))


def run_checks(checks):
    """Runs checks(run) and says PASS or FAIL; interrupted or failed, the run still
    ends what it started. Returns the exit status."""
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, lambda signum, frame: sys.exit(f"interrupted by signal {signum}"))
    run = Run()
    try:
        checks(run)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {failure}{run.games_gone()}", flush=True)
        return 1
    finally:
        run.close()
    print("PASS")
    return 0


# --- the checks ----------------------------------------------------------------

def check_new_board(table, start):
    check_shape(table, len(start.rows))
    check_rows(table, start, range(len(start.rows)))
    first = " ".join(row_texts(table, 0))
    ok(f'"{BOARD}" is a table of {len(start.rows)} rows and {COLUMNS} columns; its first row reads {first}')


def remove_pair_by_clicks(pyatspi, run, cli, display, game, table):
    """Clicks the new game's two 1s of the first column; returns orvenda-cli's game after the same."""
    pair = [(0, 0), (1, 0)]  # (row, column)
    wait_for_mapped_window(display, game)
    for row, column in pair:
        click_cell(pyatspi, display, table, row, column)

    def pair_texts():
        return [cell_text(table, row, column) for row, column in pair]

    wait_until(lambda: pair_texts() == [REMOVED, REMOVED], CALL_SECONDS)
    check(pair_texts() == [REMOVED, REMOVED],
          f"after clicks on cells {pair} (row, column) they read {pair_texts()}, not {REMOVED}")
    removed = CliGame(cli, run, [f"click {column} {row}" for row, column in pair])
    check_rows(table, removed, range(len(removed.rows)))
    ok(f"after two clicks the pair reads {pair_texts()}, the board as orvenda-cli shows it")
    return removed


def check_hint_note(pyatspi, run, cli, display, window, commands):
    """H marks a pair: the status line names its digits, and its description says where
    they stand, as orvenda-cli's hint gives the pair."""
    expected = CliGame(cli, run, [*commands, "hint"])
    c1, r1, c2, r2 = (int(n) for n in expected.fields["hint"].split())
    first, second = expected.rows[r1].split(" ")[c1], expected.rows[r2].split(" ")[c2]
    shown = f"Подсказка: пара {first} и {second}."
    whole = (f"Подсказка: {first} в строке {r1 + 1}, столбце {c1 + 1} и "
             f"{second} в строке {r2 + 1}, столбце {c2 + 1}.")
    items = reading_order(pyatspi, window)
    line = next((value for heading, value in zip(items, items[1:]) if heading.name == STATUS), None)
    check(line is not None, f'the window reads no "{STATUS}"; a screen reader finds: {describe(items)}')
    subprocess.run(["xdotool", "key", "h"], check=True, timeout=CALL_SECONDS, env=dict(os.environ, DISPLAY=display))
    wait_until(lambda: spoken(line) == shown and line.description == whole, CALL_SECONDS)
    check(spoken(line) == shown and line.description == whole,
          f'after H the status line reads "{spoken(line)}", described as "{line.description}"; '
          f'expected "{shown}", described as "{whole}"')
    ok(f'after H the status line reads "{shown}" and is described as "{whole}"')


def check_new_game(pyatspi, run, orvenda, cli, display, bus):
    game = start_game(run, orvenda, display, bus, "new-game")
    app, window = find_window(pyatspi, game, run, "new-game")
    ok(f'the application "{app.name}" shows its window "{window.name}"')
    table = find_board(pyatspi, window)
    check_new_board(table, CliGame(cli, run, []))
    removed = remove_pair_by_clicks(pyatspi, run, cli, display, game, table)
    check_panel(pyatspi, window, removed)
    check_hint_note(pyatspi, run, cli, display, window, ["click 0 0", "click 0 1"])
    run.end(game)


def check_large_game(pyatspi, run, orvenda, cli, display, bus):
    saved = os.path.join(run.dir, "large.Orv")
    commands = ["click 0 0", "click 0 1", *["fill"] * LARGE_GAME_FILLS, f"save {saved}"]
    expected = CliGame(cli, run, commands)
    rows = len(expected.rows)
    check(rows * COLUMNS >= 10**6, f"the large game has only {rows} rows")

    game = start_game(run, orvenda, display, bus, "large-game", [saved])
    _, window = find_window(pyatspi, game, run, "large-game")
    table = find_board(pyatspi, window)
    # Only by row and column: asking for the table's children would list them all.
    began = time.monotonic()
    check_shape(table, rows)
    sample = [0, 1, rows // 2, rows - 2, rows - 1]
    check_rows(table, expected, sample)
    seconds = time.monotonic() - began
    check(table.queryTable().getAccessibleAt(rows, 0) is None, f"the board answers a cell at row {rows}, past its end")
    check(REMOVED in row_texts(table, 0) and EMPTY in row_texts(table, rows - 1),
          f"the large board's first row reads {row_texts(table, 0)} and its last {row_texts(table, rows - 1)}")
    ok(f"a board of {rows} rows answers its size and {len(sample) * COLUMNS} cells "
       f"in {seconds:.2f} s; its last row reads {' '.join(row_texts(table, rows - 1))}")
    run.end(game)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    orvenda, cli = (os.path.abspath(path) for path in sys.argv[1:])

    def checks(run):
        check_tools()
        for program in (orvenda, cli):
            check(os.access(program, os.X_OK), f"{program} is no program")
        display = start_display(run)
        bus = start_session_bus(run, display)
        wait_for_accessibility_bus(bus)
        ok(f"display {display}, session bus and accessibility bus started")
        pyatspi = connect_atspi(display, bus)
        from gi.repository import GLib
        try:
            check_new_game(pyatspi, run, orvenda, cli, display, bus)
            check_large_game(pyatspi, run, orvenda, cli, display, bus)
        except GLib.Error as error:
            raise Failure(f"an AT-SPI call failed: {error.message}")

    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
