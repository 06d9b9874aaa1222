#pragma once
// The checks behind `kytool check` and the install commands: a puzzle's turn tables on their own, and
// a skin's pictures against a puzzle of its base. Every disagreement is reported, with where it was
// found, to a report that counts them.

#include <iosfwd>
#include <set>
#include <string>

class TPuzzle;

class TCheckReport {
public:
  explicit TCheckReport(std::ostream& out) : FOut(out) {}
  void Problem(const std::string& where, const std::string& what);
  int Problems() const { return FProblems; }
  // Something that works but is likely not what the maker meant: printed once, "WHERE: warning: WHAT",
  // and not counted as a problem.
  void Warning(const std::string& where, const std::string& what);

private:
  std::ostream& FOut;
  int FProblems = 0;
  std::set<std::string> FWarned;
};

// The puzzle is playable; every turn table holds a permutation of 1..N and the two directions of a
// circle undo each other; every slot of a circle names a position 0..N. name says where, in the report.
// Warns when every piece has one colour.
void CheckPuzzle(const TPuzzle& puzzle, const std::string& name, TCheckReport& report);

// The skin in folder (ending in "/") reads and all its pictures load, every label it shows maps to a
// slot, and every frame of every turn shows each piece on its way to where the turn table sends it.
// Warns of a colour of the puzzle's pieces that is hard to see on the skin's ground.
void CheckSkin(const TPuzzle& puzzle, const std::string& folder, TCheckReport& report);

// The puzzle has the geometry of the other installed puzzles of its base in game (ending in "/") and
// the player's folder, the geometry their skins draw (BaseAgreement.h); one line when not.
void CheckDrawnByItsBase(const TPuzzle& puzzle, const std::string& file, const std::string& game,
                         TCheckReport& report);
