#!/usr/bin/python3
"""The game follows the desktop it runs on (KY_DESKTOP: none, openbox or metacity): a window
minimized by the game and restored by the desktop is painted again and keeps working; a hint never
takes the keyboard; a press released outside the window costs no click; no hover outlives a modal
window; the main window is maximized the desktop's way; the close button always ends the game
cleanly; and the windows tell the window manager what they are."""

import os
import subprocess
import sys
import time

from kye2e.checks import check, wait_for
from kye2e.desktops import Panel
from kye2e.game import Game, circle_cells, game_dir
from kye2e.inputs import click, focused_window, move, press, release, wmctrl, xdotool
from kye2e.layout import CLOSE_BUTTON, MINIMIZE_BUTTON, NORMAL_SIZE, TITLE_STRIP
from kye2e.player import AWAY, NORMAL, Player
from kye2e.runner import run_test
from kye2e.xserver import window_geometry, window_property

PANEL_HEIGHT = 40
LARGE_PUZZLE = "18-Rings-Rainbow.KYP"  # its picture reaches past the window's normal size
CLEAN_RUNS = 30


def shots_folder():
    folder = os.path.join(os.getcwd(), "desktop-shots")
    os.makedirs(folder, exist_ok=True)
    return folder


def save_shot(screen, name):
    screen.shot().save_png(os.path.join(shots_folder(), f"{screen.desktop}-{name}.png"))


def restore_from_outside(screen, window):
    """What a task bar does: activate the window under a window manager, map it without one."""
    xdotool("windowactivate" if screen.desktop != "none" else "windowmap", window, check_status=False)


def ready_player(game, screen):
    """The player of a game whose main window shows, with the pointer away from it."""
    player = Player(game, screen.x)
    player.move_away()
    player.wait_band("open", NORMAL)
    return player


def close_cleanly(player, game):
    player.close()
    check(game.wait_exit(timeout=20) == 0, "the game did not end cleanly")


def restorers(screen):
    """The ways a task bar or the window manager brings an icon back."""
    if screen.desktop == "none":
        return [("map", lambda w: xdotool("windowmap", w, check_status=False))]
    return [("windowactivate", lambda w: xdotool("windowactivate", w, check_status=False)),
            ("wmctrl", lambda w: wmctrl("-i", "-a", w))]


def minimizers(screen, player):
    """The game's own button, and the window manager's minimize."""
    def by_button(_):
        move(*player.at(*MINIMIZE_BUTTON))
        click()
        player.move_away()
    ways = [("the game's button", by_button)]
    if screen.desktop != "none":
        ways.append(("the window manager", lambda w: xdotool("windowminimize", w, check_status=False)))
    return ways


def minimize_and_restore(screen):
    """A puzzle larger than the window's normal size is open. Minimized by the game's button or by the
    window manager, and restored as a task bar does: the window is maximized again, the same size as
    before, its whole picture as before; the About window is painted too."""
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", LARGE_PUZZLE))
    with Game() as game:
        player = ready_player(game, screen)
        player.open_puzzle(LARGE_PUZZLE, cells)
        main = player.main
        geometry = window_geometry(main)
        check(geometry[2] > NORMAL_SIZE[0] and geometry[3] > NORMAL_SIZE[1],
              f"the main window {geometry} is not larger than its normal size {NORMAL_SIZE}")
        whole = (0, 0, geometry[2], geometry[3])
        before = player.settled(whole)
        round = 0
        for minimized_by, minimize in minimizers(screen, player):
            for restored_by, restore in restorers(screen):
                round += 1
                what = f"minimized by {minimized_by}, restored by {restored_by}"
                minimize(main)
                wait_for(f"the main window to be minimized ({what})", lambda: main not in game.windows())
                save_shot(screen, f"minimized-{round}")
                restore(main)
                wait_for(f"the main window to be back ({what})", lambda: main in game.windows())
                wait_for(f"the main window at its size {geometry} again ({what}; it is {window_geometry(main)})",
                         lambda: window_geometry(main) == geometry, timeout=10)
                wait_for(f"the whole picture as before ({what})", lambda: player.grab(whole) == before, timeout=10)
                save_shot(screen, f"restored-{round}")
                about = player.open_about()
                ax, ay, aw, ah = window_geometry(about)
                painted = wait_for("the About window to be painted",
                                   lambda: len(screen.x.grab(ax, ay, aw, ah).colours()) > 20, timeout=10)
                check(painted, "the About window is blank")
                player.close_about(about)
        close_cleanly(player, game)


def hint_takes_no_focus(screen):
    """While a hint shows, the main window keeps the keyboard and its active caption."""
    with Game() as game:
        player = ready_player(game, screen)
        wait_for("the main window to have the keyboard", lambda: focused_window() == player.main)
        caption = player.settled(TITLE_STRIP)
        known = set(game.windows())
        player.point_at("open")
        hint = player.new_window(known, "the hint of Open")
        save_shot(screen, "hint")
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline:
            check(focused_window() == player.main, f"the hint took the keyboard (focus on {focused_window()})")
            time.sleep(0.05)
        check(player.grab((0, 0, 230, 56)) == caption.crop(0, 0, 230, 56),
              "the caption changed its look while the hint showed")
        check("_NET_WM_WINDOW_TYPE_TOOLTIP" in window_property(hint, "_NET_WM_WINDOW_TYPE"), "the hint is no tooltip")
        player.move_away()
        player.wait_gone(hint, "the hint to go")
        close_cleanly(player, game)


def release_outside_costs_no_click(screen):
    """A press on the close button released outside the outline, then one click on Help: the About
    window opens at the first click."""
    with Game() as game:
        player = ready_player(game, screen)
        move(*player.at(*CLOSE_BUTTON))
        press("left")
        move(*AWAY)
        release("left")
        time.sleep(0.3)
        check(game.running(), "a press released outside the close button closed the game")
        about = player.open_about()
        player.close_about(about)
        close_cleanly(player, game)


def no_hover_after_modal(screen):
    """After the open dialog closes, Open shows no hot look and no hint pops up."""
    with Game() as game:
        player = ready_player(game, screen)
        known = set(game.windows())
        player.click_button("open")
        dialog = player.new_window(known, "the open dialog")
        dialog_type = window_property(dialog, "_NET_WM_WINDOW_TYPE")
        dx, dy, dw, dh = window_geometry(dialog)
        move(dx + dw // 2, dy + dh // 2)
        xdotool("windowfocus", dialog, check_status=False)
        xdotool("key", "Escape")
        player.wait_gone(dialog, "the open dialog to close")
        player.move_away()
        known = set(game.windows())
        time.sleep(1.5)  # longer than a hint takes to show
        check(player.band("open") == NORMAL, f"Open shows band {player.band('open')} with the pointer far away")
        fresh = [w for w in game.windows() if w not in known]
        check(not fresh, f"a window appeared with the pointer far away: {[window_geometry(w) for w in fresh]}")
        check("_NET_WM_WINDOW_TYPE_DIALOG" in dialog_type, f"the open dialog is no dialog window: {dialog_type}")
        close_cleanly(player, game)


def maximized_the_desktops_way(screen):
    """With a panel on the screen, the main window fills the work area; a window manager records it
    as maximized, not as full-screen."""
    with Panel(PANEL_HEIGHT), Game() as game:
        player = ready_player(game, screen)
        # Without a window manager nobody keeps a work area: the screen is the work area.
        top = PANEL_HEIGHT if screen.desktop != "none" else 0
        wanted = (0, top, screen.x.width, screen.x.height - top)
        wait_for(f"the main window to fill the work area {wanted} (it is at {window_geometry(player.main)})",
                 lambda: window_geometry(player.main) == wanted, timeout=10)
        save_shot(screen, "maximized")
        state = window_property(player.main, "_NET_WM_STATE")
        if screen.desktop != "none":
            check("_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state,
                  f"the window manager does not record the main window as maximized: {state}")
        check("_NET_WM_STATE_FULLSCREEN" not in state, f"the main window is full-screen: {state}")
        if screen.desktop != "none":
            # Restored by the window manager, the main window is maximized again.
            xdotool("windowactivate", player.main, check_status=False)
            wmctrl("-i", "-r", player.main, "-b", "remove,maximized_vert,maximized_horz")
            time.sleep(0.5)
            wait_for("the main window to be maximized again",
                     lambda: "_NET_WM_STATE_MAXIMIZED_VERT" in window_property(player.main, "_NET_WM_STATE")
                     and window_geometry(player.main) == wanted, timeout=10)
        close_cleanly(player, game)


def windows_say_what_they_are(screen):
    """Class, process and icon of the main window; the About window a fixed-size modal dialog."""
    with Game() as game:
        player = ready_player(game, screen)
        main = player.main
        check('"kelyorvin", "Kel Yorvin"' in window_property(main, "WM_CLASS"),
              f"WM_CLASS is {window_property(main, 'WM_CLASS')}")
        check(window_property(main, "_NET_WM_PID").endswith(f"= {game.pid}"),
              f"_NET_WM_PID is {window_property(main, '_NET_WM_PID')}, not {game.pid}")
        icon = window_property(main, "_NET_WM_ICON")
        for size in (16, 32, 48, 64):
            check(f"{size}x{size}" in icon.replace(" ", "") or f"width={size}" in icon.replace(" ", ""),
                  f"_NET_WM_ICON has no {size} x {size} picture")
        about = player.open_about()
        check("_NET_WM_WINDOW_TYPE_DIALOG" in window_property(about, "_NET_WM_WINDOW_TYPE"), "About is no dialog")
        check(hex(main)[2:] in window_property(about, "WM_TRANSIENT_FOR"), "About does not belong to the main window")
        check("_NET_WM_STATE_MODAL" in window_property(about, "_NET_WM_STATE"), "About is not modal")
        hints = window_property(about, "WM_NORMAL_HINTS")
        check("minimum size" in hints and "maximum size" in hints, f"About may be resized: {hints}")
        if screen.desktop != "none":
            # The window manager's close (WM_DELETE_WINDOW) does what About's Close button does.
            wmctrl("-i", "-c", about)
            player.wait_gone(about, "the About window to close on the window manager's close")
            check(game.running(), "the window manager's close of the About window ended the game")
            wmctrl("-i", "-c", main)
            check(game.wait_exit(timeout=20) == 0, "the window manager's close did not end the game cleanly")
        else:
            player.close_about(about)
            close_cleanly(player, game)


def close_is_always_clean(screen):
    """Start, let a hint come and go, click close: status 0 and nothing on stderr, every time. (A
    window destroyed shortly before, as a hint is, made the close fail now and then.) The sound
    device is the machine's own: where there is none, the game stays silent on stderr too."""
    for run in range(1, CLEAN_RUNS + 1):
        with Game(env={"SDL_AUDIODRIVER": ""}) as game:
            player = ready_player(game, screen)
            known = set(game.windows())
            player.point_at("open")
            player.new_window(known, "the hint of Open")
            player.close()
            status = game.wait_exit(timeout=20)
            output = game.output()
            check(status == 0 and not output, f"run {run}: exit status {status}\n{output}")
    print(f"{CLEAN_RUNS} clean runs")


CASES = {
    "minimize": minimize_and_restore,
    "hint": hint_takes_no_focus,
    "release": release_outside_costs_no_click,
    "modal": no_hover_after_modal,
    "maximize": maximized_the_desktops_way,
    "properties": windows_say_what_they_are,
    "close": close_is_always_clean,
}


def body(screen):
    names = sys.argv[1:] or list(CASES)
    for name in names:
        print(f"-- {name}")
        CASES[name](screen)


if __name__ == "__main__":
    sys.exit(run_test(body, desktops=("none", "openbox", "metacity")))
