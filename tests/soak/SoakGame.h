#pragma once
// The real game played headlessly on the virtual clock by a simple player, for the long runs: the
// soak test under the sanitizers and the resident-memory benchmark. The player opens the puzzles of
// the game folder one after the other, presses Start, turns random circles with real clicks, holds
// Show, changes the skin and, when asked, wins the game by undoing every turn, the last one by a
// click, so that the celebration runs. Error boxes are recorded instead of shown.

#include "platform/backend/Backend.h"
#include "shell/Main.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

class THeadlessBackend;
class TUiSession;

class TSoakGame {
public:
  explicit TSoakGame(const std::string& gameFolder, uint32_t seed = 1);
  ~TSoakGame();

  // Opens the next puzzle of the game folder, in name order, the first after the last.
  void OpenNext();
  void Start();
  // Points at a random circle and turns it one way or the other.
  void TurnRandomCircle();
  // Holds Show for a moment and lets it go.
  void HoldShow();
  void ChangeSkin();
  // Undoes every turn since the puzzle was opened, the last by a click: the game is won.
  void Win();

  TMainForm& Main();
  // The texts of the error boxes so far.
  const std::vector<std::string>& Errors() const { return FErrors; }
  int Wins() const { return FWins; }

private:
  class TRecordingForm;

  void Pause();
  void ClickAt(TPoint screen, TBackendButton button);
  void ClickOn(TControl& control);
  TPoint CircleCentre(int circle);

  THeadlessBackend* FDesktop = nullptr;
  std::unique_ptr<TUiSession> FSession;
  TRecordingForm* FMain = nullptr;
  std::vector<std::string> FPuzzles;
  std::size_t FNext = 0;
  std::mt19937 FRandom;
  std::vector<std::string> FErrors;
  int FWins = 0;
};
