#pragma once
// A 64-bit hash of a colour state: random keys for every position and colour class, the state's hash
// the exclusive or of its keys, so a turn updates it where it moves pieces. The keys come from a fixed
// seed, so searches that compare hashes are the same every run.

#include "solver/TurnSet.h"

#include <cstdint>
#include <vector>

class TStateHash {
public:
  TStateHash(int positions, int classes);

  uint64_t Key(int position, int colorClass) const {
    return FKeys[static_cast<std::size_t>(position) * FClasses + colorClass];
  }
  uint64_t Hash(const TState& state) const;
  // The hash of state after move, from the hash of state, without making the new state.
  uint64_t Turned(const TTurnSet& turns, const TState& state, uint64_t hash, int move) const;

private:
  int FClasses;
  std::vector<uint64_t> FKeys;
};

// The classes a state holds: one more than the largest.
int ClassesOf(const TState& state);
