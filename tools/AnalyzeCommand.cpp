// kytool analyze PUZZLE.KYP: what the puzzle's turns can do and, for small puzzles, how far every colour
// state lies from solved, as JSON.

#include "solver/GroupAnalysis.h"
#include "solver/Solver.h"
#include "tools/Command.h"
#include "tools/Json.h"
#include "tools/SolverInput.h"

namespace {

int RunAnalyze(const TArguments& arguments, std::ostream& out);

const TCommand Analyze{
    "analyze", "PUZZLE.KYP",
    "prints the orbits, group order, parities and colour states of a puzzle, and its distances "
    "from solved where it is small",
    RunAnalyze};
const TCommandRegistrar Registrar{Analyze};

int RunAnalyze(const TArguments& arguments, std::ostream& out) {
  if (arguments.size() != 1) throw EUsage(Analyze);
  const TPuzzleTurns puzzle = LoadPuzzleTurns(arguments[0]);
  const TTurnSet turns(puzzle);
  const TColorClasses classes(puzzle);
  std::unique_ptr<TExactTable> exact;
  if (classes.Arrangements() <= TExactTable::MaxStates) exact = std::make_unique<TExactTable>(turns, classes);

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
  json.EndObject();
  return 0;
}

} // namespace
