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
  std::string turns = FormatTurns(FTurns);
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
  if (FTurnsText.empty()) return;
  canvas.SetFont(Font());
  canvas.SetBkMode(TBkMode::Transparent);
  TSize turns = canvas.TextExtent(FTurnsText);
  TSize time = canvas.TextExtent(FTimeText);
  // A long note takes a smaller face rather than running into the time.
  for (int height = -Font().Height() - 1;
       turns.Width + time.Width + 3 * TextMargin > box.Width() && height >= 11; --height) {
    TFont smaller = Font();
    smaller.SetHeight(-height);
    canvas.SetFont(smaller);
    turns = canvas.TextExtent(FTurnsText);
    time = canvas.TextExtent(FTimeText);
  }
  canvas.TextOut(box.Left + TextMargin, box.Top + (box.Height() - turns.Height) / 2, FTurnsText);
  canvas.TextOut(std::max(box.Left + TextMargin, box.Right - TextMargin - time.Width),
                 box.Top + (box.Height() - time.Height) / 2, FTimeText);
}
