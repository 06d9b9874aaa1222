#include "shell/TurnCounterPanel.h"

#include "platform/gdi/Canvas.h"
#include "platform/rtl/Ticks.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/Timer.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t Second = 1000; // milliseconds
constexpr uint32_t Minute = 60 * Second;
constexpr uint32_t Hour = 60 * Minute;
constexpr int TextMargin = 6; // pixels between the bevel and the texts
constexpr int Bevel = 1;
constexpr int SmallestOneLineHeight = 11; // a note on the turns' line takes no smaller face
constexpr int SmallestTwoLineHeight = 8;  // nor one on a line of its own
constexpr const char* Ellipsis = "\u2026";

// The text cut after whole characters so that it and the ellipsis are at most width wide.
std::string Shortened(const TLogFont& font, const std::string& text, int width) {
  std::string cut = text;
  while (!cut.empty() && GetTextExtent(font, cut + Ellipsis).Width > width) {
    cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
      cut.pop_back(); // the rest of a character of several bytes
  }
  return cut + Ellipsis;
}

} // namespace

TTurnCounterPanel::TTurnCounterPanel(TComponent* owner) : TGraphicControl(owner) {
  SetParentColor(true);
  FTimer = &MakeComponent<TTimer>(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { ClockTick(); };
  TFont font;
  font.SetName("Times New Roman");
  font.SetStyle(fsBold);
  font.SetHeight(-17);
  font.SetColor(clBtnText);
  SetFont(font);
  SetVisible(false);
}

// ---- The figures ----

std::string TTurnCounterPanel::FormatTime(uint32_t milliseconds) {
  const uint32_t hours = milliseconds / Hour;
  const uint32_t minutes = milliseconds % Hour / Minute;
  const uint32_t seconds = milliseconds % Minute / Second;
  char text[32];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%u:%02u:%02u", hours, minutes, seconds);
  else
    std::snprintf(text, sizeof text, "%u:%02u", minutes, seconds);
  return text;
}

std::string TTurnCounterPanel::FormatTurns(int turns) {
  return FormatText(ngettext("%s turn", "%s turns", turns), {std::to_string(turns)});
}

uint32_t TTurnCounterPanel::Elapsed() const {
  return FRunning ? GetTickCount() - FStart : FStopped;
}

void TTurnCounterPanel::Clear() {
  FTimer->SetEnabled(false);
  FRunning = false;
  FTurns = 0;
  FStopped = 0;
  FTurnsText.clear();
  FTimeText.clear();
  SetVisible(false);
}

void TTurnCounterPanel::Reset() {
  FTimer->SetEnabled(false);
  FRunning = false;
  FTurns = 0;
  FStopped = 0;
  SetVisible(true);
  ShowFigures();
}

void TTurnCounterPanel::StartClock() {
  FStart = GetTickCount();
  FRunning = true;
  SetVisible(true);
  ShowFigures();
  ScheduleNextSecond();
}

void TTurnCounterPanel::StopClock() {
  if (!FRunning) return;
  FStopped = Elapsed();
  FRunning = false;
  FTimer->SetEnabled(false);
  ShowFigures();
}

void TTurnCounterPanel::SetTurns(int turns) {
  FTurns = turns;
  ShowFigures();
}

void TTurnCounterPanel::SetNote(const std::string& note) {
  FNote = note;
  ShowFigures();
}

void TTurnCounterPanel::ClockTick() {
  ShowFigures();
  ScheduleNextSecond();
}

void TTurnCounterPanel::ScheduleNextSecond() {
  if (!FRunning) return;
  // Wakes just after the clock reaches its next whole second, not on a fixed beat that would drift
  // against it.
  FTimer->SetInterval(Second - Elapsed() % Second);
  FTimer->SetEnabled(true);
}

void TTurnCounterPanel::ShowFigures() {
  FTurnsAlone = FormatTurns(FTurns);
  std::string turns = FTurnsAlone;
  if (!FNote.empty()) turns += " \u00b7 " + FNote;
  std::string time = FormatTime(Elapsed());
  if (turns == FTurnsText && time == FTimeText) return;
  FTurnsText = std::move(turns);
  FTimeText = std::move(time);
  ++FRepaints;
  Invalidate();
}

// ---- Drawing ----

void TTurnCounterPanel::Paint() {
  TCanvas& canvas = Canvas();
  const TRect box = ClientRect();
  canvas.FillRect(box, Color());
  // A sunken bevel, as the window's own controls draw a pressed face.
  const TPoint topLeft{box.Left, box.Top};
  const TPoint topRight{box.Right - 1, box.Top};
  const TPoint bottomLeft{box.Left, box.Bottom - 1};
  const TPoint bottomRight{box.Right - 1, box.Bottom - 1};
  canvas.DrawLine(topLeft, topRight, clBtnShadow);
  canvas.DrawLine(topLeft, bottomLeft, clBtnShadow);
  canvas.DrawLine(bottomLeft, {bottomRight.X + 1, bottomRight.Y}, clBtnHighlight);
  canvas.DrawLine(topRight, {bottomRight.X, bottomRight.Y + 1}, clBtnHighlight);
  const TCounterLayout layout = Layout();
  if (layout.Texts.empty()) return;
  TFont font = Font();
  font.SetHeight(-layout.Height);
  canvas.SetFont(font);
  canvas.SetBkMode(TBkMode::Transparent);
  for (const TCounterText& text : layout.Texts)
    canvas.TextOut(text.Place.Left, text.Place.Top, text.Text);
}

TCounterLayout TTurnCounterPanel::Layout() const {
  TCounterLayout layout;
  if (FTurnsText.empty()) return layout;
  const TRect box = ClientRect();
  TLogFont font = Font().LogFont();
  const auto place = [&](const std::string& text, int left, int top) {
    const TSize size = GetTextExtent(font, text);
    layout.Texts.push_back({text, {left, top, left + size.Width, top + size.Height}});
  };
  const auto placeTime = [&](int top) {
    const int width = GetTextExtent(font, FTimeText).Width;
    place(FTimeText, std::max(box.Left + TextMargin, box.Right - TextMargin - width), top);
  };
  const auto fitsBesideTime = [&](const std::string& text) {
    return GetTextExtent(font, text).Width + GetTextExtent(font, FTimeText).Width + 3 * TextMargin <=
           box.Width();
  };
  // One line: the turns with the note, and the time, in the panel's face or a smaller one.
  for (int height = -Font().Height(); height >= SmallestOneLineHeight; --height) {
    font.Height = -height;
    if (!fitsBesideTime(FTurnsText) && height > SmallestOneLineHeight) continue;
    if (!fitsBesideTime(FTurnsText) && !FNote.empty()) break;
    layout.Height = height;
    place(FTurnsText, box.Left + TextMargin,
          box.Top + (box.Height() - GetTextExtent(font, FTurnsText).Height) / 2);
    placeTime(box.Top + (box.Height() - GetTextExtent(font, FTimeText).Height) / 2);
    return layout;
  }
  // Two lines: the turns and the time, and the note below them, in the largest face in which both
  // lines stand within the bevel; in the smallest face a note still too long is cut.
  const int noteRoom = box.Width() - 2 * TextMargin;
  for (int height = SmallestOneLineHeight; height >= SmallestTwoLineHeight; --height) {
    font.Height = -height;
    const int lineHeight = GetTextExtent(font, FTurnsAlone).Height;
    const bool last = height == SmallestTwoLineHeight;
    if (!last && (2 * lineHeight > box.Height() - 2 * Bevel || !fitsBesideTime(FTurnsAlone) ||
                  GetTextExtent(font, FNote).Width > noteRoom))
      continue;
    layout.Height = height;
    const int top = box.Top + std::max((box.Height() - 2 * lineHeight) / 2, 0);
    place(FTurnsAlone, box.Left + TextMargin, top);
    placeTime(top);
    const std::string note =
        GetTextExtent(font, FNote).Width > noteRoom ? Shortened(font, FNote, noteRoom) : FNote;
    place(note, box.Left + TextMargin, top + lineHeight);
    break;
  }
  return layout;
}
