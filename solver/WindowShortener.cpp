#include "solver/WindowShortener.h"

#include "solver/StateHash.h"

#include <algorithm>
#include <optional>

namespace {

constexpr uint8_t Unseen = 255;
// Plan states are numbered in 16 bits in the listing; longer plans are left as they are.
constexpr std::size_t LongestPlan = 65'000;

// What the listing knows of one state: of the plan states before it that reach it, the one (From)
// that does so in Ahead turns with the least From + Ahead; of the plan states after it that it
// reaches, the one (To) it reaches in Behind turns with the greatest To - Behind. The way through the
// state takes Ahead + Behind turns where the plan takes To - From.
struct TMeeting {
  uint16_t From = 0;
  uint16_t To = 0;
  uint8_t Ahead = Unseen;
  uint8_t Behind = Unseen;
};

// The states listed, by hash, in open addressing (0 marks a free slot).
class TMeetingMap {
public:
  explicit TMeetingMap(std::size_t room) : FRoom(room) {
    std::size_t slots = 16;
    while (slots < 2 * room)
      slots *= 2;
    FKeys.assign(slots, 0);
    FValues.resize(slots);
  }
  // The state's meeting, made unseen when new; nothing when it is new and the map is full.
  TMeeting* At(uint64_t hash) {
    hash |= 1;
    for (std::size_t i = Slot(hash);; i = (i + 1) & (FKeys.size() - 1)) {
      if (FKeys[i] == hash) return &FValues[i];
      if (FKeys[i] == 0) {
        if (FCount == FRoom) return nullptr;
        FKeys[i] = hash;
        ++FCount;
        return &FValues[i];
      }
    }
  }
  void ForEach(const auto& visit) const {
    for (std::size_t i = 0; i < FKeys.size(); ++i)
      if (FKeys[i]) visit(FKeys[i], FValues[i]);
  }

private:
  std::size_t Slot(uint64_t hash) const { return static_cast<std::size_t>(hash >> 17) & (FKeys.size() - 1); }

  std::vector<uint64_t> FKeys;
  std::vector<TMeeting> FValues;
  std::size_t FRoom, FCount = 0;
};

// Forwards from a state by making turns, or backwards to it by undoing them.
enum class TSide { Ahead, Behind };

// One layer of a breadth-first listing: its states (N bytes each), their hashes, and for each the
// state of the layer before it came from and the move between them.
struct TLayer {
  std::vector<uint8_t> States;
  std::vector<uint64_t> Hashes;
  std::vector<uint32_t> Parents;
  std::vector<uint8_t> Moves;

  void Clear() {
    States.clear();
    Hashes.clear();
    Parents.clear();
    Moves.clear();
  }
  void Start(const TState& state, uint64_t hash) {
    Clear();
    States = state;
    Hashes.push_back(hash);
    Parents.push_back(0);
    Moves.push_back(0);
  }
  std::size_t Size() const { return Hashes.size(); }
};

class TLister {
public:
  TLister(const TTurnSet& turns, const TStateHash& hash) : FTurns(turns), FHash(hash) {}

  // Into next, the states one turn on from those of layer that keep(hash) accepts.
  void Expand(const TLayer& layer, TSide side, TLayer& next, const auto& keep) const {
    const int n = FTurns.PositionCount();
    next.Clear();
    for (std::size_t i = 0; i < layer.Size(); ++i) {
      const uint8_t* state = layer.States.data() + i * n;
      for (int m = 0; m < FTurns.MoveCount(); ++m) {
        const std::vector<uint8_t>& source =
            side == TSide::Ahead ? FTurns.Source(m) : FTurns.InverseSource(m);
        uint64_t hash = layer.Hashes[i];
        for (uint8_t k : FTurns.Moved(m))
          hash ^= FHash.Key(k, state[k]) ^ FHash.Key(k, state[source[k]]);
        if (!keep(hash)) continue;
        const std::size_t at = next.States.size();
        next.States.insert(next.States.end(), state, state + n);
        for (uint8_t k : FTurns.Moved(m))
          next.States[at + k] = state[source[k]];
        next.Hashes.push_back(hash);
        next.Parents.push_back(static_cast<uint32_t>(i));
        next.Moves.push_back(static_cast<uint8_t>(m));
      }
    }
  }

  // The moves from `from` to the state of hash `target` depth turns away on the side given (made in
  // that order forwards, or undone in that order backwards); nothing when no such state is found.
  std::optional<std::vector<int>> WayTo(const TState& from, TSide side, int depth, uint64_t target,
                                        std::size_t room) const {
    std::vector<TLayer> layers(1);
    layers[0].Start(from, FHash.Hash(from));
    TMeetingMap seen(room);
    seen.At(layers[0].Hashes[0])->Ahead = 0;
    for (int d = 1; d <= depth; ++d) {
      TLayer next;
      Expand(layers.back(), side, next, [&](uint64_t hash) {
        TMeeting* meeting = seen.At(hash);
        if (meeting && meeting->Ahead != Unseen) return false;
        if (meeting) meeting->Ahead = static_cast<uint8_t>(d);
        return (hash | 1) == target || d < depth;
      });
      layers.push_back(std::move(next));
    }
    for (std::size_t i = 0; i < layers[depth].Size(); ++i) {
      if ((layers[depth].Hashes[i] | 1) != target) continue;
      std::vector<int> moves;
      for (int d = depth; d > 0; --d) {
        moves.push_back(layers[d].Moves[i]);
        i = layers[d].Parents[i];
      }
      std::reverse(moves.begin(), moves.end());
      return moves;
    }
    return std::nullopt;
  }

private:
  const TTurnSet& FTurns;
  const TStateHash& FHash;
};

// A shorter way from plan state From to plan state To through the state of hash Through.
struct TShortcut {
  int From, To, Ahead, Behind;
  uint64_t Through;
};

class TPass {
public:
  TPass(const TTurnSet& turns, const TState& start, const TPlan& plan, const TStop& stop)
      : FTurns(turns), FHash(turns.PositionCount(), ClassesOf(start)), FLister(turns, FHash), FStop(stop) {
    FStates.push_back(start);
    for (const TMove& move : plan) {
      FStates.push_back(FStates.back());
      turns.Apply(FStates.back(), TTurnSet::IndexOf(move));
    }
    FPlan = plan;
  }

  // The deepest listing whose states, around every plan state, fit in room.
  int DepthFor(std::size_t room, int deepest) const {
    const std::size_t perState = PerState(room);
    TMeetingMap seen(perState + 1);
    TLayer layer, next;
    layer.Start(FStates[0], FHash.Hash(FStates[0]));
    seen.At(layer.Hashes[0])->Ahead = 0;
    std::size_t listed = 1;
    int depth = 0;
    for (; deepest == 0 || depth < deepest; ++depth) {
      bool full = false;
      FLister.Expand(layer, TSide::Ahead, next, [&](uint64_t hash) {
        TMeeting* meeting = seen.At(hash);
        full |= !meeting;
        if (!meeting || meeting->Ahead != Unseen) return false;
        meeting->Ahead = 0;
        return true;
      });
      listed += next.Size();
      if (full || listed > perState || next.Size() == 0) break;
      std::swap(layer, next);
    }
    return std::min(depth, 254);
  }

  std::size_t PerState(std::size_t room) const { return room / FStates.size(); }

  // The plan with the shortcuts that a listing of this depth finds; the plan itself when none.
  TPlan Shortened(int depth, std::size_t room) {
    TMeetingMap map(room);
    if (!List(map, TSide::Ahead, depth) || !List(map, TSide::Behind, depth)) return FPlan;
    std::vector<TShortcut> shortcuts;
    map.ForEach([&](uint64_t hash, const TMeeting& m) {
      if (m.Ahead != Unseen && m.Behind != Unseen && m.To - m.Behind > m.From + m.Ahead)
        shortcuts.push_back({m.From, m.To, m.Ahead, m.Behind, hash});
    });
    return Spliced(Chosen(std::move(shortcuts)), 2 * PerState(room) + 16);
  }

private:
  // Lists the states around every plan state on one side; false when stopped. A state already listed
  // from an earlier plan state (later, behind) by as good a sum is not listed again, nor gone on from.
  bool List(TMeetingMap& map, TSide side, int depth) const {
    const int last = static_cast<int>(FStates.size()) - 1;
    TLayer layer, next;
    for (int k = 0; k <= last; ++k) {
      if (FStop.Reached()) return false;
      const int at = side == TSide::Ahead ? k : last - k;
      bool full = false;
      // Whether the state at distance d is worth listing, and if so listed.
      const auto keep = [&](uint64_t hash, int d) {
        TMeeting* m = map.At(hash);
        if (!m) {
          full = true;
          return false;
        }
        if (side == TSide::Ahead) {
          if (m->Ahead != Unseen && m->From + m->Ahead <= at + d) return false;
          m->From = static_cast<uint16_t>(at);
          m->Ahead = static_cast<uint8_t>(d);
        } else {
          if (m->Behind != Unseen && m->To - m->Behind >= at - d) return false;
          m->To = static_cast<uint16_t>(at);
          m->Behind = static_cast<uint8_t>(d);
        }
        return true;
      };
      layer.Start(FStates[at], FHash.Hash(FStates[at]));
      if (!keep(layer.Hashes[0], 0)) {
        if (full) break;
        continue;
      }
      for (int d = 1; d <= depth && layer.Size() > 0 && !full; ++d) {
        FLister.Expand(layer, side, next, [&](uint64_t hash) { return keep(hash, d); });
        std::swap(layer, next);
      }
      // A full map lists no further plan states; what is listed still finds shortcuts.
      if (full) break;
    }
    return true;
  }

  // The shortcuts that together shorten the plan most: the shortest way from the first plan state to
  // the last over single turns and shortcuts.
  std::vector<TShortcut> Chosen(std::vector<TShortcut> shortcuts) const {
    std::sort(shortcuts.begin(), shortcuts.end(), [](const TShortcut& a, const TShortcut& b) {
      return a.To != b.To ? a.To < b.To : a.Through < b.Through;
    });
    const int last = static_cast<int>(FPlan.size());
    std::vector<int> best(last + 1, 0), via(last + 1, -1);
    std::size_t s = 0;
    for (int k = 1; k <= last; ++k) {
      best[k] = best[k - 1] + 1;
      for (; s < shortcuts.size() && shortcuts[s].To == k; ++s) {
        const int length = best[shortcuts[s].From] + shortcuts[s].Ahead + shortcuts[s].Behind;
        if (length < best[k]) {
          best[k] = length;
          via[k] = static_cast<int>(s);
        }
      }
    }
    std::vector<TShortcut> chosen;
    for (int k = last; k > 0;) {
      if (via[k] < 0) {
        --k;
        continue;
      }
      chosen.push_back(shortcuts[via[k]]);
      k = shortcuts[via[k]].From;
    }
    std::reverse(chosen.begin(), chosen.end());
    return chosen;
  }

  // The plan with each shortcut in place of its stretch, where the shortcut's way is found again and
  // proved to lead where the stretch does (two states may share a hash).
  TPlan Spliced(const std::vector<TShortcut>& chosen, std::size_t room) const {
    TPlan plan;
    int k = 0;
    for (const TShortcut& shortcut : chosen) {
      plan.insert(plan.end(), FPlan.begin() + k, FPlan.begin() + shortcut.From);
      k = shortcut.From;
      const auto ahead =
          FLister.WayTo(FStates[shortcut.From], TSide::Ahead, shortcut.Ahead, shortcut.Through, room);
      const auto behind =
          FLister.WayTo(FStates[shortcut.To], TSide::Behind, shortcut.Behind, shortcut.Through, room);
      if (!ahead || !behind) continue;
      std::vector<int> way = *ahead;
      way.insert(way.end(), behind->rbegin(), behind->rend());
      TState check = FStates[shortcut.From];
      for (int m : way)
        FTurns.Apply(check, m);
      if (check != FStates[shortcut.To]) continue;
      for (int m : way)
        plan.push_back(TTurnSet::MoveOf(m));
      k = shortcut.To;
    }
    plan.insert(plan.end(), FPlan.begin() + k, FPlan.end());
    return plan;
  }

  const TTurnSet& FTurns;
  TStateHash FHash;
  TLister FLister;
  const TStop& FStop;
  std::vector<TState> FStates; // the plan's states, from the start to solved
  TPlan FPlan;
};

} // namespace

TPlan ShortenedByWindows(const TTurnSet& turns, const TState& start, const TPlan& plan,
                         const TWindowSettings& settings, const TStop& stop) {
  TPlan best = plan;
  for (int passes = 0;
       passes < settings.MaxPasses && !best.empty() && best.size() <= LongestPlan && !stop.Reached();
       ++passes) {
    TPass pass(turns, start, best, stop);
    const int depth = pass.DepthFor(settings.MaxStates, settings.MaxDepth);
    if (depth == 0) break;
    TPlan shorter = pass.Shortened(depth, settings.MaxStates);
    if (shorter.size() >= best.size()) break;
    best = std::move(shorter);
  }
  return best;
}
