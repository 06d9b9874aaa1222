#!/usr/bin/python3
"""No key is lost after a change of the keyboard focus (KY_DESKTOP: none, openbox or metacity). The
moment the X server gives the main window the keyboard (it shows, a dialog or box closes, it is
restored from its icon, a click or another program gives it the focus), a key pressed through the X
server as a keyboard does is acted on: F1 opens the About window, Ctrl+O the open dialog, Escape
closes them. Each change is made many times, with no pause between the change and the key, and
also while the game is too busy to read its input at once."""

import os
import signal
import sys

from kye2e.checks import check, wait_for
from kye2e.game import Game
from kye2e.inputs import click, focused_window, key, move, xdotool
from kye2e.layout import MINIMIZE_BUTTON
from kye2e.player import Player
from kye2e.runner import run_test
from kye2e.xserver import XScreen

ROUNDS = 8
CAPTION = (150, 20)                            # a point of the caption strip, between its words


def wait_keyboard(window, what):
    wait_for(f"the keyboard on {what}", lambda: focused_window() == window, timeout=10, interval=0.005)


def opens(player, keys, what):
    """Presses keys and waits for the window they open; returns it."""
    known = set(player.game.windows())
    key(*keys)
    return player.new_window(known, f"{what} after {'+'.join(keys)}")


def closes(player, window, what):
    key("Escape")
    player.wait_gone(window, f"{what} to close on Escape")


def after_show(screen):
    """Started afresh each round: the first key once the X server gives the new window the keyboard."""
    for round in range(1, 4):
        with Game() as game:
            player = Player(game, screen.x)
            wait_keyboard(player.main, f"the new main window (start {round})")
            about = opens(player, ["F1"], f"the About window (start {round})")
            closes(player, about, "the About window")
            player.close()
            check(game.wait_exit(timeout=20) == 0, "the game did not end cleanly")


def after_dialog(screen):
    """The key right after a modal window closed: About and the open dialog, one after the other."""
    with Game() as game:
        player = Player(game, screen.x)
        player.move_away()
        wait_keyboard(player.main, "the main window")
        for round in range(1, ROUNDS + 1):
            for keys, what in ((["F1"], "the About window"), (["ctrl+o"], "the open dialog")):
                window = opens(player, keys, f"{what} (round {round})")
                closes(player, window, what)
                wait_keyboard(player.main, f"the main window after {what} closed (round {round})")
        player.close()
        check(game.wait_exit(timeout=20) == 0, "the game did not end cleanly")


def after_restore(screen):
    """The key right after the main window came back from its icon."""
    with Game() as game:
        player = Player(game, screen.x)
        main = player.main
        for round in range(1, ROUNDS + 1):
            # The game's own button and, where there is one, the window manager take turns; the
            # button's click comes at once after the About window of the round before closed.
            if screen.desktop != "none" and round % 2:
                xdotool("windowminimize", main, check_status=False)
            else:
                move(*player.at(*MINIMIZE_BUTTON))
                click()
                player.move_away()
            wait_for(f"the main window to be minimized (round {round})", lambda: main not in game.windows())
            xdotool("windowactivate" if screen.desktop != "none" else "windowmap", main, check_status=False)
            wait_keyboard(main, f"the restored main window (round {round})")
            about = opens(player, ["F1"], f"the About window after the restore (round {round})")
            closes(player, about, "the About window")
            wait_keyboard(main, f"the main window after the About window closed (round {round})")
        player.close()
        check(game.wait_exit(timeout=20) == 0, "the game did not end cleanly")


def rounds_from_another_window(screen, give_back):
    """Each round another program's window takes the keyboard, then give_back(player, game, round)
    gives it to the game again and presses keys; the window they open is closed again."""
    other = XScreen()
    try:
        window = other.plain_window(20, 600, 200, 100)
        with Game() as game:
            player = Player(game, screen.x)
            player.move_away()
            for round in range(1, ROUNDS + 1):
                xdotool("windowfocus", window, check_status=False)
                wait_keyboard(window, f"the other program's window (round {round})")
                closes(player, give_back(player, game, round), "the window")
                # The desktop gives the keyboard back to the main window when the window closes; the
                # next round's move to the other window comes after that, as a person's would.
                wait_keyboard(player.main, f"the main window after the window closed (round {round})")
            player.close()
            check(game.wait_exit(timeout=20) == 0, "the game did not end cleanly")
    finally:
        other.close()


def after_focus_moved(screen):
    """The key right after the focus came back from another program's window: given by a program
    (as a task bar does) and by a click on the caption."""
    def give_back(player, game, round):
        if round % 2:
            xdotool("windowfocus", player.main, check_status=False)
        else:
            move(*player.at(*CAPTION))
            click()
            player.move_away()
        wait_keyboard(player.main, f"the main window again (round {round})")
        return opens(player, ["F1"] if round % 2 else ["ctrl+o"], f"a window of the game (round {round})")
    rounds_from_another_window(screen, give_back)


def while_busy(screen):
    """The keys arrive while the game is busy (here: stopped), so that it reads the focus change and
    all the key events in one go when it runs again: Ctrl+O must still be Ctrl+O, F1 still F1."""
    def give_back(player, game, round):
        keys = ["ctrl+o"] if round % 2 else ["F1"]
        known = set(game.windows())
        os.kill(game.pid, signal.SIGSTOP)
        try:
            xdotool("windowfocus", player.main, check_status=False)
            key(*keys)
        finally:
            os.kill(game.pid, signal.SIGCONT)
        return player.new_window(known, f"a window of the game after {'+'.join(keys)} (round {round})")
    rounds_from_another_window(screen, give_back)


CASES = {
    "show": after_show,
    "dialog": after_dialog,
    "restore": after_restore,
    "moved": after_focus_moved,
    "busy": while_busy,
}


def body(screen):
    for name in sys.argv[1:] or list(CASES):
        print(f"-- {name}")
        CASES[name](screen)


if __name__ == "__main__":
    sys.exit(run_test(body, desktops=("none", "openbox", "metacity")))
