#pragma once
// The colour states a few turns from solved, each with its distance: found once per puzzle by a
// breadth-first search backwards from solved, as deep as its room allows. A search from any state that
// reaches one of them is finished, as the way home is read off the listing a turn at a time; and a
// state not listed is proved to lie farther than Radius turns away. States are kept by hash only (eight
// bytes each), so two states may share an entry: that only ever makes a distance smaller, and every way
// home read off is proved by playing it.

#include "solver/StateHash.h"
#include "solver/Stop.h"

#include <algorithm>
#include <optional>

class TNearSolved {
public:
  // maxBytes holds the listing and, while it is made, the states of the layer being gone on from;
  // maxWork bounds the work of making it, in positions read or written (a hundred million take up to
  // a fifth of a second): a layer that would take more is not begun. Stopped, it lists the layers
  // it has.
  TNearSolved(const TTurnSet& turns, const TState& goal, std::size_t maxBytes, uint64_t maxWork = 100'000'000,
              const TStop& stop = {});

  // Every state within Radius turns of solved is listed.
  int Radius() const { return FRadius; }
  // How many states are listed.
  std::size_t Count() const { return FCount; }
  // The distance of the state of this hash (as Hash() gives it), or -1 when it lies farther than Radius.
  int Distance(uint64_t hash) const;
  const TStateHash& Hash() const { return FHash; }
  // The way from the state to solved; nothing when it is not listed (or only its hash is).
  std::optional<TPlan> WayHome(const TState& state) const;

  std::size_t MemoryBytes() const { return FSlots.size() * sizeof(uint64_t); }
  // What MemoryBytes will be, before the listing is made.
  static std::size_t PlannedBytes(std::size_t maxBytes) { return SlotsFor(maxBytes) * sizeof(uint64_t); }
  // The room a listing needs at least to be worth making.
  static constexpr std::size_t MinBytes = std::size_t{1} << 20;

private:
  // Three quarters of the room for the listing, the rest for the layer gone on from: with two or more
  // new states a state a layer, the last layer, which is never gone on from, is most of the listing.
  static std::size_t SlotsFor(std::size_t maxBytes) {
    return std::max<std::size_t>(maxBytes / 4 * 3 / sizeof(uint64_t), 16);
  }
  // A slot holds the hash with its low bits replaced by the distance plus one (0: empty; Withdrawn: a
  // state of a layer that did not fit).
  static constexpr uint64_t DistanceBits = 63;
  static constexpr uint64_t Withdrawn = 63;
  // The hash's high bits scaled to the slots, which need not be a power of two.
  std::size_t SlotOf(uint64_t hash) const {
    return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * FSlots.size()) >> 64);
  }
  std::size_t After(std::size_t slot) const { return slot + 1 == FSlots.size() ? 0 : slot + 1; }
  // Adds the hash unless it is there already or capacity hashes are.
  enum class TInsert { Added, Present, Full };
  TInsert Insert(uint64_t hash, int distance, std::size_t capacity);

  const TTurnSet& FTurns;
  TStateHash FHash;
  TState FGoal;
  std::vector<uint64_t> FSlots;
  std::size_t FCount = 0;
  int FRadius = 0;
};
