#!/usr/bin/python3
"""The Debian package: built with CPack, checked by lintian (no error), unpacked with dpkg-deb into a
temporary root, its menu entry and AppStream metadata validated, its icons present in every size, and
the unpacked game started through its link in games/ from another working folder: it finds its data
beside the real program, shows its window and closes with exit status 0. kytool, started through its
link, finds the game's skins the same way."""

import glob
import os
import re
import struct
import subprocess
import sys
import tempfile

from kye2e.checks import check
from kye2e.game import Game
from kye2e.player import Player
from kye2e.runner import run_test

ICON_SIZES = (16, 32, 48, 64, 128, 256)
GAME_DIR = "usr/lib/games/kelyorvin"


def run(argv, **kwargs):
    """Runs a command; its output comes back, and a failure names the command and what it printed."""
    result = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300,
                            **kwargs)
    check(result.returncode == 0, f"{' '.join(argv)} failed with status {result.returncode}:\n{result.stdout}")
    return result.stdout


def build_package(folder):
    run(["cpack", "-G", "DEB", "--config", os.environ["KY_CPACK_CONFIG"], "-B", folder])
    arch = run(["dpkg", "--print-architecture"]).strip()
    found = glob.glob(os.path.join(folder, "*.deb"))
    check(len(found) == 1 and re.fullmatch(rf"kelyorvin_[0-9][0-9.]*_{arch}\.deb", os.path.basename(found[0])),
          f"expected one kelyorvin_<version>_{arch}.deb, found {found}")
    return found[0]


def check_package(deb):
    depends = run(["dpkg-deb", "-f", deb, "Depends"])
    for library in ("libsdl2-2.0-0", "libc6"):
        check(library in depends, f"the dependencies computed from the binaries lack {library}: {depends}")
    check("libsdl2-mixer-2.0-0" in depends, f"the sound library, loaded at run time, is not a dependency: {depends}")
    report = subprocess.run(["lintian", deb], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            timeout=300).stdout
    errors = [line for line in report.splitlines() if line.startswith("E:")]
    check(not errors, "lintian reports errors:\n  " + "\n  ".join(errors))
    print("lintian:", "\n  ".join([""] + report.splitlines()) if report.strip() else "clean")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def check_desktop_files(root):
    desktop = glob.glob(os.path.join(root, "usr/share/applications/*.desktop"))
    metainfo = glob.glob(os.path.join(root, "usr/share/metainfo/*.metainfo.xml"))
    check(len(desktop) == 1 and len(metainfo) == 1, f"menu entry {desktop}, metadata {metainfo}")
    run(["desktop-file-validate", desktop[0]])
    run(["appstreamcli", "validate", "--no-net", metainfo[0]])
    check("Categories=Game;LogicGame;" in open(desktop[0]).read(), "the menu entry is not in Game;LogicGame")
    for size in ICON_SIZES:
        icon = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/kelyorvin.png")
        check(os.path.exists(icon), f"no {size} pixel icon")
        check(png_size(icon) == (size, size), f"the {size} pixel icon measures {png_size(icon)}")
    for page in ("man6/kelyorvin.6.gz", "man1/kytool.1.gz"):
        check(os.path.exists(os.path.join(root, "usr/share/man", page)), f"no manual page {page}")


def body(screen):
    with tempfile.TemporaryDirectory() as work:
        deb = build_package(os.path.join(work, "package"))
        check_package(deb)
        root = os.path.join(work, "root")
        run(["dpkg-deb", "-x", deb, root])
        check_desktop_files(root)

        link = os.path.join(root, "usr/games/kelyorvin")
        check(os.path.islink(link) and not os.path.isabs(os.readlink(link)),
              f"{link} is not a relative link")
        elsewhere, home = os.path.join(work, "elsewhere"), os.path.join(work, "home")
        os.mkdir(elsewhere)
        os.mkdir(home)
        skins = run([os.path.join(root, "usr/games/kytool"), "skins", "2"], cwd=elsewhere).split()
        check(skins and all(s.startswith(os.path.join(root, GAME_DIR, "Skins")) for s in skins),
              f"kytool started through its link lists {skins}")

        env = {"HOME": home, "XDG_DATA_HOME": ""}
        with Game(folder=os.path.join(root, GAME_DIR), executable=link, cwd=elsewhere, env=env) as game:
            player = Player(game, screen.x, timeout=60)
            player.close()
            status = game.wait_exit(timeout=20)
            check(status == 0, f"the unpacked game ended with exit status {status}\n{game.output()}")
        check(not os.listdir(home), f"the game left files in its home folder: {os.listdir(home)}")


if __name__ == "__main__":
    sys.exit(run_test(body))
