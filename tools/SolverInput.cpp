/*
 * Turns command-line text into solver input: the puzzle's turn tables, a plan parsed from "C:D"
 * pairs, and a start colour array either replayed from those turns or read position by position.
 * Number checks every numeric field, so each bad value is refused with a message naming the field,
 * the text and the range.
 */
#include "tools/SolverInput.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SplitText.h"
#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"

#include <charconv>

namespace {

// A field without the blanks around it: "1:0, 2:0" is read as "1:0,2:0".
std::string WithoutBlanks(const std::string& field) {
  // " 1:0\t" becomes "1:0"; a field of blanks alone becomes empty, which Number then refuses.
  const auto first = field.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

// A whole number min..max, or a line that says what was wrong with it.
int Number(const std::string& field, int min, int max, const std::string& what) {
  const std::string text = WithoutBlanks(field);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars must consume the whole text, so "1x" and "+1" fail just as out-of-range values do.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    throw Exception(what + " \"" + text + "\" is not a number from " + std::to_string(min) + " to " +
                    std::to_string(max) + ".");
  return value;
}

} // namespace

TPuzzleTurns LoadPuzzleTurns(const std::string& fileName) {
  TPuzzle puzzle;
  puzzle.LoadFromFile(fileName);
  if (!puzzle.Playable())
    throw Exception("The puzzle is of file version " + std::to_string(puzzle.Version()) +
                    ", which cannot be played.");
  return PuzzleTurns(puzzle);
}

TPlan TurnsFromList(const TPuzzleTurns& puzzle, const std::string& turns) {
  TPlan plan;
  // An empty list gives the empty plan without being split.
  if (turns.empty()) return plan;
  for (const std::string& turn : SplitText(turns, ",")) {
    const std::vector<std::string> parts = SplitText(turn, ":");
    if (parts.size() != 2)
      throw Exception("The turn \"" + WithoutBlanks(turn) + "\" is not CIRCLE:DIRECTION.");
    const int circle = Number(parts[0], 1, puzzle.CircleCount(), "The circle");
    const int direction = Number(parts[1], 0, 1, "The direction");
    plan.push_back({circle, DirectionAt(direction)});
  }
  return plan;
}

std::array<uint8_t, 256> ColorsAfterTurns(const TPuzzleTurns& puzzle, const std::string& turns) {
  std::array<uint8_t, 256> colors = puzzle.InitialColors;
  for (const TMove& move : TurnsFromList(puzzle, turns)) {
    const auto& table = puzzle.Tables[move.Circle - 1][DirectionIndex(move.Direction)];
    // Each turn reads from a snapshot because the table gives, for each position k, the position
    // whose old colour moves to k; writing in place would read colours that were already moved.
    const std::array<uint8_t, 256> before = colors;
    // Positions run from 1, so index 0 and any index past PositionCount keep their solved values.
    for (int k = 1; k <= puzzle.PositionCount; ++k)
      colors[k] = before[table[k]];
  }
  return colors;
}

std::array<uint8_t, 256> ColorsFromList(const TPuzzleTurns& puzzle, const std::string& list) {
  const std::vector<std::string> fields = SplitText(list, ",");
  if (static_cast<int>(fields.size()) != puzzle.PositionCount)
    throw Exception("The colour list has " + std::to_string(fields.size()) + " colours; the puzzle has " +
                    std::to_string(puzzle.PositionCount) + " positions.");
  std::array<uint8_t, 256> colors = puzzle.InitialColors;
  for (int p = 1; p <= puzzle.PositionCount; ++p)
    colors[p] = static_cast<uint8_t>(Number(fields[p - 1], 0, 255, "The colour"));
  return colors;
}
