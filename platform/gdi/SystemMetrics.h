#pragma once
// The system measures the game asks for, as fixed values of the classic desktop, so that windows have
// the same proportions everywhere. The index names are the ones game code passes to GetSystemMetrics.

enum TSystemMetric : int {
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXDLGFRAME = 7,
  SM_CYDLGFRAME = 8,
  SM_CXICON = 11,
  SM_CYICON = 12,
  SM_CYCAPTION = 4,
  SM_CYMENU = 15,
  SM_CXSIZE = 30,
  SM_CYSIZE = 31,
  SM_CXFRAME = 32,
  SM_CYFRAME = 33,
  SM_CXDOUBLECLK = 36,
  SM_CYDOUBLECLK = 37,
  SM_CXEDGE = 45,
  SM_CYEDGE = 46,
  SM_CXSMICON = 49,
  SM_CYSMICON = 50,
  SM_CYSMCAPTION = 51,
  SM_CXSMSIZE = 52,
  SM_CYSMSIZE = 53,
  SM_CXDRAG = 68,
  SM_CYDRAG = 69,
};

// Measures in pixels.
constexpr int CaptionHeight = 19;       // SM_CYCAPTION
constexpr int SmallCaptionHeight = 15;  // SM_CYSMCAPTION
constexpr int CaptionButtonWidth = 18;  // SM_CXSIZE: a caption button is drawn 2 narrower
constexpr int CaptionButtonHeight = 18; // SM_CYSIZE: and 4 lower
constexpr int SmallIconSize = 16;       // SM_CXSMICON, SM_CYSMICON
constexpr int IconSize = 32;            // SM_CXICON, SM_CYICON
constexpr int SizingFrameWidth = 4;     // SM_CXFRAME, SM_CYFRAME: the border of a sizeable window

// The value of a measure; 0 for an index not listed above.
constexpr int GetSystemMetrics(int index) {
  switch (index) {
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXDLGFRAME:
  case SM_CYDLGFRAME:
    return 3;
  case SM_CXICON:
  case SM_CYICON:
    return IconSize;
  case SM_CYCAPTION:
    return CaptionHeight;
  case SM_CYMENU:
    return 19;
  case SM_CXSIZE:
    return CaptionButtonWidth;
  case SM_CYSIZE:
    return CaptionButtonHeight;
  case SM_CXFRAME:
  case SM_CYFRAME:
    return SizingFrameWidth;
  case SM_CXDOUBLECLK:
  case SM_CYDOUBLECLK:
  case SM_CXDRAG:
  case SM_CYDRAG:
    return 4;
  case SM_CXEDGE:
  case SM_CYEDGE:
    return 2;
  case SM_CXSMICON:
  case SM_CYSMICON:
    return SmallIconSize;
  case SM_CYSMCAPTION:
    return SmallCaptionHeight;
  case SM_CXSMSIZE:
    return 12;
  case SM_CYSMSIZE:
    return 14;
  default:
    return 0;
  }
}
