/*
 * Carries out the play's side of a game. It passes each event from the main window and the puzzle
 * to the help first, keeps the turn history only while a game is under way, and drives the counter
 * panel and the selection ring. FUnderWay is set by GameStarted and cleared by Solved,
 * GameStarting and PuzzleClosing. It decides whether a turn is recorded and whether the ring
 * shows. Undo, redo and restart change the colours only through the puzzle, never directly.
 */
#include "shell/GamePlay.h"

#include "platform/ui/WinControl.h"
#include "puzzle/kyPuzzle.h"
#include "shell/GamePlayHost.h"
#include "shell/MainLayout.h"
#include "shell/SelectionRing.h"
#include "shell/TurnCounterPanel.h"
#include "skins/kySkin.h"

// The help gets this object as its view, so its marks, notes and wait pointer end up on the ring,
// the panel and the host.
TGamePlay::TGamePlay(TWinControl& window, TGamePlayHost& host) : FHost(host) {
  FRing = &MakeComponent<TSelectionRing>(&window);
  FRing->SetName("SelectionRing");
  FRing->SetParent(&window);
  FPanel = &MakeComponent<TTurnCounterPanel>(&window);
  FPanel->SetName("TurnCounterPanel");
  FPanel->SetParent(&window);
  FPanel->SetBounds(CounterPanelLeft, ButtonTop, CounterPanelWidth, ButtonHeight);
  TGameHelp::TView& view = *this;
  FHelp = std::make_unique<TGameHelp>(window, host, view);
}

TGamePlay::~TGamePlay() = default;

TPuzzle* TGamePlay::Puzzle() const {
  return FHost.Puzzle();
}

// ---- What the main window tells ----

void TGamePlay::GameStarting() {
  FHelp->GameStarting();
  FUnderWay = false;
  FHistory.Clear();
  // The outline takes in the panel's piece only while the panel shows, so it is rebuilt only when
  // the panel was hidden before the reset.
  const bool shown = FPanel->Visible();
  FPanel->Reset();
  if (!shown) FHost.UpdateRegion();
}

void TGamePlay::GameStarted() {
  TPuzzle* puzzle = Puzzle();
  // A start that left no puzzle, or a solved one, begins no game: the history, clock and help stay
  // as GameStarting left them.
  if (!puzzle || !puzzle->Tangled()) return;
  FHistory.Start(puzzle->Colors());
  FUnderWay = true;
  FPanel->StartClock();
  ShowTurns();
  ShowSelection();
  FHelp->GameStarted();
}

void TGamePlay::PuzzleClosing() {
  FHelp->PuzzleClosing();
  FUnderWay = false;
  FHistory.Clear();
  FPanel->Clear();
  FRing->Surround({});
}

void TGamePlay::PuzzleOpened() {
  FHelp->PuzzleOpened();
}

std::string TGamePlay::OutlinePiece() const {
  return FPanel->Visible() ? CounterPanelLine() : std::string();
}

// ---- What the open puzzle tells ----

void TGamePlay::ColorsTurned(const TTurn& turn) {
  // The help hears every turn, the scramble's included, to keep its way from solved; only a game
  // under way also records and counts it.
  FHelp->TurnMade(turn);
  // The scramble's turns come before the game is under way and are not the player's.
  if (!FUnderWay) return;
  FHistory.Record(turn);
  ShowTurns();
  FHelp->ColorsTurned(turn);
}

void TGamePlay::ColorsPut() {
  FHelp->ColorsPut();
}

void TGamePlay::Solved() {
  // A success outside a game, or a second report of one, changes nothing.
  if (!FUnderWay) return;
  // The clock stops with the turn that solves, not after the celebration.
  FUnderWay = false;
  FPanel->StopClock();
  ShowSelection();
  FHelp->GameSolved();
}

void TGamePlay::SelectionChanged() {
  FHelp->SelectionChanged();
  ShowSelection();
}

void TGamePlay::LaidOut() {
  // The selected circle stands elsewhere in another skin's layout.
  ShowSelection();
}

void TGamePlay::ShowSelection() {
  TPuzzle* puzzle = Puzzle();
  // No ring without a skin or selection, outside a game, or while Show holds the initial order on
  // screen.
  if (!puzzle || !puzzle->Skin() || puzzle->Selected() == 0 || !FUnderWay || puzzle->ShowingInitial()) {
    FRing->Surround({});
    return;
  }
  const TCircle& circle = puzzle->PuzzleFrame().Circle(puzzle->Selected());
  const TSkin& skin = *puzzle->Skin();
  // Circle positions are relative to the picture. For example, with the image at (10, 10), the
  // circle at (40, 20), inset 2, cell 64 and outset 3, the ring box is (52, 32, 117, 97).
  const int left = ImageLeft + circle.Left;
  const int top = ImageTop + circle.Top;
  FRing->Surround({left + skin.EllipseInset(), top + skin.EllipseInset(),
                   left + skin.CellSize() + skin.EllipseOutset(),
                   top + skin.CellSize() + skin.EllipseOutset()});
}

// ---- The commands ----

void TGamePlay::Undo() {
  TPuzzle* puzzle = Puzzle();
  if (!puzzle) return;
  // The reversing turn is recorded as the undo of the last one.
  if (const auto turn = FHistory.UndoTurn()) {
    puzzle->TurnCircle(turn->Circle, turn->Direction);
  } else if (const auto colors = FHistory.UndoRestart()) {
    puzzle->PutColors(*colors);
    // ColorsPut does not touch the counter, so after colours are put the count is shown here.
    ShowTurns();
  }
}

void TGamePlay::Redo() {
  TPuzzle* puzzle = Puzzle();
  if (!puzzle) return;
  if (const auto turn = FHistory.RedoTurn()) {
    puzzle->TurnCircle(turn->Circle, turn->Direction);
  } else if (const auto colors = FHistory.RedoRestart()) {
    puzzle->PutColors(*colors);
    ShowTurns();
  }
}

void TGamePlay::Restart() {
  TPuzzle* puzzle = Puzzle();
  // The history is handed the colours now; when it returns false, nothing is put.
  if (!puzzle || !FHistory.Restart(puzzle->Colors())) return;
  puzzle->PutColors(FHistory.StartColors());
  ShowTurns();
}

void TGamePlay::SelectCircle(int circle) {
  // As the pointer selects: the sound once for each new selection.
  TPuzzle* puzzle = Puzzle();
  // Selecting the circle already selected plays no sound and changes nothing.
  if (!puzzle || circle < 1 || circle > puzzle->PuzzleFrame().CircleCount() || circle == puzzle->Selected())
    return;
  FHost.PlaySound(TPuzzleSound::Select);
  puzzle->SelectCircle(circle);
}

void TGamePlay::SelectNext(int step) {
  TPuzzle* puzzle = Puzzle();
  if (!puzzle) return;
  const int count = puzzle->PuzzleFrame().CircleCount();
  if (count == 0) return;
  const int selected = puzzle->Selected();
  // With no selection, forward starts at 1 and backward at count. Adding count keeps the sum
  // non-negative, since C++ % keeps the dividend's sign: with 8 circles, selected 1 and step -1
  // gives (0 - 1 + 8) % 8 + 1 = 8.
  if (selected == 0)
    SelectCircle(step > 0 ? 1 : count);
  else
    SelectCircle((selected - 1 + step % count + count) % count + 1);
}

void TGamePlay::ClearSelection() {
  // Escape also stops a plan on its way.
  FHelp->Cancel();
  // Circle 0 means no selection.
  if (TPuzzle* puzzle = Puzzle()) puzzle->SelectCircle(0);
}

void TGamePlay::Hint() {
  FHelp->Hint();
}

void TGamePlay::PlayHint() {
  TPuzzle* puzzle = Puzzle();
  const std::optional<TTurn> mark = FHelp->Mark();
  // Turn acts on the selected circle, so the mark is made only while its circle is still selected.
  if (!puzzle || !mark || puzzle->Selected() != mark->Circle) return;
  puzzle->Turn(mark->Direction);
}

void TGamePlay::SolveAll() {
  FHelp->SolveAll();
}

void TGamePlay::ShowMark(const std::optional<TTurn>& mark) {
  // An arrow in the mark's direction, or none when the mark is cleared.
  FRing->SetArrow(mark ? std::optional<TTurnDirection>(mark->Direction) : std::nullopt);
}

void TGamePlay::ShowNote(const std::string& note) {
  FPanel->SetNote(note);
}

void TGamePlay::ShowWaiting(bool waiting) {
  FHost.ShowWaiting(waiting);
}

void TGamePlay::ShowTurns() {
  FPanel->SetTurns(FHistory.Count());
}
