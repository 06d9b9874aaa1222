#include "shell/GameHelp.h"

#include "platform/rtl/Translation.h"
#include "platform/ui/Timer.h"
#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"
#include "shell/GamePlayHost.h"
#include "shell/PlanWorker.h"

#include <algorithm>

namespace {

// How often the window looks for a plan on its way: well inside the half turn a hint may take.
constexpr uint32_t PollMilliseconds = 15;

TByteTable<> ColorTable(const std::array<uint8_t, 256>& colors) {
  TByteTable<> table;
  std::copy(colors.begin(), colors.end(), table.Data());
  return table;
}

} // namespace

TGameHelp::TGameHelp(TComponent& owner, TGamePlayHost& host, TView& view)
    : FHost(host), FView(view), FWorker(std::make_unique<TPlanWorker>()) {
  FTimer = &MakeComponent<TTimer>(&owner);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(PollMilliseconds);
  FTimer->OnTimer = [this](TObject*) { Poll(); };
}

TGameHelp::~TGameHelp() = default;

TPuzzle* TGameHelp::Puzzle() const {
  return FHost.Puzzle();
}

std::array<uint8_t, 256> TGameHelp::Colors() const {
  std::array<uint8_t, 256> colors{};
  if (TPuzzle* puzzle = Puzzle()) std::copy_n(puzzle->Colors().Data(), 256, colors.begin());
  return colors;
}

// ---- What the play tells ----

void TGameHelp::PuzzleOpened() {
  if (TPuzzle* puzzle = Puzzle(); puzzle && puzzle->Loaded() && puzzle->Playable())
    FWorker->SetPuzzle(PuzzleTurns(*puzzle));
}

void TGameHelp::PuzzleClosing() {
  GameStarting();
  FWayKnown = false;
  FWorker->Clear();
}

void TGameHelp::GameStarting() {
  Cancel();
  FWay.clear();
  FWayKnown = Puzzle() && Puzzle()->IsSolved();
  if (FParTicket) FWorker->Forget(FParTicket);
  FParTicket = 0;
  FPar.reset();
  FPlan.clear();
  FHints = 0;
  FSolvedByGame = false;
  SetMark(std::nullopt);
  ShowNote();
}

void TGameHelp::GameStarted() {
  FScrambleTurns = FWay.size();
  FStartColors = Colors();
  // Par: the full plan from where the scramble left the puzzle, worked out while the player plays.
  FParTicket = FWorker->Ask(Colors(), false, FWayKnown ? FWay : TPlan{}, TPlanWorker::TAsker::Game);
  FTimer->SetEnabled(true);
}

void TGameHelp::TurnMade(const TTurn& turn) {
  if (FWayKnown) FWay.push_back(turn);
}

void TGameHelp::ColorsTurned(const TTurn& turn) {
  // The plan goes on being followed when this turn is its next one, made from the colours it expects.
  if (TPuzzle* puzzle = Puzzle(); puzzle && FPlanDone < FPlan.size()) {
    TByteTable<> expected = ColorTable(FPlanColors);
    puzzle->PuzzleFrame().Permute(expected, turn.Circle, turn.Direction);
    if (FPlan[FPlanDone] == turn &&
        std::equal(expected.Data(), expected.Data() + 256, puzzle->Colors().Data())) {
      ++FPlanDone;
      FPlanColors = Colors();
    }
  }
  SetMark(std::nullopt);
}

void TGameHelp::ColorsPut() {
  // A restart puts back the colours the scramble left; other colours put have no known way.
  if (FWayKnown && Colors() == FStartColors)
    FWay.resize(FScrambleTurns);
  else
    FWayKnown = false;
  SetMark(std::nullopt);
}

void TGameHelp::SelectionChanged() {
  if (FMark && (!Puzzle() || Puzzle()->Selected() != FMark->Circle)) SetMark(std::nullopt);
}

void TGameHelp::GameSolved() {
  SetMark(std::nullopt);
  ShowNote();
}

// ---- The commands ----

std::optional<TTurn> TGameHelp::NextOfPlan() const {
  if (FPlanDone >= FPlan.size() || Colors() != FPlanColors) return std::nullopt;
  return FPlan[FPlanDone];
}

void TGameHelp::Hint() {
  if (FPlaying || Waiting()) return;
  if (const std::optional<TTurn> next = NextOfPlan()) {
    const TTurn mark = *next;
    FView.SelectCircle(mark.Circle);
    SetMark(mark);
    ++FHints;
    ShowNote();
    return;
  }
  Ask(TWant::Hint, true);
}

void TGameHelp::SolveAll() {
  if (FPlaying || Waiting()) return;
  if (NextOfPlan()) {
    PlayPlan();
    return;
  }
  Ask(TWant::SolveAll, false);
}

void TGameHelp::Cancel() {
  FStopPlaying = true;
  if (!FWaitingFor) return;
  FWorker->Forget(FWaitingFor);
  FWaitingFor = 0;
  FWant = TWant::Nothing;
  FView.ShowWaiting(false);
}

void TGameHelp::Ask(TWant want, bool quick) {
  FWant = want;
  FWaitingFor = FWorker->Ask(Colors(), quick, FWayKnown ? FWay : TPlan{});
  FPlan.clear();
  FPlanDone = 0;
  FPlanColors = Colors();
  FView.ShowWaiting(true);
  FTimer->SetEnabled(true);
}

void TGameHelp::Poll() {
  // Nothing changes while the puzzle animates, Show is held or a modal window is up: the answer waits.
  if (!FHost.MayPlay()) return;
  if (FParTicket) {
    if (std::optional<TSolveResult> par = FWorker->Answer(FParTicket)) {
      FParTicket = 0;
      if (par->Status == TSolveResult::TStatus::Solved)
        FPar = {static_cast<int>(par->Plan.size()), par->Optimal};
      ShowNote();
    }
  }
  if (FWaitingFor) {
    if (std::optional<TSolveResult> answer = FWorker->Answer(FWaitingFor)) {
      FWaitingFor = 0;
      FView.ShowWaiting(false);
      if (answer->Status == TSolveResult::TStatus::Solved && Colors() == FPlanColors) {
        Answered(answer->Plan);
      } else {
        FWant = TWant::Nothing;
        FHost.ShowInfo(
            Translated(answer->Status == TSolveResult::TStatus::Solved ? NoPlanText : answer->Reason));
      }
    }
  }
  if (!FParTicket && !FWaitingFor) FTimer->SetEnabled(false);
}

void TGameHelp::Answered(const TPlan& plan) {
  FPlan = plan;
  FPlanDone = 0;
  const TWant want = FWant;
  FWant = TWant::Nothing;
  if (want == TWant::Hint)
    Hint();
  else if (want == TWant::SolveAll)
    FHost.Perform(TGameCommand::Make(TCommandKind::SolveAll));
}

void TGameHelp::PlayPlan() {
  // Turn after turn at the pace of a turn, each in the history like the player's own; a key or a press
  // meanwhile stops it after the turn that runs.
  FPlaying = true;
  FStopPlaying = false;
  SetMark(std::nullopt);
  while (!FStopPlaying) {
    TPuzzle* puzzle = Puzzle();
    const std::optional<TTurn> next = NextOfPlan();
    if (!puzzle || !next || !FHost.MayPlay()) break;
    FView.SelectCircle(next->Circle);
    const bool last = FPlanDone + 1 == FPlan.size();
    if (last) FSolvedByGame = true;
    puzzle->TurnCircle(next->Circle, next->Direction);
    if (last) break;
  }
  FPlaying = false;
  ShowNote();
}

void TGameHelp::SetMark(std::optional<TTurn> mark) {
  if (!mark && !FMark) return;
  FMark = mark;
  FView.ShowMark(FMark);
}

std::string TGameHelp::NoteText(int hints, bool solvedByGame, std::optional<std::pair<int, bool>> par) {
  std::string note;
  if (solvedByGame)
    note = _("solved by the game");
  else if (hints > 0)
    note = FormatText(ngettext("%s hint", "%s hints", hints), {std::to_string(hints)});
  if (par) {
    const std::string parText =
        FormatText(par->second ? _("par %s (fewest)") : _("par %s"), {std::to_string(par->first)});
    note = note.empty() ? parText : note + " · " + parText;
  }
  return note;
}

void TGameHelp::ShowNote() {
  const TPuzzle* puzzle = Puzzle();
  const bool solved = puzzle && puzzle->IsSolved();
  FView.ShowNote(NoteText(FHints, FSolvedByGame, solved ? FPar : std::nullopt));
}
