"""The game: its folder, its process on the current display, kytool, the puzzle's layout as the
game's own code gives it, and game folders of our own."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from kye2e import runner
from kye2e.checks import Failure, check, wait_for
from kye2e.processes import run, spawn, stop_process
from kye2e.xserver import window_name, windows_of

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def game_dir():
    """The game folder: KY_GAME_DIR, else the release build's."""
    return os.path.abspath(os.environ.get("KY_GAME_DIR") or os.path.join(REPO, "build", "game"))


def kytool_path():
    path = os.environ.get("KYTOOL") or os.path.join(REPO, "build", "game", "kytool")
    check(os.access(path, os.X_OK), f"no kytool at {path}")
    return path


def kytool(*args):
    """kytool's output of a command; Failure with its message when it fails."""
    result = run([kytool_path(), *map(str, args)], timeout=60)
    check(result.returncode == 0, f"kytool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return result.stdout


def first_skin(puzzle, folder=None):
    """The folder of the first skin the game folder has for the puzzle's base, as the game picks it."""
    base = json.loads(kytool("info", puzzle))["base"]["number"]
    skins = kytool("skins", base, "--game", folder or game_dir()).splitlines()
    check(skins, f"the game has no skin for base {base}")
    return skins[0]


def circle_cells(puzzle, folder=None):
    """Main-window rectangles (left, top, size) of the puzzle's circle cells with the first skin of
    the game folder for its base, as the game lays them out (kytool layout)."""
    layout = json.loads(kytool("layout", puzzle, first_skin(puzzle, folder)))
    left, top = layout["window"]["left"], layout["window"]["top"]
    return [(left + c["left"], top + c["top"], c["size"]) for c in layout["circles"]]


class Game:
    """The real executable on the current display. Use as a context manager: it is always stopped."""

    def __init__(self, folder=None, wrapper=(), env=None, executable=None, cwd=None):
        """executable: how the game is started (a link, say), by default the game folder's program;
        cwd: the working folder, by default the game folder."""
        self.folder = os.path.abspath(folder or game_dir())
        self.executable = executable or os.path.join(self.folder, "kelyorvin")
        self.cwd = cwd or self.folder
        check(os.access(self.executable, os.X_OK), f"no game at {self.executable}")
        self.wrapper, self.extra_env = list(wrapper), env or {}
        self.process = None
        self.log = tempfile.TemporaryFile()

    def __enter__(self):
        env = dict(os.environ)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.update(self.extra_env)
        self.started = time.monotonic()
        self.process = spawn(self.wrapper + [self.executable], cwd=self.cwd, env=env,
                             stdout=self.log, stderr=subprocess.STDOUT)
        return self

    def __exit__(self, *exc):
        if exc[0] is not None:
            runner.save_failure_shot()
        if self.process and self.process.poll() is None:
            stop_process(self.process)
        if exc[0] is not None:
            sys.stdout.write(self.output())
        self.log.close()

    @property
    def pid(self):
        return self.process.pid

    def output(self):
        self.log.seek(0)
        text = self.log.read().decode("utf-8", "replace")
        return f"---- the game's output ----\n{text}" if text else ""

    def running(self):
        return self.process.poll() is None

    def windows(self, visible=True):
        return windows_of(self.game_pid(), visible)

    def game_pid(self):
        """The game's own process id (the wrapper's child when wrapped)."""
        if not self.wrapper:
            return self.pid
        if not hasattr(self, "_inner"):
            # The wrapper's first child need not be the game (it may fork before it runs it): the
            # game is the descendant that runs the game's executable.
            game = os.path.realpath(self.executable)
            self._inner = wait_for("the game's process",
                                   lambda: next((p for p in _descendants(self.pid) if _runs(p, game)), None),
                                   timeout=10)
        return self._inner

    def main_window(self, timeout=20):
        """Waits for the mapped window named "Kel Yorvin" and returns it."""
        def find():
            check(self.running(), "the game ended before it showed its window\n" + self.output())
            return next((w for w in self.windows() if window_name(w) == "Kel Yorvin"), None)
        return wait_for("the main window", find, timeout=timeout)

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not end within {timeout} s")


def _descendants(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            kids = [int(k) for k in f.read().split()]
    except OSError:
        return []
    return kids + [d for k in kids for d in _descendants(k)]


def _runs(pid, executable):
    try:
        return os.path.realpath(f"/proc/{pid}/exe") == executable
    except OSError:
        return False


# ---- a game folder of our own -------------------------------------------------------------------

def solved_puzzle(source, target, colour=3):
    """Writes a copy of a puzzle file whose positions all hold one colour: every state of it is the
    solved one, so the first turn after Start wins. The turn tables are stored again under the mask
    of the new colour table."""
    with open(source, "rb") as f:
        data = bytearray(f.read())
    positions, circles = data[6], data[7]
    colours = 8 + 771 * circles
    old_mask = sum(data[colours:colours + 256]) % 256
    for k in range(1, positions + 1):
        data[colours + k] = colour
    new_mask = sum(data[colours:colours + 256]) % 256
    for c in range(circles):
        for table in (259, 515):
            start = 8 + 771 * c + table
            for k in range(1, positions + 1):
                data[start + k] ^= old_mask ^ new_mask
    with open(target, "wb") as f:
        f.write(data)


def game_copy(folder, puzzles):
    """Lays out a game folder in folder: the executable, the shared Skins, Sound and Images, and a
    Puzzles folder holding just the given {name: path} files (or functions that write them)."""
    source = game_dir()
    executable = os.path.join(folder, "kelyorvin")
    try:
        os.link(os.path.join(source, "kelyorvin"), executable)
    except OSError:
        shutil.copy2(os.path.join(source, "kelyorvin"), executable)
    for part in ("Skins", "Sound", "Images"):
        os.symlink(os.path.join(source, part), os.path.join(folder, part))
    os.mkdir(os.path.join(folder, "Puzzles"))
    for name, path in puzzles.items():
        target = os.path.join(folder, "Puzzles", name)
        if callable(path):
            path(target)
        else:
            shutil.copyfile(path, target)
    return folder
