#pragma once
// The turn counter and clock of a game, a small panel in the main window's button row: the number of
// turns in the history and the time since the scramble ended, as m:ss (h:mm:ss past an hour).
//
// The texts always fit beside each other: a long note first takes a smaller face, then a line of its
// own below the turns and the time, and only a note too long even for that ends in "…".
//
// The clock's timer runs only while the clock does, and wakes once for each new second it shows, so
// the panel repaints only when its text changes and costs nothing while no game runs.

#include "platform/ui/GraphicControl.h"

#include <cstdint>
#include <string>
#include <vector>

class TTimer;

// Where the panel writes its texts, in its client coordinates, all in one character height.
struct TCounterText {
  std::string Text;
  TRect Place; // the text's extent
};
struct TCounterLayout {
  int Height = 0; // the character height in pixels
  std::vector<TCounterText> Texts;
};

class TTurnCounterPanel : public TGraphicControl {
public:
  explicit TTurnCounterPanel(TComponent* owner);

  // Shows nothing and hides the panel.
  void Clear();
  // Shows the panel with 0 turns and 0:00, the clock standing.
  void Reset();
  // The clock runs from now, from 0:00.
  void StartClock();
  // The clock stops; the figures stay.
  void StopClock();
  void SetTurns(int turns);
  // A note beside the turns ("2 hints", "par 18"), or empty.
  void SetNote(const std::string& note);

  int Turns() const { return FTurns; }
  bool ClockRunning() const { return FRunning; }
  // Milliseconds on the clock.
  uint32_t Elapsed() const;
  // What the panel shows: the turns, and the time; both empty while it is cleared.
  const std::string& TurnsText() const { return FTurnsText; }
  const std::string& TimeText() const { return FTimeText; }
  // Where the texts go at the panel's size: the turns, the time, and the note when it has a line of
  // its own. Nothing while the panel is cleared.
  TCounterLayout Layout() const;
  // How many times the panel asked to be painted again, for tests and benchmarks.
  int RepaintCount() const { return FRepaints; }

  // "m:ss", or "h:mm:ss" from one hour on; whole seconds, rounded down.
  static std::string FormatTime(uint32_t milliseconds);
  static std::string FormatTurns(int turns);

protected:
  void Paint() override;

private:
  void ClockTick();
  // Works out the texts and repaints when they changed.
  void ShowFigures();
  void ScheduleNextSecond();

  TTimer* FTimer = nullptr;
  int FTurns = 0;
  std::string FNote;
  bool FRunning = false;
  uint32_t FStart = 0;   // tick count when the clock started
  uint32_t FStopped = 0; // milliseconds on the clock when it stopped
  std::string FTurnsText;
  std::string FTurnsAlone; // the turns without the note
  std::string FTimeText;
  int FRepaints = 0;
};
