/*
 * Finds the installed puzzles that share a puzzle's base and compares a puzzle's geometry with one
 * of them, so that skins painted for that geometry are known to fit. PuzzlesOfBase loads every
 * readable, playable .KYP file of the base from the folders that InstalledPuzzleFolders gives.
 * CheckSameGeometry then compares the counts of circles and places, each circle's lattice point
 * and, for every pair of circles, which places they share, and it stops at the first difference.
 * Each refusal ends with a base number suggested by UnusedBaseNumber, which reads the numeric
 * endings of the skin folders.
 */
#include "tools/BaseAgreement.h"

#include "model/GameFolders.h"
#include "platform/rtl/Files.h"
#include "puzzle/PlayerFolder.h"
#include "tools/Checks.h"
#include "tools/Command.h"

#include <filesystem>
#include <optional>
#include <sstream>

namespace {

// Streams every argument into one string in order, so numbers and text mix without conversion
// calls. With no parts the result is an empty string.
std::string Str(auto... parts) {
  std::ostringstream s;
  (s << ... << parts);
  return s.str();
}

// The slot count is cast to int so that it streams as a number whatever its stored type. The
// caller appends " places".
std::string CirclesOfPlaces(const TPuzzle& puzzle) {
  return Str(Counted(puzzle.PuzzleFrame().CircleCount(), "circle"), " of ", int(puzzle.Base().SlotCount));
}

// Both coordinates are cast to int so they print as numbers, for example "(2, -1)".
std::string LatticePoint(const TCircle& circle) {
  return Str("(", int(circle.LatticeU), ", ", int(circle.LatticeV), ")");
}

// The first slot of circle b that shows the same position as slot s of circle a, if any.
std::optional<int> SharedSlot(const TPuzzle& puzzle, int a, int s, int b) {
  const TFrame& frame = puzzle.PuzzleFrame();
  const int position = frame.Circle(a).Slots[s];
  // Places are numbered from 1. A place that shows position 0 never matches, so it gives no value,
  // and two puzzles agree there when both show position 0.
  for (int t = 1; t <= puzzle.Base().SlotCount; ++t)
    if (position != 0 && frame.Circle(b).Slots[t] == position) return t;
  return std::nullopt;
}

// Describes where place s of circle a lies on circle b, or that it lies on none. It is used for
// both sides of a mismatch line.
std::string Meeting(int a, int s, int b, std::optional<int> t) {
  if (!t) return Str("place ", s, " of circle ", a, " on no place of circle ", b);
  return Str("place ", s, " of circle ", a, " on place ", *t, " of circle ", b);
}

} // namespace

std::vector<std::unique_ptr<TPuzzle>> PuzzlesOfBase(int number, const std::vector<std::string>& folders,
                                                    const std::string& except) {
  namespace fs = std::filesystem;
  std::vector<std::unique_ptr<TPuzzle>> found;
  // Folders are read in the order given, and each folder's entries in the order FindEntries
  // returns them, so front() of the result is the first match.
  for (const std::string& folder : folders)
    for (const TSearchEntry& entry : FindEntries(folder, "*.KYP")) {
      std::error_code error;
      // equivalent compares the actual files, so another spelling of the checked puzzle's path is
      // still left out. With the error_code overload, a path that does not exist counts as not
      // equivalent instead of throwing.
      if (entry.Directory || (!except.empty() && fs::equivalent(folder + entry.Name, except, error)))
        continue;
      auto puzzle = std::make_unique<TPuzzle>();
      try {
        puzzle->LoadFromFile(folder + entry.Name);
      } catch (const Exception&) {
        continue;
      }
      // Only puzzles that load, are playable and carry the same base number are kept.
      if (puzzle->Playable() && puzzle->Base().BaseNumber == number) found.push_back(std::move(puzzle));
    }
  return found;
}

std::vector<std::string> InstalledPuzzleFolders(const std::string& game) {
  std::vector<std::string> folders{game + PuzzlesFolder};
  const std::string player = PlayerFolder();
  // The player's folder is added only when it is known and differs from the game's, so the same
  // puzzles are not loaded twice.
  if (!player.empty() && player != game) folders.push_back(player + PuzzlesFolder);
  return folders;
}

int UnusedBaseNumber(const std::string& game) {
  // One flag for each byte value. A skin folder whose name ends in ".N" marks N as used.
  std::vector<bool> used(256, false);
  std::vector<std::string> folders{game + SkinsFolder};
  const std::string player = PlayerFolder();
  if (!player.empty()) folders.push_back(player + SkinsFolder);
  for (const std::string& folder : folders)
    for (const TSearchEntry& entry : FindEntries(folder, "*.*")) {
      // Takes the text after the last dot. With no dot, rfind gives npos, npos + 1 wraps to 0 and
      // the whole name is taken, so a folder named "12" counts as well.
      const std::string number = entry.Name.substr(entry.Name.rfind('.') + 1);
      // At most three digits keeps stoi in range. A value such as 300 marks 300 % 256 = 44.
      if (!number.empty() && number.size() <= 3 &&
          number.find_first_not_of("0123456789") == std::string::npos)
        used[static_cast<std::size_t>(std::stoi(number)) % 256] = true;
    }
  // Starts at 1, so 0 stays free to mean that every number 1..255 is taken, and the caller then
  // adds no suggestion.
  for (int n = 1; n < 256; ++n)
    if (!used[static_cast<std::size_t>(n)]) return n;
  return 0;
}

bool CheckSameGeometry(const TPuzzle& puzzle, const std::string& name, const TPuzzle& drawn,
                       const std::string& game, TCheckReport& report) {
  const int unused = UnusedBaseNumber(game);
  const std::string mend =
      unused ? Str(": give it a base of its own, such as ", unused, ", which no skin has yet") : "";
  const std::string skins = Str("the skins of base ", int(puzzle.Base().BaseNumber), " draw ");
  const TFrame &mine = puzzle.PuzzleFrame(), &theirs = drawn.PuzzleFrame();
  // Counts are compared first, because the loops below index both frames by the same circle and
  // slot numbers, which only lines up once the counts match.
  if (mine.CircleCount() != theirs.CircleCount() || puzzle.Base().SlotCount != drawn.Base().SlotCount) {
    report.Problem(name, skins + CirclesOfPlaces(drawn) + " places; this puzzle has " +
                             CirclesOfPlaces(puzzle) + mend);
    return false;
  }
  for (int c = 1; c <= mine.CircleCount(); ++c)
    if (mine.Circle(c).LatticeU != theirs.Circle(c).LatticeU ||
        mine.Circle(c).LatticeV != theirs.Circle(c).LatticeV) {
      report.Problem(name, Str(skins, "circle ", c, " at lattice point ", LatticePoint(theirs.Circle(c)),
                               "; this puzzle has it at ", LatticePoint(mine.Circle(c)), mend));
      return false;
    }
  // Each unordered pair of circles is visited once (b > a), with every place of a. The first
  // difference ends the check, so a puzzle gets one line.
  for (int a = 1; a <= mine.CircleCount(); ++a)
    for (int b = a + 1; b <= mine.CircleCount(); ++b)
      for (int s = 1; s <= puzzle.Base().SlotCount; ++s) {
        // t is this puzzle's answer and u is the drawn puzzle's. The line gives u as what the
        // skins draw and t as what this puzzle has.
        const std::optional<int> t = SharedSlot(puzzle, a, s, b), u = SharedSlot(drawn, a, s, b);
        if (t != u) {
          report.Problem(name,
                         skins + Meeting(a, s, b, u) + "; this puzzle has " + Meeting(a, s, b, t) + mend);
          return false;
        }
      }
  return true;
}
