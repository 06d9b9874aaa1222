#pragma once
// Help for a player who is stuck: a hint marks the next turn of a plan from the colours on the screen
// (H, then Return or Space makes it), the game can play the whole way home (Shift+H), and after a game
// the counter shows par, the length of the solver's plan from where the scramble left the puzzle.
//
// Plans come from a TPlanWorker off the window's thread: the window shows the wait pointer over the
// picture while one is on its way and goes on painting and answering. A hint follows a plan as long as
// the player does, so H, Return, H, Return, ... walks one plan home.

#include "puzzle/kyFrame.h"
#include "solver/TurnSet.h"

#include <array>
#include <optional>
#include <string>

class TComponent;
class TGamePlayHost;
class TPlanWorker;
class TPuzzle;
class TTimer;

class TGameHelp {
public:
  // What the help shows goes through these, which the play gives it.
  struct TView {
    virtual ~TView() = default;
    // Marks the turn on the selection ring, or clears the mark.
    virtual void ShowMark(const std::optional<TTurn>& mark) = 0;
    // The counter's note beside the turns ("2 hints", "par 18"), or empty.
    virtual void ShowNote(const std::string& note) = 0;
    virtual void SelectCircle(int circle) = 0;
    // The wait pointer over the picture while a plan is on its way.
    virtual void ShowWaiting(bool waiting) = 0;
  };

  TGameHelp(TComponent& owner, TGamePlayHost& host, TView& view);
  ~TGameHelp();

  // What the play tells.
  void PuzzleOpened();
  void PuzzleClosing();
  void GameStarting();
  void GameStarted();
  // Every turn of the colours, the scramble's too.
  void TurnMade(const TTurn& turn);
  // A turn of the player's (or of the game's play).
  void ColorsTurned(const TTurn& turn);
  void ColorsPut();
  void SelectionChanged();
  void GameSolved();

  // The commands, which the gate has allowed.
  void Hint();
  // The turn a hint marked, which Return makes; nothing when none is marked.
  std::optional<TTurn> Mark() const { return FMark; }
  void SolveAll();
  // Stops a plan on its way (Escape, Open, Start) and the game's own play after its current turn.
  void Cancel();
  bool Playing() const { return FPlaying; }

  int Hints() const { return FHints; }
  bool SolvedByGame() const { return FSolvedByGame; }
  // Par once known: the plan's length and whether it is the shortest possible.
  std::optional<std::pair<int, bool>> Par() const { return FPar; }
  // Whether a hint or the game's play waits for a plan.
  bool Waiting() const { return FWaitingFor != 0; }

  // The note the counter shows beside the turns: the hints taken or the game's own solving, and par
  // once the puzzle is solved (par shown only when given).
  static std::string NoteText(int hints, bool solvedByGame, std::optional<std::pair<int, bool>> par);

private:
  enum class TWant { Nothing, Hint, SolveAll };

  TPuzzle* Puzzle() const;
  std::array<uint8_t, 256> Colors() const;
  // The next turn of the plan being followed, if the colours are still those it leads through.
  std::optional<TTurn> NextOfPlan() const;
  void Ask(TWant want, bool quick);
  void Poll();
  void Answered(const TPlan& plan);
  void PlayPlan();
  void SetMark(std::optional<TTurn> mark);
  void ShowNote();

  TGamePlayHost& FHost;
  TView& FView;
  std::unique_ptr<TPlanWorker> FWorker;
  TTimer* FTimer = nullptr;

  int FWaitingFor = 0; // the worker's ticket of the plan a command waits for
  TWant FWant = TWant::Nothing;
  int FParTicket = 0;
  std::optional<std::pair<int, bool>> FPar;

  // The plan being followed: its turns, how many of them are made, and the colours they lead through
  // next.
  TPlan FPlan;
  std::size_t FPlanDone = 0;
  std::array<uint8_t, 256> FPlanColors{};

  // The turns that led from solved to the colours now: a game started on a solved puzzle, its
  // scramble and every turn since. Plans are never longer than taking them back. Unknown once colours
  // are put that they do not lead to.
  TPlan FWay;
  bool FWayKnown = false;
  std::size_t FScrambleTurns = 0;
  std::array<uint8_t, 256> FStartColors{};

  std::optional<TTurn> FMark;
  int FHints = 0;
  bool FPlaying = false;
  bool FStopPlaying = false;
  bool FSolvedByGame = false;
};
