#pragma once
// The main window's layout in one table: where its parts stand, and the outline cut around them.
// Places are client coordinates unless said otherwise; the window's border, WindowBorderWidth wide,
// turns them into the window coordinates that the outline is written in.

#include "platform/gdi/Geometry.h"

#include <string>

// ---- The window ----
constexpr int WindowBorderWidth = 4;
constexpr TSize DesignClientSize{538, 279};
constexpr TSize MinimumWindowSize{546, 43};

// ---- The title strip ----
// The three rotated title words: their top-left corner and their angle in tenths of a degree.
struct TTitleWordPlace {
  int Left;
  int Top;
  int Angle;
};
constexpr TTitleWordPlace KelPlace{40, -8, 300};
constexpr TTitleWordPlace YorvinPlace{100, -4, 3450};
constexpr TTitleWordPlace VersionPlace{192, 0, 500};
// The minimize and close buttons, square.
constexpr int SystemButtonTop = 4;
constexpr int SystemButtonSize = 40;
constexpr int MinimizeButtonLeft = 236;
constexpr int CloseButtonLeft = 276;
// The caption area by which the window is dragged, a region string from the client area's left edge
// (X), and the size of the system-menu picture's icon.
constexpr const char* CaptionArea = "RX,0,324,52";
constexpr TSize SysMenuIconSize{48, 40};

// ---- The button row ----
// Open, Start, Show, Skin and Help, ButtonStep apart.
constexpr int ButtonCount = 5;
constexpr int ButtonTop = 56;
constexpr int ButtonWidth = 66;
constexpr int ButtonHeight = 25;
constexpr int ButtonStep = 64;

// ---- The picture ----
// The two puzzle pictures, and the idle animation that stands in their place while no puzzle is open.
constexpr int ImageLeft = 0;
constexpr int ImageTop = 92;
constexpr int IdleLeft = 80;
constexpr int IdleSize = 160;

// ---- The outline (window coordinates) ----
constexpr int TitleStripWidth = 328;
constexpr int TitleStripHeight = 56;
// The button row's outline runs from the border for four steps of 80 pixels, the row of buttons,
// and is ButtonRowHeight high from ButtonTop.
constexpr int OutlineRowStep = 80;
constexpr int OutlineRowSteps = 4;
constexpr int ButtonRowRight = OutlineRowStep * OutlineRowSteps; // client coordinates
constexpr int ButtonRowHeight = 35;
static_assert(ButtonRowRight == ButtonCount * ButtonStep, "the outline holds the whole button row");
// The idle ellipse lies inside the idle animation, IdleEllipseInset pixels from its top-left corner
// and one from its bottom-right.
constexpr int IdleEllipseInset = 2;
// The outline stored with the window's design: set while the window is built and replaced by the
// composed outline as soon as the window exists, so it never shows and follows nothing above.
constexpr const char* DesignedOutline =
    "R0,0,446,56\r\nR5,5+56,4+336+105,4+56+29\r\nE6,6+92,4+160-1,4+92+160-1";

// ---- The turn counter ----
// A panel right of the buttons, as high as they are; the outline joins it to the button row, with a
// margin right of it.
constexpr int CounterPanelLeft = ButtonRowRight + 2;
constexpr int CounterPanelWidth = 206;
constexpr int CounterPanelMargin = 4;

// The puzzle picture's top-left corner in the outline's (window) coordinates.
constexpr TPoint PictureRegionOrigin{ImageLeft + WindowBorderWidth, ImageTop + WindowBorderWidth};

// The outline's pieces in the region language, formatted from the table: the title strip and the
// button row; the ellipse around the idle animation; and the counter panel's rectangle. The ellipse
// and the panel each begin a line of their own.
std::string OutlineHead();
std::string IdleEllipseLine();
std::string CounterPanelLine();
