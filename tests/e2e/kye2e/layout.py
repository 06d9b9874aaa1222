"""The main window's layout as the game's own table gives it (kytool layout, asked once): every
place the tests point at or grab, in window coordinates, the client area's plus the border."""

import json

from kye2e.game import kytool

_TABLE = json.loads(kytool("layout"))
BORDER = _TABLE["border"]


def _box(name):
    """(left, top, width, height) of a control in window coordinates."""
    box = _TABLE[name]
    return box["left"] + BORDER, box["top"] + BORDER, box["width"], box["height"]


def _middle(box):
    left, top, width, height = box
    return left + width // 2, top + height // 2


# The window at its normal size.
NORMAL_SIZE = (_TABLE["client"]["width"] + 2 * BORDER, _TABLE["client"]["height"] + 2 * BORDER)

# The row of Open, Start, Show, Skin and Help, in this order.
_BUTTONS = [(b["left"] + BORDER, b["top"] + BORDER, b["width"], b["height"]) for b in _TABLE["buttons"]]
BUTTONS_LEFT = dict(zip(("open", "start", "show", "skin", "help"), (b[0] for b in _BUTTONS)))
BUTTON_ROW_TOP = _BUTTONS[0][1]
BUTTON_WIDTH, BUTTON_HEIGHT = _BUTTONS[0][2], _BUTTONS[0][3]
# From the window's left edge to the end of the button row, before the counter panel.
BUTTON_ROW_WIDTH = _BUTTONS[-1][0] + BUTTON_WIDTH

# The turn counter beside the button row.
COUNTER_PANEL = _box("counterPanel")

# The middles of the minimize and close buttons.
MINIMIZE_BUTTON = _middle(_box("minimizeButton"))
CLOSE_BUTTON = _middle(_box("closeButton"))

# The caption strip inside the outline, as high as the system buttons: from a border inside the
# window's edge to a border short of the minimize button.
_MINIMIZE = _box("minimizeButton")
CAPTION_STRIP = (2 * BORDER, _MINIMIZE[1], _MINIMIZE[0] - BORDER - 2 * BORDER, _MINIMIZE[3])

# The title strip, its buttons and the button row: the strip's width, down to where the client area's
# picture begins.
TITLE_STRIP = (0, 0, _TABLE["titleStrip"]["width"], _TABLE["picture"]["top"])

# The idle animation while no puzzle is open.
IDLE_PICTURE = _box("idlePicture")
