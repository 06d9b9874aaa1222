#include "shell/GamePlay.h"

#include "puzzle/kyPuzzle.h"
#include "shell/Main.h"
#include "shell/MainLayout.h"
#include "shell/SelectionRing.h"
#include "shell/TurnCounterPanel.h"
#include "skins/kySkin.h"

namespace {

// Client coordinates: the button row's outline ends at x 320 and spans y 56 to 91; the panel joins
// it on the right, as high as the buttons.
constexpr int RowRight = 320;
constexpr int RowTop = 56;
constexpr int RowHeight = 35;
constexpr int PanelLeft = RowRight + 2;
constexpr int PanelWidth = 150;
constexpr int PanelHeight = 25;
constexpr int PanelMargin = 4; // of the row right of the panel

} // namespace

TGamePlay::TGamePlay(TMainForm& form) : FForm(form) {
  FRing = &MakeComponent<TSelectionRing>(&form);
  FRing->SetName("SelectionRing");
  FRing->SetParent(&form);
  FPanel = &MakeComponent<TTurnCounterPanel>(&form);
  FPanel->SetName("TurnCounterPanel");
  FPanel->SetParent(&form);
  FPanel->SetBounds(PanelLeft, RowTop, PanelWidth, PanelHeight);

  form.OnKeyDown = [this](TObject*, WPARAM& key, TShiftState shift) {
    const TKeyAction action = KeyDownAction(key, shift);
    if (action.Command == TKeyCommand::None) return;
    key = 0;
    Perform(action);
  };
  form.OnKeyPress = [this](TObject*, char& key) {
    const TKeyAction action = KeyPressAction(key);
    if (action.Command == TKeyCommand::None) return;
    key = 0;
    Perform(action);
  };
}

TPuzzle* TGamePlay::Puzzle() const {
  return FForm.Puzzle();
}

// ---- What the main window tells ----

void TGamePlay::GameStarting() {
  FUnderWay = false;
  FHistory.Clear();
  const bool shown = FPanel->Visible();
  FPanel->Reset();
  if (!shown) FForm.UpdateRegion();
}

void TGamePlay::GameStarted() {
  TPuzzle* puzzle = Puzzle();
  if (!puzzle || !puzzle->Tangled()) return;
  FHistory.Start(puzzle->Colors());
  FUnderWay = true;
  FPanel->StartClock();
  ShowTurns();
  SelectionChanged();
}

void TGamePlay::ColorsTurned(int circle, TTurnDirection direction) {
  // The scramble's turns come before the game is under way and are not the player's.
  TPuzzle* puzzle = Puzzle();
  if (!FUnderWay || !puzzle) return;
  FHistory.Record({circle, direction});
  ShowTurns();
  if (puzzle->IsSolved()) {
    // The clock stops with the turn that solves, not after the celebration.
    FUnderWay = false;
    FPanel->StopClock();
    SelectionChanged();
  }
}

void TGamePlay::SelectionChanged() {
  TPuzzle* puzzle = Puzzle();
  if (!puzzle || !puzzle->Skin() || puzzle->Selected() == 0 || !FUnderWay || FForm.ShowingInitial()) {
    FRing->Surround({});
    return;
  }
  const TCircle& circle = puzzle->PuzzleFrame().Circle(puzzle->Selected());
  const TSkin& skin = *puzzle->Skin();
  const int left = ImageLeft + circle.Left;
  const int top = ImageTop + circle.Top;
  FRing->Surround({left + skin.EllipseInset(), top + skin.EllipseInset(),
                   left + skin.CellSize() + skin.EllipseOutset(),
                   top + skin.CellSize() + skin.EllipseOutset()});
}

void TGamePlay::PuzzleClosing() {
  FUnderWay = false;
  FHistory.Clear();
  FPanel->Clear();
  FRing->Surround({});
}

std::string TGamePlay::OutlinePiece() const {
  if (!FPanel->Visible()) return {};
  // Window coordinates: the client area starts inside the 4-pixel border.
  const int border = FForm.BorderWidth();
  return "\r\nR" + std::to_string(border + RowRight) + "," + std::to_string(border + RowTop) + "," +
         std::to_string(border + PanelLeft + PanelWidth + PanelMargin) + "," +
         std::to_string(border + RowTop + RowHeight);
}

// ---- The commands ----

bool TGamePlay::TurnsRefused() const {
  // As for a press on the picture: no turn while an animation runs or Show is held.
  return !Puzzle() || FForm.Animating() || FForm.ShowingInitial();
}

bool TGamePlay::HistoryRefused() const {
  return TurnsRefused() || !FUnderWay || !Puzzle()->Tangled();
}

void TGamePlay::TurnCircle(int circle, TTurnDirection direction) {
  FForm.RunAnimation([&] { Puzzle()->TurnCircle(circle, direction); });
}

void TGamePlay::Undo() {
  if (HistoryRefused()) return;
  // The reversing turn is recorded as the undo of the last one.
  if (const auto turn = FHistory.UndoTurn()) TurnCircle(turn->Circle, turn->Direction);
}

void TGamePlay::Redo() {
  if (HistoryRefused()) return;
  if (const auto turn = FHistory.RedoTurn()) TurnCircle(turn->Circle, turn->Direction);
}

void TGamePlay::Restart() {
  if (HistoryRefused()) return;
  Puzzle()->PutColors(FHistory.StartColors());
  FHistory.Restart();
  ShowTurns();
}

void TGamePlay::TurnSelected(TTurnDirection direction) {
  if (TurnsRefused()) return;
  FForm.RunAnimation([&] { Puzzle()->Turn(direction); });
}

void TGamePlay::SelectCircle(int circle) {
  // As the pointer selects: only while tangled, with the sound once for each new selection.
  TPuzzle* puzzle = Puzzle();
  if (!puzzle || !puzzle->Tangled() || circle < 1 || circle > puzzle->PuzzleFrame().CircleCount() ||
      circle == puzzle->Selected())
    return;
  FForm.PlaySound(TPuzzleSound::Select);
  puzzle->SelectCircle(circle);
}

void TGamePlay::SelectNext(int step) {
  TPuzzle* puzzle = Puzzle();
  if (!puzzle || !puzzle->Tangled()) return;
  const int count = puzzle->PuzzleFrame().CircleCount();
  if (count == 0) return;
  const int selected = puzzle->Selected();
  if (selected == 0)
    SelectCircle(step > 0 ? 1 : count);
  else
    SelectCircle((selected - 1 + step % count + count) % count + 1);
}

void TGamePlay::ClearSelection() {
  if (TPuzzle* puzzle = Puzzle()) puzzle->SelectCircle(0);
}

void TGamePlay::Perform(const TKeyAction& action) {
  switch (action.Command) {
  case TKeyCommand::None:
    break;
  case TKeyCommand::SelectCircle:
    SelectCircle(action.Circle);
    break;
  case TKeyCommand::SelectNext:
    SelectNext(1);
    break;
  case TKeyCommand::SelectPrevious:
    SelectNext(-1);
    break;
  case TKeyCommand::ClearSelection:
    ClearSelection();
    break;
  case TKeyCommand::TurnClockwise:
    TurnSelected(TTurnDirection::Clockwise);
    break;
  case TKeyCommand::TurnAnticlockwise:
    TurnSelected(TTurnDirection::Anticlockwise);
    break;
  case TKeyCommand::Undo:
    Undo();
    break;
  case TKeyCommand::Redo:
    Redo();
    break;
  case TKeyCommand::Restart:
    Restart();
    break;
  case TKeyCommand::Start:
    FForm.TangleActionExecute(&FForm);
    break;
  case TKeyCommand::Open:
    FForm.OpenActionExecute(&FForm);
    break;
  case TKeyCommand::Help:
    FForm.HelpSystemButtonClick(&FForm);
    break;
  }
}

void TGamePlay::ShowTurns() {
  FPanel->SetTurns(FHistory.Count());
}
