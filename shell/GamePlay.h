#pragma once
// What the main window adds to the classic game: the history of the player's turns and restarts
// with undo and redo, the selection by keys, the ring around the selected circle, and the turn
// counter and clock. The main window owns it, tells it when a game starts and a puzzle is opened or
// closed, and hands it the commands that are its to carry out; every open puzzle reports to it what
// happens (turns, the selection, success, a new layout) as its TPuzzleEvents. It never changes what
// the mouse and the buttons do.
//
// Its commands are carried out through TMainForm::Perform, whose gate has already allowed them:
// they only check their own arguments.

#include "puzzle/kyFrame.h"
#include "puzzle/kyPuzzleEvents.h"
#include "puzzle/kyTurnHistory.h"
#include "shell/GameHelp.h"

#include <memory>
#include <string>

class TGamePlayHost;
class TPuzzle;
class TSelectionRing;
class TTurnCounterPanel;
class TWinControl;

class TGamePlay : public TPuzzleEvents, private TGameHelp::TView {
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

  // What the open puzzle tells (TPuzzleEvents). Every turn of the colour state comes here; only those
  // of a game under way are the player's.
  void ColorsTurned(const TTurn& turn) override;
  void ColorsPut() override;
  void Solved() override;
  void SelectionChanged() override;
  void LaidOut() override;

private:
  // TGameHelp::TView
  void ShowMark(const std::optional<TTurn>& mark) override;
  void ShowNote(const std::string& note) override;
  void ShowWaiting(bool waiting) override;

  TPuzzle* Puzzle() const;
  void ShowTurns();
  // The ring around the selected circle, while a game is under way and the game's colours show.
  void ShowSelection();

  TGamePlayHost& FHost;
  TTurnCounterPanel* FPanel = nullptr;
  TSelectionRing* FRing = nullptr;
  TTurnHistory FHistory;
  bool FUnderWay = false; // from the end of the scramble to success
  std::unique_ptr<TGameHelp> FHelp;
};
