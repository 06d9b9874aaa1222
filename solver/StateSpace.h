#pragma once
// Numbers the colour states of a puzzle for the distance tables, and fills a table by breadth-first
// search outward from solved. Two numberings:
//  - for up to 64 positions, each colour's positions as a bit mask and as its rank among subsets of
//    that size; a state's number combines the ranks of all colours but one. Turns and ranks are table
//    lookups a byte at a time, so the search is fast. Each colour is ranked either among the positions
//    the colours before it leave (Compact: no number without a state, the exact table's choice), or
//    among all positions (Ranks: what the pattern tables look up in one pass, at the price of numbers
//    no state has, which stay out of the search);
//  - otherwise the compact numbering of TArrangementIndex, without gaps but slower.
// The search keeps no list of states: each level is found from the table itself, outward from the
// last level while it is small, inward from the states not yet reached once it is large.

#include "solver/DistanceTable.h"
#include "solver/Stop.h"

#include <memory>

class TStateSpace {
public:
  virtual ~TStateSpace() = default;
  // Numbers 0..Count()-1.
  virtual uint64_t Count() const = 0;
  virtual uint64_t Index(const TState& state) const = 0;
  // Raise ESolverCancelled when stop is cancelled.
  virtual TLevelSizes Search(const TState& goal, TResidueStore& store, const TStop& stop) const = 0;
  virtual TLevelSizes Search(const TState& goal, TByteStore& store, const TStop& stop) const = 0;
};

enum class TNumbering {
  Compact, // every number a state
  Ranks,   // the first class's rank weighs one, the next its rank times the first's number of subsets
};

// counts[c] positions hold class c. The class numbered implicitly (the one a number leaves out) is
// impliedClass. The mask numbering is chosen when the puzzle has at most 64 positions and it has at
// most maxCount numbers.
std::unique_ptr<TStateSpace> MakeStateSpace(const TTurnSet& turns, const std::vector<int>& counts,
                                            int impliedClass, uint64_t maxCount,
                                            TNumbering numbering = TNumbering::Ranks);
