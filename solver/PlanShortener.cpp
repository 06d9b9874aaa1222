#include "solver/PlanShortener.h"

namespace {

// A run of turns of one circle: its net amount, clockwise positive.
struct TRun {
  int Circle;
  int Amount;
};

// Appends a run, merging it into an earlier run of the same circle that only commuting runs separate.
void Append(const TTurnSet& turns, std::vector<TRun>& runs, TRun run) {
  for (auto earlier = runs.rbegin(); earlier != runs.rend(); ++earlier) {
    if (earlier->Circle == run.Circle) {
      const int order = turns.Order(run.Circle);
      earlier->Amount = ((earlier->Amount + run.Amount) % order + order) % order;
      if (earlier->Amount == 0) runs.erase(std::next(earlier).base());
      return;
    }
    if (!turns.Commute(earlier->Circle, run.Circle)) break;
  }
  runs.push_back(run);
}

void AppendMoves(const TTurnSet& turns, TPlan& plan, const TRun& run) {
  const int order = turns.Order(run.Circle);
  int amount = ((run.Amount % order) + order) % order;
  TTurnDirection direction = TTurnDirection::Clockwise;
  if (2 * amount > order) {
    amount = order - amount;
    direction = TTurnDirection::Anticlockwise;
  }
  for (int i = 0; i < amount; ++i)
    plan.push_back({run.Circle, direction});
}

} // namespace

TPlan Shortened(const TTurnSet& turns, const TPlan& plan) {
  std::vector<TRun> runs;
  TPlan kept; // turns of circles whose directions do not undo each other are kept as they are
  for (const TMove& move : plan) {
    if (!turns.Reversible(move.Circle) || turns.Order(move.Circle) >= 1'000'000) return plan;
    Append(turns, runs, {move.Circle, move.Direction == TTurnDirection::Anticlockwise ? -1 : 1});
  }
  for (const TRun& run : runs)
    AppendMoves(turns, kept, run);
  return kept;
}

TPlan WayBack(const TTurnSet& turns, const TPlan& history) {
  TPlan back;
  for (auto move = history.rbegin(); move != history.rend(); ++move)
    for (int undo : turns.Undo(TTurnSet::IndexOf(*move)))
      back.push_back(TTurnSet::MoveOf(undo));
  return Shortened(turns, back);
}
