#pragma once
// Colour values as the game stores them: an RGB value 0x00BBGGRR, a system colour written as
// 0x80000000 + the system colour index and resolved only when drawn, or clNone (0x1FFFFFFF), which
// paints nothing.

#include <cstdint>

using TColor = uint32_t;

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr uint8_t GetRValue(TColor c) {
  return static_cast<uint8_t>(c);
}
constexpr uint8_t GetGValue(TColor c) {
  return static_cast<uint8_t>(c >> 8);
}
constexpr uint8_t GetBValue(TColor c) {
  return static_cast<uint8_t>(c >> 16);
}

constexpr TColor SystemColorFlag = 0x80000000u;

// System colour indices.
enum TSystemColorIndex : uint32_t {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
};

constexpr TColor clNone = 0x1FFFFFFFu;
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clScrollBar = SystemColorFlag | COLOR_SCROLLBAR;
constexpr TColor clActiveCaption = SystemColorFlag | COLOR_ACTIVECAPTION;
constexpr TColor clInactiveCaption = SystemColorFlag | COLOR_INACTIVECAPTION;
constexpr TColor clMenu = SystemColorFlag | COLOR_MENU;
constexpr TColor clWindow = SystemColorFlag | COLOR_WINDOW;
constexpr TColor clMenuText = SystemColorFlag | COLOR_MENUTEXT;
constexpr TColor clWindowText = SystemColorFlag | COLOR_WINDOWTEXT;
constexpr TColor clCaptionText = SystemColorFlag | COLOR_CAPTIONTEXT;
constexpr TColor clHighlight = SystemColorFlag | COLOR_HIGHLIGHT;
constexpr TColor clHighlightText = SystemColorFlag | COLOR_HIGHLIGHTTEXT;
constexpr TColor clBtnFace = SystemColorFlag | COLOR_BTNFACE;
constexpr TColor clBtnShadow = SystemColorFlag | COLOR_BTNSHADOW;
constexpr TColor clGrayText = SystemColorFlag | COLOR_GRAYTEXT;
constexpr TColor clBtnText = SystemColorFlag | COLOR_BTNTEXT;
constexpr TColor clInactiveCaptionText = SystemColorFlag | COLOR_INACTIVECAPTIONTEXT;
constexpr TColor clBtnHighlight = SystemColorFlag | COLOR_BTNHIGHLIGHT;
constexpr TColor cl3DDkShadow = SystemColorFlag | COLOR_3DDKSHADOW;
constexpr TColor cl3DLight = SystemColorFlag | COLOR_3DLIGHT;
constexpr TColor clInfoText = SystemColorFlag | COLOR_INFOTEXT;
constexpr TColor clInfoBk = SystemColorFlag | COLOR_INFOBK;

// The RGB value of a colour: system colours from the fixed classic table, RGB values unchanged.
// clNone has no RGB value; callers test for it before painting.
TColor ColorToRGB(TColor color);
// The classic table's entry for a system colour index; black for an unknown index.
TColor GetSysColor(uint32_t index);
