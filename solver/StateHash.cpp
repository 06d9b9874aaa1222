/*
 * Hashes colour states by exclusive-or of seeded random keys; Turned gives the hash after a move
 * without building the turned state.
 */
#include "solver/StateHash.h"

#include <algorithm>
#include <random>

TStateHash::TStateHash(int positions, int classes)
    : FClasses(classes), FKeys(static_cast<std::size_t>(positions) * classes) {
  std::mt19937_64 random(20261217);
  for (uint64_t& key : FKeys)
    key = random();
}

uint64_t TStateHash::Hash(const TState& state) const {
  uint64_t hash = 0;
  for (std::size_t p = 0; p < state.size(); ++p)
    hash ^= Key(static_cast<int>(p), state[p]);
  return hash;
}

uint64_t TStateHash::Turned(const TTurnSet& turns, const TState& state, uint64_t hash, int move) const {
  for (uint8_t k : turns.Moved(move))
    hash ^= Key(k, state[k]) ^ Key(k, state[turns.Source(move)[k]]);
  return hash;
}

int ClassesOf(const TState& state) {
  int classes = 1;
  for (uint8_t c : state)
    classes = std::max(classes, c + 1);
  return classes;
}
