// kytool solve PUZZLE.KYP [--turns C:D,...] [--colors P1,...,PN]: a plan that solves the puzzle from the
// given colours, as JSON. The plan is played through the puzzle's own turns before it is printed. From
// --turns the plan is never longer than taking those turns back; beside it stands the fewest turns the
// solver's tables prove any plan needs ("lowerBound").

#include "puzzle/kyPuzzle.h"
#include "solver/Solver.h"
#include "tools/Command.h"
#include "tools/Json.h"
#include "tools/SolverInput.h"

#include <chrono>

namespace {

int RunSolve(const TArguments& arguments, std::ostream& out);

const TCommand Solve{
    "solve", "PUZZLE.KYP [--turns C:D,C:D,...] [--colors P1,P2,...,PN]",
    "finds turns that solve the puzzle from solved turned by --turns, or from the given colours", RunSolve};
const TCommandRegistrar Registrar{Solve};

// Plays the plan through the puzzle model's own turns and fails loudly unless it ends solved.
void ProveSolves(const std::string& fileName, const std::array<uint8_t, 256>& start, const TPlan& plan) {
  TPuzzle puzzle;
  puzzle.LoadFromFile(fileName);
  TByteTable<> colors;
  std::copy(start.begin(), start.end(), colors.Data());
  puzzle.PutColors(colors);
  for (const TMove& move : plan)
    puzzle.Permute(move.Circle, move.Direction);
  if (!puzzle.IsSolved()) throw Exception("Internal error: the plan does not solve the puzzle.");
}

void WritePlan(TJsonWriter& json, const TPlan& plan) {
  json.Key("plan").BeginArray();
  for (const TMove& move : plan) {
    json.BeginObject();
    json.Key("circle").Value(move.Circle);
    json.Key("direction").Value(DirectionIndex(move.Direction));
    json.EndObject();
  }
  json.EndArray();
}

int RunSolve(const TArguments& arguments, std::ostream& out) {
  std::string fileName, turns, colors;
  bool haveTurns = false, haveColors = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--turns" && i + 1 < arguments.size() && !haveTurns) {
      turns = arguments[++i];
      haveTurns = true;
    } else if (arguments[i] == "--colors" && i + 1 < arguments.size() && !haveColors) {
      colors = arguments[++i];
      haveColors = true;
    } else if (arguments[i].starts_with("--") || !fileName.empty()) {
      throw EUsage(Solve);
    } else {
      fileName = arguments[i];
    }
  }
  if (fileName.empty() || (haveTurns && haveColors)) throw EUsage(Solve);

  const TPuzzleTurns puzzle = LoadPuzzleTurns(fileName);
  const std::array<uint8_t, 256> start =
      haveColors ? ColorsFromList(puzzle, colors) : ColorsAfterTurns(puzzle, turns);
  const auto began = std::chrono::steady_clock::now();
  const TSolver solver(puzzle);
  const TSolveResult result = solver.Solve(start, haveTurns ? TurnsFromList(puzzle, turns) : TPlan{});
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
  if (result.Status != TSolveResult::TStatus::Solved) throw Exception(result.Reason);
  ProveSolves(fileName, start, result.Plan);

  TJsonWriter json(out);
  json.BeginObject();
  json.Key("positions").Value(puzzle.PositionCount);
  json.Key("start").NumberArray(
      std::vector<uint8_t>(start.begin() + 1, start.begin() + 1 + puzzle.PositionCount));
  WritePlan(json, result.Plan);
  json.Key("length").Value(static_cast<int64_t>(result.Plan.size()));
  // No plan is shorter than the empty one, whatever method the solver chose.
  json.Key("optimal").Value(result.Optimal || result.Plan.empty());
  json.Key("lowerBound").Value(result.LowerBound);
  json.Key("milliseconds").Fixed(took.count());
  json.EndObject();
  return 0;
}

} // namespace
