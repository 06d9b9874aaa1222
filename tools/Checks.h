#pragma once
// The checks behind `kytool check` and the install commands: a puzzle's turn tables on their own, and
// a skin's pictures against a puzzle of its base. Every disagreement is reported, with where it was
// found, to a report that counts them.

#include <iosfwd>
#include <string>

class TPuzzle;

class TCheckReport {
public:
  explicit TCheckReport(std::ostream& out) : FOut(out) {}
  void Problem(const std::string& where, const std::string& what);
  int Problems() const { return FProblems; }

private:
  std::ostream& FOut;
  int FProblems = 0;
};

// The puzzle is playable; every turn table holds a permutation of 1..N and the two directions of a
// circle undo each other; every slot of a circle names a position 0..N. name says where, in the report.
void CheckPuzzle(const TPuzzle& puzzle, const std::string& name, TCheckReport& report);

// The skin in folder (ending in "/") reads and all its pictures load, every label it shows maps to a
// slot, and every frame of every turn shows each piece on its way to where the turn table sends it.
void CheckSkin(const TPuzzle& puzzle, const std::string& folder, TCheckReport& report);
