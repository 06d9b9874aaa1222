// kytool analyze PUZZLE.KYP [--scrambles N]: what the puzzle's turns can do and, for small puzzles, how
// far every colour state lies from solved, as JSON. With --scrambles, also the mean length of the
// solver's plans from N scrambles made as Start makes them (fixed seeds, so runs compare), and the
// puzzle's difficulty: God's number where it is known, otherwise that mean.

#include "solver/GroupAnalysis.h"
#include "solver/Solver.h"
#include "solver/StartScramble.h"
#include "tools/Command.h"
#include "tools/Json.h"
#include "tools/SolverInput.h"

#include <optional>

namespace {

int RunAnalyze(const TArguments& arguments, std::ostream& out);

const TCommand Analyze{
    "analyze", "PUZZLE.KYP [--scrambles N]",
    "prints the orbits, group order, parities and colour states of a puzzle, its distances from solved "
    "where it is small, and its difficulty",
    RunAnalyze};
const TCommandRegistrar Registrar{Analyze};

// The mean length of the solver's plans from `scrambles` scrambles; no value when one has no plan.
std::optional<double> MeanPlan(const TPuzzleTurns& puzzle, int scrambles) {
  const TSolver solver(puzzle);
  std::size_t total = 0;
  for (int s = 0; s < scrambles; ++s) {
    const TSolveResult result = solver.Solve(StartScramble(puzzle, 1000 + static_cast<uint64_t>(s)));
    if (result.Status != TSolveResult::TStatus::Solved) return std::nullopt;
    total += result.Plan.size();
  }
  return static_cast<double>(total) / scrambles;
}

int RunAnalyze(const TArguments& arguments, std::ostream& out) {
  int scrambles = 0;
  if (arguments.size() == 3 && arguments[1] == "--scrambles")
    scrambles = ParseNumberArgument(Analyze, arguments[2], 1, 1000);
  else if (arguments.size() != 1)
    throw EUsage(Analyze);
  const TPuzzleTurns puzzle = LoadPuzzleTurns(arguments[0]);
  const TTurnSet turns(puzzle);
  const TColorClasses classes(puzzle);
  std::unique_ptr<TExactTable> exact;
  if (classes.Arrangements() <= TExactTable::MaxStates)
    exact = std::make_unique<TExactTable>(turns, classes, TStop{}, TExactTable::MaxStates);

  TJsonWriter json(out);
  json.BeginObject();
  json.Key("positions").Value(puzzle.PositionCount);
  json.Key("circles").Value(puzzle.CircleCount());
  json.Key("sharedPositions").NumberArray(SharedPositions(turns));
  json.Key("orbits").BeginArray();
  for (const auto& orbit : Orbits(turns))
    json.NumberArray(orbit);
  json.EndArray();
  json.Key("groupOrder").Value(GroupOrder(turns));
  json.Key("evenTurns").BeginArray();
  for (bool even : EvenTurns(turns))
    json.Value(even);
  json.EndArray();
  json.Key("colorStates").Value(classes.ArrangementsText());
  if (exact) {
    json.Key("reachableColorStates").Value(static_cast<int64_t>(exact->ReachableCount()));
    json.Key("godsNumber").Value(exact->GodsNumber());
    json.Key("distances").NumberArray(exact->Levels());
  } else {
    json.Key("reachableColorStates").Null();
    json.Key("godsNumber").Null();
    json.Key("distances").Null();
  }
  const std::optional<double> mean = scrambles ? MeanPlan(puzzle, scrambles) : std::nullopt;
  json.Key("meanPlan");
  mean ? json.Fixed(*mean) : json.Null();
  json.Key("difficulty");
  if (exact)
    json.Value(exact->GodsNumber());
  else
    mean ? json.Fixed(*mean) : json.Null();
  json.EndObject();
  return 0;
}

} // namespace
