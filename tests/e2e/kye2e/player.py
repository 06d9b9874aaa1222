"""Plays the game through its main window the way a person does: pointer, buttons, keyboard. Places
are main-window coordinates; the screen position of the window is added here."""

import os

from kye2e.checks import Failure, settled, wait_for
from kye2e.inputs import click, focused_window, key, move, type_text, xdotool
from kye2e.layout import BUTTON_HEIGHT, BUTTON_ROW_TOP, BUTTON_WIDTH, BUTTONS_LEFT, CLOSE_BUTTON
from kye2e.pictures import read_picture
from kye2e.xserver import window_geometry

NORMAL, HOT, PRESSED, DISABLED = range(4)   # the bands of Images/Button.bmp, top to bottom
ABOUT_CLOSE = (496 + 32, 160 + 12)  # the middle of the About window's Close button (its window coordinates)
AWAY = (1010, 10)            # a screen point off the main window's outline: no control, no hint


def button_centre(name):
    return BUTTONS_LEFT[name] + BUTTON_WIDTH // 2, BUTTON_ROW_TOP + BUTTON_HEIGHT // 2


def button_bands(folder):
    """The four bands (normal, hot, pressed, disabled) of the game folder's Images/Button.bmp."""
    skin = read_picture(os.path.join(folder, "Images", "Button.bmp"))
    band = skin.height // 4
    return [skin.crop(0, b * band, skin.width, band) for b in range(4)]


def band_of(face, bands):
    """Which band a button face shows: the band that most of its pixels match, leaving out the
    caption in the middle and the columns shared with the neighbours. None when no band matches
    more than half of them."""
    columns = list(range(3, 14)) + list(range(BUTTON_WIDTH - 14, BUTTON_WIDTH - 3))
    scores = [sum(1 for y in range(BUTTON_HEIGHT) for x in columns if face.pixel(x, y) == band.pixel(x, y))
              for band in bands]
    best = max(range(len(bands)), key=lambda b: scores[b])
    return best if scores[best] * 2 > BUTTON_HEIGHT * len(columns) else None


def inside(box, cell):
    """Whether a box (left, top, right, bottom) lies within a cell (left, top, width, height)."""
    left, top, right, bottom = box
    return cell[0] <= left and cell[1] <= top and right <= cell[0] + cell[2] and bottom <= cell[1] + cell[3]


def overlap(a, b):
    """Where two cells (left, top, width, height) overlap, as a cell."""
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return left, top, max(right - left, 0), max(bottom - top, 0)


class Player:
    """The person at the game: x is the screen's X connection."""

    def __init__(self, game, x, timeout=20):
        self.game, self.x = game, x
        self.main = game.main_window(timeout)
        self.bands = button_bands(game.folder)
        self.cells = []

    # where things are
    def origin(self):
        return window_geometry(self.main)[:2]

    def at(self, x, y):
        left, top = self.origin()
        return left + x, top + y

    def grab(self, box):
        """The screen under a window rectangle (left, top, width, height), as far as it is on the
        screen."""
        left, top = self.at(box[0], box[1])
        right, bottom = min(left + box[2], self.x.width), min(top + box[3], self.x.height)
        left, top = max(left, 0), max(top, 0)
        return self.x.grab(left, top, max(right - left, 1), max(bottom - top, 1))

    def shot(self):
        return self.x.grab()

    # buttons
    def band(self, name):
        return band_of(self.grab((BUTTONS_LEFT[name], BUTTON_ROW_TOP, BUTTON_WIDTH, BUTTON_HEIGHT)), self.bands)

    def wait_band(self, name, band, timeout=10):
        wait_for(f"the {name} button to show band {band} (it shows {self.band(name)})",
                 lambda: self.band(name) == band, timeout=timeout)

    def point_at(self, name):
        move(*self.at(*button_centre(name)))

    def move_away(self):
        move(*AWAY)

    def click_button(self, name):
        self.point_at(name)
        click()
        self.move_away()

    # windows
    def new_window(self, known, what, timeout=10):
        """Waits for a mapped window of the game that is not in known."""
        def appeared():
            fresh = [w for w in self.game.windows() if w not in known]
            return fresh[0] if fresh else None
        return wait_for(what, appeared, timeout=timeout)

    def open_about(self):
        """Help, and the About window that it opens."""
        known = set(self.game.windows())
        self.click_button("help")
        return self.new_window(known, "the About window")

    def close_about(self, about):
        """The About window's Close button, and the window gone."""
        ax, ay, _, _ = window_geometry(about)
        move(ax + ABOUT_CLOSE[0], ay + ABOUT_CLOSE[1])
        click()
        self.wait_gone(about, "the About window to close")
        self.move_away()

    def wait_gone(self, window, what, timeout=10):
        wait_for(what, lambda: window not in self.game.windows(), timeout=timeout)

    def settled(self, box, quiet=0.3, timeout=15):
        """The screen under box once it has stayed the same for quiet seconds."""
        return settled(lambda: self.grab(box), f"the picture at {box}", quiet, timeout)

    # the game's commands
    def focus(self):
        """Gives the main window the keyboard, as a click on it would under a window manager."""
        def focused():
            xdotool("windowfocus", self.main, check_status=False)
            return focused_window() == self.main
        wait_for("the keyboard focus on the main window", focused, timeout=5, interval=0.2)

    def open_puzzle(self, file_name, cells=None, shots=None, by_keys=False):
        """Opens a puzzle through the open dialog (from the Open button, or from Ctrl+O) by typing its
        name; waits for its picture."""
        known = set(self.game.windows())
        if by_keys:
            self.focus()
            key("ctrl+o")
        else:
            self.click_button("open")
        dialog = self.new_window(known, "the open dialog")
        if shots:
            shots("open-dialog")
        dx, dy, dw, dh = window_geometry(dialog)
        move(dx + dw // 2, dy + dh // 2)
        xdotool("windowfocus", dialog, check_status=False)
        type_text(file_name)
        key("Return")
        self.move_away()
        self.wait_gone(dialog, "the open dialog to close")
        self.cells = cells or self.cells
        if by_keys:
            self.focus()
        return self.settled(self.picture_box())

    def picture_box(self):
        left = min(c[0] for c in self.cells)
        top = min(c[1] for c in self.cells)
        right = max(c[0] + c[2] for c in self.cells)
        bottom = max(c[1] + c[2] for c in self.cells)
        return left, top, right - left, bottom - top

    def cell_box(self, circle):
        left, top, size = self.cells[circle - 1]
        return left, top, size, size

    def picture_cell_box(self, circle):
        """A circle's cell inside a grab of the picture box."""
        px, py, _, _ = self.picture_box()
        left, top, size, _ = self.cell_box(circle)
        return left - px, top - py, size, size

    def start_by_keys(self):
        """Ctrl+N, then the end of the scramble, as start() waits for it."""
        key("ctrl+n")
        self.wait_band("start", DISABLED, timeout=30)
        self.wait_band("show", NORMAL, timeout=5)
        return self.settled(self.picture_box())

    def press_and_settle(self, name, before, what, timeout=10):
        """A key that changes the picture from before; the picture once it has settled."""
        box = self.picture_box()
        key(name)
        wait_for(what, lambda: self.grab(box) != before, timeout=timeout)
        return self.settled(box)

    def start(self):
        """Start, then the end of the scramble: Start disabled and Show enabled."""
        self.click_button("start")
        self.wait_band("start", DISABLED, timeout=30)
        self.wait_band("show", NORMAL, timeout=5)
        return self.settled(self.picture_box())

    def select(self, circle):
        """Moves the pointer onto a circle's centre; once the ring around a newly selected circle has
        been drawn, the picture is settled, so that what follows compares pictures that hold it."""
        left, top, size = self.cells[circle - 1]
        box = self.picture_box()
        before = self.grab(box)
        move(*self.at(left + size // 2, top + size // 2))
        try:
            wait_for("the ring of the selected circle", lambda: self.grab(box) != before, timeout=2)
        except Failure:
            pass  # selected already, or before Start: nothing to draw
        self.settled(box)

    def turn(self, button):
        """A press of the button on the selected circle; the picture once the turn has ended."""
        box = self.picture_box()
        before = self.grab(box)
        click(button)
        wait_for(f"a {button} turn to change the picture", lambda: self.grab(box) != before, timeout=10)
        return before, self.settled(box)

    def close(self):
        move(*self.at(*CLOSE_BUTTON))
        click()
