#include "content/ColourRules.h"

#include <algorithm>
#include <cmath>

namespace {

using TKind = TColourRule::TKind;

bool On(const TBaseGeometry& base, int p, int c) {
  const std::vector<int>& on = base.CirclesAt(p);
  return std::find(on.begin(), on.end(), c) != on.end();
}

// The position relative to the middle: the mean of all ring centres.
TPointF FromMiddle(const TBaseGeometry& base, int p) {
  TPointF mid;
  for (int c = 1; c <= base.CircleCount(); ++c) {
    mid.X += base.Centre(c).X / base.CircleCount();
    mid.Y += base.Centre(c).Y / base.CircleCount();
  }
  TPointF at = base.Position(p);
  return {at.X - mid.X, at.Y - mid.Y};
}

// Which of `count` equal parts of a full turn the angle of v lies in, the first starting at
// `startDegrees` (clockwise on screen).
int AnglePart(TPointF v, int count, double startDegrees) {
  double a = std::atan2(v.Y, v.X) * 180 / M_PI - startDegrees;
  a = std::fmod(a + 720.0, 360.0);
  return std::min(count - 1, static_cast<int>(a / (360.0 / count)));
}

// Horizontal bands of equal height, top to bottom, across the height of the rings about the middle.
int Band(const TBaseGeometry& base, int p, int count) {
  double lo = base.Centre(1).Y, hi = lo;
  for (int c = 2; c <= base.CircleCount(); ++c) {
    lo = std::min(lo, base.Centre(c).Y);
    hi = std::max(hi, base.Centre(c).Y);
  }
  double span = 2 * base.Design().Radius + (hi - lo);
  return std::clamp(static_cast<int>((FromMiddle(base, p).Y + span / 2) / (span / count)), 0, count - 1);
}

// Each ring in `count` arcs about its own centre from the right, clockwise; a position takes the arcs
// of the first ring that carries it.
int Arc(const TBaseGeometry& base, int p, int count) {
  int c = base.CirclesAt(p).front();
  TPointF v = base.Position(p), centre = base.Centre(c);
  double a = std::fmod(std::atan2(v.Y - centre.Y, v.X - centre.X) * 180 / M_PI + 360.0, 360.0);
  return (c - 1) * count + std::min(count - 1, static_cast<int>(a / (360.0 / count)));
}

bool Selected(const TColourSelector& where, const TBaseGeometry& base, int p) {
  switch (where.Kind) {
  case TColourSelector::TKind::Every:
    return true;
  case TColourSelector::TKind::Shared:
    return base.CirclesAt(p).size() > 1;
  case TColourSelector::TKind::OnCircle:
    return On(base, p, where.Circle);
  case TColourSelector::TKind::Beyond: {
    TPointF v = FromMiddle(base, p);
    return std::hypot(v.X, v.Y) > where.Radii * base.Design().Radius;
  }
  }
  return false;
}

// Light mixed from the colours of the rings that carry the position: colour codes light red, green
// and blue by their bits.
int Mix(const TColourRule& rule, const TBaseGeometry& base, int p) {
  int code = 0;
  for (int c : base.CirclesAt(p))
    code |= rule.Colours[static_cast<std::size_t>(c - 1)];
  return code;
}

int RuleColour(const TColourRule& rule, const TBaseGeometry& base, int p) {
  auto at = [&](int i) { return rule.Colours[static_cast<std::size_t>(i)]; };
  switch (rule.Kind) {
  case TKind::All:
    return at(0);
  case TKind::Circles:
    return at(base.CirclesAt(p).front() - 1);
  case TKind::Mix:
    return Mix(rule, base, p);
  case TKind::Sectors:
    return at(AnglePart(FromMiddle(base, p), rule.Parts, rule.FromDegrees));
  case TKind::Arcs:
    return at(Arc(base, p, rule.Parts));
  case TKind::Bands:
    return at(Band(base, p, rule.Parts));
  case TKind::Each:
    return at(p - 1);
  }
  return KeepColour;
}

// The colours a rule needs on this base; sectors and bands were counted when the line was read.
std::size_t ColoursNeeded(const TColourRule& rule, const TBaseGeometry& base) {
  const auto circles = static_cast<std::size_t>(base.CircleCount());
  switch (rule.Kind) {
  case TKind::Circles:
  case TKind::Mix:
    return circles;
  case TKind::Arcs:
    return circles * static_cast<std::size_t>(rule.Parts);
  case TKind::Each:
    return static_cast<std::size_t>(base.PositionCount());
  default:
    return rule.Colours.size();
  }
}

void CheckLine(const TColourLine& line, const TBaseGeometry& base, const std::string& source) {
  const std::size_t needed = ColoursNeeded(line.Rule, base);
  const std::size_t given = line.Rule.Colours.size();
  if (given != needed)
    throw EDesign(source, line.Line,
                  "this rule takes " + std::to_string(needed) + " colours here, not " +
                      std::to_string(given) + ": " + (given < needed ? "add " : "leave out ") +
                      std::to_string(given < needed ? needed - given : given - needed));
  if (line.Rule.Kind == TKind::Mix &&
      std::count(line.Rule.Colours.begin(), line.Rule.Colours.end(), KeepColour))
    throw EDesign(source, line.Line, "a mix of colours cannot keep one (\"-\"): name a colour in its place");
  if (line.Where.Kind == TColourSelector::TKind::OnCircle && line.Where.Circle > base.CircleCount())
    throw EDesign(source, line.Line,
                  "the base has no circle " + std::to_string(line.Where.Circle) + ": its circles are 1 to " +
                      std::to_string(base.CircleCount()));
}

} // namespace

TTable256 PaintColours(const TPuzzleDesign& puzzle, const TBaseGeometry& base, const std::string& source) {
  const int n = base.PositionCount();
  std::vector<int> colours(static_cast<std::size_t>(n + 1), KeepColour);
  for (const TColourLine& line : puzzle.Colours) {
    CheckLine(line, base, source);
    for (int p = 1; p <= n; ++p) {
      if (!Selected(line.Where, base, p)) continue;
      int colour = RuleColour(line.Rule, base, p);
      if (colour != KeepColour) colours[static_cast<std::size_t>(p)] = colour;
    }
  }
  std::string missing;
  for (int p = 1; p <= n; ++p)
    if (colours[static_cast<std::size_t>(p)] == KeepColour)
      missing += (missing.empty() ? "" : ", ") + std::to_string(p);
  if (!missing.empty())
    throw EDesign(
        source, puzzle.Line,
        "puzzle " + puzzle.Name + " leaves positions " + missing +
            " without a colour: a first colour line such as \"colours = all white\" paints them all");

  TTable256 table{};
  table[0] = TrackColour;
  for (int p = 1; p <= n; ++p)
    table[static_cast<std::size_t>(p)] = static_cast<uint8_t>(colours[static_cast<std::size_t>(p)]);
  return table;
}
