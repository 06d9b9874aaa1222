#include "content/BaseGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

// Two places closer than this are one position. Integer lattice steps for a hexagonal lattice are
// only nearly exact; the bases keep their error far below this.
constexpr double SamePlace = 0.25;

double Distance(TPointF a, TPointF b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

} // namespace

TBaseGeometry::TBaseGeometry(const TBaseDesign& design) : FDesign(design) {
  if (design.Circles.empty() || design.Circles.size() > MaxCircles)
    throw EBaseGeometry("base " + design.Name + ": 1 to 8 circles", 0);
  if (design.Places < 2 || design.Places > 64)
    throw EBaseGeometry("base " + design.Name + ": 2 to 64 places per ring", 0);
  PlacePositions();
  BuildTurnTables();
  CheckCrossings();
}

double TBaseGeometry::Step() const {
  return 2 * M_PI / FDesign.Places;
}

TPointF TBaseGeometry::Centre(int c) const {
  const TLatticePoint& l = FDesign.Circles.at(static_cast<std::size_t>(c - 1));
  const TLatticePoint& first = FDesign.Circles.front();
  int du = l.U - first.U, dv = l.V - first.V;
  return {double(du * FDesign.UStepX + dv * FDesign.VStepX),
          double(du * FDesign.UStepY + dv * FDesign.VStepY)};
}

double TBaseGeometry::PlaceAngle(int j) const {
  return FDesign.PlaceOffset + (j - 1) * Step();
}

TPointF TBaseGeometry::PlaceOffset(int j, double fraction) const {
  double a = PlaceAngle(j) + fraction * Step();
  return {FDesign.Radius * std::cos(a), FDesign.Radius * std::sin(a)};
}

// Positions are numbered in the order they are met: circle 1's places first, then each further
// circle's places that no earlier circle already carries.
void TBaseGeometry::PlacePositions() {
  int places = FDesign.Places;
  for (int c = 1; c <= CircleCount(); ++c) {
    TTable256 slots{};
    TPointF centre = Centre(c);
    for (int j = 1; j <= places; ++j) {
      TPointF off = PlaceOffset(j);
      TPointF at{centre.X + off.X, centre.Y + off.Y};
      int found = 0;
      for (std::size_t p = 0; p < FPositions.size() && !found; ++p)
        if (Distance(FPositions[p], at) < SamePlace) found = static_cast<int>(p) + 1;
      if (!found) {
        if (FPositions.size() == 255)
          throw EBaseGeometry("base " + FDesign.Name + ": more than 255 positions", c);
        FPositions.push_back(at);
        FCirclesAt.emplace_back();
        found = static_cast<int>(FPositions.size());
      }
      std::vector<int>& on = FCirclesAt[static_cast<std::size_t>(found - 1)];
      if (std::count(on.begin(), on.end(), c))
        throw EBaseGeometry(
            "base " + FDesign.Name + ": the places of circle " + std::to_string(c) + " run together", c);
      on.push_back(c);
      slots[static_cast<std::size_t>(j)] = static_cast<uint8_t>(found);
    }
    FSlots.push_back(slots);
  }
}

// A clockwise turn carries the colour in place j to place j + 1; the table names, for each
// destination, the position the colour comes from.
void TBaseGeometry::BuildTurnTables() {
  int n = PositionCount(), places = FDesign.Places;
  for (int c = 1; c <= CircleCount(); ++c) {
    std::array<TTable256, 2> turns{};
    for (int k = 1; k <= n; ++k)
      turns[0][k] = turns[1][k] = static_cast<uint8_t>(k);
    const TTable256& slots = FSlots[static_cast<std::size_t>(c - 1)];
    for (int j = 1; j <= places; ++j) {
      int next = j % places + 1;
      turns[0][slots[next]] = slots[j];
      turns[1][slots[j]] = slots[next];
    }
    FTurns.push_back(turns);
  }
}

// Two rings whose centres are closer than two radii cross in two points; each must be a position
// carried by both rings, or the colours could not pass from one ring to the other there. Rings two
// radii apart touch in one point, which must be such a position too, or their pieces would run into
// each other there.
void TBaseGeometry::CheckCrossings() const {
  double r = FDesign.Radius;
  for (int a = 1; a <= CircleCount(); ++a)
    for (int b = a + 1; b <= CircleCount(); ++b) {
      TPointF ca = Centre(a), cb = Centre(b);
      double d = Distance(ca, cb);
      if (d < 1e-9) throw EBaseGeometry("base " + FDesign.Name + ": two circles share a centre", b);
      // Equal up to rounding: "radius = cross 0", or diagonal neighbours with "cross 45" on a square.
      const bool touch = std::abs(d - 2 * r) < 1e-9 * r;
      if (d > 2 * r && !touch) continue;
      double h = touch ? 0 : std::sqrt(r * r - d * d / 4);
      TPointF mid{(ca.X + cb.X) / 2, (ca.Y + cb.Y) / 2};
      TPointF u{(cb.X - ca.X) / d, (cb.Y - ca.Y) / d};
      for (int side : {1, -1}) {
        TPointF x{mid.X - side * h * u.Y, mid.Y + side * h * u.X};
        bool shared = false;
        for (int p = 1; p <= PositionCount() && !shared; ++p) {
          const std::vector<int>& on = CirclesAt(p);
          shared = Distance(Position(p), x) < SamePlace && std::count(on.begin(), on.end(), a) &&
                   std::count(on.begin(), on.end(), b);
        }
        if (!shared)
          throw EBaseGeometry("base " + FDesign.Name + ": circles " + std::to_string(a) + " and " +
                                  std::to_string(b) + (touch ? " touch" : " cross") + " off their places",
                              b, true);
      }
    }
}

int TBaseGeometry::PictureWidth() const {
  int lo = INT_MAX, hi = INT_MIN;
  for (int c = 1; c <= CircleCount(); ++c) {
    int x = static_cast<int>(Centre(c).X);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return hi - lo + FDesign.CellSize;
}

int TBaseGeometry::PictureHeight() const {
  int lo = INT_MAX, hi = INT_MIN;
  for (int c = 1; c <= CircleCount(); ++c) {
    int y = static_cast<int>(Centre(c).Y);
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  return hi - lo + FDesign.CellSize;
}
