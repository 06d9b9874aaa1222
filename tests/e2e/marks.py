#!/usr/bin/python3
"""Marks on the pieces, on the real window: M on a scrambled bundled puzzle with the smallest pieces
puts a mark on every piece at once, and the screenshot turned to greyscale still tells every colour
apart by its mark alone, in both bundled looks; M again gives back the picture without marks, pixel
for pixel."""

import os
import sys

from kye2e.checks import check
from kye2e.game import Game, circle_cells, game_dir
from kye2e.player import Player
from kye2e.runner import run_test

PUZZLE = "16-Flower-Kaleidoscope.KYP"  # seven colours on the smallest pieces of the bundled bases
LOOKS = 2                              # Glass, then Wood


def grey(pixel):
    r, g, b = pixel
    return 0.299 * r + 0.587 * g + 0.114 * b


def marks_of(plain, marked):
    """The marks: the groups of touching pixels that differ between the two pictures. Each is given
    as (colour code under it, the pixels of it that are dark in greyscale relative to its box)."""
    w, h = plain.width, plain.height
    changed = bytearray(w * h)
    row = w * 3
    plain_rgb, marked_rgb = plain.image.tobytes(), marked.image.tobytes()
    for y in range(h):
        a, b = plain_rgb[y * row:(y + 1) * row], marked_rgb[y * row:(y + 1) * row]
        if a == b:
            continue
        for x in range(w):
            if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3]:
                changed[y * w + x] = 1
    marks = []
    for start in range(w * h):
        if not changed[start]:
            continue
        changed[start] = 0
        group, todo = [], [start]
        while todo:
            i = todo.pop()
            group.append((i % w, i // w))
            for j in (i - 1, i + 1, i - w, i + w):
                if 0 <= j < w * h and changed[j] and abs(j % w - i % w) <= 1:
                    changed[j] = 0
                    todo.append(j)
        if len(group) < 20:
            continue
        left, top = min(x for x, _ in group), min(y for _, y in group)
        right, bottom = max(x for x, _ in group), max(y for _, y in group)
        # The piece's colour under the mark's centre, from the picture without marks: the composition
        # leaves the channels the code does not light at 0.
        r, g, b = plain.pixel((left + right) // 2, (top + bottom) // 2)
        code = (r > 8) | (g > 8) << 1 | (b > 8) << 2
        dark = frozenset((x - left, y - top) for x, y in group if grey(marked.pixel(x, y)) < 128)
        marks.append((code, dark))
    return marks


def told_apart(marks, look):
    """Every mark is nearer to each mark of its own colour than to any mark of another colour."""
    codes = sorted({code for code, _ in marks})
    check(len(codes) >= 7, f"{look}: marks on {len(codes)} colours {codes}; the puzzle has seven")
    same, other = 0, 10 ** 9
    for i, (code_a, dark_a) in enumerate(marks):
        for code_b, dark_b in marks[i + 1:]:
            distance = len(dark_a ^ dark_b)
            if code_a == code_b:
                same = max(same, distance)
            else:
                other = min(other, distance)
    print(f"{look}: {len(marks)} marks on colours {codes}; greyscale pixels apart: at most {same} within "
          f"a colour, at least {other} between colours")
    check(same < other, f"{look}: two marks of one colour differ by {same} dark pixels, two of different "
          f"colours by only {other}")


def switch_marks(player, before):
    return player.press_and_settle("m", before, "the marks to switch", timeout=5)


def body(screen):
    cells = circle_cells(os.path.join(game_dir(), "Puzzles", PUZZLE))
    with Game() as game:
        player = Player(game, screen.x)
        player.move_away()
        player.open_puzzle(PUZZLE, cells, by_keys=True)
        plain = player.start()
        for look in range(LOOKS):
            if look > 0:
                player.click_button("skin")
                player.focus()
                plain = player.settled(player.picture_box())
            name = ("Glass", "Wood")[look]
            player.focus()
            marked = switch_marks(player, plain)
            told_apart(marks_of(plain, marked), name)
            again = switch_marks(player, marked)
            check(again == plain, f"{name}: M did not give back the picture without marks")


if __name__ == "__main__":
    sys.exit(run_test(body))
