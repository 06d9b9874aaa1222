/*
 * Works out what the turns can do as a permutation group on positions, held as 0-based image
 * vectors and reported 1-based. Orbits close each position under every move's source table, and
 * shared positions and parities read each circle's first move. GroupOrder seeds a stabiliser chain
 * with the generators, then sifts product-replacement random elements into it. Each element either
 * reduces to the identity or extends the chain, and the orbit sizes of its levels multiply to the
 * order.
 */
#include "solver/GroupAnalysis.h"

#include "solver/BigNumber.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <random>

namespace {

// A permutation of the positions as images: point x goes to Image[x].
using TPerm = std::vector<uint8_t>;

TPerm Identity(int n) {
  TPerm identity(n);
  std::iota(identity.begin(), identity.end(), 0);
  return identity;
}

// First a, then b.
TPerm Then(const TPerm& a, const TPerm& b) {
  TPerm result(a.size());
  for (std::size_t x = 0; x < a.size(); ++x)
    result[x] = b[a[x]];
  return result;
}

TPerm InverseOf(const TPerm& a) {
  TPerm inverse(a.size());
  for (std::size_t x = 0; x < a.size(); ++x)
    inverse[a[x]] = static_cast<uint8_t>(x);
  return inverse;
}

// The pieces' movement under each clockwise turn: what stands at Source[k] goes to k.
std::vector<TPerm> Generators(const TTurnSet& turns) {
  std::vector<TPerm> generators;
  for (int m = 0; m < turns.MoveCount(); ++m)
    generators.push_back(turns.InverseSource(m));
  return generators;
}

// One link of the stabiliser chain: the permutations that fix the earlier base points, and for every
// point of the base point's orbit under them a permutation taking the base point there.
struct TLevel {
  int Base = 0;
  std::vector<TPerm> Generators;
  std::vector<std::optional<TPerm>> Transversal;
  int OrbitSize = 0;

  // Transversal[p] maps Base to p, built as the predecessor's transversal followed by g. Points
  // outside the orbit stay empty, which Add reads as a failed sift.
  void Rebuild(int n) {
    Transversal.assign(n, std::nullopt);
    Transversal[Base] = Identity(n);
    std::vector<int> queue{Base};
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (const TPerm& g : Generators) {
        const int next = g[queue[i]];
        if (Transversal[next]) continue;
        Transversal[next] = Then(*Transversal[queue[i]], g);
        queue.push_back(next);
      }
    OrbitSize = static_cast<int>(queue.size());
  }
};

class TStabiliserChain {
public:
  explicit TStabiliserChain(int n) : FN(n) {}

  // Sifts g through the chain and, where something is left, extends the chain by it. True when g was
  // already in the group the chain describes.
  bool Add(TPerm g) {
    std::size_t level = 0;
    for (; level < FLevels.size(); ++level) {
      const auto& to = FLevels[level].Transversal[g[FLevels[level].Base]];
      if (!to) break;
      // Undoing the transversal sends the base back to itself, so after level i the remainder
      // fixes every base up to i.
      g = Then(g, InverseOf(*to));
    }
    // When g sifts to the end, only the identity proves membership; anything else moves some
    // point, and the first such point becomes a new base.
    if (level == FLevels.size()) {
      if (g == Identity(FN)) return true;
      TLevel added;
      added.Base = FirstMoved(g);
      FLevels.push_back(std::move(added));
    }
    // The remainder fixes the bases above level, so it joins the generators of each level up to
    // it, and every orbit from there up is rebuilt.
    for (std::size_t i = 0; i <= level; ++i) {
      FLevels[i].Generators.push_back(g);
      FLevels[i].Rebuild(FN);
    }
    return false;
  }

  // Orbits of 4 and 3 give an order of 12.
  std::string Order() const {
    TBigNumber order(1);
    for (const TLevel& level : FLevels)
      order.Multiply(static_cast<uint32_t>(level.OrbitSize));
    return order.ToString();
  }

private:
  static int FirstMoved(const TPerm& g) {
    for (std::size_t x = 0; x < g.size(); ++x)
      if (g[x] != x) return static_cast<int>(x);
    return 0;
  }

  int FN;
  std::vector<TLevel> FLevels;
};

} // namespace

std::vector<std::vector<int>> Orbits(const TTurnSet& turns) {
  const int n = turns.PositionCount();
  std::vector<int> orbitOf(n, -1);
  std::vector<std::vector<int>> orbits;
  // start is the smallest position not yet placed, so it heads its orbit after sorting.
  for (int start = 0; start < n; ++start) {
    if (orbitOf[start] >= 0) continue;
    std::vector<int> orbit{start};
    orbitOf[start] = static_cast<int>(orbits.size());
    for (std::size_t i = 0; i < orbit.size(); ++i)
      for (int m = 0; m < turns.MoveCount(); ++m) {
        const int next = turns.Source(m)[orbit[i]];
        if (orbitOf[next] >= 0) continue;
        orbitOf[next] = orbitOf[start];
        orbit.push_back(next);
      }
    std::sort(orbit.begin(), orbit.end());
    for (int& p : orbit)
      ++p;
    orbits.push_back(std::move(orbit));
  }
  return orbits;
}

std::vector<int> SharedPositions(const TTurnSet& turns) {
  std::vector<int> circlesAt(turns.PositionCount());
  for (int c = 1; c <= turns.CircleCount(); ++c)
    for (uint8_t k : turns.Moved((c - 1) * 2))
      ++circlesAt[k];
  std::vector<int> shared;
  for (int p = 0; p < turns.PositionCount(); ++p)
    if (circlesAt[p] > 1) shared.push_back(p + 1);
  return shared;
}

std::vector<bool> EvenTurns(const TTurnSet& turns) {
  std::vector<bool> even;
  for (int c = 1; c <= turns.CircleCount(); ++c) {
    const auto& source = turns.Source((c - 1) * 2);
    std::vector<bool> seen(source.size());
    int transpositions = 0;
    for (std::size_t k = 0; k < source.size(); ++k)
      for (std::size_t p = k, length = 0; !seen[p]; p = source[p], ++length) {
        seen[p] = true;
        if (length) ++transpositions;
      }
    even.push_back(transpositions % 2 == 0);
  }
  return even;
}

std::string GroupOrder(const TTurnSet& turns) {
  const int n = turns.PositionCount();
  const std::vector<TPerm> generators = Generators(turns);
  TStabiliserChain chain(n);
  for (const TPerm& g : generators)
    chain.Add(g);
  // Random elements by product replacement from a fixed seed.
  std::mt19937_64 random(20261217);
  std::vector<TPerm> pool = generators;
  while (pool.size() < 10)
    pool.push_back(generators[pool.size() % generators.size()]);
  TPerm accumulator = Identity(n);
  const auto next = [&] {
    const std::size_t i = random() % pool.size();
    // j is drawn among the other entries and shifted past i, so an entry is never combined with
    // itself.
    std::size_t j = random() % (pool.size() - 1);
    if (j >= i) ++j;
    pool[i] = random() % 2 ? Then(pool[i], pool[j]) : Then(pool[i], InverseOf(pool[j]));
    // Multiplying each new entry into the accumulator carries the elements returned away from the
    // generators.
    accumulator = Then(accumulator, pool[i]);
    return accumulator;
  };
  // Fifty discarded steps mix the pool before any element is sifted.
  for (int i = 0; i < 50; ++i)
    next();
  for (int inARow = 0; inARow < 60;)
    inARow = chain.Add(next()) ? inARow + 1 : 0;
  return chain.Order();
}
