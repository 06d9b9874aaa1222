#pragma once
// What the main window adds to the classic game: the history of the player's turns with undo, redo
// and restart, play from the keyboard, the ring around the selected circle, and the turn counter and
// clock. The main window owns it and tells it what happens (a game starts, a turn is made, the
// selection changes, a puzzle is opened); it never changes what the mouse and the buttons do.
//
// Undo, redo and restart are refused exactly when a turn is refused (TurnsRefused), and also when no
// game is under way: before Start and after success.

#include "puzzle/kyFrame.h"
#include "puzzle/kyTurnHistory.h"
#include "shell/KeyMap.h"

#include <string>

class TMainForm;
class TPuzzle;
class TSelectionRing;
class TTurnCounterPanel;

class TGamePlay {
public:
  // Makes the panel and the ring on the window and takes its keys.
  explicit TGamePlay(TMainForm& form);

  TTurnCounterPanel& CounterPanel() const { return *FPanel; }
  TSelectionRing& SelectionRing() const { return *FRing; }
  const TTurnHistory& History() const { return FHistory; }

  // What the main window tells.
  // Start was pressed: the counter shows 0 turns and 0:00 while the scramble runs.
  void GameStarting();
  // The scramble has ended: the history and the clock start from here.
  void GameStarted();
  // Every turn of the colour state; only those of a game under way are the player's.
  void ColorsTurned(int circle, TTurnDirection direction);
  // The selection or the picture's showing of it changed.
  void SelectionChanged();
  // Another puzzle is being opened: no game, nothing shown.
  void PuzzleClosing();
  // The piece of the window's outline that the counter panel adds to the button row, or nothing.
  std::string OutlinePiece() const;

  // The commands.
  void Undo();
  void Redo();
  void Restart();
  // Circle 1..8 as the pointer on its centre would select it; a circle the puzzle lacks does nothing.
  void SelectCircle(int circle);
  void SelectNext(int step);
  void ClearSelection();
  void TurnSelected(TTurnDirection direction);
  void Perform(const TKeyAction& action);

private:
  TPuzzle* Puzzle() const;
  // True when no turn may start now; the one place that asks.
  bool TurnsRefused() const;
  // True when no game is under way for undo, redo and restart.
  bool HistoryRefused() const;
  void TurnCircle(int circle, TTurnDirection direction);
  void ShowTurns();

  TMainForm& FForm;
  TTurnCounterPanel* FPanel = nullptr;
  TSelectionRing* FRing = nullptr;
  TTurnHistory FHistory;
  bool FUnderWay = false; // from the end of the scramble to success
};
