#!/usr/bin/python3
"""The picture comparisons that every real-window test leans on, on pictures made here: a fault in
them would let a test pass that should fail (no differences found) or fail that should pass. No X
server needed."""

import sys

from kye2e.checks import check
from kye2e.pictures import Picture
from kye2e.runner import run_checks

RED, BLUE, GREY = (200, 0, 0), (0, 0, 200), (1, 2, 3)


def checks():
    plain = Picture.filled(5, 4, GREY)
    changed = plain.masked((1, 2, 1, 1), RED).masked((3, 1, 1, 1), (1, 2, 4))  # one channel off by one
    check(plain.differences(plain.crop(0, 0, 5, 4)) == (0, None), "equal pictures differ")
    check(plain.differences(changed) == (2, (1, 1, 4, 3)), f"differences: {plain.differences(changed)}")
    check(changed != plain and changed == changed.crop(0, 0, 5, 4), "equality of pictures")

    check(changed.count(RED) == 1 and changed.count(BLUE) == 0 and changed.count(GREY) == 18, "count")
    check(changed.colours() == {GREY, RED, (1, 2, 4)}, f"colours: {changed.colours()}")
    check(plain.masked((-2, 3, 100, 9), BLUE).count(BLUE) == 5, "a mask is clipped to the picture")

    # The X server's pixels are blue, green, red and a padding byte.
    two = Picture.from_bgrx(2, 1, bytes([3, 2, 1, 0, 6, 5, 4, 0]))
    check(two.row(0) == [(1, 2, 3), (4, 5, 6)], f"32-bit pixels read as {two.row(0)}")
    big = two.enlarged(3)
    check((big.width, big.height) == (6, 3), "enlarged size")
    check(all(big.row(y) == [(1, 2, 3)] * 3 + [(4, 5, 6)] * 3 for y in range(3)),
          "enlarged pixels are not blocks of the original ones")


if __name__ == "__main__":
    sys.exit(run_checks(checks))
