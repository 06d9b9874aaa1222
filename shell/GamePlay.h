#pragma once
// What the main window adds to the classic game: the history of the player's turns and restarts
// with undo and redo, the selection by keys, the ring around the selected circle, and the turn
// counter and clock. The main window owns it, tells it what happens (a game starts, a turn is made,
// the selection changes, a puzzle is opened) and hands it the commands that are its to carry out;
// it never changes what the mouse and the buttons do.
//
// Its commands are carried out through TMainForm::Perform, whose gate has already allowed them:
// they only check their own arguments.

#include "puzzle/kyFrame.h"
#include "puzzle/kyTurnHistory.h"
#include "shell/GameHelp.h"

#include <memory>
#include <string>

class TGamePlayHost;
class TPuzzle;
class TSelectionRing;
class TTurnCounterPanel;
class TWinControl;

class TGamePlay : private TGameHelp::TView {
public:
  // Makes the panel and the ring on the window.
  TGamePlay(TWinControl& window, TGamePlayHost& host);
  ~TGamePlay() override;

  TTurnCounterPanel& CounterPanel() const { return *FPanel; }
  TSelectionRing& SelectionRing() const { return *FRing; }
  const TTurnHistory& History() const { return FHistory; }
  TGameHelp& Help() const { return *FHelp; }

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
  // A puzzle is open and shown.
  void PuzzleOpened();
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
  void Hint();
  // The turn a hint marked, as the arrow key of its direction makes it; nothing without a mark.
  void PlayHint();
  void SolveAll();

private:
  // TGameHelp::TView
  void ShowMark(const std::optional<THintMark>& mark) override;
  void ShowNote(const std::string& note) override;
  void ShowWaiting(bool waiting) override;

  TPuzzle* Puzzle() const;
  void ShowTurns();

  TGamePlayHost& FHost;
  TTurnCounterPanel* FPanel = nullptr;
  TSelectionRing* FRing = nullptr;
  TTurnHistory FHistory;
  bool FUnderWay = false; // from the end of the scramble to success
  std::unique_ptr<TGameHelp> FHelp;
};
