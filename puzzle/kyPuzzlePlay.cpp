// Playing a puzzle: the animated turn of one circle, tangling with its drum-roll scramble, the check
// for a solved puzzle and the success animation, and the selection of circles by the pointer. Every
// animation draws a frame, flips and waits for its next deadline in the host window, which handles
// messages meanwhile; Busy, set while the scramble, a turn or the celebration runs, keeps anything
// from changing the puzzle under the animation.

#include "platform/rtl/Arith.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/Ticks.h"
#include "platform/rtl/Translation.h"
#include "puzzle/kyCircleComposition.h"
#include "puzzle/kyPuzzle.h"
#include "puzzle/kyPuzzleEvents.h"
#include "puzzle/kyPuzzleHost.h"
#include "skins/kySkin.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int SilentTanglingTurns = 1000;
constexpr uint32_t ScrambleMinimum = 1750; // milliseconds the scramble runs at least
constexpr uint32_t FramePeriod = 30;       // milliseconds a frame of the scramble or the success shows
constexpr int TurnsPerScrambleFrame = 10;
constexpr double RevolutionTime = 2000;   // milliseconds of one full revolution of a circle
constexpr uint32_t SuccessMinimum = 3000; // milliseconds the success animation runs at least
constexpr int MaxShade = 255;
constexpr double DirectionThreshold = 0.5; // a random real below it turns anticlockwise

// The slot table of frame 0 and of frames that run in the skin's own frame direction.
constexpr int WithFramesTable = 1;
constexpr int AgainstFramesTable = 0;

// Marks the puzzle busy for one scope and puts the mark back as it was however the scope ends, so an
// error in the middle of an animation cannot leave the puzzle refusing every later command, and the
// celebration that a turn ends in keeps the puzzle busy until it is over.
class TBusyScope {
public:
  explicit TBusyScope(bool& busy) : FBusy(busy), FWasBusy(busy) { FBusy = true; }
  ~TBusyScope() { FBusy = FWasBusy; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

private:
  bool& FBusy;
  const bool FWasBusy;
};

// The player must get the pointer back and lose the congratulation window even when the success
// animation ends in an error.
class TSuccessScope {
public:
  explicit TSuccessScope(TPuzzleHost& host) : FHost(host) {
    FHost.ShowPointer(false);
    FHost.ShowCongratulation();
  }
  // A success animation that ended in an error gives the pointer back here; one that ran to its
  // end gives it back once the game is over.
  ~TSuccessScope() {
    if (!FActive) return;
    End();
    FHost.ShowPointer(true);
  }
  void End() {
    FActive = false;
    FHost.HideCongratulation();
  }
  TSuccessScope(const TSuccessScope&) = delete;
  TSuccessScope& operator=(const TSuccessScope&) = delete;

  TPuzzleHost& FHost;
  bool FActive = true;
};

} // namespace

// ---- Turning, tangling and success ----

bool TPuzzle::CheckPlayable() {
  if (FPlayable) return true;
  if (FHost) {
    FHost->ShowInfo(FormatText(_("Sorry, this puzzle requires KelYorvin version %s or later."),
                               {std::to_string(FVersion)}));
    FHost->ShowAbout();
  }
  return false;
}

uint32_t TPuzzle::TurnFrameDelay() const {
  const int turns = FBase->TurnsPerRevolution;
  const int frames = FSkin->FrameCount();
  if (turns == 0 || frames == 0) throw EDivByZero();
  return static_cast<uint32_t>(RoundHalfEven(RevolutionTime / turns / frames));
}

void TPuzzle::Turn(TTurnDirection direction) {
  // The circle is fixed for the whole turn, even when the pointer selects another one meanwhile.
  if (FSelected != 0) TurnCircle(FSelected, direction);
}

void TPuzzle::TurnCircle(int circle, TTurnDirection direction) {
  if (circle < 1 || circle > FPuzzleFrame->CircleCount()) return;
  if (!FHost || !FSkin || !AcceptsCommands() || !FTangled || !CheckPlayable()) return;
  const uint32_t delay = TurnFrameDelay();
  {
    TBusyScope busy(FBusy);
    const bool withFrames = FSkin->FrameDirection() == (direction == TTurnDirection::Anticlockwise);
    const int step = withFrames ? 1 : -1;
    const int table = withFrames ? WithFramesTable : AgainstFramesTable;

    FHost->PlaySound(TPuzzleSound::Turn);
    uint32_t deadline = GetTickCount() + delay;
    int frame = 0;
    for (int i = 1; i < FSkin->FrameCount(); ++i) {
      frame += step;
      DrawTurnFrame(circle, frame, table);
      FHost->PaceFrame(deadline, delay);
    }
    ApplyTurn(circle, direction);
    DrawTurnFrame(circle, 0, WithFramesTable);
    FHost->WaitUntil(deadline);
  }
  // Marks switched while the last frame showed.
  if (FMarksStale) Redraw();
  CheckSolved();
}

void TPuzzle::Tangle() {
  if (!FHost || !FSkin || !AcceptsCommands()) return;
  TBusyScope busy(FBusy);
  Randomize();
  for (int i = 0; i < SilentTanglingTurns; ++i)
    RandomTurn();
  Redraw();

  const uint32_t start = GetTickCount();
  const uint32_t end = start + ScrambleMinimum;
  uint32_t deadline = start + FramePeriod;
  FHost->PlaySound(TPuzzleSound::Drum);
  // Tested before each pass: the scramble lasts as long as the drum and at least ScrambleMinimum.
  while (!FHost->Closing() &&
         (FHost->SoundPlaying(TPuzzleSound::Drum) || !TickReached(GetTickCount(), end))) {
    for (int i = 0; i < TurnsPerScrambleFrame; ++i)
      RandomTurn();
    DrawAllPaced(deadline, NoShade);
  }
  Redraw();
  FTangled = true;
}

void TPuzzle::CheckSolved() {
  if (!FHost || !FTangled || !IsSolved()) return;
  TBusyScope busy(FBusy);
  {
    TSuccessScope success(*FHost);
    Celebrate();
    success.End();
    FTangled = false;
  }
  FHost->ShowPointer(true);
  SelectCircle(0);
}

void TPuzzle::Celebrate() {
  if (!FHost) return;
  CopyFrontToBack();
  const uint32_t start = GetTickCount();
  const uint32_t end = start + SuccessMinimum;
  uint32_t deadline = start + FramePeriod;
  FHost->PlaySound(TPuzzleSound::Applause);
  // While the applause plays the circles brighten with it; after it, with the time that passed.
  while (FHost->SoundPlaying(TPuzzleSound::Applause) && !FHost->Closing()) {
    const uint32_t length = FHost->SoundLength(TPuzzleSound::Applause);
    const double fraction = length == 0 ? 0.0 : double(FHost->SoundPosition(TPuzzleSound::Applause)) / length;
    const int64_t level = RoundHalfEven(fraction * MaxShade);
    DrawAllPaced(deadline, static_cast<int>(std::clamp<int64_t>(level, 0, MaxShade)));
  }
  while (!TickReached(GetTickCount(), end) && !FHost->Closing()) {
    const int64_t elapsed = static_cast<uint32_t>(GetTickCount() - start);
    const int64_t level = RoundHalfEven(double(elapsed * MaxShade) / SuccessMinimum);
    DrawAllPaced(deadline, static_cast<int>(std::min<int64_t>(MaxShade, level)));
  }
  Redraw();
}

void TPuzzle::DrawCircleAndFlip(int circle, int frame, int shade, int slotTable) {
  DrawCircle(circle, frame, slotTable, shade);
  Flip();
}

void TPuzzle::DrawTurnFrame(int circle, int frame, int slotTable) {
  // Only the turning circle is drawn, over a copy of what the player sees. The copy is taken for
  // every frame, not once a turn: the hidden image holds the frame before the last one, while the
  // erase takes away only what the last frame covered, and the difference would stay behind as a
  // trail around the circle.
  if (FMarksStale)
    RedrawAllBut(circle);
  else
    CopyFrontToBack();
  DrawCircleAndFlip(circle, frame, NoShade, slotTable);
}

void TPuzzle::DrawAllPaced(uint32_t& deadline, int shade) {
  for (int circle = 1; circle <= FPuzzleFrame->CircleCount(); ++circle)
    DrawCircle(circle, 0, WithFramesTable, shade);
  Flip();
  if (FHost) FHost->PaceFrame(deadline, FramePeriod);
}

void TPuzzle::RandomTurn() {
  // The real is drawn before the circle number.
  const TTurnDirection direction =
      Random() < DirectionThreshold ? TTurnDirection::Anticlockwise : TTurnDirection::Clockwise;
  const int circle = 1 + Random(FPuzzleFrame->CircleCount());
  ApplyTurn(circle, direction);
}

void TPuzzle::ApplyTurn(int circle, TTurnDirection direction) {
  Permute(circle, direction);
  if (!FEvents) return;
  FEvents->ColorsTurned({circle, direction});
  if (FTangled && IsSolved()) FEvents->Solved();
}

// ---- Selection by the pointer ----

double TPuzzle::CentreDistance(int circle, double x, double y) const {
  const TCircle& c = FPuzzleFrame->Circle(circle);
  const double half = (FSkin ? FSkin->CellSize() : 0) / 2.0;
  return std::hypot(x - (c.Left + half), y - (c.Top + half));
}

void TPuzzle::PointerMoved(int x, int y) {
  if (!FHost || !FSkin || !FTangled) return;
  const double cell = FSkin->CellSize();
  // The selected circle holds within the larger release radius.
  if (FSelected != 0 && CentreDistance(FSelected, x, y) < cell / 4) return;
  // The capture radius; the lowest number wins when two centres are in reach.
  for (int circle = 1; circle <= FPuzzleFrame->CircleCount(); ++circle) {
    if (CentreDistance(circle, x, y) < cell / 8) {
      FHost->PlaySound(TPuzzleSound::Select);
      SelectCircle(circle);
      return;
    }
  }
  SelectCircle(0);
}

void TPuzzle::SelectCircle(int circle) {
  if (circle < 0 || circle > TFrame::MaxCircles) throw ERangeError();
  if (circle == FSelected) return;
  // Moving straight from one circle to another passes through the normal pointer.
  if (FSelected != 0) {
    FSelected = 0;
    if (FHost) FHost->SetPuzzleCursor(0);
  }
  if (circle != 0) {
    FSelected = circle;
    if (FHost) FHost->SetPuzzleCursor(FHost->TurnCursor());
  }
  if (FEvents) FEvents->SelectionChanged();
}
