#!/usr/bin/python3
"""The game in the player's language, in the real window: English, German and Japanese, each locale
generated for the test (localedef into a folder of its own that LOCPATH names, so the machine's locales
stay as they are) and chosen by LANG. In German and Japanese the open dialog and the Info box carry the
translated titles; the buttons, the open dialog, the About window and the congratulation window show
other pictures than in English; the congratulation's letters, made from the translated word, end
within their window. The screenshots are saved beside the test for a person to look at."""

import os
import subprocess
import sys
import tempfile

from kye2e.checks import check, settled, wait_for
from kye2e.game import Game, circle_cells, game_copy, game_dir, solved_puzzle
from kye2e.inputs import click, key, move, type_text, xdotool
from kye2e.layout import BUTTON_HEIGHT, BUTTON_ROW_TOP, BUTTON_ROW_WIDTH, BUTTON_WIDTH, BUTTONS_LEFT
from kye2e.player import DISABLED, NORMAL, Player
from kye2e.runner import run_test
from kye2e.xserver import window_geometry, window_name

SOURCE = "01-Twins-Easy.KYP"
BUTTON_FACE = (192, 192, 192)
# language: (locale, the open dialog's title, the Info box's title)
LANGUAGES = {
    "en": ("C.UTF-8", "Open", "Info"),
    "de": ("de_DE.UTF-8", "Öffnen", "Information"),
    "ja": ("ja_JP.UTF-8", "開く", "情報"),
}


def generate_locales(folder):
    for name in ("de_DE", "ja_JP"):
        subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(folder, name + ".UTF-8")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def newer_version(source, target):
    """A copy of a puzzle file of a format version the game does not play: Start brings the Info box."""
    solved_puzzle(source, target)
    with open(target, "r+b") as f:
        f.seek(1)
        f.write(bytes([2]))


def letters_drawn(shot, rows):
    """Whether a pixel of the congratulation window shows in its rows (top, height)."""
    top, height = rows
    return any(BUTTON_FACE in shot.row(y) for y in range(max(top, 0), min(top + height, shot.height)))


def letters_box(shot, origin):
    """The box of the congratulation window's pixels on a screen where it stands alone."""
    ox, oy = origin
    rows = [y for y in range(shot.height) if BUTTON_FACE in shot.row(y)]
    check(rows, "no pixel of the congratulation window on the screen")
    columns = [x for x in range(shot.width) if any(shot.pixel(x, y) == BUTTON_FACE for y in range(rows[0], rows[-1] + 1, 2))]
    return columns[0] - ox, rows[0] - oy, columns[-1] + 1 - ox, rows[-1] + 1 - oy


def face_band(player, name):
    """Which band of the button skin a button shows, judged by the rows above and below its caption:
    a caption of another language may reach the button's sides, where the game's own tests look."""
    face = player.grab((BUTTONS_LEFT[name], BUTTON_ROW_TOP, BUTTON_WIDTH, BUTTON_HEIGHT))
    rows = list(range(0, 4)) + list(range(BUTTON_HEIGHT - 4, BUTTON_HEIGHT))
    scores = [sum(1 for y in rows for x in range(3, BUTTON_WIDTH - 3) if face.pixel(x, y) == band.pixel(x, y))
              for band in player.bands]
    return max(range(len(scores)), key=lambda b: scores[b])


def start(player):
    """Start, then the end of the scramble: Start disabled and Show enabled."""
    player.click_button("start")
    wait_for("Start disabled after the scramble", lambda: face_band(player, "start") == DISABLED, timeout=30)
    wait_for("Show enabled after the scramble", lambda: face_band(player, "show") == NORMAL, timeout=5)


def window_shot(screen, window):
    x, y, w, h = window_geometry(window)
    return settled(lambda: screen.x.grab(x, y, w, h), "the window's picture", quiet=0.3, timeout=10)


def play(screen, folder, language, saved):
    """One run of the game in a language; the pictures of its windows and the congratulation's letters."""
    locale, dialog_title, box_title = LANGUAGES[language]
    env = {"LANG": locale, "LC_ALL": "", "LANGUAGE": "", "LOCPATH": os.path.join(folder, "locales")}
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", SOURCE))
    shots = {}
    with Game(os.path.join(folder, "game"), env=env) as game:
        player = Player(game, screen.x)
        player.move_away()
        shots["buttons"] = player.settled((0, BUTTON_ROW_TOP, BUTTON_ROW_WIDTH, BUTTON_HEIGHT))

        # The open dialog, by its title and its picture.
        known = set(game.windows())
        player.click_button("open")
        dialog = player.new_window(known, "the open dialog")
        check(window_name(dialog) == dialog_title,
              f"{language}: the open dialog is called {window_name(dialog)!r}, not {dialog_title!r}")
        shots["dialog"] = window_shot(screen, dialog)
        dx, dy, dw, dh = window_geometry(dialog)
        move(dx + dw // 2, dy + dh // 2)
        xdotool("windowfocus", dialog, check_status=False)
        type_text("Old.KYP")
        key("Return")
        player.move_away()
        player.wait_gone(dialog, "the open dialog to close")

        # Start on a puzzle of a newer format: the Info box, then the About window.
        player.cells = cells
        known = set(game.windows())
        player.click_button("start")
        box = player.new_window(known, "the Info box")
        check(window_name(box) == box_title, f"{language}: the box is called {window_name(box)!r}, not {box_title!r}")
        shots["box"] = window_shot(screen, box)
        known = set(game.windows())
        xdotool("windowfocus", box, check_status=False)
        key("Return")
        about = player.new_window(known, "the About window after the box")
        shots["about"] = window_shot(screen, about)
        player.close_about(about)

        # The congratulation, standing alone over the plain screen.
        player.open_puzzle("Solved.KYP", cells)
        start(player)
        known = set(game.windows())
        player.select(1)
        click("right")
        message = player.new_window(known, "the congratulation window")
        mx, my, mw, mh = window_geometry(message)
        xdotool("windowunmap", player.main)
        try:
            # The window may still be unpainted for a moment on a busy machine: its letters first.
            wait_for("the congratulation's letters", lambda: letters_drawn(screen.x.grab(), (my, mh)), timeout=10)
            shot = settled(screen.x.grab, "the screen", quiet=0.2, timeout=3)
            letters = letters_box(shot, (mx, my))
            shots["congratulation"] = shot.crop(mx, my, min(mw, shot.width - mx), min(mh, shot.height - my))
        finally:
            xdotool("windowmap", player.main)
        check(0 <= letters[0] and letters[2] <= mw,
              f"{language}: the congratulation's letters span {letters[0]}..{letters[2]}, beyond the window's width {mw}")
        player.wait_gone(message, "the end of the success animation", timeout=30)
    for name, picture in shots.items():
        picture.save_png(os.path.join(saved, f"language-{language}-{name}.png"))
    return shots, letters


def body(screen):
    saved = os.getcwd()
    with tempfile.TemporaryDirectory() as folder:
        for part in ("locales", "game"):
            os.mkdir(os.path.join(folder, part))
        generate_locales(os.path.join(folder, "locales"))
        source = os.path.join(game_dir(), "Puzzles", SOURCE)
        game_copy(os.path.join(folder, "game"), {"Solved.KYP": lambda t: solved_puzzle(source, t),
                                                 "Old.KYP": lambda t: newer_version(source, t)})
        # The catalogues the build laid out beside the game folder, beside the copy too.
        os.symlink(os.path.join(game_dir(), "..", "locale"), os.path.join(folder, "locale"))
        english, english_letters = play(screen, folder, "en", saved)
        for language in ("de", "ja"):
            shots, letters = play(screen, folder, language, saved)
            for name in ("buttons", "dialog", "box", "about"):
                check(shots[name] != english[name], f"{language}: the {name} shows the English picture")
            check(letters != english_letters,
                  f"{language}: the congratulation's letters cover {letters}, as the English word's do")


if __name__ == "__main__":
    sys.exit(run_test(body))
