#!/usr/bin/python3
"""Keys under a keyboard layout of another script: the game in Russian with the Russian layout. Alt and
a button's underlined Cyrillic letter click the button (Справка opens the About window, Открыть the
open dialog), and Ctrl+O works on the key that carries O in the Latin layout, as in the desktop's other
programs, although that key gives Щ here."""

import subprocess
import sys

from kye2e.checks import wait_for
from kye2e.game import Game
from kye2e.inputs import key
from kye2e.player import Player
from kye2e.runner import run_test
from kye2e.xserver import window_name

ABOUT = ""  # the About window has no title: it is shaped and draws its own face


def opens_window(player, keys, title, what):
    """Presses the keys and waits for a new window of the game with that title; Escape closes it."""
    known = set(player.game.windows())
    key(*keys)
    window = wait_for(what, lambda: next((w for w in player.game.windows()
                                          if w not in known and window_name(w) == title), None))
    key("Escape")
    player.wait_gone(window, f"{what} to close on Escape")


def body(screen):
    subprocess.run(["setxkbmap", "-layout", "ru"], check=True)
    with Game(env={"LANG": "C.UTF-8", "LANGUAGE": "ru"}) as game:
        player = Player(game, screen.x)
        player.focus()
        opens_window(player, ["alt+Cyrillic_es"], ABOUT, "the About window after Alt+С")
        opens_window(player, ["alt+Cyrillic_o"], "Открыть", "the open dialog after Alt+О")
        opens_window(player, ["ctrl+Cyrillic_shcha"], "Открыть", "the open dialog after Ctrl and the key of O")


if __name__ == "__main__":
    sys.exit(run_test(body))
