#pragma once
// What guides the search on puzzles too large for an exact table: where the tables fit, the exact number
// of turns that brings each colour, or each pair of colours, home, forgetting the others (pattern
// tables); elsewhere how many turns each piece lies from the nearest position of its colour. Colours
// that a symmetry of the puzzle carries onto each other share one table.

#include "solver/ColorClasses.h"
#include "solver/StateSpace.h"
#include "solver/Symmetries.h"

#include <memory>

class TPatternTables {
public:
  // A table read through a symmetry costs a second pass over the state at every look-up: worth it only
  // where it saves megabytes.
  static constexpr uint64_t MinSharedEntries = 1 << 20;

  // Tables larger than maxEntries, or past maxBytes in all, are not built; tables of at least
  // minSharedEntries are shared where a symmetry allows.
  TPatternTables(const TTurnSet& turns, const TColorClasses& classes, uint64_t maxEntries,
                 std::size_t maxBytes, const TStop& stop = {}, uint64_t minSharedEntries = MinSharedEntries);

  // The guide: pattern distances weighted to count like piece distances, plus the piece distances of
  // the colours without a table. 0 exactly when the state is solved.
  int Estimate(const TState& state) const;
  // The piece distances of the colours without a table, which a turn changes only where it moves
  // pieces, so the search updates them as it goes.
  int PieceDistance(const TState& state) const;
  int PieceDistance(int position, int colorClass) const { return FPieceDistances[colorClass][position]; }
  // The pattern part alone.
  int PatternDistance(const TState& state) const;
  // The same for count states of the given number of positions each, one after another, faster than
  // one at a time.
  void PatternDistances(const uint8_t* states, std::size_t count, std::size_t positions,
                        int* distances) const;
  // Turns that any plan from the state needs at least: the largest table's distance (each is the
  // fewest turns for its colours alone), and what the piece distances prove where there are no tables
  // (no turn brings a piece more than a step nearer, nor more pieces nearer than it moves).
  int LowerBound(const TState& state) const;

  // The solved state the guide leads to.
  const TState& Goal() const { return FGoal; }

  std::size_t MemoryBytes() const;
  // How many tables were built, and how many serve colours in all (shared ones counted for each).
  int BuiltCount() const;
  int TableCount() const { return FTableCount; }
  // The same before the tables are built.
  static std::size_t PlannedBytes(const TTurnSet& turns, const TColorClasses& classes, uint64_t maxEntries,
                                  std::size_t maxBytes, uint64_t minSharedEntries = MinSharedEntries);

private:
  // The exact distances of one colour, or of a pair of colours, forgetting the rest.
  struct TTable {
    std::vector<int> Classes;
    uint64_t SecondStride; // the weight of the second colour's rank in a number
    std::unique_ptr<TStateSpace> Space;
    TByteStore Store;
    // A table whose colours a symmetry carries onto another's reads that one: the state rearranged by
    // FSymmetries[Symmetry] looked up in Shared.
    const TTable* Shared = nullptr;
    int Symmetry = -1;
    const TByteStore& Distances() const { return Shared ? Shared->Store : Store; }
  };
  // The colours that share each table: every colour in one, or none at all.
  static std::vector<std::vector<int>> TableGroups(const TTurnSet& turns, const TColorClasses& classes,
                                                   uint64_t maxEntries, std::size_t maxBytes);
  // The rank of each colour's positions among all sets of as many positions, into ranks[class].
  void Ranks(const uint8_t* state, std::size_t positions, uint64_t* ranks) const;
  // The same, and into carried those of the state rearranged by the symmetry whose inverse is given.
  void Ranks(const uint8_t* state, std::size_t positions, const TSymmetry& inverse, uint64_t* ranks,
             uint64_t* carried) const;
  // Calls visit(table, number) for every table with the state's number in it.
  template <typename TVisit>
  void ForEachEntry(const uint8_t* state, std::size_t positions, TVisit visit) const;
  // For each group, the group before it whose table it shares and the symmetry that carries the one onto
  // the other, or -1 where it has a table of its own.
  struct TSharing {
    int Group = -1;
    int Symmetry = -1;
  };
  static std::vector<TSharing> Sharing(const TColorClasses& classes, uint64_t minSharedEntries,
                                       const std::vector<std::vector<int>>& groups,
                                       const std::vector<TSymmetry>& symmetries);
  // The symmetries worth looking for: none where no two groups have the same sizes.
  static std::vector<TSymmetry> UsefulSymmetries(const TTurnSet& turns, const TColorClasses& classes,
                                                 uint64_t minSharedEntries,
                                                 const std::vector<std::vector<int>>& groups);
  // The rank of a set of positions among all sets of as many positions.
  uint64_t RankOf(uint64_t mask) const;
  // The table's number of a state with these ranks.
  static uint64_t IndexOf(const TTable& table, const uint64_t* ranks);
  static std::unique_ptr<TTable> MakeTable(const TTurnSet& turns, const TColorClasses& classes,
                                           const std::vector<int>& group, const TStop& stop);

  std::vector<std::unique_ptr<TTable>> FTables;
  TState FGoal;
  std::vector<TSymmetry> FSymmetries;            // the puzzle's; found only where colours could share tables
  std::vector<TSymmetry> FInverses;              // each one's inverse
  std::vector<std::vector<int>> FPieceDistances; // [class][position]; 0 for classes with a table
  std::vector<uint64_t> FBinomials;              // C(p, k) for the one-pass ranks
  int FStride = 0;
  int FTableCount = 0;
  int FClassCount = 0;
  int FPatternWeight = 1;
  int FLargestMoved = 1;
};
