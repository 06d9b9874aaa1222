#pragma once
// What a puzzle asks of the window that shows it while it turns, tangles, celebrates and follows the
// pointer: services only, waiting for deadlines with the window's messages flowing, its sounds, its
// pointer, its boxes and the congratulation window. What happened to the puzzle goes out through
// TPuzzleEvents (kyPuzzleEvents.h) instead. The main window implements it; the puzzle refers to it
// without owning it.

#include "platform/rtl/Ticks.h"
#include "puzzle/kyFrame.h"

#include <cstdint>
#include <string>

// The window's sounds that the puzzle plays.
enum class TPuzzleSound { Select, Turn, Applause, Drum };

class TPuzzleHost {
public:
  virtual ~TPuzzleHost() = default;

  // Returns at once when the tick counter has reached deadline; otherwise handles the window's
  // messages, sleeping between them, until it has. Deadlines compare by the signed difference of the
  // tick values, so a wrap of the counter changes nothing.
  virtual void WaitUntil(uint32_t deadline) = 0;
  // Waits for deadline, then moves it on by step milliseconds. The next deadline counts from the
  // previous one, not from the time of return, so a loop that falls behind catches up instead of
  // drifting.
  void PaceFrame(uint32_t& deadline, uint32_t step) {
    WaitUntil(deadline);
    deadline += step;
  }

  // Sounds start and return at once; a sound that cannot play is silent and never playing.
  virtual void PlaySound(TPuzzleSound sound) = 0;
  virtual bool SoundPlaying(TPuzzleSound sound) = 0;
  // Milliseconds; both 0 for a sound that cannot play.
  virtual uint32_t SoundPosition(TPuzzleSound sound) = 0;
  virtual uint32_t SoundLength(TPuzzleSound sound) = 0;

  // The pointer shape over the puzzle picture: a screen cursor number, crDefault (0) for the normal
  // pointer.
  virtual void SetPuzzleCursor(int cursor) = 0;
  // The screen cursor number of the animated turn pointer.
  virtual int TurnCursor() const = 0;
  // Hides or shows the mouse pointer everywhere.
  virtual void ShowPointer(bool show) = 0;

  // A modal "Info" box with the text.
  virtual void ShowInfo(const std::string& text) = 0;
  // The About window, modally.
  virtual void ShowAbout() = 0;
  // The congratulation window over the main window, without waiting; and hiding it again.
  virtual void ShowCongratulation() = 0;
  virtual void HideCongratulation() = 0;

  // The window is about to close: the scramble and the celebration, which run for their own sake,
  // end at once instead of running their length. A turn always ends as it does.
  virtual bool Closing() const { return false; }
};
