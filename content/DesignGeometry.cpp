#include "content/DesignGeometry.h"

#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace {

constexpr double Degree = M_PI / 180;

int CircleLine(const TDesign& design, int circle) {
  const std::vector<int>& lines = design.Lines.Circles;
  if (circle < 1 || lines.empty()) return design.Lines.Places;
  return lines.at(static_cast<std::size_t>(std::min<int>(circle, static_cast<int>(lines.size())) - 1));
}

std::string Pixels(double value) {
  std::ostringstream out;
  out.precision(3);
  out << value;
  return out.str();
}

// A value for a line of the design: to two decimals, as short as that allows.
std::string TwoDecimals(double value) {
  std::ostringstream out;
  out << std::round(value * 100) / 100;
  return out.str();
}

// ---- mending rings that cross off their places ----

bool Builds(const TBaseDesign& base) {
  try {
    TBaseGeometry geometry(base);
    return true;
  } catch (const EBaseGeometry&) {
    return false;
  }
}

// The first places (degrees, 0 up to one step) that put both crossings of some pair of rings that meet
// on places: only these can put every crossing on a place. Nearest to the design's own first.
std::vector<double> FirstPlaces(const TBaseDesign& base) {
  const double step = 360.0 / base.Places, now = base.PlaceOffset / Degree;
  std::vector<double> found;
  for (std::size_t a = 0; a < base.Circles.size(); ++a)
    for (std::size_t b = a + 1; b < base.Circles.size(); ++b) {
      const auto& p = base.Circles[a];
      const auto& q = base.Circles[b];
      const double dx = (q.U - p.U) * base.UStepX + (q.V - p.V) * base.VStepX,
                   dy = (q.U - p.U) * base.UStepY + (q.V - p.V) * base.VStepY, d = std::hypot(dx, dy);
      if (d == 0 || d > 2 * base.Radius * (1 + 1e-9)) continue;
      const double half = std::acos(std::min(1.0, d / (2 * base.Radius))) / Degree,
                   direction = std::atan2(dy, dx) / Degree;
      // A hexagonal lattice's steps are whole pixels, so its directions are a little off whole degrees:
      // the round values come first, as a maker would write them.
      for (double crossing : {direction + half, direction - half}) {
        const double first = std::fmod(std::fmod(crossing, step) + step, step);
        for (double round : {std::round(first), std::round(first * 2) / 2, std::round(first * 100) / 100})
          if (std::find(found.begin(), found.end(), round) == found.end()) found.push_back(round);
      }
    }
  auto apart = [&](double first) {
    const double d = std::fmod(std::abs(first - now), step);
    return std::min(d, step - d);
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](double x, double y) { return std::round(apart(x)) < std::round(apart(y)); });
  return found;
}

// A first place and a radius that put every crossing on a place, as lines of the design.
struct TCrossingMend {
  std::optional<double> FirstPlace; // degrees
  std::optional<double> Cross;      // "radius = cross A"
};

// The smallest change that builds: another first place; else another "cross A" (A half a whole number
// of steps, nearest the design's); else both. Nothing when no such change builds.
std::optional<TCrossingMend> MendCrossings(const TDesign& design) {
  TBaseDesign base = design.Base;
  for (double first : FirstPlaces(base)) {
    base.PlaceOffset = first * Degree;
    if (Builds(base)) return TCrossingMend{first, std::nullopt};
  }
  if (design.Spacing <= 0) return std::nullopt;
  const double step = 360.0 / base.Places, share = design.Base.BallRadius / design.Base.Radius;
  const double now = design.CrossDegrees >= 0
                         ? design.CrossDegrees
                         : std::acos(std::min(1.0, design.Spacing / (2 * design.Base.Radius))) / Degree;
  std::vector<double> crosses;
  for (int k = 0; k * step / 2 < 89.5; ++k)
    crosses.push_back(k * step / 2);
  std::sort(crosses.begin(), crosses.end(),
            [&](double x, double y) { return std::abs(x - now) < std::abs(y - now); });
  auto withCross = [&](double cross) {
    TBaseDesign changed = design.Base;
    changed.Radius = design.Spacing / (2 * std::cos(cross * Degree));
    changed.BallRadius = share * changed.Radius;
    return changed;
  };
  for (double cross : crosses)
    if (Builds(withCross(cross))) return TCrossingMend{std::nullopt, cross};
  for (double cross : crosses) {
    base = withCross(cross);
    for (double first : FirstPlaces(base)) {
      base.PlaceOffset = first * Degree;
      if (Builds(base)) return TCrossingMend{first, cross};
    }
  }
  return std::nullopt;
}

// The refusal of rings that cross off their places, at the line to change, with the change.
EDesign CrossingRefusal(const TDesign& design, const EBaseGeometry& fault) {
  const std::optional<TCrossingMend> mend = MendCrossings(design);
  const std::string what = fault.what();
  if (!mend)
    return EDesign(
        design.Source, CircleLine(design, fault.Circle),
        what + ": no first place or \"radius = cross A\" puts every crossing on a place; move the circle");
  const std::string first =
                        mend->FirstPlace ? "\"first place = " + TwoDecimals(*mend->FirstPlace) + "\"" : "",
                    radius = mend->Cross ? "\"radius = cross " + TwoDecimals(*mend->Cross) + "\"" : "";
  if (mend->Cross)
    return EDesign(design.Source, design.Lines.Radius,
                   what + ": " + radius + (first.empty() ? "" : " with " + first) +
                       " puts every crossing on a place");
  if (design.Lines.FirstPlace)
    return EDesign(design.Source, design.Lines.FirstPlace,
                   what + ": " + first + " puts every crossing on a place");
  return EDesign(design.Source, CircleLine(design, fault.Circle),
                 what + ": add " + first + " to the base's lines, which puts every crossing on a place");
}

// Two positions whose pieces would overlap: the places of two rings that nearly meet without being
// one place, or neighbours on a ring too close for pieces of this size.
void CheckPiecesApart(const TDesign& design, const TBaseGeometry& base) {
  const double piece = base.Design().BallRadius;
  for (int p = 1; p <= base.PositionCount(); ++p)
    for (int q = p + 1; q <= base.PositionCount(); ++q) {
      TPointF a = base.Position(p), b = base.Position(q);
      double apart = std::hypot(a.X - b.X, a.Y - b.Y);
      if (apart >= 2 * piece) continue;
      int ca = base.CirclesAt(p).front(), cb = base.CirclesAt(q).front();
      for (int c : base.CirclesAt(q))
        if (std::count(base.CirclesAt(p).begin(), base.CirclesAt(p).end(), c))
          throw EDesign(design.Source, design.Lines.PieceSize,
                        "neighbouring pieces of circle " + std::to_string(c) + " overlap (places " +
                            Pixels(apart) + " pixels apart, pieces " + Pixels(2 * piece) +
                            " across): make the pieces smaller, such as \"piece size = " +
                            TwoDecimals(std::floor(90 * apart / (2 * base.Design().Radius)) / 100) + "\"");
      throw EDesign(design.Source, CircleLine(design, std::max(ca, cb)),
                    "places of circles " + std::to_string(std::min(ca, cb)) + " and " +
                        std::to_string(std::max(ca, cb)) + " nearly coincide (" + Pixels(apart) +
                        " pixels apart) without being one place: move the circle, or change the radius so "
                        "that they meet on one place or stand apart");
    }
}

void CheckCellSize(const TDesign& design) {
  const auto cell = static_cast<uint64_t>(design.Base.CellSize);
  // The cell is 2 (radius + piece + 4): a square of 4096 is the largest within the limit.
  const double share = design.Base.BallRadius / design.Base.Radius;
  if (cell * cell > MaxPicturePixels)
    throw EDesign(design.Source, design.Lines.Radius,
                  "a circle's picture of " + std::to_string(cell) + " pixels square is over the limit of " +
                      std::to_string(MaxPicturePixels) + " pixels: make the radius at most " +
                      std::to_string(static_cast<int>((2048 - 4) / (1 + share))) + " pixels");
}

void CheckPictureSize(const TDesign& design, const TBaseGeometry& base) {
  const auto width = static_cast<uint64_t>(base.PictureWidth()),
             height = static_cast<uint64_t>(base.PictureHeight());
  if (width * height > MaxPicturePixels)
    throw EDesign(design.Source, design.Lines.Spacing,
                  "the puzzle's picture of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels is over the limit of " + std::to_string(MaxPicturePixels) +
                      " pixels: make the spacing smaller, or bring the circles closer together");
}

// What to change for the base's other faults, which name no value of their own.
std::string GeometryMend(const EBaseGeometry& fault) {
  const std::string what = fault.what();
  if (what.ends_with("run together")) return ": make the radius larger, or the places fewer";
  if (what.ends_with("share a centre")) return ": give this circle other coordinates";
  if (what.ends_with("more than 255 positions")) return ": leave out a circle, or make the places fewer";
  return "";
}

} // namespace

TBaseGeometry BuildBase(const TDesign& design) {
  CheckCellSize(design);
  try {
    TBaseGeometry base(design.Base);
    CheckPictureSize(design, base);
    CheckPiecesApart(design, base);
    return base;
  } catch (const EBaseGeometry& e) {
    if (e.OffPlaces) throw CrossingRefusal(design, e);
    throw EDesign(design.Source, CircleLine(design, e.Circle), e.what() + GeometryMend(e));
  }
}
